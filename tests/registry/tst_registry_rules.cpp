// The rules of the customer, supplier and staff registries: codes, numbers,
// credit terms, duplicates across workstations, the automatic code, writes
// that change no row, and the till's due date from a customer's credit term.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/db/connection.h"
#include "core/pos/till_bill.h"
#include "core/registry/parties.h"
#include "core/registry/registry_rules.h"
#include "core/registry/scale_thresholds.h"
#include "temp_data_folder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Record;
using korvel::RegistryOutcome;
using korvel::RegistryTable;
using korvel::test::TempDataFolder;
using Status = korvel::RegistryOutcome::Status;

// Registers the table pointer type with Qt's meta-type system so that `QTest::addColumn<const
// RegistryTable*>` and `QFETCH` can carry which registry a data row targets.
Q_DECLARE_METATYPE(const RegistryTable*)

namespace {

// Builds a customer record in which every field passes the checks, so a data row that overwrites
// one column tests only that column. The name is a parameter so the duplicate tests can tell rows
// with the same code apart.
Record customer(const QString& code, const QString& name = u"Somchai"_s)
{
    return Record {{u"cust_no"_s, code}, {u"cust_name"_s, name}, {u"cust_attn"_s, u"สนง.ใหญ่"_s},
        {u"cust_cre"_s, u"สด"_s}, {u"cust_disc"_s, u"0"_s}, {u"cust_group"_s, u"A"_s}};
}

// Supplier record whose credit term is the Thai term that `creditPosition()` is later checked
// against.
Record supplier(const QString& code)
{
    return Record {{u"cust_no"_s, code}, {u"cust_name"_s, u"Supplies Ltd"_s}, {u"cust_cre"_s, u"30 ว."_s},
        {u"cust_disc"_s, u"0"_s}};
}

// Staff record with zero salary and commission, both of which pass the checks.
Record staff(const QString& code)
{
    return Record {{u"sale_no"_s, code}, {u"sale_name"_s, u"Noi"_s}, {u"salary"_s, u"0"_s}, {u"sale_com"_s, u"0"_s}};
}

// Reads one value through its own connection named "check", not the connection under test. The key
// is bound to `:k`; queries that have no `:k` are passed an empty key.
QVariant stored(const QString& sql, const QString& key)
{
    Db db(u"check"_s);
    return db.scalar(sql, {{u":k"_s, key}});
}

// How a column's value is stored ("real", "text" ...), in a select.
QString storageClass(const QString& column)
{
    // Asks for the storage-class expression of the engine behind this connection. Selected from a
    // table, it yields names such as "real" or "text".
    Db db(u"check"_s);
    return korvel::storageClassOf(db.engine(), column);
}

}  // namespace

// Each test slot runs against a fresh seeded data folder created in `init` and dropped in
// `cleanup`.
class TestRegistryRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void fieldChecks_data();
    void fieldChecks();
    void codesAreStoredTrimmedAndKeptUnique();
    void twoWorkstationsAddingOneCode();
    void aWriteThatChangesNoRowFails();
    void apostrophesAreSavedFoundAndDeleted();
    void walkInCustomerKeepsItsCode();
    void automaticCode_data();
    void automaticCode();
    void lookUpsTrimAndHandOver();
    void tillDueDateFromAnEnglishTerm_data();
    void tillDueDateFromAnEnglishTerm();
    void scaleThresholds_data();
    void scaleThresholds();
    void scaleThresholdsWithoutARowFail();

private:
    // The current test's data folder. It is replaced before every test, so no test sees another's
    // rows.
    std::unique_ptr<TempDataFolder> m_folder;
};

void TestRegistryRules::init()
{
    // The seeded content already holds the walk-in customer "0" and a scale row.
    // `walkInCustomerKeepsItsCode` and `scaleThresholdsWithoutARowFail` rely on both without
    // inserting them.
    m_folder = std::make_unique<TempDataFolder>(TempDataFolder::Content::Seed);
    QVERIFY(m_folder->isValid());
}

void TestRegistryRules::cleanup()
{
    // An empty function puts back the real clock after `tillDueDateFromAnEnglishTerm` fixed it.
    // This is done before the folder goes, so later tests never run at the fixed time.
    korvel::setClockForTesting({});
    m_folder.reset();
}

