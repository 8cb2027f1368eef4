#include "ui/ListWindow.h"

#include "ui/Browse.h"
#include "ui/Images.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::ui {

namespace {

QPushButton *newButton(QWidget *parent, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

ListWindow::ListWindow(const QString &procedureName, const data::TableDef &def, void *record, QLayout *aboveList,
                       QWidget *parent)
    : Window(procedureName, parent), table_(def, record)
{
    layout_ = new QVBoxLayout(this);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("heading"));
    layout_->addWidget(heading_);
    // Taken in before the list is made, so its controls come first in the tab order.
    if (aboveList)
        layout_->addLayout(aboveList);

    browse_ = new Browse(table_, this);
    browse_->setObjectName(QStringLiteral("lista"));
    heading_->setBuddy(browse_->view()); // a screen reader names the list by its heading
    layout_->addWidget(browse_, 1);

    buttons_ = new QHBoxLayout;
    select_ = newButton(this, QStringLiteral("&Seleccionar"));
    select_->setVisible(request_ == SelectRecord);
    buttons_->addWidget(select_);
    buttons_->addStretch(1);
    close_ = newButton(this, QStringLiteral("&Cerrar"));
    buttons_->addWidget(close_);
    layout_->addLayout(buttons_);

    connect(select_, &QPushButton::clicked, this, [this] { select(); });
    connect(browse_, &Browse::rowActivated, this, [this] {
        if (selectsAlways_ || request_ == SelectRecord) {
            select();
        } else if (QAbstractButton *change = enterChanges_ ? listButton(browse_->view(), Qt::Key_Return) : nullptr;
                   change && change->isVisible() && change->isEnabled()) {
            change->click();
        }
    });
    connect(close_, &QPushButton::clicked, this,
            [this] { closeWith(request_ == SelectRecord ? RequestCancelled : RequestCompleted); });
}

ListWindow::~ListWindow() = default;

void ListWindow::setHeading(const QString &text) { heading_->setText(text); }

void ListWindow::setVisible(bool visible)
{
    if (visible && windowTitle().isEmpty())
        setWindowTitle(heading_->text());
    Window::setVisible(visible);
}

void ListWindow::setSelectsAlways(bool on)
{
    selectsAlways_ = on;
    select_->setVisible(on || request_ == SelectRecord);
}

QLabel *ListWindow::addLocatorPrompt(const QString &toolTip)
{
    if (!locatorPrompt_) {
        locatorPrompt_ = new QLabel(QStringLiteral("&Localizar:"), this);
        locatorPrompt_->setBuddy(browse_->locator());
        browse_->setLocatorPrompt(locatorPrompt_); // on the tabs it serves
    }
    if (!toolTip.isEmpty())
        browse_->locator()->setToolTip(toolTip);
    return locatorPrompt_;
}

QPushButton *ListWindow::addButton(const QString &text)
{
    const int stretch = buttons_->indexOf(close_) - 1;
    QPushButton *b = newButton(this, text);
    buttons_->insertWidget(stretch, b);
    return b;
}

void ListWindow::addUpdateButtons(std::function<void()> form)
{
    const std::pair<const char *, int> buttons[] = {
        {"&Agregar", InsertRecord}, {"&Modificar", ChangeRecord}, {"&Borrar", DeleteRecord}};
    QPushButton *made[3] = {};
    int i = 0;
    for (const auto &[text, request] : buttons) {
        made[i] = addButton(QString::fromUtf8(text));
        connect(made[i++], &QPushButton::clicked, this, [this, request = request, form] { runUpdate(request, form); });
    }
    bindListButtons(browse_->view(), made[0], made[1], made[2]);
}

bool ListWindow::runUpdate(int request, const std::function<void()> &form)
{
    if (request_ == ViewRecord)
        return false;
    if (request == InsertRecord)
        table_.clearRecord();
    else if (!browse_->loadSelected())
        return false; // nothing highlighted
    const int savedRequest = GlobalRequest;
    GlobalRequest = request;
    form();
    const bool written = GlobalResponse == RequestCompleted;
    GlobalRequest = savedRequest;
    if (written && request == InsertRecord)
        browse_->showAdded();
    else
        browse_->refresh(); // a row changed keeps its highlight, wherever its key moved it
    focusList();
    return written;
}

void ListWindow::setAcceptImage(QPushButton *b) { b->setIcon(standardIcon(QStyle::SP_DialogOkButton)); }

bool ListWindow::init()
{
    browse_->setCurrentTab(0);
    browse_->refresh();
    return true;
}

void ListWindow::select()
{
    if (!browse_->loadSelected()) {
        focusList();
        return;
    }
    if (!selectionAccepted()) {
        if (!closed_)
            focusList();
        return;
    }
    closeWith(RequestCompleted);
}

void ListWindow::closeWith(int response)
{
    response_ = response;
    closed_ = true;
    if (response == RequestCompleted)
        accept();
    else
        reject();
}

void ListWindow::focusList() { browse_->view()->setFocus(Qt::OtherFocusReason); }

} // namespace qz::ui
