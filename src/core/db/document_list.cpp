/*
 * Reads the document lists, single documents and searches of a series from a kind's header and
 * line tables. Each list query is seriesSelect with the series range condition from
 * document_kinds, plus appended terms, and goes through readRows, which copies column names and
 * values into a DocumentRows table. Searches accept a column only when the given SearchLayout
 * offers it, so column names spliced into SQL come from the layouts standard() and sales(), while
 * the user's text is always bound as :ptext.
 */
#include "core/db/document_list.h"

#include "core/db/connection.h"
#include "core/db/document_kinds.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

DocumentRows readRows(Db& db, const QString& sql, const Binds& binds)
{
    DocumentRows result;
    QSqlQuery query = db.select(sql, binds);
    // ok tells only whether the statement ran; an empty result is still ok.
    result.ok = query.isActive();
    // Column names are read before stepping, so a query with no rows still reports its columns.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        result.rows << row;
    }
    return result;
}

QString seriesSelect(const QStringList& columns, const DocumentKind& kind)
{
    // Table and column names are spliced into the text; only the values of :phead and :pheadEnd
    // are bound.
    return u"select "_s + columns.join(u", "_s) + u" from "_s + kind.headerTable + u" where "_s + seriesCondition();
}

const QStringList& listColumns()
{
    static const QStringList columns {u"inv_no"_s, u"inv_date"_s, u"cust_name"_s};
    return columns;
}

// The condition of a choice on the bound text :ptext. Letter case does not
// count in a pattern on either engine (a server's like would count it).
QString matchCondition(const SearchChoice& choice)
{
    switch (choice.match) {
    // Example: choice inv_no with text "iv2" builds lower(inv_no) like lower(:ptext) || '%', which
    // matches IV2001.
    case SearchMatch::Prefix: return u" and lower("_s + choice.column + u") like lower(:ptext) || '%'"_s;
    case SearchMatch::Contains: return u" and lower("_s + choice.column + u") like '%' || lower(:ptext) || '%'"_s;
    // Equals compares exactly, without lowering, e.g. sum_total against the typed amount.
    case SearchMatch::Equals: return u" and "_s + choice.column + u" = :ptext"_s;
    }
    return {};
}

// Rows with equal values of the chosen column keep number order.
QString orderBy(const SearchChoice& choice)
{
    // Example: cust_name gives "order by cust_name, inv_no"; for inv_no itself a second key would
    // repeat the first.
    return choice.column == u"inv_no"_s ? u" order by inv_no"_s : u" order by "_s + choice.column + u", inv_no"_s;
}

bool knownChoice(const SearchLayout& layout, const SearchChoice& choice)
{
    // Column names come from the layout, never from what the user typed.
    for (const SearchChoice& offered : layout.choices) {
        if (offered.column == choice.column)
            return true;
    }
    return false;
}

}  // namespace

QVariant DocumentRows::value(int row, const QString& column) const
{
    const qsizetype index = columns.indexOf(column);
    // A row out of range or an unknown column gives an invalid QVariant.
    if (row < 0 || row >= rows.size() || index < 0)
        return {};
    return rows[row].value(index);
}

DocumentRows listDocuments(Db& db, const DocumentKind& kind, const QString& head)
{
    return readRows(db, seriesSelect(listColumns(), kind) + u" order by inv_no"_s, seriesBinds(head));
}

DocumentRows listOneDocument(Db& db, const DocumentKind& kind, const QString& head, const QString& number)
{
    // The series range stays in the condition, so a number outside the head's series is not listed
    // even when it exists.
    return readRows(db, seriesSelect(listColumns(), kind) + u" and inv_no = :pinv_no order by inv_no"_s,
        seriesBinds(head) + Binds {{u":pinv_no"_s, number}});
}

LoadedDocument loadDocument(Db& db, const DocumentKind& kind, const QString& number)
{
    LoadedDocument document;
    document.number = number;
    const Binds binds {{u":pinv_no"_s, number}};
    // No series condition: the number alone selects the header in the kind's header table.
    QSqlQuery header = db.select(u"select * from "_s + kind.headerTable + u" where inv_no = :pinv_no"_s, binds);
    if (!header.next())
        return document;
    document.header = header.record();
    document.found = true;
    QSqlQuery lines =
        db.select(u"select * from "_s + kind.lineTable + u" where inv_no = :pinv_no order by auto"_s, binds);
    while (lines.next())
        document.lines << lines.record();
    return document;
}

SearchLayout SearchLayout::standard()
{
    SearchLayout layout;
    layout.resultColumns = listColumns();
    layout.choices = {
        {u"inv_no"_s, {u"เลขที่"_s, u"Number"_s, {}}, SearchMatch::Prefix},
        {u"inv_date"_s, {u"วันที่"_s, u"Date"_s, {}}, SearchMatch::Prefix},
        {u"cust_name"_s, {u"ชื่อ"_s, u"Name"_s, {}}, SearchMatch::Prefix},
    };
    layout.notFound = {u"ไม่พบรายการที่ค้นหา...."_s, u"Not Found..."_s, {}};
    return layout;
}

SearchLayout SearchLayout::sales()
{
    SearchLayout layout;
    layout.resultColumns = {u"inv_no"_s, u"cust_name"_s, u"inv_date"_s, u"inv_time"_s, u"sum_total"_s};
    layout.choices = {
        {u"inv_no"_s, {u"เลขที่"_s, u"Number"_s, {}}, SearchMatch::Prefix},
        {u"cust_name"_s, {u"ชื่อลูกค้า"_s, u"Customer"_s, {}}, SearchMatch::Contains},
        {u"inv_date"_s, {u"วันที่"_s, u"Date"_s, {}}, SearchMatch::Prefix},
        {u"inv_time"_s, {u"เวลา"_s, u"Time"_s, {}}, SearchMatch::Prefix},
        {u"sum_total"_s, {u"รวมสุทธิ"_s, u"Grand Total"_s, {}}, SearchMatch::Equals},
    };
    layout.notFound = {u"ไม่มีรายการค้นหา..."_s, u"No Data..."_s, {}};
    // Of the two layouts, only this one sets findWhileTyping.
    layout.findWhileTyping = true;
    return layout;
}

DocumentRows searchDocuments(Db& db, const DocumentKind& kind, const QString& head, const SearchLayout& layout,
    const SearchChoice& choice, const QString& text)
{
    // A choice whose column the layout does not offer returns an empty DocumentRows without
    // querying.
    if (!knownChoice(layout, choice))
        return {};
    return readRows(db, seriesSelect(layout.resultColumns, kind) + matchCondition(choice) + orderBy(choice),
        seriesBinds(head) + Binds {{u":ptext"_s, text}});
}

DocumentRows allDocuments(
    Db& db, const DocumentKind& kind, const QString& head, const SearchLayout& layout, const SearchChoice& choice)
{
    if (!knownChoice(layout, choice))
        return {};
    // Like a search without the text condition: the whole series, in the order of the chosen
    // column.
    return readRows(db, seriesSelect(layout.resultColumns, kind) + orderBy(choice), seriesBinds(head));
}

}  // namespace korvel