void TestRegistryRules::fieldChecks_data()
{
    // Each row takes a valid record, overwrites one column with a typed value, and names the
    // column expected in the refusal (empty means saved). A `double` stored value also asks that
    // the column be stored as a number.
    QTest::addColumn<const RegistryTable*>("table");
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusedColumn");  // empty: saved
    QTest::addColumn<QVariant>("storedValue");

    const RegistryTable* c = &korvel::customerTable();
    const RegistryTable* s = &korvel::supplierTable();
    const RegistryTable* t = &korvel::staffTable();
    const Record cust = customer(u"C1"_s);
    // Customer discount: blank saves as 0, " 12.5 " is trimmed to 12.5, and 100 saves. 150, -1 and
    // "abc" are refused, so the accepted range is 0 to 100 inclusive.
    QTest::newRow("customer discount empty is 0") << c << cust << u"cust_disc"_s << u""_s << QString() << QVariant(0.0);
    QTest::newRow("customer discount 12.5")
        << c << cust << u"cust_disc"_s << u" 12.5 "_s << QString() << QVariant(12.5);
    QTest::newRow("customer discount 100") << c << cust << u"cust_disc"_s << u"100"_s << QString() << QVariant(100.0);
    QTest::newRow("customer discount 150") << c << cust << u"cust_disc"_s << u"150"_s << u"cust_disc"_s << QVariant();
    QTest::newRow("customer discount abc") << c << cust << u"cust_disc"_s << u"abc"_s << u"cust_disc"_s << QVariant();
    QTest::newRow("customer discount -1") << c << cust << u"cust_disc"_s << u"-1"_s << u"cust_disc"_s << QVariant();
    // Credit terms "30 d." and "M" are kept exactly as typed. A blank term and "240 D." are
    // refused under `cust_cre`.
    QTest::newRow("customer credit 30 d.")
        << c << cust << u"cust_cre"_s << u"30 d."_s << QString() << QVariant(u"30 d."_s);
    QTest::newRow("customer credit M") << c << cust << u"cust_cre"_s << u"M"_s << QString() << QVariant(u"M"_s);
    QTest::newRow("customer credit empty") << c << cust << u"cust_cre"_s << u" "_s << u"cust_cre"_s << QVariant();
    QTest::newRow("customer credit 240 D.") << c << cust << u"cust_cre"_s << u"240 D."_s << u"cust_cre"_s << QVariant();
    // A lower-case grade is stored upper-cased ("d" becomes "D"), a blank grade is allowed, and
    // "F" is refused.
    QTest::newRow("customer grade typed in lower case")
        << c << cust << u"cust_group"_s << u"d"_s << QString() << QVariant(u"D"_s);
    QTest::newRow("customer grade blank") << c << cust << u"cust_group"_s << u""_s << QString() << QVariant(u""_s);
    QTest::newRow("customer grade F") << c << cust << u"cust_group"_s << u"F"_s << u"cust_group"_s << QVariant();
    // A code of only spaces trims to nothing and is refused under the key column.
    QTest::newRow("customer empty code") << c << cust << u"cust_no"_s << u"  "_s << u"cust_no"_s << QVariant();
    // The same discount of 150 that a customer row refuses saves for a supplier, so the 0 to 100
    // cap is customer-only.
    QTest::newRow("supplier discount 150")
        << s << supplier(u"S1"_s) << u"cust_disc"_s << u"150"_s << QString() << QVariant(150.0);
    QTest::newRow("supplier Thai term in any language")
        << s << supplier(u"S1"_s) << u"cust_cre"_s << u"1 ว. "_s << QString() << QVariant(u"1 ว. "_s);
    // Grouped thousands ("1,000") are refused rather than read as 1000. A blank salary saves as 0,
    // and a commission of 101 is refused.
    QTest::newRow("staff salary 1,000") << t << staff(u"E1"_s) << u"salary"_s << u"1,000"_s << u"salary"_s
                                        << QVariant();
    QTest::newRow("staff salary empty is 0")
        << t << staff(u"E1"_s) << u"salary"_s << u""_s << QString() << QVariant(0.0);
    QTest::newRow("staff salary 15000.50")
        << t << staff(u"E1"_s) << u"salary"_s << u"15000.50"_s << QString() << QVariant(15000.5);
    QTest::newRow("staff commission 101")
        << t << staff(u"E1"_s) << u"sale_com"_s << u"101"_s << u"sale_com"_s << QVariant();
}

