/*
 * Helpers for the user tests. They build flag arrays from flag numbers and insert account rows,
 * with hashed passwords and one ac column per flag, into the temporary folder's database. They
 * also decide whether a main-window command can be chosen by walking up through the menus that
 * hold it. The remaining helpers find the visible login window and scan every table value for
 * passwords stored in clear.
 */
#include "users_fixture.h"

#include "core/users/password_hash.h"
#include "temp_data_folder.h"
#include "ui/shell/cmain.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace korvel::test {
namespace {

// Hashing costs a tenth of a second: one hash per password per test run.
QString cachedHash(const QString& password)
{
    // The cache is static, so it lasts across all test functions in one process and each distinct
    // password is hashed once.
    static QHash<QString, QString> hashes;
    auto found = hashes.constFind(password);
    if (found == hashes.constEnd())
        found = hashes.insert(password, hashPassword(password));
    return *found;
}

QString quoted(const QString& text)
{
    // Single quotes are doubled for SQL, so a name such as O'Neil becomes 'O''Neil'.
    QString escaped = text;
    escaped.replace(u"'"_s, u"''"_s);
    return u"'"_s + escaped + u"'"_s;
}

}  // namespace

AccountFlags flagsOf(const QList<int>& allowed)
{
    // Flag number n sets index n - 1; for example {7, 15} sets indexes 6 and 14.
    AccountFlags flags {};
    for (int flag : allowed)
        flags[static_cast<size_t>(flag - 1)] = true;
    return flags;
}

void addAccount(const TempDataFolder& folder, const QString& usrname, const QString& password, const QString& staffNo,
    const QString& name, const QString& typeUser, const AccountFlags& flags)
{
    QStringList columns {u"usrname"_s, u"passwd"_s, u"name"_s, u"per_no"_s, u"type_user"_s};
    QStringList values {quoted(usrname), quoted(cachedHash(password)), quoted(name), quoted(staffNo), quoted(typeUser)};
    // Each flag n becomes a column acn holding 1 or 0, for flags 1 through kFlagCount.
    for (int flag = 1; flag <= kFlagCount; ++flag) {
        columns << u"ac"_s + QString::number(flag);
        values << (flags[static_cast<size_t>(flag - 1)] ? u"1"_s : u"0"_s);
    }
    folder.exec(u"insert into market ("_s + columns.join(u',') + u") values ("_s + values.join(u',') + u")"_s);
}

bool reachable(QAction* action)
{
    if (!action || !action->isEnabled())
        return false;
    // Every menu holding the action must itself be reachable through its menuAction. The check
    // recurses up to the top level, while holders that are not menus are ignored.
    for (QObject* holder : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder); menu && !reachable(menu->menuAction()))
            return false;
    }
    return true;
}

bool reachable(const Tmain& window, const QString& command)
{
    return reachable(window.command(command));
}

QWidget* openLoginWindow()
{
    // The window is matched by object name and visibility; nullptr is returned when none is shown.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"Tpassword_advance"_s && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QStringList clearTextFindings(const TempDataFolder& folder, const QStringList& secrets)
{
    QStringList findings;
    const QString name = u"clear-text-scan"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(folder.databasePath());
        db.open();
        for (const QString& table : db.tables()) {
            QSqlQuery query(u"select * from "_s + table, db);
            while (query.next()) {
                const QSqlRecord record = query.record();
                for (int column = 0; column < record.count(); ++column) {
                    const QString value = record.value(column).toString();
                    for (const QString& secret : secrets) {
                        // Empty secrets are skipped, since every value contains the empty string.
                        if (!secret.isEmpty() && value.contains(secret))
                            findings << table + u'.' + record.fieldName(column) + u": "_s + value;
                    }
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return findings;
}

}  // namespace korvel::test
