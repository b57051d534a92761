// Document kinds and numbers: settling the kind, the head of a series, the
// next number and its first-number dialog, issuing under contention, and the
// counters after a deletion.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/db/document_kinds.h"
#include "core/db/numbering.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::NumberPlan;
using korvel::Tx;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// A marker answer that queueAnswer turns into a dismissed input dialog (an empty optional). A null
// QString is a different case: it queues nothing, and the row then expects no dialog at all.
const QString kCancel = u"<cancel>"_s;
// The nextNumber rows expect this title and the prompt below whenever langque is 0 or 2. The
// English pair is expected only for langque 1.
const QString kThaiTitle = u"กำหนดเลขที่ใบสำคัญครั้งแรก"_s;
const QString kThaiPrompt = u"เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001"_s;
const QString kEnglishTitle = u"Set Number of The first Bill"_s;
const QString kEnglishPrompt = u"Numeric 6 Digit Etc 001007  Default value = 000001"_s;
// The letters row expects this box first, followed by kCannotThai or kCannotEnglish depending on
// langque. The same text is shown for both languages. The five-digit row expects kNotSix on its
// own.
const QString kNotNumber = u"ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."_s;
const QString kNotSix = u"ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."_s;
// Both of these texts start with a space. That space is part of the value QCOMPARE checks, so an
// edit that trims it breaks the letters rows.
const QString kCannotThai = u" ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง"_s;
const QString kCannotEnglish = u" Cannot Process Now.. Do it again..."_s;

// Reads one column of the single counter row, que_id = 1. The column name is spliced into the SQL
// text, so callers pass only fixed que column names. A NULL column comes back as an empty string,
// which the untouched-counter checks rely on.
QString counter(Db& db, const QString& column)
{
    return db.scalar(u"select "_s + column + u" from que where que_id = 1"_s).toString();
}

// Writes through the folder before any Db connection is opened. The value goes between single
// quotes, so it must not contain a quote. An empty value stores an empty counter, which the tests
// use as a series that has not started.
void setCounter(const TempDataFolder& folder, const QString& column, const QString& value)
{
    folder.exec(u"update que set "_s + column + u" = '"_s + value + u"' where que_id = 1"_s);
}

// Inserts the smallest header that the number lookups need: the number, a fixed date and an empty
// customer. inv_type is left unset, unlike the rows written by saveHeader.
void addHeader(const TempDataFolder& folder, const QString& table, const QString& number)
{
    folder.exec(
        u"insert into "_s + table + u" (inv_no, inv_date, cust_name) values ('"_s + number + u"', '01/01/2024', '')"_s);
}

// Saves a new header of the plan's kind the way the document screens do.
korvel::WriteResult saveHeader(Db& db, const NumberPlan& plan, QString* number = nullptr)
{
    // Taking the number and inserting the header run in one transaction. If either step is
    // refused, tryWrite reports failure and neither the counter nor the table changes, which
    // failedIssueWritesNothing checks.
    return db.tryWrite([&](Tx& tx) {
        // The issued number can differ from plan.number. counterBehindItsTableStepsPast expects
        // 000045 where the plan held 000042, and issueWorker flags every such difference as
        // advanced.
        const QString issued = korvel::takeNumber(tx, plan);
        tx.insert(korvel::documentKind(plan.kind).headerTable,
            korvel::Row {{u"inv_no"_s, issued}, {u"inv_type"_s, QString::number(plan.kind)}});
        // The out-parameter is filled only after the insert has run inside the transaction.
        // Callers read it only when the save succeeded, or print the error instead.
        if (number)
            *number = issued;
    });
}

// Three cases. kCancel queues a dismissed dialog. A null string queues nothing. Any other string,
// including an empty one, is queued as the typed answer; this is why the data rows use QString()
// rather than "" for no answer.
void queueAnswer(ScriptedDialogs& dialogs, const QString& answer)
{
    if (answer == kCancel)
        dialogs.inputs.enqueue(std::nullopt);
    else if (!answer.isNull())
        dialogs.inputs.enqueue(answer);
}

