#include "admin/AdminUser.h"

#include "admin/PasswordHash.h"

bool CAdminUser::SetPasswort(const QString& password) {
    if (password.isEmpty() || password.size() > PasswordWidth)
        return false;
    const QString hash = CPasswordHash::Make(password);
    if (hash.isEmpty())
        return false;
    Passwort = hash;
    return true;
}

bool CAdminUser::SetPasswortHash(const QString& hash) {
    if (!CPasswordHash::IsHash(hash))
        return false;
    return SetText(Passwort, hash, PasswortWidth);
}

bool CAdminUser::VerifyPasswort(const QString& password) const {
    return CPasswordHash::Verify(Passwort, password);
}

QString CAdminUser::MobileKey(int userNr, const QString& fullName) {
    const QString whole =
        QStringLiteral("MOB") + QString::number(userNr) + QLatin1Char('_') + fullName;
    QString key;
    for (const QChar c : whole) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            u == '_' || u == '-')
            key += c;
    }
    return key.left(MobileKeyWidth);
}
