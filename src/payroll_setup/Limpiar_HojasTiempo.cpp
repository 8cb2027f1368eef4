// Deletes the time sheets of a period with their lines.
#include "data/Globals.h"
#include "payroll_setup/Common.h"
#include "payroll_setup/Limpieza.h"
#include "payroll_setup/LimpiezaWindow.h"
#include "server/Batches.h"

namespace qz::payroll_setup {

bool LimpiarHojasTiempo(qint32 desde, qint32 hasta)
{
    AvancePorFila avance;
    const auto cadaLinea = [&avance](qint32 hoja, const QString &ficha) {
        // A sheet without lines keeps the third line as it was.
        avance(QStringLiteral("Procesando Hoja Número ") + QString::number(hoja),
               ficha.isNull() ? GLO.MENSAJE3 : QStringLiteral("Procesando Ficha Número ") + ficha);
    };
    const bool ok =
        runBatch([&](QString *error) { return server::deleteTimeSheetsOfPeriod(desde, hasta, error, cadaLinea); },
                 QStringLiteral("Error eliminando hojas de tiempo| Error: "));
    avance.mostrarUltima();
    return ok;
}

namespace {

class LimpiarHojasTiempoWindow : public LimpiezaWindow {
public:
    LimpiarHojasTiempoWindow()
        : LimpiezaWindow(QStringLiteral("Limpiar_HojasTiempo"), QStringLiteral("Eliminar hojas de tiempo"))
    {
        addButtons();
    }

protected:
    QString aviso() override { return avisoLimpiezaHojas(GLO.FECHADESDE, GLO.FECHAHASTA); }
    void limpiar() override { LimpiarHojasTiempo(GLO.FECHADESDE, GLO.FECHAHASTA); }
};

} // namespace

void Limpiar_HojasTiempo() { runLimpieza<LimpiarHojasTiempoWindow>(); }

} // namespace qz::payroll_setup
