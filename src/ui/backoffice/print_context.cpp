/*
 * Gathers what a document print needs into a PrintContext, reading it all from the database at
 * each call. loadDocument reads the header row and its lines from the given tables, then the print
 * settings, the languages and the business row. loadParty then adds the customer or supplier from
 * its registry. saleDocumentContext and purchaseDocumentContext choose the tables and call the two
 * in that order, because loadParty looks the party up by the header's cust_no.
 */
#include "ui/backoffice/print_context.h"

#include "core/app/app_state.h"
#include "core/backoffice/document_entry.h"
#include "core/db/connection.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The non-empty parts joined with single blanks.
QString joinedAddress(const QStringList& parts)
{
    // Whitespace-only parts are dropped, so {" 12 Road ", "", "Bangkok"} gives "12 Road Bangkok".
    QStringList present;
    for (const QString& part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            present << trimmed;
    }
    return present.join(u' ');
}

// A tax invoice names the seller by tax ID and branch: "000" is the head office.
QString taxLine(const QString& taxId, const QString& branchCode, Lang lang)
{
    // Only an empty code or exactly "000" counts as head office; "001" prints as branch 001.
    const bool headOffice = branchCode.isEmpty() || branchCode == u"000"_s;
    if (lang == Lang::Thai)
        return u"เลขประจำตัวผู้เสียภาษี "_s + taxId + u"  "_s + (headOffice ? u"สำนักงานใหญ่"_s : u"สาขาที่ "_s + branchCode);
    return u"Tax ID "_s + taxId + u"  "_s + (headOffice ? u"Head Office"_s : u"Branch "_s + branchCode);
}

// Fills what every document shares: settings, languages, business details,
// the header and its lines.
bool loadDocument(
    Db& db, PrintContext& context, const QString& invNo, const QString& headerTable, const QString& lineTable)
{
    // Table names come from a fixed set (the document kinds), never from input.
    QSqlQuery header =
        db.select(u"select * from "_s + headerTable + u" where inv_no = :pinv_no"_s, {{u":pinv_no"_s, invNo}});
    // Without a header row there is no document, so false returns before the lines or anything
    // else are read.
    if (!header.next())
        return false;
    context.data.header = DataRow::fromRecord(header.record());
    QSqlQuery lines = db.select(
        u"select * from "_s + lineTable + u" where inv_no = :pinv_no order by auto"_s, {{u":pinv_no"_s, invNo}});
    // The lines come in the order of the auto column.
    while (lines.next())
        context.data.lines << DataRow::fromRecord(lines.record());

    const AppState& state = appState();
    context.settings = readPrintSettings(db);
    context.billLang = langFromCode(state.lang_bill);
    context.screenLang = screenLang();
    context.dataFolder = state.data_folder;

    QSqlQuery business =
        db.select(u"select of_name, of_add1, of_add2, of_add4, of_zip, of_taxid, of_no from velmsys"_s);
    QString taxId, branchCode;
    // Without a velmsys row, the business name, the address and the tax line all stay empty.
    if (business.next()) {
        context.businessName = business.value(0).toString();
        context.businessAddress = joinedAddress({business.value(1).toString(), business.value(2).toString(),
            business.value(3).toString(), business.value(4).toString()});
        taxId = business.value(5).toString().trimmed();
        branchCode = business.value(6).toString().trimmed();
    }

    const DataRow& row = context.data.header;
    context.billNo = row.text(u"inv_no"_s);
    context.billDate = row.text(u"inv_date"_s);
    context.dueDate = row.text(u"due_date"_s);
    context.creditText = creditCaption(row.text(u"cust_cre"_s), context.billLang);
    // The fifth character of the number is the kind: kind 1 has no VAT.
    context.vatForm = invNo.mid(4, 1) == u"1"_s ? u"0"_s : u"1"_s;
    // The shop's tax line appears only on the VAT form, and only when a tax ID is set.
    if (context.vatForm == u"1"_s && !taxId.isEmpty())
        context.businessTaxLine = taxLine(taxId, branchCode, context.billLang);
    return true;
}

// Name and address of the party from its registry entry; the name printed on
// the document when the party is not (or no longer) registered.
void loadParty(Db& db, PrintContext& context, const QString& partyTable)
{
    // The header's own name is the fallback. It stays when no registry row matches cust_no, and
    // then the address and branch stay empty too.
    context.customerName = context.data.header.text(u"cust_name"_s);
    QSqlQuery party = db.select(u"select cust_name, cust_add1, cust_add2, cust_add4, cust_zip, cust_attn from "_s
                                    + partyTable + u" where cust_no = :pcust_no"_s,
        {{u":pcust_no"_s, context.data.header.text(u"cust_no"_s)}});
    if (!party.next())
        return;
    // A blank registry name leaves the header's name in place; a non-blank one replaces it
    // untrimmed.
    if (!party.value(0).toString().trimmed().isEmpty())
        context.customerName = party.value(0).toString();
    context.customerAddress = joinedAddress(
        {party.value(1).toString(), party.value(2).toString(), party.value(3).toString(), party.value(4).toString()});
    context.customerBranch = party.value(5).toString().trimmed();
}

}  // namespace

