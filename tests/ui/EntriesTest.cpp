// Typed entries: what each kind reads from a typed text, what it refuses, and a form
// that keeps the focus and writes nothing on a refused value.
#include "UiTest.h"

#include "support/Seam.h"

#include "data/Tables.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Message.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qz::ui;
using qz::Decimal;

namespace {

struct AmountCase {
    const char *typed;
    int precision, places;
    const char *value; // nullptr: refused
    const char *refusalStart = "";
};

TEST(Entries, AmountsReadBackWhatTheProgramShows)
{
    const AmountCase cases[] = {
        {"1,500", 17, 2, "1500.00"},
        {"1,500.50", 17, 2, "1500.50"},
        {"1500.5", 17, 2, "1500.50"},
        {"  2,500.00 ", 17, 2, "2500.00"},
        {"-1,234,567.89", 17, 2, "-1234567.89"},
        {".5", 17, 2, "0.50"},
        {"1500.", 17, 2, "1500.00"},
        {"", 17, 2, "0.00"},
        {"0.1234", 13, 4, "0.1234"},
        {"999,999,999,999,999.99", 17, 2, "999999999999999.99"},
        {"000000000000000001.00", 17, 2, "1.00"},
        // refused: the comma read as a decimal mark, European grouping, loose commas
        {"1500,50", 17, 2, nullptr, "Use el punto"},
        {"1.500,00", 17, 2, nullptr, "Use el punto"},
        {"1,50", 17, 2, nullptr, "Use el punto"},
        {"1,5000", 17, 2, nullptr, "Use el punto"},
        {"15,00,000", 17, 2, nullptr, "Use el punto"},
        // a leading group starting with 0 is no thousands group
        {"0,500", 17, 2, nullptr, "Use el punto"},
        {"0,750.5", 17, 2, nullptr, "Use el punto"},
        {"000,001", 17, 2, nullptr, "Use el punto"},
        {"-0,500", 17, 2, nullptr, "Use el punto"},
        {"abc", 17, 2, nullptr, "El monto indicado no es válido."},
        {"12a", 17, 2, nullptr, "El monto indicado no es válido."},
        {"-", 17, 2, nullptr, "El monto indicado no es válido."},
        {".", 17, 2, nullptr, "El monto indicado no es válido."},
        {"1 500", 17, 2, nullptr, "El monto indicado no es válido."},
        {"--5", 17, 2, nullptr, "El monto indicado no es válido."},
        // never rounded, never clipped
        {"1500.555", 17, 2, nullptr, "El monto admite como máximo 2 decimales."},
        {"1,000,000,000,000,000", 17, 2, nullptr, "El monto excede el máximo"},
        {"10000", 6, 2, nullptr, "El monto excede el máximo que admite el campo (9,999.99)."},
    };
    for (const AmountCase &c : cases) {
        SCOPED_TRACE(c.typed);
        const Reading r = readAmount(QString::fromUtf8(c.typed), c.precision, c.places);
        if (c.value) {
            ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
            EXPECT_EQ(r.value.value<Decimal>().toString(c.places), QString::fromUtf8(c.value));
            EXPECT_EQ(r.value.value<Decimal>().scale(), c.places);
        } else {
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.refusal.startsWith(QString::fromUtf8(c.refusalStart))) << r.refusal.toStdString();
        }
    }
    EXPECT_EQ(readAmount(QStringLiteral("-5"), 17, 2, false).refusal, QStringLiteral("El monto no puede ser negativo."));
}

TEST(Entries, AmountsAreShownGroupedAndReadBackUnchanged)
{
    const char *values[] = {"0.00", "1.50", "999.99", "1000.00", "-1500.05", "123456789012345.67"};
    const char *shown[] = {"0.00", "1.50", "999.99", "1,000.00", "-1,500.05", "123,456,789,012,345.67"};
    for (int i = 0; i < 6; ++i) {
        const Decimal d = Decimal::fromString(QString::fromUtf8(values[i]));
        EXPECT_EQ(showAmount(d, 2), QString::fromUtf8(shown[i]));
        EXPECT_EQ(readAmount(showAmount(d, 2), 17, 2).value.value<Decimal>(), d);
    }
}

