#include "ConnectString.h"

#include <QList>

namespace {

struct Attribute {
    QString key;
    QString value;    // braces removed
    QString rawValue; // as written
};

// Splits "k1=v1;k2={v;2}" into attributes; a braced value ends at a "}" that is not doubled.
QList<Attribute> Parse(const QString& connect) {
    QList<Attribute> attributes;
    qsizetype pos = 0;
    const qsizetype n = connect.size();
    while (pos < n) {
        const qsizetype eq = connect.indexOf(QLatin1Char('='), pos);
        const qsizetype semicolon = connect.indexOf(QLatin1Char(';'), pos);
        if (eq < 0 || (semicolon >= 0 && semicolon < eq)) { // attribute without a value
            pos = semicolon < 0 ? n : semicolon + 1;
            continue;
        }
        Attribute a;
        a.key = connect.mid(pos, eq - pos).trimmed();
        qsizetype v = eq + 1;
        if (v < n && connect[v] == QLatin1Char('{')) {
            qsizetype i = v + 1;
            for (; i < n; ++i) {
                if (connect[i] != QLatin1Char('}'))
                    a.value += connect[i];
                else if (i + 1 < n && connect[i + 1] == QLatin1Char('}'))
                    a.value += connect[++i];
                else
                    break;
            }
            const qsizetype end = connect.indexOf(QLatin1Char(';'), qMin(i, n));
            a.rawValue = connect.mid(v, (end < 0 ? n : end) - v);
            pos = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = connect.indexOf(QLatin1Char(';'), v);
            a.value = a.rawValue = connect.mid(v, (end < 0 ? n : end) - v);
            pos = end < 0 ? n : end + 1;
        }
        attributes << a;
    }
    return attributes;
}

bool IsPasswordKey(const QString& key) {
    return key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
}

} // namespace

ConnectString::Syntax ConnectString::SyntaxOfDriver(const QString& driver) {
    return driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive) ? Syntax::Plain
                                                                         : Syntax::Braces;
}

bool ConnectString::QuoteValue(const QString& value, Syntax syntax, QString* written) {
    const bool special = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                         value.contains(QLatin1Char('}'));
    const bool edgeBlank = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    if (value.contains(QChar::Null))
        return false;
    if (syntax == Syntax::Plain) {
        if (special)
            return false;
        *written = value;
        return true;
    }
    if (!special && !edgeBlank) {
        *written = value;
        return true;
    }
    QString inner = value;
    inner.replace(QLatin1Char('}'), QLatin1String("}}"));
    *written = QLatin1Char('{') + inner + QLatin1Char('}');
    return true;
}

bool ConnectString::Add(const QString& key, const QString& value) {
    QString written;
    if (!QuoteValue(value, m_syntax, &written))
        return false;
    if (!m_text.isEmpty())
        m_text += QLatin1Char(';');
    m_text += key + QLatin1Char('=') + written;
    return true;
}

QList<QPair<QString, QString>> ConnectString::Split(const QString& connect) {
    QList<QPair<QString, QString>> pairs;
    for (const Attribute& a : Parse(connect))
        pairs.append({a.key, a.value});
    return pairs;
}

QString ConnectString::Value(const QString& connect, const QString& key) {
    for (const Attribute& a : Parse(connect)) {
        if (a.key.compare(key, Qt::CaseInsensitive) == 0)
            return a.value;
    }
    return QString();
}

QString ConnectString::WithoutPassword(const QString& connect) {
    QStringList parts;
    for (const Attribute& a : Parse(connect))
        parts << a.key + QLatin1Char('=') +
                     (IsPasswordKey(a.key) ? QStringLiteral("***") : a.rawValue);
    return parts.join(QLatin1Char(';'));
}
