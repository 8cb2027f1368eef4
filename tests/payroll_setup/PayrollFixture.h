#pragma once
// A payroll type's database (type 1 active) with the seam installed and this folder's
// procedures registered, plus small helpers to put employees in and read them back.
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/Register.h"
#include "platform/PrintQString.h"
#include "server/TypeDbFixture.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace qz::test {

class PayrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<TestDatabase>(1);
        ASSERT_TRUE(makeTypeDatabase(1));
        ASSERT_TRUE(data::Database::setActiveTypeDatabase(data::Database::typeDatabaseName(1)));
        GLO.CODTIP = 1;
        ui::TestSeam::install();
        payroll_setup::registerPayrollSetupProcedures();
    }
    void TearDown() override
    {
        ui::TestSeam::uninstall();
        db_.reset();
    }

    // Adds an employee; `fill` sets further fields.
    static void addEmployee(const QString &ficha, const std::function<void(QZNOMPER &)> &fill = {})
    {
        data::Table per(PER);
        PER.clear();
        PER.FICHA = ficha;
        PER.CEDULA = QStringLiteral("V-") + ficha;
        PER.APENOM = QStringLiteral("EMPLEADO,") + ficha;
        PER.TIPNOM = 1;
        PER.ESTADO = QStringLiteral("Activo");
        if (fill)
            fill(PER);
        ASSERT_TRUE(per.add()) << per.errorText().toStdString();
    }
    // Reads an employee into a copy (the PER buffer is left alone).
    static QZNOMPER employee(const QString &ficha)
    {
        QZNOMPER r;
        data::Table per(r);
        r.FICHA = ficha;
        EXPECT_TRUE(per.fetch(QZNOMPER::KEYPER03)) << ficha.toStdString();
        return r;
    }
    // Runs a procedure by name with a script acting on its window.
    static void call(const QString &name, std::function<void(ui::Window &)> script, int request = NoRequest)
    {
        if (script)
            ui::TestSeam::onOpen(name, std::move(script));
        GlobalRequest = request;
        EXPECT_TRUE(ui::callProcedure(name));
    }
    // Makes the next write of QZNOMPER for `ficha` fail with a driver error.
    static bool failUpdatesOf(const QString &ficha)
    {
        using data::Database;
        const QString schema = Database::typeDatabaseName(1);
        if (Database::engine() == data::Engine::SQLite)
            return Database::exec(QStringLiteral("CREATE TRIGGER %1.falla BEFORE UPDATE ON \"QZNOMPER\" WHEN "
                                                 "NEW.\"FICHA\" = '%2' BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END")
                                      .arg(Database::quote(schema), ficha));
        return Database::exec(QStringLiteral("CREATE FUNCTION %1.falla() RETURNS trigger LANGUAGE plpgsql AS $f$ "
                                             "BEGIN IF NEW.\"FICHA\" = '%2' THEN RAISE EXCEPTION 'falla inyectada'; "
                                             "END IF; RETURN NEW; END $f$")
                                  .arg(Database::quote(schema), ficha))
            && Database::exec(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON %1.\"QZNOMPER\" FOR EACH ROW "
                                             "EXECUTE FUNCTION %1.falla()")
                                  .arg(Database::quote(schema)));
    }

    std::unique_ptr<TestDatabase> db_;
};

} // namespace qz::test
