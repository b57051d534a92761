#pragma once

#include <QString>
#include <QStringList>

namespace korvel::test {

// What a Korvel program printed and how it ended (-1: it crashed or did not
// end in time).
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs korvel-setup, korvel-bench or korvel from the build's program folder
// (beside the program KORVEL_SETUP names) and waits for it to end.
ProgramRun runProgram(const char* program, const QStringList& arguments, int timeoutMs = 280000);

}  // namespace korvel::test