// One process of the contention test: issues `count` numbers of kind 4 and
// prints each, starting at the given moment so that both processes overlap.
int issueWorker(const QString& databasePath, int count, qint64 startAtMs)
{
    // Sleeps in 1 ms steps until the shared start moment, so two workers launched one after the
    // other begin issuing together. The connection is opened only after the wait.
    while (QDateTime::currentMSecsSinceEpoch() < startAtMs)
        QThread::msleep(1);
    Db db(u"worker"_s, databasePath);
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        // Planning and saving are two separate calls with a pause between them. This gives the
        // other process room to take the planned number first, which is the contention being
        // measured.
        const NumberPlan plan = korvel::planNextNumber(db, 4);
        QThread::msleep(2);  // the cashier between seeing the bill and saving it
        QString number;
        const korvel::WriteResult saved = saveHeader(db, plan, &number);
        // One line per number: the issued number, or "FAILED " followed by the error, then "
        // advanced" when the issued number differs from the planned one. The parent reads the
        // first space-separated field, so an issued number must contain no space.
        out << (saved ? number : u"FAILED "_s + saved.error) << (number != plan.number ? " advanced" : "") << '\n';
    }
    // Always exits with 0. Failures show only in the printed lines, which twoProcessesIssueAtOnce
    // checks one by one.
    return 0;
}

}  // namespace

// Every slot that has a _data twin runs once per row added there, and QFETCH reads that row's
// columns by name and type. Each test builds its own seeded TempDataFolder, so counters and
// headers never carry over between rows.
class TestNumbering : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void settleKind_data();
    void settleKind();
    void eachKindUsesItsHeadTableAndCounter_data();
    void eachKindUsesItsHeadTableAndCounter();
    void temporaryNumber();
    void nextNumber_data();
    void nextNumber();
    void firstNumberIsSavedAndContinued();
    void failedIssueWritesNothing_data();
    void failedIssueWritesNothing();
    void counterBehindItsTableStepsPast();
    void twoConnectionsGetDifferentNumbers_data();
    void twoConnectionsGetDifferentNumbers();
    void twoProcessesIssueAtOnce();
    void resyncAfterDeletion_data();
    void resyncAfterDeletion();
    void failedResyncKeepsCounters_data();
    void failedResyncKeepsCounters();
    void highestNumberOfASeries_data();
    void highestNumberOfASeries();
};

void TestNumbering::settleKind_data()
{
    // The rows show the rule expected of settleKind. An odd base kind becomes base + 1 only when
    // have_vat is "1". The values "0", "2" and an empty string keep the base, for example 3 stays
    // 3.
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<int>("kind");
    QTest::newRow("sales lump-sum") << 1 << u"0"_s << 1;
    QTest::newRow("sales VAT") << 1 << u"1"_s << 2;
    QTest::newRow("purchase VAT") << 3 << u"1"_s << 4;
    QTest::newRow("purchase order VAT") << 5 << u"1"_s << 6;
    QTest::newRow("quotation VAT") << 7 << u"1"_s << 8;
    QTest::newRow("purchase, unknown tax system") << 3 << u"2"_s << 3;
    QTest::newRow("purchase, empty tax system") << 3 << u""_s << 3;
}

void TestNumbering::settleKind()
{
    QFETCH(int, base);
    QFETCH(QString, haveVat);
    QFETCH(int, kind);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // The setting is written before the connection opens, so settleKind reads the row's value
    // rather than the seeded one.
    folder.setSetting(u"have_vat"_s, haveVat);
    Db db(u"test"_s, folder.databasePath());
    QCOMPARE(korvel::settleKind(db, base), kind);
}

void TestNumbering::eachKindUsesItsHeadTableAndCounter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("counterColumn");
    // Every prefix column differs, so a kind reading the wrong one shows.
    QTest::newRow("1") << 1 << u"PA011"_s << u"invoice"_s << u"que_inv_n"_s;
    QTest::newRow("2") << 2 << u"PA022"_s << u"invoice"_s << u"que_inv_v"_s;
    QTest::newRow("3") << 3 << u"PA033"_s << u"order0"_s << u"que_ord_n"_s;
    QTest::newRow("4") << 4 << u"PA044"_s << u"order0"_s << u"que_ord_v"_s;
    QTest::newRow("5") << 5 << u"PA055"_s << u"tmpord"_s << u"que_quo2_n"_s;
    QTest::newRow("6 shares the prefix of 5") << 6 << u"PA056"_s << u"tmpord"_s << u"que_quo2_v"_s;
    QTest::newRow("7") << 7 << u"PA077"_s << u"quotation"_s << u"que_quo_n"_s;
    QTest::newRow("8 shares the prefix of 7") << 8 << u"PA078"_s << u"quotation"_s << u"que_quo_v"_s;
}

