// Every report statement, run on a generated shop, finds the document lines
// it reads through an index: none reads all of invoice1 or order1.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/db/work_table.h"
#include "core/exchange/product_register.h"
#include "core/reports/registers.h"
#include "core/reports/report_rows.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::ReportQuery;

Q_DECLARE_METATYPE(korvel::ReportQuery)

namespace {

// One small generated shop for the whole test, made as korvel-setup makes it.
QString shopDatabase()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        QProcess setup;
        setup.start(qEnvironmentVariable("KORVEL_SETUP"), {u"--data-dir"_s, dir.path(), u"--generate"_s, u"small"_s});
        if (!setup.waitForFinished(240000) || setup.exitCode() != 0)
            qWarning("korvel-setup failed: %s", setup.readAllStandardError().constData());
    }
    return dir.path() + u"/data.s3db"_s;
}

}  // namespace

class TestReportPlans : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesAreSearched_data();
    void linesAreSearched();
};

void TestReportPlans::linesAreSearched_data()
{
    using namespace korvel;
    QTest::addColumn<ReportQuery>("query");
    for (ProductOrder order : {ProductOrder::Name, ProductOrder::Code, ProductOrder::Group}) {
        const QByteArray o = QByteArray::number(int(order));
        QTest::newRow("product register, all, order " + o) << productRegisterQuery(ProductSearch::All, {}, order);
        QTest::newRow("product register, part of name, order " + o)
            << productRegisterQuery(ProductSearch::PartOfName, u"a"_s, order);
        QTest::newRow("barcode list, order " + o) << barcodeListQuery(ProductSearch::PartOfCode, u"1"_s, order);
    }
    QTest::newRow("lots of a product") << productLotsQuery(u"P000001"_s);
    for (RegisterKind kind : {RegisterKind::Staff, RegisterKind::Customers, RegisterKind::Suppliers})
        QTest::newRow(("register " + QByteArray::number(int(kind))).constData())
            << registerQuery(kind, RegisterSearch::All, {}, RegisterOrder::Name);

}

void TestReportPlans::linesAreSearched()
{
    QFETCH(ReportQuery, query);
    korvel::Db db(u"plans"_s, shopDatabase());
    QVERIFY2(db.isOpen(), qPrintable(db.openError()));
    QVERIFY(db.scalar(u"select count(*) from invoice1"_s).toInt() > 1000);
    const QStringList scans = korvel::fullScansOf(db, query.sql, query.binds, {u"invoice1"_s, u"order1"_s});
    korvel::ReportRows rows(db, u"rows"_s);
    QString error;
    QVERIFY2(rows.run(query, &error), qPrintable(error));
    QVERIFY2(scans.isEmpty(), qPrintable(scans.join(u"; "_s) + u"\n"_s + query.sql));
}

QTEST_MAIN(TestReportPlans)
#include "tst_report_plans.moc"
