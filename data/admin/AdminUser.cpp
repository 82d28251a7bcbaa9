/*
 * Turns passwords into hashes for the record and derives the key that marks a user's mobile copy.
 * Both forms of the key pass through one filter and differ only in whether letters outside ASCII
 * are spelled out first. While POS2 is filled, a key kept in CHECK1 goes before a derived one.
 */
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

namespace {

bool KeptInMobileKey(char16_t u) {
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '-';
}

QString SpelledOut(QChar c) {
    switch (c.unicode()) {
    case u'Ä':
        return QStringLiteral("Ae");
    case u'Ö':
        return QStringLiteral("Oe");
    case u'Ü':
        return QStringLiteral("Ue");
    case u'ä':
        return QStringLiteral("ae");
    case u'ö':
        return QStringLiteral("oe");
    case u'ü':
        return QStringLiteral("ue");
    case u'ß':
        return QStringLiteral("ss");
    case u'ẞ':
        return QStringLiteral("SS");
    default:
        break;
    }
    // "é" as "e": the base letter of the canonical decomposition; the rest is dropped below.
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    // A letter without an ASCII base comes back as it is, and KeyOf drops it.
    return decomposed.left(1);
}

QString KeyOf(const QString& whole) {
    QString key;
    for (const QChar c : whole) {
        if (KeptInMobileKey(c.unicode()))
            key += c;
    }
    // Cut after filtering, so dropped blanks and signs use up none of the 40 places.
    return key.left(CAdminUser::MobileKeyWidth);
}

QString Prefix(int userNr) {
    // Without the "_", user 1 named "2x" and user 12 named "x" would both get MOB12x.
    return QStringLiteral("MOB") + QString::number(userNr) + QLatin1Char('_');
}

} // namespace

QString CAdminUser::MobileKey(int userNr, const QString& fullName) {
    QString spelled;
    for (const QChar c : fullName)
        spelled += c.unicode() < 0x80 ? QString(c) : SpelledOut(c);
    // User 2 "Käthe Böhm-O'Neill" gives MOB2_KaetheBoehm-ONeill: spelling out comes first, as the
    // filter would lose the umlauts.
    return KeyOf(Prefix(userNr) + spelled);
}

QString CAdminUser::FormerMobileKey(int userNr, const QString& fullName) {
    return KeyOf(Prefix(userNr) + fullName);
}

QString CAdminUser::GetMobileKey() const {
    const QString stored = StripBlanked(Check1);
    // CHECK1 holds other marks where no copy is out (the first administrator's "3").
    if (!GetPos2().isEmpty() && stored.startsWith(QLatin1String("MOB")) &&
        stored.size() <= MobileKeyWidth)
        return stored;
    return MobileKey(USERNR, VollerName);
}