void TestNumbering::eachKindUsesItsHeadTableAndCounter()
{
    QFETCH(int, kind);
    QFETCH(QString, head);
    QFETCH(QString, table);
    QFETCH(QString, counterColumn);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"update velmsys set prefix1='PA01', prefix2='PA02', prefix3='PA03', prefix4='PA04', "
                u"prefix5='PA05', prefix6='PA06', prefix7='PA07', prefix8='PA08'"_s);
    // The counter continues the kind's own head, so the plan steps from 000041 to 000042 without
    // opening the first-number dialog. The dialogs.shown check below confirms this.
    setCounter(folder, counterColumn, head + u"000041"_s);
    ScriptedDialogs dialogs;
    Db db(u"test"_s, folder.databasePath());
    // The head is checked on its own before planning, so a wrong prefix column shows up here
    // rather than as a confusing number mismatch.
    QCOMPARE(korvel::documentHead(db, kind), head);

    const NumberPlan plan = korvel::planNextNumber(db, kind);
    QVERIFY(plan.usable);
    QVERIFY(saveHeader(db, plan));
    QVERIFY(dialogs.shown.isEmpty());
    const QString number = head + u"000042"_s;
    // Kinds that share a header table differ only in inv_type, stored as the kind's number. For
    // example, kinds 1 and 2 both write to invoice, with inv_type 1 and 2.
    QCOMPARE(db.scalar(u"select inv_type from "_s + table + u" where inv_no = :n"_s, {{u":n"_s, number}}).toString(),
        QString::number(kind));
    // Only the kind's own counter moved.
    const QStringList counters {u"que_inv_n"_s, u"que_inv_v"_s, u"que_ord_n"_s, u"que_ord_v"_s, u"que_quo2_n"_s,
        u"que_quo2_v"_s, u"que_quo_n"_s, u"que_quo_v"_s};
    // Each other counter must still read empty. A kind that advanced the wrong column, such as the
    // _n counter instead of the _v one, fails here.
    for (const QString& column : counters)
        QCOMPARE(counter(db, column), column == counterColumn ? number : QString(u""_s));
}

void TestNumbering::temporaryNumber()
{
    // Accepts TEMP followed by 0, or by up to six digits without a leading zero. Together with the
    // check below, this keeps the value in 0..999998 across 2000 repeated calls.
    static const QRegularExpression form(u"^TEMP(0|[1-9][0-9]{0,5})$"_s);
    for (int i = 0; i < 2000; ++i) {
        const QString number = korvel::temporaryNumber();
        QVERIFY2(form.match(number).hasMatch(), qPrintable(number));
        QVERIFY(number.mid(4).toInt() <= 999998);
    }
}

