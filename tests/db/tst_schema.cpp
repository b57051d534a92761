// The prepared database: every table and column in its physical order and
// declared type, the keys that refuse duplicates, and the seeded rows.
#include "core/db/connection.h"
#include "core/db/document_kinds.h"
#include "core/db/list_order.h"
#include "core/db/query_plan.h"
#include "core/db/schema.h"
#include "core/users/password_hash.h"
#include "temp_data_folder.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::test::TempDataFolder;

namespace {

// Columns of each table in physical order: name:width for VARCHAR(width),
// D for DOUBLE, I for INTEGER, K for the INTEGER PRIMARY KEY row id.
const QList<std::pair<QString, QString>>& expectedTables()
{
    // Entries are separated by spaces and each string ends with one. The split uses
    // SkipEmptyParts, so the trailing empty piece is dropped. Order matters, because each entry is
    // compared position by position with the engine's column list.
    static const QList<std::pair<QString, QString>> tables = {
        {u"velmsys"_s, u"of_id:I of_default:1 of_no:3 of_name:80 of_branch:80 of_add1:80 of_add2:80 of_add3:80 "
                       u"of_add4:80 of_zip:5 of_add5:1 of_taxid:13 of_tel:25 of_fax:25 of_email:50 of_phead:1 "
                       u"of_state:1 prefix0:4 prefix1:4 prefix2:4 prefix3:4 prefix4:4 prefix5:4 prefix6:4 prefix7:4 "
                       u"prefix8:4 prefix9:4 line1:1 line2:1 line3:1 line4:1 line5:2 line6:2 line9:1 view1:1 view2:1 "
                       u"view3:1 view4:1 head1:80 head2:80 head3:80 head4:80 foot1:80 foot2:80 foot3:80 foot4:80 "
                       u"prn_top:D prn_left:D prn_c_top:D prn_c_left:D prn_preview:1 prn_logo:1 com_port:1 "
                       u"skin_business:1 skin_service:1 skin_rent:1 have_vat:1 type_vat:1 app_path:100 pack:20 "
                       u"pos_chk_stk:1 pos_print:1 hide_date:1 os:1 langque:1 fg_stock:1 cheque_top:D cheque_left:D "
                       u"print_copy:I pos_confirm:1 ctrl_stk:1 auto_mix:1 pos_pass:1 touch:1 of_version:10 fg_sn:1 "
                       u"lang_bill:1 "_s},
        {u"que"_s, u"que_id:K of_no:3 que_srv_n:11 que_srv_v:11 que_ord_n:11 que_ord_v:11 que_quo_n:11 "
                   u"que_quo_v:11 que_inv_n:11 que_inv_v:11 que_quo2_n:11 que_quo2_v:11 que_ren_n:11 que_ren_v:11 "
                   u"que_ret_n:11 que_ret_v:11 rent_ord_n:11 rent_ord_v:11 serv_ord_n:11 serv_ord_v:11 "_s},
        {u"product"_s, u"pro_no:15 pro_name:50 attrib:20 pro_brand:40 pro_group:5 how_no:5 pro_type:100 "
                       u"pro_function:40 pro_search:100 pro_bprice:D pro_sprice:D pro_rprice:D earn:D fine:D f_vat:1 "
                       u"warn_term:10 pro_total:D pro_unit:10 pro_pack:15 pro_rorder:D last_buy:10 last_sale:10 "
                       u"inven_no:40 inv_no:11 fp:1 pro_sp2:D pro_sp3:D pro_sp4:D pro_sp5:D cut_stock:1 tax_rate:D "
                       u"lot_default:20 scale1:D scale2:D scale3:D scale4:D scale5:D pro_mix:5 scale1_mix:D "
                       u"scale2_mix:D scale3_mix:D scale4_mix:D scale5_mix:D price1_mix:D price2_mix:D price3_mix:D "
                       u"price4_mix:D price5_mix:D type_price:1 "_s},
        {u"customer"_s, u"cust_no:10 cust_flag:1 cust_head:6 cust_name:100 cust_card:13 cust_birth:10 cust_attn:50 "
                        u"cust_add1:80 cust_add2:80 cust_add3:80 cust_add4:80 cust_add5:1 cust_zip:5 cust_tel:25 "
                        u"cust_fax:25 cust_email:100 cust_cre:6 cust_disc:D cust_group:1 cust_favorite:200 "_s},
        {u"supply"_s, u"cust_no:10 cust_flag:1 cust_head:6 cust_name:100 cust_card:13 cust_birth:10 cust_attn:50 "
                      u"cust_add1:80 cust_add2:80 cust_add3:80 cust_add4:80 cust_add5:1 cust_zip:5 cust_tel:25 "
                      u"cust_fax:25 cust_email:100 cust_cre:6 cust_disc:D cust_group:5 cust_rem:200 "_s},
        {u"sale"_s, u"sale_no:10 sale_name:80 sale_com:D sale_add1:80 sale_add2:80 sale_add3:80 sale_add4:80 "
                    u"sale_zip:5 sale_tel:25 sale_email:100 salary:D div_no:3 sale_rem:200 "_s},
        {u"market"_s, u"usrname:16 passwd:128 name:40 position:20 ac1:I ac2:I ac3:I ac4:I ac5:I ac6:I ac7:I ac8:I "
                      u"ac9:I ac10:I ac11:I ac12:I ac13:I ac14:I ac15:I ac16:I ac17:I ac18:I ac19:I ac20:I ac21:I "
                      u"ac22:I ac23:I ac24:I ac25:I ac26:I ac27:I ac28:I ac29:I ac30:I per_no:10 type_user:1 "_s},
        {u"how"_s, u"how_no:5 how_type:20 how_to1:100 how_to2:100 how_to3:100 how_to4:100 "_s},
        {u"scale"_s, u"auto:K scale1:D scale2:D scale3:D scale4:D scale5:D scale6:D scale7:D scale8:D attrib:20 "_s},
        {u"scale_mix"_s, u"auto:K pro_mix:5 pro_qty1:D pro_price1:D pro_qty2:D pro_price2:D pro_qty3:D pro_price3:D "
                         u"pro_qty4:D pro_price4:D pro_qty5:D pro_price5:D attrib:20 "_s},
        {u"suit"_s, u"suit_no:15 suit_name:80 "_s},
        {u"suit1"_s, u"auto:K suit_no:15 pro_no:15 pro_name:50 pro_qty:D pro_unit:10 pro_group:5 earn:D "
                     u"warn_date:10 unit_price:D discount:D sum:D tax_rate:D tax:D total:D cut_stock:1 stk_post:D "_s},
        {u"declare_product"_s, u"de_no:3 de_show:3 de_pict:17 de_aliase:15 de_pro_no:13 de_pro_name:40 "_s},
        {u"money_ext"_s, u"mon_type:1 mon_name:20 mon_date:10 mon_local:D "_s},
        {u"invoice"_s, u"inv_no:11 of_no:3 ret_no:11 ref_bill:11 p_bill:20 inv_type:1 inv_date:10 inv_time:11 "
                       u"warn_date:10 ret_date:10 cust_no:10 cust_name:50 cust_card:13 cust_birth:10 sale_no:10 "
                       u"sale_name:50 ref_order:50 tax_rate:D total:D discount:D tax:D sum_total:D due_date:10 "
                       u"get_bill:10 fg_bill:I get_money:10 fg_money:I money_ok:10 fg_ok:I cust_cre:6 cust_disc:D "
                       u"earn:D fp:1 fg_end:1 fg_bye:1 after_discount:D cash:D mon_type:1 mon_val:D "_s},
        {u"order0"_s, u"inv_no:11 of_no:3 ret_no:11 ref_bill:11 p_bill:20 inv_type:1 inv_date:10 inv_time:11 "
                      u"warn_date:10 ret_date:10 cust_no:10 cust_name:50 cust_card:13 cust_birth:10 sale_no:10 "
                      u"sale_name:50 ref_order:20 tax_rate:D total:D discount:D tax:D sum_total:D due_date:10 "
                      u"get_bill:10 fg_bill:I get_money:10 fg_money:I money_ok:10 fg_ok:I cust_cre:6 cust_disc:D "
                      u"earn:D fp:1 fg_end:1 fg_bye:1 after_discount:D cash:D mon_type:1 mon_val:D "_s},
        {u"tmpord"_s, u"inv_no:11 of_no:3 ret_no:11 ref_bill:11 p_bill:20 inv_type:1 inv_date:10 inv_time:11 "
                      u"warn_date:10 ret_date:10 cust_no:10 cust_name:50 cust_card:13 cust_birth:10 sale_no:10 "
                      u"sale_name:50 ref_order:50 tax_rate:D total:D discount:D tax:D sum_total:D due_date:10 "
                      u"get_bill:10 fg_bill:I get_money:10 fg_money:I money_ok:10 fg_ok:I cust_cre:6 cust_disc:D "
                      u"earn:D fp:1 fg_end:1 fg_bye:1 after_discount:D cash:D mon_type:1 mon_val:D "_s},
        {u"quotation"_s, u"inv_no:11 of_no:3 ret_no:11 ref_bill:11 p_bill:20 inv_type:1 inv_date:10 inv_time:11 "
                         u"warn_date:10 ret_date:10 cust_no:10 cust_name:50 cust_card:13 cust_birth:10 sale_no:10 "
                         u"sale_name:50 ref_order:50 tax_rate:D total:D discount:D tax:D sum_total:D due_date:10 "
                         u"get_bill:10 fg_bill:I get_money:10 fg_money:I money_ok:10 fg_ok:I cust_cre:6 cust_disc:D "
                         u"earn:D fp:1 fg_end:1 fg_bye:1 after_discount:D cash:D mon_type:1 mon_val:D "_s},
        {u"invoice1"_s, u"auto:K inv_no:11 of_no:3 inv_ref:11 inv_date:10 inv_time:11 cust_no:10 pro_no:15 pro_name:50 "
                        u"pro_mix:5 attrib:40 attrib2:40 pro_qty:D pro_sale:D pro_result:D pro_unit:10 unit_price:D "
                        u"type_price:1 pro_sprice:D pro_sp2:D pro_sp3:D pro_sp4:D pro_sp5:D earn:D warn_date:10 "
                        u"exp_date:10 discount:D v_status:1 price:D s_price:D fg_bill:I p_bill:11 tax_rate:D tax:D "
                        u"old_total:D total:D cut_stock:1 stk_post:D "_s},
        {u"order1"_s, u"auto:K inv_no:11 of_no:3 inv_ref:11 inv_date:10 inv_time:11 cust_no:10 pro_no:15 pro_name:50 "
                      u"pro_mix:5 attrib:40 attrib2:40 pro_qty:D pro_sale:D pro_result:D pro_unit:10 unit_price:D "
                      u"type_price:1 pro_sprice:D pro_sp2:D pro_sp3:D pro_sp4:D pro_sp5:D earn:D warn_date:10 "
                      u"exp_date:10 discount:D v_status:1 price:D s_price:D fg_bill:I p_bill:11 tax_rate:D tax:D "
                      u"old_total:D total:D cut_stock:1 stk_post:D "_s},
        {u"tmpord1"_s, u"auto:K inv_no:11 of_no:3 inv_ref:11 inv_date:10 inv_time:11 cust_no:10 pro_no:15 pro_name:50 "
                       u"pro_mix:5 attrib:40 attrib2:40 pro_qty:D pro_sale:D pro_result:D pro_unit:10 unit_price:D "
                       u"type_price:1 pro_sprice:D pro_sp2:D pro_sp3:D pro_sp4:D pro_sp5:D earn:D warn_date:10 "
                       u"exp_date:10 discount:D v_status:1 price:D s_price:D fg_bill:I p_bill:11 tax_rate:D tax:D "
                       u"old_total:D total:D cut_stock:1 stk_post:D "_s},
        {u"quotation1"_s,
            u"auto:K inv_no:11 of_no:3 inv_ref:11 inv_date:10 inv_time:11 cust_no:10 pro_no:15 pro_name:50 "
            u"pro_mix:5 attrib:40 attrib2:40 pro_qty:D pro_sale:D pro_result:D pro_unit:10 unit_price:D "
            u"type_price:1 pro_sprice:D pro_sp2:D pro_sp3:D pro_sp4:D pro_sp5:D earn:D warn_date:10 "
            u"exp_date:10 discount:D v_status:1 price:D s_price:D fg_bill:I p_bill:11 tax_rate:D tax:D "
            u"old_total:D total:D cut_stock:1 stk_post:D "_s},
        {u"memory_stock"_s,
            u"inv_no:20 inv_date:10 inv_time:11 due_date:10 cust_no:10 cust_name:80 sum_total:D fg_ok:I "
            u"pro_no:15 pro_name:50 attrib:20 pro_qty:D pro_unit:10 unit_bprice:D unit_price:D tax_rate:D "
            u"bprice:D price:D tax:D "_s},
        {u"tmp_pro_point"_s, u"pro_no:15 pro_name:50 mpro_total:D mpro_rorder:D "_s},
    };
    return tables;
}

// Turns a column code into the declared type the catalogue reports. For example, "11" gives
// VARCHAR(11), "D" gives DOUBLE, and both "I" and "K" give INTEGER.
QString declared(const QString& code)
{
    if (code == u"D"_s)
        return u"DOUBLE"_s;
    if (code == u"I"_s || code == u"K"_s)
        return u"INTEGER"_s;
    return u"VARCHAR("_s + code + u")"_s;
}

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTableAndColumn_data();
    void everyTableAndColumn();
    void noOtherTables();
    void keysRefuseDuplicates_data();
    void keysRefuseDuplicates();
    void statementsUseAnIndex_data();
    void statementsUseAnIndex();
    void seedRows();
    void demoShop();
};

