// The two lookups of the export windows: payroll runs and pay concepts.
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "exports/Exports.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

namespace qz::exports {

namespace {

class SelecNom : public ui::ListWindow {
public:
    SelecNom() : ui::ListWindow(QStringLiteral("ExcelSelecNom"), QZNOMHMV::def(), &HMV)
    {
        setHeading(QStringLiteral("Seleccionando Nómina / Planilla Disponibles"));
        setSelectsAlways(true);
        ui::Browse *list = browse();
        list->addColumn({QStringLiteral("Nómina / Planilla"), QZNOMHMV::F_CODNOM, QStringLiteral("n06b"), 6});
        list->addColumn({QStringLiteral("Desde"), QZNOMHMV::F_PERIODO_INI, QStringLiteral("d06b"), 10});
        list->addColumn({QStringLiteral("Hasta"), QZNOMHMV::F_PERIODO_FIN, QStringLiteral("d06b"), 10});
        list->addColumn({QStringLiteral("Descripción"), QZNOMHMV::F_DESCRIP, QStringLiteral("s60"), 60});
        list->addColumn({QStringLiteral("Fecha Pago"), QZNOMHMV::F_FECHAPAGO, QStringLiteral("d06b"), 10});
        list->addTab({QStringLiteral("&Abiertas"), QZNOMHMV::KEYHMV10, status(QStringLiteral("A")), QZNOMHMV::F_CODNOM});
        list->addTab({QStringLiteral("C&erradas"), QZNOMHMV::KEYHMV10, status(QStringLiteral("C")), QZNOMHMV::F_CODNOM});
        addLocatorPrompt();
    }

protected:
    bool selectionAccepted() override
    {
        // The whole run stands in the buffer when the lookup returns.
        data::Table hmv(HMV);
        hmv.fetch(QZNOMHMV::KEYHMV01); // the row was just read: a failure keeps it as loaded
        return true;
    }

private:
    std::function<QString(QVariantList &)> status(const QString &s)
    {
        return [this, s](QVariantList &binds) {
            binds << s;
            return table().col(QZNOMHMV::F_STATUS) + QStringLiteral(" = ?");
        };
    }
};

class SelecCon : public ui::ListWindow {
public:
    SelecCon() : ui::ListWindow(QStringLiteral("ExcelSelecCon"), QZNOMCON::def(), &CON)
    {
        setHeading(QStringLiteral("Seleccionando Conceptos Disponibles"));
        ui::Browse *list = browse();
        list->addColumn({QStringLiteral("Código"), QZNOMCON::F_CODCON, QStringLiteral("n06b"), 6});
        list->addColumn({QStringLiteral("Descripción"), QZNOMCON::F_DESCRIP, QStringLiteral("s60"), 60});
        list->addColumn({QStringLiteral("Tipo"), QZNOMCON::F_TIPCON, QStringLiteral("s1"), 1});
        list->addTab({QStringLiteral("Por código"), QZNOMCON::KEYCON01, {}, QZNOMCON::F_CODCON});
        list->addTab({QStringLiteral("Por descripción"), QZNOMCON::KEYCON02, {}, QZNOMCON::F_DESCRIP});
        addLocatorPrompt();
        GLO.SELINFO = QStringLiteral("C");
    }

protected:
    bool init() override
    {
        GLO.CAMPOINFO.clear();
        return ui::ListWindow::init();
    }
};

} // namespace

void ExcelSelecNom()
{
    // Always a choice, whatever the caller asked for.
    const int request = GlobalRequest;
    GlobalRequest = SelectRecord;
    ui::runListWindow<SelecNom>();
    GlobalRequest = request;
}

void ExcelSelecCon() { ui::runListWindow<SelecCon>(); }

} // namespace qz::exports
