#pragma once

namespace korvel {

class Db;

// While an object of this class lives, the statements with bound values that
// a connection runs inside its writes (Tx::exec, insert, update) are kept
// prepared on a server and run again from there. The server's driver
// otherwise prepares, runs and releases each statement: three round trips
// where one does. A step that runs the same statements every time (a bill's
// start, a received line's save) keeps them for the connection's life.
// Nothing changes on SQLite, which prepares in the program itself.
//
// A kept statement's rows are valid until the same statement runs again: a
// step that holds them keeps its own reads in order (as Statement asks).
class KeptStatements {
public:
    explicit KeptStatements(Db& db);
    ~KeptStatements();
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;

private:
    Db& m_db;
};

}  // namespace korvel
