#include "zundaril/RowForm.h"

#include "data/Globals.h"
#include "ui/Message.h"

namespace qz::zundaril {

bool openRowByRequest(data::Table &t, int request, int key, const QString &what)
{
    if (request != InsertRecord && request != ChangeRecord && request != DeleteRecord)
        return false;
    if (request != InsertRecord && !t.fetch(key)) {
        ui::stepError(QStringLiteral("Error: Leyendo ") + what + QLatin1Char(' '), t.errorText());
        return false;
    }
    return true;
}

bool saveRowByRequest(data::Table &t, int request, const QString &what)
{
    bool ok = false;
    QString step;
    if (request == DeleteRecord) {
        ok = t.remove();
        step = QStringLiteral("Error: Borrando ");
    } else if (request == InsertRecord) {
        ok = t.add();
        step = QStringLiteral("Error: Agregando ");
    } else {
        ok = t.put();
        step = QStringLiteral("Error: Modificando ");
    }
    if (!ok)
        ui::stepError(step + what + QLatin1Char(' '), t.errorText());
    return ok;
}

} // namespace qz::zundaril
