#include "payroll_setup/Cambia_Lotes_Niveles.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "payroll_setup/Common.h"
#include "platform/Strings.h"
#include "server/Batches.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

constexpr int kNoMoreRows = 33;

// Names every employee the relocation goes through; false with the driver's text when
// a read fails half-way (that is no end of the file).
bool nombrarEmpleados(const ProgresoFicha &progreso, QString *error)
{
    data::Table per(PER);
    per.setReadFields({QZNOMPER::F_FICHA, QZNOMPER::F_APENOM});
    per.setBatch(500);
    empleadosDelTipoActivo(per);
    while (per.next())
        progreso(clip(PER.FICHA), clip(PER.APENOM));
    if (per.errorCode() == kNoMoreRows)
        return true;
    *error = per.errorText();
    return false;
}

} // namespace

bool CambiaLotes(const std::array<NivelLote, 5> &niveles, const ProgresoFicha &progreso)
{
    data::Transaction tr;
    if (!batchStarted(tr))
        return false;
    QString error;
    // The pass names the employees as the clerk watches it; the moves themselves are one
    // statement per level, in the same transaction.
    if (progreso && !nombrarEmpleados(progreso, &error)) {
        tr.rollback();
        ui::errorMessage(QStringLiteral("Error: Leyendo archivo de Personal ") + error);
        return false;
    }
    for (int level = 1; level <= 5; ++level) {
        const NivelLote &n = niveles[size_t(level - 1)];
        if (n.choice != QLatin1Char('N'))
            continue;
        if (!server::relocateLevel(level, n.actual, n.nuevo, &error)) {
            tr.rollback();
            ui::errorMessage(personalWriteError(error));
            return false;
        }
    }
    if (!tr.commit()) {
        const QString text = tr.errorText();
        tr.rollback();
        ui::errorMessage(personalWriteError(text));
        return false;
    }
    return true;
}

namespace {

constexpr qint32 kSinCambio = 999999;

qint32 *currentGlobal(int level)
{
    qint32 *codes[] = {&GLO.CODSDES, &GLO.CODDDES, &GLO.CODVDES, &GLO.CODGDES, &GLO.CODTDES};
    return codes[level - 1];
}

qint32 *newGlobal(int level)
{
    qint32 *codes[] = {&GLO.CODSHAS, &GLO.CODDHAS, &GLO.CODVHAS, &GLO.CODGHAS, &GLO.CODTHAS};
    return codes[level - 1];
}

class RelocationWindow : public ui::Form {
public:
    RelocationWindow() : ui::Form(QStringLiteral("Cambia_Lotes_Niveles"))
    {
        setWindowTitle(QStringLiteral("Reubicación por lotes de integrantes")); // its menu item's text
        setArrowNavigation(true);
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Parámetros del Proceso"), this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);

        auto *group = new QGroupBox(QStringLiteral("Niveles Funcionales"), this);
        auto *grid = new QGridLayout(group);
        grid->addWidget(new QLabel(
            QStringLiteral("Este proceso combia a los integrates del nivel funcional actual al nivel funcional nuevo."),
            group), 0, 0, 1, 6);
        grid->addWidget(new QLabel(QStringLiteral("Completo "), group), 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Actual"), group), 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Nuevo"), group), 1, 4);
        const QString names[] = {DCT.NOMNIV1, DCT.NOMNIV2, DCT.NOMNIV3, DCT.NOMNIV4, DCT.NOMNIV5};
        for (int level = 1; level <= 5; ++level) {
            Row &r = rows_[size_t(level - 1)];
            const int y = level + 1;
            r.name = new QLabel(names[level - 1].left(20), group);
            r.name->setObjectName(QStringLiteral("nivel%1").arg(level));
            auto *choice = new QWidget(group);
            auto *choiceLayout = new QHBoxLayout(choice);
            choiceLayout->setContentsMargins(0, 0, 0, 0);
            r.si = new QRadioButton(QStringLiteral("Si"), choice);
            r.no = new QRadioButton(QStringLiteral("No"), choice);
            r.si->setObjectName(QStringLiteral("si%1").arg(level));
            r.no->setObjectName(QStringLiteral("no%1").arg(level));
            r.group = new QButtonGroup(this);
            r.group->addButton(r.si);
            r.group->addButton(r.no);
            choiceLayout->addWidget(r.si);
            choiceLayout->addWidget(r.no);
            r.actual = unitEntry(group, QStringLiteral("actual%1").arg(level));
            r.nuevo = unitEntry(group, QStringLiteral("nuevo%1").arg(level));
            // Named by their row's and their column's headings, which stand for a prompt
            // (a level the company left unnamed by its number).
            const QString row = r.name->text().trimmed().isEmpty() ? QStringLiteral("Nivel %1").arg(level)
                                                                   : r.name->text().trimmed();
            r.actual->setAccessibleName(row + QStringLiteral(" Actual"));
            r.nuevo->setAccessibleName(row + QStringLiteral(" Nuevo"));
            r.si->setAccessibleName(row + QStringLiteral(": Si"));
            r.no->setAccessibleName(row + QStringLiteral(": No"));
            r.actualButton = lookupButton(group, QStringLiteral("buscarActual%1").arg(level));
            r.nuevoButton = lookupButton(group, QStringLiteral("buscarNuevo%1").arg(level));
            grid->addWidget(r.name, y, 0);
            grid->addWidget(choice, y, 1);
            grid->addWidget(r.actual, y, 2);
            grid->addWidget(r.actualButton, y, 3);
            grid->addWidget(r.nuevo, y, 4);
            grid->addWidget(r.nuevoButton, y, 5);
            addField(r.si);
            addLookup(r.actual, unitLookup(level, r.actual, r.actualButton));
            addLookup(r.nuevo, unitLookup(level, r.nuevo, r.nuevoButton));
            connect(r.si, &QRadioButton::toggled, this, [this, level](bool on) {
                if (on)
                    applyChoice(level);
            });
            connect(r.no, &QRadioButton::toggled, this, [this, level](bool on) {
                if (on)
                    applyChoice(level);
            });
            // Coming back to a choice applies it again (a "No" empties both codes).
            onFocusIn(r.si, [this, level] { applyChoice(level); });
            onFocusIn(r.no, [this, level] { applyChoice(level); });
        }
        layout->addWidget(group);

