#include "setup/SQLConnect.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Form.h"
#include "ui/ListWindow.h"
#include "ui/Entries.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "zundaril/RowForm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace qz::setup {

namespace {

const QString kSinClaveEnLinea = QStringLiteral("La clave no se guarda en la línea de conectividad: el servidor la "
                                                "toma del archivo de claves de PostgreSQL (.pgpass).");
constexpr int kColumnaLinea = 1;

class SQLConnectBrowse : public ui::ListWindow {
public:
    SQLConnectBrowse() : ui::ListWindow(QStringLiteral("BrowseSQLConnect"), SQLCONNECT::def(), &SQLC)
    {
        setHeading(QStringLiteral("Valores de conectividad"));
        browse()->addColumn({QStringLiteral("Registro"), SQLCONNECT::F_REGISTRO, QStringLiteral("n05"), 5});
        browse()->addColumn({QStringLiteral("Valores de Conectividad"), SQLCONNECT::F_CONECTIVIDAD,
                             QStringLiteral("s200"), 80});
        browse()->addTab({QStringLiteral("General"), SQLCONNECT::KEYSQLC01, {}, SQLCONNECT::F_REGISTRO});
        addLocatorPrompt(); // the record number's locator, named like every list's
        if (auto *box = qobject_cast<QVBoxLayout *>(layout())) {
            // The fourth part stays empty: no password is kept in a table (the form
            // refuses one), the server takes it from the PostgreSQL password file.
            for (const char *note : {"Nota: Solo serán válidos los registros 1 y 2.",
                                     "El registro 1 contiene los siguientes parámetros separados por comas:",
                                     "<Servidor>,QZNOMMSSQL,<Usuario>,",
                                     "La cuarta parte (la clave) queda vacía: el servidor toma la clave del archivo "
                                     "de claves de PostgreSQL (.pgpass o el indicado en PGPASSFILE)."})
            {
                auto *label = new QLabel(QString::fromUtf8(note), this);
                label->setWordWrap(true);
                box->insertWidget(box->count() - 1, label);
            }
        }
        addUpdateButtons(&UpdateSQLConnect);
        // Opens wide enough for the connection line's column, as far as the screen allows.
        const QMargins m = layout()->contentsMargins();
        int wide = browse()->columnsWidth() + m.left() + m.right();
        if (const QScreen *s = screen())
            wide = std::min(wide, s->availableGeometry().width());
        resize(std::max(width(), wide), height());
    }

protected:
    // The connection line is edited in place: a double click on it, or F2 on the
    // highlighted row. The record number is not; the buttons open the form. (The
    // window's filter sees the events of all its controls.)
    bool eventFilter(QObject *o, QEvent *e) override
    {
        QTableView *view = browse()->view();
        if (o == view->viewport() && e->type() == QEvent::MouseButtonDblClick && !editor_) {
            const QModelIndex at = view->indexAt(static_cast<QMouseEvent *>(e)->position().toPoint());
            if (at.isValid() && at.column() == kColumnaLinea) {
                browse()->selectRow(at.row());
                editInPlace();
                return true;
            }
        }
        if (o == view && e->type() == QEvent::KeyPress && !editor_
            && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2
            && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
            editInPlace();
            return true;
        }
        if (o == editor_ && e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                finishEdit(true);
                return true;
            }
            if (key == Qt::Key_Escape) {
                finishEdit(false);
                return true;
            }
        }
        if (o == editor_ && e->type() == QEvent::FocusOut && !inMessage_) {
            // Leaving the cell keeps what was typed, as Enter does, before the click that
            // took the focus acts (a "&Cerrar" then closes on the line written); the
            // focus goes on where the clerk sent it.
            finishEdit(true, false);
        }
        return ui::ListWindow::eventFilter(o, e);
    }

    void kill() override
    {
        // Closed by its close box while the line was being edited: what was typed is kept.
        if (editor_)
            writeLine(clip(editor_->value()));
        ui::ListWindow::kill();
    }

private:
    void editInPlace()
    {
        if (!browse()->loadSelected())
            return;
        id_ = browse()->currentId();
        QTableView *view = browse()->view();
        const QModelIndex cell = view->currentIndex().siblingAtColumn(kColumnaLinea);
        view->scrollTo(cell);
        editor_ = ui::entryFor<ui::TextEntry>(SQLCONNECT::def(), SQLCONNECT::F_CONECTIVIDAD,
                                              QStringLiteral("conectividadLista"), view->viewport());
        editor_->setGeometry(view->visualRect(cell));
        editor_->setValue(SQLC.CONECTIVIDAD);
        // Enter ends the edit, not the field.
        setEnterAsTab(false);
        editor_->show();
        editor_->setFocus(Qt::OtherFocusReason);
    }

    // Writes the line (keep) or drops the edit, then gives the list the focus
    // (refocus). A refused line keeps the editor open, with the focus.
    void finishEdit(bool keep, bool refocus = true)
    {
        if (!editor_ || finishing_)
            return;
        finishing_ = true;
        bool done = true;
        if (keep)
            done = writeLine(clip(editor_->value()));
        finishing_ = false;
        if (!done) {
            editor_->setFocus(Qt::OtherFocusReason);
            return;
        }
        ui::TextEntry *gone = editor_;
        editor_ = nullptr;
        gone->hide();
        gone->deleteLater();
        setEnterAsTab(true);
        browse()->refresh();
        if (refocus)
            focusList();
    }

