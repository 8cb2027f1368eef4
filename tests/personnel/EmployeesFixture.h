#pragma once
// A database in the normal mode with payroll types 1 and 2 created, type 1 the active
// one, and a quick way to add employees to either.
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "server/TypeDbFixture.h"
#include "support/TestDb.h"
#include "ui/TestSeam.h"
#include "ui/Window.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>
#include <memory>

namespace qz::test {

class EmployeesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<TestDatabase>(1);
        ASSERT_TRUE(makeTypeDatabase(1));
        ASSERT_TRUE(makeTypeDatabase(2));
        ASSERT_TRUE(data::Database::setActiveTypeDatabase(data::Database::typeDatabaseName(1)));
        GLO.CODTIP = 1;
        data::Table par(PAR);
        PAR.clear();
        PAR.CODEMP = 1;
        PAR.NOM_EMP = QStringLiteral("Empresa de prueba");
        ASSERT_TRUE(par.add()) << qPrintable(par.errorText());
        ui::TestSeam::install();
        fillFixture();
    }
    // The test's own procedures and rows, once the database is ready (not after a skip
    // or a failed set-up).
    virtual void fillFixture() {}

    // `text` typed into the search box "buscar" of an employee list, without Enter.
    static void typeSearch(ui::Window &w, const QString &text)
    {
        QWidget *box = w.control(QStringLiteral("buscar"));
        w.focusControl(box);
        ui::Window::setControlText(box, text);
    }
    // The same, then Enter, which runs the search.
    static void enterSearch(ui::Window &w, const QString &text)
    {
        typeSearch(w, text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
    }
    void TearDown() override
    {
        ui::TestSeam::uninstall();
        db_.reset();
    }

    // An employee of the active type (or of `type`, in its own database).
    static void addEmployee(const QString &ficha, const QString &apenom, const QString &estado, int type = 1,
                            const QString &cedula = QString())
    {
        const auto add = [&] {
            data::Table per(PER);
            PER.clear();
            PER.FICHA = ficha;
            PER.APENOM = apenom;
            const qsizetype comma = apenom.indexOf(QLatin1Char(','));
            PER.APELLIDOS = apenom.left(comma);
            PER.NOMBRES = comma < 0 ? QString() : apenom.mid(comma + 1);
            PER.ESTADO = estado;
            PER.TIPNOM = type;
            PER.CEDULA = cedula.isEmpty() ? QStringLiteral("V-") + ficha : cedula;
            const bool ok = per.add();
            EXPECT_TRUE(ok) << qPrintable(per.errorText());
            return ok;
        };
        if (type == 1)
            add();
        else
            data::Database::withTypeDatabase(data::Database::typeDatabaseName(type), add);
    }

    // The state of an employee of `type`; "?" when there is none.
    static QString estadoOf(const QString &ficha, int type = 1)
    {
        QString out = QStringLiteral("?");
        data::Database::withTypeDatabase(data::Database::typeDatabaseName(type), [&] {
            data::Table per(PER);
            PER.clear();
            PER.FICHA = ficha;
            if (per.fetch(QZNOMPER::KEYPER03))
                out = PER.ESTADO;
            return true;
        });
        return out;
    }

    std::unique_ptr<TestDatabase> db_;
};

} // namespace qz::test
