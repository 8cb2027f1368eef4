// Additional-field values: the normalising rules and the value form with its lookup.
#include "personnel_records/CamposAdicionales.h"
#include "personnel_records/Register.h"

#include "personnel/EmployeeTypesFixture.h"
#include "platform/Fecha.h"
#include "support/Seam.h"
#include "ui/Procedures.h"

#include <QApplication>
#include <QLineEdit>

using namespace qz;
using qz::personnel_records::leerValor;
using qz::personnel_records::valorParaEditar;
using qz::ui::TestSeam;
using qz::ui::Window;

TEST(AdditionalFieldValues, NormalisedByTypeOrRefused)
{
    const int today = qz::dayOf(2024, 5, 10);
    // `refused`: the start of the message; then nothing is stored.
    struct Case {
        const char *tipo, *typed, *stored, *refused;
    } cases[] = {
        {"F", "5", "05/05/2024", nullptr},          {"F", "15", "15/05/2024", nullptr},
        {"F", "1503", "15/03/2024", nullptr},       {"F", "153", "15/03/2024", nullptr},
        {"F", "15035", "15/03/2005", nullptr},      {"F", "150320", "15/03/2020", nullptr},
        {"F", "150321", "15/03/1921", nullptr},     {"F", "150385", "15/03/1985", nullptr},
        {"F", "1503985", "15/03/1985", nullptr},    {"F", "1503150", "15/03/2050", nullptr},
        {"F", "15031985", "15/03/1985", nullptr},   {"F", "15/3/1985", "15/03/1985", nullptr},
        {"F", "15/03/1985  ", "15/03/1985", nullptr}, {"F", "", "", nullptr},
        {"F", "abc", "", "La fecha indicada no es válida."},
        {"F", "31/02/2024", "", "La fecha indicada no es válida."},
        {"F", "31/12/24", "", "La fecha indicada no es válida."},
        {"F", "3102", "", "La fecha indicada no es válida."},
        {"F", "150319850", "", "La fecha indicada no es válida."},
        {"N", "1234.5", "1,234.50", nullptr},       {"N", "0", "", nullptr},
        {"N", "", "", nullptr},                     {"N", "1,234.56", "1,234.56", nullptr},
        {"N", "-12.34", "-12.34", nullptr},         {"N", "1,500", "1,500.00", nullptr},
        {"N", "1234567890123.5", "1,234,567,890,123.50", nullptr}, // fits no 18 positions: grouped, not "#"
        {"N", "999999999999999.99", "999,999,999,999,999.99", nullptr},
        {"N", "1000000000000000", "", "El monto excede el máximo"},
        {"N", "1500,50", "", "Use el punto como separador decimal."},
        {"N", "1.500,50", "", "Use el punto como separador decimal."},
        {"N", "-12.345", "", "El monto admite como máximo 2 decimales."},
        {"N", "abc", "", "El monto indicado no es válido."},
        {"A", " libre ", " libre ", nullptr},       {"T", "Banco", "Banco", nullptr},
    };
    for (const Case &c : cases) {
        const auto leido = leerValor(QString::fromUtf8(c.tipo), QString::fromUtf8(c.typed), today);
        EXPECT_EQ(leido.valor, QString::fromUtf8(c.stored)) << c.tipo << " '" << c.typed << "'";
        if (c.refused)
            EXPECT_TRUE(leido.rechazo.startsWith(QString::fromUtf8(c.refused)))
                << c.tipo << " '" << c.typed << "': " << leido.rechazo.toStdString();
        else
            EXPECT_TRUE(leido.ok()) << c.tipo << " '" << c.typed << "': " << leido.rechazo.toStdString();
    }
}

TEST(AdditionalFieldValues, OpeningAndSavingAValueNeverChangesIt)
{
    const int today = qz::dayOf(2024, 5, 10);
    for (const auto &[tipo, stored] : {std::pair{"N", "1,234.50"}, {"N", "-7.00"}, {"N", "12,345,678.99"},
                                       {"F", "15/03/1985"}, {"F", "01/12/2030"}}) {
        const QString t = QString::fromUtf8(tipo), v = QString::fromUtf8(stored);
        const QString edited = valorParaEditar(t, v);
        EXPECT_FALSE(edited.contains(u',') || edited.contains(u'/')) << stored;
        EXPECT_EQ(leerValor(t, edited, today).valor, v) << stored;
        EXPECT_EQ(leerValor(t, v, today).valor, v) << stored; // accepted twice
    }
}

