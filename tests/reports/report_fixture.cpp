/*
 * Test helpers that write documents straight into a test data folder. The fifth character of the
 * document number picks the tables: 1 or 2 sends header and lines to invoice/invoice1 with
 * stk_post 1, and any other character sends them to order0/order1 with stk_post 2. addDocument
 * builds each statement as literal SQL text and runs it through the folder. addBill opens a
 * connection on the folder's database and inserts header and lines as bound rows inside one write
 * call.
 */
#include "report_fixture.h"

#include "core/db/connection.h"

using namespace Qt::StringLiterals;

namespace korvel::test {

void addDocument(const TempDataFolder& folder, const QString& invNo, const QString& date,
    const QList<DocumentLine>& lines, double sumTotal, const QString& branch)
{
    // invNo must have at least five characters, since index 4 is read as the kind. For example,
    // "SALE1000001" has '1' there and is a sale, while "RECV3000001" has '3' and goes to the order
    // tables.
    const bool sale = invNo[4] == u'1' || invNo[4] == u'2';
    const QString header = sale ? u"invoice"_s : u"order0"_s;
    const QString lineTable = sale ? u"invoice1"_s : u"order1"_s;
    const QString stkPost = sale ? u"1"_s : u"2"_s;
    // Text values are spliced in between single quotes, so none may contain a quote. sumTotal is
    // written with four decimals (10.005 becomes 10.0050), and cust_no is always C1.
    folder.exec(u"insert into "_s + header + u" (inv_no, inv_date, of_no, sum_total, cust_no) values ('"_s + invNo
                + u"', '"_s + date + u"', '"_s + branch + u"', "_s + QString::number(sumTotal, 'f', 4) + u", 'C1')"_s);
    for (const DocumentLine& line : lines) {
        // Each line repeats the header's number, date and branch, and pro_name is "name " plus the
        // code. A null lot is written as SQL null while an empty lot is written as '', and the
        // total column receives the line's price.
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

// Values go in through Row entries, so text needs no quoting. It also fills the columns
// addDocument leaves out: time, customer, seller, header discount and a fixed ref_order of REF.
void addBill(const TempDataFolder& folder, const BillHeader& header, const QList<BillLine>& lines)
{
    const bool sale = header.invNo[4] == u'1' || header.invNo[4] == u'2';
    // Opened on the folder's database path, given explicitly.
    Db db(u"fixture"_s, folder.databasePath());
    const bool written = db.write(Tr {u"fixture"_s, {}, {}}, [&](Tx& tx) {
        tx.insert(sale ? u"invoice"_s : u"order0"_s,
            Row {{u"inv_no"_s, header.invNo}, {u"inv_date"_s, header.date}, {u"inv_time"_s, header.time},
                {u"of_no"_s, header.branch}, {u"cust_no"_s, header.custNo}, {u"cust_name"_s, header.custName},
                {u"sale_no"_s, header.saleNo}, {u"sale_name"_s, header.saleName}, {u"discount"_s, header.discount},
                {u"sum_total"_s, header.sumTotal}, {u"ref_order"_s, u"REF"_s}});
        for (const BillLine& line : lines) {
            tx.insert(sale ? u"invoice1"_s : u"order1"_s,
                Row {{u"inv_no"_s, header.invNo}, {u"inv_date"_s, header.date}, {u"inv_time"_s, header.time},
                    {u"of_no"_s, line.branch.isNull() ? header.branch : line.branch}, {u"pro_no"_s, line.proNo},
                    {u"pro_name"_s, u"name "_s + line.proNo}, {u"attrib"_s, textValue(line.lot)},
                    {u"attrib2"_s, textValue(line.detail)}, {u"pro_qty"_s, line.qty}, {u"pro_unit"_s, u"pc"_s},
                    {u"unit_price"_s, line.unitPrice}, {u"discount"_s, 0.0}, {u"price"_s, line.price},
                    {u"tax_rate"_s, 7.0}, {u"tax"_s, line.tax}, {u"total"_s, line.total},
                    {u"stk_post"_s, sale ? 1.0 : 2.0}});
        }
    });
    // A failed write ends the whole run with qFatal, so no test goes on with rows missing.
    if (!written)
        qFatal("the fixture could not write %s", qPrintable(header.invNo));
}

}  // namespace korvel::test
