#pragma once

#include "ui/print/report.h"

#include <functional>

class QPagedPaintDevice;

namespace korvel {

// Where prepared reports go. The program installs nothing and gets the
// printer output: a preview window from which the report can be printed, or
// printing at once on the default printer. Tests install their own output so
// that nothing opens a window or reaches a printer.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    // Shows the report in a preview window, printing possible from it.
    virtual void preview(const PreparedReport& report) = 0;
    // Prints at once on the default printer; false when there is none or it failed.
    virtual bool print(const PreparedReport& report) = 0;
    // Shows pages a screen draws itself (a sheet of labels) in the preview
    // window; `paint` draws every page on the device and says whether it could.
    virtual void previewSheet(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint);
};

// The installed output.
ReportOutput& reportOutput();
void setReportOutput(ReportOutput* output);  // not owned; nullptr restores the printer output

}  // namespace korvel
