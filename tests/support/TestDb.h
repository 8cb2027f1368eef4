#pragma once
// A fresh data folder and database for one test, on the engine chosen by
// QZ_TEST_ENGINE (sqlite, the default, or postgresql). PostgreSQL tests get a
// database of their own on the server named by QZ_TEST_PG_HOST / QZ_TEST_PG_PORT /
// QZ_TEST_PG_USER, dropped afterwards; without a server they skip.
#include "data/Database.h"

#include <QString>
#include <memory>

namespace qz::test {

bool usingPostgres();
bool postgresAvailable();

// PostgreSQL: the server ends the calling thread's session, as an administrator or a
// restart of the server would, from a connection of its own; returns once the session
// is gone. False (and why in *error) when it could not.
bool endThisSession(QString *error = nullptr);

// PostgreSQL: the calling thread's session goes as an immediate restart of the server
// leaves it: a warning, then the connection closed, which libpq finds only part by part.
// False (and why in *error) when there is no session to cut.
bool cutThisSession(QString *error = nullptr);

// Runs one statement as the test server's superuser, on its maintenance database.
bool asServerSuperuser(const QString &sql, QString *error = nullptr);

// The test server's address where it asks for passwords (scram-sha-256 over TCP, on
// QZ_TEST_PG_PORT): QZ_TEST_PG_SCRAM_HOST, empty when none is configured.
QString scramHost();

class TestDatabase {
public:
    // Configures qz::data::Database for `sistema` (0, 1, 2) in a new temporary
    // folder, writes a Sistemas.ini there (RutaDatos = folder/datos, the
    // BaseDatos section, the installation's first user TEST/CLAVE1), points
    // GLO.RUTAPROG and GLO.RUTA at it, resets the globals and creates the main tables.
    explicit TestDatabase(int sistema = 1);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;

    const QString &folder() const;      // start-up folder (Sistemas.ini)
    QString dataFolder() const;         // folder/datos
    data::Engine engine() const;
    const data::ConnectionSettings &settings() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qz::test

// Skips the current test when PostgreSQL was asked for but no server is configured.
#define QZ_REQUIRE_DB()                                                              \
    do {                                                                             \
        if (::qz::test::usingPostgres() && !::qz::test::postgresAvailable())         \
            GTEST_SKIP() << "no PostgreSQL test server (QZ_TEST_PG_HOST)";           \
    } while (0)