void TestNumbering::nextNumber_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("counter");
    // A null answer means the row expects no dialog. kCancel means the dialog is shown and then
    // dismissed.
    QTest::addColumn<QString>("answer");  // null: no dialog expected
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QStringList>("messages");  // information boxes, in order
    QTest::addColumn<QString>("dialogTitle");
    QTest::addColumn<QString>("dialogPrompt");

    // A null QString, used both for "no answer" and for "no dialog title or prompt expected". The
    // title and prompt collected in nextNumber stay null when no input box is shown, so the two
    // compare equal.
    const QString none;
    QTest::newRow("continues the series")
        << u"0"_s << u"ABCD4000041"_s << none << u"ABCD4000042"_s << true << QStringList() << none << none;
    // The trailing six digits are stepped as one number and keep their zero padding: 000999 + 1
    // gives 001000.
    QTest::newRow("carries into the next digit")
        << u"0"_s << u"ABCD4000999"_s << none << u"ABCD4001000"_s << true << QStringList() << none << none;
    // The counter's head ABCD3 differs from kind 4's head ABCD4, so the series counts as unstarted
    // and the dialog asks. The answer 000500 then becomes ABCD4000500.
    QTest::newRow("wrong head asks for the first number")
        << u"0"_s << u"ABCD3000099"_s << u"000500"_s << u"ABCD4000500"_s << true << QStringList() << kThaiTitle
        << kThaiPrompt;
    QTest::newRow("000000 is a first number")
        << u"0"_s << u""_s << u"000000"_s << u"ABCD4000000"_s << true << QStringList() << kThaiTitle << kThaiPrompt;
    // A refused answer still leaves the head plus the raw answer in plan.number (ABCD4 + 12345
    // gives ABCD412345), with usable false. Five digits give one box; letters give two.
    QTest::newRow("five digits refused") << u"0"_s << u""_s << u"12345"_s << u"ABCD412345"_s << false
                                         << QStringList {kNotSix} << kThaiTitle << kThaiPrompt;
    QTest::newRow("letters refused") << u"0"_s << u""_s << u"12a456"_s << u"ABCD412a456"_s << false
                                     << QStringList {kNotNumber, kCannotThai} << kThaiTitle << kThaiPrompt;
    // Dismissing the dialog does not block the plan: it falls back to 000001 and stays usable.
    QTest::newRow("cancel starts at 000001")
        << u"0"_s << u""_s << kCancel << u"ABCD4000001"_s << true << QStringList() << kThaiTitle << kThaiPrompt;
    // With langque 1 the dialog and the second box are in English, while the first box keeps the
    // same text as for langque 0.
    QTest::newRow("english dialog and message")
        << u"1"_s << u"XYZW4000003"_s << u"12a456"_s << u"ABCD412a456"_s << false
        << QStringList {kNotNumber, kCannotEnglish} << kEnglishTitle << kEnglishPrompt;
    QTest::newRow("lao asks in thai") << u"2"_s << u""_s << u"000007"_s << u"ABCD4000007"_s << true << QStringList()
                                      << kThaiTitle << kThaiPrompt;
    // A counter the series cannot continue says what is wrong and where to set it.
    const QString badCounter = u"เลขที่ใบสำคัญล่าสุดของชุด ABCD4 คือ \"%1\" ซึ่งไม่ได้ลงท้ายด้วยเลข 6 หลัก จึงออกเลขใหม่ไม่ได้\n"
                               u"ให้แก้เลขนี้ที่เมนู กำหนดเลขใบสำคัญ (Fix Head Bill): ABCD4 ตามด้วยเลข 6 หลักของใบล่าสุด "
                               u"เช่น ABCD4000005"_s;
    // Rows with an empty expected number skip the number comparison and check only usable and the
    // boxes. Here the head is right, but the text after it is not six digits.
    QTest::newRow("counter that is no number") << u"0"_s << u"ABCD40000x1"_s << none << u""_s << false
                                               << QStringList {badCounter.arg(u"ABCD40000x1"_s)} << none << none;
    QTest::newRow("counter a digit short") << u"0"_s << u"ABCD400005"_s << none << u""_s << false
                                           << QStringList {badCounter.arg(u"ABCD400005"_s)} << none << none;
    // A counter longer than its column exists only in a file SQLite wrote; the server refuses it.
    if (!TempDataFolder::onPostgres()) {
        QTest::newRow("counter a digit long") << u"0"_s << u"ABCD40000051"_s << none << u""_s << false
                                              << QStringList {badCounter.arg(u"ABCD40000051"_s)} << none << none;
    }
    // 999999 is the last six-digit number, so the series cannot continue. The plan is unusable, no
    // dialog opens, and a single English box is shown because langque is 1.
    QTest::newRow("full series, in English")
        << u"1"_s << u"ABCD4999999"_s << none << u""_s << false
        << QStringList {u"The series ABCD4 is full (ABCD4999999 was its last number), so no new number can be "
                        u"issued.\nGive these documents a new four-letter prefix in the system settings (Setup), "
                        u"then open this screen again."_s}
        << none << none;
}

