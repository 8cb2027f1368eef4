#include "personnel_records/RecordsUi.h"

#include "platform/System.h"
#include "ui/Browse.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/Procedures.h"

#include <QHash>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>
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

bool writeRow(data::Table &t, int request, const QString &what, QString *failure)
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
    if (ok)
        return true;
    const QString text = step + what + QStringLiteral(". Error: ") + t.errorText();
    if (failure)
        *failure = text;
    else
        ui::errorMessage(text);
    return false;
}

QLayout *RecordForm::okCancelRow()
{
    auto *row = new QVBoxLayout;
    ok_ = addOkCancel(row);
    ok_->setIcon(ui::standardIcon(QStyle::SP_DialogOkButton));
    cancel_ = button(QStringLiteral("&Cancelar")) ? static_cast<QPushButton *>(button(QStringLiteral("&Cancelar"))) : nullptr;
    if (cancel_)
        cancel_->setIcon(ui::standardIcon(QStyle::SP_DialogCancelButton));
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

} // namespace qz::personnel_records
