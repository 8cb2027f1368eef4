#pragma once
// Lookup windows of the shared library that the program calls by name.
//  - SELECTQZNOMTIP: the payroll types; GlobalResponse 1 leaves the chosen type in
//    the TIP buffer, 2 means nothing was chosen.
//  - NACIONALIDADES_BRW: the nationalities; in select mode (GlobalRequest 4)
//    "&Seleccionar" leaves the chosen row in the NAC buffer with GlobalResponse 1.
//    Nationalities are added, changed and deleted through UpdateNacionalidades.
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace qz::zundaril {

void SELECTQZNOMTIP();
void NACIONALIDADES_BRW();
// The one-field form of NACIONALIDADES_BRW (GlobalRequest 1, 2 or 3; the row to
// change or delete in the NAC buffer). GlobalResponse 1 when the row was written.
void UpdateNacionalidades();

// The units of organisation levels 1 to 5 and the banks (GlobalRequest 4): response 1
// leaves the chosen row in the SUC, DIR, VIP, GER, DEP or BAN buffer, 2 nothing chosen.
// Each opens on the code the caller primed in the buffer.
void SELECTQZNOMSUC();
void SELECTQZNOMDIR();
void SELECTQZNOMVIP();
void SELECTQZNOMGER();
void SELECTQZNOMDEP();
void SELECTQZNOMBAN();

// Employee choice (GlobalRequest 4): response 1 leaves the chosen employee in the PER
// buffer. SELECCIONARPERSONAL lists the employees still on the payroll (every
// situation but those of situacionesFueraDeNomina()), SELECCIONARPERSONALTODOS all.
void SELECCIONARPERSONAL();
void SELECCIONARPERSONALTODOS();
const QStringList &situacionesFueraDeNomina(); // "Inactivo", "Jubilado", "Transferido"

// Employee searches over every situation: the assisted one searches one text in the
// name, identity number and employee number; the advanced one combines several fields.
// Each answers the chosen employee number (at most 10 characters), empty when none.
QString ASISEARCH();
QString ADVSEARCH();

// The enlarged photo of the employee in the PER buffer.
void MUESTRAFOTO();
// The file a stored photo (PER.FOTO) names: a bare file name lies in the photo folder
// (RutaFotos, else the data folder's "FOTOS"); a path is taken as it is. Empty for none.
QString photoFilePath(const QString &foto);
// The image of a stored photo; the photo folder's "NoFoto.bmp" when it cannot be read.
QPixmap employeePhoto(const QString &foto);

// Registers the window procedures above (all but the two searches, which answer a
// value and are called directly) with qz::ui::registerProcedure.
void registerLookupProcedures();

} // namespace qz::zundaril
