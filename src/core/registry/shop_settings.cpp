/*
 * Reads and changes the one settings row of velmsys, and each save goes through updateSettingsRow,
 * which fails the write unless exactly one row changes. The business details are checked against
 * their field lengths, then written with the branch code in two columns. The system settings merge
 * the prefix texts and the option choices with the values the row holds, then may replace the
 * drawer port file. The caller learns whether the prefixes or have_vat changed.
 */
#include "core/registry/shop_settings.h"

#include "core/app/drawer_port.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Every read and write here uses this clause, so all of them touch the row with of_id 1.
const QString kSettingsRow = u"where of_id = 1"_s;

const QString kComPort = u"com_port"_s;
const QString kHaveVat = u"have_vat"_s;

// The order in which the system settings are written.
const QStringList kWriteOrder = {u"skin_business"_s, u"skin_rent"_s, u"touch"_s, u"prefix1"_s, u"prefix2"_s,
    u"prefix3"_s, u"prefix4"_s, u"prefix5"_s, u"prefix6"_s, u"prefix7"_s, u"prefix8"_s, kComPort, u"type_vat"_s,
    u"pos_chk_stk"_s, kHaveVat, u"langque"_s, u"lang_bill"_s, u"fg_stock"_s, u"auto_mix"_s, u"pos_pass"_s};

// The first pair with the column wins; -1 means no choice, so optionValue keeps the stored value.
int choiceOf(const SystemSettings& settings, const QString& column)
{
    for (const auto& [name, choice] : settings.choices) {
        if (name == column)
            return choice;
    }
    return -1;
}

}  // namespace

QSqlRecord readSettingsRow(Db& db)
{
    QSqlQuery query = db.select(u"select * from velmsys "_s + kSettingsRow);
    return query.next() ? query.record() : QSqlRecord();
}

void updateSettingsRow(Tx& tx, const Row& values)
{
    // Any count other than one fails the transaction, so nothing of the write is kept.
    if (tx.update(u"velmsys"_s, values, kSettingsRow) != 1)
        tx.fail(u"no settings row"_s);
}

// ---- Business details ----

const QList<BusinessField>& businessFields()
{
    static const QList<BusinessField> fields = {
        {u"of_name"_s, 80},
        {u"of_taxid"_s, 13},
        {u"of_add1"_s, 80},
        {u"of_add2"_s, 80},
        {u"of_add4"_s, 40},
        {u"of_zip"_s, 5},
        {u"of_tel"_s, 25},
        {u"of_fax"_s, 25},
        {u"of_email"_s, 50},
    };
    return fields;
}

BusinessRefusal checkBusinessDetails(const BusinessDetails& details)
{
    // Fields are checked in businessFields order, and the first failure decides the refusal.
    for (const BusinessField& field : businessFields()) {
        QString value;
        // A column missing from the details reads as empty, so a missing of_name gives NameEmpty.
        // A repeated column takes its last text.
        for (const auto& [column, text] : details) {
            if (column == field.column)
                value = text;
        }
        if (field.column == u"of_name"_s && value.trimmed().isEmpty())
            return BusinessRefusal::NameEmpty;
        // The length is the untrimmed QString size, so blanks count toward maxLength.
        if (value.size() > field.maxLength)
            return BusinessRefusal::TooLong;
    }
    return BusinessRefusal::None;
}

WriteResult saveBusinessDetails(Db& db, const BusinessDetails& details, const QString& branchInForce)
{
    Row values;
    for (const BusinessField& field : businessFields()) {
        QString value;
        for (const auto& [column, text] : details) {
            if (column == field.column)
                value = text;
        }
        // Every business column is written, and a column absent from the details is written from
        // an empty text.
        values.append({field.column, textValue(value)});
    }
    values.append({u"of_no"_s, textValue(branchInForce)});
    values.append({u"of_branch"_s, textValue(branchInForce)});
    return db.tryWrite([&](Tx& tx) { updateSettingsRow(tx, values); });
}

