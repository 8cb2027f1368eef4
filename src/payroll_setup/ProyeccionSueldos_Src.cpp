// The salary projection window: formula, its test list, the salary-change options and
// the run.
#include "payroll_setup/ProyeccionSueldos.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/Common.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "platform/System.h"
#include "ui/Browse.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Images.h"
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
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QStyle>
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
        fecha_ = new ui::DateEntry(group_);
        fecha_->setObjectName(QStringLiteral("fecha"));
        fechaPrompt->setBuddy(fecha_);
        QToolButton *dateButton = fecha_->calendarButton(QStringLiteral("Seleccionar fecha"));
        dateButton->setObjectName(QStringLiteral("botonFecha"));
        dateButton->setIcon(ui::standardIcon(QStyle::SP_FileDialogDetailedView));
        grid->addWidget(fechaPrompt, row, 0);
        grid->addWidget(fecha_, row, 1);
        grid->addWidget(dateButton, row++, 2);
        auto *conceptoPrompt = new QLabel(QStringLiteral("Concepto:"), group_);
        concepto_ = new ui::TextEntry(80, group_);
        concepto_->setObjectName(QStringLiteral("concepto"));
        concepto_->setToolTip(QStringLiteral("Indique el concepto del aumento"));
        conceptoPrompt->setBuddy(concepto_);
        grid->addWidget(conceptoPrompt, row, 0);
        grid->addWidget(concepto_, row, 1, 1, 2);
        layout->addWidget(group_);

        auto *formulaPrompt = new QLabel(QStringLiteral("&Fórmula:"), this);
        // Read by the evaluator's own check: a formula it cannot evaluate is refused
        // with the reason, before any test or run uses it.
        formula_ = new ui::FormulaEntry(kFormulaChars, &zundaril::formulaRefusal, this);
        formula_->setObjectName(QStringLiteral("formula"));
        formula_->setToolTip(QStringLiteral("Indique la formula para el calculo, por ejmplo\nSUELDO * .20"));
        formulaPrompt->setBuddy(formula_);
        layout->addWidget(formulaPrompt);
        layout->addWidget(formula_);
        auto *testHeading = new QLabel(QStringLiteral("Prueba de Fórmula"), this);
        layout->addWidget(testHeading);
        test_ = new QListWidget(this);
        test_->setObjectName(QStringLiteral("prueba"));
        testHeading->setBuddy(test_); // the list's name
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
        addField(fecha_, [this](bool) {
            GLO.FECDES = fecha_->value();
            return true;
        });
        addField(concepto_);
        addField(formula_);

        connect(genera_, &QCheckBox::toggled, this, [this](bool on) { showGroup(on); });
        connect(fecha_, &ui::DateEntry::picked, this, [this] { GLO.FECDES = fecha_->value(); });
        onFocusIn(concepto_, [this] { checkDate(); });
        onFocusIn(formula_, [this] {
            checkDate();
            test_->clear();
        });
        connect(testButton, &QPushButton::clicked, this, [this] { testFormula(); });
        connect(campos, &QPushButton::clicked, this, [this] { insertVariable(); });
        connect(procesar, &QPushButton::clicked, this, [this] {
            if (!acceptAll())
                return; // an unreadable date or formula: its message, nothing runs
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
            if (!acceptAll())
                return;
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
        showGroup(false);
        GLO.DETLOG.clear();
        numControl_ = numeroControl(today(), clockNow());
        control_->setText(numControl_);
        fecha_->setValue(GLO.FECDES);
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

    // Hidden options are disabled too, so the accept-all pass leaves them alone.
    void showGroup(bool on)
    {
        group_->setVisible(on);
        group_->setEnabled(on);
    }

    void checkDate()
    {
        takeValues();
        if (genera_->isChecked() && GLO.FECDES == 0) {
            ui::warningMessage(kSinFecha);
            focusControl(fecha_);
        }
    }

    // The values read so far (an unreadable date is not taken: its entry refuses it).
    void takeValues()
    {
        if (fecha_->read().ok())
            GLO.FECDES = fecha_->value();
        GLO.DETLOG = concepto_->value();
    }

    QString formula() const { return formula_->text(); }

    void testFormula()
    {
        test_->clear();
        QStringList lines;
        // The test result is an employee's: the one the buffer holds, else the first
        // one the run would compute.
        const QZNOMPER saved = PER;
        if (clip(PER.FICHA).isEmpty())
            primerEmpleado();
        zundaril::TESTFORMULALIBRE(formula(), lines);
        PER = saved;
        for (const QString &line : lines) {
            auto *item = new QListWidgetItem(line.left(77), test_);
            const bool bad = line.contains(QStringLiteral("MAL"));
            item->setForeground(bad ? QColor(Qt::red) : QColor(Qt::black));
            item->setBackground(QColor(Qt::white));
            item->setData(ui::kSelectedTextRole, QColor(Qt::white));
            item->setData(ui::kSelectedBackgroundRole, bad ? QColor(Qt::red) : QColor(Qt::blue));
        }
    }

    static void primerEmpleado()
    {
        data::Table per(PER);
        empleadosDelTipoActivo(per);
        if (!per.next())
            PER.clear();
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
        const QString current = formula_->text();
        if (clip(current).isEmpty()) {
            formula_->setText(text);
        } else {
            const int caret = formula_->cursorPosition();
            formula_->setText((current.left(caret) + text + current.mid(caret)).left(kFormulaChars));
            formula_->setCursorPosition(std::min<int>(caret + int(text.size()), int(formula_->text().size())));
        }
        formula_->setModified(true);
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
    ui::DateEntry *fecha_ = nullptr;
    ui::TextEntry *concepto_ = nullptr;
    ui::FormulaEntry *formula_ = nullptr;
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
