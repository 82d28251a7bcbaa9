/*
 * Checks mail addresses and host names and brings them into the ASCII form that headers, envelope
 * and server URL share. Normalized first runs Clean, splits the text at the last '@' and hands the
 * local part to IsDotAtom and the domain to HostName or IsAddressLiteral. Nothing is repaired
 * beyond Clean and the ASCII conversion: a text that fails a check gives an empty array, which
 * callers must test for. The functions keep no state.
 */
#include "MailAddress.h"

#include <QUrl>

namespace {

constexpr qsizetype kMaxLocalPart = 64;
constexpr qsizetype kMaxAddress = 254;

bool IsAtext(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-/=?^_`{|}~").contains(c);
}

bool IsDotAtom(const QByteArray& text) {
    if (text.isEmpty() || text.startsWith('.') || text.endsWith('.') || text.contains(".."))
        return false;
    for (char c : text) {
        if (c != '.' && !IsAtext(c))
            return false;
    }
    return true;
}

bool IsHostName(const QByteArray& domain) {
    if (domain.isEmpty())
        return false;
    // Splitting keeps empty pieces, so a leading, trailing or doubled dot shows up as an empty
    // label and is refused.
    for (const QByteArray& label : domain.split('.')) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith('-') || label.endsWith('-'))
            return false;
        for (char c : label) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-';
            if (!ok)
                return false;
        }
    }
    return true;
}

bool IsAddressLiteral(const QByteArray& domain) {
    if (domain.size() < 3 || !domain.startsWith('[') || !domain.endsWith(']'))
        return false;
    QByteArray inner = domain.mid(1, domain.size() - 2);
    if (inner.startsWith("IPv6:"))
        inner = inner.mid(5);
    for (char c : inner) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                        (c >= 'A' && c <= 'F') || c == '.' || c == ':';
        if (!ok)
            return false;
    }
    return !inner.isEmpty();
}

} // namespace

QString CMailAddress::Clean(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\t')
            out += QLatin1Char(' ');
        // C0 and C1 controls and the Unicode line and paragraph separators all end lines for
        // some reader of the message.
        else if (u >= 0x20 && u != 0x7f && !(u >= 0x80 && u < 0xa0) && u != 0x2028 && u != 0x2029)
            out += c;
    }
    return out.trimmed();
}

QByteArray CMailAddress::Normalized(const QString& address) {
    const QString clean = Clean(address);
    // The last '@' is the separator: "a@b@c" gives the local part "a@b", which IsDotAtom then
    // refuses.
    const qsizetype at = clean.lastIndexOf('@');
    if (at <= 0 || at == clean.size() - 1)
        return {};
    const QString local = clean.left(at);
    const QString domain = clean.mid(at + 1);
    // The local part goes out as it stands: only ASCII, since we offer no SMTPUTF8.
    for (const QChar c : local) {
        if (c.unicode() > 0x7e)
            return {};
    }
    // ASCII only by now, so the conversion loses nothing and one byte counts as one character.
    const QByteArray localBytes = local.toLatin1();
    if (localBytes.size() > kMaxLocalPart || !IsDotAtom(localBytes))
        return {};
    QByteArray domainBytes;
    if (domain.startsWith('[')) {
        // A character beyond Latin-1 turns into '?' here, which IsAddressLiteral refuses.
        domainBytes = domain.toLatin1();
        if (!IsAddressLiteral(domainBytes))
            return {};
    } else {
        domainBytes = HostName(domain);
        if (domainBytes.isEmpty())
            return {};
    }
    const QByteArray result = localBytes + '@' + domainBytes;
    return result.size() > kMaxAddress ? QByteArray() : result;
}

QByteArray CMailAddress::HostName(const QString& name) {
    const QByteArray ace = QUrl::toAce(name);
    return IsHostName(ace) ? ace : QByteArray();
}
