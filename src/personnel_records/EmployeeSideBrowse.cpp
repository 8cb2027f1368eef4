#include "personnel_records/EmployeeSideBrowse.h"

#include "data/Tables.h"
#include "platform/Strings.h"
#include "ui/Message.h"
#include "ui/Procedures.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace qz::personnel_records {

EmployeeSideBrowse::EmployeeSideBrowse(const QString &procedureName, const data::TableDef &def, void *record,
                                       int fichaField, int key)
    : ui::Form(procedureName), side_(def, record)
{
    ficha_ = ui::entryFor<ui::TextEntry>(QZNOMPER::def(), QZNOMPER::F_FICHA, QStringLiteral("ficha"), this);
    selectFicha_ = newLookupButton(this);
    selectFicha_->setObjectName(QStringLiteral("seleccionarFicha"));
    selectFicha_->setFocusPolicy(Qt::NoFocus);
    apenom_ = new QLabel(this);
    apenom_->setObjectName(QStringLiteral("apenom"));

    browse_ = new ui::Browse(side_, this);
    browse_->setObjectName(QStringLiteral("lista"));
    // The employee's rows only: the number is read from the PER buffer at every read.
    browse_->addTab({QString(), key, [this, fichaField](QVariantList &binds) {
                         binds << PER.FICHA;
                         return side_.col(fichaField) + QStringLiteral(" = ?");
                     }});
    browse_->tabBar()->hide();

    proximo_ = newButton(QStringLiteral("P&róximo"), this);
    proximo_->setToolTip(QStringLiteral("Muestra proxima ficha."));
    anterior_ = newButton(QStringLiteral("Ant&erior"), this);
    foto_ = newButton(QStringLiteral("Ver foto"), this);
    foto_->setToolTip(QStringLiteral("Permite ampliar la imagen del integrante."));
    close_ = newButton(QStringLiteral("&Cerrar"), this);

    addField(ficha_, [this](bool) { return acceptFicha(); });
    onFocusIn(ficha_, [this] { fichaEntered(); });
    onFocusIn(browse_->view(), [this] { listEntered(); });
    connect(selectFicha_, &QToolButton::clicked, this, [this] { chooseEmployee(); });
    connect(proximo_, &QPushButton::clicked, this, [this] { step(true); });
    connect(anterior_, &QPushButton::clicked, this, [this] { step(false); });
    connect(foto_, &QPushButton::clicked, this, [this] { verFoto(); });
    connect(close_, &QPushButton::clicked, this, [this] { accept(); });
}

QHBoxLayout *EmployeeSideBrowse::fichaRow()
{
    auto *header = new QHBoxLayout;
    auto *prompt = new QLabel(QStringLiteral("&Ficha:"), this);
    prompt->setBuddy(ficha_);
    header->addWidget(prompt);
    header->addWidget(ficha_);
    header->addWidget(selectFicha_);
    header->addWidget(apenom_, 1);
    return header;
}

bool EmployeeSideBrowse::highlightedRow()
{
    if (clip(PER.FICHA).isEmpty() || !browse_->loadSelected()) {
        focusList(); // no employee or an empty list: nothing to work on
        return false;
    }
    return true;
}

void EmployeeSideBrowse::updateSide(int request, const QString &procedure, const std::function<void()> &before)
{
    if (request == InsertRecord) {
        if (!employeeSelected())
            return;
        side_.clearRecord();
    } else if (!highlightedRow()) {
        return;
    } else {
        setBufferRow(side_.def(), browse_->currentId());
    }
    if ((request == InsertRecord || request == ChangeRecord) && !employeeOnFile())
        return;
    if (before)
        before();
    if (callWithRequest(procedure, request) == RequestCompleted && request == InsertRecord)
        browse_->showAdded();
    refreshWindow();
    focusList();
}

bool EmployeeSideBrowse::init()
{
    GLO.ENTER = 1;
    ficha_->clear();
    browse_->setCurrentTab(0);
    refreshWindow();
    return true;
}

void EmployeeSideBrowse::refreshWindow()
{
    ficha_->setText(PER.FICHA);
    apenom_->setText(PER.APENOM);
    browse_->showFor(PER.FICHA);
}

