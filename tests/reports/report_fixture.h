#pragma once

#include "temp_data_folder.h"

#include <QList>
#include <QString>

namespace korvel::test {

// One line of a document written by a test.
struct DocumentLine {
    QString proNo;
    QString lot;  // null: a line without a lot value
    double qty = 0;
    double unitPrice = 0;
    double discount = 0;
    double price = 0;  // also the line's total
    double taxRate = 0;
    QString time = QStringLiteral("10:00:00");
};

// Writes a document: a sale (kind 1 or 2, the 5th character of its number)
// into invoice/invoice1, a goods-received document (3 or 4) into
// order0/order1, header and lines dated `date`, of `branch`.
void addDocument(const TempDataFolder& folder, const QString& invNo, const QString& date,
    const QList<DocumentLine>& lines, double sumTotal = 0, const QString& branch = QStringLiteral("000"));

}  // namespace korvel::test