void TestSchema::everyTableAndColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // One data row per table, named after that table, so a failure names the table directly.
    for (const auto& [table, columns] : expectedTables())
        QTest::newRow(qPrintable(table)) << table << columns;
}

void TestSchema::everyTableAndColumn()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    // Skips before any folder is built, since the whole check reads SQLite's catalogue.
    if (TempDataFolder::onPostgres())
        QSKIP("reads the columns from SQLite's own catalogue (pragma table_info)");
    TempDataFolder folder(TempDataFolder::Content::Seed);
    QVERIFY(folder.isValid());
    Db db(u"test"_s, folder.databasePath());
    // In table_info rows, field 1 is the name, field 2 is the declared type, and field 5 is the
    // column's position in the primary key (0 when it is not part of the key).
    QSqlQuery info = db.select(u"pragma table_info("_s + table + u")"_s);
    const QStringList expected = columns.split(u' ', Qt::SkipEmptyParts);
    int index = 0;
    while (info.next()) {
        // Checked before indexing into expected, so an extra column fails with its name rather
        // than reading past the list.
        QVERIFY2(index < expected.size(), qPrintable(u"extra column "_s + info.value(1).toString()));
        const QString name = expected[index].section(u':', 0, 0);
        const QString code = expected[index].section(u':', 1, 1);
        QCOMPARE(info.value(1).toString(), name);
        QCOMPARE(info.value(2).toString(), declared(code));
        QCOMPARE(info.value(5).toInt() == 1, code == u"K"_s);  // the row id is the key
        ++index;
    }
    // Catches the opposite case, where the table has fewer columns than expected.
    QCOMPARE(index, expected.size());
}

