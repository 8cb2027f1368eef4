#pragma once
// Passwords and security answers are kept only as argon2id hashes (libsodium
// crypto_pwhash_str) of the form the login compares: upper case, trailing blanks
// removed. Nothing here logs or keeps the plain text.
#include <QString>

namespace qz {

// Upper case, trailing blanks removed: the form every comparison uses.
QString normaliseSecret(const QString &plain);
// argon2id hash of normaliseSecret(plain); empty only when the hashing itself failed.
QString hashSecret(const QString &plain);
// True when `typed`, normalised, matches `hash`. An empty or malformed hash never matches.
bool verifySecret(const QString &hash, const QString &typed);

// Tests: the cheapest cost libsodium accepts, so a test hashes in milliseconds. Only
// test support switches it on (no setting or environment of the shipped program can).
// Hashes made either way verify the same way (the cost is part of the stored hash).
void setFastSecretHashing(bool fast);

} // namespace qz