void TestNumbering::nextNumber()
{
    QFETCH(QString, langque);
    QFETCH(QString, counter);
    QFETCH(QString, answer);
    QFETCH(QString, number);
    QFETCH(bool, usable);
    QFETCH(QStringList, messages);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, dialogPrompt);

    TempDataFolder folder(TempDataFolder::Content::Seed);
    // The language, prefix and counter are all written before the connection opens and before the
    // answer is scripted. This way the plan sees exactly the row's state.
    folder.setSetting(u"langque"_s, langque);
    folder.exec(u"update velmsys set prefix4 = 'ABCD'"_s);
    setCounter(folder, u"que_ord_v"_s, counter);
    ScriptedDialogs dialogs;
    queueAnswer(dialogs, answer);
    Db db(u"test"_s, folder.databasePath());

    const NumberPlan plan = korvel::planNextNumber(db, 4);
    // An empty expected number means the row does not fix plan.number, so only usable is compared.
    if (!number.isEmpty())
        QCOMPARE(plan.number, number);
    QCOMPARE(plan.usable, usable);

    QStringList shown;
    QString title;
    QString prompt;
    // An input box records its title and prompt, and a later one would overwrite them. Every other
    // box adds its text to shown in order, which is compared with the row's message list.
    for (const auto& box : dialogs.shown) {
        if (box.kind == ScriptedDialogs::Kind::Input) {
            title = box.title;
            prompt = box.text;
        } else {
            shown << box.text;
        }
    }
    QCOMPARE(title, dialogTitle);
    QCOMPARE(prompt, dialogPrompt);
    QCOMPARE(shown, messages);
}

void TestNumbering::firstNumberIsSavedAndContinued()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"update velmsys set prefix4 = 'ABCD'"_s);
    // The counter's head is ABCD3 while kind 4's head is ABCD4, so the first plan must ask for a
    // first number.
    setCounter(folder, u"que_ord_v"_s, u"ABCD3000099"_s);
    Db db(u"test"_s, folder.databasePath());
    Db otherTill(u"other"_s, folder.databasePath());
    ScriptedDialogs dialogs;
    dialogs.inputs.enqueue(u"000500"_s);
    // While the user answers, the database stays free for the other tills.
    bool otherTillCouldWrite = false;
    // Runs while the input dialog is on screen. A no-op update through a second connection
    // succeeds only if planning holds no write transaction during the dialog.
    dialogs.onShow = [&](const ScriptedDialogs::Shown&) {
        otherTillCouldWrite = bool(otherTill.tryWrite([](Tx& tx) { tx.exec(u"update que set of_no = of_no"_s); }));
    };

    const NumberPlan first = korvel::planNextNumber(db, 4);
    QVERIFY(otherTillCouldWrite);
    QString number;
    // Saving moves the counter to ABCD4000500. The second plan then continues from it to
    // ABCD4000501 without asking again.
    QVERIFY(saveHeader(db, first, &number));
    QCOMPARE(number, u"ABCD4000500"_s);
    QCOMPARE(counter(db, u"que_ord_v"_s), u"ABCD4000500"_s);

    // Forgets the boxes recorded so far, so the emptiness check below covers only the second plan.
    dialogs.clear();
    const NumberPlan second = korvel::planNextNumber(db, 4);
    QCOMPARE(second.number, u"ABCD4000501"_s);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestNumbering::failedIssueWritesNothing_data()
{
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("existing");  // a header already stored
    // Both rows leave existing empty, so no header is added. The first row fails on the five-digit
    // answer; the second fails because its counter cannot be continued.
    QTest::newRow("first number refused") << u""_s << u"12345"_s << QString();
    QTest::newRow("counter not continuable") << u"ABCD40000x1"_s << QString() << QString();
}

void TestNumbering::failedIssueWritesNothing()
{
    QFETCH(QString, counter);
    QFETCH(QString, answer);
    QFETCH(QString, existing);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"update velmsys set prefix4 = 'ABCD'"_s);
    setCounter(folder, u"que_ord_v"_s, counter);
    if (!existing.isEmpty())
        addHeader(folder, u"order0"_s, existing);
    ScriptedDialogs dialogs;
    queueAnswer(dialogs, answer);
    Db db(u"test"_s, folder.databasePath());
    // The count is taken before planning. After the refused save, both this count and the counter
    // must be exactly as they were.
    const int headers = db.scalar(u"select count(*) from order0"_s).toInt();

    const NumberPlan plan = korvel::planNextNumber(db, 4);
    QVERIFY(!saveHeader(db, plan));
    // The global qualifier is needed because the QFETCH variable named counter hides the helper
    // function.
    QCOMPARE(::counter(db, u"que_ord_v"_s), counter);
    QCOMPARE(db.scalar(u"select count(*) from order0"_s).toInt(), headers);
}

