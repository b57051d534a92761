#pragma once

#include "ui/print/report.h"

#include <QString>

class QPagedPaintDevice;
class QPrinter;

namespace korvel {

// Paints every page of a prepared report on a printer or a PDF writer: sets
// the device's page to the report's sheet (a QPrinter is put in full-page
// mode, so the report's own margins count from the paper's edge), then one
// sheet per page. False when the device could not be painted on.
bool paintReport(const PreparedReport& report, QPagedPaintDevice& device);

// Sets a printer to the report's sheet before a preview or a print.
void preparePrinter(const PreparedReport& report, QPrinter& printer);

// Writes the report to a PDF file; false when the file could not be written.
bool writePdf(const PreparedReport& report, const QString& path);

}  // namespace korvel