bool isBranchCode(const QString& code)
{
    // For example "012" passes, while "12" and "01a" fail.
    if (code.size() != 3)
        return false;
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

WriteResult setCurrentBranch(Db& db, const QString& code)
{
    return db.tryWrite([&](Tx& tx) { updateSettingsRow(tx, {{u"of_no"_s, code}}); });
}

// ---- System settings ----

QStringList prefixColumnsOf(int field)
{
    // Fields 4 and 5 fill two columns each. Field 0 maps to prefix1 through field 3 to prefix4.
    switch (field) {
    case 4: return {u"prefix5"_s, u"prefix6"_s};
    case 5: return {u"prefix7"_s, u"prefix8"_s};
    default: return {u"prefix"_s + QString::number(field + 1)};
    }
}

QString prefixColumnOf(int field)
{
    // Field 4 is read from prefix5 and field 5 from prefix7.
    return prefixColumnsOf(field).constFirst();
}

int prefixKindOf(int field)
{
    // Fields 0 to 3 give 1 to 4, field 4 gives 5, and field 5 or above gives 7.
    return field < 4 ? field + 1 : field == 4 ? 5 : 7;
}

bool isPrefixCharacter(QChar c)
{
    // Printable ASCII without the blank: '!' to '~'.
    return c.unicode() > 0x20 && c.unicode() < 0x7f;
}

bool isValidPrefix(int field, const QString& prefix)
{
    const bool fixedLength = field < 4;
    // For example "IV" is refused for field 0 but taken for field 4, and an empty prefix is valid
    // only for fields 4 and 5.
    if (fixedLength ? prefix.size() != 4 : prefix.size() > 4)
        return false;
    return std::all_of(prefix.cbegin(), prefix.cend(), isPrefixCharacter);
}

int firstRefusedPrefix(const Prefixes& prefixes)
{
    for (int field = 0; field < kPrefixFields; ++field) {
        if (!isValidPrefix(field, prefixes[size_t(field)]))
            return field;
    }
    return -1;
}

const QList<OptionSetting>& systemOptions()
{
    static const QList<OptionSetting> options = {
        {kHaveVat, 2},
        {u"type_vat"_s, 2},
        {u"langque"_s, 3},
        {u"lang_bill"_s, 3},
        {u"fg_stock"_s, 2},
        {kComPort, kHighestSettingsPort + 1},
        {u"pos_chk_stk"_s, 2},
        {u"skin_business"_s, 5},
        {u"pos_pass"_s, 2},
        {u"auto_mix"_s, 2},
        {u"touch"_s, 2},
        {u"skin_rent"_s, 2},
    };
    return options;
}

int optionChoice(const QString& stored, int choices)
{
    const QString text = stored.trimmed();
    // " 1 " trims to "1" and is read, but "10", "-1" or "a" select nothing.
    if (text.size() != 1 || !text[0].isDigit())
        return -1;
    const int choice = text[0].digitValue();
    // With 2 choices, "2" selects nothing.
    return choice < choices ? choice : -1;
}

QString optionValue(int choice, int choices, const QString& stored)
{
    return choice >= 0 && choice < choices ? QString::number(choice) : stored;
}

int shownDrawerPort(const QString& dataFolder, const QString& comPort)
{
    const DrawerPortFile file = readDrawerPortFile(dataFolder);
    // The file's port wins when it lies in 0 to kHighestSettingsPort. Otherwise com_port is
    // parsed.
    if (file.port && *file.port >= 0 && *file.port <= kHighestSettingsPort)
        return *file.port;
    return optionChoice(comPort, kHighestSettingsPort + 1);
}

SystemSave saveSystemSettings(Db& db, const SystemSettings& settings, const QString& dataFolder)
{
    SystemSave save;
    // The old file is kept before the write, so a failed commit can put it back.
    const DrawerPortBackup portBefore = keepDrawerPortFile(dataFolder);
    bool portWritten = false;
    save.result = db.tryWrite([&](Tx& tx) {
        // The stored values are read inside the write: a group without a
        // choice keeps exactly what the row holds now.
        QSqlQuery query = tx.exec(u"select "_s + kWriteOrder.join(u", "_s) + u" from velmsys "_s + kSettingsRow);
        if (!query.next())
            tx.fail(u"no settings row"_s);
        const QSqlRecord stored = query.record();
        // The query is released before the update on the same row.
        query.finish();

        QHash<QString, QVariant> values;
        for (int field = 0; field < kPrefixFields; ++field) {
            for (const QString& column : prefixColumnsOf(field))
                values.insert(column, textValue(settings.prefixes[size_t(field)]));
        }
        for (const OptionSetting& option : systemOptions()) {
            // The value is taken from the row read inside this transaction, so an option without a
            // valid choice keeps it exactly.
            const QString before = stored.value(option.column).toString();
            values.insert(option.column, optionValue(choiceOf(settings, option.column), option.choices, before));
        }
        Row row;
        for (const QString& column : kWriteOrder) {
            // Every column of kWriteOrder has a value, because it holds the eight prefix columns
            // and the twelve option columns.
            row.append({column, values.value(column)});
            const QString before = stored.value(column).toString();
            const QString after = values.value(column).toString();
            // The texts are compared, so writing the same prefix again leaves the flag false.
            if (column.startsWith(u"prefix"_s) && before != after)
                save.prefixesChanged = true;
            if (column == kHaveVat && before != after)
                save.taxSystemChanged = true;
        }
        updateSettingsRow(tx, row);

        // The drawer port file last: nothing after it can fail but the commit.
        const int port = choiceOf(settings, kComPort);
        if (port >= 0 && port <= kHighestSettingsPort) {
            QString error;
            if (!writeDrawerPortFile(dataFolder, port, &error))
                tx.fail(u"cannot write the drawer port file: "_s + error);
            // This marks the file as replaced, so a failed commit restores it.
            portWritten = true;
        }
    });
    if (!save.result && portWritten)
        restoreDrawerPortFile(portBefore);
    if (!save.result) {
        // The flags are cleared when the write did not commit, so no counter setup follows a save
        // that was not kept.
        save.prefixesChanged = false;
        save.taxSystemChanged = false;
    }
    return save;
}

}  // namespace korvel
