/*
 * Describes the customer, supplier and staff tables as lists of fields, each with its limits and
 * messages, and runs the generic read, check, save and delete of one record against such a
 * description. A Record holds text per column. readRecord fills it, with numbers formatted by
 * Money, and checkRecord validates it field by field. saveRecord checks the record, turns it into
 * a Row with rowOf and writes it in one transaction, after letting the caller's completeRow add or
 * change columns. nextAutomaticCode and accountsOfStaff are separate lookups on these tables.
 */
#include "core/registry/registry_rules.h"

#include "core/app/common_routines.h"
#include "core/db/connection.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The texts of a refusal with no Lao of its own show the Thai text in Lao.
Tr withThaiInLao(const QString& th, const QString& en)
{
    return Tr {th, en, th};
}

const Tr kDuplicate = withThaiInLao(u"รหัสข้อมูลซ้ำ ..."_s, u"Duplicate Data ..."_s);
const Tr kEmptyCustomerNo = withThaiInLao(u"ไม่มีข้อมูลรหัสลูกค้า ... "_s, u"Incorrect Customer No ... "_s);
const Tr kProcessFailed = withThaiInLao(u"ไม่สามารถดำเนินการได้..."_s, u"Cannot process..."_s);
const Tr kBadNumber = withThaiInLao(u"ตัวเลข...ไม่ถูกต้อง "_s, u"Incorrect number ..."_s);
const Tr kBadGrade = withThaiInLao(u"เกรดไม่ถูกต้อง..."_s, u"เกรดไม่ถูกต้อง..."_s);
const Tr kTooLong = withThaiInLao(u"ข้อมูลยาวเกินกำหนด..."_s, u"Text too long..."_s);
const Tr kProtected = withThaiInLao(u"รหัส 0 ไม่สามารถ ลบ แก้ไข รหัส ได้..."_s, u"Code 0 cannot Edit or Delete..."_s);

// The length of every table's code field, and the width nextAutomaticCode pads its codes to.
constexpr int kCodeLength = 8;

// Text fields carry no numeric bounds: a minimum of 0 and no maximum.
RegistryField text(const QString& column, int maxLength, FieldKind kind = FieldKind::Text)
{
    return RegistryField {column, maxLength, kind, Money(), std::nullopt};
}

RegistryField number(const QString& column, int maxLength, Money minimum, std::optional<Money> maximum)
{
    return RegistryField {column, maxLength, FieldKind::Number, minimum, maximum};
}

RegistryOutcome refused(const Tr& message, const QString& column)
{
    return RegistryOutcome {RegistryOutcome::Status::Refused, message, column, {}};
}

// The value a field's text is stored as.
QVariant storedValue(const RegistryField& field, const QString& value)
{
    switch (field.kind) {
    // A blank or unparseable number is stored as 0, not null. In saveRecord, checkRecord has
    // already refused unparseable text before this runs.
    case FieldKind::Number: {
        const QString trimmed = value.trimmed();
        return trimmed.isEmpty() ? Money().toVariant() : Money::fromText(trimmed).value_or(Money()).toVariant();
    }
    // Grades are stored upper-cased, so "b" is saved as "B".
    case FieldKind::Grade: return value.trimmed().toUpper();
    case FieldKind::CreditTerm:
    // Credit terms and text are trimmed only when the field asks for it or has a choice list;
    // otherwise the text passes to textValue unchanged.
    case FieldKind::Text: return textValue(field.trimmed || !field.choices.isEmpty() ? value.trimmed() : value);
    }
    // Reached only for a kind the switch does not handle.
    return textValue(value);
}

Row rowOf(const RegistryTable& table, const Record& record)
{
    Row row;
    for (const RegistryField& field : table.fields) {
        const QString value = record.value(field.column);
        row.append(
            {field.column, field.column == table.keyColumn ? QVariant(value.trimmed()) : storedValue(field, value)});
    }
    return row;
}

}  // namespace

// A linear search by column name; null when the table has no such field.
const RegistryField* RegistryTable::field(const QString& column) const
{
    for (const RegistryField& f : fields) {
        if (f.column == column)
            return &f;
    }
    return nullptr;
}