TEST(Entries, DatesExistOrAreRefused)
{
    const struct {
        const char *typed;
        int year, month, day; // year 0: refused; -1: no date
    } cases[] = {
        {"29/02/2024", 2024, 2, 29}, {"1/3/2024", 2024, 3, 1},   {"31122024", 2024, 12, 31},
        {"01/01/1801", 1801, 1, 1},  {"31/12/9999", 9999, 12, 31}, {"", -1, 0, 0},
        {"31/02/2024", 0, 0, 0},     {"29/02/2023", 0, 0, 0},    {"31/12/24", 0, 0, 0},
        {"31/12/1800", 0, 0, 0},     {"13/13/2024", 0, 0, 0},    {"2024-01-31", 0, 0, 0},
        {"3112024", 0, 0, 0},        {"ab/cd/efgh", 0, 0, 0},    {"1/1/02024", 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const Reading r = readDate(QString::fromUtf8(c.typed));
        if (c.year == 0) {
            EXPECT_EQ(r.refusal, QStringLiteral("La fecha indicada no es válida."));
        } else if (c.year < 0) {
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(r.value.toInt(), 0);
        } else {
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(r.value.toInt(), QDate(c.year, c.month, c.day).toJulianDay() - 2378858);
        }
    }
}

TEST(Entries, WholeNumbersStayInsideTheirType)
{
    using qz::data::FieldType;
    const struct {
        const char *typed;
        FieldType type;
        qint64 value; // -999: refused
    } cases[] = {
        {"3", FieldType::Byte, 3},          {"255", FieldType::Byte, 255},     {"", FieldType::Byte, 0},
        {"256", FieldType::Byte, -999},     {"300", FieldType::Byte, -999},    {"-1", FieldType::Byte, -999},
        {"1.5", FieldType::Byte, -999},     {"1,000", FieldType::Long, -999},  {"x", FieldType::Short, -999},
        {"-32768", FieldType::Short, -32768}, {"32768", FieldType::Short, -999},
        {"2147483647", FieldType::Long, 2147483647}, {"2147483648", FieldType::Long, -999},
        {"99999999999999999999999", FieldType::Long, -999},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const Reading r = readWhole(QString::fromUtf8(c.typed), wholeMin(c.type), wholeMax(c.type));
        if (c.value == -999) {
            EXPECT_FALSE(r.ok());
        } else {
            ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
            EXPECT_EQ(r.value.toLongLong(), c.value);
        }
    }
    EXPECT_EQ(readWhole(QStringLiteral("300"), 0, 255).refusal, QStringLiteral("El número debe estar entre 0 y 255."));
}

class EntryWidgets : public qz::test::SeamTest {};

// What is typed stays whole and is judged whole: a number past its range or a
// criterion past its field is refused, never cut to something else that reads.
TEST_F(EntryWidgets, NumbersAndCriteriaAreNeverCut)
{
    QWidget parent;
    const struct {
        TypedEntry *entry;
        const char *typed;
        const char *refusal; // nullptr: read
        qint64 whole = 0;
    } cases[] = {
        {new WholeEntry(0, 255, &parent), "1000", "El número debe estar entre 0 y 255."},
        {new WholeEntry(0, 9999, &parent), "99999", "El número debe estar entre 0 y 9999."},
        {new WholeEntry(0, 999999, &parent), "1234567", "El número debe estar entre 0 y 999999."},
        {new WholeEntry(0, 255, &parent), "0000255", nullptr, 255},
        {new AmountEntry(6, 2, &parent), "000000000000000000000000005", nullptr},
        {new DateEntry(&parent), "01/01/20245", "La fecha indicada no es válida."},
        {new CriterionEntry(8, &parent), "AUDITOR1X", "El texto indicado excede el largo del campo (8 caracteres)."},
        {new CriterionEntry(8, &parent), "AUDITOR1  ", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Window::setControlText(c.entry, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.entry->text(), QString::fromUtf8(c.typed));
        const Reading r = c.entry->read();
        EXPECT_EQ(r.refusal, c.refusal ? QString::fromUtf8(c.refusal) : QString());
        if (auto *whole = qobject_cast<WholeEntry *>(c.entry); whole && !c.refusal) {
            EXPECT_EQ(whole->value(), c.whole);
        }
    }
    CriterionEntry *byField = criterionFor(qz::QZNOMAUD::def(), qz::QZNOMAUD::F_CODUSER, QStringLiteral("usuario"), &parent);
    EXPECT_EQ(byField->objectName(), QStringLiteral("usuario"));
    EXPECT_EQ(byField->fieldChars(), 8);
}

TEST_F(EntryWidgets, TextStopsAtTheFieldWidth)
{
    QWidget parent;
    const qz::data::FieldDef text{"DESNOTA", qz::data::FieldType::Text, 5, 0};
    auto *line = qobject_cast<TextEntry *>(entryFor(text, QStringLiteral("nota"), &parent));
    ASSERT_NE(line, nullptr);
    Window::setControlText(line, QStringLiteral("abcdefgh"));
    EXPECT_EQ(line->value(), QStringLiteral("abcde"));

    TextBox box(5, &parent);
    box.setPlainText(QStringLiteral("ab"));
    QTextCursor c = box.textCursor();
    c.setPosition(1);
    box.setTextCursor(c);
    box.insertPlainText(QStringLiteral("XYZWV")); // pasted in the middle: only what fits goes in
    EXPECT_EQ(box.value(), QStringLiteral("aXYZb"));
    box.setValue(QString(300, u'n'));
    EXPECT_EQ(box.value().size(), 5);
}

// A record form in miniature: an amount, a date and a byte of a dictionary-like table.
class PayForm : public Form {
public:
    int saves = 0;
    AmountEntry *sueldo;
    DateEntry *fecha;
    WholeEntry *hijos;

    PayForm() : Form(QStringLiteral("UpdatePay"))
    {
        static const qz::data::FieldDef fields[] = {{"SUESAL", qz::data::FieldType::Decimal, 17, 2},
                                                    {"FECING", qz::data::FieldType::Date, 0, 0},
                                                    {"NROHIJOS", qz::data::FieldType::Byte, 0, 0}};
        auto *l = new QVBoxLayout(this);
        auto *grid = new QGridLayout;
        l->addLayout(grid);
        sueldo = qobject_cast<AmountEntry *>(entryFor(fields[0], QStringLiteral("sueldo"), this));
        fecha = qobject_cast<DateEntry *>(entryFor(fields[1], QStringLiteral("fecha"), this));
        hijos = qobject_cast<WholeEntry *>(entryFor(fields[2], QStringLiteral("hijos"), this));
        addPromptRow(grid, QStringLiteral("&Sueldo:"), sueldo);
        addPromptRow(grid, QStringLiteral("&Fecha:"), fecha);
        addPromptRow(grid, QStringLiteral("&Hijos:"), hijos);
        addField(sueldo);
        addField(fecha);
        addField(hijos);
        addOkCancel(l);
    }
    bool completed() override
    {
        ++saves;
        return true;
    }
};

TEST_F(EntryWidgets, ARefusedValueKeepsTheFormOpenAndWritesNothing)
{
    const struct {
        const char *field, *typed, *message;
    } cases[] = {
        {"sueldo", "1500,50", "Use el punto"},
        {"fecha", "31/02/2024", "La fecha indicada no es válida."},
        {"hijos", "300", "El número debe estar entre 0 y 255."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        TestSeam::clear();
        PayForm f;
        bool focusStayed = false;
        TestSeam::onOpen(QStringLiteral("UpdatePay"), [&](Window &w) {
            w.type(QString::fromUtf8(c.field), QString::fromUtf8(c.typed));
            focusStayed = QApplication::focusWidget() == w.control(QString::fromUtf8(c.field));
            w.press(QStringLiteral("&Aceptar")); // the accept-all pass refuses it again
            focusStayed = focusStayed && QApplication::focusWidget() == w.control(QString::fromUtf8(c.field));
            w.press(QStringLiteral("&Cancelar"));
        });
        EXPECT_EQ(f.run(), QDialog::Rejected);
        EXPECT_EQ(f.saves, 0);
        EXPECT_TRUE(focusStayed);
        // Refused on leaving the field and again by "&Aceptar", every time by the entry's
        // message; nothing more when the form is cancelled.
        const auto shown = TestSeam::messages();
        ASSERT_EQ(shown.size(), 2);
        for (const ShownMessage &m : shown)
            EXPECT_TRUE(m.text.startsWith(QString::fromUtf8(c.message))) << m.text.toStdString();
    }
}

TEST_F(EntryWidgets, AnAcceptedValueIsShownAsTheProgramDisplaysIt)
{
    PayForm f;
    TestSeam::onOpen(QStringLiteral("UpdatePay"), [&](Window &w) {
        w.type(QStringLiteral("sueldo"), QStringLiteral("1500"));
        w.type(QStringLiteral("fecha"), QStringLiteral("01022024"));
        w.press(QStringLiteral("&Aceptar"));
    });
    EXPECT_EQ(f.run(), QDialog::Accepted);
    EXPECT_EQ(f.sueldo->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(f.sueldo->value(), Decimal::fromString(QStringLiteral("1500")));
    EXPECT_EQ(f.fecha->text(), QStringLiteral("01/02/2024"));
    EXPECT_TRUE(TestSeam::messages().isEmpty());
}

// A long name beside short entries squeezes the row: the date, the code and the amount
// still show whole, while a long text entry may give way.
TEST_F(EntryWidgets, ShortEntriesShowTheirWholeValueInASqueezedRow)
{
    QWidget w;
    auto *grid = new QGridLayout(&w);
    auto *fecha = new DateEntry(&w);
    auto *codigo = new WholeEntry(0, 999999, &w);
    auto *monto = new AmountEntry(15, 2, &w);
    auto *texto = new TextEntry(60, &w);
    auto *nombre = new QLabel(QString(200, QLatin1Char('X')), &w);
    grid->addWidget(fecha, 0, 0);
    grid->addWidget(codigo, 0, 1);
    grid->addWidget(monto, 0, 2);
    grid->addWidget(texto, 0, 3);
    grid->addWidget(nombre, 0, 4);
    fecha->setText(QStringLiteral("15/03/2025"));
    codigo->setText(QStringLiteral("999999"));
    monto->setText(QStringLiteral("9,999,999,999,999.99"));
    w.resize(300, 40);
    w.show();
    QCoreApplication::processEvents();
    for (QLineEdit *e : {static_cast<QLineEdit *>(fecha), static_cast<QLineEdit *>(codigo), static_cast<QLineEdit *>(monto)})
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << e->text().toStdString();
    EXPECT_LT(texto->minimumSizeHint().width(), texto->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('0'))));
}

} // namespace
