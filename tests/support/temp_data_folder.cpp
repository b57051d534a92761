#include "temp_data_folder.h"

#include "core/app/app_state.h"
#include "core/app/startup.h"
#include "core/db/data_folder_setup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace korvel::test {
namespace {

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        const QString target = QDir(to).filePath(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    for (const QString& sub : {u"backup"_s, u"CSV"_s, u"picture"_s, u"pict_button"_s, u"pict_money"_s})
        QDir(to).mkpath(sub);
    return true;
}

// Builds the template folder of a kind once per process.
QString templateFolder(TempDataFolder::Content content)
{
    static QTemporaryDir seedDir;
    static QTemporaryDir demoDir;
    static bool seedBuilt = false;
    static bool demoBuilt = false;
    QTemporaryDir& dir = content == TempDataFolder::Content::Demo ? demoDir : seedDir;
    bool& built = content == TempDataFolder::Content::Demo ? demoBuilt : seedBuilt;
    if (!built) {
        DataFolderOptions options;
        options.folder = dir.path();
        options.demo = content == TempDataFolder::Content::Demo;
        const DataFolderResult result = createDataFolder(options);
        if (!result.ok)
            qWarning("cannot build the test data folder: %s", qPrintable(result.error));
        built = result.ok;
    }
    return built ? dir.path() : QString();
}

}  // namespace

TempDataFolder::TempDataFolder(Content content)
{
    const QString source = templateFolder(content);
    if (source.isEmpty() || !m_dir.isValid() || !copyTree(source, m_dir.path()))
        return;
    // APP_PROVIDER.txt names the template's database: point it at the copy.
    QFile provider(QDir(m_dir.path()).filePath(u"APP_PROVIDER.txt"_s));
    if (!provider.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    provider.write(databasePath().toUtf8());
    provider.close();
    m_valid = true;
    qputenv("KORVEL_HOME", m_dir.path().toUtf8());
    applySharedValues();
}

QString TempDataFolder::path() const
{
    return m_dir.path() + u'/';
}

QString TempDataFolder::databasePath() const
{
    return QDir(m_dir.path()).filePath(u"data.s3db"_s);
}

void TempDataFolder::applySharedValues() const
{
    AppState& state = appState();
    state = AppState {};
    loadSharedValues(state, path());
}

void TempDataFolder::exec(const QString& sql) const
{
    const QString name = u"test-fixture"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(databasePath());
        if (!db.open())
            QFAIL(qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        if (!query.exec(sql))
            QFAIL(qPrintable(query.lastError().text() + u" in "_s + sql));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void TempDataFolder::setSetting(const QString& column, const QString& value) const
{
    QString quoted = value;
    quoted.replace(u"'"_s, u"''"_s);
    exec(u"update velmsys set "_s + column + u" = '"_s + quoted + u"'"_s);
    AppState& state = appState();
    if (column == u"langque"_s)
        state.langque = value;
    else if (column == u"lang_bill"_s)
        state.lang_bill = value;
    else if (column == u"have_vat"_s)
        state.have_vat = value;
    else if (column == u"type_vat"_s)
        state.type_vat = value;
}

}  // namespace korvel::test