void TestRegistryRules::fieldChecks()
{
    QFETCH(const RegistryTable*, table);
    QFETCH(Record, record);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, refusedColumn);
    QFETCH(QVariant, storedValue);

    // `insert` replaces the column's valid value from the helper record with the row's value.
    record.insert(column, value);
    Db db(u"test"_s);
    // `std::nullopt` as the current code means a new row is added. The edit tests pass the row's
    // existing code instead.
    const RegistryOutcome outcome = korvel::saveRecord(db, *table, record, std::nullopt);
    // Trimmed because codes are stored trimmed. For the empty-code row this gives an empty key,
    // and the count below then confirms no such row was written.
    const QString key = record.value(table->keyColumn).trimmed();
    if (!refusedColumn.isEmpty()) {
        QCOMPARE(outcome.status, Status::Refused);
        QCOMPARE(outcome.column, refusedColumn);
        // Every refusal must carry a Thai and a Lao message, and no row may exist under the key
        // afterwards.
        QVERIFY(!outcome.message.th.isEmpty());
        QVERIFY(!outcome.message.lo.isEmpty());  // refusals show in Lao too
        QCOMPARE(stored(u"select count(*) from "_s + table->table + u" where "_s + table->keyColumn + u" = :k"_s, key)
                     .toInt(),
            0);
        return;
    }
    QCOMPARE(outcome.status, Status::Done);
    const QVariant value2 =
        stored(u"select "_s + column + u" from "_s + table->table + u" where "_s + table->keyColumn + u" = :k"_s, key);
    if (storedValue.typeId() == QMetaType::Double) {
        // Stored as a number, never as text.
        QCOMPARE(stored(u"select "_s + storageClass(column) + u" from "_s + table->table + u" where "_s
                            + table->keyColumn + u" = :k"_s,
                     key)
                     .toString(),
            u"real"_s);
        QCOMPARE(value2.toDouble(), storedValue.toDouble());
    } else {
        QCOMPARE(value2.toString(), storedValue.toString());
    }
}

void TestRegistryRules::codesAreStoredTrimmedAndKeptUnique()
{
    Db db(u"test"_s);
    const auto& table = korvel::customerTable();
    // The code "  C7 " is saved as "C7". `keyExists` trims the code it is given as well, so " C7"
    // finds it.
    QVERIFY(korvel::saveRecord(db, table, customer(u"  C7 "_s), std::nullopt));
    // No `:k` in this query, so the empty key passed to `stored` is unused.
    QCOMPARE(stored(u"select cust_no from customer where cust_name = 'Somchai'"_s, {}).toString(), u"C7"_s);
    QVERIFY(korvel::keyExists(db, table, u" C7"_s));

    // Adding the code again, or editing another row onto it, is refused inside the write.
    QCOMPARE(korvel::saveRecord(db, table, customer(u"C7 "_s, u"Other"_s), std::nullopt).status, Status::Refused);
    // A second row, C8, is created so that it can be edited onto C7's code.
    QVERIFY(korvel::saveRecord(db, table, customer(u"C8"_s, u"Eight"_s), std::nullopt));
    // The last argument is the row's current code (C8). Saving it with code C7 collides with the
    // existing row and is refused. C8 keeps the name "Eight", so the refusal wrote nothing.
    const RegistryOutcome onto = korvel::saveRecord(db, table, customer(u"C7"_s, u"Eight"_s), u"C8"_s);
    QCOMPARE(onto.status, Status::Refused);
    QCOMPARE(onto.message.en, u"Duplicate Data ..."_s);
    QCOMPARE(stored(u"select cust_name from customer where cust_no = :k"_s, u"C8"_s).toString(), u"Eight"_s);

    // Editing a row keeping its code, and changing its code, both save.
    QVERIFY(korvel::saveRecord(db, table, customer(u"C8"_s, u"Eight again"_s), u"C8"_s));
    // Changing C8's code to C9 renames the row rather than copying it. Exactly one of C8 and C9
    // remains, and it carries the new name.
    QVERIFY(korvel::saveRecord(db, table, customer(u"C9"_s, u"Nine"_s), u"C8"_s));
    QCOMPARE(stored(u"select count(*) from customer where cust_no in ('C8', 'C9')"_s, {}).toInt(), 1);
    QCOMPARE(stored(u"select cust_name from customer where cust_no = :k"_s, u"C9"_s).toString(), u"Nine"_s);
}