const RegistryTable& customerTable()
{
    // Built once, on the first call. The field order is the column order that readRecord selects
    // and rowOf writes. Discount lies between 0 and 100 and the group is a grade. The closing "0"
    // is the one code that saveRecord will not rename and deleteRecord will not remove.
    static const RegistryTable table {
        u"customer"_s,
        u"cust_no"_s,
        u"cust_name"_s,
        {text(u"cust_no"_s, kCodeLength), text(u"cust_card"_s, 13), text(u"cust_attn"_s, 40), text(u"cust_name"_s, 80),
            text(u"cust_add1"_s, 80), text(u"cust_add2"_s, 80), text(u"cust_add4"_s, 80), text(u"cust_zip"_s, 5),
            text(u"cust_tel"_s, 25), text(u"cust_fax"_s, 25), text(u"cust_email"_s, 100),
            text(u"cust_cre"_s, 6, FieldKind::CreditTerm), number(u"cust_disc"_s, 5, Money(), Money::fromUnits(100)),
            text(u"cust_group"_s, 1, FieldKind::Grade), text(u"cust_favorite"_s, 200)},
        kEmptyCustomerNo,
        kDuplicate,
        withThaiInLao(u"ข้อมูลเครดิตไม่ถูกต้อง"_s, u"Incorrect Credit..."_s),
        withThaiInLao(u"ขณะนี้ ไม่สามารบนทึกข้อมูลได้"_s, u"Cannot save now... "_s),
        kProcessFailed,
        u"0"_s,
    };
    return table;
}

const RegistryTable& supplierTable()
{
    // The customer columns without email and favorite, with no upper bound on discount and a
    // three-character group checked as plain text rather than as a grade. No code is protected.
    static const RegistryTable table {
        u"supply"_s,
        u"cust_no"_s,
        u"cust_name"_s,
        {text(u"cust_no"_s, kCodeLength), text(u"cust_card"_s, 13), text(u"cust_attn"_s, 40), text(u"cust_name"_s, 80),
            text(u"cust_add1"_s, 80), text(u"cust_add2"_s, 80), text(u"cust_add4"_s, 80), text(u"cust_zip"_s, 5),
            text(u"cust_tel"_s, 25), text(u"cust_fax"_s, 25), text(u"cust_cre"_s, 6, FieldKind::CreditTerm),
            number(u"cust_disc"_s, 5, Money(), std::nullopt), text(u"cust_group"_s, 3)},
        kEmptyCustomerNo,
        kDuplicate,
        withThaiInLao(u"Incorrect Credit. ข้อมูลเครดิตไม่ถูกต้อง"_s, u"Incorrect Credit..."_s),
        withThaiInLao(u"Cannot save nowขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "_s, u"Cannot save now... "_s),
        kProcessFailed,
        {},
    };
    return table;
}

const RegistryTable& staffTable()
{
    // Staff have no credit field, so the credit message is left empty. Salary and commission must
    // be 0 or more, and commission at most 100.
    static const RegistryTable table {
        u"sale"_s,
        u"sale_no"_s,
        u"sale_name"_s,
        {text(u"sale_no"_s, kCodeLength), text(u"sale_name"_s, 80), text(u"sale_add1"_s, 80), text(u"sale_add2"_s, 80),
            text(u"sale_add4"_s, 80), text(u"sale_zip"_s, 5), text(u"sale_tel"_s, 25),
            number(u"salary"_s, 15, Money(), std::nullopt), number(u"sale_com"_s, 5, Money(), Money::fromUnits(100)),
            text(u"div_no"_s, 3)},
        withThaiInLao(u"ไม่มีข้อมูลรหัสลูกค้า ... "_s, u"Data incomplete ... "_s),
        withThaiInLao(u"รหัสข้อมูลซ้ำ ..."_s, u"Duplicate data ..."_s),
        {},
        withThaiInLao(u"ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "_s, u"Cannot save data... "_s),
        kProcessFailed,
        {},
    };
    return table;
}

