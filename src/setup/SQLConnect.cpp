#include "setup/SQLConnect.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Form.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "zundaril/RowForm.h"

#include <QGridLayout>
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

class SQLConnectBrowse : public ui::ListWindow {
public:
    SQLConnectBrowse() : ui::ListWindow(QStringLiteral("BrowseSQLConnect"), SQLCONNECT::def(), &SQLC)
    {
        setHeading(QStringLiteral("Valores de conectividad"));
        browse()->addColumn({QStringLiteral("Registro"), SQLCONNECT::F_REGISTRO, QStringLiteral("n05"), 5});
        browse()->addColumn({QStringLiteral("Valores de Conectividad"), SQLCONNECT::F_CONECTIVIDAD,
                             QStringLiteral("s200"), 80});
        browse()->addTab({QStringLiteral("General"), SQLCONNECT::KEYSQLC01, {}, SQLCONNECT::F_REGISTRO});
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
                ui::warningMessage(QStringLiteral("La clave no se guarda en la línea de conectividad: el servidor la "
                                                  "toma del archivo de claves de PostgreSQL (.pgpass)."));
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
