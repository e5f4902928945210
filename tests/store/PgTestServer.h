#pragma once
#include <QString>

// The PostgreSQL server of the test run. Under CTest a fixture starts one server for all
// tests (KOVALIX_PGTEST_INFO names its info file); a test program run by hand starts its own
// and stops it when it ends.
namespace PgTestServer {
// Empty when the server is up; otherwise why it is not (the tests skip with that text).
QString unavailable();
int port();
// A new empty database on the server; its ADO connection string.
QString newDatabase();
// The connection string of `database` on the server.
QString connectionString(const QString &database);
}  // namespace PgTestServer
