// The floor, the till's paths and the stock figures, through the core code the
// till screen calls.
#include "bench.h"
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/db/engine.h"
#include "core/db/stock.h"
#include "core/pos/till_bill.h"

#include <QRandomGenerator>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace korvel::bench {

// Nearest-rank percentile on a sorted copy, so ms keeps its recorded order. With 10 samples, p =
// 50 gives rank ceil(5) = 5, which is sorted[4]. p = 0 is clamped to rank 1, the minimum. An empty
// set gives 0.
double Samples::percentile(double p) const
{
    if (ms.empty())
        return 0;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = size_t(std::ceil(p / 100.0 * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Products as the cashier meets them: the products of random past sale
// lines, so a product comes up as often as it sells.
QStringList productsAsSold(Db& db, int count, QRandomGenerator& random)
{
    // On a table with no rows, max is null and reads as 0, which the check below turns into the
    // error.
    const qint64 first = db.scalar(u"select min(auto) from invoice1"_s).toLongLong();
    const qint64 last = db.scalar(u"select max(auto) from invoice1"_s).toLongLong();
    if (last < first || last == 0)
        throw std::runtime_error("the data set has no sale lines: make it with korvel-setup --generate");
    QStringList codes;
    while (codes.size() < count) {
        // Draws an id uniformly between the lowest and highest id. Ids missing in between, or
        // lines without a code, are drawn again, so the loop runs until count codes are found.
        const qint64 id = first + qint64(random.bounded(quint64(last - first + 1)));
        const QString code =
            db.scalar(u"select pro_no from invoice1 where auto = :auto"_s, {{u":auto"_s, id}}).toString();
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

// What a cashier types in the customer field: mostly the walk-in customer,
// else a member's code or telephone number.
QStringList customerTexts(Db& db, int count, QRandomGenerator& random)
{
    QList<std::pair<QString, QString>> members;
    QSqlQuery all = db.select(u"select cust_no, cust_tel from customer where cust_no <> '0'"_s);
    while (all.next())
        members.append({all.value(0).toString(), all.value(1).toString()});
    QStringList texts;
    while (texts.size() < count) {
        // The roll splits as follows. 0–59 gives the walk-in "0" (60 %). 60–84 gives a member's
        // code (25 %). 85–99 gives the telephone when it is longer than 8 characters, and the code
        // otherwise. With no members, every text is "0".
        const int roll = random.bounded(100);
        if (roll < 60 || members.isEmpty()) {
            texts << u"0"_s;
            continue;
        }
        const auto& [code, telephone] = members[random.bounded(int(members.size()))];
        texts << (roll >= 85 && telephone.size() > 8 ? telephone : code);
    }
    return texts;
}

QString databaseDescription(const QString& journalMode, const QString& durability)
{
    // The journal mode "server" stands for a server connection, not an SQLite mode.
    if (journalMode == u"server"_s)
        return u"PostgreSQL server, "_s + durability;
    return u"SQLite, journal_mode "_s + journalMode + u", "_s + durability;
}

const QString kScratchTable = u"bench_floor"_s;

void createScratchTable(Db& db)
{
    // The drop and the create run in one transaction, so a leftover table from an earlier run is
    // replaced.
    const bool ok = db.tryWrite([](Tx& tx) {
                          tx.exec(u"drop table if exists "_s + kScratchTable);
                          tx.exec(u"create table "_s + kScratchTable + u" (code varchar(15), qty double precision)"_s);
                      }).committed;
    if (!ok)
        throw std::runtime_error("cannot create the scratch table of the floor");
}

void dropScratchTable(Db& db)
{
    // The result is not checked here; a failed drop leaves the table until the next
    // createScratchTable.
    db.tryWrite([](Tx& tx) { tx.exec(u"drop table if exists "_s + kScratchTable); });
}

double floorSample(Db& db, int n)
{
    // Times one committed single-row insert. This is the least that any write transaction costs on
    // this database, and the line timings are read against it.
    return millisecondsOf([&] {
        const bool ok = db.tryWrite([&](Tx& tx) {
                              tx.exec(u"insert into "_s + kScratchTable + u" (code, qty) values (:code, :qty)"_s,
                                  {{u":code"_s, QString::number(n)}, {u":qty"_s, 1.0}});
                          }).committed;
        if (!ok)
            throw std::runtime_error("a floor transaction failed");
    });
}

TillFigures measureTill(int bills, int linesPerBill, int stockSamples)
{
    TillFigures figures;
    // A fixed seed draws the same customers and products on every run over the same data.
    QRandomGenerator random(20240611);
    Db db(u"korvel-bench"_s);
    if (!db.isOpen())
        throw std::runtime_error(db.openError().toStdString());
    figures.journalMode = db.journalMode();
    figures.durability = commitDurability(db.handle());

    // Chosen before any clock runs.
    const int warmUpBills = 1;
    const QStringList customers = customerTexts(db, bills + warmUpBills, random);
    const QStringList products = productsAsSold(db, (bills + warmUpBills) * linesPerBill, random);
    const QStringList stockProducts = productsAsSold(db, stockSamples, random);

    // The table is created before the bill so that each line's floor sample runs between the same
    // steps as the line.
    createScratchTable(db);
    TillBill bill(db, readTillSettings(db), readScaleThresholds(db));
    // A single index across all bills, so no product draw is used twice. The floor sample's code
    // is that index before it is incremented.
    int product = 0;
    for (int b = 0; b < bills + warmUpBills; ++b) {
        const bool timed = b >= warmUpBills;
        std::optional<Customer> customer;
        TillBill::StartResult started = TillBill::StartResult::WriteFailed;
        const double startMs = millisecondsOf([&] {
            customer = findCustomerByCodeOrTel(db, customers[b]);
            if (customer)
                started = bill.start(*customer);
        });
        // A customer text that finds nobody, or a start that is not Started, stops the whole run.
        if (!customer || started != TillBill::StartResult::Started)
            throw std::runtime_error("a bill could not be started for the customer " + customers[b].toStdString());
        if (timed)
            figures.startBill.add(startMs);
        for (int line = 0; line < linesPerBill; ++line) {
            const double floorMs = floorSample(db, product);
            const QString& code = products[product++];
            TillBill::LineResult result;
            const double lineMs = millisecondsOf([&] {
                // What the till does for a scanned code: the line, then the promotion of its group.
                result = bill.enterLine(code, Money::fromUnits(1), customer->cust_disc);
                if (result.status == TillBill::LineStatus::Entered)
                    bill.repriceMixGroup(result.mixGroup);
            });
            // Only a write failure or an unknown code is fatal. Any other non-Entered status
            // counts as a refused line and is not timed.
            if (result.status == TillBill::LineStatus::WriteFailed || result.status == TillBill::LineStatus::NotFound)
                throw std::runtime_error("entering the product " + code.toStdString() + " failed");
            if (!timed)
                continue;
            figures.floor.add(floorMs);
            if (result.status == TillBill::LineStatus::Entered)
                figures.enterLine.add(lineMs);
            else
                ++figures.refusedLines;
        }
        bill.close();
        if (timed)
            ++figures.bills;
    }
    dropScratchTable(db);

    for (const QString& code : stockProducts) {
        // The lot is read outside the clock, so lotStock is timed without the lookup.
        const QString lot =
            db.scalar(u"select lot_default from product where pro_no = :p"_s, {{u":p"_s, code}}).toString();
        figures.productStock.add(millisecondsOf([&] { productStock(db, code); }));
        figures.lotStock.add(millisecondsOf([&] { lotStock(db, code, lot); }));
    }
    return figures;
}

}  // namespace korvel::bench
