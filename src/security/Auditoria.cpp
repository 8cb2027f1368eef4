#include "security/Auditoria.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Entries.h"
#include "ui/Images.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "ui/Procedures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>

namespace qz::security {

namespace {

constexpr int kUserSize = 8;
constexpr int kNoMoreRows = 33;
// The please-wait line is redrawn every so many rows.
constexpr int kDisplayEvery = 64;

class AuditoriaBrowse : public ui::ListWindow {
public:
    AuditoriaBrowse() : ui::ListWindow(QStringLiteral("Auditoria_Brw"), QZNOMAUD::def(), &AUD), per_(PER)
    {
        setHeading(QStringLiteral("Mantenimiento de Auditoria"));
        ui::Browse *b = browse();
        b->addColumn({QStringLiteral("Control"), QZNOMAUD::F_NUMCONTROL, QStringLiteral("s15"), 15});
        b->addColumn({QStringLiteral("Usuario"), QZNOMAUD::F_CODUSER, QStringLiteral("s8"), 8});
        b->addColumn({QStringLiteral("Fecha"), QZNOMAUD::F_FECHAAUDI, QStringLiteral("d06b"), 10});
        b->addColumn({QStringLiteral("Hora"), QZNOMAUD::F_HORAAUDI, QStringLiteral("T3"), 8});
        b->addColumn({QStringLiteral("Ficha"), QZNOMAUD::F_FICHA, QStringLiteral("s10"), 10});
        // Every column on a 1366-pixel screen: the long texts show their start here
        // and in full in the fields below the list.
        b->addColumn({QStringLiteral("Equipo"), QZNOMAUD::F_EQUIPOAUDI, QStringLiteral("s60"), 12});
        b->addColumn({QStringLiteral("Caso"), QZNOMAUD::F_CASOAUDI, QStringLiteral("s60"), 20});
        b->addColumn({QStringLiteral("Anterior"), QZNOMAUD::F_VALORANTERIOR, QStringLiteral("s60"), 16});
        b->addColumn({QStringLiteral("Actual"), QZNOMAUD::F_VALORACTUAL, QStringLiteral("s60"), 16});
        ui::BrowseColumn nombre{QStringLiteral("Apellidos y Nombres"), -1, QStringLiteral("s60"), 30};
        nombre.lookup = {&QZNOMPER::def(), QZNOMPER::F_FICHA, QZNOMPER::F_APENOM, QZNOMAUD::F_FICHA};
        b->addColumn(nombre);
        b->addTab({QStringLiteral("&1) Fecha"), QZNOMAUD::KEYAUD01, {}, QZNOMAUD::F_NUMCONTROL});
        b->addTab({QStringLiteral("&2) Por Usuario - Fecha"), QZNOMAUD::KEYAUD02, {}, QZNOMAUD::F_CODUSER});
        b->addTab({QStringLiteral("&3) Ficha - Fecha"), QZNOMAUD::KEYAUD03, {}, QZNOMAUD::F_FICHA});
        prompt_ = addLocatorPrompt();

        auto *details = new QGridLayout;
        anterior_ = detail(details, 0, QStringLiteral("Valor anterior:"), QStringLiteral("anterior"));
        actual_ = detail(details, 1, QStringLiteral("Cambiado a...:"), QStringLiteral("actual"));
        integrante_ = detail(details, 2, QStringLiteral("Integrante:"), QStringLiteral("integrante"));
        if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
            box->insertLayout(box->indexOf(b) + 1, details);

        eliminar_ = addButton(QStringLiteral("Eliminar"));
        eliminar_->setIcon(ui::standardIcon(QStyle::SP_TrashIcon));
        eliminar_->setToolTip(QStringLiteral("Permite eliminar en forma controlada\nregistros de la tabla de auditoria"));
        // Announced by its label; the tip describes it.
        eliminar_->setAccessibleName(QStringLiteral("Eliminar"));
        eliminar_->setAccessibleDescription(eliminar_->toolTip());
        closeButton()->setToolTip(QStringLiteral("Cerrar la ventana actual"));
        fitColumnsAndRows(15);
        connect(eliminar_, &QPushButton::clicked, this, [this] { eliminar(); });
        connect(b->tabBar(), &QTabBar::currentChanged, this, [this](int) { tabChanged(); });
        connect(b, &ui::Browse::currentRowChanged, this, [this] { showDetails(); });
    }

protected:
    bool init() override
    {
        if (!ListWindow::init())
            return false;
        tabChanged();
        return true;
    }

private:
    // Opens showing every column and at least `rows` rows, as far as the screen allows.
    void fitColumnsAndRows(int rows)
    {
        QTableView *v = browse()->view();
        const int view = rows * v->verticalHeader()->defaultSectionSize() + v->horizontalHeader()->sizeHint().height()
                         + 2 * v->frameWidth() + v->horizontalScrollBar()->sizeHint().height();
        const QMargins m = layout()->contentsMargins();
        QSize want(browse()->columnsWidth() + m.left() + m.right(),
                   sizeHint().height() + qMax(0, view - v->sizeHint().height()));
        if (const QScreen *s = screen())
            want = want.boundedTo(s->availableGeometry().size() - QSize(0, 40)); // room for the title bar
        resize(want.expandedTo(size()));
    }