DocumentType documentTypeForPosPrint(const QString& posPrint)
{
    // The comparison is exact: " 1" or "01" falls through to the delivery note.
    if (posPrint == u"1"_s)
        return DocumentType::Receipt;
    if (posPrint == u"2"_s)
        return DocumentType::Set;
    return DocumentType::DeliveryNote;
}

PrintSettings readPrintSettings(Db& db)
{
    PrintSettings settings;
    // Set before the read, so that a missing row leaves view1 at "2"; the other text fields stay
    // empty.
    settings.view1 = u"2"_s;
    QSqlQuery query = db.select(
        u"select view1, line1, hide_date, line4, view2, fg_sn, line2, prn_top, prn_left, line5 from velmsys"_s);
    if (!query.next())
        return settings;
    // These value indices follow the column order of the select above, so a change to either must
    // keep them aligned.
    settings.view1 = query.value(0).toString();
    settings.line1 = query.value(1).toString();
    settings.hide_date = query.value(2).toString();
    settings.line4 = query.value(3).toString();
    settings.view2 = query.value(4).toString();
    settings.fg_sn = query.value(5).toString();
    settings.line2 = query.value(6).toString();
    // A margin that is not a number counts as 0, so the page margin is 1 mm.
    settings.prn_top = Money::fromVariant(query.value(7));
    settings.prn_left = Money::fromVariant(query.value(8));
    settings.line5 = query.value(9).toString();
    return settings;
}

qreal topMarginMm(const PrintSettings& settings)
{
    // A top setting of 60 gives 50 + 1 = 51 mm; a setting of -5 gives 0 + 1 = 1 mm.
    return qBound(0.0, settings.prn_top.toDouble(), 50.0) + 1.0;
}

qreal leftMarginMm(const PrintSettings& settings)
{
    // A left setting of 45 is held to 30, which gives 31 mm.
    return qBound(0.0, settings.prn_left.toDouble(), 30.0) + 1.0;
}

QString creditCaption(const QString& term, Lang lang)
{
    bool isPosition = false;
    // The term is trimmed before parsing, but a term that is not a position comes back untrimmed.
    const int position = term.trimmed().toInt(&isPosition);
    const QStringList& list = creditList(lang);
    // "30 days" fails to parse and comes back as it is. So do "-1" and any position at or past the
    // end of the list.
    if (!isPosition || position < 0 || position >= list.size())
        return term;
    return list[position];
}

std::optional<PrintContext> saleDocumentContext(Db& db, const QString& invNo, const QString& caller, DocumentType type)
{
    PrintContext context;
    context.caller = caller;
    context.type = type;
    if (!loadDocument(db, context, invNo, u"invoice"_s, u"invoice1"_s))
        return std::nullopt;
    // Sale documents always look the party up in the customer table.
    loadParty(db, context, u"customer"_s);
    // A tax invoice names the buyer's head office or branch too.
    if (context.vatForm == u"1"_s && !context.customerBranch.isEmpty())
        context.customerName += u"  ("_s + context.customerBranch + u")"_s;
    // type comes from the caller; payment stays at its defaults.
    return context;
}

std::optional<PrintContext> purchaseDocumentContext(Db& db, const QString& invNo)
{
    // Kinds 5 and 6 read tmpord / tmpord1. Kinds 7 and 8 read the quotation tables and take the
    // party from customer. Every other kind, 3 and 4 included, reads order0 / order1 with the
    // supplier registry.
    const QString kind = invNo.mid(4, 1);
    QString headerTable = u"order0"_s;
    QString lineTable = u"order1"_s;
    QString partyTable = u"supply"_s;
    if (kind == u"5"_s || kind == u"6"_s) {
        headerTable = u"tmpord"_s;
        lineTable = u"tmpord1"_s;
    } else if (kind == u"7"_s || kind == u"8"_s) {
        headerTable = u"quotation"_s;
        lineTable = u"quotation1"_s;
        partyTable = u"customer"_s;
    }
    PrintContext context;
    context.caller = kCallerInstock;
    if (!loadDocument(db, context, invNo, headerTable, lineTable))
        return std::nullopt;
    loadParty(db, context, partyTable);
    return context;
}

}  // namespace korvel