// A counter left behind its headers (a restored backup, another till's
// re-synchronisation) issues the number after the highest one stored
// instead of failing every save on the key.
void TestNumbering::counterBehindItsTableStepsPast()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"update velmsys set prefix4 = 'ABCD'"_s);
    // Worked case: the counter says 000041, but 000042 and 000044 are already stored. Issuing
    // takes the highest stored number + 1, which is 000045, and moves the counter there.
    setCounter(folder, u"que_ord_v"_s, u"ABCD4000041"_s);
    addHeader(folder, u"order0"_s, u"ABCD4000042"_s);
    addHeader(folder, u"order0"_s, u"ABCD4000044"_s);
    Db db(u"test"_s, folder.databasePath());
    QString number;
    QVERIFY(saveHeader(db, korvel::planNextNumber(db, 4), &number));
    QCOMPARE(number, u"ABCD4000045"_s);
    QCOMPARE(counter(db, u"que_ord_v"_s), u"ABCD4000045"_s);
}

void TestNumbering::twoConnectionsGetDifferentNumbers_data()
{
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("firstAnswer");
    QTest::addColumn<QString>("secondAnswer");
    QTest::addColumn<QString>("firstNumber");
    QTest::addColumn<QString>("secondNumber");
    // Both plans compute 000042. Till A saves 000042, and till B's save must take 000043 instead
    // of colliding on the key.
    QTest::newRow("running series") << u"ABCD4000041"_s << QString() << QString() << u"ABCD4000042"_s
                                    << u"ABCD4000043"_s;
    // Both tills were asked; the second finds the series started and follows it.
    QTest::newRow("series started meanwhile")
        << u""_s << u"000500"_s << u"000900"_s << u"ABCD4000500"_s << u"ABCD4000501"_s;
}

void TestNumbering::twoConnectionsGetDifferentNumbers()
{
    QFETCH(QString, counter);
    QFETCH(QString, firstAnswer);
    QFETCH(QString, secondAnswer);
    QFETCH(QString, firstNumber);
    QFETCH(QString, secondNumber);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"update velmsys set prefix4 = 'ABCD'"_s);
    setCounter(folder, u"que_ord_v"_s, counter);
    ScriptedDialogs dialogs;
    queueAnswer(dialogs, firstAnswer);
    queueAnswer(dialogs, secondAnswer);
    Db tillA(u"tillA"_s, folder.databasePath());
    Db tillB(u"tillB"_s, folder.databasePath());

    // Both plan before either saves, so both computed the same number.
    const NumberPlan planA = korvel::planNextNumber(tillA, 4);
    const NumberPlan planB = korvel::planNextNumber(tillB, 4);
    QString numberA;
    QString numberB;
    // The saves run in order, A then B, so firstNumber always belongs to A and the counter ends at
    // B's number.
    QVERIFY(saveHeader(tillA, planA, &numberA));
    QVERIFY(saveHeader(tillB, planB, &numberB));
    QCOMPARE(numberA, firstNumber);
    QCOMPARE(numberB, secondNumber);
    QCOMPARE(
        tillA
            .scalar(u"select count(*) from order0 where inv_no in (:a, :b)"_s, {{u":a"_s, numberA}, {u":b"_s, numberB}})
            .toInt(),
        2);
    QCOMPARE(::counter(tillA, u"que_ord_v"_s), secondNumber);
}

