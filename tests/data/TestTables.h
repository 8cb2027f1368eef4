#pragma once
// Small tables of the data tests only: a per-type table with every field type, a
// unique text key, a non-unique key and one with a descending component, and a
// company table for transactions that span the main and the type's database.
#include "data/Database.h"
#include "data/Dictionary.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace qztest {

#define QZTSTPER_FIELDS(F)    \
    F(FICHA, Text, 10, 0)     \
    F(NOMBRE, Text, 30, 0)    \
    F(CODIGO, FixedText, 6, 0) \
    F(TIPNOM, Long, 0, 0)     \
    F(SUELDO, Decimal, 17, 2) \
    F(FECING, Date, 0, 0)     \
    F(HORA, Time, 0, 0)       \
    F(NIVEL, Short, 0, 0)     \
    F(MARCA, Byte, 0, 0)
#define QZTSTPER_KEYS(K)              \
    K(KEYTST01, Unique, "FICHA")      \
    K(KEYTST02, Dup, "NOMBRE")        \
    K(KEYTST03, Dup, "TIPNOM,-FECING") \
    K(KEYTST04, Dup, "CODIGO")
QZ_DECLARE_TABLE(QZTSTPER, TSP, PerType)

#define QZTSTCIA_FIELDS(F) \
    F(CODIGO, Long, 0, 0)  \
    F(NOMBRE, Text, 20, 0)
#define QZTSTCIA_KEYS(K) K(KEYCIA01, Unique, "CODIGO")
QZ_DECLARE_TABLE(QZTSTCIA, TSC, Company)

// Creates the per-type database of `codtip` with the test tables (nothing in mode 0,
// where the main tables include them).
bool createTypeTables(int codtip, QString *error = nullptr);

// Mode 1 database with payroll type 1 active and its test tables created.
struct TypeOne {
    qz::test::TestDatabase db{1};
    TypeOne()
    {
        QString error;
        EXPECT_TRUE(createTypeTables(1, &error)) << qPrintable(error);
        EXPECT_TRUE(qz::data::Database::setActiveTypeDatabase(qz::data::Database::typeDatabaseName(1), &error))
            << qPrintable(error);
    }
};

// Runs one statement and returns the first column of its first row.
QVariant scalar(const QString &sql, const QVariantList &binds = {});

} // namespace qztest
