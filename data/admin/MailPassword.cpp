/*
 * Encrypts and decrypts the SMTP password with a key file that is read anew on each call. Protect
 * may create the key; Open never does, since a fresh key could not open an old value. Both take
 * the key from ReadKey into a stack buffer and wipe it after use. A lost or replaced key file
 * makes the values protected under it unreadable.
 */
#include "admin/MailPassword.h"

#include "FileDescriptor.h"
#include "Profile.h"
#include "Services.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString CMailPassword::KeyFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without a configuration folder the default stays empty, and ReadKey refuses an empty path
    // instead of making a key in the working directory.
    const QString standard =
        folder.isEmpty() ? QString() : folder + '/' + CProfile::Organization() + "/mail.key";
    return CServices::Profile().DeploymentSetting("TES_MAIL_KEY_FILE", QStringLiteral("Mail"),
                                                  QStringLiteral("KeyFile"), standard);
}

// The key buffer must hold crypto_secretbox_KEYBYTES and is usable only after true; wiping it then
// is up to the caller.
bool CMailPassword::ReadKey(const QString& keyFile, bool create, unsigned char* key, bool* made) {
    *made = false;
    if (keyFile.isEmpty() || sodium_init() < 0)
        return false;
    const QByteArray path = QFile::encodeName(keyFile);
    int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Only a missing file leads to a new key. After another error, such as a symbolic link refused
    // by O_NOFOLLOW, a key may well exist, and O_EXCL likewise keeps one that appeared meanwhile.
    if (fd < 0 && errno == ENOENT && create) {
        QDir().mkpath(QFileInfo(keyFile).absolutePath());
        // Made with its final mode at once: no moment in which others could open it.
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        randombytes_buf(key, crypto_secretbox_KEYBYTES);
        // The key has to be on disk before a password is sealed with it, hence the fsync.
        const bool written =
            FileDescriptor::WriteAll(fd, key, crypto_secretbox_KEYBYTES) && ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        // A partial file must go: its wrong size would make later reads fail, and since it exists,
        // no new key would be made.
        if (!written || !closed) {
            sodium_memzero(key, crypto_secretbox_KEYBYTES);
            ::unlink(path.constData());
            return false;
        }
        *made = true;
        return true;
    }
    if (fd < 0)
        return false;
    struct stat info {};
    // A key that others could read or replace protects nothing.
    const bool private_ = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                          info.st_uid == ::geteuid() && (info.st_mode & 077) == 0 &&
                          info.st_size == crypto_secretbox_KEYBYTES;
    const bool read = private_ && FileDescriptor::ReadAll(fd, key, crypto_secretbox_KEYBYTES);
    ::close(fd);
    if (!read)
        sodium_memzero(key, crypto_secretbox_KEYBYTES);
    return read;
}

bool CMailPassword::Open(const QString& stored, const QString& keyFile, QString* password) {
    password->clear();
    if (!stored.startsWith(kMark)) {
        *password = stored;
        return true;
    }
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kMark.size()).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // The nonce takes 24 bytes and the authentication tag 16, so 40 bytes is the minimum, the
    // sealed empty password. The check also keeps the size subtractions below from going negative.
    if (sealed.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return false;
    unsigned char key[crypto_secretbox_KEYBYTES];
    bool made = false;
    if (!ReadKey(keyFile, false, key, &made))
        return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const size_t boxSize = size_t(sealed.size()) - crypto_secretbox_NONCEBYTES;
    QByteArray plain(int(boxSize - crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // The tag is verified first: a wrong key or an altered text fails here instead of giving
    // garbage.
    const bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                                   box, boxSize, nonce, key) == 0;
    sodium_memzero(key, sizeof key);
    if (opened)
        *password = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return opened;
}

bool CMailPassword::Protect(const QString& password, const QString& keyFile, QString* stored,
                            bool* madeKey) {
    stored->clear();
    unsigned char key[crypto_secretbox_KEYBYTES];
    bool made = false;
    if (!ReadKey(keyFile, true, key, &made))
        return false;
    if (madeKey)
        *madeKey = made;
    QByteArray plain = password.toUtf8();
    // A password of 53 UTF-8 bytes gives 93 sealed bytes, 124 base64 characters and with the mark
    // 128, the width of BROWSER; a longer one does not fit there.
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(),
                      Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not repeat under one key. Being random, it also makes the same password give a
    // different text each time, so stored values cannot be compared.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          size_t(plain.size()), nonce, key);
    sodium_memzero(key, sizeof key);
    sodium_memzero(plain.data(), size_t(plain.size()));
    *stored = kMark + QString::fromLatin1(sealed.toBase64());
    return true;
}
