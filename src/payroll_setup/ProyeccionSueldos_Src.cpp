// The salary projection window: formula, its test list, the salary-change options and
// the run.
#include "payroll_setup/ProyeccionSueldos.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "platform/System.h"
#include "ui/Browse.h"
#include "ui/DatePicker.h"
#include "ui/Form.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"
#include "zundaril/Formulas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

constexpr int kFormulaChars = 2000;
const QString kSinFecha = QStringLiteral("No ha indicado la fecha de aplicación");


class ProjectionWindow : public ui::Form {
public:
    ProjectionWindow() : ui::Form(QStringLiteral("ProyeccionSueldos_Src"))
    {
        setWindowTitle(QStringLiteral("Proyeccion de sueldos y salarios"));
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Proyeccion de sueldos y salarios"), this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);

        genera_ = new QCheckBox(QStringLiteral("¿&Genera movimiento en Logros ?"), this);
        genera_->setObjectName(QStringLiteral("genera"));
        genera_->setToolTip(QStringLiteral("Marque para indicar que desea que los calculos del nuevo\n"
                                           "sueldo modifiquen al mastro de integrantes, asi como\n"
                                           "tambien para crear un logro en el archivo de aumentos de sueldos."));
        layout->addWidget(genera_);

        group_ = new QWidget(this);
        group_->setObjectName(QStringLiteral("grupoLogros"));
        auto *grid = new QGridLayout(group_);
        grid->addWidget(new QLabel(QStringLiteral("Control:"), group_), 0, 0);
        control_ = new QLabel(group_);
        control_->setObjectName(QStringLiteral("numControl"));
        QFont bold = control_->font();
        bold.setBold(true);
        control_->setFont(bold);
        grid->addWidget(control_, 0, 1);
        int row = 1;
        for (const QString &line : {QStringLiteral("Importante: Tome nota de este número de control."),
                                    QStringLiteral("El mismo será utilizado si desea reversar el proceso,"),
                                    QStringLiteral("así como también para imprimir las cartas de aumentos.")})
            grid->addWidget(new QLabel(line, group_), row++, 0, 1, 3);
        auto *fechaPrompt = new QLabel(QStringLiteral("Fecha Aplicación:"), group_);
        fecha_ = new QLineEdit(group_);
        fecha_->setObjectName(QStringLiteral("fecha"));
        fecha_->setMaxLength(10);
        fechaPrompt->setBuddy(fecha_);
        auto *dateButton = new QToolButton(group_);
        dateButton->setObjectName(QStringLiteral("botonFecha"));
        dateButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        dateButton->setToolTip(QStringLiteral("Seleccionar fecha"));
        dateButton->setAccessibleName(dateButton->toolTip());
        grid->addWidget(fechaPrompt, row, 0);
        grid->addWidget(fecha_, row, 1);
        grid->addWidget(dateButton, row++, 2);
        auto *conceptoPrompt = new QLabel(QStringLiteral("Concepto:"), group_);
        concepto_ = new QLineEdit(group_);
        concepto_->setObjectName(QStringLiteral("concepto"));
        concepto_->setMaxLength(80);
        concepto_->setToolTip(QStringLiteral("Indique el concepto del aumento"));
        conceptoPrompt->setBuddy(concepto_);
        grid->addWidget(conceptoPrompt, row, 0);
        grid->addWidget(concepto_, row, 1, 1, 2);
        layout->addWidget(group_);

        auto *formulaPrompt = new QLabel(QStringLiteral("&Fórmula:"), this);
        formula_ = new QPlainTextEdit(this);
        formula_->setObjectName(QStringLiteral("formula"));
        formula_->setToolTip(QStringLiteral("Indique la formula para el calculo, por ejmplo\nSUELDO * .20"));
        formula_->setTabChangesFocus(true);
        formulaPrompt->setBuddy(formula_);
        layout->addWidget(formulaPrompt);
        layout->addWidget(formula_);
        layout->addWidget(new QLabel(QStringLiteral("Prueba de Fórmula"), this));
        test_ = new QListWidget(this);
        test_->setObjectName(QStringLiteral("prueba"));
        test_->setItemDelegate(ui::selectedColourDelegate(test_));
        layout->addWidget(test_);

        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *procesar = button(QStringLiteral("&Procesar"), buttons);
        auto *testButton = button(QStringLiteral("Test &Fórmula"), buttons);
        auto *campos = button(QStringLiteral("&Campos Personal"), buttons);
        auto *cerrar = button(QStringLiteral("&Cerrar"), buttons);
        layout->addLayout(buttons);

        addField(genera_);
        addField(fecha_, [this](bool) { return acceptDate(); });
        addField(concepto_);
        addField(formula_);

        connect(genera_, &QCheckBox::toggled, this, [this](bool on) { group_->setVisible(on); });
        connect(dateButton, &QToolButton::clicked, this, [this, dateButton] {
            takeValues();
            ui::SelectCalendarDate(GLO.FECDES, y() + dateButton->y(), 0);
            fecha_->setText(formatDate(GLO.FECDES));
        });
        onFocusIn(concepto_, [this] { checkDate(); });
        onFocusIn(formula_, [this] {
            checkDate();
            test_->clear();
        });
        connect(testButton, &QPushButton::clicked, this, [this] { testFormula(); });
        connect(campos, &QPushButton::clicked, this, [this] { insertVariable(); });
        connect(procesar, &QPushButton::clicked, this, [this] {
            takeValues();
            if (genera_->isChecked() && GLO.FECDES == 0) {
                ui::warningMessage(kSinFecha);
                focusControl(fecha_);
                return;
            }
            runProjection(true);
        });
        connect(cerrar, &QPushButton::clicked, this, [this] {
            response = RequestCancelled;
            reject();
        });
        auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
        f3->setObjectName(QStringLiteral("keyF3"));
        connect(f3, &QShortcut::activated, this, [this] {
            takeValues();
            runProjection(false);
        });
        auto *calc = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
        calc->setObjectName(QStringLiteral("keyCtrlShiftC"));
        connect(calc, &QShortcut::activated, this, [] {
            QString error;
            if (!ExternalPrograms::start(QStringLiteral("calc.exe "), {}, &error))
                ui::errorMessage(error.isEmpty() ? QStringLiteral("No se pudo ejecutar el programa calc.exe") : error);
        });
    }

