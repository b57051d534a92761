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

// A document header with the columns the history listings read.
struct BillHeader {
    QString invNo;  // its 5th character is the kind
    QString date;
    QString time = QStringLiteral("10:00:00");
    QString branch = QStringLiteral("000");
    QString custNo = QStringLiteral("C1");
    QString custName = QStringLiteral("customer one");
    QString saleNo = QStringLiteral("S1");
    QString saleName = QStringLiteral("seller one");
    double discount = 0;
    double sumTotal = 0;
};

// A document line with its stored amounts.
struct BillLine {
    QString proNo;
    double qty = 1;
    double unitPrice = 0;
    double price = 0;
    double tax = 0;
    double total = 0;
    QString lot = QString();
    QString detail = QString();
    QString branch = QString();  // null: the header's branch
};

// Writes a sale (kind 1 or 2) into invoice/invoice1 or a goods-received
// document (3 or 4) into order0/order1, the values bound as the program
// writes them.
void addBill(const TempDataFolder& folder, const BillHeader& header, const QList<BillLine>& lines);

}  // namespace korvel::test
