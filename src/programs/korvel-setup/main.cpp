// korvel-setup: prepares a data folder (database, text files, pictures).
#include "core/db/data_folder_setup.h"
#include "core/db/engine.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

// Usage errors return 2, failed work returns 1 and success returns 0. All option checks run before
// anything is written.
int main(int argc, char* argv[])
{
    // The pictures are drawn with fonts, which need a GUI application; no
    // window is ever shown, so run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"korvel-setup"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Creates a ready Korvel data folder."_s);
    parser.addHelpOption();
    const QCommandLineOption dataDir(u"data-dir"_s, u"The data folder to create."_s, u"DIR"_s);
    const QCommandLineOption demo(u"demo"_s, u"Add a small demo shop."_s);
    const QCommandLineOption force(u"force"_s,
        u"Make a new database where one exists. The existing database is never deleted: it is moved aside under "
        u"a dated name (data-replaced-<date>-<time>.s3db), and never while a program has it open."_s);
    const QCommandLineOption providerOnly(u"provider-only"_s,
        u"Only write APP_PROVIDER.txt, naming the folder's data.s3db (or the file given with --database) after "
        u"checking that it is a Korvel database. No database is made or changed."_s);
    const QCommandLineOption database(
        u"database"_s, u"With --provider-only: the database file APP_PROVIDER.txt names."_s, u"FILE"_s);
    const QCommandLineOption adminPassword(u"admin-password"_s,
        u"Password of the administrator account 'admin' (default %1)."_s.arg(
            korvel::DataFolderOptions::defaultAdminPassword()),
        u"PASSWORD"_s, korvel::DataFolderOptions::defaultAdminPassword());
    const QCommandLineOption generate(u"generate"_s,
        u"Fill the database with a generated shop of three years: 'large' (100,000 products, 2,000,000 sale "
        u"lines) or 'small' (a hundredth of that). With --postgres the shop is generated into a temporary file "
        u"and copied to the server in the same one transaction: the same shop as in a file."_s,
        u"SIZE"_s);
    const QCommandLineOption postgres(u"postgres"_s,
        u"Make the database on a PostgreSQL server instead of data.s3db: postgresql://user@host:port/database. "
        u"The password is never part of the address: it comes from the standard password file (~/.pgpass or "
        u"PGPASSFILE) or from APP_PGPASS.txt in the data folder, readable only by its owner. A database that "
        u"already holds Korvel tables is refused; with --force they are moved into a schema of their own "
        u"(korvel_replaced_<date>_<time>), never deleted. With --data-dir the folder is made too and its "
        u"APP_PROVIDER.txt names the address."_s,
        u"URL"_s);
    parser.addOptions({dataDir, demo, force, providerOnly, database, adminPassword, generate, postgres});
    // process() answers --help itself and exits on unknown options.
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    // Either option alone is enough. With only --postgres, the folder stays empty and selects the
    // server path below.
    if (!parser.isSet(dataDir) && !parser.isSet(postgres)) {
        err << "korvel-setup: --data-dir DIR (or --postgres URL) is required\n";
        return 2;
    }
    if (parser.isSet(postgres) && (parser.isSet(providerOnly) || parser.isSet(database))) {
        err << "korvel-setup: --postgres makes a database; leave out --provider-only and --database\n";
        return 2;
    }
    // --provider-only is handled before the lone --database check, so --database is accepted only
    // together with it.
    if (parser.isSet(providerOnly)) {
        if (parser.isSet(demo) || parser.isSet(force) || parser.isSet(generate)) {
            err << "korvel-setup: --provider-only changes no database; leave out --demo, --force and --generate\n";
            return 2;
        }
        const korvel::DataFolderResult result =
            korvel::writeProviderFile(parser.value(dataDir), parser.value(database));
        if (!result.ok) {
            err << "korvel-setup: " << result.error << '\n';
            return 1;
        }
        out << "APP_PROVIDER.txt names " << result.databasePath << '\n';
        return 0;
    }
    if (parser.isSet(database)) {
        err << "korvel-setup: --database goes with --provider-only\n";
        return 2;
    }
    korvel::DataFolderOptions options;
    options.folder = parser.value(dataDir);
    options.demo = parser.isSet(demo);
    options.force = parser.isSet(force);
    options.adminPassword = parser.value(adminPassword);
    options.serverAddress = parser.value(postgres);
    // The address is checked before any work, so a malformed URL never reaches the server code.
    if (parser.isSet(postgres) && !korvel::isServerAddress(options.serverAddress)) {
        err << "korvel-setup: --postgres takes an address postgresql://user@host:port/database\n";
        return 2;
    }
    if (parser.isSet(generate)) {
        // The result is tested as a bool below. Any name other than the two accepted ones gives an
        // empty result.
        options.generate = korvel::shopSizeFromName(parser.value(generate));
        if (!options.generate) {
            err << "korvel-setup: --generate takes 'small' or 'large'\n";
            return 2;
        }
        if (options.demo) {
            err << "korvel-setup: --generate makes its own shop; leave out --demo\n";
            return 2;
        }
    }

    QElapsedTimer timer;
    timer.start();
    // An empty folder means that only --postgres was given, so only the server database is made.
    // Otherwise createDataFolder makes the folder, with or without a server address.
    const korvel::DataFolderResult result =
        options.folder.isEmpty() ? korvel::createServerDatabase(options) : korvel::createDataFolder(options);
    // Printed before the success check, so the location of the moved database is reported even
    // when the new one failed.
    if (!result.movedAside.isEmpty())
        out << "The earlier database was moved to " << result.movedAside << '\n';
    if (!result.ok) {
        err << "korvel-setup: " << result.error << '\n';
        return 1;
    }
    out << "Created " << result.databasePath;
    if (options.generate)
        out << " in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s";
    out << '\n';
    return 0;
}
