#pragma once
// What the accumulator tests share: a payroll type's database with employees,
// concepts, accumulator types, the concept-to-type relation and accumulator rows; the
// user's permission string; fake procedures for the other windows the browses call;
// and a failure injected at one accumulator type.
#include "data/Database.h"
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/Register.h"
#include "platform/Fecha.h"
#include "platform/PrintQString.h"
#include "server/TypeDbFixture.h"
#include "support/Seam.h"
#include "support/TestDb.h"
#include "ui/Procedures.h"
#include "ui/TestSeam.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace acumtest {

using namespace qz;
using qz::data::Database;
using qz::data::Table;
using qz::ui::TestSeam;

inline Decimal money(const char *text) { return Decimal::fromString(QString::fromLatin1(text)).rescaled(2); }

struct Fila {
    QString ficha, cedula, tac;
    qint32 codcon = 0;
    qint32 fecha = 0;
    const char *monto = "0";
    QString op = QStringLiteral("S");
    qint32 codnom = 0;
};

class AcumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QZ_REQUIRE_DB();
        db_ = std::make_unique<test::TestDatabase>(1);
        QString error;
        ASSERT_TRUE(test::makeTypeDatabase(1, &error)) << error.toStdString();
        ASSERT_TRUE(Database::setActiveTypeDatabase(Database::typeDatabaseName(1), &error)) << error.toStdString();
        GLO.CODTIP = 1;
        GLO.CODUSER = QStringLiteral("TEST");
        usuario(QString(100, QLatin1Char('1')));
        TestSeam::install();
        payroll_setup::registerPayrollSetupProcedures();
        calls().clear();
    }
    void TearDown() override
    {
        TestSeam::uninstall();
        db_.reset();
    }

    static QStringList &calls()
    {
        static QStringList c;
        return c;
    }
    // Registers `name` as a procedure that records its call and runs `fn`.
    static void fake(const QString &name, std::function<void()> fn = {})
    {
        ui::registerProcedure(name, [name, fn] {
            calls() << name;
            if (fn)
                fn();
        });
    }

    void usuario(const QString &permisos)
    {
        Table sec(SEC);
        SEC.clear();
        SEC.CODUSER = QStringLiteral("TEST");
        if (sec.fetch(QZNOMSEC::KEYSEC01)) {
            SEC.PERMISOS = permisos;
            ASSERT_TRUE(sec.put());
            return;
        }
        SEC.clear();
        SEC.CODUSER = QStringLiteral("TEST");
        SEC.PERMISOS = permisos;
        ASSERT_TRUE(sec.add()) << sec.errorText().toStdString();
    }

    void empleado(const QString &ficha, const QString &cedula, const QString &apenom, qint32 fecing = 0)
    {
        Table per(PER);
        PER.clear();
        PER.FICHA = ficha;
        PER.CEDULA = cedula;
        PER.APENOM = apenom;
        PER.FECING = fecing;
        ASSERT_TRUE(per.add()) << per.errorText().toStdString();
    }
    void concepto(qint32 codcon, const QString &descrip, const QString &unidad = QStringLiteral("M"),
                  const QString &tipcon = QStringLiteral("A"))
    {
        Table con(CON);
        CON.clear();
        CON.CODCON = codcon;
        CON.DESCRIP = descrip;
        CON.UNIDAD = unidad;
        CON.TIPCON = tipcon;
        ASSERT_TRUE(con.add()) << con.errorText().toStdString();
    }
    void tipo(const QString &code, const QString &descrip)
    {
        Table tac(TAC);
        TAC.clear();
        TAC.COD_TAC = code;
        TAC.DES_TAC = descrip;
        ASSERT_TRUE(tac.add()) << tac.errorText().toStdString();
    }
    void relacion(qint32 codcon, const QString &tac, const QString &op)
    {
        Table cta(CTA);
        CTA.clear();
        CTA.CODCON = codcon;
        CTA.COD_TAC = tac;
        CTA.OPERACION = op;
        ASSERT_TRUE(cta.add()) << cta.errorText().toStdString();
    }
    qint64 fila(const Fila &f)
    {
        QZNOMPTA r;
        Table pta(r);
        r.FICHA = f.ficha;
        r.CEDULA = f.cedula;
        r.COD_TAC = f.tac;
        r.CODCON = f.codcon;
        r.FECHA = f.fecha;
        r.ANIOA = yearOf(f.fecha);
        r.MESA = qint16(monthOf(f.fecha));
        r.DIAA = qint16(dayOfMonth(f.fecha));
        r.MONTORESUL = money(f.monto);
        r.MONTOTOTAL = money(f.monto);
        r.OPERACION = f.op;
        r.CODNOM = f.codnom;
        r.CONTROL = QStringLiteral("T%1").arg(++control_);
        EXPECT_TRUE(pta.add()) << pta.errorText().toStdString();
        return pta.currentId();
    }

    // Every accumulator row, as "ficha|tac|codcon|day|op|codnom|montoresul|montototal|control", sorted.
    static QStringList filas()
    {
        QZNOMPTA r;
        Table pta(r);
        QStringList out;
        pta.setStart(QZNOMPTA::KEYPTA07);
        while (pta.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(r.FICHA, r.COD_TAC)
                       .arg(r.CODCON)
                       .arg(r.FECHA)
                       .arg(r.OPERACION)
                       .arg(r.CODNOM)
                       .arg(r.MONTORESUL.toString(2), r.MONTOTOTAL.toString(2), r.CONTROL);
        out.sort();
        return out;
    }

    // Writes of accumulator rows of type `tac` fail from now on (insert, update, delete).
    static void fallaEnTipo(const QString &tac)
    {
        const QString full = Database::sqlName(QZNOMPTA::def());
        const int dot = full.lastIndexOf(QLatin1Char('.'));
        const QString schema = full.left(dot), table = full.mid(dot + 1);
        const QString col = Database::quote(QStringLiteral("COD_TAC"));
        QString error;
        if (Database::engine() == data::Engine::SQLite) {
            int n = 0;
            for (const auto &[when, row] : {std::pair{"INSERT", "NEW"}, {"UPDATE", "OLD"}, {"DELETE", "OLD"}}) {
                QString sql = QStringLiteral("CREATE TRIGGER %1.falla%2 BEFORE %3 ON %4 WHEN %5.%6 = ? "
                                                   "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END")
                                        .arg(schema).arg(++n).arg(QLatin1String(when), table, QLatin1String(row), col);
                ASSERT_TRUE(Database::exec(sql.replace(QStringLiteral("?"), QStringLiteral("'%1'").arg(tac)), {}, &error))
                    << error.toStdString();
            }
            return;
        }
        const QString fn = schema + QStringLiteral(".falla_tac()");
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE FUNCTION %1 RETURNS trigger AS $$ BEGIN "
                                                  "IF (TG_OP = 'DELETE' AND OLD.%2 = '%3') OR (TG_OP <> 'DELETE' AND NEW.%2 = '%3') "
                                                  "THEN RAISE EXCEPTION 'falla inyectada'; END IF; "
                                                  "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                                       .arg(fn, col, tac),
                                   {}, &error))
            << error.toStdString();
        ASSERT_TRUE(Database::exec(QStringLiteral("CREATE TRIGGER falla_tac BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                                                  "FOR EACH ROW EXECUTE FUNCTION %2")
                                       .arg(full, fn),
                                   {}, &error))
            << error.toStdString();
    }

    std::unique_ptr<test::TestDatabase> db_;
    int control_ = 0;
};

} // namespace acumtest