// The fields are selected in table order and read back by the same index. A failed select or a
// missing key gives nullopt, and null text becomes an empty string.
std::optional<Record> readRecord(Db& db, const RegistryTable& table, const QString& key)
{
    QStringList columns;
    for (const RegistryField& field : table.fields)
        columns.append(field.column);
    auto query = db.trySelect(u"select "_s + columns.join(u", "_s) + u" from "_s + table.table + u" where "_s
                                  + table.keyColumn + u" = :pkey"_s,
        {{u":pkey"_s, key}});
    if (!query || !query->next())
        return std::nullopt;
    Record record;
    for (int c = 0; c < columns.size(); ++c) {
        const QVariant value = query->value(c);
        const RegistryField& field = table.fields[c];
        if (field.kind == FieldKind::Number)
            record.insert(field.column, Money::fromVariant(value).toText());
        else
            record.insert(field.column, value.isNull() ? u""_s : value.toString());
    }
    // Releases the select, since only one row is read.
    query->finish();
    return record;
}

// The key is trimmed here, as saveRecord stores it, whereas readRecord and deleteRecord match the
// key untrimmed.
bool keyExists(Db& db, const RegistryTable& table, const QString& key)
{
    return !db.scalar(u"select "_s + table.keyColumn + u" from "_s + table.table + u" where "_s + table.keyColumn
                          + u" = :pkey"_s,
                  {{u":pkey"_s, key.trimmed()}})
                .isNull();
}

// Returns the first refusal in field order, naming its column; a record that passes every field
// gets a default outcome, which saveRecord treats as passing.
RegistryOutcome checkRecord(const RegistryTable& table, const Record& record)
{
    for (const RegistryField& field : table.fields) {
        const QString value = record.value(field.column);
        // The key is checked only for emptiness and length after trimming; its kind is not
        // consulted.
        if (field.column == table.keyColumn) {
            if (value.trimmed().isEmpty())
                return refused(table.emptyKey, field.column);
            if (value.trimmed().size() > field.maxLength)
                return refused(kTooLong, field.column);
            continue;
        }
        // A choice list replaces the kind's own check: the trimmed value must be one of the
        // choices.
        if (!field.choices.isEmpty()) {
            if (!field.choices.contains(value.trimmed()))
                return refused(field.badChoice, field.column);
            continue;
        }
        switch (field.kind) {
        case FieldKind::Number: {
            const QString trimmed = value.trimmed();
            // A blank number passes here and is stored as 0.
            if (trimmed.isEmpty())
                break;
            const auto parsed = Money::fromText(trimmed);
            if (!parsed || *parsed < field.minimum || (field.maximum && *parsed > *field.maximum))
                return refused(kBadNumber, field.column);
            break;
        }
        case FieldKind::CreditTerm:
            if (CreditTermPosition(value) < 0)
                return refused(table.badCredit, field.column);
            break;
        case FieldKind::Grade: {
            const QString grade = value.trimmed().toUpper();
            // Accepts a blank grade or a single letter from A to E in either case. Example: "c"
            // passes, while "F" and "AB" are refused.
            if (!grade.isEmpty() && (grade.size() != 1 || grade < u"A"_s || grade > u"E"_s))
                return refused(kBadGrade, field.column);
            break;
        }
        case FieldKind::Text:
            // Length is counted on the untrimmed text unless the field trims, so trailing spaces
            // can push a value over its limit.
            if ((field.trimmed ? value.trimmed() : value).size() > field.maxLength)
                return refused(kTooLong, field.column);
            break;
        }
    }
    return {};
}