namespace {

class AdditionalFieldForm : public test::EmployeeTypes {
protected:
    void fillFixture() override
    {
        personnel_records::registerPersonnelRecordsProcedures();
        data::Table cam(CAM), dta(DTA);
        for (auto [id, desc] : {std::pair{1, "Talla"}, {2, "Ingreso anterior"}, {3, "Banco nómina"}}) {
            CAM.clear();
            CAM.TABLA = QStringLiteral("QzNomPer");
            CAM.ID = id;
            CAM.DESCRIP = QString::fromUtf8(desc);
            ASSERT_TRUE(cam.add());
        }
        for (auto [h, d, desc] : {std::tuple{"BAN", "01", "Banco Uno"}, {"BAN", "02", "Banco Dos"}, {"OTR", "01", "Otro"}}) {
            DTA.clear();
            DTA.CODORGH = QString::fromUtf8(h);
            DTA.CODORGD = QString::fromUtf8(d);
            DTA.DESCRIP = QString::fromUtf8(desc);
            ASSERT_TRUE(dta.add());
        }
        addValue(1, "N", "1,234.50");
        addValue(2, "F", "15/03/1985");
        addValue(3, "T", "Banco Uno", "01", "BAN");
    }
    static void addValue(int id, const char *tipo, const char *valor, const char *codorgd = "", const char *codorgh = "")
    {
        data::Table pca(PCA);
        PCA.clear();
        PCA.FICHA = QStringLiteral("100");
        PCA.ID = id;
        PCA.TIPO = QString::fromLatin1(tipo);
        PCA.VALOR = QString::fromUtf8(valor);
        PCA.CODORGD = QString::fromLatin1(codorgd);
        PCA.CODORGH = QString::fromLatin1(codorgh);
        ASSERT_TRUE(pca.add());
    }
    static QString stored(int id)
    {
        data::Table pca(PCA);
        PCA.clear();
        PCA.FICHA = QStringLiteral("100");
        PCA.ID = id;
        EXPECT_TRUE(pca.fetch(QZNOMPCA::KEYPCA01));
        return PCA.VALOR;
    }
    int edit(int id, int request, std::function<void(Window &)> script)
    {
        PCA.clear();
        PCA.FICHA = QStringLiteral("100");
        PCA.ID = id;
        TestSeam::onOpen(QStringLiteral("UpdateQzNomPca"), std::move(script));
        GlobalRequest = request;
        GlobalResponse = NoResponse;
        EXPECT_TRUE(ui::callProcedure(QStringLiteral("UpdateQzNomPca")));
        return GlobalResponse;
    }
};

} // namespace

