/*
 * Turns passwords into libsodium's text hashes and checks passwords against them. Make and Verify
 * both reject the empty password first, then make sure the library is initialised, and wipe their
 * UTF-8 copy of the password afterwards.
 */
#include "admin/PasswordHash.h"

#include <QByteArray>
#include <sodium.h>

namespace {

bool Ready() {
    // Initialised once, on first use; a failure is remembered too, and then no password is hashed
    // or accepted.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString CPasswordHash::Make(const QString& password) {
    // The hash of the empty password would let anybody log on with none.
    if (password.isEmpty() || !Ready())
        return QString();
    QByteArray clear = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES] = {};
    // The cost limits are recorded in the hash and Verify takes them from there, so changing them
    // leaves stored hashes valid.
    const int rc =
        crypto_pwhash_str(hash, clear.constData(), static_cast<unsigned long long>(clear.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(clear.data(), std::size_t(clear.size()));
    return rc == 0 ? QString::fromLatin1(hash) : QString();
}

bool CPasswordHash::Verify(const QString& hash, const QString& password) {
    // Even against a hash of the empty password that an older version may have stored.
    if (password.isEmpty() || !Ready() || !IsHash(hash))
        return false;
    const QByteArray stored = hash.toLatin1();
    QByteArray clear = password.toUtf8();
    const bool ok = crypto_pwhash_str_verify(stored.constData(), clear.constData(),
                                             static_cast<unsigned long long>(clear.size())) == 0;
    sodium_memzero(clear.data(), std::size_t(clear.size()));
    return ok;
}

bool CPasswordHash::IsHash(const QString& text) {
    // The strict "<" leaves room for the terminating zero that STRBYTES includes.
    return text.size() < crypto_pwhash_STRBYTES && (text.startsWith(QLatin1String("$argon2id$")) ||
                                                    text.startsWith(QLatin1String("$argon2i$")));
}