void TestNumbering::twoProcessesIssueAtOnce()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"update velmsys set prefix4 = 'ABCD'"_s);
    // Starting from 000000, the 120 numbers issued by the two workers must be exactly 000001
    // through 000120.
    setCounter(folder, u"que_ord_v"_s, u"ABCD4000000"_s);
    constexpr int perProcess = 60;
    // The start moment is 700 ms ahead, which leaves time for both processes to launch and open
    // their databases before they begin.
    const QString startAt = QString::number(QDateTime::currentMSecsSinceEpoch() + 700);
    QProcess first;
    QProcess second;
    // Each worker is this same test binary started with --issue-worker; main sends that argument
    // list to issueWorker.
    for (QProcess* worker : {&first, &second})
        worker->start(QCoreApplication::applicationFilePath(),
            {u"--issue-worker"_s, folder.databasePath(), QString::number(perProcess), startAt});
    QStringList issued;
    int advanced = 0;
    for (QProcess* worker : {&first, &second}) {
        // Each worker gets up to 120 s. The second one is usually finished by the time the first
        // wait returns.
        QVERIFY(worker->waitForFinished(120000));
        QCOMPARE(worker->exitCode(), 0);
        const QStringList lines = QString::fromUtf8(worker->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), perProcess);
        for (const QString& line : lines) {
            QVERIFY2(!line.startsWith(u"FAILED"_s), qPrintable(line));
            issued << line.section(u' ', 0, 0);
            // The advanced count is only reported, not asserted, since how often the workers
            // interleave varies from run to run.
            advanced += line.endsWith(u" advanced"_s) ? 1 : 0;
        }
    }
    qInfo("numbers taken after the other process advanced the counter: %d", advanced);

    // Every number once, with no gap, and every header stored.
    issued.sort();
    QStringList expected;
    // Every number shares the head and the six-digit width, so sorting the strings also sorts them
    // by number. The comparison catches gaps and duplicates alike.
    for (int i = 1; i <= 2 * perProcess; ++i)
        expected << u"ABCD4"_s + QString::number(i).rightJustified(6, u'0');
    QCOMPARE(issued, expected);
    Db db(u"test"_s, folder.databasePath());
    // The substr filter counts only ABCD4 rows, so headers of any other series in order0 do not
    // affect the total.
    QCOMPARE(db.scalar(u"select count(*) from order0 where substr(inv_no,1,5) = 'ABCD4'"_s).toInt(), 2 * perProcess);
    QCOMPARE(counter(db, u"que_ord_v"_s), expected.last());
}

void TestNumbering::resyncAfterDeletion_data()
{
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("next");  // empty: the next document asks for its first number
    // Worked rows. If the highest number (008) is deleted, the counter drops back to 007 and the
    // next number is 008 again. If a middle one is deleted, the counter stays at 008 and the next
    // is 009. If the series is emptied, the counter becomes empty and the next plan asks.
    QTest::newRow("highest deleted") << QStringList {u"ABCD3000007"_s, u"ABCD3000008"_s} << u"ABCD3000008"_s
                                     << u"ABCD3000007"_s << u"ABCD3000008"_s;
    QTest::newRow("middle deleted") << QStringList {u"ABCD3000007"_s, u"ABCD3000008"_s} << u"ABCD3000007"_s
                                    << u"ABCD3000008"_s << u"ABCD3000009"_s;
    QTest::newRow("last of the series") << QStringList {u"ABCD3000007"_s} << u"ABCD3000007"_s << u""_s << u""_s;
}

void TestNumbering::resyncAfterDeletion()
{
    QFETCH(QStringList, documents);
    QFETCH(QString, deleted);
    QFETCH(QString, counter);
    QFETCH(QString, next);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // prefix3 and prefix4 are both ABCD, so series ABCD3 and ABCD4 share order0. prefix1 BILL
    // gives the invoice series BILL1.
    folder.exec(u"update velmsys set prefix3 = 'ABCD', prefix4 = 'ABCD', prefix1 = 'BILL'"_s);
    for (const QString& number : documents)
        addHeader(folder, u"order0"_s, number);
    // Other series in the same table, under an old prefix and in other tables.
    addHeader(folder, u"order0"_s, u"ABCD4000050"_s);
    addHeader(folder, u"order0"_s, u"OLDP3000090"_s);
    addHeader(folder, u"invoice"_s, u"BILL1000003"_s);
    // The counter is set to the newest document, as if it had been issued normally, before the
    // deletion below.
    setCounter(folder, u"que_ord_n"_s, documents.last());
    setCounter(folder, u"que_srv_n"_s, u"0"_s);
    folder.exec(u"delete from order0 where inv_no = '"_s + deleted + u"'"_s);
    ScriptedDialogs dialogs;
    Db db(u"test"_s, folder.databasePath());

    QVERIFY(korvel::resyncCounters(db));
    QCOMPARE(::counter(db, u"que_ord_n"_s), counter);
    // Resynchronising also rebuilds the counters of other series from their stored headers. The
    // ABCD4 and BILL1 counters end at the only headers they have.
    QCOMPARE(::counter(db, u"que_ord_v"_s), u"ABCD4000050"_s);
    QCOMPARE(::counter(db, u"que_inv_n"_s), u"BILL1000003"_s);
    // SQLite keeps whatever type a value is written with; the server's columns are typed.
    if (!TempDataFolder::onPostgres()) {
        // The expected text is the three type names with nothing after them, so que_srv_n, set to
        // "0" above, must now hold empty text. A NULL there would make the whole concatenation
        // NULL.
        QCOMPARE(
            db.scalar(u"select typeof(que_srv_n) || typeof(que_srv_v) || typeof(que_quo_n) || que_srv_n from que"_s)
                .toString(),
            u"texttexttext"_s);
    }

    const NumberPlan plan = korvel::planNextNumber(db, 3);
    if (next.isEmpty()) {
        // An emptied series sends the next plan to the first-number dialog, which is recorded as
        // exactly one input box.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, ScriptedDialogs::Kind::Input);
    } else {
        QCOMPARE(plan.number, next);
        QVERIFY(dialogs.shown.isEmpty());
    }
}

