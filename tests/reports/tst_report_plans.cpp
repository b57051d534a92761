// Every report statement, run on a generated shop on the suite's engine,
// finds the document lines it reads through an index: none reads all of
// invoice1 or order1, and a page of a report's rows reads nothing whole.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/db/query_plan.h"
#include "core/db/work_table.h"
#include "core/exchange/product_register.h"
#include "core/reports/product_analyses.h"
#include "core/reports/profit.h"
#include "core/reports/purchase_sale_history.h"
#include "core/reports/registers.h"
#include "core/reports/report_rows.h"
#include "core/reports/stock_card.h"
#include "programs.h"
#include "reference_statements.h"
#include "temp_data_folder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::ReportQuery;
using korvel::test::TempDataFolder;

Q_DECLARE_METATYPE(korvel::ReportQuery)

class TestReportPlans : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void linesAreSearched_data();
    void linesAreSearched();
    void stockCardBroughtForwardSearchesLines();
    void historyTotalsMatchTheBills();
    void fastStatementsMatchTheLineByLineOnes();

private:
    QTemporaryDir m_shop;
    QString m_database;  // the shop's database file, or its database on the server
    korvel::Engine m_engine = korvel::Engine::SQLite;
};

// One small generated shop for the whole test, made as korvel-setup makes it
// on the suite's engine.
void TestReportPlans::initTestCase()
{
    QStringList arguments {u"--data-dir"_s, m_shop.path(), u"--generate"_s, u"small"_s};
    m_database = m_shop.filePath(u"data.s3db"_s);
    if (TempDataFolder::onPostgres()) {
        m_database = korvel::test::createClusterDatabase(u"plans"_s);
        arguments << u"--postgres"_s << m_database;
    }
    const korvel::test::ProgramRun setup = korvel::test::runProgram("korvel-setup", arguments);
    QVERIFY2(setup.exitCode == 0, qPrintable(setup.err));
    korvel::Db db(u"plans"_s, m_database);
    QVERIFY2(db.isOpen(), qPrintable(db.openError()));
    QVERIFY(db.scalar(u"select count(*) from invoice1"_s).toInt() > 1000);
    m_engine = db.engine();
}

void TestReportPlans::cleanupTestCase()
{
    if (m_engine == korvel::Engine::PostgreSQL)
        korvel::test::dropClusterDatabase(m_database);
}

