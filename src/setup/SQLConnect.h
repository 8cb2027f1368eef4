#pragma once
// The connection lines of SQLCONNECT: BrowseSQLConnect lists them, UpdateSQLConnect
// adds, changes or deletes one. Only records 1 and 2 mean anything; the program
// itself never reads them. A line keeps its four comma-separated fields, but the
// password field stays empty: the server password lives in the PostgreSQL password
// file, never in a table.
#include <QString>

namespace qz::setup {

// True when the line's fourth field (the password) holds anything.
bool connectionLineHasPassword(const QString &line);

void BrowseSQLConnect();
void UpdateSQLConnect();

void registerConnectionProcedures();

} // namespace qz::setup
