// The number set-up screen: opened from the menu, its boxes filled with the
// highest numbers, Process writing the counters as typed.
#include "core/db/connection.h"
#include "core/db/numbering.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/backoffice/ccheck_head.h"
#include "ui/shell/cmain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Tcheck_head;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// Documents of several series; the counters say something else on purpose.
void addDocuments(const TempDataFolder& folder)
{
    // RECV3000002 is inserted after RECV3000005, so the screen must find the highest number, not
    // the last one. OLDP3000099 has the largest number, yet box 3 shows RECV3000005 (kHighest), so
    // the prefix has to match as well.
    for (const auto& [table, number] : QList<std::pair<QString, QString>> {{u"order0"_s, u"RECV3000005"_s},
             {u"order0"_s, u"RECV3000002"_s}, {u"order0"_s, u"RECV4000010"_s}, {u"order0"_s, u"OLDP3000099"_s},
             {u"invoice"_s, u"BILL1000007"_s}, {u"quotation"_s, u"QUOT8000003"_s}})
        folder.exec(u"insert into "_s + table + u" (inv_no) values ('"_s + number + u"')"_s);
    // The counters are set below the documents, and the invoice counter is given a prefix no
    // document has.
    folder.exec(u"update que set que_ord_n = 'RECV3000001', que_inv_n = 'XXXX1000001' where que_id = 1"_s);
}

QStringList boxTexts(const Tcheck_head& screen)
{
    QStringList texts;
    // Boxes are addressed by document kind, from 1 to 8.
    for (int kind = 1; kind <= 8; ++kind)
        texts << screen.box(kind)->text();
    return texts;
}

// The expected texts of boxes 1 to 8 are empty where the folder has no document of that kind.
const QStringList kHighest {
    u"BILL1000007"_s, u""_s, u"RECV3000005"_s, u"RECV4000010"_s, u""_s, u""_s, u""_s, u"QUOT8000003"_s};

QString counters(Db& db)
{
    // The ten counter columns are joined with '|' so that one string comparison checks them all.
    return db
        .scalar(u"select que_srv_n || '|' || que_srv_v || '|' || que_inv_n || '|' || que_inv_v || '|' || "
                u"que_ord_n || '|' || que_ord_v || '|' || que_quo2_n || '|' || que_quo2_v || '|' || "
                u"que_quo_n || '|' || que_quo_v from que where que_id = 1"_s)
        .toString();
}

}  // namespace

class TestCheckHead : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensFromTheMenu();
    void captions_data();
    void captions();
    void processWritesTheCounters_data();
    void processWritesTheCounters();
    void failedProcessKeepsTheCounters_data();
    void failedProcessKeepsTheCounters();
};

void TestCheckHead::opensFromTheMenu()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addDocuments(folder);
    ScriptedDialogs dialogs;
    korvel::Tmain window;
    // The command opens the screen as a top-level window, so it is found by scanning the top-level
    // widgets. QPointer turns null once the screen is deleted.
    window.runCommand(u"mmCheck_Head"_s);
    QPointer<Tcheck_head> screen;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<Tcheck_head*>(widget))
            screen = found;
    }
    QVERIFY(screen);
    QVERIFY(screen->isVisible());
    QCOMPARE(boxTexts(*screen), kHighest);

    QTest::mouseClick(screen->findChild<QPushButton*>(u"Button2"_s), Qt::LeftButton);
    // QTRY_VERIFY keeps polling until the deferred deletion after Exit has taken place.
    QTRY_VERIFY(!screen);  // closed and freed
    QVERIFY(dialogs.shown.isEmpty());
}

void TestCheckHead::captions_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QStringList>("texts");  // title, Label4, Label6, Button1, Button2
    const QStringList thai {u" กำหนดเลขใบสำคัญ"_s, u"ใบนำเข้า มูลค่าเพิ่ม"_s, u"ใบสั่งซื้อ มูลค่าเพิ่ม"_s, u"ปรับปัจจุบัน"_s, u"เลิก"_s};
    QTest::newRow("thai") << u"0"_s << thai;
    QTest::newRow("english") << u"1"_s
                             << QStringList {
                                    u"Fix Bill No."_s, u"In stock Vat"_s, u"Purchase Vat"_s, u"&Process"_s, u"E&xit"_s};
    // Lao ("2") has no captions of its own and shows the Thai texts.
    QTest::newRow("lao shows thai") << u"2"_s << thai;
}