bool EmployeeSideBrowse::rereadEmployee()
{
    data::Table per(PER);
    if (per.fetch(QZNOMPER::KEYPER03))
        return true;
    ui::errorMessage(QStringLiteral("Error: releyendo personal. ") + per.errorText());
    return false;
}

void EmployeeSideBrowse::focusList() { focusControl(browse_->view()); }

void EmployeeSideBrowse::focusFicha() { focusControl(ficha_); }

bool EmployeeSideBrowse::employeeSelected()
{
    if (!clip(PER.FICHA).isEmpty())
        return true;
    ui::warningMessage(QStringLiteral("Seleccione la ficha deseada."));
    focusFicha();
    return false;
}

bool EmployeeSideBrowse::employeeOnFile()
{
    QZNOMPER p;
    p.FICHA = PER.FICHA;
    data::Table per(QZNOMPER::def(), &p);
    const data::Found found = per.lookup(QZNOMPER::KEYPER03);
    if (found.yes())
        return true;
    if (found.no())
        ui::warningMessage(QStringLiteral("La ficha %1 no corresponde a ningún integrante registrado.")
                               .arg(clip(PER.FICHA)));
    else
        ui::readError(found);
    focusFicha();
    return false;
}

bool EmployeeSideBrowse::acceptFicha()
{
    const QString typed = clip(ficha_->value());
    PER.FICHA = typed;
    if (!typed.isEmpty()) {
        const data::Found found = data::Table(PER).lookup(QZNOMPER::KEYPER03);
        if (found.failed()) {
            ui::readError(found);
            PER.FICHA = typed;
            return false;
        }
        if (found.no()) {
            if (!selectByName(QStringLiteral("SELECCIONARPERSONAL"))) {
                PER.FICHA = typed;
                return false; // the focus stays on the number
            }
        }
    }
    refreshWindow();
    return true;
}

void EmployeeSideBrowse::chooseEmployee()
{
    if (!selectByName(QStringLiteral("SELECCIONARPERSONAL"))) {
        PER.FICHA.clear();
        ficha_->clear();
        focusFicha();
        return;
    }
    rereadEmployee(); // a failure is shown; the window goes on with what it has
    employeeChosen();
    refreshWindow();
    focusList();
}

void EmployeeSideBrowse::step(bool forward)
{
    const QZNOMPER current = PER;
    data::Table per(PER);
    per.setBatch(2);
    per.set(QZNOMPER::KEYPER03);
    bool found = false;
    while (forward ? per.next() : per.previous()) {
        if (PER.FICHA != current.FICHA) {
            found = true;
            break;
        }
    }
    if (!found) {
        PER = current;
        ui::warningMessage(QStringLiteral("No hay mas que mostrar"));
        focusFicha();
        return;
    }
    refreshWindow();
    focusList();
}

void EmployeeSideBrowse::verFoto()
{
    ui::callProcedureOrNotice(QStringLiteral("MUESTRAFOTO"));
    refreshWindow();
}

void EmployeeSideBrowse::listEntered()
{
    if (clip(PER.FICHA).isEmpty()) {
        if (!clip(ficha_->value()).isEmpty() && !acceptFicha())
            focusFicha();
        return;
    }
    data::Table per(PER);
    per.fetch(QZNOMPER::KEYPER03);
}

void EmployeeSideBrowse::escapeList()
{
    PER.FICHA.clear();
    ficha_->clear();
    refreshWindow();
    focusFicha();
}

bool EmployeeSideBrowse::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && o == QApplication::focusWidget()) {
        auto *w = static_cast<QWidget *>(o);
        auto *k = static_cast<QKeyEvent *>(e);
        if (w->window() == this && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            switch (k->key()) {
            case Qt::Key_F2:
                if (w == ficha_) {
                    chooseEmployee();
                    return true;
                }
                break;
            case Qt::Key_F5: step(false); return true;
            case Qt::Key_F6: step(true); return true;
            case Qt::Key_F10: verFoto(); return true;
            case Qt::Key_Escape:
                if (w == browse_->view()) {
                    escapeList();
                    return true;
                }
                break;
            default: break;
            }
        }
    }
    return ui::Form::eventFilter(o, e);
}

} // namespace qz::personnel_records
