// The work form; its company must be one of the companies for works.
#include "data/Tables.h"
#include "personnel_records/Obras.h"
#include "personnel_records/TableForm.h"
#include "personnel_records/Windows.h"
#include "platform/Strings.h"
#include "ui/Message.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

class ObraForm : public TableForm {
public:
    ObraForm() : TableForm(QStringLiteral("ObrasFases_Frm"), QZNOMOBR::def(), &OBR)
    {
        setWindowTitle(QStringLiteral("Obras"));
        setActionLineFor(request_, QStringLiteral("Agregando Obra"), QStringLiteral("Modificando Obra"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        layout->addLayout(grid);
        numero_ = bind(grid, 0, QStringLiteral("Numero Obra:"), QZNOMOBR::F_NROOBRA,
                       QStringLiteral("Debe indicar el número de la obra."));
        bind(grid, 1, QStringLiteral("Descripción:"), QZNOMOBR::F_NOMOBRA,
             QStringLiteral("Debe indicar la descripción de la obra."));
        bind(grid, 2, QStringLiteral("Numero Contrato:"), QZNOMOBR::F_NROCONTRATO);
        bind(grid, 3, QStringLiteral("Numero Orden Servicio:"), QZNOMOBR::F_NROORDSERV);
        Lookup empresa;
        empresa.required = true; // a work is saved only with an existing company
        empresa.find = [](const QString &v) {
            CIA.NOMEMPRESA = clip(v);
            return data::Table(CIA).lookup(QZNOMCIA::KEYCIA01);
        };
        empresa.choose = [this] {
            CIA.NOMEMPRESA = clip(empresa_->text());
            if (!selectByName(QStringLiteral("EmpresasObras_Brw")))
                return false;
            empresa_->setText(CIA.NOMEMPRESA);
            return true;
        };
        empresa_ = bindLookup(grid, 4, QStringLiteral("Nombre Empresa:"), QZNOMOBR::F_NOMEMPRESA, empresa);
        bind(grid, 5, QStringLiteral("Nombre Director:"), QZNOMOBR::F_NOMDIR);
        bind(grid, 6, QStringLiteral("Nombre Coordinador:"), QZNOMOBR::F_NOMCOO);
        bind(grid, 7, QStringLiteral("Nombre Ingeniero:"), QZNOMOBR::F_NOMING);
        bind(grid, 8, QStringLiteral("Nombre Inspector PI:"), QZNOMOBR::F_NOMINS);
        layout->addLayout(okCancelRow());
        setUniqueKey(QZNOMOBR::KEYOBR01, numero_, QStringLiteral("Ya existe una obra con ese número."));
    }

protected:
    bool deleteRefused() override
    {
        if (!obraConCuadrillas(OBR.NROOBRA))
            return false;
        ui::warningMessage(kObraConCuadrillas);
        return true;
    }

    bool save() override
    {
        // A work's phases go with it.
        if (request_ == DeleteRecord)
            return borrarObra(bufferRow(QZNOMOBR::def()));
        return writeRow(table_, request_, QStringLiteral("Obra"));
    }

private:
    QLineEdit *numero_ = nullptr;
    QLineEdit *empresa_ = nullptr;
};

} // namespace

void ObrasFases_Frm() { runForm<ObraForm>(); }

} // namespace qz::personnel_records