void TestSchema::noOtherTables()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    Db db(u"test"_s, folder.databasePath());
    // The table check in korvel runs on both engines. Only the exact list of tables that follows
    // depends on sqlite_master.
    QVERIFY(korvel::missingTables(db).isEmpty());
    if (TempDataFolder::onPostgres())
        QSKIP("lists the tables from SQLite's own catalogue (sqlite_master)");
    QSqlQuery query = db.select(u"select name from sqlite_master where type = 'table' order by name"_s);
    QStringList present;
    while (query.next())
        present << query.value(0).toString();
    QStringList expected;
    for (const auto& entry : expectedTables())
        expected << entry.first;
    // stock_lot is allowed to exist, but its columns are not checked by everyTableAndColumn.
    expected << u"stock_lot"_s;  // the stock sums kept by triggers
    expected.sort();
    QCOMPARE(present, expected);
}

void TestSchema::keysRefuseDuplicates_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("duplicate");
    // Uses the same statement as both the first and the second insert, so the second can fail only
    // on the key.
    auto twice = [](const char* name, const QString& insert) { QTest::newRow(name) << insert << insert; };
    twice("invoice number", u"insert into invoice (inv_no) values ('BILL1000001')"_s);
    twice("goods received number", u"insert into order0 (inv_no) values ('RECV3000001')"_s);
    twice("purchase order number", u"insert into tmpord (inv_no) values ('PORD5000001')"_s);
    twice("quotation number", u"insert into quotation (inv_no) values ('QUOT7000001')"_s);
    twice("product code", u"insert into product (pro_no) values ('P1')"_s);
    twice("customer code", u"insert into customer (cust_no) values ('C1')"_s);
    twice("supplier code", u"insert into supply (cust_no) values ('S1')"_s);
    twice("staff code", u"insert into sale (sale_no) values ('X1')"_s);
    twice("button slot", u"insert into declare_product (de_no) values ('029')"_s);
    twice("exchange-rate type", u"insert into money_ext (mon_type) values ('9')"_s);
    twice("set code", u"insert into suit (suit_no) values ('SET1')"_s);
    // 'Clerk' followed by 'CLERK' must be refused, so login names are expected to clash regardless
    // of letter case.
    QTest::newRow("login name in other letter case")
        << u"insert into market (usrname, per_no) values ('Clerk', 'X1')"_s
        << u"insert into market (usrname, per_no) values ('CLERK', 'X2')"_s;
    QTest::newRow("staff code of an account") << u"insert into market (usrname, per_no) values ('clerk1', 'X1')"_s
                                              << u"insert into market (usrname, per_no) values ('clerk2', 'X1')"_s;
}

