/*
 * Starts a sibling program from the folder of the executable that KORVEL_SETUP names and waits up
 * to timeoutMs. It returns the exit code and the UTF-8 output; on timeout the default result is
 * returned.
 */
#include "programs.h"

#include <QFileInfo>
#include <QProcess>

namespace korvel::test {

ProgramRun runProgram(const char* program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.start(QFileInfo(qEnvironmentVariable("KORVEL_SETUP")).absolutePath() + u'/' + QString::fromLatin1(program),
        arguments);
    ProgramRun result;
    if (!process.waitForFinished(timeoutMs))
        return result;
    // A crash counts as -1 rather than as whatever exitCode() reports.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

}  // namespace korvel::test
