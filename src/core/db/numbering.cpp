#include "core/db/numbering.h"

#include "core/app/dialog_service.h"
#include "core/app/text_excerpt.h"
#include "core/db/connection.h"
#include "core/db/document_kinds.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

constexpr int kRunningDigits = 6;
constexpr qint64 kLastRunningNumber = 999999;
const QString kFirstRunningNumber = u"000001"_s;

// The value of a text made of an optional sign and decimal digits.
std::optional<qint64> integerValue(const QString& text)
{
    qsizetype pos = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    if (pos == text.size() || text.size() - pos > 18)
        return std::nullopt;
    qint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return text.startsWith(u'-') ? -value : value;
}

// A running part that may be used: exactly six digits, so zero or more.
bool isRunningPart(const QString& text)
{
    return text.size() == kRunningDigits && integerValue(text).value_or(-1) >= 0 && text[0] != u'+';
}

QString runningPart(qint64 value)
{
    return QString::number(value).rightJustified(kRunningDigits, u'0');
}

// The number after the counter's, when the counter continues its head.
struct Continuation {
    QString number;
    bool usable = false;
    bool full = false;  // the series has issued its last number
};

Continuation continueCounter(const QString& counter)
{
    const QString last = counter.mid(5, kRunningDigits);
    const std::optional<qint64> value = integerValue(last);
    Continuation next;
    if (!value || !isRunningPart(last) || counter.size() != 5 + kRunningDigits)
        return next;
    // After 999999 the number would no longer fit its column: the series is full.
    next.full = *value >= kLastRunningNumber;
    next.number = counter.left(5) + runningPart(*value + 1);
    next.usable = !next.full;
    return next;
}

const Tr& cannotIssueMessage()
{
    static const Tr text {u" ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง"_s,
        u" Cannot Process Now.. Do it again..."_s, {}};
    return text;
}

// A counter of the series' head whose running part is not six digits
// (typed short in the number set-up, or damaged).
Tr badCounterMessage(const QString& head, const QString& counter)
{
    const QString shown = printableExcerpt(counter.toUtf8(), 20);
    return Tr {u"เลขที่ใบสำคัญล่าสุดของชุด %1 คือ \"%2\" ซึ่งไม่ได้ลงท้ายด้วยเลข 6 หลัก จึงออกเลขใหม่ไม่ได้\n"
               u"ให้แก้เลขนี้ที่เมนู กำหนดเลขใบสำคัญ (Fix Head Bill): %1 ตามด้วยเลข 6 หลักของใบล่าสุด เช่น %3"_s.arg(
                   head, shown, head + u"000005"_s),
        u"The last number of the series %1 is \"%2\", which does not end in six digits, so no new number can be "
        u"issued.\nSet it in the number set-up (Fix Head Bill): %1 followed by the six digits of the last "
        u"document, e.g. %3."_s.arg(head, shown, head + u"000005"_s),
        u"ເລກທີ່ໃບສຳຄັນລ່າສຸດຂອງຊຸດ %1 ແມ່ນ \"%2\" ເຊິ່ງບໍ່ໄດ້ລົງທ້າຍດ້ວຍເລກ 6 ຫຼັກ ຈຶ່ງອອກເລກໃໝ່ບໍ່ໄດ້\n"
        u"ໃຫ້ແກ້ເລກນີ້ທີ່ເມນູ ກຳຫນົດເລກໃບສຳຄັນ (Fix Head Bill): %1 ຕາມດ້ວຍເລກ 6 ຫຼັກຂອງໃບລ່າສຸດ ເຊັ່ນ %3"_s.arg(
            head, shown, head + u"000005"_s)};
}

// A series that has issued its last six-digit number.
Tr fullSeriesMessage(const QString& head, const QString& counter)
{
    return Tr {u"เลขที่ใบสำคัญชุด %1 ใช้ครบแล้ว (%2 เป็นเลขสุดท้าย) จึงออกเลขใหม่ไม่ได้\n"
               u"ให้ตั้งอักษรนำหน้า 4 ตัวชุดใหม่ของเอกสารนี้ที่เมนู ตั้งค่าระบบการทำงาน / Setup แล้วเปิดหน้าจอนี้ใหม่"_s.arg(head, counter),
        u"The series %1 is full (%2 was its last number), so no new number can be issued.\n"
        u"Give these documents a new four-letter prefix in the system settings (Setup), then open this screen "
        u"again."_s.arg(head, counter),
        u"ເລກທີ່ໃບສຳຄັນຊຸດ %1 ໃຊ້ຄົບແລ້ວ (%2 ເປັນເລກສຸດທ້າຍ) ຈຶ່ງອອກເລກໃໝ່ບໍ່ໄດ້\n"
        u"ໃຫ້ຕັ້ງອັກສອນນຳໜ້າ 4 ຕົວຊຸດໃໝ່ຂອງເອກະສານນີ້ທີ່ເມນູ ຕັ້ງຄ່າລະບົບການເຮັດວຽກ / Setup ແລ້ວເປີດໜ້າຈໍນີ້ໃໝ່"_s.arg(head, counter)};
}

