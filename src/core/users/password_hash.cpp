/*
 * Hashes and checks passwords with libsodium's Argon2id string format, starting the library once
 * on first use. hashPassword gives an empty string when the library cannot start or hashing fails.
 * verifyPassword refuses any stored value not shaped like an Argon2 string. Before refusing it
 * runs a full verification against a dummy hash, so a refusal costs about as much time as a real
 * check. The dummy hash is made once, lazily, from random bytes, and verifyAgainstNothing reuses
 * it for names no account has.
 */
#include "core/users/password_hash.h"

#include <sodium.h>

namespace korvel {
namespace {

bool sodiumReady()
{
    // A function-local static, so sodium_init runs once even when several threads call this, and
    // its result is kept. A negative result means the library is unusable, and every later call
    // returns early.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

QString hashPassword(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    // crypto_pwhash_STRBYTES holds the whole encoded string with its terminating NUL, so
    // fromLatin1 below stops at that NUL.
    char hash[crypto_pwhash_STRBYTES];
    // The interactive limits are written into the string, and verification later reads its cost
    // from there. A non-zero result, such as running out of memory, yields an empty string.
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(hash);
}

namespace {

// A hash of a random password, made once with the parameters of every stored hash.
const QByteArray& dummyHash()
{
    // Built once by an immediately called lambda. It is an empty array when sodium cannot start,
    // which verifyAgainstNothing treats as nothing to do.
    static const QByteArray hash = [] {
        if (!sodiumReady())
            return QByteArray();
        unsigned char secret[24];
        // The random bytes become hex so they can be passed as a text password; no typed password
        // is expected to match the result.
        randombytes_buf(secret, sizeof secret);
        return hashPassword(
            QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(secret), sizeof secret).toHex()))
            .toLatin1();
    }();
    return hash;
}

}  // namespace

void verifyAgainstNothing(const QString& password)
{
    const QByteArray& hash = dummyHash();
    if (hash.isEmpty())
        return;
    const QByteArray utf8 = password.toUtf8();
    (void)crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()));
}

bool verifyPassword(const QString& password, const QString& storedHash)
{
    if (!sodiumReady())
        return false;
    // Any other stored value, an empty one included, gets the dummy verification, so the refusal
    // takes the same time as a check.
    if (!storedHash.startsWith(QLatin1StringView("$argon2"))) {
        verifyAgainstNothing(password);
        return false;
    }
    const QByteArray hash = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    // crypto_pwhash_str_verify returns 0 only on a match, using the cost parameters read from the
    // stored string.
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
           == 0;
}

}  // namespace korvel
