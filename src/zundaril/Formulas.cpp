#include "zundaril/Formulas.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "ui/Procedures.h"
#include "ui/Window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace qz::zundaril {

namespace {

constexpr int kFormulaChars = 2000;
constexpr int kLineChars = 77;

bool isNumeric(data::FieldType t)
{
    using data::FieldType;
    return t == FieldType::Long || t == FieldType::Short || t == FieldType::Byte || t == FieldType::Date
        || t == FieldType::Time || t == FieldType::Decimal;
}

double toDouble(const QVariant &v)
{
    if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>()) {
        const Decimal d = v.value<Decimal>();
        return double(d.units()) / std::pow(10.0, d.scale());
    }
    return v.toDouble();
}

// One evaluator per thread: the variables are bound once, the formula parsed once
// per text, so a run over many employees only evaluates.
struct Evaluator {
    mu::Parser parser;
    std::vector<double> values;   // SUELDO, then the fields of formulaFields
    std::vector<int> fields;      // QZNOMPER field of each value after SUELDO
    QString expression;
    bool hasExpression = false;

    Evaluator()
    {
        const data::TableDef &def = QZNOMPER::def();
        for (int i = 0; i < int(def.fields.size()); ++i)
            if (isNumeric(def.fields[size_t(i)].type))
                fields.push_back(i);
        values.assign(fields.size() + 1, 0.0);
        parser.DefineVar("SUELDO", &values[0]);
        for (size_t i = 0; i < fields.size(); ++i)
            parser.DefineVar(def.fields[size_t(fields[i])].name, &values[i + 1]);
    }

    // Parses a new text; the evaluator's message on failure.
    bool setExpression(const QString &formula, QString *error)
    {
        if (hasExpression && formula == expression)
            return true;
        hasExpression = false;
        try {
            parser.SetExpr(formula.left(kFormulaChars).toStdString());
        } catch (const mu::Parser::exception_type &e) {
            if (error)
                *error = QString::fromStdString(e.GetMsg());
            return false;
        }
        expression = formula;
        hasExpression = true;
        return true;
    }

    bool eval(double *out, QString *error, int *position = nullptr)
    {
        try {
            *out = parser.Eval();
        } catch (const mu::Parser::exception_type &e) {
            if (error)
                *error = QString::fromStdString(e.GetMsg());
            if (position)
                *position = e.GetPos();
            hasExpression = false; // parse again next time, so the error shows again
            return false;
        }
        return true;
    }
};

Evaluator &evaluator()
{
    thread_local std::unique_ptr<Evaluator> e;
    if (!e)
        e = std::make_unique<Evaluator>();
    return *e;
}

const QString kNoNumber = QStringLiteral("el resultado no es un número válido");
const QString kTooLarge = QStringLiteral("el resultado excede el tamaño del campo (17 dígitos, 2 decimales)");

// Cuts a text into lines of at most 77 characters.
void addLines(QStringList &lines, const QString &text)
{
    if (text.isEmpty()) {
        lines << QString();
        return;
    }
    for (qsizetype i = 0; i < text.size(); i += kLineChars)
        lines << text.mid(i, kLineChars);
}

} // namespace

const std::vector<FormulaVariable> &formulaVariables()
{
    static const std::vector<FormulaVariable> vars = [] {
        std::vector<FormulaVariable> v;
        v.push_back({QStringLiteral("SUELDO"), QStringLiteral("Sueldo actual del integrante")});
        const data::TableDef &def = QZNOMPER::def();
        for (const data::FieldDef &f : def.fields)
            if (isNumeric(f.type))
                v.push_back({QLatin1String(f.name), QStringLiteral("Campo PER:") + QLatin1String(f.name)
                                                        + (f.type == data::FieldType::Date ? QStringLiteral(" (día)")
                                                                                           : QString())});
        return v;
    }();
    return vars;
}

void PREPARAR()
{
    Evaluator &e = evaluator();
    const data::TableDef &def = QZNOMPER::def();
    e.values[0] = toDouble(def.get(&PER, QZNOMPER::F_SUESAL));
    for (size_t i = 0; i < e.fields.size(); ++i)
        e.values[i + 1] = toDouble(def.get(&PER, e.fields[i]));
}

bool formulaResult(double value, Decimal *out)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return false;
    // Six places first, then half away from zero to two, on the digits themselves.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", std::fabs(value));
    const QByteArray text(buf);
    const qsizetype dot = text.indexOf('.');
    qint64 units = text.left(dot).toLongLong() * 100 + text.mid(dot + 1, 2).toLongLong();
    if (text.at(dot + 3) >= '5')
        ++units;
    if (units > 99999999999999999LL)
        return false;
    *out = Decimal::fromUnits(value < 0 ? -units : units, 2);
    return true;
}

