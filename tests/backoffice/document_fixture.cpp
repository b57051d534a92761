/*
 * Builds sale documents directly in a test folder's database for the back-office tests. insertSale
 * writes one invoice1 row per line, then the invoice header, whose total, discount, VAT and sum
 * are worked out from those same lines. numberedLines makes ready-made lines to pass to it. Text
 * goes into the SQL through quoted and numbers through number, and the folder's exec runs each
 * statement.
 */
#include "document_fixture.h"

#include "temp_data_folder.h"

using namespace Qt::StringLiterals;

namespace korvel::test {
namespace {

// Doubling single quotes keeps any text a single SQL literal: O'Neil becomes 'O''Neil'.
QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(u"'"_s, u"''"_s);
    return u'\'' + escaped + u'\'';
}

QString number(double value)
{
    // Uses a fixed four decimals, so 12.5 is written as 12.5000.
    return QString::number(value, 'f', 4);
}

}  // namespace

void insertSale(const TempDataFolder& folder, const QString& invNo, const QList<DocLine>& lines, double discount)
{
    // The character at index 4 of the number decides VAT: BILL2000001 gives VAT and BILL1000001
    // does not.
    const bool vat = invNo.mid(4, 1) == u"2"_s;
    double total = 0;
    for (const DocLine& line : lines) {
        // The line amount is quantity × price less the percentage discount: 3 × 10 at 10 % gives
        // 27.
        const double price = line.pro_qty * line.unit_price * (100 - line.discount) / 100;
        total += price;
        folder.exec(u"insert into invoice1 (inv_no, of_no, inv_date, inv_time, cust_no, pro_no, pro_name, attrib, "_s
                    u"attrib2, pro_qty, pro_unit, unit_price, discount, price, tax_rate, tax, total, cut_stock, "_s
                    u"stk_post) values ("_s
                    + QStringList {quoted(invNo), u"'000'"_s, u"'15/01/2026'"_s, u"'10:30:00'"_s, u"'C002'"_s,
                        quoted(line.pro_no), quoted(line.pro_name), quoted(line.attrib), quoted(line.attrib2),
                        number(line.pro_qty), quoted(line.pro_unit), number(line.unit_price), number(line.discount),
                        number(price), vat ? u"7"_s : u"0"_s, number(vat ? price * 0.07 : 0),
                        number(vat ? price * 1.07 : price), u"'1'"_s, u"1"_s}
                          .join(u", "_s)
                    + u")"_s);
    }
    const double afterDiscount = total - discount;
    // Tax is rounded to whole cents through qRound. An amount of 27 after discount gives 189 / 100
    // = 1.89.
    const double tax = vat ? qRound(afterDiscount * 7) / 100.0 : 0;
    folder.exec(
        u"insert into invoice (inv_no, of_no, inv_type, inv_date, inv_time, cust_no, cust_name, cust_card, "_s
        u"sale_no, sale_name, ref_order, tax_rate, total, discount, after_discount, tax, sum_total, due_date, "_s
        u"fg_ok, cust_cre, cust_disc, earn, cash, mon_type, mon_val) values ("_s
        + QStringList {quoted(invNo), u"'000'"_s, quoted(invNo.mid(4, 1)), u"'15/01/2026'"_s, u"'10:30:00'"_s,
            u"'C002'"_s, u"'ร้านป้าแดง'"_s, u"'3400100654321'"_s, u"'002'"_s, u"'นางสาวสุดา ขายเก่ง'"_s, u"'PO-778'"_s,
            vat ? u"7"_s : u"0"_s, number(total), number(discount), number(afterDiscount), number(tax),
            number(afterDiscount + tax), u"'14/02/2026'"_s, u"0"_s, u"'5'"_s, u"5"_s, u"0"_s, u"0"_s, u"'0'"_s, u"0"_s}
              .join(u", "_s)
        + u")"_s);
}

QList<DocLine> numberedLines(int count)
{
    QList<DocLine> lines;
    for (int i = 1; i <= count; ++i) {
        // The code is padded to four digits, quantity cycles through 2, 3, 4, 5, 1 from i % 5 + 1,
        // and price is 10 + i. For i = 1 that gives P0001, quantity 2, price 11.
        lines << DocLine {u"P"_s + QString::number(i).rightJustified(4, u'0'), u"สินค้าทดสอบ "_s + QString::number(i),
            double(i % 5 + 1), u"ชิ้น"_s, 10.0 + i, 0, {}, {}};
    }
    return lines;
}

}  // namespace korvel::test