        addOkCancel(layout);
    }

    int response = RequestCancelled;

protected:
    bool init() override
    {
        ui::ErrorManager::setProcedureName(procedureName());
        for (int level = 1; level <= 5; ++level) {
            *currentGlobal(level) = 0;
            *newGlobal(level) = kSinCambio;
        }
        data::Table par(PAR);
        PAR.CODEMP = 1;
        if (!par.fetch(QZNOMPAR::KEYEMP01)) {
            ui::warningMessage(QStringLiteral("Error: leyendo archivo de Empresa"));
            ui::ErrorManager::restoreProcedureName();
            return false;
        }
        GLO.SUCURSAL = quint8(PAR.USANIVEL1);
        GLO.DIRECCION = quint8(PAR.USANIVEL2);
        GLO.VICEPRESIDENCIA = quint8(PAR.USANIVEL3);
        GLO.GERENCIA = quint8(PAR.USANIVEL4);
        GLO.DEPARTAMENTO = quint8(PAR.USANIVEL5);
        const quint8 used[] = {GLO.SUCURSAL, GLO.DIRECCION, GLO.VICEPRESIDENCIA, GLO.GERENCIA, GLO.DEPARTAMENTO};
        for (int level = 1; level <= 5; ++level) {
            Row &r = rows_[size_t(level - 1)];
            r.used = used[level - 1] != 0;
            r.actualButton->hide();
            r.nuevoButton->hide();
            if (r.used) {
                r.si->setChecked(true);
                applyChoice(level);
            } else {
                // A blank choice that cannot be set; the codes stay as opened.
                r.group->setExclusive(false);
                r.si->setChecked(false);
                r.no->setChecked(false);
                r.group->setExclusive(true);
                for (QWidget *w : {static_cast<QWidget *>(r.si), static_cast<QWidget *>(r.no),
                                   static_cast<QWidget *>(r.actual), static_cast<QWidget *>(r.nuevo)})
                    w->setEnabled(false);
                showCodes(level);
            }
        }
        return true;
    }

    void kill() override { ui::ErrorManager::restoreProcedureName(); }

    bool completed() override
    {
        response = RequestCompleted;
        takeCodes();
        if (!ui::confirm(QStringLiteral("¿Está Ud. Seguro de ejecutar este Proceso?"), true))
            return true;
        std::array<NivelLote, 5> niveles;
        for (int level = 1; level <= 5; ++level) {
            const Row &r = rows_[size_t(level - 1)];
            NivelLote &n = niveles[size_t(level - 1)];
            n.choice = !r.used ? QLatin1Char(' ') : r.no->isChecked() ? QLatin1Char('N') : QLatin1Char('S');
            n.actual = *currentGlobal(level);
            n.nuevo = *newGlobal(level);
        }
        GLO.MENSAJE = QStringLiteral("Un Momento Por favor... ");
        GLO.MENSAJE2.clear();
        GLO.MENSAJE3.clear();
        ui::openWindowMen();
        ui::displayWindowMen();
        AvancePorFila avance;
        CambiaLotes(niveles, [&avance](const QString &ficha, const QString &nombre) {
            avance(QStringLiteral("Procesando Ficha Número ") + ficha, QStringLiteral("Nombre ") + nombre);
        });
        ui::closeWindowMen();
        return true;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Going back from the first choice leaves the window.
        if (e->type() == QEvent::KeyPress && o == rows_[0].si && o == QApplication::focusWidget()) {
            auto *k = static_cast<QKeyEvent *>(e);
            const auto mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
            if (mods == Qt::NoModifier
                && (k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Up || k->key() == Qt::Key_Escape)) {
                reject();
                return true;
            }
        }
        return ui::Form::eventFilter(o, e);
    }