void TestRegistryRules::twoWorkstationsAddingOneCode()
{
    // Both screens checked the code when it was left: neither saw the other's row.
    Db first(u"till1"_s);
    Db second(u"till2"_s);
    const auto& table = korvel::supplierTable();
    QVERIFY(!korvel::keyExists(first, table, u"S100"_s));
    QVERIFY(!korvel::keyExists(second, table, u"S100"_s));
    QCOMPARE(korvel::saveRecord(first, table, supplier(u"S100"_s), std::nullopt).status, Status::Done);
    // The late save is refused even though its own earlier `keyExists` said the code was free. The
    // check inside the write catches it, and the `supply` table keeps a single S100 row.
    const RegistryOutcome late = korvel::saveRecord(second, table, supplier(u"S100"_s), std::nullopt);
    QCOMPARE(late.status, Status::Refused);
    QCOMPARE(late.message.th, u"รหัสข้อมูลซ้ำ ..."_s);
    QCOMPARE(stored(u"select count(*) from supply where cust_no = :k"_s, u"S100"_s).toInt(), 1);
}

void TestRegistryRules::aWriteThatChangesNoRowFails()
{
    Db db(u"test"_s);
    const auto& table = korvel::staffTable();
    // The row is saved first through the connection under test. It is then deleted through the
    // folder, outside that connection.
    QVERIFY(korvel::saveRecord(db, table, staff(u"E1"_s), std::nullopt));
    // Another workstation deleted the row being edited.
    m_folder->exec(u"DELETE FROM sale WHERE sale_no = 'E1'"_s);
    // An update addressed to the vanished code E1 matches no row. It returns `Failed` rather than
    // `Done`, and it does not insert the row again (the count stays 0).
    const RegistryOutcome update = korvel::saveRecord(db, table, staff(u"E1"_s), u"E1"_s);
    QCOMPARE(update.status, Status::Failed);
    QCOMPARE(update.message.en, u"Cannot save data... "_s);
    QCOMPARE(stored(u"select count(*) from sale where sale_no = :k"_s, u"E1"_s).toInt(), 0);
    // Deleting a row that is already gone is likewise `Failed`, not `Done`.
    const RegistryOutcome removal = korvel::deleteRecord(db, table, u"E1"_s);
    QCOMPARE(removal.status, Status::Failed);
    QCOMPARE(removal.message.th, u"ไม่สามารถดำเนินการได้..."_s);
}

void TestRegistryRules::apostrophesAreSavedFoundAndDeleted()
{
    Db db(u"test"_s);
    const auto& table = korvel::supplierTable();
    // Code and name both contain an apostrophe. Saving, finding and deleting must all treat it as
    // data; the test fails if the apostrophe ended a quoted SQL literal.
    Record record = supplier(u"O'Neil"_s);
    record.insert(u"cust_name"_s, u"Joe's Hardware"_s);
    QVERIFY(korvel::saveRecord(db, table, record, std::nullopt));
    const auto found = korvel::findSupplier(db, u"O'Neil"_s);
    QVERIFY(found);
    QCOMPARE(found->cust_name, u"Joe's Hardware"_s);
    // The lookup also derives a credit position from the stored term set by `supplier()`.
    QCOMPARE(found->creditPosition(), 5);
    QVERIFY(korvel::deleteRecord(db, table, u"O'Neil"_s));
    QVERIFY(!korvel::findSupplier(db, u"O'Neil"_s));
}

void TestRegistryRules::walkInCustomerKeepsItsCode()
{
    Db db(u"test"_s);
    const auto& table = korvel::customerTable();
    // The walk-in customer comes from the seed data.
    QVERIFY(korvel::findCustomer(db, u"0"_s));
    Record walkIn = customer(u"0"_s, u"Walk-in"_s);
    // Saving with the same code 0 is accepted, so its other fields such as the name can change.
    QVERIFY(korvel::saveRecord(db, table, walkIn, u"0"_s));  // its other fields can change
    // Moving the walk-in row to another code ("00") is refused, and so is deleting it. The name
    // written above is still there afterwards.
    QCOMPARE(korvel::saveRecord(db, table, customer(u"00"_s), u"0"_s).status, Status::Refused);
    const RegistryOutcome removal = korvel::deleteRecord(db, table, u"0"_s);
    QCOMPARE(removal.status, Status::Refused);
    QCOMPARE(removal.message.en, u"Code 0 not delete..."_s);
    QCOMPARE(stored(u"select cust_name from customer where cust_no = :k"_s, u"0"_s).toString(), u"Walk-in"_s);
}

