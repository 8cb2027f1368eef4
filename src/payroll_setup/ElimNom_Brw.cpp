#include "payroll_setup/Housekeeping.h"

#include "data/Database.h"
#include "data/Globals.h"
#include "data/Tables.h"
#include "server/PassThrough.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::payroll_setup {

bool limpiarMarcasNominas(QString *error)
{
    using data::Database;
    const QString hmv = Database::sqlName(QZNOMHMV::def());
    if (hmv.isEmpty()) {
        if (error)
            *error = QStringLiteral("El archivo no esta abierto");
        return false;
    }
    const QString markar = Database::quote(QStringLiteral("MARKAR"));
    return Database::exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 <> 0").arg(hmv, markar), {}, error);
}

namespace {

class ElimNom : public ui::ListWindow {
public:
    ElimNom() : ui::ListWindow(QStringLiteral("ElimNom_Brw"), QZNOMHMV::def(), &HMV)
    {
        setHeading(QStringLiteral("Nominas / Planillas disponibles"));
        using F = QZNOMHMV;
        browse()->addColumn({QString(), F::F_MARKAR, QString(), 2, {}, true});
        browse()->addColumn({QStringLiteral("Cód."), F::F_CODNOM, QStringLiteral("n06b"), 6});
        browse()->addColumn({QStringLiteral("Desde"), F::F_PERIODO_INI, QStringLiteral("d06b"), 10});
        browse()->addColumn({QStringLiteral("Hasta"), F::F_PERIODO_FIN, QStringLiteral("d06b"), 10});
        browse()->addColumn({QStringLiteral("Situación"), F::F_STATUS, QStringLiteral("s1"), 3});
        browse()->addColumn({QStringLiteral("Descripción"), F::F_DESCRIP, QStringLiteral("s60"), 40});
        browse()->addColumn({QStringLiteral("Fecha Pago"), F::F_FECHAPAGO, QStringLiteral("d06b"), 10});
        browse()->addTab({QStringLiteral("Por código"), F::KEYHMV10, {}, F::F_CODNOM});
        addLocatorPrompt(QStringLiteral("Código de Nómina / Planilla"));
        auto *label = new QLabel(QStringLiteral("Marque las nominas / planillas que desea conservar"), this);
        if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
            v->insertWidget(v->indexOf(browse()), label);
        borrar_ = addButton(QStringLiteral("&Borrar nóminas / planillas NO marcadas"));
        // "&Cancelar" answers "cancelled" whatever the request.
        closeButton()->setText(QStringLiteral("&Cancelar"));
        disconnect(closeButton(), &QPushButton::clicked, this, nullptr);
        connect(closeButton(), &QPushButton::clicked, this, [this] { closeWith(RequestCancelled); });
        connect(borrar_, &QPushButton::clicked, this, [this] { borrar(); });
        browse()->view()->installEventFilter(this);
    }

protected:
    bool init() override
    {
        QString error;
        if (!limpiarMarcasNominas(&error))
            ui::errorMessage(QStringLiteral("Error: leyendo nominas / planillas. ") + error);
        return ui::ListWindow::init();
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == browse()->view() && e->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            closeWith(RequestCancelled);
            return true;
        }
        return ui::ListWindow::eventFilter(o, e);
    }

private:
    void borrar()
    {
        if (ui::confirm(QStringLiteral("Desea eliminar las nominas / planillas NO marcadas ?"), false)
            && DCT.SISTEMA == 1) {
            GLO.MENSAJE = QStringLiteral("Un momento por favor, eliminando nominas / planillas NO marcadas...");
            GLO.MENSAJE2.clear();
            GLO.MENSAJE3.clear();
            ui::openWindowMen();
            ui::displayWindowMen();
            const server::CallResult r = server::PassThrough::call(QStringLiteral("sp_qznomeliminarnominas"));
            if (!r.ok)
                ui::errorMessage(QStringLiteral("Error eliminando nominas / planillas | Error: ") + r.error);
            else
                ui::warningMessage(QStringLiteral("Proceso de eliminar nominas / planillas, finalizado. "));
            ui::closeWindowMen();
        }
        closeWith(RequestCompleted);
    }

    QPushButton *borrar_ = nullptr;
};

} // namespace

void ElimNom_Brw() { ui::runListWindow<ElimNom>(); }

} // namespace qz::payroll_setup