    QLineEdit *detail(QGridLayout *grid, int row, const QString &prompt, const QString &name)
    {
        auto *l = new QLabel(prompt, this);
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        return e;
    }

    // The employee's name in the active payroll type; blank when it has no row there.
    QString employeeName(const QString &ficha)
    {
        PER.FICHA = ficha;
        if (!per_.fetch(QZNOMPER::KEYPER03))
            PER.APENOM.clear();
        return PER.APENOM;
    }

    void tabChanged()
    {
        const int tab = browse()->currentTab();
        eliminar_->setVisible(tab == 0);
        prompt_->setText(tab == 1 ? QStringLiteral("Localizar &Usuario:")
                                  : tab == 2 ? QStringLiteral("Localizar &Ficha:") : QStringLiteral("&Localizar:"));
        browse()->locator()->setToolTip(tab == 1 ? QStringLiteral("Usuario")
                                                 : tab == 2 ? QStringLiteral("Numero Ficha Empleado (Carnet, Código)")
                                                            : QString());
        showDetails();
    }

    // The highlighted row's values and its employee's name (blank when the employee
    // is not in the active payroll type).
    void showDetails()
    {
        if (!browse()->loadSelected()) {
            anterior_->clear();
            actual_->clear();
            integrante_->clear();
            return;
        }
        anterior_->setText(AUD.VALORANTERIOR);
        actual_->setText(AUD.VALORACTUAL);
        integrante_->setText(employeeName(AUD.FICHA));
    }

    void eliminar()
    {
        browse()->loadSelected();
        Auditoria_Borrar_Win();
        browse()->refresh();
        showDetails();
        focusList();
    }

