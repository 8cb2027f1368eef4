#pragma once
// Message boxes with the system's captions and icons; "|" in a text is a line break.
// Every box goes through message(), so a test can queue answers and read back what was shown.
#include <QString>

namespace qz::data {
struct Found;
}

namespace qz::ui {

enum class Icon { None, Stop, Exclamation, Question, Information };
enum Button { BtnOk = 1, BtnYes = 2, BtnNo = 4, BtnCancel = 8, BtnAbort = 16, BtnRetry = 32, BtnIgnore = 64 };

// Returns the button pressed (one of Button).
int message(const QString &text, const QString &caption, Icon icon = Icon::Exclamation,
            int buttons = BtnOk, int defaultButton = BtnOk);

// The system's standard boxes.
void errorMessage(const QString &text);    // "Mensaje de Error", stop icon, OK
void warningMessage(const QString &text);  // "Mensaje de Advertencia", exclamation, OK
void userNotice(const QString &text);      // "Mensaje al ususario", exclamation, OK
// A step that failed in the database: the system's Spanish text for the step, then the
// driver's own words ("Mensaje de Error", stop icon, OK). A driver text reaches the
// user only behind its step's text, through here.
void stepError(const QString &step, const QString &driverText);
// A read that could not be made (a list's page, a code looked up): "Error leyendo" and
// the table, then the data layer's words (stepError).
void readError(const QString &table, const QString &driverText);
void readError(const data::Found &unreadable);
// "Mensaje de Confirmación", question icon, Yes/No; true on Yes.
bool confirm(const QString &text, bool defaultYes);

extern const QString kCaptionError;         // "Mensaje de Error"
extern const QString kCaptionAdvertencia;   // "Mensaje de Advertencia"
extern const QString kCaptionConfirmacion;  // "Mensaje de Confirmación"
extern const QString kCaptionUsuario;       // "Mensaje al ususario"

void beep(); // the exclamation / default beep (a no-op under tests)

// How many message boxes have been shown so far (a window tells by it whether a check
// that ran meanwhile showed one).
int messagesShown();

} // namespace qz::ui