RegistryOutcome saveRecord(Db& db, const RegistryTable& table, const Record& record,
    const std::optional<QString>& originalKey, const std::function<void(Tx&, Row&)>& completeRow)
{
    RegistryOutcome outcome = checkRecord(table, record);
    if (!outcome)
        return outcome;
    const QString key = record.value(table.keyColumn).trimmed();
    // A new record always counts as a key change, so its code is checked for duplicates.
    const bool keyChanges = !originalKey || *originalKey != key;
    // Renaming the protected code is refused before any write, while editing its other fields is
    // allowed.
    if (originalKey && keyChanges && !table.protectedKey.isNull() && *originalKey == table.protectedKey)
        return refused(kProtected, table.keyColumn);

    bool duplicate = false;
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        Row row = rowOf(table, record);
        // completeRow runs inside the transaction on the built row, before the duplicate check and
        // the write.
        if (completeRow)
            completeRow(tx, row);
        if (keyChanges) {
            QSqlQuery same =
                tx.exec(u"select count(*) from "_s + table.table + u" where "_s + table.keyColumn + u" = :pkey"_s,
                    {{u":pkey"_s, key}});
            if (same.next() && same.value(0).toInt() > 0) {
                duplicate = true;
                tx.fail(u"duplicate code"_s);
            }
        }
        if (!originalKey) {
            tx.insert(table.table, row);
            return;
        }
        // The update matches on the original key, so a rename writes the new code into the key
        // column in the same statement.
        const QString sql = updateSql(table.table, columnsOf(row), u"where "_s + table.keyColumn + u" = :pwhere_key"_s);
        Binds binds = updateBinds(row);
        binds.append({u":pwhere_key"_s, *originalKey});
        if (tx.exec(sql, binds).numRowsAffected() != 1)
            tx.fail(u"no row has the code"_s);
    });
    if (written)
        return RegistryOutcome {RegistryOutcome::Status::Done, {}, {}, key};
    if (duplicate)
        return refused(table.duplicateKey, table.keyColumn);
    return RegistryOutcome {RegistryOutcome::Status::Failed, table.saveFailed, {}, {}};
}

RegistryOutcome deleteRecord(Db& db, const RegistryTable& table, const QString& key)
{
    // Compared against the key as passed, untrimmed.
    if (!table.protectedKey.isNull() && key == table.protectedKey)
        return refused(withThaiInLao(u"รหัส 0 ไม่สามารถลบได้..."_s, u"Code 0 not delete..."_s), table.keyColumn);
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        QSqlQuery removed = tx.exec(
            u"delete from "_s + table.table + u" where "_s + table.keyColumn + u" = :pkey"_s, {{u":pkey"_s, key}});
        // Exactly one row must be removed; a missing key fails with the table's delete message.
        if (removed.numRowsAffected() != 1)
            tx.fail(u"no row has the code"_s);
    });
    if (written)
        return RegistryOutcome {RegistryOutcome::Status::Done, {}, {}, key};
    return RegistryOutcome {RegistryOutcome::Status::Failed, table.deleteFailed, {}, {}};
}

QString nextAutomaticCode(Db& db, const RegistryTable& table)
{
    // Codes of digits only, compared as numbers: the longest, then the highest.
    const QVariant highest =
        db.scalar(u"select "_s + table.keyColumn + u" from "_s + table.table + u" where "_s + table.keyColumn
                  + u" <> '' and trim("_s + table.keyColumn + u", '0123456789') = '' order by length(ltrim("_s
                  + table.keyColumn + u", '0')) desc, ltrim("_s + table.keyColumn + u", '0') desc limit 1"_s);
    // With no all-digit code stored, numbering starts at 1; a stored value that does not parse as
    // a qulonglong also restarts at 1. Example: a highest code of 00000042 gives 43, returned as
    // 00000043.
    qulonglong next = 1;
    if (!highest.isNull()) {
        bool ok = false;
        const qulonglong value = highest.toString().toULongLong(&ok);
        if (ok)
            next = value + 1;
    }
    const QString code = QString::number(next);
    // A next number longer than eight digits, as after 99999999, gives an empty code.
    if (code.size() > kCodeLength)
        return {};
    return ZeroPadLeft(code, kCodeLength);
}

// The account names in market linked to the staff code, sorted; a failed select gives an empty
// list.
QStringList accountsOfStaff(Db& db, const QString& staffCode)
{
    QStringList accounts;
    auto query = db.trySelect(
        u"select usrname from market where per_no = :pcode order by usrname"_s, {{u":pcode"_s, staffCode}});
    while (query && query->next())
        accounts.append(query->value(0).toString());
    return accounts;
}

}  // namespace korvel