    data::Table per_;
    QLabel *prompt_ = nullptr;
    QLineEdit *anterior_ = nullptr;
    QLineEdit *actual_ = nullptr;
    QLineEdit *integrante_ = nullptr;
    QPushButton *eliminar_ = nullptr;
};

class AuditoriaBorrar : public ui::Window {
public:
    AuditoriaBorrar() : ui::Window(QStringLiteral("Auditoria_Borrar_Win"))
    {
        setWindowTitle(QStringLiteral("Eliminar registros auditoria"));
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Eliminar registros auditoria"), this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);
        auto *grid = new QGridLayout;
        desde_ = dateEntry(QStringLiteral("fechaDesde"));
        hasta_ = dateEntry(QStringLiteral("fechaHasta"));
        todos_ = new QCheckBox(QStringLiteral("Todos los usuarios?"), this);
        todos_->setObjectName(QStringLiteral("todosUsuarios"));
        // It selects the rows deleted: a longer code is refused, never cut into another's.
        usuario_ = ui::criterionFor(QZNOMAUD::def(), QZNOMAUD::F_CODUSER, QStringLiteral("usuario"), this);
        usuario_->setToolTip(QStringLiteral("Indique el usuario  "));
        usuarioPrompt_ = new QLabel(QStringLiteral("Un usuario:"), this);
        usuarioPrompt_->setBuddy(usuario_);
        auto *l1 = new QLabel(QStringLiteral("Fecha desde:"), this);
        l1->setBuddy(desde_);
        auto *l2 = new QLabel(QStringLiteral("Fecha hasta:"), this);
        l2->setBuddy(hasta_);
        grid->addWidget(l1, 0, 0);
        grid->addWidget(desde_, 0, 1);
        grid->addWidget(l2, 1, 0);
        grid->addWidget(hasta_, 1, 1);
        grid->addWidget(todos_, 2, 1);
        grid->addWidget(usuarioPrompt_, 3, 0);
        grid->addWidget(usuario_, 3, 1);
        layout->addLayout(grid);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *ok = new QPushButton(QStringLiteral("&Aceptar"), this);
        auto *cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
        for (QPushButton *b : {ok, cancel}) {
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
        layout->addLayout(buttons);
        connect(todos_, &QCheckBox::toggled, this, [this](bool on) {
            usuarioPrompt_->setVisible(!on);
            usuario_->setVisible(!on);
        });
        connect(ok, &QPushButton::clicked, this, [this] { aceptar(); });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    }

protected:
    bool init() override
    {
        desde_->clear();
        hasta_->clear();
        todos_->setChecked(true);
        usuarioPrompt_->setVisible(false);
        usuario_->setVisible(false);
        return true;
    }

private:
    ui::DateEntry *dateEntry(const QString &name)
    {
        auto *e = new ui::DateEntry(this);
        e->setObjectName(name);
        e->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
        return e;
    }

    void aceptar()
    {
        // A date that cannot be read is refused by its entry before the range is judged.
        if (!ui::entryAccepted(desde_) || !ui::entryAccepted(hasta_)
            || (!todos_->isChecked() && !ui::entryAccepted(usuario_)))
            return;
        const int from = desde_->value();
        const int to = hasta_->value();
        if (from == 0 || to == 0 || from > to) {
            ui::warningMessage(QStringLiteral("Error en las fechas indicadas."));
            focusControl(desde_);
            return;
        }
        if (ui::message(QStringLiteral("Esta seguro de ejecutar este proceso?."), QStringLiteral("Mensaje de confirmación"),
                        ui::Icon::Question, ui::BtnYes | ui::BtnNo, ui::BtnNo)
            != ui::BtnYes) {
            focusControl(desde_);
            return;
        }
        GLO.MENSAJE = QStringLiteral("Un momento por favor.......");
        GLO.MENSAJE2.clear();
        GLO.MENSAJE3.clear();
        ui::openWindowMen();
        ui::displayWindowMen();
        QString error;
        qint64 deleted = 0;
        const QString user = todos_->isChecked() ? QString() : clip(usuario_->value());
        // A blank user with the box cleared names nobody: nothing to delete.
        int shown = 0;
        const auto progress = [&shown](const QString &line) {
            GLO.MENSAJE2 = line;
            if (shown++ % kDisplayEvery == 0)
                ui::displayWindowMen();
        };
        const bool ok = !todos_->isChecked() && user.isEmpty()
                            ? true
                            : deleteAuditRows(from, to, user, &error, &deleted, progress);
        ui::closeWindowMen();
        if (!ok)
            ui::stepError(QStringLiteral("Error eliminando registros de auditoria| Error: "), error);
        else if (deleted == 0)
            // The clerk must not take a pass that matched nothing for a done deletion
            // (a user code in other letter case, a blank user, a range without rows).
            ui::warningMessage(QStringLiteral("No se eliminó ningún registro de auditoria: ninguno coincide con las "
                                              "fechas y el usuario indicados."));
        accept();
    }

    ui::DateEntry *desde_ = nullptr;
    ui::DateEntry *hasta_ = nullptr;
    QCheckBox *todos_ = nullptr;
    QLabel *usuarioPrompt_ = nullptr;
    ui::CriterionEntry *usuario_ = nullptr;
};

} // namespace

bool deleteAuditRows(int from, int to, const QString &user, QString *error, qint64 *deleted,
                     const std::function<void(const QString &)> &progress)
{
    if (deleted)
        *deleted = 0;
    if (user.size() > kUserSize)
        return true;
    data::Transaction tr;
    if (!tr.started()) {
        *error = tr.errorText();
        return false;
    }
    // The rows of the range in the order the clerk's pass takes them: by control number
    // for every user, by date for one user.
    data::Table aud(AUD);
    QVariantList binds{from, to};
    QString sql = aud.col(QZNOMAUD::F_FECHAAUDI) + QStringLiteral(" BETWEEN ? AND ?");
    if (!user.isEmpty()) {
        sql += QStringLiteral(" AND ") + aud.col(QZNOMAUD::F_CODUSER) + QStringLiteral(" = ?");
        binds << user;
    }
    aud.setFilter(sql, binds);
    aud.setReadFields({QZNOMAUD::F_NUMCONTROL});
    aud.setFailureEndsBatch();
    AUD.clear();
    aud.setStart(user.isEmpty() ? QZNOMAUD::KEYAUD01 : QZNOMAUD::KEYAUD02);
    qint64 n = 0;
    while (aud.next()) {
        if (progress)
            progress(QStringLiteral("Procesando registro ") + AUD.NUMCONTROL);
        if (!aud.remove()) {
            *error = aud.errorText();
            tr.rollback();
            return false;
        }
        ++n;
    }
    if (aud.errorCode() != kNoMoreRows || !tr.commit()) {
        // A read that failed half-way is no end of the table: nothing is kept.
        *error = aud.errorCode() != kNoMoreRows ? aud.errorText() : tr.errorText();
        tr.rollback();
        return false;
    }
    if (deleted)
        *deleted = n;
    return true;
}

void Auditoria_Brw() { ui::runListWindow<AuditoriaBrowse>(); }

void Auditoria_Borrar_Win()
{
    AuditoriaBorrar w;
    w.run();
}

void registerAuditProcedures()
{
    ui::registerProcedure(QStringLiteral("Auditoria_Brw"), &Auditoria_Brw);
    ui::registerProcedure(QStringLiteral("Auditoria_Borrar_Win"), &Auditoria_Borrar_Win);
}

} // namespace qz::security
