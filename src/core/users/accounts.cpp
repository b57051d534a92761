/*
 * Reads and writes the market table of login accounts and checks logins against it. Each account
 * has the flag columns ac1 to acN, which accountFrom and saveAccount map to the flags array, with
 * flag n at index n-1. Passwords are checked with verifyPassword against stored hashes. When no
 * account has the name, verifyAgainstNothing still does one verification, so both kinds of refusal
 * cost similar work. saveAccount does not repeat the checks of checkSave; it only hashes and
 * writes.
 */
#include "core/users/accounts.h"

#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/db/data_folder_setup.h"
#include "core/users/password_hash.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

QString flagColumn(int flag)
{
    // Example: flag 15 gives "ac15", the column matchSalesperson also selects.
    return u"ac"_s + QString::number(flag);
}

Account accountFrom(const QSqlQuery& query)
{
    Account account;
    account.usrname = query.value(u"usrname"_s).toString();
    account.passwd = query.value(u"passwd"_s).toString();
    account.name = query.value(u"name"_s).toString();
    account.per_no = query.value(u"per_no"_s).toString();
    account.type_user = query.value(u"type_user"_s).toString();
    // Any nonzero value sets a flag; NULL or 0 clears it.
    for (int flag = 1; flag <= kFlagCount; ++flag)
        account.flags[static_cast<size_t>(flag - 1)] = query.value(flagColumn(flag)).toInt() != 0;
    return account;
}

bool exists(Db& db, const QString& sql, const Binds& binds)
{
    // A statement that fails counts the same as one that finds no row.
    auto query = db.trySelect(sql, binds);
    return query && query->next();
}

bool tooLong(const QString& text)
{
    return text.size() > kMaxLoginLength;
}

}  // namespace

QList<Account> readAccounts(Db& db)
{
    QList<Account> accounts;
    QSqlQuery query = db.select(u"select * from market order by per_no"_s);
    while (query.next())
        accounts.append(accountFrom(query));
    return accounts;
}

std::optional<qsizetype> findLogin(const QList<Account>& accounts, const QString& name, const QString& password)
{
    bool nameFound = false;
    // The loop goes on after a name match whose password fails, so every account with that name in
    // any letter case has its password tried, in list order.
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        // Only the account of that name pays for a hash verification.
        if (accounts[i].usrname.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        nameFound = true;
        if (verifyPassword(password, accounts[i].passwd))
            return i;
    }
    // A name no account has takes as long to refuse as a wrong password.
    if (!nameFound)
        verifyAgainstNothing(password);
    return std::nullopt;
}

std::optional<QString> staffName(Db& db, const QString& staffNo)
{
    // value(1) is sale_name; when several rows match, the first one returned is used.
    QSqlQuery query = db.select(
        u"select sale_no, sale_name from sale where sale_no = :sale_no order by sale_no"_s, {{u":sale_no"_s, staffNo}});
    if (!query.next())
        return std::nullopt;
    return query.value(1).toString();
}

std::optional<Salesperson> matchSalesperson(Db& db, const QString& name, const QString& password)
{
    // usrname compares with the column's own (binary) collation: letter case counts.
    QSqlQuery query = db.select(u"select usrname, passwd, ac15, per_no, name from market where usrname = :usrname"_s,
        {{u":usrname"_s, name.trimmed()}});
    bool nameFound = false;
    // Every row with exactly that name is tried, and the first whose hash verifies gives the
    // result.
    while (query.next()) {
        nameFound = true;
        if (verifyPassword(password, query.value(1).toString()))
            return Salesperson {query.value(3).toString(), query.value(4).toString()};
    }
    if (!nameFound)
        verifyAgainstNothing(password);
    return std::nullopt;
}

bool hasDefaultAdminPassword(Db& db)
{
    // A missing admin row gives a null value and returns false without any hashing.
    const QVariant hash = db.scalar(u"select passwd from market where usrname = 'admin'"_s);
    return !hash.isNull() && verifyPassword(DataFolderOptions::defaultAdminPassword(), hash.toString());
}

int administratorCount(Db& db)
{
    // type_user is matched as the text "1"; the default 0 is returned when the scalar gives
    // nothing.
    return db.scalar(u"select count(*) from market where type_user = :type"_s, {{u":type"_s, u"1"_s}}, 0).toInt();
}