void TestReportPlans::linesAreSearched_data()
{
    using namespace korvel;
    QTest::addColumn<ReportQuery>("query");
    // The line tables a statement may read whole (none but where no index can serve it).
    QTest::addColumn<QStringList>("readWhole");
    for (ProductOrder order : {ProductOrder::Name, ProductOrder::Code, ProductOrder::Group}) {
        const QByteArray o = QByteArray::number(int(order));
        QTest::newRow("product register, all, order " + o)
            << productRegisterQuery(m_engine, ProductSearch::All, {}, order) << QStringList {};
        QTest::newRow("product register, part of name, order " + o)
            << productRegisterQuery(m_engine, ProductSearch::PartOfName, u"a"_s, order) << QStringList {};
        QTest::newRow("barcode list, order " + o)
            << barcodeListQuery(m_engine, ProductSearch::PartOfCode, u"1"_s, order) << QStringList {};
    }
    QTest::newRow("lots of a product") << productLotsQuery(u"P000001"_s) << QStringList {};
    for (RegisterKind kind : {RegisterKind::Staff, RegisterKind::Customers, RegisterKind::Suppliers})
        QTest::newRow(("register " + QByteArray::number(int(kind))).constData())
            << registerQuery(kind, RegisterSearch::All, {}, RegisterOrder::Name) << QStringList {};

    const QDate from(2025, 1, 1);
    const QDate to(2025, 12, 31);
    for (RankingMode mode : {RankingMode::MostBought, RankingMode::BestSold}) {
        for (const QString& branch : {QString(), u"000"_s})
            QTest::newRow(("ranking " + QByteArray::number(int(mode)) + " branch " + branch.toLatin1()).constData())
                << rankingQuery({mode, from, to, RankingOrder::Amount, u"1"_s, branch}) << QStringList {};
    }
    QTest::newRow("reorder point") << reorderQuery(true, ReorderOrder::Name) << QStringList {};
    // The expiry list reads every received line once, in file order: no
    // index holds expiry dates. It never reads the sales lines whole.
    for (ExpirySearch search : {ExpirySearch::All, ExpirySearch::Name, ExpirySearch::ExpiryDate}) {
        for (const QString& branch : {QString(), u"000"_s})
            QTest::newRow(("expiry " + QByteArray::number(int(search)) + " branch " + branch.toLatin1()).constData())
                << expiryQuery(Engine::SQLite, {to, search, u"a"_s, ExpiryOrder::ExpiryDate, branch})
                << QStringList {u"order1"_s};
    }
    for (GrossProfitOrder order : {GrossProfitOrder::Product, GrossProfitOrder::Document}) {
        GrossProfitCriteria criteria {from, QDate(2025, 1, 31), {}, {}, {}, order};
        QTest::newRow(("gross profit " + QByteArray::number(int(order))).constData())
            << grossProfitQuery(criteria) << QStringList {};
        criteria.branch = u"000"_s;
        criteria.lot = u"L"_s;
        QTest::newRow(("gross profit, branch and lot " + QByteArray::number(int(order))).constData())
            << grossProfitQuery(criteria) << QStringList {};
    }
    // A year's gross profit works out the cost of every product received,
    // reading the received lines once; it never reads the sales lines whole.
    QTest::newRow("gross profit of a year")
        << grossProfitQuery({from, to, {}, {}, {}, GrossProfitOrder::Product}) << QStringList {u"order1"_s};
    const StockCardCriteria card {u"P000001"_s, from, to, u"1"_s, u"1"_s};
    QTest::newRow("stock card") << stockCardQuery(card, {}) << QStringList {};

    for (int order = 0; order <= int(SalesListingOrder::ProductName); ++order) {
        SalesListingCriteria sales;
        sales.from = from;
        sales.to = order % 2 == 0 ? to : QDate(2025, 1, 31);
        sales.order = SalesListingOrder(order);
        sales.tax = {u"1"_s, u"1"_s};
        QTest::newRow(("sales listing, order " + QByteArray::number(order)).constData())
            << salesListingQuery(sales) << QStringList {};
        sales.branch = u"000"_s;
        sales.party = order % 2 == 0 ? SalesParty::Customer : SalesParty::Salesperson;
        sales.search = order % 2 == 0 ? PartySearch::Name : PartySearch::Code;
        sales.text = u"a"_s;
        QTest::newRow(("sales listing, branch and search, order " + QByteArray::number(order)).constData())
            << salesListingQuery(sales) << QStringList {};
    }
    for (LotListingMode mode : {LotListingMode::Purchases, LotListingMode::Sales}) {
        for (const QString& branch : {QString(), u"000"_s})
            QTest::newRow(("lot listing " + QByteArray::number(int(mode)) + " branch " + branch.toLatin1()).constData())
                << lotListingQuery({mode, from, to, branch, {u"1"_s, u"1"_s}}) << QStringList {};
    }
}

