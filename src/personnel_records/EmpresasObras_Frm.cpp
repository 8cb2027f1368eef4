// The company form: a name, unique; renaming it renames it in its works too.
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

class EmpresaForm : public TableForm {
public:
    EmpresaForm() : TableForm(QStringLiteral("EmpresasObras_Frm"), QZNOMCIA::def(), &CIA)
    {
        setWindowTitle(QStringLiteral("Empresas para obras"));
        setActionLineFor(request_, QStringLiteral("Agregando Empresa"), QStringLiteral("Modificando Empresa"), QString());
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        layout->addLayout(grid);
        nombre_ = bind(grid, 0, QStringLiteral("Nombre empresa:"), QZNOMCIA::F_NOMEMPRESA,
                       QStringLiteral("Debe indicar el nombre de la empresa."));
        layout->addLayout(okCancelRow());
    }

protected:
    void opened() override { anterior_ = CIA.NOMEMPRESA; }

    bool deleteRefused() override
    {
        if (!empresaConObras(CIA.NOMEMPRESA))
            return false;
        ui::warningMessage(kEmpresaConObras);
        return true;
    }

    bool save() override
    {
        const QString nuevo = CIA.NOMEMPRESA;
        if (request_ != DeleteRecord && !(request_ == ChangeRecord && nuevo == anterior_)) {
            const data::Found found = data::Table(CIA).lookup(QZNOMCIA::KEYCIA01);
            if (!found.no()) {
                if (found.failed())
                    ui::readError(found);
                else
                    ui::warningMessage(QStringLiteral("Ya existe una empresa con ese nombre."));
                focusControl(nombre_);
                CIA.NOMEMPRESA = nuevo;
                return false;
            }
        }
        if (request_ == ChangeRecord)
            return renombrarEmpresa(table_, anterior_, nuevo);
        return writeRow(table_, request_, QStringLiteral("Empresa"));
    }

private:
    QLineEdit *nombre_ = nullptr;
    QString anterior_;
};

} // namespace

void EmpresasObras_Frm() { runForm<EmpresaForm>(); }

} // namespace qz::personnel_records
