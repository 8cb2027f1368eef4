#pragma once
// The employee form's rules that need no window: the date span, age and seniority
// texts, what a change of situation shows and clears, the ordered checks of "&Aceptar",
// the next employee number and the company counter.
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Decimal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace qz::personnel {

// ---- dates -------------------------------------------------------------------------

// Whole years ("A"), months ("M") or days ("D", unit case-insensitive) between two day
// numbers, the earlier one taken as the start. Borrows run as the payroll has always
// counted them: a month borrowed is 30 days, and a span within one month counts both
// ends (today to today is 1 day). A unit that is a number gives 0; any other unit 0.
int DifFechas(int fecha1, int fecha2, const QString &unidad);

// "<y> Años, <m> meses y <d> días" from the entry date to `hoy`; empty without an entry date.
QString tiempoServicio(int fecing, int hoy);

// Age at `hoy`: days while under a month, months while under a year, then years.
struct Edad {
    int numero = 0;
    QString unidad; // "Días", "Meses", "Años"
};
Edad edadEn(int fecnac, int hoy);

// "dd/MM" of a birth date ("" for no date).
QString cumpleanos(int fecnac);

// ---- situations --------------------------------------------------------------------

// Which group of state fields the form shows.
enum class StateGroup { None, Suspension, Vacation, Retirement, Unchanged };

// The group of a state as loaded or re-accepted: "Nuevo"/"Activo" none, "Suspendido",
// "Vacaciones", "Inactivo"/"Jubilado"; any other name leaves the groups as they are.
StateGroup groupOf(const QString &estado);

// A situation accepted in the form. `loaded` is the state the form loaded (ignored on
// insert); `keepFields` is the user's position 41 ("1" keeps the fields of a change).
// Clears the fields that do not belong to the new state in `per` and answers the group
// to show.
StateGroup applySituation(QZNOMPER &per, const QString &nuevo, const QString &loaded, bool insert,
                          bool keepFields);

// ---- checks of "&Aceptar" ----------------------------------------------------------

// The fields the checks send the focus to.
enum class EmpField { None, Cedula, Apellidos, Nombres, Ficha, FecNac, FecIng, CodBanCob, TipNom, CodSuc,
                      CodCat, CodPro, Nacionalidad, FecReiSus, FecReiVac };

struct ChainMessage {
    QString text;
    QString caption; // "Mensaje de Advertencia" unless said otherwise
};

struct ChainResult {
    bool passed = true;
    int step = 0;                       // the refusing step (0 when passed)
    EmpField focus = EmpField::None;
    std::vector<ChainMessage> messages; // notices and the refusal, in the order shown
    bool clearNacionalidad = false;
    // The nationality could not be read (step 16): shown in the data layer's words
    // after the notices; the field keeps what was typed.
    std::optional<data::Found> unreadable;
};

struct ChainInput {
    int request = 0;                    // 1 insert, 2 change
    int hoy = 0;
    bool usesLevel1 = true;             // GLO.SUCURSAL
    std::function<data::Found(const QString &)> nationality; // looks the nationality up
    Decimal loadedSalary;               // change: as loaded
    QString loadedState;                // change: as loaded
};

// The ordered checks of the completion chain over the record; the first refusal ends it.
// Besides the fixed steps: a new employee's number is refused with the empty one (step 4,
// fichaRefusal), and after the nationality the return date of the state the employee is
// in (step 19, reintegroRefusal).
ChainResult completionChain(const QZNOMPER &per, const ChainInput &in);

// A suspension or a vacation that ends before it starts: the refusal ("" when the dates
// are in order, either is missing, or the group has no dates of this kind).
QString reintegroRefusal(StateGroup group, qint32 desde, qint32 hasta);

// An amount in the 12-character picture of the salary notices and questions; one that
// needs more room is shown whole, grouped, never as "#".
QString montoAviso(const Decimal &monto);

// True for a form of payment that needs a bank and an account.
bool needsBank(const QString &forcob);

// ---- employee numbers --------------------------------------------------------------

// The runtime's numeric test: optional sign, digits with an optional decimal point.
bool isNumericFicha(const QString &ficha);

// The refusal of a number typed for a new employee ("" when it can be used; blanks
// around it are not part of it). A number with a sign or a decimal point is refused:
// the counter would follow its sign or its whole part. Letters before the digits make
// a code ("EMP0100", "P-07"), kept as typed.
QString fichaRefusal(const QString &ficha);

// The characters before the first digit (at most 11 examined) and the numeric value of
// the digits that follow them.
QString fichaPrefix(const QString &ficha);
qint64 fichaValueAfterPrefix(const QString &ficha);

// Numbering mode 0: `last` is the last number in key order (nullopt when there is none).
QString nextFichaMode0(const std::optional<QString> &last, qint64 counter);
// Numbering mode 1: `last` the active type's last number in key order, `maxNumeric` the
// highest number-only employee number of the type (nullopt when none). "0" when there is
// nothing to continue from or the next number would pass the 4-byte range.
QString nextFichaMode1(const std::optional<QString> &last, std::optional<qint64> maxNumeric);

// The proposal for a new employee of the active payroll type (GLO.TIPOFICHA, GLO.CODTIP);
// writes nothing.
QString ProximaFicha();
// The same under the numbering mode `tipoFicha`.
QString ProximaFicha(quint8 tipoFicha);

// The company counter that saving `ficha` asks for in mode 0 (the number plus 1);
// nullopt when it would pass the 4-byte range. The save never moves the counter below
// where it stands.
std::optional<qint32> counterAfter(const QString &ficha);

// ---- audit -------------------------------------------------------------------------

struct AuditValues {
    QString categoria, cargo, contrato;
    Decimal sueldo;
};

// The old and new value texts of an audit row (" Categoria=", " Cargo=", " Contrato=",
// " Sueldo=" for each that differs); both empty when nothing audited differs.
std::pair<QString, QString> auditPieces(const AuditValues &before, const AuditValues &after);

// ---- salary and position changes -----------------------------------------------------

// A new change row starts with the employee's present payroll type, levels and
// position as both its former and its new values.
void ubicacionActual(QZNOMPLO &plo, const QZNOMPER &per);
// The same as pairs (QZNOMPLO field, QZNOMPER field), for a change row made in SQL.
const std::vector<std::pair<int, int>> &ubicacionFields();

} // namespace qz::personnel