void TestSchema::keysRefuseDuplicates()
{
    QFETCH(QString, first);
    QFETCH(QString, duplicate);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    Db db(u"test"_s, folder.databasePath());
    // The first insert must commit and the identical or clashing second insert must not. Each runs
    // in its own transaction.
    QVERIFY(db.tryWrite([&](korvel::Tx& tx) { tx.exec(first); }).committed);
    QVERIFY(!db.tryWrite([&](korvel::Tx& tx) { tx.exec(duplicate); }).committed);
}

void TestSchema::statementsUseAnIndex_data()
{
    QTest::addColumn<QString>("statement");
    // The engine is chosen to match the database in use, so pagedListOrder produces the order
    // expression that engine will plan.
    const korvel::Engine engine = TempDataFolder::onPostgres() ? korvel::Engine::PostgreSQL : korvel::Engine::SQLite;
    // The mixed-case table and column names are written as the screens write them; the plan must
    // still find the index.
    QTest::newRow("lot received")
        << u"select Pro_Qty from Order1 where pro_No = 'P' and attrib = 'L' and stk_post = 2.00"_s;
    QTest::newRow("lot sold")
        << u"select Pro_Qty from invoice1 where pro_No = 'P' and attrib = 'L' and stk_post = 1.00"_s;
    QTest::newRow("product received") << u"select Pro_Qty from Order1 where Pro_No = 'P' and stk_post = 2.00"_s;
    QTest::newRow("lines of a bill") << u"select * from invoice1 where inv_no = 'X' order by auto"_s;
    QTest::newRow("header by number") << u"select * from invoice where inv_no = 'X'"_s;
    QTest::newRow("highest number of a series")
        << u"select inv_no from order0 where "_s + korvel::seriesCondition() + u" order by inv_no desc limit 1"_s;
    QTest::newRow("a series in number order") << u"select inv_no, inv_date, cust_name from invoice where "_s
                                                     + korvel::seriesCondition() + u" order by inv_no"_s;
    QTest::newRow("customer by telephone") << u"select * from customer where cust_tel = '0812345678'"_s;
    QTest::newRow("a page of the product list by name")
        << u"select pro_no, pro_name, lot_default from product order by "_s
               + korvel::pagedListOrder(engine, u"pro_name"_s, u"pro_no"_s) + u" limit 256 offset 512"_s;
    QTest::newRow("a page of the product list by code")
        << u"select pro_no, pro_name, lot_default from product order by "_s
               + korvel::pagedListOrder(engine, u"pro_no"_s, u"pro_no"_s) + u" limit 256 offset 512"_s;
    // The reports, as they write their statements.
    QTest::newRow("best sellers of a period")
        << u"select pro_no, pro_name, sum(pro_qty) as sqty, sum(total) as st from invoice1 where "
           u"substr(Inv_date,7,4) || substr(Inv_date,4,2) || substr(Inv_date,1,2) between '20240101' and "
           u"'20240131' and substr(Inv_No,5,1)='1' group by pro_no, pro_name"_s;
    QTest::newRow("stock card of a product")
        << u"select Invoice.Inv_no from Invoice left outer Join Invoice1 on Invoice.Inv_No = Invoice1.Inv_No "
           u"where Invoice1.pro_no ='P' and substr(Invoice.Inv_date,7,4) || substr(Invoice.Inv_date,4,2) || "
           u"substr(Invoice.Inv_date,1,2) < '20240101'"_s;
}

