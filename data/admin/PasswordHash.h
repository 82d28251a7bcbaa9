#pragma once
// Salted password hashes for databases that check no password themselves (SQLite): what
// ADMINUSER.PASSWORT holds. A clear password is never stored, logged or shown; only its hash
// leaves this class.

#include <QString>

class CPasswordHash {
public:
    // The hash of a password in the self-describing text form (algorithm, parameters, salt and
    // hash); empty for the empty password and when hashing failed.
    static QString Make(const QString& password);
    // Whether the password matches the hash; false for an empty password and for an empty or
    // malformed hash.
    static bool Verify(const QString& hash, const QString& password);
    // Whether a stored text has the form Make gives; anything else is never written as a
    // password.
    static bool IsHash(const QString& text);
};
