/*
 * Audits a run of several tills against the database. Each reported bill number is first counted
 * across all tills. Then, for each written bill, the code checks three things: that exactly one
 * header is stored, that the stored line codes match the codes the till saw, and that the header
 * totals equal what a TillBill computes when it resumes the stored lines. Lines above the mark
 * under numbers no till reported are flagged as extra. Last, every product touched has its
 * stock_lot sums compared with its received and sold lines. Each fault goes through Findings,
 * which counts it under its check and appends a "check: text" problem.
 */
#include "core/pos/till_run_audit.h"

#include "core/db/connection.h"
#include "core/pos/sale_pricing.h"
#include "core/pos/till_bill.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Each check name is both a key of faultsByCheck and the prefix of its problem texts;
// tillRunChecks gives them in run order.
const QString kDuplicateNumber = u"no duplicate bill number"_s;
const QString kLostBill = u"every bill stored"_s;
const QString kLines = u"no lost or extra line"_s;
const QString kHeaderTotals = u"header totals equal to their lines"_s;
const QString kStockSums = u"stock sums equal to the lines"_s;

class Findings {
public:
    // Every check starts at zero, so faultsByCheck also lists the checks that found nothing.
    explicit Findings(TillRunAudit& audit) : m_audit(audit)
    {
        for (const QString& check : tillRunChecks())
            m_audit.faultsByCheck.insert(check, 0);
    }
    void add(const QString& check, const QString& text)
    {
        ++m_audit.faultsByCheck[check];
        m_audit.problems << check + u": "_s + text;
    }

private:
    TillRunAudit& m_audit;
};

// Sorting a copy makes the comparison ignore line order but not repeats: {B,A,A} gives "A,A,B" and
// {A,B} gives "A,B", which is a mismatch.
QString codesText(QStringList codes)
{
    codes.sort();
    return codes.join(u',');
}

// A stock sum as the triggers keep it: each line's value in ten-thousandths.
qint64 rawOf(const QVariant& value)
{
    return Money::fromVariant(value).raw();
}

// A null attrib and an empty one both read back as an empty string, so the nullness is kept as its
// own field; stock_lot stores it as attrib_null.
struct LotKey {
    QString attrib;
    bool attribNull = false;
    bool operator==(const LotKey& o) const { return attrib == o.attrib && attribNull == o.attribNull; }
};
size_t qHash(const LotKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.attrib, key.attribNull);
}

struct Sums {
    qint64 in = 0;
    qint64 out = 0;
};

// The stock sums of one product: from its lines, and as stock_lot holds them.
void checkStockOf(Db& db, const QString& product, Findings& findings)
{
    // Sums are kept in raw ten-thousandths, so the comparison with stock_lot is exact and involves
    // no rounding.
    QHash<LotKey, Sums> fromLines;
    const Binds binds {{u":pro_no"_s, product}};
    QSqlQuery received =
        db.select(u"select attrib, pro_qty from order1 where pro_no = :pro_no and stk_post = 2"_s, binds);
    while (received.next())
        fromLines[{received.value(0).toString(), received.value(0).isNull()}].in += rawOf(received.value(1));
    QSqlQuery sold =
        db.select(u"select attrib, pro_qty from invoice1 where pro_no = :pro_no and stk_post = 1"_s, binds);
    while (sold.next())
        fromLines[{sold.value(0).toString(), sold.value(0).isNull()}].out += rawOf(sold.value(1));

    QHash<LotKey, Sums> kept;
    QSqlQuery sums =
        db.select(u"select attrib, attrib_null, qty_in, qty_out from stock_lot where pro_no = :pro_no"_s, binds);
    // qty_in and qty_out are read as raw integers and compared directly with the summed raws of
    // the lines.
    while (sums.next())
        kept[{sums.value(0).toString(), sums.value(1).toInt() != 0}] = {
            sums.value(2).toLongLong(), sums.value(3).toLongLong()};

    // The lots from both sides are merged, so a lot found on only one side is compared against
    // default zero Sums and reported.
    QSet<LotKey> lots;
    for (auto it = fromLines.cbegin(); it != fromLines.cend(); ++it)
        lots.insert(it.key());
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        lots.insert(it.key());
    for (const LotKey& lot : std::as_const(lots)) {
        const Sums lines = fromLines.value(lot);
        const Sums stored = kept.value(lot);
        if (lines.in != stored.in || lines.out != stored.out)
            findings.add(kStockSums,
                u"product %1 lot '%2': the lines give in %3 out %4, stock_lot holds in %5 out %6"_s.arg(product,
                    lot.attrib, Money::fromRaw(lines.in).toText(), Money::fromRaw(lines.out).toText(),
                    Money::fromRaw(stored.in).toText(), Money::fromRaw(stored.out).toText()));
    }
}

}  // namespace