void TestRegistryRules::automaticCode_data()
{
    // Each row inserts codes beside the seeded walk-in "0". The next code is the highest all-digit
    // code plus one, padded to eight digits. For example, {41, C9} gives 00000042 because C9 is
    // skipped, and {00000120, 7, 99} gives 00000121 rather than following the last inserted code.
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("next");
    QTest::newRow("41 and C9") << QStringList {u"41"_s, u"C9"_s} << u"00000042"_s;
    QTest::newRow("highest, not last") << QStringList {u"00000120"_s, u"7"_s, u"99"_s} << u"00000121"_s;
    // With no digit codes beyond the walk-in "0", numbering starts at 00000001. At 99999999 no
    // code is offered (a null string), since the next one would need nine digits.
    QTest::newRow("only the walk-in customer") << QStringList {} << u"00000001"_s;
    QTest::newRow("no digit codes") << QStringList {u"C00001"_s, u"A-1"_s} << u"00000001"_s;
    QTest::newRow("eight nines") << QStringList {u"99999999"_s} << QString();
}

void TestRegistryRules::automaticCode()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, next);
    // Raw inserts set only code and name and bypass `saveRecord`'s checks. The test codes contain
    // no quote, so building the SQL by concatenation is enough here.
    for (const QString& code : codes)
        m_folder->exec(u"INSERT INTO customer (cust_no, cust_name) VALUES ('"_s + code + u"', 'x')"_s);
    Db db(u"test"_s);
    QCOMPARE(korvel::nextAutomaticCode(db, korvel::customerTable()), next);
}

void TestRegistryRules::lookUpsTrimAndHandOver()
{
    // A stored row with discount 7.5, commission 2 and a telephone number, inserted directly so
    // that the lookups read real column values.
    m_folder->exec(u"INSERT INTO customer (cust_no, cust_name, cust_group, cust_disc, cust_cre, cust_tel) "
                   u"VALUES ('M1', 'Member One', 'B', 7.5, '15 ว.', '0812345678')"_s);
    m_folder->exec(u"INSERT INTO sale (sale_no, sale_name, salary, sale_com) VALUES ('E9', 'Staff Nine', 9000, 2)"_s);
    Db db(u"test"_s);
    // Surrounding spaces in the typed code are trimmed before the lookup.
    const auto member = korvel::findCustomer(db, u" M1 "_s);
    QVERIFY(member);
    QCOMPARE(member->cust_group, u"B"_s);
    // 7.5 compares equal to raw 75000 here and commission 2 equals `fromUnits(2)`, which implies a
    // raw scale of 10000 per unit.
    QCOMPARE(member->cust_disc, korvel::Money::fromRaw(75000));
    // The telephone number finds the customer through the code-or-telephone lookup, but not
    // through the code-only lookup.
    QVERIFY(korvel::findCustomerByCodeOrTel(db, u"0812345678"_s));
    QVERIFY(!korvel::findCustomer(db, u"0812345678"_s));
    const auto member2 = korvel::findStaffMember(db, u"E9 "_s);
    QVERIFY(member2);
    QCOMPARE(member2->sale_name, u"Staff Nine"_s);
    QCOMPARE(member2->sale_com, korvel::Money::fromUnits(2));
}

void TestRegistryRules::tillDueDateFromAnEnglishTerm_data()
{
    // The bill date comes from the clock and the due date is text in dd/MM/yyyy form. Day terms
    // add days: 1 Jan 2016 plus 30 days is 31 Jan. The Thai day term gives the same result as "30
    // d.".
    QTest::addColumn<QDate>("billDate");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("due");
    const QDate newYear(2016, 1, 1);
    QTest::newRow("30 d.") << newYear << u"30 d."_s << u"31/01/2016"_s;
    QTest::newRow("30 ว.") << newYear << u"30 ว."_s << u"31/01/2016"_s;
    // Month terms land on the last day of the month that many months ahead. From 1 Jan 2016, two
    // months reaches March, whose last day is 31/03/2016. "CASH" is due on the bill day itself.
    QTest::newRow("2 m.") << newYear << u"2 m."_s << u"31/03/2016"_s;
    QTest::newRow("CASH") << newYear << u"CASH"_s << u"01/01/2016"_s;
    // The bill date carries the calendar year: February of 2027 has 28 days.
    QTest::newRow("2 m. into a common February") << QDate(2026, 12, 14) << u"2 m."_s << u"28/02/2027"_s;
    // The Thai month term "2 ด." behaves like "2 m.". From 31 Dec 2023 it reaches February 2024, a
    // leap year, so the due date is the 29th.
    QTest::newRow("2 ด. into a leap February") << QDate(2023, 12, 31) << u"2 ด."_s << u"29/02/2024"_s;
}

