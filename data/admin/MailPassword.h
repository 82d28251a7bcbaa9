#pragma once
// The SMTP password as the setting stores it: plain text, as older settings hold it, or
// protected: "{sb}" and base64 of a libsodium secretbox (nonce, then the sealed password)
// under a 32-byte key kept in a file of the user's that only he can read (mode 0600).

#include <QString>

class CMailPassword {
public:
    static inline const QString kMark = QStringLiteral("{sb}");

    // The key file of the user: "mail.key" in his configuration folder of the maker, or the
    // deployment's TES_MAIL_KEY_FILE.
    static QString KeyFile();

    // The stored value opened: a plain value as it is; a protected one decrypted. False (and
    // *password empty) when a protected value cannot be opened with the key file.
    static bool Open(const QString& stored, const QString& keyFile, QString* password);
    // The protected form of a password under the key file, which is made when missing
    // (*madeKey then true: the other users need a copy of it). False when the key cannot be
    // made or read.
    static bool Protect(const QString& password, const QString& keyFile, QString* stored,
                        bool* madeKey = nullptr);

private:
    // Reads the key; refuses a file that others may read or write. With `create` a missing
    // file is made with a fresh random key, and *made says so.
    static bool ReadKey(const QString& keyFile, bool create, unsigned char* key, bool* made);
};