QStringList tillRunChecks()
{
    return {kDuplicateNumber, kLostBill, kLines, kHeaderTotals, kStockSums};
}

TillRunAudit auditTillRun(Db& db, const QList<WrittenBill>& written, qint64 lineMark)
{
    TillRunAudit audit;
    Findings findings(audit);

    // Two tills given the same number.
    QHash<QString, int> reported;
    // A number counted more than once is reported once, with the number of bills it was issued to.
    for (const WrittenBill& bill : written)
        ++reported[bill.number];
    for (auto it = reported.cbegin(); it != reported.cend(); ++it) {
        if (it.value() > 1)
            findings.add(kDuplicateNumber, u"%1 was issued to %2 bills"_s.arg(it.key()).arg(it.value()));
    }

    // Used only to resume stored bills and compute their totals with the settings and thresholds a
    // till would use; resume writes nothing.
    TillBill reader(db, readTillSettings(db), readScaleThresholds(db));
    QSet<QString> products;
    for (const WrittenBill& bill : written) {
        ++audit.bills;
        audit.lines += int(bill.productCodes.size());
        for (const QString& code : bill.productCodes)
            products.insert(code);
        // Zero headers means the bill was lost, and two or more means it was stored twice; either
        // way the bill's other checks are skipped.
        const int headers =
            db.scalar(u"select count(*) from invoice where inv_no = :inv_no"_s, {{u":inv_no"_s, bill.number}}).toInt();
        if (headers != 1) {
            findings.add(kLostBill, u"%1 has %2 headers"_s.arg(bill.number).arg(headers));
            continue;
        }
        QStringList stored;
        QSqlQuery lines =
            db.select(u"select pro_no from invoice1 where inv_no = :inv_no"_s, {{u":inv_no"_s, bill.number}});
        while (lines.next())
            stored << lines.value(0).toString();
        // Stored codes also join the product set, so a product that appears only on a stored line
        // still gets its stock checked.
        for (const QString& code : std::as_const(stored))
            products.insert(code);
        if (codesText(stored) != codesText(bill.productCodes))
            findings.add(kLines, u"%1: the till wrote %2 lines (%3), the database holds %4 (%5)"_s.arg(bill.number)
                                     .arg(bill.productCodes.size())
                                     .arg(codesText(bill.productCodes))
                                     .arg(stored.size())
                                     .arg(codesText(stored)));

        // The totals the till's own rules give for the stored lines.
        if (reader.resume(bill.number) != TillBill::ResumeResult::Resumed) {
            // A bill that cannot be resumed has no computed totals to compare with its header.
            findings.add(kHeaderTotals, bill.number + u": cannot be read back"_s);
            continue;
        }
        QSqlQuery header = db.select(u"select total, discount, tax, sum_total from invoice where inv_no = :inv_no"_s,
            {{u":inv_no"_s, bill.number}});
        // When no header row comes back here, no totals check is made for this bill.
        if (!header.next())
            continue;
        const BillTotals& fromLines = reader.totals();
        const BillTotals stored_ {Money::fromVariant(header.value(0)), Money::fromVariant(header.value(1)),
            Money::fromVariant(header.value(2)), Money::fromVariant(header.value(3))};
        // All four totals are compared together; the stored grand total must also equal the one
        // the till saw after its last commit.
        const auto tied = [](const BillTotals& t) { return std::tuple(t.total, t.discount, t.tax, t.sumTotal); };
        if (tied(fromLines) != tied(stored_) || stored_.sumTotal != bill.sumTotal)
            findings.add(kHeaderTotals,
                u"%1: the header holds total %2 tax %3 to pay %4; its lines give %5 %6 %7; the till saw %8"_s.arg(
                    bill.number, stored_.total.toText(), stored_.tax.toText(), stored_.sumTotal.toText(),
                    fromLines.total.toText(), fromLines.tax.toText(), fromLines.sumTotal.toText(),
                    bill.sumTotal.toText()));
        // Forgets the resumed bill before the next one is read.
        reader.close();
    }

    // Lines no till wrote: above the mark, under a number no till reported.
    QSqlQuery extra =
        db.select(u"select inv_no, count(*) from invoice1 where auto > :mark group by inv_no order by inv_no"_s,
            {{u":mark"_s, lineMark}});
    // Numbers a till reported are skipped here; their line mismatches were already caught by the
    // code comparison above.
    while (extra.next()) {
        if (!reported.contains(extra.value(0).toString()))
            findings.add(kLines,
                u"%1 lines under %2, which no till wrote"_s.arg(extra.value(1).toInt()).arg(extra.value(0).toString()));
    }

    // Sorting keeps the stock faults in a stable product order from one run to the next.
    QStringList sorted(products.cbegin(), products.cend());
    sorted.sort();
    for (const QString& product : std::as_const(sorted))
        checkStockOf(db, product, findings);
    return audit;
}

}  // namespace korvel
