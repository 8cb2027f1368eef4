#pragma once
#include "data/Table.h"
// The login: prepares the user context for the run (settings, computer name,
// first-run seeding, company settings), then asks for a user code and a password,
// allows three wrong passwords and enforces password expiry with at most five
// postponements. Returns 1 when a user has logged in, 0 otherwise (the frame then
// ends the program).
//
// The stored password is an argon2id hash; the typed one is compared through
// verifySecret (upper case, trailing blanks ignored) and never kept or shown.
#include <QString>
#include <QtGlobal>

namespace qz::security {

int Login();

// The password check: the typed password against the user's stored hash.
bool passwordMatches(const QString &storedHash, const QString &typed);

// What completing a login asks of the user row.
enum class Expiry {
    NotExpiring,  // the password does not expire: log in
    Valid,        // it expires, but not yet: log in
    Expired,      // expired: ask; No counts one postponement and logs in
    MustChange,   // five postponements used: no login until it is changed
};
// expires: the row's password-expires flag (1 = expires); lastChange: day number of
// the last change; days: days of validity; today: day number.
Expiry expiryState(qint16 expires, qint16 postponements, qint32 lastChange, qint16 days, qint32 today);

// Postponements after which the password must be changed.
inline constexpr qint16 kMaxPostponements = 5;
// Wrong passwords allowed per login.
inline constexpr int kAttempts = 3;

// Unscrambles the name and the question of the user row in the SEC buffer (after a read)
// and scrambles them (before a write, also setting the scrambled flag). The password,
// the previous password and the answer are hashes and stay as they are.
void unscrambleUserRecord();
void scrambleUserRecord();

// The one read of a user row: fetches the user `code` (trailing blanks removed) into
// the SEC buffer through `sec` and unscrambles it. False when there is no such user or
// the read failed (sec's error code and text tell which).
bool readUserRow(data::Table &sec, const QString &code);

} // namespace qz::security
