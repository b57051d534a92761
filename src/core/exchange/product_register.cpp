#include "core/exchange/product_register.h"

#include "core/db/list_order.h"
#include "core/reports/report_sql.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The condition of a search and its binds. Letter case does not count in a
// part of a name or code, on either engine (a server's like would count it).
QString condition(ProductSearch search, const QString& text, Binds& binds)
{
    const QString value = text.trimmed();
    auto bound = [&](const QString& sql) {
        binds.append({u":ptext"_s, value});
        return sql;
    };
    switch (search) {
    case ProductSearch::Name: return bound(u" where p.pro_name = :ptext"_s);
    case ProductSearch::PartOfName: return bound(u" where lower(p.pro_name) like '%' || lower(:ptext) || '%'"_s);
    case ProductSearch::Code: return bound(u" where p.pro_no = :ptext"_s);
    case ProductSearch::PartOfCode: return bound(u" where lower(p.pro_no) like lower(:ptext) || '%'"_s);
    case ProductSearch::Group: return bound(u" where p.pro_group = :ptext"_s);
    case ProductSearch::All: return {};
    }
    return {};
}

// The products are read in file order and sorted in memory: walking the name
// or code index would fetch the product rows one by one in random order,
// which costs several times more for a whole register. The sort key is made
// an expression (|| '') so that no index serves it; products without the key
// come first, and equal keys keep one order between runs (see pagedListOrder).
QString orderBy(Engine engine, ProductOrder order)
{
    const QString key = u"p.pro_no"_s;
    switch (order) {
    case ProductOrder::Name: return u" order by "_s + pagedListOrder(engine, u"p.pro_name || ''"_s, key);
    case ProductOrder::Code: return u" order by "_s + pagedListOrder(engine, u"p.pro_no || ''"_s, key);
    case ProductOrder::Group: return u" order by "_s + pagedListOrder(engine, u"p.pro_group || ''"_s, key);
    }
    return {};
}

QString csvPath(const QString& dataFolder, Lang lang, const QString& thai, const QString& other)
{
    return dataFolder + u"CSV/"_s + (lang == Lang::Thai || lang == Lang::Other ? thai : other);
}

}  // namespace

ReportQuery productRegisterQuery(Engine engine, ProductSearch search, const QString& text, ProductOrder order)
{
    ReportQuery query;
    // The run keeps each product's row key and its stock; the grid reads a
    // page of product rows by those keys, so the register of a large shop is
    // a narrow sort and the first screen is ready at once.
    const QString rowKey = rowKeyOf(engine, u"p.pro_no"_s);
    query.sql = u"select "_s + rowKey + u" as product_key, "_s + report_sql::productStock(u"p"_s)
                + u" as m_pro_total from product p"_s + condition(search, text, query.binds) + orderBy(engine, order);
    query.joined = {
        u"k.m_pro_total, '' as m_price_in, p.*"_s, u"left join product p on "_s + rowKey + u" = k.product_key"_s};
    return query;
}

ReportQuery barcodeListQuery(Engine engine, ProductSearch search, const QString& text, ProductOrder order)
{
    ReportQuery query;
    // The file's column names in capitals on both engines (the server folds an unquoted name to lower case).
    query.sql = u"select '' as m_pro_total, '' as m_price_in, p.pro_no as \"PRO_NO\", p.pro_name as \"PRO_NAME\" "_s
                u"from product p"_s
                + condition(search, text, query.binds) + orderBy(engine, order);
    return query;
}

ReportQuery productLotsQuery(const QString& proNo)
{
    ReportQuery query;
    query.sql = u"select l.*, coalesce((select s.qty_in - s.qty_out from stock_lot s where s.pro_no = l.pro_no "_s
                u"and s.attrib = l.attrib and s.attrib_null = 0), 0) / 10000.0 as m_pro_total "_s
                u"from order1 l where l.pro_no = :pro_no order by l.auto"_s;
    query.binds.append({u":pro_no"_s, proNo});
    return query;
}

QString productCsvPath(const QString& dataFolder, Lang lang)
{
    return csvPath(dataFolder, lang, u"รายการทะเบียนสินค้า.csv"_s, u"Report_Product.csv"_s);
}

QString barcodeCsvPath(const QString& dataFolder, Lang lang)
{
    return csvPath(dataFolder, lang, u"พิมพ์บาร์โค๊ด.csv"_s, u"Report_Barcode.csv"_s);
}

}  // namespace korvel
