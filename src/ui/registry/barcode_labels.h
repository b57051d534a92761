#pragma once

#include "core/registry/barcode.h"

#include <QBitArray>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// Barcode labels: one barcode drawn into a rectangle, and the A4 sheet of
// forty labels (ten rows of four) the product screen prints.
namespace korvel {

// Draws the code's bars as vectors (no smoothing) in the upper part of the
// area and the code under them; false, drawing nothing, when the code cannot
// be that barcode or zint refuses it.
bool drawBarcode(QPainter& painter, const QRectF& area, BarcodeKind kind, const QString& code);

inline constexpr int kLabelRows = 10;
inline constexpr int kLabelColumns = 4;
inline constexpr int kLabelPositions = kLabelRows * kLabelColumns;

// The positions of a sheet a row box checks: row k (1 to 10) holds positions
// 4k-3 to 4k, counted from 1.
QList<int> positionsOfRow(int row);

// Prints one sheet: at each checked position (index 0 is position 1) the
// code as a barcode with the caption under it. The device must be A4; false
// when the code cannot be that barcode.
bool printLabelSheet(QPagedPaintDevice& device, BarcodeKind kind, const QString& code, const QString& caption,
    const QBitArray& positions);

}  // namespace korvel
