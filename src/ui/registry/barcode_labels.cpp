/*
 * Draws barcodes with zint and lays them out on an A4 sheet of label cells. drawBarcode rejects
 * codes that barcodeRefusal objects to and asks zint for a vector symbol. It scales the symbol's
 * rectangles into the upper part of the given area and writes the code beneath them.
 * printLabelSheet sets the device to a margin-free A4 page and turns each checked position's
 * millimetre cell into device dots. It calls drawBarcode for that cell and then puts the caption
 * under it. positionsOfRow maps a row box (1 to 10) to the 1-based positions it covers.
 */
#include "ui/registry/barcode_labels.h"

#include "core/app/fonts.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <memory>
#include <zint.h>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The A4 label cell and the blank kept inside it, in millimetres.
constexpr double kPageWidthMm = 210.0;
// Four columns share the 210 mm width, so each cell is 52.5 mm wide; ten rows of 29.7 mm fill the
// 297 mm A4 height.
constexpr double kCellWidthMm = kPageWidthMm / kLabelColumns;  // 52.5
constexpr double kCellHeightMm = 29.7;
constexpr double kPaddingMm = 3.0;

// Lets the unique_ptr hand the symbol back to zint on every return path, including each early
// false.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

bool drawBarcode(QPainter& painter, const QRectF& area, BarcodeKind kind, const QString& code)
{
    if (barcodeRefusal(kind, code))
        return false;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return false;
    // The human-readable text from zint is switched off because the code is drawn with the
    // painter's own font under the bars.
    symbol->symbology = kind == BarcodeKind::Ean13 ? BARCODE_EANX : BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->scale = 1.0f;
    // zint adds the check digit of an EAN-13 code itself from the first twelve.
    const QByteArray data = (kind == BarcodeKind::Ean13 ? code.left(12) : code).toLatin1();
    // Results at or above ZINT_ERROR fail, while lower warning levels pass. An empty or zero-sized
    // vector also fails, which keeps the sx and sy divisions below from dividing by zero.
    if (ZBarcode_Encode_and_Buffer_Vector(
            symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0)
            >= ZINT_ERROR
        || !symbol->vector || symbol->vector->width <= 0 || symbol->vector->height <= 0)
        return false;

    const QFontMetricsF metrics(painter.font());
    const double textHeight = metrics.height();
    // The bars get the area minus one text line, but never less than 1 unit. For example, an area
    // 100 high with a 12-high font leaves 88 for the bars.
    const QRectF barsArea(area.left(), area.top(), area.width(), qMax(1.0, area.height() - textHeight));
    // These convert zint's vector units to area units. For example, a symbol 100 units wide drawn
    // into a 300-dot area gives sx = 3.
    const double sx = barsArea.width() / symbol->vector->width;
    const double sy = barsArea.height() / symbol->vector->height;

    // The save and restore keep the no-pen, black-brush and no-antialiasing state to the bars, so
    // the code text below is drawn with the caller's pen.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next) {
        if (rect->colour > 0 && rect->colour != 7)
            continue;  // only the foreground (black) bars
        painter.drawRect(
            QRectF(barsArea.left() + rect->x * sx, barsArea.top() + rect->y * sy, rect->width * sx, rect->height * sy));
    }
    painter.restore();
    painter.drawText(QRectF(area.left(), barsArea.bottom(), area.width(), textHeight), Qt::AlignCenter, code);
    return true;
}

// Row 3 gives 4*3-3 = 9 up to 12. A row outside 1 to 10 gives an empty list.
QList<int> positionsOfRow(int row)
{
    QList<int> positions;
    if (row < 1 || row > kLabelRows)
        return positions;
    for (int column = 0; column < kLabelColumns; ++column)
        positions.append(kLabelColumns * row - (kLabelColumns - 1) + column);
    return positions;
}

bool printLabelSheet(QPagedPaintDevice& device, BarcodeKind kind, const QString& code, const QString& caption,
    const QBitArray& positions)
{
    if (barcodeRefusal(kind, code))
        return false;
    // The layout is set before the painter opens the device, and with zero margins the millimetre
    // cells count from the paper's edge.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    // At a logical 300 dpi this is about 11.81 dots per millimetre.
    const double xDotsPerMm = device.logicalDpiX() / 25.4;
    const double yDotsPerMm = device.logicalDpiY() / 25.4;
    painter.setFont(documentFont(7));
    const QFontMetricsF metrics(painter.font());
    // A failed cell makes the result false, but the loop goes on with the other cells. drawBarcode
    // comes first in the && so it is still called after an earlier failure.
    bool drawn = true;
    // A bit array shorter than 40 leaves the later positions empty.
    for (int index = 0; index < kLabelPositions && index < positions.size(); ++index) {
        if (!positions.testBit(index))
            continue;
        // Index 5 is row 1, column 1. Its inner rectangle starts at (52.5+3, 29.7+3) mm and is
        // 46.5 by 23.7 mm.
        const int row = index / kLabelColumns;
        const int column = index % kLabelColumns;
        const QRectF inside((column * kCellWidthMm + kPaddingMm) * xDotsPerMm,
            (row * kCellHeightMm + kPaddingMm) * yDotsPerMm, (kCellWidthMm - 2 * kPaddingMm) * xDotsPerMm,
            (kCellHeightMm - 2 * kPaddingMm) * yDotsPerMm);
        // The caption takes one font line at the bottom of the cell; drawBarcode then splits the
        // rest between the bars and the code.
        const double captionHeight = metrics.height();
        const QRectF barcode(inside.left(), inside.top(), inside.width(), inside.height() - captionHeight);
        drawn = drawBarcode(painter, barcode, kind, code) && drawn;
        // The caption is drawn even where drawBarcode refused the code.
        painter.drawText(
            QRectF(inside.left(), barcode.bottom(), inside.width(), captionHeight), Qt::AlignCenter, caption);
    }
    return drawn;
}

}  // namespace korvel
