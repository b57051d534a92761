#pragma once

#include "core/app/lang.h"
#include "core/app/money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// The rules of the registries of customers, suppliers and staff: what each
// field takes, the checks of a save, and the writes. A record is the texts of
// its fields by column, as the screen shows them.
namespace korvel {

class Db;
class Tx;

enum class FieldKind {
    Text,        // stored as typed, at most maxLength characters
    Number,      // fixed point, within [minimum, maximum]; empty counts as 0
    CreditTerm,  // a term CreditTermPosition knows; stored as typed
    Grade,       // "A" to "E" or empty, stored in capitals
};

struct RegistryField {
    QString column;
    int maxLength = 0;
    FieldKind kind = FieldKind::Text;
    Money minimum;
    std::optional<Money> maximum;
    // When not empty, the only texts the field takes (blanks around removed),
    // else `badChoice` is shown: a tax rate of "0", "7", "9" or "10".
    QStringList choices = {};
    Tr badChoice = {};
    bool trimmed = false;  // a text stored without its leading and trailing blanks
};

// One registry table: its key column (the code) and fields, and the messages
// of its checks.
struct RegistryTable {
    QString table;
    QString keyColumn;
    QString nameColumn;
    QList<RegistryField> fields;  // in screen order, the key first
    Tr emptyKey;
    Tr duplicateKey;
    Tr badCredit;
    Tr saveFailed;
    Tr deleteFailed;
    // A code no one may change or delete ("0", the walk-in customer).
    QString protectedKey;

    const RegistryField* field(const QString& column) const;
};

const RegistryTable& customerTable();
const RegistryTable& supplierTable();
const RegistryTable& staffTable();

using Record = QHash<QString, QString>;
using Row = QList<std::pair<QString, QVariant>>;

// The stored row of a key, its numbers as plain text; nullopt when no row has it.
std::optional<Record> readRecord(Db& db, const RegistryTable& table, const QString& key);
// Whether a row has the trimmed code.
bool keyExists(Db& db, const RegistryTable& table, const QString& key);

// The outcome of a save or a delete. A refusal names the field to correct.
struct RegistryOutcome {
    enum class Status { Done, Refused, Failed } status = Status::Done;
    Tr message;
    QString column;  // the field the message is about
    QString key;     // the code as stored (trimmed)
    explicit operator bool() const { return status == Status::Done; }
};

// The checks of a save that need no database: an empty code, a number out of
// range or unreadable ("1,000", "abc"), an unknown credit term, a grade
// other than A to E, a text over its length.
RegistryOutcome checkRecord(const RegistryTable& table, const Record& record);

// Adds the record (originalKey nullopt) or updates the row of originalKey, in
// one transaction: the checks again, the code trimmed, numbers stored as
// numbers, a code another row has refused inside the write, and an update
// that changes no row (another workstation deleted it) a failure. The
// protected code cannot be changed.
// `completeRow`, when given, runs inside the write before the row is stored:
// it may add the columns the screen does not show, or leave out columns
// whose stored values must stay.
RegistryOutcome saveRecord(Db& db, const RegistryTable& table, const Record& record,
    const std::optional<QString>& originalKey, const std::function<void(Tx&, Row&)>& completeRow = {});
// Deletes the row of the key; a protected code is refused, and a delete that
// removes no row is a failure.
RegistryOutcome deleteRecord(Db& db, const RegistryTable& table, const QString& key);

// The next automatic code: the highest code made only of digits, plus one,
// zero-filled to eight digits; "00000001" when no such code is above 0;
// empty when the next number would need more than eight digits.
QString nextAutomaticCode(Db& db, const RegistryTable& table);

// The login accounts (market.usrname) whose staff code is the given one.
QStringList accountsOfStaff(Db& db, const QString& staffCode);

}  // namespace korvel