    int response = RequestCancelled;

protected:
    bool init() override
    {
        genera_->setChecked(false);
        group_->setVisible(false);
        GLO.DETLOG.clear();
        numControl_ = numeroControl(today(), clockNow());
        control_->setText(numControl_);
        fecha_->setText(formatDate(GLO.FECDES));
        concepto_->clear();
        return true;
    }

private:
    QPushButton *button(const QString &text, QHBoxLayout *row)
    {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    }

    bool acceptDate()
    {
        bool ok = false;
        const int day = parseDate(fecha_->text(), &ok);
        if (!ok) {
            ui::warningMessage(QStringLiteral("Fecha inválida."));
            return false;
        }
        GLO.FECDES = day;
        fecha_->setText(formatDate(day));
        return true;
    }

    void checkDate()
    {
        takeValues();
        if (genera_->isChecked() && GLO.FECDES == 0) {
            ui::warningMessage(kSinFecha);
            focusControl(fecha_);
        }
    }

    void takeValues()
    {
        bool ok = false;
        const int day = parseDate(fecha_->text(), &ok);
        if (ok)
            GLO.FECDES = day;
        GLO.DETLOG = concepto_->text().left(80);
    }

    QString formula() const { return formula_->toPlainText().left(kFormulaChars); }

    void testFormula()
    {
        test_->clear();
        QStringList lines;
        zundaril::TESTFORMULALIBRE(formula(), lines);
        for (const QString &line : lines) {
            auto *item = new QListWidgetItem(line.left(77), test_);
            const bool bad = line.contains(QStringLiteral("MAL"));
            item->setForeground(bad ? QColor(Qt::red) : QColor(Qt::black));
            item->setBackground(QColor(Qt::white));
            item->setData(ui::kSelectedTextRole, QColor(Qt::white));
            item->setData(ui::kSelectedBackgroundRole, bad ? QColor(Qt::red) : QColor(Qt::blue));
        }
    }

    void insertVariable()
    {
        takeValues();
        GLO.EXVALOR.clear();
        const int saved = GlobalRequest;
        GlobalRequest = ChangeRecord;
        ui::callProcedureOrNotice(QStringLiteral("BRVARIABLES"));
        GlobalRequest = saved;
        const QString text = clip(GLO.EXVALOR);
        const QString current = formula_->toPlainText();
        if (clip(current).isEmpty()) {
            formula_->setPlainText(text);
        } else {
            const int caret = formula_->textCursor().position();
            formula_->setPlainText((current.left(caret) + text + current.mid(caret)).left(kFormulaChars));
            QTextCursor c = formula_->textCursor();
            c.setPosition(std::min<int>(caret + int(text.size()), int(formula_->toPlainText().size())));
            formula_->setTextCursor(c);
        }
        focusControl(formula_);
    }

    void runProjection(bool closingMessage)
    {
        bool ok = false;
        if (ui::confirm(QStringLiteral("¿Está seguro de ejecutar este Proceso?"), true)) {
            GLO.MENSAJE = QStringLiteral("Un Momento Por favor. Procesando Información.");
            GLO.MENSAJE2.clear();
            GLO.MENSAJE3.clear();
            ui::openWindowMen();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            Proyeccion p;
            p.formula = formula();
            p.genera = genera_->isChecked();
            p.fecha = GLO.FECDES;
            p.numControl = numControl_;
            p.concepto = GLO.DETLOG;
            ok = ProyectarSueldos(p);
            ui::closeWindowMen();
            QApplication::restoreOverrideCursor();
        }
        if (closingMessage) {
            if (ok)
                ui::message(QStringLiteral("El proceso finalizó con éxito."), QStringLiteral("Mensaje de advertencia"),
                            ui::Icon::Information);
            else
                ui::message(QStringLiteral("El proceso no pudo ser ejecutado con éxito."),
                            QStringLiteral("Mensaje de advertencia"), ui::Icon::Exclamation);
        }
        response = RequestCompleted;
        accept();
    }

    QCheckBox *genera_ = nullptr;
    QWidget *group_ = nullptr;
    QLabel *control_ = nullptr;
    QLineEdit *fecha_ = nullptr;
    QLineEdit *concepto_ = nullptr;
    QPlainTextEdit *formula_ = nullptr;
    QListWidget *test_ = nullptr;
    QString numControl_;
};

} // namespace

void ProyeccionSueldos_Src()
{
    ProjectionWindow w;
    w.run();
    GlobalResponse = w.response;
}

} // namespace qz::payroll_setup
