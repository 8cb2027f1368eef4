#include "zundaril/Formulas.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "ui/Entries.h"
#include "ui/Procedures.h"
#include "ui/Window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <muParser.h>

#include <algorithm>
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

QString spanishError(const QString &formula, const mu::Parser::exception_type &e);
QString commaMessage(const QString &formula);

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
        const QString text = formula.left(kFormulaChars);
        if (text.trimmed().isEmpty()) {
            if (error)
                *error = QStringLiteral("No ha indicado la fórmula.");
            return false;
        }
        try {
            parser.SetExpr(text.toStdString());
        } catch (const mu::Parser::exception_type &e) {
            if (error)
                *error = spanishError(text, e);
            return false;
        }
        expression = formula;
        hasExpression = true;
        return true;
    }

    bool eval(double *out, QString *error)
    {
        try {
            *out = parser.Eval();
        } catch (const mu::Parser::exception_type &e) {
            if (error)
                *error = spanishError(expression, e);
            hasExpression = false; // parse again next time, so the error shows again
            return false;
        }
        // A comma outside a function separates expressions, and the evaluator would
        // give the last one: "SUELDO * 1,15" is 15, never a salary.
        if (parser.GetNumResults() > 1) {
            if (error)
                *error = commaMessage(expression);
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

const QString kNoNumber = QStringLiteral("El resultado de la fórmula no es un número (una división por cero, por ejemplo).");
const QString kTooLarge = QStringLiteral("El resultado de la fórmula excede el tamaño del sueldo (15 enteros y 2 decimales).");

// Cuts a text into lines of at most 77 characters, between words (the blank where
// a line ends is dropped); a word longer than a line is cut where the line ends.
void addLines(QStringList &lines, const QString &text)
{
    if (text.isEmpty()) {
        lines << QString();
        return;
    }
    qsizetype from = 0;
    while (text.size() - from > kLineChars) {
        const qsizetype blank = text.lastIndexOf(u' ', from + kLineChars);
        if (blank > from) {
            lines << text.mid(from, blank - from);
            from = blank + 1;
        } else {
            lines << text.mid(from, kLineChars);
            from += kLineChars;
        }
    }
    lines << text.mid(from);
}

// The position (1-based) of the first comma outside any parenthesis, 0 when none.
int topLevelComma(const QString &formula)
{
    int depth = 0;
    for (int i = 0; i < formula.size(); ++i) {
        const QChar c = formula.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth <= 0)
            return i + 1;
    }
    return 0;
}

QString commaMessage(const QString &formula)
{
    const int at = topLevelComma(formula);
    return QStringLiteral("La fórmula tiene una coma fuera de los argumentos de una función%1.|"
                          "Use el punto como separador decimal (SUELDO * 1.15, no SUELDO * 1,15): "
                          "una fórmula da un solo valor.")
        .arg(at > 0 ? QStringLiteral(" (posición %1)").arg(at) : QString());
}

// The evaluator's error in the clerk's words: never its English text.
QString spanishError(const QString &formula, const mu::Parser::exception_type &e)
{
    const QString token = QString::fromStdString(e.GetToken()).trimmed();
    const int length = int(formula.size());
    const int pos = e.GetPos() < 0 ? 0 : std::min(int(e.GetPos()) + 1, std::max(length, 1));
    const QString at = QStringLiteral(" (posición %1)").arg(pos);
    switch (e.GetCode()) {
    case mu::ecUNASSIGNABLE_TOKEN: {
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (name.match(token).hasMatch()) {
            QString hint = QStringLiteral("Los campos se escriben en mayúsculas; \"Campos Personal\" los muestra.");
            for (const FormulaVariable &v : formulaVariables())
                if (v.name == token.toUpper())
                    hint = QStringLiteral("¿Quiso decir %1? Los campos se escriben en mayúsculas.").arg(v.name);
            return QStringLiteral("La fórmula usa «%1», que no es un campo conocido%2.|%3").arg(token, at, hint);
        }
        return QStringLiteral("La fórmula tiene un carácter no válido: «%1»%2.").arg(token.left(1), at);
    }
    case mu::ecUNEXPECTED_ARG_SEP:
    case mu::ecUNEXPECTED_ARG: return commaMessage(formula);
    case mu::ecUNEXPECTED_EOF: return QStringLiteral("La fórmula está incompleta: falta un valor al final.");
    case mu::ecEMPTY_EXPRESSION: return QStringLiteral("No ha indicado la fórmula.");
    case mu::ecUNEXPECTED_OPERATOR: return QStringLiteral("La fórmula tiene un operador «%1» fuera de lugar%2.").arg(token, at);
    case mu::ecUNEXPECTED_VAL:
    case mu::ecUNEXPECTED_VAR:
    case mu::ecUNEXPECTED_FUN:
        return QStringLiteral("Falta un operador (+ - * /) antes de «%1»%2.").arg(token, at);
    case mu::ecUNEXPECTED_PARENS: return QStringLiteral("La fórmula tiene un paréntesis fuera de lugar%1.").arg(at);
    case mu::ecMISSING_PARENS: return QStringLiteral("A la fórmula le falta cerrar un paréntesis.");
    case mu::ecTOO_MANY_PARAMS: return QStringLiteral("La función «%1» recibe demasiados argumentos%2.").arg(token, at);
    case mu::ecTOO_FEW_PARAMS: return QStringLiteral("A la función «%1» le faltan argumentos%2.").arg(token, at);
    case mu::ecUNEXPECTED_CONDITIONAL:
    case mu::ecMISSING_ELSE_CLAUSE:
    case mu::ecMISPLACED_COLON:
        return QStringLiteral("La condición de la fórmula está incompleta: escríbala como condición ? valor : valor.");
    case mu::ecUNEXPECTED_STR:
    case mu::ecSTRING_EXPECTED:
    case mu::ecVAL_EXPECTED:
    case mu::ecUNTERMINATED_STRING:
    case mu::ecSTR_RESULT:
    case mu::ecOPRT_TYPE_CONFLICT:
        return QStringLiteral("La fórmula solo admite números y campos, no textos entre comillas%1.").arg(at);
    case mu::ecEXPRESSION_TOO_LONG:
    case mu::ecIDENTIFIER_TOO_LONG: return QStringLiteral("La fórmula es demasiado larga.");
    case mu::ecINVALID_CHARACTERS_FOUND: return QStringLiteral("La fórmula tiene caracteres no válidos.");
    default: return QStringLiteral("La fórmula no es válida%1.").arg(at);
    }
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

bool evaluateSalary(const QString &formula, Decimal *value, QString *error)
{
    if (!evaluateFormula(formula, value, error))
        return false;
    if (*value < Decimal()) {
        if (error)
            *error = QStringLiteral("El resultado de la fórmula es negativo (%1): el monto no puede ser negativo.")
                         .arg(ui::showAmount(*value, 2));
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

QString formulaRefusal(const QString &formula)
{
    Evaluator &e = evaluator();
    QString error;
    double r = 0;
    // Whatever values are prepared: only a result that is no number depends on them,
    // and that is told for the employee when the formula runs.
    if (!e.setExpression(formula, &error) || !e.eval(&r, &error))
        return error;
    return {};
}

QString TESTFORMULALIBRE(const QString &formula, QStringList &lines)
{
    lines.clear();
    addLines(lines, QStringLiteral("Fórmula: ") + formula.left(kFormulaChars).simplified());
    // The result is the employee's the buffer holds, whoever was prepared before.
    PREPARAR();
    const QString who = PER.FICHA.isEmpty() ? QString() : QStringLiteral(" (ficha ") + PER.FICHA + QLatin1Char(')');
    Decimal value;
    QString error;
    if (!evaluateSalary(formula, &value, &error)) {
        // A formula that reads well fails on this employee's values (a negative result,
        // a division by zero): the lines say whose.
        const QString mal = formulaRefusal(formula).isEmpty() ? QStringLiteral("MAL") + who : QStringLiteral("MAL");
        for (const QString &part : error.split(u'|'))
            addLines(lines, mal + QStringLiteral(": ") + part);
        return QStringLiteral("MAL");
    }
    lines << QStringLiteral("Sintaxis correcta.");
    QStringList used;
    for (const auto &[name, ptr] : evaluator().parser.GetUsedVar())
        used << QString::fromStdString(name);
    if (!used.isEmpty())
        addLines(lines, QStringLiteral("Variables: ") + used.join(QStringLiteral(", ")));
    addLines(lines, QStringLiteral("Resultado de prueba") + who + QStringLiteral(": ") + ui::showAmount(value, 2));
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
