#include "personnel/EmployeeBrowse.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "personnel/Personal_Brw.h"
#include "personnel/TransferDelete.h"
#include "platform/Strings.h"
#include "setup/Company.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "ui/ValueLabel.h"
#include "zundaril/Search.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>

namespace qz::personnel {

void searchOnEnterOnly(zundaril::SearchBox *box)
{
    // The box searches on Enter itself; what it does when its entry finishes editing
    // (leaving it included) is dropped here.
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
}

bool enterForSearchBox(const zundaril::SearchBox *box, const QObject *o, const QEvent *e)
{
    if (!box || e->type() != QEvent::KeyPress || (o != box && o != box->lineEdit()))
        return false;
    const int key = static_cast<const QKeyEvent *>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool enterOnSearchChoice(ui::Window &w, zundaril::SearchBox *box, QObject *o, QEvent *e)
{
    auto *choice = qobject_cast<QRadioButton *>(o);
    if (!choice || e->type() != QEvent::KeyPress || choice->window() != &w || !choice->property("letter").isValid())
        return false;
    const auto *k = static_cast<const QKeyEvent *>(e);
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier
        || (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter))
        return false;
    choice->setChecked(true);
    GLO.SELINFO = choice->property("letter").toString();
    if (GLO.SELINFO != QLatin1String("O"))
        w.focusControl(box);
    return true;
}

EmployeeBrowseWindow::EmployeeBrowseWindow(const QString &procedureName) : ui::Window(procedureName), per_(PER) {}

bool EmployeeBrowseWindow::eventFilter(QObject *o, QEvent *e)
{
    if (enterForSearchBox(search_, o, e))
        return false;
    if (enterOnSearchChoice(*this, search_, o, e))
        return true;
    return ui::Window::eventFilter(o, e);
}

QPushButton *EmployeeBrowseWindow::newButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

QLabel *EmployeeBrowseWindow::valueLabel(const char *name, QWidget *parent, int chars)
{
    auto *l = new ui::ValueLabel(chars, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void EmployeeBrowseWindow::makeList(QWidget *parent, int locatorLength)
{
    list_ = new ui::Browse(per_, parent);
    list_->setObjectName(QStringLiteral("lista"));
    auto *prompt = new QLabel(QStringLiteral("&Localizar:"), parent);
    prompt->setBuddy(list_->locator());
    list_->setLocatorPrompt(prompt);
    list_->locator()->setMaxLength(locatorLength);
    list_->locator()->setToolTip(QStringLiteral("Numero Ficha Empleado (Carnet, Código)"));
}

QLayout *EmployeeBrowseWindow::listButtons(QWidget *parent)
{
    auto *rows = new QHBoxLayout;
    agregar_ = newButton(QStringLiteral("&Agregar"), parent);
    modificar_ = newButton(QStringLiteral("&Modificar"), parent);
    borrar_ = newButton(QStringLiteral("&Borrar"), parent);
    for (QPushButton *b : {agregar_, modificar_, borrar_})
        rows->addWidget(b);
    rows->addStretch(1);
    rows->addWidget(new QLabel(QStringLiteral("Total Integrantes:"), parent));
    total_ = valueLabel("totalActivos", parent, 8);
    rows->addWidget(total_);
    connect(agregar_, &QPushButton::clicked, this, [this] { runList(InsertRecord); });
    connect(modificar_, &QPushButton::clicked, this, [this] { runList(ChangeRecord); });
    connect(borrar_, &QPushButton::clicked, this, [this] { runList(DeleteRecord); });
    return rows;
}

void EmployeeBrowseWindow::addSearchChoices(QGroupBox *group, QLayout *layout, const QStringList &captions, int perRow)
{
    static const char *const kLetters[] = {"F", "C", "T", "N", "Y", "X", "O"};
    searchGroup_ = group;
    auto *buttons = new QButtonGroup(this);
    for (int i = 0; i < captions.size() && i < int(std::size(kLetters)); ++i) {
        auto *r = new QRadioButton(captions[i], group);
        r->setObjectName(QStringLiteral("busqueda") + QLatin1String(kLetters[i]));
        r->setProperty("letter", QString::fromLatin1(kLetters[i]));
        buttons->addButton(r);
        if (auto *grid = qobject_cast<QGridLayout *>(layout))
            grid->addWidget(r, i / perRow, i % perRow);
        else
            layout->addWidget(r);
        radios_ << r;
    }
    connect(buttons, &QButtonGroup::buttonClicked, this,
            [](QAbstractButton *b) { GLO.SELINFO = b->property("letter").toString(); });
}

void EmployeeBrowseWindow::makeSearchBox(QWidget *parent)
{
    search_ = new zundaril::SearchBox(parent);
    search_->setObjectName(QStringLiteral("buscar"));
    search_->setToolTip(QStringLiteral("Indique al valor a buscar."));
}

void EmployeeBrowseWindow::connectSearch(QPushButton *buscarOrdenar, QPushButton *asistida, QPushButton *avanzada)
{
    searchOnEnterOnly(search_);
    connect(search_, &zundaril::SearchBox::searched, this, [this](const QString &p) { runSearch(p); });
    connect(search_, &zundaril::SearchBox::escaped, this, [this] { focusList(); });
    connect(buscarOrdenar, &QPushButton::clicked, this, [this] { prepareSearch(); });
    connect(asistida, &QPushButton::clicked, this, [this] { locateBySearch(false); });
    connect(avanzada, &QPushButton::clicked, this, [this] { locateBySearch(true); });
    connect(transferir_, &QPushButton::clicked, this, [this] { transfer(); });
    const auto key = [this](Qt::Key k, auto fn) {
        connect(new QShortcut(QKeySequence(k), this), &QShortcut::activated, this, fn);
    };
    key(Qt::Key_F2, [this] { prepareSearch(); });
    key(Qt::Key_F3, [this] { locateBySearch(false); });
    key(Qt::Key_F4, [this] { locateBySearch(true); });
}

void EmployeeBrowseWindow::resetSearch()
{
    GLO.SELINFO = QStringLiteral("F");
    GLO.CAMPOINFO.clear();
    radios_.front()->setChecked(true);
    search_->reload();
}

void fillSituaciones()
{
    ColaSituaciones.clear();
    data::Table sit(SIT);
    SIT.clear();
    sit.setStart(QZNOMSIT::KEYSIT01);
    while (sit.next())
        ColaSituaciones << SIT.SITUACION.leftJustified(20, QLatin1Char(' '), true);
}

bool rereadCompany()
{
    data::Table par(PAR);
    PAR.clear();
    PAR.CODEMP = 1;
    if (!par.fetch(QZNOMPAR::KEYEMP01)) {
        ui::errorMessage(QStringLiteral("Error: releyendo datos de la empresa. Error: ") + par.errorText());
        return false;
    }
    setup::copyCompanyLevels();
    return true;
}

bool EmployeeBrowseWindow::refuseTransferred()
{
    if (clip(PER.ESTADO) != QLatin1String("Transferido"))
        return false;
    ui::warningMessage(QStringLiteral("El integrante no puede ser modificado.|Se encuentra en estado (Transferido)."));
    focusList();
    return true;
}

void EmployeeBrowseWindow::reset()
{
    list_->refresh();
    recount();
}

void EmployeeBrowseWindow::recount()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const qint64 n = list_->records();
    QApplication::restoreOverrideCursor();
    total_->setText(n == 0 ? QString() : QString::number(n));
}

void EmployeeBrowseWindow::focusList() { list_->view()->setFocus(Qt::OtherFocusReason); }

bool EmployeeBrowseWindow::loadHighlighted() { return list_->loadSelected(); }

int EmployeeBrowseWindow::callForm(int request)
{
    GlobalRequest = request;
    GlobalResponse = NoResponse;
    ui::callProcedureOrNotice(QStringLiteral("UpdateQzNomPer"));
    const int response = GlobalResponse;
    GlobalRequest = NoRequest;
    if (response == RequestCompleted && request == InsertRecord) {
        recount();
        list_->showAdded(); // on the new employee, when the current tab lists it
    } else {
        reset();
    }
    return response;
}

void EmployeeBrowseWindow::transfer()
{
    if (!loadHighlighted())
        return; // an empty list: no one to transfer
    TransferirIntegrante();
    reset();
    showHighlighted();
    focusList();
}

void EmployeeBrowseWindow::prepareSearch()
{
    GLO.CAMPOINFO.clear();
    GLO.SELINFO = QStringLiteral("F");
    search_->reload();
    searchGroup_->setEnabled(true); // a browse may keep it closed between searches
    radios_.front()->setChecked(true);
    focusControl(radios_.front());
}

void EmployeeBrowseWindow::runSearch(const QString &pattern)
{
    // "Constante" searches nothing of its own: the list is only read again.
    searchEmployeeList(*list_, per_, GLO.SELINFO, pattern);
    reset();
    list_->selectRow(0);
    showHighlighted();
    focusList();
}

} // namespace qz::personnel
