/*
 * Copies a PostgreSQL database into a file by running pg_dump as a child process, passing the
 * password file, connect timeout and SSL mode through its environment. The dump is written to a
 * ".partial" file beside the target and renamed onto it only after pg_dump exits normally with
 * code 0, so a failed or timed-out dump leaves any earlier copy at the target in place.
 */
#include "core/db/server_backup.h"

#include "core/db/engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// A shop's database copies in seconds; a server far away may take minutes.
constexpr int kDumpTimeoutMs = 15 * 60 * 1000;

}  // namespace

QString serverDumpProgram()
{
    // Empty when pg_dump is not found on the search path.
    return QStandardPaths::findExecutable(u"pg_dump"_s);
}

QString dumpServerDatabase(const QString& address, const QString& dataFolder, const QString& targetPath)
{
    const ServerAddress server = parseServerAddress(address);
    if (!server.isValid())
        return server.error;
    const QString program = serverDumpProgram();
    if (program.isEmpty())
        return u"pg_dump is not installed"_s;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString passwordFile = serverPasswordFilePath(dataFolder);
    // A password file that exists but has a problem stops the copy before pg_dump runs.
    if (!dataFolder.isEmpty() && QFileInfo::exists(passwordFile)) {
        if (const QString problem = passwordFileProblem(passwordFile); !problem.isEmpty())
            return problem;
        environment.insert(u"PGPASSFILE"_s, passwordFile);
    }
    // Bounds connecting to ten seconds, apart from the fifteen minutes the whole dump may take.
    environment.insert(u"PGCONNECT_TIMEOUT"_s, u"10"_s);
    if (!server.sslMode.isEmpty())
        environment.insert(u"PGSSLMODE"_s, server.sslMode);
    if (!QDir().mkpath(QFileInfo(targetPath).absolutePath()))
        return u"cannot create the folder "_s + QFileInfo(targetPath).absolutePath();

    const QString partial = targetPath + u".partial"_s;
    // Removes a partial file left by an earlier run.
    QFile::remove(partial);
    // With --no-password a missing password fails at once instead of waiting for a prompt until
    // the timeout.
    QStringList arguments {u"--format=custom"_s, u"--no-password"_s, u"--file="_s + partial, u"--host="_s + server.host,
        u"--port="_s + QString::number(server.port), u"--dbname="_s + server.database};
    if (!server.user.isEmpty())
        arguments << u"--username="_s + server.user;
    QProcess dump;
    dump.setProcessEnvironment(environment);
    dump.start(program, arguments);
    const bool finished = dump.waitForFinished(kDumpTimeoutMs);
    if (!finished || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        if (!finished)
            dump.kill();
        const QString words = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        QFile::remove(partial);
        return words.isEmpty() ? u"pg_dump failed"_s : words;
    }
    // QFile::rename does not replace an existing file, so the old copy goes first.
    QFile::remove(targetPath);
    if (!QFile::rename(partial, targetPath)) {
        QFile::remove(partial);
        return u"cannot write "_s + targetPath;
    }
    return {};
}

}  // namespace korvel
