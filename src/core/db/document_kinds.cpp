/*
 * Holds the fixed table of eight document kinds and the rules that pick a kind, its series head
 * and the key range of its numbers. documentKinds builds the table once; documentKind indexes it
 * by kind minus one and falls back to an empty kind. settleKind and documentHead read the first
 * velmsys settings row. seriesEnd, seriesCondition and seriesBinds turn a head into the bound
 * range that series queries use.
 */
#include "core/db/document_kinds.h"

#include "core/db/connection.h"

#include <QRandomGenerator>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

DocumentKind makeKind(int kind, const QString& header, const QString& lines, const QString& prefix,
    const QString& counter, Party party, int movement, const Tr& name)
{
    DocumentKind k;
    k.kind = kind;
    k.headerTable = header;
    k.lineTable = lines;
    k.prefixColumn = prefix;
    k.counterColumn = counter;
    // Even kinds are the VAT variants and start with a rate of 7; odd lump-sum kinds start at 0.
    k.newTaxRate = kind % 2 == 0 ? 7 : 0;
    k.party = party;
    k.movementCode = movement;
    k.counterName = name;
    return k;
}

QSqlRecord settingsRow(Db& db)
{
    QSqlQuery query = db.select(u"select * from velmsys"_s);
    // Only the first row of velmsys is read; with no row the empty record gives null values, so
    // have_vat and the prefixes read as empty text.
    return query.next() ? query.record() : QSqlRecord();
}

}  // namespace

const QList<DocumentKind>& documentKinds()
{
    // documentKind indexes this list by kind - 1, so the entry at index n must hold kind n + 1.
    static const QList<DocumentKind> kinds = {
        makeKind(1, u"invoice"_s, u"invoice1"_s, u"prefix1"_s, u"que_inv_n"_s, Party::Customer, 1,
            {u"ใบจำหน่าย เหมาจ่าย"_s, u"Out stock No Vat"_s, {}}),
        makeKind(2, u"invoice"_s, u"invoice1"_s, u"prefix2"_s, u"que_inv_v"_s, Party::Customer, 1,
            {u"ใบจำหน่าย มูลค่าเพิ่ม"_s, u"Out stock Vat"_s, {}}),
        makeKind(3, u"order0"_s, u"order1"_s, u"prefix3"_s, u"que_ord_n"_s, Party::Supplier, 2,
            {u"ใบนำเข้า เหมาจ่าย"_s, u"In stock No Vat"_s, {}}),
        makeKind(4, u"order0"_s, u"order1"_s, u"prefix4"_s, u"que_ord_v"_s, Party::Supplier, 2,
            {u"ใบนำเข้า มูลค่าเพิ่ม"_s, u"In stock Vat"_s, {}}),
        makeKind(5, u"tmpord"_s, u"tmpord1"_s, u"prefix5"_s, u"que_quo2_n"_s, Party::Supplier, 3,
            {u"ใบสั่งซื้อ เหมาจ่าย"_s, u"Purchase No Vat"_s, {}}),
        makeKind(6, u"tmpord"_s, u"tmpord1"_s, u"prefix5"_s, u"que_quo2_v"_s, Party::Supplier, 3,
            {u"ใบสั่งซื้อ มูลค่าเพิ่ม"_s, u"Purchase Vat"_s, {}}),
        makeKind(7, u"quotation"_s, u"quotation1"_s, u"prefix7"_s, u"que_quo_n"_s, Party::Customer, 4,
            {u"ใบเสนอราคา เหมาจ่าย"_s, u"Quotation No Vat"_s, {}}),
        makeKind(8, u"quotation"_s, u"quotation1"_s, u"prefix7"_s, u"que_quo_v"_s, Party::Customer, 4,
            {u"ใบเสนอราคา มูลค่าเพิ่ม"_s, u"Quotation Vat"_s, {}}),
    };
    return kinds;
}

bool isDocumentKind(int kind)
{
    return kind >= 1 && kind <= 8;
}

const DocumentKind& documentKind(int kind)
{
    static const DocumentKind none;
    // Example: kind 4 returns index 3, goods received under VAT; kind 0 or 9 returns the default
    // kind with empty table names.
    return isDocumentKind(kind) ? documentKinds().at(kind - 1) : none;
}

int movementCodeOf(int kind, bool registeredProduct)
{
    // Sale lines move stock whether or not the product is registered.
    if (kind == 1 || kind == 2)
        return 1;
    return registeredProduct ? documentKind(kind).movementCode : 0;
}

int settleKind(int baseKind, const QString& haveVat)
{
    // Example: base 3 with have_vat "1" gives 4; base 4 stays 4; base 3 with have_vat "0" stays 3.
    if (haveVat == u"1"_s && baseKind % 2 == 1)
        return baseKind + 1;
    return baseKind;
}

int settleKind(Db& db, int baseKind)
{
    return settleKind(baseKind, settingsRow(db).value(u"have_vat"_s).toString());
}

QString documentHead(const QSqlRecord& settings, int kind)
{
    const DocumentKind& k = documentKind(kind);
    // Example: a prefix of "IV" for kind 2 gives the head "IV2".
    return settings.value(k.prefixColumn).toString() + k.digit();
}

QString documentHead(Db& db, int kind)
{
    return documentHead(settingsRow(db), kind);
}

QString seriesEnd(const QString& head)
{
    // Texts compare by code point, so the texts beginning with the head are
    // those from the head up to the head with its last character advanced.
    if (head.isEmpty())
        return QString(QChar(1));
    // Example: head "IV2" gives end "IV3", so every number starting with IV2 lies in head <=
    // number < end.
    QString end = head;
    end.back() = QChar(char16_t(end.back().unicode() + 1));
    return end;
}

QString seriesCondition()
{
    // The range terms narrow the scan to the head's key range; the substr term then compares the
    // number's first five characters with the head.
    return u"inv_no >= :phead and inv_no < :pheadEnd and substr(inv_no,1,5) = :phead"_s;
}

QList<std::pair<QString, QVariant>> seriesBinds(const QString& head)
{
    return {{u":phead"_s, head}, {u":pheadEnd"_s, seriesEnd(head)}};
}

QString temporaryNumber()
{
    // The number is not padded, so the text is TEMP followed by one to six digits.
    return u"TEMP"_s + QString::number(QRandomGenerator::global()->bounded(999999));
}

}  // namespace korvel