void TestRegistryRules::tillDueDateFromAnEnglishTerm()
{
    QFETCH(QDate, billDate);
    QFETCH(QString, term);
    QFETCH(QString, due);
    // Fixes "now" at 09:00 on the bill date. `cleanup` puts the real clock back.
    korvel::setClockForTesting([billDate] { return QDateTime(billDate, QTime(9, 0)); });
    Db db(u"till"_s);
    Record record = customer(u"C30"_s);
    record.insert(u"cust_cre"_s, term);
    QVERIFY(korvel::saveRecord(db, korvel::customerTable(), record, std::nullopt));
    // The bill reads the till settings and scale thresholds from the same connection that saved
    // the customer.
    korvel::TillBill bill(db, korvel::readTillSettings(db), korvel::readScaleThresholds(db));
    const auto registered = korvel::findCustomer(db, u"C30"_s);
    QVERIFY(registered);
    // Starting the bill with the registered customer is what applies the customer's credit term.
    QCOMPARE(bill.start(*registered), korvel::TillBill::StartResult::Started);
    QCOMPARE(bill.dueDate(), due);
    // The due date shown on the bill is also written to the invoice row under the bill's number,
    // in the same text form.
    QCOMPARE(stored(u"select due_date from invoice where inv_no = :k"_s, bill.number()).toString(), due);
}

void TestRegistryRules::scaleThresholds_data()
{
    // Five level texts per row. The refused level is 1-based, so "3" names the third text.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("refusedLevel");  // empty: saved
    QTest::newRow("1 6 12 24 48") << QStringList {u"1"_s, u"6"_s, u"12"_s, u"24"_s, u"48"_s} << QString();
    // Surrounding blanks and decimals are accepted. An empty level, words, grouped thousands and
    // negatives are refused.
    QTest::newRow("decimals and blanks") << QStringList {u" 0.5"_s, u"6"_s, u"12"_s, u"24"_s, u"48 "_s} << QString();
    QTest::newRow("an empty level") << QStringList {u"1"_s, u"6"_s, u""_s, u"24"_s, u"48"_s} << u"3"_s;
    QTest::newRow("text") << QStringList {u"1"_s, u"six"_s, u"12"_s, u"24"_s, u"48"_s} << u"2"_s;
    QTest::newRow("grouped thousands") << QStringList {u"1"_s, u"6"_s, u"12"_s, u"24"_s, u"1,000"_s} << u"5"_s;
    QTest::newRow("negative") << QStringList {u"-1"_s, u"6"_s, u"12"_s, u"24"_s, u"48"_s} << u"1"_s;
}

void TestRegistryRules::scaleThresholds()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, refusedLevel);
    Db db(u"test"_s);
    // Thresholds are read before and after the save. A refusal must leave all five unchanged, not
    // just the refused one.
    const korvel::Thresholds before = korvel::readScaleThresholds(db);
    const RegistryOutcome outcome = korvel::saveScaleThresholds(db, texts);
    const korvel::Thresholds after = korvel::readScaleThresholds(db);
    if (!refusedLevel.isEmpty()) {
        QCOMPARE(outcome.status, Status::Refused);
        QCOMPARE(outcome.column, refusedLevel);
        QVERIFY(after == before);
        return;
    }
    QCOMPARE(outcome.status, Status::Done);
    for (int level = 0; level < 5; ++level)
        QCOMPARE(after[level], *korvel::Money::fromText(texts[level].trimmed()));
    // Stored as a number, never as text.
    QCOMPARE(stored(u"select "_s + storageClass(u"scale5"_s) + u" from scale"_s, {}).toString(), u"real"_s);
}

void TestRegistryRules::scaleThresholdsWithoutARowFail()
{
    // With the only scale row gone, the save has nothing to update.
    m_folder->exec(u"DELETE FROM scale"_s);
    Db db(u"test"_s);
    // The save fails with a Thai message rather than inserting a new row.
    const RegistryOutcome outcome = korvel::saveScaleThresholds(db, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s});
    QCOMPARE(outcome.status, Status::Failed);
    QVERIFY(!outcome.message.th.isEmpty());
}

QTEST_MAIN(TestRegistryRules)
#include "tst_registry_rules.moc"
