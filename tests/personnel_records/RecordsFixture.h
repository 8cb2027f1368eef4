#pragma once
// What the side-record tests share: a database with payroll type 1 active, the
// folder's procedures registered, stand-ins for the other folders' procedures, and
// rows of employees and vocabularies.
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel_records/Register.h"
#include "platform/Fecha.h"
#include "platform/PrintQString.h"
#include "server/TypeDbFixture.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace recordstest {

using namespace qz;
using qz::ui::TestSeam;
using qz::ui::Window;

inline QStringList &calls()
{
    static QStringList c;
    return c;
}

// Registers `name` as a procedure that records its call and runs `handler`.
inline void fake(const QString &name, std::function<void()> handler = {})
{
    ui::registerProcedure(name, [name, handler] {
        calls() << name;
        if (handler)
            handler();
    });
}

struct Employee {
    QString ficha;
    QString estado = QStringLiteral("Activo");
    qint32 fecing = 0;
    QString cedula = {};
    qint32 fechaReiVac = 0;
};

inline void addEmployee(const Employee &e)
{
    data::Table per(PER);
    PER.clear();
    PER.FICHA = e.ficha;
    PER.CEDULA = e.cedula.isEmpty() ? QStringLiteral("V-") + e.ficha : e.cedula;
    PER.APELLIDOS = QStringLiteral("Apellido ") + e.ficha;
    PER.NOMBRES = QStringLiteral("Nombre");
    PER.APENOM = PER.APELLIDOS + QStringLiteral(",Nombre");
    PER.ESTADO = e.estado;
    PER.FECING = e.fecing;
    PER.FECHAREIVAC = e.fechaReiVac;
    PER.TIPNOM = 1;
    ASSERT_TRUE(per.add()) << per.errorText().toStdString();
}

// The employee as stored.
inline QZNOMPER employee(const QString &ficha)
{
    QZNOMPER saved = PER;
    data::Table per(PER);
    PER.clear();
    PER.FICHA = ficha;
    EXPECT_TRUE(per.fetch(QZNOMPER::KEYPER03)) << ficha.toStdString();
    QZNOMPER out = PER;
    PER = saved;
    return out;
}

inline void addMpe(qint32 code, const QString &descrip)
{
    data::Table mpe(MPE);
    MPE.clear();
    MPE.CODIGO = code;
    MPE.DESCRIP = descrip;
    ASSERT_TRUE(mpe.add()) << mpe.errorText().toStdString();
}

// Makes every change of `table` fail with the database's own error (a trigger).
inline void failWritesOn(const data::TableDef &def)
{
    const QString name = data::Database::sqlName(def);
    QString error;
    if (data::Database::engine() == data::Engine::SQLite) {
        const QString schema = name.contains(QLatin1Char('.')) ? name.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') : QString();
        for (const char *op : {"UPDATE", "DELETE", "INSERT"})
            ASSERT_TRUE(data::Database::exec(QStringLiteral("CREATE TRIGGER %1qz_fail_%2 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END")
                                                 .arg(schema, QLatin1String(op), name.section(QLatin1Char('.'), -1)),
                                             {}, &error))
                << error.toStdString();
    } else {
        ASSERT_TRUE(data::Database::exec(QStringLiteral("CREATE OR REPLACE FUNCTION qz_fail() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'escritura rechazada'; END $$ LANGUAGE plpgsql"), {}, &error))
            << error.toStdString();
        ASSERT_TRUE(data::Database::exec(QStringLiteral("CREATE TRIGGER qz_fail BEFORE INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION qz_fail()").arg(name), {}, &error))
            << error.toStdString();
    }
}

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        TestSeam::uninstall();
        db_ = std::make_unique<test::TestDatabase>(1);
        QString error;
        ASSERT_TRUE(test::makeTypeDatabase(1, &error)) << error.toStdString();
        ASSERT_TRUE(data::Database::setActiveTypeDatabase(data::Database::typeDatabaseName(1), &error))
            << error.toStdString();
        GLO.CODTIP = 1;
        personnel_records::registerPersonnelRecordsProcedures();
        calls().clear();
        PER.clear();
        TestSeam::install();
    }
    void TearDown() override
    {
        TestSeam::uninstall();
        db_.reset();
    }
    // Runs a procedure by name with a request and the scripts queued before.
    int run(const QString &procedure, int request = NoRequest)
    {
        GlobalRequest = request;
        GlobalResponse = NoResponse;
        EXPECT_TRUE(ui::callProcedure(procedure));
        return GlobalResponse;
    }
    std::unique_ptr<test::TestDatabase> db_;
};

} // namespace recordstest
