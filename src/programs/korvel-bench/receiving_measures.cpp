// Goods received: saving a line through the document core, and the purchase
// screen opening a long document.
#include "bench.h"
#include "core/app/app_state.h"
#include "core/backoffice/document_entry.h"
#include "core/db/connection.h"
#include "core/db/numbering.h"
#include "ui/backoffice/cInstock.h"
#include "ui/backoffice/document_browser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace korvel::bench {
namespace {

// Products received: random products of the catalogue that count stock.
QStringList productsToReceive(Db& db, int count, QRandomGenerator& random)
{
    QStringList stockProducts;
    QSqlQuery all = db.select(u"select pro_no from product where cut_stock = '1'"_s);
    while (all.next())
        stockProducts << all.value(0).toString();
    if (stockProducts.isEmpty())
        throw std::runtime_error("the data set has no stock products: make it with korvel-setup --generate");
    QStringList codes;
    while (codes.size() < count)
        codes << stockProducts[random.bounded(int(stockProducts.size()))];
    return codes;
}

HeaderInput benchHeader(Db& db)
{
    HeaderInput input;
    QSqlQuery supplier = db.select(u"select cust_no, cust_name from supply order by cust_no limit 1"_s);
    if (supplier.next()) {
        input.cust_no = supplier.value(0).toString();
        input.cust_name = supplier.value(1).toString();
    } else {
        input.cust_no = u"BENCH"_s;
    }
    supplier.finish();
    input.inv_date = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    input.inv_time = QTime::currentTime().toString(u"hh:mm:ss"_s);
    input.creditPosition = kCashTerm;
    input.sale_name = u"bench"_s;
    return input;
}

QString newDocument(Db& db, const DocumentRules& rules, const HeaderInput& header)
{
    const NumberPlan plan = planNextNumber(db, rules.kind);
    const SaveHeaderResult saved = saveHeader(db, rules, header, std::nullopt, &plan, documentLockMessage());
    if (!saved.saved)
        throw std::runtime_error("a goods-received header could not be saved");
    return saved.number;
}

LineInput receivedLine(const QString& code, int n)
{
    LineInput line;
    line.pro_no = code;
    line.pro_name = code;
    line.attrib = u"BENCH-"_s + QString::number(QCoreApplication::applicationPid()) + u"-"_s + QString::number(n);
    line.quantity = Money::fromUnits(12);
    line.unitPrice = Money::fromUnits(40 + n % 50);
    line.salePrices = {
        Money::fromUnits(90), Money::fromUnits(85), Money::fromUnits(80), Money::fromUnits(75), Money::fromUnits(70)};
    line.type_price = u"0"_s;
    line.cut_stock = u"1"_s;
    line.taxRate = Money::fromUnits(7);
    return line;
}

}  // namespace

ReceivingFigures measureReceiving(int documents, int linesPerDocument, int openLines, int openSamples)
{
    ReceivingFigures figures;
    figures.openLines = openLines;
    // The fixed seed makes the product picks repeat from run to run whenever the catalogue is the
    // same.
    QRandomGenerator random(20241214);
    Db db(u"korvel-bench-receiving"_s);
    if (!db.isOpen())
        throw std::runtime_error(db.openError().toStdString());
    const DocumentRules rules = documentRulesFor(db, 3);
    const HeaderInput header = benchHeader(db);
    // One code is drawn for every line saved in either loop, and n indexes it across both. For
    // example, 10 documents of 20 lines and 500 open lines need (10 + 1) * 20 + 500 = 720 codes.
    const QStringList products = productsToReceive(db, (documents + 1) * linesPerDocument + openLines, random);

    createScratchTable(db);
    int n = 0;
    for (int d = 0; d < documents + 1; ++d) {
        // Only documents after the first are recorded, so the recorded figures leave out that
        // untimed first document.
        const bool timed = d > 0;  // the first document warms the caches
        const QString number = newDocument(db, rules, header);
        for (int line = 0; line < linesPerDocument; ++line, ++n) {
            // A floor sample is taken before every save. Both series are kept only for timed
            // documents, so floor and saveLine always hold the same count.
            const double floorMs = floorSample(db, n);
            LineResult result;
            const double lineMs =
                millisecondsOf([&] { result = saveLine(db, rules, number, receivedLine(products[n], n)); });
            // A refused save throws, so the figures never include a line that did not reach the
            // database.
            if (!result.saved())
                throw std::runtime_error("a received line was refused: " + products[n].toStdString());
            if (timed) {
                figures.floor.add(floorMs);
                figures.saveLine.add(lineMs);
            }
        }
    }
    // The scratch table exists only for the timed loop. The long document below takes no floor
    // samples.
    dropScratchTable(db);

    // The long document is filled without timing, and n carries on so that its lines use the
    // remaining codes.
    const QString longDocument = newDocument(db, rules, header);
    for (int line = 0; line < openLines; ++line, ++n) {
        if (!saveLine(db, rules, longDocument, receivedLine(products[n], n)).saved())
            throw std::runtime_error("a line of the long document was refused");
    }
    auto screen = std::make_unique<Tinstock>(DocumentPickers {});
    screen->show();
    settle();
    // Each sample shows the same document again. settle() runs inside the timed lambda, so the
    // pending event processing is part of the time.
    for (int i = 0; i < openSamples; ++i) {
        figures.openDocument.add(millisecondsOf([&] {
            screen->navigator()->showOnly(longDocument);
            settle();
        }));
    }
    // This check runs once, after all samples, against the number of lines saved into the long
    // document.
    if (screen->shownLines().size() != openLines)
        throw std::runtime_error("the purchase screen did not show the long document");
    return figures;
}

}  // namespace korvel::bench
