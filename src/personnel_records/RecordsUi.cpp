#include "personnel_records/RecordsUi.h"

#include "platform/Fecha.h"
#include "platform/System.h"
#include "ui/Browse.h"
#include "ui/DatePicker.h"
#include "ui/Message.h"
#include "ui/Procedures.h"

#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QShortcut>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace qz::personnel_records {

QPushButton *newButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

QToolButton *newLookupButton(QWidget *parent, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}

QLineEdit *addEntry(QGridLayout *grid, int row, const QString &prompt, const QString &name, int maxLength,
                    QWidget *parent)
{
    auto *label = new QLabel(prompt, parent);
    auto *entry = new QLineEdit(parent);
    entry->setObjectName(name);
    if (maxLength > 0)
        entry->setMaxLength(maxLength);
    label->setBuddy(entry);
    grid->addWidget(label, row, 0);
    grid->addWidget(entry, row, 1);
    return entry;
}

int callWithRequest(const QString &procedure, int request)
{
    const int saved = GlobalRequest;
    GlobalRequest = request;
    GlobalResponse = RequestCancelled;
    if (!ui::callProcedureOrNotice(procedure))
        GlobalResponse = RequestCancelled;
    GlobalRequest = saved;
    return GlobalResponse;
}

bool selectByName(const QString &procedure)
{
    return callWithRequest(procedure, SelectRecord) == RequestCompleted;
}

namespace {
QHash<const data::TableDef *, qint64> &bufferRows()
{
    thread_local QHash<const data::TableDef *, qint64> rows;
    return rows;
}
} // namespace

void setBufferRow(const data::TableDef &def, qint64 id) { bufferRows().insert(&def, id); }

qint64 bufferRow(const data::TableDef &def) { return bufferRows().value(&def, 0); }

QLabel *requiredMark(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("requerido"));
    const QPixmap pic(QStringLiteral("C:\\Mirtelbaux\\Imagenes\\Requerido.gif"));
    if (pic.isNull())
        l->setText(QStringLiteral("*"));
    else
        l->setPixmap(pic);
    ui::Window::setImageTip(l, QStringLiteral("Requerido"));
    return l;
}

bool writeRow(data::Table &t, int request, const QString &what)
{
    bool ok = false;
    QString step;
    switch (request) {
    case InsertRecord:
        ok = t.add();
        step = QStringLiteral("Error: Agregando ");
        break;
    case ChangeRecord:
        ok = t.put();
        step = QStringLiteral("Error: Modificando ");
        break;
    case DeleteRecord:
        ok = t.remove();
        step = QStringLiteral("Error: Eliminando ");
        break;
    default: return false;
    }
    if (!ok)
        ui::errorMessage(step + what + QStringLiteral(". Error: ") + t.errorText());
    return ok;
}

QLayout *RecordForm::okCancelRow()
{
    auto *row = new QVBoxLayout;
    ok_ = addOkCancel(row);
    ok_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cancel_ = button(QStringLiteral("&Cancelar")) ? static_cast<QPushButton *>(button(QStringLiteral("&Cancelar"))) : nullptr;
    if (cancel_)
        cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    return row;
}

void RecordForm::addCalculatorKey()
{
    auto *calc = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    connect(calc, &QShortcut::activated, this, [] {
        QString error;
        if (!ExternalPrograms::start(QStringLiteral("calc.exe "), {}, &error))
            ui::errorMessage(error.isEmpty() ? QStringLiteral("No se pudo ejecutar el programa calc.exe") : error);
    });
}

bool RecordForm::eventFilter(QObject *o, QEvent *e)
{
    if (first_ && o == first_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const auto mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (mods == Qt::NoModifier && (k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Escape && !(k->modifiers() & Qt::ShiftModifier)))) {
            reject();
            return true;
        }
    }
    return ui::Form::eventFilter(o, e);
}

void MaintenanceList::addMaintenanceButtons(std::function<void()> form, std::function<void()> prepareInsert)
{
    const auto open = [this, form, prepareInsert] {
        if (GlobalRequest == InsertRecord) {
            if (prepareInsert)
                prepareInsert();
        } else {
            setBufferRow(table().def(), browse()->currentId());
        }
        form();
    };
    const std::pair<const char *, int> buttons[] = {
        {"&Agregar", InsertRecord}, {"&Modificar", ChangeRecord}, {"&Borrar", DeleteRecord}};
    for (const auto &[text, request] : buttons)
        connect(addButton(QString::fromUtf8(text)), &QPushButton::clicked, this, [this, request = request, open] {
            runUpdate(request, open);
            afterUpdate();
        });
}

DateEntry::DateEntry(QWidget *parent, const QString &name, const QString &buttonTip)
    : entry_(new QLineEdit(parent)), button_(newLookupButton(parent, buttonTip))
{
    entry_->setObjectName(name);
    entry_->setMaxLength(10);
    button_->setObjectName(name + QStringLiteral("Boton"));
    button_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button_, &QToolButton::clicked, entry_, [this] {
        qint32 day = value();
        const QPoint at = button_->mapTo(button_->window(), QPoint(0, 0));
        ui::SelectCalendarDate(day, button_->window()->x() + at.x(), 0);
        setValue(day);
        entry_->setModified(true);
    });
}

qint32 DateEntry::value(bool *ok) const
{
    return parseDate(entry_->text().trimmed(), ok);
}

void DateEntry::setValue(qint32 day) { entry_->setText(formatDate(day, QStringLiteral("d06b")).trimmed()); }

void DateEntry::setVisible(bool on)
{
    entry_->setVisible(on);
    button_->setVisible(on);
}

bool dateTextValid(const DateEntry &d)
{
    bool ok = false;
    d.value(&ok);
    if (!ok)
        ui::warningMessage(QStringLiteral("La fecha indicada no es válida."));
    return ok;
}

} // namespace qz::personnel_records