void TestReportPlans::linesAreSearched()
{
    QFETCH(ReportQuery, query);
    QFETCH(QStringList, readWhole);
    korvel::Db db(u"plans"_s, m_database);
    QVERIFY2(db.isOpen(), qPrintable(db.openError()));
    QStringList lineTables {u"invoice1"_s, u"order1"_s};
    for (const QString& table : readWhole)
        lineTables.removeAll(table);
    QString error;
    // The tables a statement reads after working them out, as it finds them.
    std::vector<std::unique_ptr<korvel::WorkTable>> steps;
    QVERIFY2(korvel::fillReportSteps(db, query.steps, steps, &error), qPrintable(error));
    QStringList scans;
    // Each statement's whole reads of `tables`, with the statement and its plan.
    const auto readsWhole = [&](const QString& sql, const korvel::Binds& binds, const QStringList& tables) {
        const QStringList found = korvel::fullScansOf(db, sql, binds, tables);
        if (found.isEmpty())
            return;
        scans << found;
        // The whole plan, longer than a failure's message holds.
        qInfo().noquote() << sql << '\n' << korvel::planOf(db, sql, binds).detail;
    };
    QStringList keyedSteps;
    for (const korvel::ReportStep& step : query.steps) {
        readsWhole(step.sql, step.binds, lineTables);
        if (!step.key.isEmpty())
            keyedSteps << step.table;
    }
    readsWhole(query.sql, query.binds, lineTables);
    // A worked-out table with a key is searched by it, never read whole for each row.
    readsWhole(query.sql, query.binds, keyedSteps);
    steps.clear();
    QVERIFY2(scans.isEmpty(), qPrintable(scans.join(u"; "_s)));
    korvel::ReportRows rows(db, u"rows"_s);
    QVERIFY2(rows.run(query, &error), qPrintable(error));
    // A page in the middle of a long list, as a grid scrolled there reads
    // it, finds its rows by their position and each joined row by its key:
    // it reads nothing whole, neither the report's own rows nor a shared
    // table. (A list of two pages or less has no such page: reading a page
    // of it may read all of it.)
    const int pageSize = korvel::ReportRows::PageSize;
    if (rows.count() > 2 * pageSize) {
        const int middle = rows.count() / 2 / pageSize * pageSize;
        const auto [page, pageBinds] = rows.table().pageStatement(middle, pageSize);
        const korvel::StatementPlan pagePlan = korvel::planOf(db, page, pageBinds);
        QVERIFY2(pagePlan.error.isEmpty() && !pagePlan.readsWholeTable, qPrintable(pagePlan.detail + u"\n"_s + page));
    }
}

// The balance brought forward is a statement of its own; it runs as the card's rows do.
void TestReportPlans::stockCardBroughtForwardSearchesLines()
{
    korvel::Db db(u"plans"_s, m_database);
    const QString product =
        db.scalar(u"select pro_no from invoice1 group by pro_no order by count(*) desc limit 1"_s).toString();
    QVERIFY(!product.isEmpty());
    const korvel::StockCardCriteria card {product, QDate(2025, 6, 1), QDate(2025, 6, 30), u"1"_s, u"1"_s};
    QString error;
    const auto forward = korvel::stockBroughtForward(db, card, &error);
    QVERIFY2(forward.has_value(), qPrintable(error));
    // The stock of the product's lines before the card: in less out up to then, by the documents.
    const double byHand =
        db.scalar(u"select coalesce(sum(case when substr(l.inv_no,5,1) in ('3','4') then l.pro_qty else 0 end), 0) "
                  u"- coalesce((select sum(i.pro_qty) from invoice1 i join invoice h on h.inv_no = i.inv_no where "
                  u"i.pro_no = :p1 "
                  u"and substr(h.inv_no,5,1) in ('1','2') and "
                  u"substr(h.inv_date,7,4)||substr(h.inv_date,4,2)||substr(h.inv_date,1,2) "
                  u"< '20250601'), 0) from order1 l join order0 h on h.inv_no = l.inv_no where l.pro_no = :p2 "
                  u"and substr(h.inv_date,7,4)||substr(h.inv_date,4,2)||substr(h.inv_date,1,2) < '20250601'"_s,
              {{u":p1"_s, product}, {u":p2"_s, product}})
            .toDouble();
    QCOMPARE(forward->toFixed(2), korvel::Money::fromDouble(byHand).toFixed(2));
}