private:
    struct Row {
        QLabel *name = nullptr;
        QRadioButton *si = nullptr, *no = nullptr;
        QButtonGroup *group = nullptr;
        ui::WholeEntry *actual = nullptr, *nuevo = nullptr;
        QToolButton *actualButton = nullptr, *nuevoButton = nullptr;
        bool used = false;
    };

    // Unit codes of up to eight digits ("n08b").
    ui::WholeEntry *unitEntry(QWidget *parent, const QString &name)
    {
        auto *e = new ui::WholeEntry(0, 99999999, parent);
        e->setObjectName(name);
        return e;
    }

    QToolButton *lookupButton(QWidget *parent, const QString &name)
    {
        auto *b = new QToolButton(parent);
        b->setObjectName(name);
        b->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
        b->setToolTip(QStringLiteral("Muestra ventana con los datos disponibles."));
        b->setAccessibleName(b->toolTip());
        return b;
    }

    // "n08b": up to eight digits, blank when zero.
    static QString code(qint32 v) { return v == 0 ? QString() : QString::number(v); }

    void showCodes(int level)
    {
        Row &r = rows_[size_t(level - 1)];
        r.actual->setText(code(*currentGlobal(level)));
        r.nuevo->setText(code(*newGlobal(level)));
    }

    void takeCodes()
    {
        for (int level = 1; level <= 5; ++level) {
            const Row &r = rows_[size_t(level - 1)];
            if (!r.used)
                continue;
            *currentGlobal(level) = qint32(r.actual->value());
            *newGlobal(level) = qint32(r.nuevo->value());
        }
    }

    void applyChoice(int level)
    {
        Row &r = rows_[size_t(level - 1)];
        if (!r.used)
            return;
        const bool change = r.no->isChecked();
        *currentGlobal(level) = 0;
        *newGlobal(level) = change ? 0 : kSinCambio;
        showCodes(level);
        for (QWidget *w : {static_cast<QWidget *>(r.actual), static_cast<QWidget *>(r.nuevo),
                           static_cast<QWidget *>(r.actualButton), static_cast<QWidget *>(r.nuevoButton)})
            showKeepingRoom(w, change);
    }

    std::array<Row, 5> rows_;
};

} // namespace

void Cambia_Lotes_Niveles()
{
    RelocationWindow w;
    w.run();
    GlobalResponse = w.response == RequestCompleted ? RequestCompleted : RequestCancelled;
}

} // namespace qz::payroll_setup