// The message has one text for every language: it shows whatever langque holds.
void TestNumbering::failedResyncKeepsCounters_data()
{
    QTest::addColumn<QString>("langque");
    QTest::newRow("English") << u"1"_s;
    QTest::newRow("unknown language") << u"7"_s;
}

void TestNumbering::failedResyncKeepsCounters()
{
    QFETCH(QString, langque);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addHeader(folder, u"order0"_s, u"RECV3000004"_s);
    setCounter(folder, u"que_ord_n"_s, u"RECV3000009"_s);
    // Renaming a table the resync reads makes it fail part way. The test expects false, the single
    // box, and every counter left exactly as it was.
    folder.exec(u"alter table quotation rename to quotation_gone"_s);
    folder.setSetting(u"langque"_s, langque);
    ScriptedDialogs dialogs;
    Db db(u"test"_s, folder.databasePath());

    QVERIFY(!korvel::resyncCounters(db));
    QCOMPARE(dialogs.texts(), QStringList {u"ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ..."_s});
    // RECV3000009 survives even though the highest stored header is RECV3000004, showing that the
    // failed run wrote nothing back.
    QCOMPARE(counter(db, u"que_ord_n"_s), u"RECV3000009"_s);
    QCOMPARE(counter(db, u"que_srv_n"_s), u"0"_s);
}

void TestNumbering::highestNumberOfASeries_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("highest");
    // The stored numbers are listed in highestNumberOfASeries. ABCD3 must pick 000012 over 000007,
    // while ABCD2, ABCD4 and ABCE3 lie just outside its range.
    QTest::newRow("series between its neighbours") << u"ABCD3"_s << u"ABCD3000012"_s;
    QTest::newRow("the next kind's series") << u"ABCD4"_s << u"ABCD4000001"_s;
    // ABC followed by a space is a head in its own right. It must find ABC 3000002, and must not
    // be confused with ABCD or ABCE numbers that start with the same three letters.
    QTest::newRow("a prefix that is another's beginning") << u"ABC 3"_s << u"ABC 3000002"_s;
    // A head shorter than five characters is compared with the first five
    // characters of the number, so only a number equal to it belongs.
    QTest::newRow("short head") << u"AB3"_s << u"AB3"_s;
    // When no number begins with the head, the result is an empty string.
    QTest::newRow("no document") << u"WXYZ3"_s << u""_s;
}

// The range of the number key finds exactly the numbers that begin with the head.
void TestNumbering::highestNumberOfASeries()
{
    QFETCH(QString, head);
    QFETCH(QString, highest);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    for (const QString& number : {u"ABCD2000099"_s, u"ABCD3000007"_s, u"ABCD3000012"_s, u"ABCD4000001"_s,
             u"ABC 3000002"_s, u"ABCE3000001"_s, u"AB3000005"_s, u"AB3"_s, u"ABCD"_s})
        addHeader(folder, u"order0"_s, number);
    Db db(u"test"_s, folder.databasePath());
    // The lookup is done for kind 3, whose headers are kept in order0, which is where every number
    // above was inserted.
    QCOMPARE(korvel::highestNumber(db, 3, head), highest);
}

int main(int argc, char** argv)
{
    // Exactly five arguments starting with --issue-worker run a contention worker under a
    // QCoreApplication, without a GUI application. Any other command line runs the test slots.
    if (argc == 5 && qstrcmp(argv[1], "--issue-worker") == 0) {
        QCoreApplication app(argc, argv);
        return issueWorker(
            QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toLongLong());
    }
    QGuiApplication app(argc, argv);
    TestNumbering test;
    // argc and argv are passed on, so QTest's own options, such as naming single slots or data
    // rows, still work.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_numbering.moc"
