#pragma once
// A company with payroll types 1 and 2 (each with its own database), type 1 active,
// and helpers to add employees straight into a type's table.
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "server/TypeDbFixture.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <memory>

namespace qz::test {

class EmployeeDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<TestDatabase>(1);
        data::Table tip(TIP);
        for (int code : {1, 2}) {
            TIP.clear();
            TIP.CODTIP = code;
            TIP.DESCRIP = QStringLiteral("Tipo %1").arg(code);
            ASSERT_TRUE(tip.add());
            QString error;
            ASSERT_TRUE(makeTypeDatabase(code, &error)) << error.toStdString();
        }
        ASSERT_TRUE(data::Database::setActiveTypeDatabase(data::Database::typeDatabaseName(1)));
        GLO.CODTIP = 1;
        GLO.CODUSER = QStringLiteral("TEST");
        DCT.SISTEMA = 1;
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        PAR.PROXFICHA = 1;
        ASSERT_TRUE(par.add());
    }
    void TearDown() override { db_.reset(); }

    // An employee row of the active type (or of `type` in its own database).
    static void addEmployee(const QString &ficha, int type = 1, const QString &cedula = QString())
    {
        auto add = [&] {
            QZNOMPER p;
            p.FICHA = ficha;
            p.TIPNOM = type;
            p.CEDULA = cedula.isEmpty() ? QStringLiteral("V-") + ficha : cedula;
            p.APELLIDOS = QStringLiteral("APELLIDO ") + ficha;
            p.NOMBRES = QStringLiteral("NOMBRE");
            p.ESTADO = QStringLiteral("Activo");
            data::Table t(QZNOMPER::def(), &p);
            return t.add();
        };
        if (type == 1)
            ASSERT_TRUE(add());
        else
            ASSERT_TRUE(data::Database::withTypeDatabase(data::Database::typeDatabaseName(type), add));
    }

    static void setCounter(qint32 next)
    {
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        ASSERT_TRUE(par.fetch(QZNOMPAR::KEYEMP01));
        PAR.PROXFICHA = next;
        ASSERT_TRUE(par.put());
    }

    static qint32 counter()
    {
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        return par.fetch(QZNOMPAR::KEYEMP01) ? PAR.PROXFICHA : -1;
    }

    static void defineField(qint32 id, const char *tipo)
    {
        data::Table cam(CAM);
        CAM.clear();
        CAM.TABLA = QStringLiteral("QzNomPer");
        CAM.ID = id;
        CAM.TIPO = QString::fromLatin1(tipo);
        CAM.ETIQUETA = QStringLiteral("Campo %1").arg(id);
        ASSERT_TRUE(cam.add());
    }

    std::unique_ptr<TestDatabase> db_;
};

} // namespace qz::test
