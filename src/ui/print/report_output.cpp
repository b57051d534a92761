/*
 * Sends prepared reports to a preview dialog or to the default printer. reportOutput() gives the
 * output installed through setReportOutput, or else one function-local PrinterOutput.
 * PrinterOutput keeps previewSheet from the base class. The preview dialogs paint on request
 * through paintRequested, so the paint code may run more than once while a dialog is open.
 */
#include "ui/print/report_output.h"

#include "core/app/dialog_service.h"
#include "ui/print/report_render.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Shown through inform when there is no default printer.
const Tr kNoPrinter {u"ไม่พบเครื่องพิมพ์ ต้องติดตั้งเครื่องพิมพ์ก่อน..."_s, u"No printer found. Install a printer first..."_s,
    u"ບໍ່ພົບເຄື່ອງພິມ ຕ້ອງຕິດຕັ້ງເຄື່ອງພິມກ່ອນ..."_s};
const Tr kPrintFailed {u"พิมพ์ไม่สำเร็จ..."_s, u"Printing failed..."_s, u"ພິມບໍ່ສຳເລັດ..."_s};

}  // namespace

void ReportOutput::previewSheet(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint)
{
    // Full page makes device coordinates start at the paper's edge, so the paint function draws
    // any margins itself.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(title);
    // paint is captured by reference; it stays alive because exec() blocks until the dialog
    // closes. Each failed paint shows the message again.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* target) {
        if (!paint(*target))
            inform(kPrintFailed);
    });
    dialog.resize(900, 700);
    dialog.exec();
}

namespace {

class PrinterOutput final : public ReportOutput {
public:
    void preview(const PreparedReport& report) override
    {
        QPrinter printer(QPrinter::HighResolution);
        // The report's page layout is set before the dialog opens, so the preview starts on the
        // right paper.
        preparePrinter(report, printer);
        QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(report.title);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&report](QPrinter* target) { paintReport(report, *target); });
        dialog.resize(900, 700);
        dialog.exec();
    }

    bool print(const PreparedReport& report) override
    {
        // Without a default printer, nothing is painted and the call returns false.
        const QPrinterInfo target = QPrinterInfo::defaultPrinter();
        if (target.isNull()) {
            inform(kNoPrinter);
            return false;
        }
        QPrinter printer(target, QPrinter::HighResolution);
        if (!paintReport(report, printer)) {
            inform(kPrintFailed);
            return false;
        }
        return true;
    }
};

PrinterOutput& printerOutput()
{
    static PrinterOutput output;
    return output;
}

// Not owned; null selects the printer output.
ReportOutput* g_output = nullptr;

}  // namespace

ReportOutput& reportOutput()
{
    return g_output ? *g_output : printerOutput();
}

void setReportOutput(ReportOutput* output)
{
    g_output = output;
}

}  // namespace korvel
