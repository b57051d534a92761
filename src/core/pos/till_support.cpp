// Stand-in bodies for the shared numbering, stock and number-check routines
// that are being written in core/db and core/app; each function below becomes
// a call to the shared routine when it lands.
#include "core/pos/till_support.h"

#include "core/app/dialog_service.h"
#include "core/db/connection.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Kind 2 (VAT) counts in que_inv_v; any other kind counts in que_inv_n.
QString counterColumn(int kind)
{
    return kind == 2 ? u"que_inv_v"_s : u"que_inv_n"_s;
}

// The string must be exactly six characters long and parse as a non-negative integer: "001007"
// passes, "1007" fails on length and "-00001" fails on sign.
bool isSixDigits(const QString& running)
{
    bool ok = false;
    const int value = running.toInt(&ok);
    return ok && value >= 0 && running.size() == 6;
}

// Read outside any transaction, for planning only; issueBillNumber reads the counter again inside
// its transaction.
QString readCounter(Db& db, int kind)
{
    return db.scalar(u"select "_s + counterColumn(kind) + u" from que where que_id = 1"_s).toString();
}

std::optional<QString> askFirstRunning()
{
    const bool english = screenLang() == Lang::English;
    const QString title = english ? u"Set Number of The first Bill"_s : u"กำหนดเลขที่ใบสำคัญครั้งแรก"_s;
    const QString prompt = english ? u"Numeric 6 Digit Etc 001007  Default value = 000001"_s
                                   : u"เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001"_s;
    // A dismissed dialog falls back to the default "000001".
    const QString answer = dialogs().inputText(title, prompt, u"000001"_s).value_or(u"000001"_s);
    bool isInteger = false;
    answer.toInt(&isInteger);
    if (!isInteger)
        informText(u"ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."_s);
    else if (answer.size() != 6)
        informText(u"ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."_s);
    // A non-integer gets a second, "try again" message; an integer of the wrong length gets only
    // its length message; both give nullopt.
    if (!isSixDigits(answer)) {
        if (!isInteger)
            inform(Tr { u" ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง"_s,
                u" Cannot Process Now.. Do it again..."_s, {} });
        return std::nullopt;
    }
    return answer;
}

} // namespace

// The plan asks for a first running number only when the counter's first five characters are not
// the head. A head such as a four-character prefix plus the kind digit can therefore match, but a
// head of any other length never does.
std::optional<BillNumberPlan> planBillNumber(Db& db, int kind, const QString& prefix)
{
    BillNumberPlan plan;
    plan.kind = kind;
    plan.head = prefix + QString::number(kind);
    if (readCounter(db, kind).left(5) != plan.head) {
        plan.firstRunning = askFirstRunning();
        if (!plan.firstRunning)
            return std::nullopt;
    }
    return plan;
}

// Run inside the caller's transaction. Example: a counter of head followed by "000041" gives
// running 42, so the number is head + "000042". The new number is written back to the counter in
// the same transaction.
QString issueBillNumber(Tx& tx, const BillNumberPlan& plan)
{
    const QString column = counterColumn(plan.kind);
    QSqlQuery counter = tx.exec(u"select "_s + column + u" from que where que_id = 1"_s);
    const QString last = counter.next() ? counter.value(0).toString() : QString();
    QString number;
    if (last.left(5) == plan.head) {
        // Another till may have started the series since the plan was made.
        const QString running = last.mid(5, 6);
        if (!isSixDigits(running))
            tx.fail(u"the counter "_s + last + u" does not end in six digits"_s);
        number = plan.head + QString::number(running.toInt() + 1).rightJustified(6, u'0');
    } else if (plan.firstRunning) {
        number = plan.head + *plan.firstRunning;
    } else {
        tx.fail(u"the counter no longer continues "_s + plan.head);
    }
    tx.exec(u"update que set "_s + column + u" = :number where que_id = 1"_s, { { u":number"_s, number } });
    return number;
}

// A lot's stock is the sum of its received order1 quantities (stk_post 2) minus its sold invoice1
// quantities (stk_post 1). A failed read throws DbError instead of returning a partial figure.
Money lotStock(Db& db, const QString& productNo, const QString& lot)
{
    const Binds binds = { { u":mPro_No"_s, productNo }, { u":p_sn"_s, lot } };
    Money stock;
    for (const auto& [sql, sign] : { std::pair { u"select Pro_Qty from Order1 where pro_No = :mPro_No "
                                                 u"and attrib = :p_sn and stk_post = 2.00"_s,
                                         1 },
             std::pair { u"select Pro_Qty from invoice1 where pro_No = :mPro_No "
                         u"and attrib = :p_sn and stk_post = 1.00"_s,
                 -1 } }) {
        auto query = db.trySelect(sql, binds);
        if (!query)
            throw DbError(u"cannot read the stock of "_s + productNo);
        while (query->next()) {
            const Money quantity = Money::fromVariant(query->value(0));
            stock += sign > 0 ? quantity : -quantity;
        }
    }
    return stock;
}

// Each row's net is its unit price less Money::percentOf by its discount. With a lot given, the
// first row's net is returned. With an empty lot, the nets are averaged: nets of 90 and 110 give
// 100. No rows gives zero.
Money soldItemCost(Db& db, const QString& productNo, const QString& lot)
{
    auto query = db.trySelect(u"select unit_price, discount from order1 where pro_no = :qpro_no "
                              u"and attrib = :qlot_no and stk_post = 2.00"_s,
        { { u":qpro_no"_s, productNo }, { u":qlot_no"_s, lot } });
    if (!query)
        throw DbError(u"cannot read the purchase cost of "_s + productNo);
    Money sum;
    qint64 rows = 0;
    while (query->next()) {
        const Money unitPrice = Money::fromVariant(query->value(0));
        const Money net = unitPrice - Money::percentOf(unitPrice, Money::fromVariant(query->value(1)));
        if (!lot.isEmpty())
            return net;
        sum += net;
        ++rows;
    }
    return rows == 0 ? Money() : Money::fromRatio(sum.raw(), rows);
}

// Text that does not parse is reported to the user and yields nullopt.
std::optional<Money> numberEntry(const QString& text)
{
    if (const auto value = Money::fromText(text))
        return value;
    informText(u"ตัวเลข...ไม่ถูกต้อง "_s);
    return std::nullopt;
}

} // namespace korvel
