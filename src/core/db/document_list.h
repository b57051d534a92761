#pragma once

#include "core/app/lang.h"

#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace korvel {

class Db;
struct DocumentKind;

// Rows read for a list or a grid: the column names and the values in order.
struct DocumentRows {
    QStringList columns;
    QList<QVariantList> rows;
    bool ok = false;  // false when the statement failed (already reported)

    int count() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    QVariant value(int row, const QString& column) const;
};

// A document with its lines, read by number.
struct LoadedDocument {
    QString number;
    QSqlRecord header;
    QList<QSqlRecord> lines;  // in order of entry (auto)
    bool found = false;
};

// The document list of a series (the query q_master): inv_no, inv_date and
// cust_name of every header whose number begins with `head`, in number order.
DocumentRows listDocuments(Db& db, const DocumentKind& kind, const QString& head);
// The list holding only the document `number` of the series.
DocumentRows listOneDocument(Db& db, const DocumentKind& kind, const QString& head, const QString& number);

// The header and the lines of one document.
LoadedDocument loadDocument(Db& db, const DocumentKind& kind, const QString& number);

// How a search choice compares its column with the text typed.
enum class SearchMatch {
    Prefix,    // the column begins with the text
    Contains,  // the column contains the text
    Equals,    // the column equals the text (numbers compare as numbers)
};

struct SearchChoice {
    QString column;
    Tr caption;
    SearchMatch match = SearchMatch::Prefix;
};

// What a document screen's search page offers: the columns of its result
// grid, its choices, and the message of "back" without a result.
struct SearchLayout {
    QStringList resultColumns;
    QList<SearchChoice> choices;
    Tr notFound;
    // Typing in the text box moves the result grid to the first matching row.
    bool findWhileTyping = false;

    // Number, date and party name (the purchase screen).
    static SearchLayout standard();
    // Number, customer name, date, time and grand total (the sales screen).
    static SearchLayout sales();
};

// "List": the documents of the series whose chosen column matches `text`,
// ordered by that column.
DocumentRows searchDocuments(Db& db, const DocumentKind& kind, const QString& head, const SearchLayout& layout,
    const SearchChoice& choice, const QString& text);
// "All": every document of the series, ordered by the chosen column.
DocumentRows allDocuments(
    Db& db, const DocumentKind& kind, const QString& head, const SearchLayout& layout, const SearchChoice& choice);

}  // namespace korvel