void TestSchema::statementsUseAnIndex()
{
    QFETCH(QString, statement);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    Db db(u"test"_s, folder.databasePath());
    // Binds for head BILL1 are supplied only when the statement text contains :phead. Statements
    // without it are planned with no binds.
    const korvel::Binds binds = statement.contains(u":phead"_s) ? korvel::seriesBinds(u"BILL1"_s) : korvel::Binds();
    const korvel::StatementPlan plan = korvel::planOf(db, statement, binds);
    // A list may be walked in the order of an index; a table is never read
    // through without one, and rows are never sorted for their order.
    const bool throughIndex = std::any_of(
        plan.reads.begin(), plan.reads.end(), [](const korvel::TableRead& read) { return !read.index.isEmpty(); });
    // On failure, the engine's own plan text is printed so the failing step can be seen.
    QVERIFY2(plan.error.isEmpty() && throughIndex && !plan.readsWithoutIndex && !plan.sortsForOrder,
        qPrintable(plan.detail));
}

void TestSchema::seedRows()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    Db db(u"test"_s, folder.databasePath());

    QSqlQuery settings = db.select(u"select * from velmsys"_s);
    // The settings table must hold exactly one row, which the check after the prefix loop
    // confirms.
    QVERIFY(settings.next());
    QCOMPARE(settings.value(u"of_id"_s).toInt(), 1);
    QCOMPARE(settings.value(u"of_no"_s).toString(), u"000"_s);
    QCOMPARE(settings.value(u"langque"_s).toString(), u"0"_s);
    QCOMPARE(settings.value(u"lang_bill"_s).toString(), u"0"_s);
    QCOMPARE(settings.value(u"have_vat"_s).toString(), u"0"_s);
    for (int i = 0; i <= 9; ++i)
        QCOMPARE(settings.value(u"prefix"_s + QString::number(i)).toString().size(), 4);
    QVERIFY(!settings.next());

    QCOMPARE(db.scalar(u"select count(*) from que where que_id = 1"_s).toInt(), 1);
    QStringList rateTypes;
    for (QSqlQuery types = db.select(u"select mon_type from money_ext order by mon_type"_s); types.next();)
        rateTypes << types.value(0).toString();
    QCOMPARE(rateTypes.join(u','), u"1,2,3"_s);
    QCOMPARE(db.scalar(u"select scale2 from scale where auto = 1"_s).toDouble(), 10.0);
    QCOMPARE(db.scalar(u"select count(*) from declare_product"_s).toInt(), 28);
    // de_no is text, so min and max compare as strings. Together with the count of 28, this
    // expects slots from 001 to 028.
    QCOMPARE(db.scalar(u"select min(de_no) || '-' || max(de_no) from declare_product"_s).toString(), u"001-028"_s);
    // The walk-in customer has code '0'; demoShop leaves this row out when counting customer
    // groups.
    QCOMPARE(db.scalar(u"select cust_name from customer where cust_no = '0'"_s).toString(), u"ลูกค้าทั่วไป"_s);

    QSqlQuery admin = db.select(u"select * from market"_s);
    QVERIFY(admin.next());
    QCOMPARE(admin.value(u"usrname"_s).toString(), u"admin"_s);
    QCOMPARE(admin.value(u"type_user"_s).toString(), u"1"_s);
    // The admin account's per_no must name an existing staff row.
    QCOMPARE(
        db.scalar(u"select count(*) from sale where sale_no = :no"_s, {{u":no"_s, admin.value(u"per_no"_s)}}).toInt(),
        1);
    const QString stored = admin.value(u"passwd"_s).toString();
    // The password is stored in argon2id's encoded form, and verification must accept 1234 and
    // refuse 12345.
    QVERIFY2(stored.startsWith(u"$argon2id$"_s), qPrintable(stored));
    QVERIFY(korvel::verifyPassword(u"1234"_s, stored));
    QVERIFY(!korvel::verifyPassword(u"12345"_s, stored));
}

