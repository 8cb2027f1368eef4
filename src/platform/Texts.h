#pragma once
// Spanish runtime texts: locale keys (month names, button captions, runtime error messages).
#include <QString>
#include <QStringList>

namespace qz {

void installRuntimeTexts();                 // installs the table once per process
QString runtimeText(const QString &key);    // "CLAMSG35" -> "El registro no se encuentra"; empty if unknown
QString runtimeErrorMessage(int errorCode); // runtimeText("CLAMSG" + code)
QStringList installedRuntimeKeys();         // in installation order
QStringList buttonCaptions();               // CLABUTTON split at ','

} // namespace qz
