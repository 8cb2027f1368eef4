#pragma once
// Choice of the active payroll type: the start-up windows SelectTipoNomina and
// SelectTipoNominaFiltro, the transfer target window PidenuevaNomina_Brw, the group
// lookup SelectQzNomGti, and CambiaTipoNomina, the one operation that makes a type
// the active one.
//
// All four windows follow the calling convention: the caller sets GlobalRequest
// (4, select) and reads GlobalResponse (1 accepted, 2 closed).
#include "data/Table.h"
#include "platform/Ini.h"

#include <QString>
#include <QtGlobal>

namespace qz::setup {

enum class CambioTipo { Accepted, Refused, Failed };

// Makes `code` the active payroll type:
//  1. warn: a type above 100000 other than 999999 keeps its amounts in the former
//     currency (a notice, then on);
//  2. a type whose database is still to be created is refused in mode 1;
//  3. the user GLO.CODUSER must have the type's QZNOMCSE row, else refused;
//  4. the QZNOMTIP row is read (a failure is reported: Failed);
//  5. DCT.CONCEPTOSGLOPAR, GLO.CODTIP, GLO.NOMTIP;
//  6. BaseDatosTipo and DCT.OWNERPAR by DCT.SISTEMA (remote: DCT.OWNERREMOTO...);
//  7. "TipoNomina" of Sistemas.ini.
// A refusal or failure leaves every global and the setting as they were.
// It does not attach the type's database: the caller does that afterwards
// (Database::setActiveTypeDatabase(BaseDatosTipo)).
CambioTipo CambiaTipoNomina(qint32 code, quint8 bdGenerada, bool warn, bool remote);

// Steps 5 and 6 for the row in the QZNOMTIP buffer (the login's single-type path
// uses them too, so the frame finds the same values whichever way the type was fixed).
void applyActiveType(bool remote);

// Database / schema name of a type in a database mode: "QZNOMMSSQL000003" (1),
// "QZNOMORA000003" (2), empty in mode 0 and any other mode.
QString typeDatabaseNameFor(int sistema, qint32 code);

// Whether the user (trailing blanks ignored) has an access row for the type; the row
// is left in the QZNOMCSE buffer when found.
data::Found userHasTypeAccess(const QString &user, qint32 code);

// Sistemas.ini in GLO.RUTAPROG (the start-up folder while that is still empty).
IniFile sistemasIniFile();

// Window procedures.
void SelectTipoNomina();
void SelectTipoNominaFiltro();
void PidenuevaNomina_Brw();
void SelectQzNomGti();

// Registers the four windows above and the shared library's lookups
// SELECTQZNOMTIP and NACIONALIDADES_BRW with qz::ui::registerProcedure.
void registerTypeChoiceProcedures();

} // namespace qz::setup
