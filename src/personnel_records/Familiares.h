#pragma once
// Family members of an employee: the company-wide control number, the age as the form
// shows it and the nursery rule.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qz::personnel_records {

struct EdadFamiliar {
    int numero = 0;  // 0 with an empty unit when there is no birth date
    QString unidad;  // "Días" up to 60 days, "Meses" up to 24 months, "Años" beyond
};
EdadFamiliar edadFamiliar(qint32 fecnac, qint32 today);

// Whether the nursery fields show for a member of this age under the company's limit
// in years; nullopt when there is no limit (0) and the fields stay as they are.
std::optional<bool> guarderiaVisible(const EdadFamiliar &edad, qint32 limite);

// Takes the next family-member number from the company counter (0 counts as 1) and
// advances it in one statement (zundaril::takeCounter), so that no two members anywhere
// get the same number. 0 on failure, with the reason in `error`.
qint32 tomarNumeroFamiliar(QString *error);

// The window procedure: GlobalRequest 1 insert, 2 change, 3 delete, 6 view.
void UpdateQzNomFam();

} // namespace qz::personnel_records