SaveProblem checkSave(Db& db, const AccountInput& input, const std::optional<EditedAccount>& edited)
{
    // The staff checks here apply only when adding. On edit, per_no uniqueness is checked further
    // down, leaving out the edited row.
    if (!edited) {
        if (!exists(db, u"select sale_no from sale where sale_no = :sale_no"_s, {{u":sale_no"_s, input.per_no}}))
            return SaveProblem::UnknownStaff;
        if (exists(db, u"select per_no from market where per_no = :per_no"_s, {{u":per_no"_s, input.per_no}}))
            return SaveProblem::StaffHasAccount;
    }
    if (input.usrname.isEmpty())
        return SaveProblem::EmptyLoginName;
    // Lengths are QString sizes. Example: a 17-character login name is refused and a 16-character
    // one passes.
    if (tooLong(input.usrname) || tooLong(input.password))
        return SaveProblem::TooLong;
    // A new password, on a new account or typed over the stored one.
    if ((!edited || !input.password.isEmpty()) && input.password.size() < kMinPasswordLength)
        return SaveProblem::PasswordTooShort;
    // On edit an empty password skips the length rule, and passwordAgain must then be empty too;
    // leaving both blank keeps the stored hash.
    if (input.password != input.passwordAgain)
        return SaveProblem::PasswordsDiffer;
    // Login names stay unique whatever the letter case, as the login matches them.
    const QString otherAccounts = edited ? u" and usrname <> :key"_s : QString();
    Binds nameBinds {{u":usrname"_s, input.usrname}};
    if (edited)
        nameBinds.append({u":key"_s, edited->usrname});
    // The edited row is left out by a case-sensitive usrname <> :key, so renaming "Bob" to "BOB"
    // does not clash with itself.
    if (exists(db, u"select usrname from market where usrname = :usrname collate nocase"_s + otherAccounts, nameBinds))
        return SaveProblem::LoginNameTaken;
    if (edited) {
        if (exists(db, u"select per_no from market where per_no = :per_no and usrname <> :key"_s,
                {{u":per_no"_s, input.per_no}, {u":key"_s, edited->usrname}}))
            return SaveProblem::StaffHasAccount;
        // wasAdministrator is the state from when editing began. Together with it, a stored count
        // of 1 is taken to mean that this account is the only administrator.
        if (edited->wasAdministrator && input.type_user != 1 && administratorCount(db) <= 1)
            return SaveProblem::LastAdministrator;
    }
    return SaveProblem::None;
}

bool saveAccount(Db& db, const AccountInput& input, const std::optional<EditedAccount>& edited, const Tr& failure)
{
    Row row {
        {u"per_no"_s, input.per_no},
        {u"name"_s, input.name},
        {u"usrname"_s, input.usrname},
    };
    // When the password is kept, passwd is left out of the row, so the update never touches the
    // stored hash.
    const bool keepPassword = edited && input.password.isEmpty();
    QString hash;
    if (!keepPassword) {
        hash = hashPassword(input.password);
        // An empty hash counts as a hashing failure: the user is told through inform and nothing
        // is written.
        if (hash.isEmpty()) {
            inform(failure);
            return false;
        }
        row.append({u"passwd"_s, hash});
    }
    row.append({u"type_user"_s, QString::number(input.type_user)});
    for (int flag = 1; flag <= kFlagCount; ++flag)
        row.append({flagColumn(flag), input.flags[static_cast<size_t>(flag - 1)] ? 1 : 0});
    // On edit the row is matched by the login name held when editing began, so a changed usrname
    // is written over that old key.
    return db.write(failure, [&](Tx& tx) {
        if (!edited) {
            tx.insert(u"market"_s, row);
            return;
        }
        tx.update(u"market"_s, row, u"where usrname = :key"_s, {{u":key"_s, edited->usrname}});
    });
}

bool deleteAccount(Db& db, const QString& staffNo, const Tr& failure)
{
    return db.write(failure, [&](Tx& tx) {
        // Deletes every account row that has this staff code.
        tx.exec(u"delete from market where per_no = :per_no"_s, {{u":per_no"_s, staffNo}});
    });
}

}  // namespace korvel
