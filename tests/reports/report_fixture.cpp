#include "report_fixture.h"

using namespace Qt::StringLiterals;

namespace korvel::test {

void addDocument(const TempDataFolder& folder, const QString& invNo, const QString& date,
    const QList<DocumentLine>& lines, double sumTotal, const QString& branch)
{
    const bool sale = invNo[4] == u'1' || invNo[4] == u'2';
    const QString header = sale ? u"invoice"_s : u"order0"_s;
    const QString lineTable = sale ? u"invoice1"_s : u"order1"_s;
    const QString stkPost = sale ? u"1"_s : u"2"_s;
    folder.exec(u"insert into "_s + header + u" (inv_no, inv_date, of_no, sum_total, cust_no) values ('"_s + invNo
                + u"', '"_s + date + u"', '"_s + branch + u"', "_s + QString::number(sumTotal, 'f', 4) + u", 'C1')"_s);
    for (const DocumentLine& line : lines) {
        folder.exec(u"insert into "_s + lineTable
                    + u" (inv_no, inv_date, inv_time, of_no, pro_no, pro_name, attrib, pro_qty, unit_price, discount, "
                      u"price, tax_rate, total, stk_post) values ('"_s
                    + invNo + u"', '"_s + date + u"', '"_s + line.time + u"', '"_s + branch + u"', '"_s + line.proNo
                    + u"', 'name "_s + line.proNo + u"', "_s
                    + (line.lot.isNull() ? u"null"_s : u"'"_s + line.lot + u"'"_s) + u", "_s + QString::number(line.qty)
                    + u", "_s + QString::number(line.unitPrice) + u", "_s + QString::number(line.discount) + u", "_s
                    + QString::number(line.price) + u", "_s + QString::number(line.taxRate) + u", "_s
                    + QString::number(line.price) + u", "_s + stkPost + u")"_s);
    }
}

}  // namespace korvel::test
