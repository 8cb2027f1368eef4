// The phase form: a number within the work and a name.
#include "data/Tables.h"
#include "personnel_records/Obras.h"
#include "personnel_records/TableForm.h"
#include "personnel_records/Windows.h"
#include "ui/Message.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

class FaseForm : public TableForm {
public:
    FaseForm() : TableForm(QStringLiteral("UpdateQzNomObrF"), QZNOMOBRF::def(), &OBRF), obra_(OBRF.NROOBRA)
    {
        setWindowTitle(QStringLiteral("Fases"));
        setActionLineFor(request_, QStringLiteral("Agregando fase"), QStringLiteral("Modificando fase"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(actionLine());
        auto *grid = new QGridLayout;
        layout->addLayout(grid);
        auto *fase = bind(grid, 0, QStringLiteral("Fase:"), QZNOMOBRF::F_NROFASE,
                          QStringLiteral("Debe indicar el número de la fase."));
        bind(grid, 1, QStringLiteral("Nombre:"), QZNOMOBRF::F_NOMFASE, QStringLiteral("Debe indicar el nombre de la fase."));
        layout->addLayout(okCancelRow());
        setUniqueKey(QZNOMOBRF::KEYOBRF01, fase, QStringLiteral("Ya existe esa fase en la obra."));
    }

protected:
    void opened() override
    {
        if (request_ == InsertRecord)
            OBRF.NROOBRA = obra_; // the work is not shown: it is the caller's
    }

    bool deleteRefused() override
    {
        if (!faseConCuadrillas(OBRF.NROOBRA, OBRF.NROFASE))
            return false;
        ui::warningMessage(kFaseConCuadrillas);
        return true;
    }

private:
    QString obra_;
};

} // namespace

void UpdateQzNomObrF() { runForm<FaseForm>(); }

} // namespace qz::personnel_records