// Asks for the first running number of a series that has not started under
// its head. The answer is used as typed.
NumberPlan askFirstNumber(NumberPlan plan)
{
    const bool english = screenLang() == Lang::English;
    const QString title = english ? u"Set Number of The first Bill"_s : u"กำหนดเลขที่ใบสำคัญครั้งแรก"_s;
    const QString prompt = english ? u"Numeric 6 Digit Etc 001007  Default value = 000001"_s
                                   : u"เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001"_s;
    const QString first = dialogs().inputText(title, prompt, kFirstRunningNumber).value_or(kFirstRunningNumber);
    const bool integer = integerValue(first).has_value();
    if (!integer)
        informText(u"ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."_s);
    if (first.size() != kRunningDigits)
        informText(u"ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."_s);
    if (!integer)
        inform(cannotIssueMessage());
    plan.number = plan.head + first;
    plan.usable = isRunningPart(first);
    return plan;
}

QString counterSql(const DocumentKind& kind)
{
    return u"select "_s + kind.counterColumn + u" from que where que_id = 1"_s;
}

QString highestNumberSql(const DocumentKind& kind)
{
    return u"select inv_no from "_s + kind.headerTable + u" where "_s + seriesCondition()
           + u" order by inv_no desc limit 1"_s;
}

QSqlRecord settingsIn(Tx& tx)
{
    QSqlQuery query = tx.exec(u"select * from velmsys"_s);
    return query.next() ? query.record() : QSqlRecord();
}

}  // namespace

NumberPlan planNextNumber(Db& db, int kind)
{
    return planNextNumber(db, kind, isDocumentKind(kind) ? documentHead(db, kind) : QString());
}

NumberPlan planNextNumber(Db& db, int kind, const QString& head)
{
    NumberPlan plan;
    plan.kind = kind;
    if (!isDocumentKind(kind))
        return plan;
    plan.head = head;
    const QString counter = db.scalar(counterSql(documentKind(kind))).toString();
    if (counter.left(5) != plan.head)
        return askFirstNumber(plan);
    const Continuation next = continueCounter(counter);
    if (next.full)
        inform(fullSeriesMessage(plan.head, counter));
    else if (!next.usable)
        inform(badCounterMessage(plan.head, counter));
    plan.number = next.number;
    plan.usable = next.usable;
    return plan;
}

QString takeNumber(Tx& tx, const NumberPlan& plan)
{
    if (!plan.usable || !isDocumentKind(plan.kind))
        tx.fail(u"the document number may not be used: "_s + plan.number);
    const DocumentKind& kind = documentKind(plan.kind);
    // SQLite's BEGIN IMMEDIATE already holds the whole file for this save; on
    // PostgreSQL the counter row is locked until the save commits, so a second
    // till waits here and then reads the counter the first one advanced.
    QSqlQuery read = tx.exec(counterSql(kind) + rowLockClause(tx.db().engine()));
    const QString counter = read.next() ? read.value(0).toString() : QString();
    QString number = plan.number;
    if (counter.left(5) == plan.head) {
        // The series runs on from the counter as it stands now, which another
        // workstation may have advanced since the plan was made.
        const Continuation next = continueCounter(counter);
        if (!next.usable)
            tx.fail(u"the counter cannot be continued: "_s + counter);
        number = next.number;
    }
    // A counter left behind its table (another till's re-synchronisation, a
    // restored backup) steps past the numbers that exist instead of failing
    // every save on the key.
    const QString highest = highestNumber(tx, plan.kind, plan.head);
    if (!highest.isEmpty() && highest >= number) {
        const Continuation past = continueCounter(highest);
        if (!past.usable)
            tx.fail(u"the series cannot be continued: "_s + highest);
        number = past.number;
    }
    tx.exec(u"update que set "_s + kind.counterColumn + u" = :pnumber where que_id = 1"_s, {{u":pnumber"_s, number}});
    return number;
}

QString highestNumber(Db& db, int kind, const QString& head)
{
    QSqlQuery query = db.select(highestNumberSql(documentKind(kind)), seriesBinds(head));
    return query.next() ? query.value(0).toString() : u""_s;
}

QString highestNumber(Tx& tx, int kind, const QString& head)
{
    QSqlQuery query = tx.exec(highestNumberSql(documentKind(kind)), seriesBinds(head));
    return query.next() ? query.value(0).toString() : u""_s;
}

void resyncCounters(Tx& tx)
{
    const QSqlRecord settings = settingsIn(tx);
    auto highest = [&](int kind) { return highestNumber(tx, kind, documentHead(settings, kind)); };
    tx.update(u"que"_s,
        Row {{u"que_srv_n"_s, u""_s}, {u"que_srv_v"_s, u""_s}, {u"que_ord_n"_s, highest(3)},
            {u"que_ord_v"_s, highest(4)}, {u"que_quo_n"_s, highest(7)}, {u"que_quo_v"_s, highest(8)},
            {u"que_inv_n"_s, highest(1)}, {u"que_inv_v"_s, highest(2)}, {u"que_quo2_n"_s, highest(5)},
            {u"que_quo2_v"_s, highest(6)}},
        u"where que_id = 1"_s);
}

Tr resyncFailedMessage()
{
    return sameInAll(u"ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ..."_s);
}

bool resyncCounters(Db& db)
{
    // The message reads the same in every language, so it shows whatever langque holds.
    const WriteResult result = db.tryWrite([](Tx& tx) { resyncCounters(tx); });
    if (!result)
        informText(resyncFailedMessage().th);
    return result.committed;
}

bool resyncCounters(Db& db, const Tr& failure)
{
    return db.write(failure, [](Tx& tx) { resyncCounters(tx); });
}

}  // namespace korvel
