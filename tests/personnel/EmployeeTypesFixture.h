#pragma once
// A database with payroll types 1 and 2 (type 1 active), the logged-in user "TEST"
// with access to both, and helpers that add an employee and its records.
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "server/TypeDbFixture.h"
#include "support/TestDb.h"
#include "ui/TestSeam.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace qz::test {

class EmployeeTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<TestDatabase>(sistema());
        QString error;
        for (int code : {1, 2}) {
            if (sistema() != 0) {
                ASSERT_TRUE(makeTypes(code, &error)) << error.toStdString();
            }
            data::Table tip(TIP), cse(CSE);
            TIP.clear();
            TIP.CODTIP = code;
            TIP.DESCRIP = code == 1 ? QStringLiteral("Semanal") : QStringLiteral("Quincenal");
            ASSERT_TRUE(tip.add());
            CSE.clear();
            CSE.CODUSER = QStringLiteral("TEST");
            CSE.CODTIP = code;
            ASSERT_TRUE(cse.add());
        }
        if (sistema() != 0) {
            ASSERT_TRUE(data::Database::setActiveTypeDatabase(data::Database::typeDatabaseName(1), &error))
                << error.toStdString();
        }
        GLO.CODTIP = 1;
        GLO.CODUSER = QStringLiteral("TEST");
        DCT.BORRAPER = 1;
        setPermissions(QString(100, QLatin1Char('1')));
        ui::TestSeam::install();
        fillFixture();
    }
    // The test's own procedures and rows, once the database is ready (not after a skip
    // or a failed set-up).
    virtual void fillFixture() {}
    void TearDown() override
    {
        ui::TestSeam::uninstall();
        db_.reset();
    }
    virtual int sistema() const { return 1; }

    // The type's database with every per-type table, created in one transaction.
    static bool makeTypes(int code, QString *error)
    {
        using data::Database;
        const QString name = Database::typeDatabaseName(code);
        if (!Database::createTypeDatabase(name, error))
            return false;
        return Database::withTypeDatabase(name, [&] {
            data::Transaction tr;
            for (const data::TableDef *t : data::allTables())
                if (t->scope == data::Scope::PerType)
                    for (const QString &sql : Database::createStatements(*t, name))
                        if (!Database::exec(sql, {}, error))
                            return false;
            return tr.commit();
        }, error);
    }

    static void setPermissions(const QString &permisos)
    {
        data::Table sec(SEC);
        SEC.clear();
        SEC.CODUSER = QStringLiteral("TEST");
        if (sec.fetch(QZNOMSEC::KEYSEC01)) {
            SEC.PERMISOS = permisos;
            ASSERT_TRUE(sec.put());
        } else {
            SEC.clear();
            SEC.CODUSER = QStringLiteral("TEST");
            SEC.PERMISOS = permisos;
            ASSERT_TRUE(sec.add());
        }
    }

    // An employee of the active type with one row in each of its side records.
    static void addEmployee(const QString &ficha, const QString &estado = QStringLiteral("Activo"),
                            const QString &apenom = QStringLiteral("PEREZ,JUAN"))
    {
        data::Table per(PER);
        PER.clear();
        PER.FICHA = ficha;
        PER.APENOM = apenom;
        PER.CEDULA = QStringLiteral("V-") + ficha;
        PER.ESTADO = estado;
        PER.TIPNOM = GLO.CODTIP;
        PER.FECING = 80000;
        PER.SUESAL = Decimal::fromString(QStringLiteral("1234.56"));
        ASSERT_TRUE(per.add()) << per.errorText().toStdString();
    }

    static void addRecords(const QString &ficha, int nota)
    {
        data::Table pca(PCA), fam(DFA), nta(NTA), pta(PTA), mdt(MDT);
        PCA.clear();
        PCA.FICHA = ficha;
        PCA.ID = 1;
        PCA.VALOR = QStringLiteral("1,234.50");
        ASSERT_TRUE(pca.add());
        DFA.clear();
        DFA.FICHA = ficha;
        DFA.NOM_FAM = QStringLiteral("HIJO");
        DFA.CONTROL = nota * 10;
        DFA.FEC_NAC = 80000;
        ASSERT_TRUE(fam.add());
        NTA.clear();
        NTA.FICHA = ficha;
        NTA.NRONOTA = nota;
        NTA.DESNOTA = QStringLiteral("nota ") + ficha;
        ASSERT_TRUE(nta.add());
        for (int i = 0; i < 3; ++i) {
            PTA.clear();
            PTA.FICHA = ficha;
            PTA.CODCON = i + 1;
            PTA.FECHA = 80000 + i;
            PTA.MONTOTOTAL = Decimal::fromString(QStringLiteral("10.25"));
            ASSERT_TRUE(pta.add());
        }
        MDT.clear();
        MDT.CODNOM = 7;
        MDT.FICHA = ficha;
        ASSERT_TRUE(mdt.add());
    }

    static void addRun(int codnom, const QString &status)
    {
        data::Table hmv(HMV);
        HMV.clear();
        HMV.CODNOM = codnom;
        HMV.STATUS = status;
        HMV.CODTIP = GLO.CODTIP;
        ASSERT_TRUE(hmv.add());
    }

    // Rows of `t` in type `code`'s database (with `where` on the employee number).
    static qint64 rowsIn(int code, const data::TableDef &t, const QString &ficha)
    {
        qint64 n = -1;
        auto count = [&] {
            n = countRows(t, QStringLiteral("\"FICHA\" = ?"), {ficha});
            return true;
        };
        if (data::Database::sistema() == 0)
            count();
        else
            data::Database::withTypeDatabase(data::Database::typeDatabaseName(code), count);
        return n;
    }

    // One column of the employee's row in type `code`'s database.
    static QString perValue(int code, const QString &ficha, const QString &column)
    {
        QString v;
        data::Database::withTypeDatabase(data::Database::typeDatabaseName(code), [&] {
            QSqlQuery q;
            if (data::Database::exec(q, QStringLiteral("SELECT \"%1\" FROM %2 WHERE \"FICHA\" = ?")
                                            .arg(column, data::Database::sqlName(QZNOMPER::def())),
                                     {ficha}, nullptr)
                && q.next())
                v = q.value(0).toString();
            q.finish();
            return true;
        });
        return v;
    }

    std::unique_ptr<TestDatabase> db_;
};

} // namespace qz::test