    bool writeLine(const QString &line)
    {
        data::Table t(SQLC);
        const data::Found row = t.found(t.fetchId(id_));
        if (!row.yes()) {
            showMessage([&] { ui::stepError(QStringLiteral("Error: Leyendo SQLConnect "), t.errorText()); });
            // Gone meanwhile: nothing to write. Unreadable: the cell stays open with the line.
            return row.no();
        }
        if (clip(SQLC.CONECTIVIDAD) == line)
            return true;
        if (connectionLineHasPassword(line)) {
            showMessage([] { ui::warningMessage(kSinClaveEnLinea); });
            return false;
        }
        SQLC.CONECTIVIDAD = line;
        bool saved = false;
        showMessage([&] { saved = zundaril::saveRowByRequest(t, ChangeRecord, QStringLiteral("SQLConnect")); });
        return saved;
    }

    // A message box takes the focus from the editor: that is no leaving of the cell.
    template <class F>
    void showMessage(F show)
    {
        inMessage_ = true;
        show();
        inMessage_ = false;
    }

    ui::TextEntry *editor_ = nullptr;
    qint64 id_ = 0;
    bool finishing_ = false;
    bool inMessage_ = false;
};

class SQLConnectForm : public ui::Form {
public:
    SQLConnectForm() : ui::Form(QStringLiteral("UpdateSQLConnect")), sqlc_(SQLC)
    {
        setWindowTitle(QStringLiteral("Línea de conectividad SQL"));
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Agregando SQLConnect"), QStringLiteral("Modificando SQLConnect"),
                         QStringLiteral("Borrando registro"), QStringLiteral("Ver registro"));
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        // The record number is shown with five digits.
        registro_ = new ui::WholeEntry(0, 99999, this);
        registro_->setObjectName(QStringLiteral("registro"));
        addPromptRow(grid, QStringLiteral("Registro:"), registro_);
        layout->addLayout(grid);
        auto *box = new QGroupBox(QStringLiteral("Línea de Conectividad"), this);
        auto *boxGrid = new QGridLayout(box);
        linea_ = ui::entryFor<ui::TextEntry>(SQLCONNECT::def(), SQLCONNECT::F_CONECTIVIDAD,
                                             QStringLiteral("conectividad"), box);
        // As wide as the line it holds, as far as the screen allows.
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() * 3 / 4 : 1000;
        linea_->setMinimumWidth(std::min(linea_->fontMetrics().averageCharWidth() * linea_->maxLength(), room));
        addPromptRow(boxGrid, QStringLiteral("Conectividad:"), linea_);
        layout->addWidget(box);
        addOkCancel(layout, QStringLiteral("&Aceptar"), QStringLiteral("Cancelar"));

        addField(registro_, [this](bool inAcceptAll) {
            if (inAcceptAll && request_ != DeleteRecord && registro_->text().trimmed().isEmpty()) {
                ui::warningMessage(QStringLiteral("Indique el número de registro."));
                return false;
            }
            return true;
        });
        addField(linea_, [this](bool) {
            if (request_ != DeleteRecord && connectionLineHasPassword(linea_->text())) {
                ui::warningMessage(kSinClaveEnLinea);
                return false;
            }
            return true;
        });
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        if (!zundaril::openRowByRequest(sqlc_, request_, SQLCONNECT::KEYSQLC01, QStringLiteral("SQLConnect")))
            return false;
        original_ = SQLC;
        if (request_ == InsertRecord && SQLC.REGISTRO == 0)
            registro_->clear();
        else
            registro_->setValue(SQLC.REGISTRO);
        linea_->setValue(SQLC.CONECTIVIDAD);
        return true;
    }

    bool completed() override
    {
        if (request_ != DeleteRecord) {
            SQLC.REGISTRO = qint32(registro_->value());
            SQLC.CONECTIVIDAD = clip(linea_->value());
        }
        if (!zundaril::saveRowByRequest(sqlc_, request_, QStringLiteral("SQLConnect"))) {
            if (request_ == ChangeRecord)
                SQLC = original_;
            return false;
        }
        saveHistory();
        response_ = RequestCompleted;
        return true;
    }

private:
    data::Table sqlc_;
    ui::WholeEntry *registro_ = nullptr;
    ui::TextEntry *linea_ = nullptr;
    SQLCONNECT original_;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

} // namespace

bool connectionLineHasPassword(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(','));
    return parts.size() >= 4 && !parts.mid(3).join(QLatin1Char(',')).trimmed().isEmpty();
}

void BrowseSQLConnect() { ui::runListWindow<SQLConnectBrowse>(); }

void UpdateSQLConnect()
{
    SQLConnectForm f;
    f.run();
    GlobalResponse = f.response();
}

void registerConnectionProcedures()
{
    ui::registerProcedure(QStringLiteral("BrowseSQLConnect"), &BrowseSQLConnect);
    ui::registerProcedure(QStringLiteral("UpdateSQLConnect"), &UpdateSQLConnect);
}

} // namespace qz::setup
