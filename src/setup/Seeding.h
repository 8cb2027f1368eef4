#pragma once
// First-run seeding, run by the login's initialisation every time it starts: each
// empty table of a fixed list gets its default rows (a table holding only some of its
// default rows, left so by a first run that was cut short, gets the missing ones; a
// failed count is an error, never "empty"), so a first user can log in,
// choose a payroll type and enter employees whose lookups all have a choice. A few
// rows are repaired when missing (type 999999, the situation "Transferido", the
// placeholders of the two health tables).
//
// A failed checked insertion shows its text followed by the driver's message
// ("Mensaje de Error") and the function returns false: the login then stops.
// Rows added before the failure stay.
namespace qz::setup {

// Step 1, the payroll types: when QZNOMTIP is empty the four default types, each
// one's database created at once in the SQL modes (a type whose database could not be
// created stays pending, BDGENERADA 1, for the next login); otherwise type 999999 when
// it is missing, and in modes 1 and 2 the pass over pending databases.
bool seedPayrollTypes();

// Steps 2 to 23: the default account (user code and password from Sistemas.ini
// [Instalacion] UsuarioInicial / ClaveInicial), geographic entities, access rows,
// company record 1 (read again afterwards), the company row for third parties (read
// again afterwards), lookup tables, situations (ColaSituaciones refilled when the
// table was not empty) and curriculum lists.
bool seedRemaining();

// Both, in that order, under the installation lock (a colleague's first start at the
// same moment goes first; a lock not had in time is reported and nothing is added).
bool runFirstRunSeeding();

// Whether Sistemas.ini gives the first account's password (ClaveInicial), which only a
// new installation has: without it the start makes no new, empty installation.
bool firstAccountPasswordGiven();

// Tests: stop the seeding after `rows` more rows as if the program had been ended
// there (no message); -1 lets it run again.
void stopSeedingAfterRowsForTest(int rows);

} // namespace qz::setup