bool evaluateFormula(const QString &formula, Decimal *value, QString *error)
{
    Evaluator &e = evaluator();
    QString local;
    QString *err = error ? error : &local;
    if (!e.setExpression(formula, err))
        return false;
    double r = 0;
    if (!e.eval(&r, err))
        return false;
    if (!std::isfinite(r)) {
        *err = kNoNumber;
        return false;
    }
    if (!formulaResult(r, value)) {
        *err = kTooLarge;
        return false;
    }
    return true;
}

QString CALCFORMULA(const QString &formula, QString *error)
{
    Decimal value;
    if (!evaluateFormula(formula, &value, error))
        return {};
    return value.toString(2);
}

QString TESTFORMULALIBRE(const QString &formula, QStringList &lines)
{
    lines.clear();
    addLines(lines, QStringLiteral("Fórmula: ") + formula.left(kFormulaChars).simplified());
    Evaluator &e = evaluator();
    QString error;
    int position = -1;
    double r = 0;
    bool ok = e.setExpression(formula, &error) && e.eval(&r, &error, &position);
    Decimal value;
    if (ok && !std::isfinite(r)) {
        ok = false;
        error = kNoNumber;
    } else if (ok && !formulaResult(r, &value)) {
        ok = false;
        error = kTooLarge;
    }
    if (!ok) {
        addLines(lines, QStringLiteral("MAL: ") + error);
        if (position >= 0)
            addLines(lines, QStringLiteral("MAL: en la posición %1").arg(position + 1));
        return QStringLiteral("MAL");
    }
    lines << QStringLiteral("Sintaxis correcta.");
    QStringList used;
    for (const auto &[name, ptr] : e.parser.GetUsedVar())
        used << QString::fromStdString(name);
    if (!used.isEmpty())
        addLines(lines, QStringLiteral("Variables: ") + used.join(QStringLiteral(", ")));
    const QString who = PER.FICHA.isEmpty() ? QString() : QStringLiteral(" (ficha ") + PER.FICHA + QLatin1Char(')');
    addLines(lines, QStringLiteral("Resultado de prueba") + who + QStringLiteral(": ") + value.toString(2));
    return QStringLiteral("OK");
}

// ---- BRVARIABLES -----------------------------------------------------------------------

namespace {

class VariablesWindow : public ui::Window {
public:
    VariablesWindow() : ui::Window(QStringLiteral("BRVARIABLES"))
    {
        setWindowTitle(QStringLiteral("Variables de las fórmulas"));
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Campos disponibles para las fórmulas"), this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);
        list_ = new QTableWidget(int(formulaVariables().size()), 2, this);
        list_->setObjectName(QStringLiteral("lista"));
        list_->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("Descripción")});
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->verticalHeader()->hide();
        list_->horizontalHeader()->setStretchLastSection(true);
        int row = 0;
        for (const FormulaVariable &v : formulaVariables()) {
            list_->setItem(row, 0, new QTableWidgetItem(v.name));
            list_->setItem(row, 1, new QTableWidgetItem(v.description));
            ++row;
        }
        list_->selectRow(0);
        layout->addWidget(list_, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *select = new QPushButton(QStringLiteral("&Seleccionar"), this);
        auto *close = new QPushButton(QStringLiteral("&Cerrar"), this);
        select->setAutoDefault(false);
        close->setAutoDefault(false);
        buttons->addWidget(select);
        buttons->addWidget(close);
        layout->addLayout(buttons);
        connect(select, &QPushButton::clicked, this, [this] { choose(); });
        connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
        connect(close, &QPushButton::clicked, this, [this] { reject(); });
    }

    int response = RequestCancelled;

private:
    void choose()
    {
        const int row = list_->currentRow();
        if (row < 0)
            return;
        GLO.EXVALOR = list_->item(row, 0)->text().left(150);
        response = RequestCompleted;
        accept();
    }

    QTableWidget *list_ = nullptr;
};

} // namespace

void BRVARIABLES()
{
    VariablesWindow w;
    w.run();
    GlobalResponse = w.response;
}

void registerFormulaProcedures()
{
    ui::registerProcedure(QStringLiteral("BRVARIABLES"), &BRVARIABLES);
}

bool formulaFields(const QString &formula, std::vector<int> *fields)
{
    Evaluator &e = evaluator();
    QString error;
    if (!e.setExpression(formula, &error))
        return false;
    fields->clear();
    const data::TableDef &def = QZNOMPER::def();
    try {
        for (const auto &[name, ptr] : e.parser.GetUsedVar()) {
            const QString n = QString::fromStdString(name);
            const int f = n == QLatin1String("SUELDO") ? int(QZNOMPER::F_SUESAL) : def.fieldIndex(n);
            if (f >= 0)
                fields->push_back(f);
        }
    } catch (const mu::Parser::exception_type &) {
        return false;
    }
    return true;
}

} // namespace qz::zundaril
