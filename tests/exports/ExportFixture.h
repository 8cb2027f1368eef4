#pragma once
// Shared set-up of the export tests: a payroll type's database, the export
// procedures registered, the test seam on, rows added in one line each, and an export
// run from its window with the workbook it opened read back.
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "exports/Easyexcel.h"
#include "exports/Register.h"
#include "platform/Decimal.h"
#include "platform/Fecha.h"
#include "server/TypeDbFixture.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <gtest/gtest.h>
#include <memory>

namespace qz::test {

inline Decimal dec(const char *text) { return Decimal::fromString(QString::fromLatin1(text)); }

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<TestDatabase>(1);
        QString error;
        ASSERT_TRUE(makeTypeDatabase(1, &error)) << error.toStdString();
        ASSERT_TRUE(data::Database::setActiveTypeDatabase(data::Database::typeDatabaseName(1), &error))
            << error.toStdString();
        GLO.CODTIP = 1;
        GLO.NOMTIP = QStringLiteral("Quincenal");
        ui::TestSeam::install();
        exports::DesktopOpener::clear();
        exports::registerExportProcedures();
        company(QStringLiteral("Empresa Modelo, C.A."));
    }
    void TearDown() override
    {
        ui::TestSeam::uninstall();
        exports::DesktopOpener::clear();
        db_.reset();
    }

    // Runs a procedure whose window `script` fills and accepts (or cancels).
    void run(const QString &procedure, std::function<void(ui::Window &)> script)
    {
        ui::TestSeam::onOpen(procedure, std::move(script));
        GlobalRequest = NoRequest;
        ASSERT_TRUE(ui::callProcedure(procedure));
    }
    // The workbook the last export opened, read back.
    Xlsx opened()
    {
        const QStringList paths = exports::DesktopOpener::opened();
        EXPECT_FALSE(paths.isEmpty()) << "no workbook was opened";
        return paths.isEmpty() ? Xlsx() : Xlsx::read(paths.last());
    }
    QStringList workbooksOnDisk() const
    {
        return QDir(exports::EASYEXCELA::folder()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    }

    // ---- rows ----
    static void company(const QString &name)
    {
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        if (par.fetch(QZNOMPAR::KEYEMP01)) {
            PAR.NOM_EMP = name;
            ASSERT_TRUE(par.put());
        } else {
            PAR.clear();
            PAR.CODEMP = 1;
            PAR.NOM_EMP = name;
            ASSERT_TRUE(par.add()) << par.errorText().toStdString();
        }
    }
    static void payrollType(qint32 code, const QString &name)
    {
        data::Table tip(TIP);
        TIP.clear();
        TIP.CODTIP = code;
        TIP.DESCRIP = name;
        ASSERT_TRUE(tip.add()) << tip.errorText().toStdString();
    }
    static void run_(qint32 codnom, const QString &descrip, const QString &status = QStringLiteral("C"), int fechaPago = 0,
                     qint32 codtip = 1)
    {
        data::Table hmv(HMV);
        HMV.clear();
        HMV.CODNOM = codnom;
        HMV.DESCRIP = descrip;
        HMV.STATUS = status;
        HMV.FECHAPAGO = fechaPago;
        HMV.CODTIP = codtip;
        ASSERT_TRUE(hmv.add()) << hmv.errorText().toStdString();
    }
    static void line(qint32 codnom, const QString &ficha, qint32 codcon, const char *monto, const char *cantidad = "0",
                     const QString &tipo = QStringLiteral("A"))
    {
        data::Table mdt(MDT);
        MDT.clear();
        MDT.CODNOM = codnom;
        MDT.FICHA = ficha;
        MDT.CODCON = codcon;
        MDT.TIPO = tipo;
        MDT.MONTO = dec(monto);
        MDT.CANTIDAD = dec(cantidad);
        ASSERT_TRUE(mdt.add()) << mdt.errorText().toStdString();
    }
    static void employee(const QString &ficha, const QString &apenom, const QString &estado = QStringLiteral("Activo"),
                         std::function<void()> more = {})
    {
        data::Table per(PER);
        PER.clear();
        PER.FICHA = ficha;
        PER.APENOM = apenom;
        PER.CEDULA = QStringLiteral("V-") + ficha;
        PER.ESTADO = estado;
        PER.TIPNOM = 1;
        if (more)
            more();
        ASSERT_TRUE(per.add()) << per.errorText().toStdString();
    }
    static void concept_(qint32 code, const QString &descrip)
    {
        data::Table con(CON);
        CON.clear();
        CON.CODCON = code;
        CON.DESCRIP = descrip;
        CON.TIPCON = QStringLiteral("A");
        ASSERT_TRUE(con.add()) << con.errorText().toStdString();
    }

    std::unique_ptr<TestDatabase> db_;
};

} // namespace qz::test
