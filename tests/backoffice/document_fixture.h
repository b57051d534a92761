#pragma once

#include <QList>
#include <QString>

namespace korvel::test {

class TempDataFolder;

// One line of a test document.
struct DocLine {
    QString pro_no;
    QString pro_name;
    double pro_qty = 1;
    QString pro_unit;
    double unit_price = 0;
    double discount = 0;  // percent
    QString attrib;       // lot / serial number
    QString attrib2;      // second description
};

// Inserts a sale document into invoice / invoice1 as the sales screen stores
// it: customer C002 of the demo shop, dated 15/01/2026, credit term at
// position 5 (30 days), staff and reference filled; line amounts, totals and,
// on a kind-2 number, 7 % VAT on top worked out from the lines.
void insertSale(const TempDataFolder& folder, const QString& invNo, const QList<DocLine>& lines, double discount = 0);

// `count` everyday lines named "สินค้าทดสอบ 1" ... with codes P0001 ...
QList<DocLine> numberedLines(int count);

}  // namespace korvel::test
