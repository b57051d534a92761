#include "core/app/startup.h"

#include "core/app/app_state.h"
#include "core/app/data_home.h"
#include "core/db/connection.h"
#include "core/db/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

QString setupAdvice(const QString& dataFolder)
{
    return u"\n\nสร้างโฟลเดอร์ข้อมูลด้วยคำสั่ง / Create a data folder with:\n    "_s + setupCommandHint(dataFolder);
}

void setDefaults(AppState& state)
{
    state.db_kind = u"3"_s;
    state.db_charset = u"ISO 10646"_s;
    state.vat_rate = 7.0;
    state.branch_no = u"000"_s;
    state.browse_mode = u"0"_s;
    state.new_doc_pickers = u"1"_s;
    state.user_type = 1;
    state.login_name.clear();
    state.print_caller.clear();
    state.view1 = u"0"_s;
    state.line4 = u"1"_s;
    state.view2 = u"1"_s;
}

}  // namespace

StartupResult loadSharedValues(AppState& state, const QString& dataFolder)
{
    StartupResult result;
    state.data_folder = dataFolder;
    state.db_library = dataFolder + u"sqlite3.dll"_s;

    const QString providerPath = providerFilePath(dataFolder);
    QFile provider(providerPath);
    if (!provider.open(QIODevice::ReadOnly | QIODevice::Text)) {
        result.error =
            u"อ่านแฟ้ม %1 ไม่ได้\nCannot read %1"_s.arg(QDir::toNativeSeparators(providerPath)) + setupAdvice(dataFolder);
        return result;
    }
    QString dbPath = QString::fromUtf8(provider.readAll()).trimmed();
    dbPath = QDir::fromNativeSeparators(dbPath);
    if (!dbPath.isEmpty() && QFileInfo(dbPath).isRelative())
        dbPath = QDir(dataFolder).absoluteFilePath(dbPath);
    state.db_path = dbPath;

    setDefaults(state);

    if (!QFileInfo(dbPath).isFile()) {
        result.error = u"ไม่พบฐานข้อมูล %1 (ระบุไว้ใน %2)\nDatabase %1 not found (named in %2)"_s.arg(
                           QDir::toNativeSeparators(dbPath), QDir::toNativeSeparators(providerPath))
                       + setupAdvice(dataFolder);
        return result;
    }
    Db db(u"startup"_s, dbPath);
    if (!db.isOpen()) {
        result.error = u"เปิดฐานข้อมูล %1 ไม่ได้\nCannot open %1: %2"_s.arg(QDir::toNativeSeparators(dbPath), db.openError())
                       + setupAdvice(dataFolder);
        return result;
    }
    if (const QStringList missing = missingTables(db); !missing.isEmpty()) {
        result.error = u"ฐานข้อมูล %1 ไม่มีตาราง %2\nThe database %1 lacks the tables %2"_s.arg(
                           QDir::toNativeSeparators(dbPath), missing.join(u", "_s))
                       + setupAdvice(dataFolder);
        return result;
    }

    if (auto query = db.trySelect(u" select of_no, of_name , of_add1, of_add2, langque, lang_bill from velmsys "_s);
        query && query->next()) {
        state.langque = query->value(u"langque"_s).toString();
        state.lang_bill = query->value(u"lang_bill"_s).toString();
    }
    if (auto query = db.trySelect(u"select have_vat,type_vat,view1,line1,hide_date,line4 from velmsys"_s);
        query && query->next()) {
        state.have_vat = query->value(0).toString();
        state.type_vat = query->value(1).toString();
    }
    // The menu captions read the language once more; a failed read means Thai.
    if (auto query = db.trySelect(u" select langque from velmsys "_s)) {
        if (query->next())
            state.langque = query->value(0).toString();
    } else {
        state.langque = u"0"_s;
    }
    result.databaseReady = true;
    return result;
}

}  // namespace korvel