// On the generated shop, whose prices include the VAT: the sales listing of
// its last month comes to what the customers paid (each bill's grand total,
// which rounds each line to two decimals, to within a satang a bill), and the
// lot listing of the same days to the stored totals of the same lines.
void TestReportPlans::historyTotalsMatchTheBills()
{
    using namespace korvel;
    Db db(u"plans"_s, m_database);
    const QString lastKey =
        db.scalar(u"select max(substr(inv_date,7,4) || substr(inv_date,4,2) || substr(inv_date,1,2)) from invoice "
                  u"where substr(inv_no,5,1) = '2'"_s)
            .toString();
    const QDate last = QDate::fromString(lastKey, u"yyyyMMdd"_s);
    QVERIFY(last.isValid());
    SalesListingCriteria criteria;
    criteria.from = last.addMonths(-1).addDays(1);
    criteria.to = last;
    criteria.order = SalesListingOrder::ProductCode;
    criteria.tax = {u"1"_s, u"1"_s};
    ReportRows rows(db, u"history"_s);
    QString error;
    QVERIFY2(rows.run(salesListingQuery(criteria), &error), qPrintable(error));
    QVERIFY(rows.count() > 100);
    const auto discount = salesListingDiscount(db, criteria, &error);
    QVERIFY2(discount.has_value(), qPrintable(error));
    const HistoryTotals totals = historyTotals(rows.table(), *discount);

    auto bills = db.select(u"select count(*), sum(sum_total) from invoice where inv_no in "_s
                           u"(select distinct INV_NO from history)"_s);
    QVERIFY(bills.next());
    const int billCount = bills.value(0).toInt();
    const Money paid = Money::fromVariant(bills.value(1));
    bills.finish();
    const Money difference = totals.net() - paid;
    QVERIFY2(difference.isNegative() ? -difference <= Money::fromDouble(0.01 * billCount)
                                     : difference <= Money::fromDouble(0.01 * billCount),
        qPrintable(totals.net().toFixed(4) + u" against "_s + paid.toFixed(4)));
    // Sum and VAT add up to the stored totals of the lines, less the discounts.
    const Money lineTotals = Money::fromVariant(
        db.scalar(u"select sum(l.total) from invoice1 l where l.inv_no in (select distinct INV_NO from history)"_s));
    QCOMPARE((totals.sum + totals.vat).toFixed(2), lineTotals.toFixed(2));
    QCOMPARE(totals.net().toFixed(2), (lineTotals - *discount).toFixed(2));

    // Whole days: the lot listing of the same period has the same lines.
    const LotListingCriteria lots {LotListingMode::Sales, criteria.from, criteria.to, {}, criteria.tax};
    ReportRows lotRows(db, u"lot_history"_s);
    QVERIFY2(lotRows.run(lotListingQuery(lots), &error), qPrintable(error));
    QCOMPARE(lotRows.count(), rows.count());
    QCOMPARE(lotRows.total(u"TOTAL"_s).toFixed(2), lineTotals.toFixed(2));
}

// On the generated shop, with thousands of lines: the gross profit of its
// last month and of its last year, and the expiry list, give row for row and
// column for column what the statements that look up every line's cost and
// every lot's sales in the lines themselves gave.
void TestReportPlans::fastStatementsMatchTheLineByLineOnes()
{
    using namespace korvel;
    Db db(u"plans"_s, m_database);
    const QDate last = QDate::fromString(
        db.scalar(u"select max(substr(inv_date,7,4) || substr(inv_date,4,2) || substr(inv_date,1,2)) from invoice"_s)
            .toString(),
        u"yyyyMMdd"_s);
    QVERIFY(last.isValid());
    for (int months : {1, 12}) {
        for (GrossProfitOrder order : {GrossProfitOrder::Product, GrossProfitOrder::Document}) {
            const GrossProfitCriteria criteria {last.addMonths(-months).addDays(1), last, {}, {}, {}, order};
            int rows = 0;
            const QString difference = test::compareReports(
                db, test::referenceGrossProfitQuery(criteria), grossProfitQuery(criteria), {}, &rows);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            QVERIFY(rows > 100);
        }
    }
    for (const QString& branch : {QString(), u"000"_s}) {
        const ExpiryCriteria criteria {last.addMonths(1), ExpirySearch::All, {}, ExpiryOrder::ExpiryDate, branch};
        int rows = 0;
        const QString difference = test::compareReports(db, test::referenceExpiryQuery(criteria),
            expiryQuery(db.engine(), criteria), {u"exp_date"_s, u"pro_no"_s}, &rows);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(rows > 100);
    }
}

QTEST_MAIN(TestReportPlans)
#include "tst_report_plans.moc"
