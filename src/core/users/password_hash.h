#pragma once

#include <QString>

namespace korvel {

// Passwords are kept only as libsodium Argon2id hash strings
// (crypto_pwhash_str), never as typed.
QString hashPassword(const QString& password);

// True when `password` matches a hash made by hashPassword(). A stored value
// that is not such a hash never matches.
bool verifyPassword(const QString& password, const QString& storedHash);

}  // namespace korvel
