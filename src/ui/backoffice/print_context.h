#pragma once

// The print context: what a document screen hands to a document layout.
// Every print builds it anew from the database (the document, its lines, the
// print settings, the business and the customer or supplier), so what another
// workstation saved a moment ago is what prints.

#include "core/app/lang.h"
#include "core/app/money.h"
#include "ui/print/report.h"

#include <QString>

#include <optional>

namespace korvel {

class Db;

// The callers the layouts know.
inline const QString kCallerMobile = QStringLiteral("mobile");       // the sales-document screen
inline const QString kCallerPosQuick = QStringLiteral("pos_quick");  // the quick sale screen
inline const QString kCallerInstock = QStringLiteral("instock");     // the purchase screen

// Which document of a sale is printed; the values are those of the print
// commands: 1 delivery note, 2 receipt, 0 the document set (both together).
enum class DocumentType { Set = 0, DeliveryNote = 1, Receipt = 2 };

// The document type the till prints by velmsys.pos_print: "0" delivery
// note, "1" receipt, "2" document set; anything else a delivery note.
DocumentType documentTypeForPosPrint(const QString& posPrint);

// The print columns of velmsys, read at each print.
struct PrintSettings {
    QString view1;      // "0" preview, "1" print at once, "2" do not print
    QString line1;      // "0" pre-printed form, "1" blank paper
    QString hide_date;  // "0" date not shown, "1" shown
    QString line4;      // "1" logo
    QString view2;      // "0" product code, "1" running item number
    QString fg_sn;      // "1" lot / serial row
    QString line2;      // "0" amounts not shown (requisition), "1" shown
    QString line5;      // back-office layout "0" to "4"
    Money prn_top;      // top margin of bills in mm, 0 to 50
    Money prn_left;     // left margin of bills in mm, 0 to 30
};

// Reads the print columns; a failed read gives the defaults of a new
// installation's seeded row except that nothing prints (view1 "2").
PrintSettings readPrintSettings(Db& db);

// The page margins of the documents: the settings plus 1 mm. Values outside
// their ranges are held to them, so a stray setting cannot push the content
// off the page.
qreal topMarginMm(const PrintSettings& settings);
qreal leftMarginMm(const PrintSettings& settings);

// What the till took for the roll receipt.
struct PaymentFigures {
    bool cashTaken = false;  // false leaves received, change and the second currency out
    Money received;
    Money change;
    Money secondAmount;                          // the amount due in the currency chosen at the till
    QString currencyMode = QStringLiteral("0");  // "0" none, "1" / "2" the currency list index
};

struct PrintContext {
    QString caller;  // kCallerMobile, kCallerPosQuick or kCallerInstock
    DocumentType type = DocumentType::DeliveryNote;
    QString vatForm;  // "0" for a kind-1 (lump-sum tax) number, "1" otherwise
    QString billNo;
    QString billDate;
    QString creditText;  // the credit term as the credit list shows it
    QString dueDate;
    QString businessName;
    QString businessAddress;  // the non-empty address parts joined with single blanks
    QString businessTaxLine;  // sales tax forms: the shop's tax ID and branch; empty otherwise
    QString customerName;     // customer, or supplier on purchase documents
    QString customerAddress;
    QString customerBranch;  // the party's head office or branch (cust_attn)
    PrintSettings settings;
    Lang billLang = Lang::Thai;    // lang_bill: the language of the document
    Lang screenLang = Lang::Thai;  // langque: names the till's currencies on the roll receipt
    QString dataFolder;            // where logo.bmp is
    ReportData data;               // the header row and the lines in entry order
    PaymentFigures payment;
};

// A sale document (invoice / invoice1) for the sales screen or the till.
// nullopt when there is no document of that number or it cannot be read.
std::optional<PrintContext> saleDocumentContext(Db& db, const QString& invNo, const QString& caller, DocumentType type);

// A purchase-screen document: goods received (kinds 3, 4), purchase orders
// (5, 6) or quotations (7, 8), by the kind digit of its number.
std::optional<PrintContext> purchaseDocumentContext(Db& db, const QString& invNo);

// The credit list's caption of a credit term stored as its position ("5" ->
// "30 ว." / "30 d."); a term stored as text is shown as it is.
QString creditCaption(const QString& term, Lang lang);

}  // namespace korvel
