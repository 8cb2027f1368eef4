#pragma once
// Personal calendars: one QZNOMFIP row per employee and day, each with a day kind.
// The rules of the calendar windows, without windows.
#include "data/Table.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace qz::payroll_setup {

enum DayKind : qint16 { DiaLaborable = 0, DiaNoLaborable = 1, MediaJornada = 2, DiaFeriado = 3 };

// A year of an employee exists when its 1 January row does.
data::Found yearExists(const QString &ficha, int year);

enum class YearBase { Company, PayrollType, WorkingDays };

// Creates the employee's missing days of `year` from the company calendar, the payroll
// type's calendar (`tipnom`) or as working days, in one transaction, with the please-
// wait lines. Days already there are left as they are. A failure is reported and
// leaves the year as it was. False on failure.
bool CrearAnioPersonal(const QString &ficha, qint32 tipnom, int year, YearBase base);

// Weekday toggle: every day of the employee's `year` on `weekday` (0 Sunday .. 6
// Saturday) becomes non-working, or working when it was non-working; in one
// transaction, reported and undone on failure.
bool CambiarDiaSemana(const QString &ficha, int year, int weekday);

// The kind a click gives: the left button stands for 1, the right for 2, Ctrl with the
// left for 3; a day that already has that kind goes back to 0.
enum class Click { Left, Right, CtrlLeft };
qint16 kindAfterClick(qint16 current, Click click);

// The stored kind of a day (0 without a row).
qint16 storedKind(const QString &ficha, qint32 day, bool *hasRow = nullptr);

// Stores a day's kind. NoRow: the day has no row, nothing stored; Failed: the rewrite
// failed (reported).
enum class StoreResult { Stored, NoRow, Failed };
StoreResult storeKind(const QString &ficha, qint32 day, qint16 kind);

// Windows.
void Calendario_Br();
void GenDiaFerPer();
void CalendarioPersonal();

} // namespace qz::payroll_setup