void TestSchema::demoShop()
{
    TempDataFolder folder(TempDataFolder::Content::Demo);
    Db db(u"test"_s, folder.databasePath());
    QVERIFY(db.scalar(u"select count(*) from product"_s).toInt() >= 40);
    QVERIFY(db.scalar(u"select count(distinct cust_group) from customer where cust_no <> '0'"_s).toInt() >= 4);
    QCOMPARE(db.scalar(u"select count(*) from supply"_s).toInt(), 2);
    QVERIFY(db.scalar(u"select count(*) from scale_mix"_s).toInt() >= 2);
    // Every bound button sells a product that exists and has its picture.
    QSqlQuery buttons = db.select(u"select d.de_pro_no, d.de_pict, (select count(*) from product p "_s
                                  u"where p.pro_no = d.de_pro_no) from declare_product d where d.de_pro_no <> ''"_s);
    int bound = 0;
    while (buttons.next()) {
        ++bound;
        QVERIFY2(buttons.value(2).toInt() == 1, qPrintable(buttons.value(0).toString()));
        // Looks up the button's picture file, named by de_pict, under pict_button in the data
        // folder.
        QVERIFY(QFile::exists(folder.path() + u"pict_button/"_s + buttons.value(1).toString()));
    }
    QVERIFY(bound >= 8);
    // A promotion is a real discount: each group price is below the product's
    // own price and no higher than the price of a smaller quantity.
    QSqlQuery promoted = db.select(u"select pro_no, pro_sprice, price1_mix, price2_mix, price3_mix from product "
                                   u"where pro_mix <> ''"_s);
    int inGroups = 0;
    while (promoted.next()) {
        ++inGroups;
        const QString product = promoted.value(0).toString();
        // Fields 2 to 4 are price1_mix to price3_mix, and the message labels them as group prices
        // 1 to 3.
        double above = promoted.value(1).toDouble();
        for (int tier = 2; tier <= 4; ++tier) {
            const double price = promoted.value(tier).toDouble();
            QVERIFY2(price > 0 && price < above,
                qPrintable(u"%1: group price %2 is %3, against %4"_s.arg(product).arg(tier - 1).arg(price).arg(above)));
            // Each next tier must stay below this price plus 0.0001, so it may equal the previous
            // tier but never exceed it. For example, with a price of 100: 90 passes, 90 again
            // passes, but 91 fails.
            above = price + 0.0001;
        }
    }
    // At least four products must be in a promotion group for the price checks above to have
    // tested anything.
    QVERIFY(inGroups >= 4);
}

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
