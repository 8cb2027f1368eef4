#pragma once
// CambiaClave: the user changes the password of the user row in the SEC buffer
// (unscrambled, as the login leaves it) under six rules; the row is written back
// scrambled with the new hash, the previous one kept for rule 5.
// ClaveOlvidada: the user answers the security question of GLO.CODUSER; the right
// answer leads straight into CambiaClave. No password is ever shown.
#include <QString>

namespace qz::security {

// Where the focus goes after a refused rule.
enum class PasswordFocus { NewPassword, Name };

struct PasswordRefusal {
    int rule = 0;           // 1..6; 0 = accepted
    QString message;
    PasswordFocus focus = PasswordFocus::NewPassword;
    bool clearBoth = false; // rule 6 empties both entries
};

struct PasswordChangeInput {
    QString newPassword;   // LOC:CLAVE1 as typed
    QString confirmation;  // LOC:CLAVE2 as typed
    QString userCode;      // SEC.CODUSER
    QString userName;      // SEC.DESCRIP, unscrambled
    QString currentHash;   // SEC.CLAVE
    QString previousHash;  // SEC.CLAVEANT
    QString shortPasswordUser; // the one user code exempt from the length rule
};

// The rules in their order; `withConfirmation` adds rule 6 (the OK button's arrival).
// Every rule judges the password without its trailing blanks, as it is stored (one
// that is empty then is refused by rule 1); rules 2, 4 and 5 also ignore letter case,
// as the login does.
PasswordRefusal checkNewPassword(const PasswordChangeInput &in, bool withConfirmation);

// The user code exempt from the length rule: Sistemas.ini [Instalacion] UsuarioClaveCorta.
QString shortPasswordUser();

void CambiaClave();
void ClaveOlvidada();

// True when the typed answer, in upper case and without trailing blanks, matches the
// stored answer's hash; an empty answer never matches.
bool answerMatches(const QString &storedHash, const QString &typed);

void registerPasswordProcedures();

} // namespace qz::security
