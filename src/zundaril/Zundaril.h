#pragma once
// The shared library's functions with a value that the program relies on
// (no windows here; the lookups live in their own files of this folder).
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <functional>

class QSqlError;

namespace qz::zundaril {

// Reversible scramble of the user record's name and question: printable characters
// stay printable and the length is kept. 32..126 -> 158 - c, 160..255 -> 415 - c,
// every other character unchanged; applying it twice gives back the text.
QString FCRIPT(const QString &text);

// How one try of a step that takes a number ended: Busy when a colleague's lock
// outlasted the try's wait (its transaction rolled back: nothing of it kept).
enum class StepOutcome { Done, Busy, Failed };

// Every short step (a counter, a control number, a save with or without one, a change
// and its audit row) waits for a colleague this one way. `attempt(waitMs)` runs the
// whole step once in a transaction of its own that waits at most `waitMs` for each lock
// (data::Transaction(waitMs)). It is tried quietly for a second; when a colleague held
// it up, once more with the please-wait window saying what it waits for (on the
// user-interface thread; a waiting window already up shows it instead and gets its
// own lines back), for the rest of kShortStepWaitMs. The window is gone again when
// this returns, so the caller can show its message. Inside a caller's transaction the
// step runs once: its failure ends the caller's batch, which rolls back as a whole.
// The last try's outcome; after Busy the caller tells busyText().
StepOutcome waitingForColleague(const std::function<StepOutcome(int waitMs)> &attempt);
// A counter's statement that failed: whether it waited out a colleague's lock, which
// is then noted as the counter's (data::noteLockWait notes it for the step too).
bool noteCounterWait(const QSqlError &e);
// After waitingForColleague answered Busy: the counter's sentence when what a colleague
// held was a counter (noteCounterWait, takeCounter), else the data layer's.
QString busyText();
QString counterBusyText();
// `work` in a transaction of its own through waitingForColleague, committed when it
// returns true. False with *error (not null): the work's text, the transaction's, or
// busyText() when a colleague's lock stayed held; nothing written then.
bool inShortStep(const std::function<bool(QString *error)> &work, QString *error);

// A counter taken in one statement that returns the value taken (`noRowText` is the
// failure when it returns no row), through waitingForColleague. Inside the caller's
// transaction the statement runs once, without a savepoint of its own. False with the
// reason in *error (busyText() when the lock stayed held); nothing taken then.
bool takeCounter(const QString &sql, const QVariantList &binds, const QString &noRowText, qint64 *value,
                 QString *error);
// Tests: the quiet wait and the whole wait of waitingForColleague (-1: the usual ones).
void setCounterWaitsForTest(int quietMs, int totalMs);

// A new control number, unique across every user of the database: the next value of
// the counter row of QZNOMNUMCTL (takeCounter). At most 15 characters. Empty on
// failure, with lastError() saying why.
QString GETNUMCONTROL();

// A block of `count` new control numbers taken in one statement, for a batch that adds
// several rows: *first is the first of them, the others follow it. A long batch takes
// its block before its own transaction starts, so the counter is never held for the
// whole batch (numbers of a batch rolled back are simply not used). False on failure,
// with lastError() saying why; a count of 0 takes nothing.
bool reserveControlNumbers(qint64 count, qint64 *first);
// A control number as the rows keep it (GETNUMCONTROL's text).
QString controlNumberText(qint64 number);

// Converts an amount (decimal 17.2 as text) to the second currency: the amount divided
// by DCT.FACTORCONVERSION (4 places), rounded half away from zero to 2 places, as text
// ("1234.50"). A zero factor gives the amount back unchanged; text that is not a number
// counts as 0. A result too large for an amount sets *ok to false and gives an empty text
// (never a clipped amount); callers show convbcOverflowText().
QString CONVBC(const QString &amountText, bool *ok = nullptr);
QString convbcOverflowText();

// Brings every employee of the active payroll type up to date for `date` (a day number),
// in one transaction: a vacation whose return date (FECHAREIVAC) has come -> "Activo";
// a suspension whose return date (FECHAREISUS) has come -> "Activo" and SUSPENDIDO 0.
// Returns 1 on success, 0 on failure with lastError() holding the driver's text;
// `moved`, when given, tells whether employees were due and were updated.
qint32 ACTESTATUS(qint32 date, bool *moved = nullptr);

// The driver's text of this thread's last failed GETNUMCONTROL / ACTESTATUS.
QString lastError();

} // namespace qz::zundaril
