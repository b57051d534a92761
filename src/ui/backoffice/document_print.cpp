/*
 * Turns a print request into a prepared report and sends it where view1 says. Each public entry
 * point reads its context (sale document, till receipt or purchase document) and reports a missing
 * document through contextOrMessage. It then records the caller in the application state and
 * returns NotPrinted when view1 or the layout asks for nothing. Otherwise it prepares the layout
 * and hands it to sendReport. The view1 check comes before preparation, so a report that would go
 * nowhere is never built.
 */
#include "ui/backoffice/document_print.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "ui/backoffice/cfprnDO4s.h"
#include "ui/backoffice/cfprndo8.h"
#include "ui/backoffice/cprnDO3.h"
#include "ui/backoffice/cprnIN8.h"
#include "ui/print/report_output.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const Tr kNotFound {u"ไม่พบใบสำคัญเลขที่นี้..."_s, u"Bill not found..."_s, u"ບໍ່ພົບໃບສຳຄັນເລກທີນີ້..."_s};

// Passes the context through unchanged; an empty one also tells the user the bill was not found,
// so callers only need to map it to NotFound.
std::optional<PrintContext> contextOrMessage(std::optional<PrintContext> context)
{
    if (!context)
        inform(kNotFound);
    return context;
}

}  // namespace

// The value is trimmed first, so " 2" still picks Letter; "4", an empty string and any other value
// give None.
SaleLayout saleLayoutForLine5(const QString& line5)
{
    const QString choice = line5.trimmed();
    if (choice == u"0"_s)
        return SaleLayout::Roll;
    if (choice == u"1"_s)
        return SaleLayout::HalfLetter;
    // "3" asks for a large font; it prints on the same layout as "2".
    if (choice == u"2"_s || choice == u"3"_s)
        return SaleLayout::Letter;
    return SaleLayout::None;
}

// "0" always previews, and "1" gives Printed or PrintFailed by what print returns; any other value
// returns NotPrinted without touching the report.
PrintOutcome sendReport(const PreparedReport& report, const QString& view1)
{
    if (view1 == u"0"_s) {
        reportOutput().preview(report);
        return PrintOutcome::Previewed;
    }
    if (view1 == u"1"_s)
        return reportOutput().print(report) ? PrintOutcome::Printed : PrintOutcome::PrintFailed;
    return PrintOutcome::NotPrinted;
}

PreparedReport prepareSaleLayout(SaleLayout layout, const PrintContext& context)
{
    switch (layout) {
    case SaleLayout::Roll: return TfprnDO3::prepare(context);
    case SaleLayout::HalfLetter: return TfprnDO4s::prepare(context);
    case SaleLayout::Letter: return TfprnDO8::prepare(context);
    case SaleLayout::None: break;
    }
    // None, or a value the switch does not list, yields an empty default PreparedReport.
    return PreparedReport();
}

PrintOutcome printSaleContext(const PrintContext& context)
{
    // The caller is recorded before the settings are checked, so it is set even when nothing
    // prints.
    appState().print_caller = context.caller;
    const SaleLayout layout = saleLayoutForLine5(context.settings.line5);
    // Nothing to print is known before anything is prepared.
    if (layout == SaleLayout::None || (context.settings.view1 != u"0"_s && context.settings.view1 != u"1"_s))
        return PrintOutcome::NotPrinted;
    return sendReport(prepareSaleLayout(layout, context), context.settings.view1);
}

PrintOutcome printReceiptContext(const PrintContext& context)
{
    appState().print_caller = context.caller;
    if (context.settings.view1 != u"0"_s && context.settings.view1 != u"1"_s)
        return PrintOutcome::NotPrinted;
    return sendReport(TfprnDO3::prepare(context), context.settings.view1);
}

PrintOutcome printSaleDocument(Db& db, const QString& invNo, DocumentType type)
{
    const auto context = contextOrMessage(saleDocumentContext(db, invNo, kCallerMobile, type));
    return context ? printSaleContext(*context) : PrintOutcome::NotFound;
}

PrintOutcome printTillReceipt(Db& db, const QString& invNo, const PaymentFigures& payment)
{
    // The document type comes from velmsys.pos_print and is read afresh on each call.
    const DocumentType type = documentTypeForPosPrint(db.scalar(u"select pos_print from velmsys"_s).toString());
    auto context = contextOrMessage(saleDocumentContext(db, invNo, kCallerPosQuick, type));
    if (!context)
        return PrintOutcome::NotFound;
    // The till's figures go into the context after it is read; with default figures the receipt
    // leaves the payment out.
    context->payment = payment;
    return printReceiptContext(*context);
}

PrintOutcome printPurchaseDocument(Db& db, const QString& invNo, const QString& view1)
{
    auto context = contextOrMessage(purchaseDocumentContext(db, invNo));
    if (!context)
        return PrintOutcome::NotFound;
    appState().print_caller = context->caller;
    // The screen's view1 replaces the value read with the context. It is stored before the check,
    // so the prepared layout sees the same value sendReport acts on.
    context->settings.view1 = view1;
    if (view1 != u"0"_s && view1 != u"1"_s)
        return PrintOutcome::NotPrinted;
    return sendReport(TprnIN8::prepare(*context), view1);
}

}  // namespace korvel
