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

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::setup {

namespace {

class SQLConnectBrowse : public ui::ListWindow {
public:
    SQLConnectBrowse() : ui::ListWindow(QStringLiteral("BrowseSQLConnect"), SQLCONNECT::def(), &SQLC)
    {
        setWindowTitle(QStringLiteral("BrowseSQLConnect"));
        setHeading(QStringLiteral("Valores de conectividad"));
        browse()->addColumn({QStringLiteral("Registro"), SQLCONNECT::F_REGISTRO, QStringLiteral("n05"), 5});
        browse()->addColumn({QStringLiteral("Valores de Conectividad"), SQLCONNECT::F_CONECTIVIDAD,
                             QStringLiteral("s200"), 80});
        browse()->addTab({QStringLiteral("General"), SQLCONNECT::KEYSQLC01, {}, SQLCONNECT::F_REGISTRO});
        if (auto *box = qobject_cast<QVBoxLayout *>(layout())) {
            for (const char *note : {"Nota: Solo serán válidos los registros 1 y 2.",
                                     "El registro 1 contiene los siguientes parámetros separados por comas:",
                                     "<Servidor>,QZNOMMSSQL,<Usuario>,<clave>"})
                box->insertWidget(box->count() - 1, new QLabel(QString::fromUtf8(note), this));
        }
        addUpdateButtons(&UpdateSQLConnect);
    }
};

class SQLConnectForm : public ui::Form {
public:
    SQLConnectForm() : ui::Form(QStringLiteral("UpdateSQLConnect")), sqlc_(SQLC)
    {
        setWindowTitle(QStringLiteral("UpdateSQLConnect"));
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Agregando SQLConnect"), QStringLiteral("Modificando SQLConnect"),
                         QStringLiteral("Borrando registro"), QStringLiteral("Ver registro"));
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        registro_ = new QLineEdit(this);
        registro_->setObjectName(QStringLiteral("registro"));
        registro_->setMaxLength(5);
        addPromptRow(grid, QStringLiteral("Registro:"), registro_);
        layout->addLayout(grid);
        auto *box = new QGroupBox(QStringLiteral("Línea de Conectividad"), this);
        auto *boxGrid = new QGridLayout(box);
        linea_ = new QLineEdit(box);
        linea_->setObjectName(QStringLiteral("conectividad"));
        linea_->setMaxLength(200);
        addPromptRow(boxGrid, QStringLiteral("Conectividad:"), linea_);
        layout->addWidget(box);
        addOkCancel(layout, QStringLiteral("&Aceptar"), QStringLiteral("Cancelar"));

        addField(registro_, [this](bool inAcceptAll) {
            bool ok = false;
            const qint64 n = registro_->text().trimmed().toLongLong(&ok);
            if (inAcceptAll && request_ != DeleteRecord && (!ok || n < 0 || n > 99999)) {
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
        if (request_ != InsertRecord && request_ != ChangeRecord && request_ != DeleteRecord)
            return false;
        if (request_ != InsertRecord) {
            if (!sqlc_.fetch(SQLCONNECT::KEYSQLC01)) {
                ui::stepError(QStringLiteral("Error: Leyendo SQLConnect "), sqlc_.errorText());
                return false;
            }
            original_ = SQLC;
        }
        registro_->setText(request_ == InsertRecord && SQLC.REGISTRO == 0 ? QString() : QString::number(SQLC.REGISTRO));
        linea_->setText(SQLC.CONECTIVIDAD);
        registro_->setReadOnly(request_ == DeleteRecord);
        linea_->setReadOnly(request_ == DeleteRecord);
        return true;
    }

    bool completed() override
    {
        bool ok = false;
        QString step;
        if (request_ == DeleteRecord) {
            ok = sqlc_.remove();
            step = QStringLiteral("Error: Borrando SQLConnect ");
        } else {
            SQLC.REGISTRO = registro_->text().trimmed().toInt();
            SQLC.CONECTIVIDAD = clip(linea_->text());
            ok = request_ == InsertRecord ? sqlc_.add() : sqlc_.put();
            step = request_ == InsertRecord ? QStringLiteral("Error: Agregando SQLConnect ")
                                            : QStringLiteral("Error: Modificando SQLConnect ");
        }
        if (!ok) {
            ui::stepError(step, sqlc_.errorText());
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
    QLineEdit *registro_ = nullptr;
    QLineEdit *linea_ = nullptr;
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