TEST_F(AdditionalFieldForm, NumbersAndDatesAreEditedBareAndStoredNormalised)
{
    QString shown, kind, description;
    EXPECT_EQ(edit(1, ChangeRecord, [&](Window &w) {
                  shown = w.text(QStringLiteral("valor"));
                  kind = w.text(QStringLiteral("tipodato"));
                  description = w.text(QStringLiteral("descripcion"));
                  w.press(QStringLiteral("&Aceptar"));
              }),
              int(RequestCompleted));
    EXPECT_EQ(shown, QStringLiteral("1234.50"));
    EXPECT_EQ(kind, QStringLiteral("Numérico"));
    EXPECT_EQ(description, QStringLiteral("Talla"));
    EXPECT_EQ(stored(1), QStringLiteral("1,234.50"));

    edit(2, ChangeRecord, [&](Window &w) {
        shown = w.text(QStringLiteral("valor"));
        w.type(QStringLiteral("valor"), QStringLiteral("150385"));
        EXPECT_EQ(w.text(QStringLiteral("valor")), QStringLiteral("15/03/1985"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(shown, QStringLiteral("15031985"));
    EXPECT_EQ(stored(2), QStringLiteral("15/03/1985"));

    // Viewing saves nothing; insert and delete are refused before the window opens.
    EXPECT_EQ(edit(1, ViewRecord, [](Window &w) {
                  EXPECT_EQ(w.text(QStringLiteral("valor")), QStringLiteral("1,234.50"));
                  w.press(QStringLiteral("&Aceptar"));
              }),
              int(RequestCancelled));
    TestSeam::clear();
    EXPECT_EQ(edit(1, InsertRecord, {}), int(RequestCancelled));
    EXPECT_EQ(edit(1, DeleteRecord, {}), int(RequestCancelled));
    EXPECT_EQ(test::shownTexts().size(), 2);
    EXPECT_FALSE(TestSeam::openedWindows().contains(QStringLiteral("UpdateQzNomPca")));
}

TEST_F(AdditionalFieldForm, AuxiliaryTableValuesAreTheChosenRowsDescription)
{
    QString detail;
    bool valueShown = true;
    edit(3, ChangeRecord, [&](Window &w) {
        detail = w.text(QStringLiteral("detalle"));
        valueShown = w.control(QStringLiteral("valor"))->isVisible();
        // An unknown code opens the table's list; its choice fills code and description.
        TestSeam::onOpen(QStringLiteral("SelectQzNomDta"), [](Window &l) {
            ui::Browse *b = test::listOf(l);
            EXPECT_EQ(test::columnTexts(b, 0), QStringList({QStringLiteral("01"), QStringLiteral("02")}));
            ASSERT_TRUE(test::selectRowWith(b, 0, QStringLiteral("02")));
            l.press(QStringLiteral("&Seleccionar"));
        });
        w.type(QStringLiteral("codigo"), QStringLiteral("99"));
        EXPECT_EQ(w.text(QStringLiteral("codigo")), QStringLiteral("02"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(detail, QStringLiteral("Banco Uno"));
    EXPECT_FALSE(valueShown);
    EXPECT_EQ(stored(3), QStringLiteral("Banco Dos"));
    EXPECT_EQ(PCA.CODORGD, QStringLiteral("02"));

    // A cancelled list empties the code; an empty code stores an empty value.
    edit(3, ChangeRecord, [&](Window &w) {
        TestSeam::onOpen(QStringLiteral("SelectQzNomDta"), [](Window &l) { l.press(QStringLiteral("&Cerrar")); });
        w.type(QStringLiteral("codigo"), QStringLiteral("77"));
        EXPECT_EQ(w.text(QStringLiteral("codigo")), QString());
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(stored(3), QString());
    EXPECT_EQ(PCA.CODORGD, QString());
}

TEST_F(AdditionalFieldForm, ANumberThatDoesNotFitIsRefusedAndTheStoredValueStays)
{
    for (const char *typed : {"12345678901234567", "1500,50", "abc"}) {
        SCOPED_TRACE(typed);
        TestSeam::clear();
        bool focusStayed = false;
        EXPECT_EQ(edit(1, ChangeRecord, [&](Window &w) {
                      w.type(QStringLiteral("valor"), QString::fromUtf8(typed));
                      focusStayed = QApplication::focusWidget() == w.control(QStringLiteral("valor"));
                      w.press(QStringLiteral("&Aceptar"));
                      focusStayed = focusStayed && QApplication::focusWidget() == w.control(QStringLiteral("valor"));
                      EXPECT_EQ(w.text(QStringLiteral("valor")), QString::fromUtf8(typed)); // as typed, never "#"
                      w.press(QStringLiteral("&Cancelar"));
                  }),
                  int(RequestCancelled));
        EXPECT_TRUE(focusStayed);
        EXPECT_GE(test::shownTexts().size(), 2); // on leaving the value and on "&Aceptar"
        EXPECT_EQ(stored(1), QStringLiteral("1,234.50"));
    }
    // A whole part of 16 digits is not stored as "#" any more: it is refused above; 15 fit.
    edit(1, ChangeRecord, [&](Window &w) {
        w.type(QStringLiteral("valor"), QStringLiteral("123456789012345"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(stored(1), QStringLiteral("123,456,789,012,345.00"));
}
