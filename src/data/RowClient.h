#pragma once
// Inside the data layer only: the engine's own client under the calling thread's Qt
// connection, which Database keeps with the connection (opened, dropped and closed with
// it) and readRows (Rows.cpp) reads through.
#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <cstddef>
#include <map>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace qz::data {

// Past this many statements kept on a connection, it forgets them and prepares again.
constexpr size_t kMaxStatements = 512;

struct RowClient {
    sqlite3 *sqlite = nullptr;
    pg_conn *pg = nullptr;
    // The statements prepared on it by text (PostgreSQL: the prepared statement's name
    // and how many values it takes).
    struct PgStatement {
        QByteArray name;
        int params = 0;
    };
    std::map<QString, sqlite3_stmt *> sqliteRows;
    std::map<QString, PgStatement> pgRows;
    quint64 pgRowsMade = 0;

    // `deallocate`: the server forgets PostgreSQL's too (a closing session needs not).
    void dropStatements(bool deallocate);
};

// The calling thread's client, its connection first brought in line with the settings;
// null when the connection is not open, with why in *openError.
RowClient *threadRowClient(QString *openError);

// A failed libpq result as Qt's driver reports one: the server's text and SQLSTATE.
// Frees `r`; always false.
bool pgFailure(QSqlError *error, pg_result *r);

} // namespace qz::data
