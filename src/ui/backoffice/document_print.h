#pragma once

// Printing documents: what the till, the sales-document screen and the
// purchase screen call. Each call reads the document and the print settings
// afresh, chooses the layout, prepares it and sends it where view1 says:
// "0" a preview (printing possible from it), "1" straight to the default
// printer, anything else nowhere.

#include "ui/backoffice/print_context.h"
#include "ui/print/report.h"

#include <QString>

namespace korvel {

class Db;

// What became of a print request.
enum class PrintOutcome {
    Previewed,
    Printed,
    NotPrinted,   // the settings say not to print (view1, line5 "4")
    PrintFailed,  // no printer, or the printer refused (the user was told)
    NotFound,     // no such document (the user was told)
};

// The sale layouts of the back office by line5: "0" the roll, "1" 8.5 x 5.5 in,
// "2" and "3" (large font) 8.5 x 11 in; "4" (the customer's own paper) and
// anything else prints nothing.
enum class SaleLayout { None, Roll, HalfLetter, Letter };
SaleLayout saleLayoutForLine5(const QString& line5);

// The sales-document screen: the document shown, as a delivery note, a
// receipt or the document set.
PrintOutcome printSaleDocument(Db& db, const QString& invNo, DocumentType type);

// The quick sale screen: the bill's receipt on the roll, of the document type
// velmsys.pos_print names, with what the till took (leave `payment` at its
// defaults when reprinting: the receipt then leaves the payment out).
PrintOutcome printTillReceipt(Db& db, const QString& invNo, const PaymentFigures& payment = {});

// The purchase screen: its document on TprnIN8, with the view1 the screen
// read when it was activated.
PrintOutcome printPurchaseDocument(Db& db, const QString& invNo, const QString& view1);

// The same steps on a filled context (the functions above end here).
PreparedReport prepareSaleLayout(SaleLayout layout, const PrintContext& context);
PrintOutcome printSaleContext(const PrintContext& context);     // layout by line5
PrintOutcome printReceiptContext(const PrintContext& context);  // the roll
PrintOutcome sendReport(const PreparedReport& report, const QString& view1);

}  // namespace korvel
