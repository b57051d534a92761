#pragma once

#include <QString>

namespace korvel {

// Passwords are kept only as libsodium Argon2id hash strings
// (crypto_pwhash_str), never as typed.
QString hashPassword(const QString& password);

// True when `password` matches a hash made by hashPassword(). A stored value
// that is not such a hash never matches, and takes as long to refuse.
bool verifyPassword(const QString& password, const QString& storedHash);

// Takes the time of one verification and matches nothing: what a login pays
// for a name no account has, so that its time does not tell names apart.
void verifyAgainstNothing(const QString& password);

}  // namespace korvel