void TestCheckHead::captions()
{
    QFETCH(QString, langque);
    QFETCH(QStringList, texts);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.setSetting(u"langque"_s, langque);
    ScriptedDialogs dialogs;
    Tcheck_head screen;
    QCOMPARE((QStringList {screen.windowTitle(), screen.findChild<QLabel*>(u"Label4"_s)->text(),
                 screen.findChild<QLabel*>(u"Label6"_s)->text(), screen.findChild<QPushButton*>(u"Button1"_s)->text(),
                 screen.findChild<QPushButton*>(u"Button2"_s)->text()}),
        texts);
}

void TestCheckHead::processWritesTheCounters_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("message");
    QTest::newRow("thai") << u"0"_s << u"ปรับฐานข้อมูลแล้ว..."_s;
    QTest::newRow("english") << u"1"_s << u"Command Process..."_s;
    QTest::newRow("lao shows thai") << u"2"_s << u"ปรับฐานข้อมูลแล้ว..."_s;
}

void TestCheckHead::processWritesTheCounters()
{
    QFETCH(QString, langque);
    QFETCH(QString, message);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.setSetting(u"langque"_s, langque);
    addDocuments(folder);
    ScriptedDialogs dialogs;
    Tcheck_head screen;
    // Box 4 is typed key by key as a user would type it, while box 7 is set directly. Both are
    // written exactly as they stand, even the non-number "anything".
    screen.box(4)->clear();
    QTest::keyClicks(screen.box(4), u"RECV4000041"_s);
    screen.box(7)->setText(u"anything"_s);
    QTest::mouseClick(screen.findChild<QPushButton*>(u"Button1"_s), Qt::LeftButton);

    QCOMPARE(dialogs.texts(), QStringList {message});
    Db db(u"test"_s, folder.databasePath());
    // Boxes 4 and 7 end up in que_ord_v and que_quo_n. The other columns take the highest numbers
    // the boxes showed, or 0 where they were left as they were.
    QCOMPARE(counters(db), u"0|0|BILL1000007||RECV3000005|RECV4000041|||anything|QUOT8000003"_s);
    // The boxes show the highest numbers again, not what was typed.
    QCOMPARE(boxTexts(screen), kHighest);

    // The next goods received under VAT continue from the text written.
    dialogs.clear();
    // Kind 4 continues from the typed text: RECV4000041 is followed by RECV4000042.
    QCOMPARE(korvel::planNextNumber(db, 4).number, u"RECV4000042"_s);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestCheckHead::failedProcessKeepsTheCounters_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("message");
    QTest::newRow("thai") << u"0"_s << u"Cannot process... ไม่สามารถดำเนินการได้..."_s;
    QTest::newRow("english") << u"1"_s << u"Error..  Cannot process..."_s;
}

void TestCheckHead::failedProcessKeepsTheCounters()
{
    QFETCH(QString, langque);
    QFETCH(QString, message);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.setSetting(u"langque"_s, langque);
    addDocuments(folder);
    // The trigger makes every update on que fail, so Process reports an error.
    folder.refuseWrites(u"refuse_que"_s, u"before update on que"_s);
    ScriptedDialogs dialogs;
    Db db(u"test"_s, folder.databasePath());
    const QString before = counters(db);
    Tcheck_head screen;
    screen.box(3)->setText(u"RECV3000100"_s);
    QTest::mouseClick(screen.findChild<QPushButton*>(u"Button1"_s), Qt::LeftButton);
    QCOMPARE(dialogs.texts(), QStringList {message});
    // The counters must be exactly as before, with nothing half-written.
    QCOMPARE(counters(db), before);
}

QTEST_MAIN(TestCheckHead)
#include "tst_check_head.moc"
