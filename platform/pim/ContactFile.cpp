/*
 * Splits a vCard file into its cards and keeps each as text next to its UID. Cards that were read
 * are written back from that text instead of being rebuilt, so properties unknown to this code
 * survive. Load fills the list, RemoveIf and Add change it in memory, and Save writes it out in
 * order.
 */
#include "ContactFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

namespace ContactFileLocal {

bool IsLine(const QString& line, const char* text) {
    return line.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

// Undoes the backslash escapes: \n and \N become a line break, any other escaped character stands
// for itself, so "a\,b" gives "a,b". A single backslash at the very end is kept.
QString Unescaped(const QString& value) {
    QString result;
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            result += next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar('\n') : next;
        } else {
            result += value.at(i);
        }
    }
    return result;
}

} // namespace ContactFileLocal

QString CContactFile::UidOf(const QString& cardText) {
    using namespace ContactFileLocal;
    QString unfolded = cardText;
    unfolded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A line break followed by a space or tab continues the line before, and exactly one such
    // character goes with it: "UID:ab" and " cd" become "UID:abcd". Without this a long UID would
    // be cut off.
    static const QRegularExpression continuation(QStringLiteral("\n[ \t]"));
    unfolded.replace(continuation, QString());
    for (const QString& line : unfolded.split(QLatin1Char('\n'))) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        // Parameters are dropped first, then the group: "item1.UID;X=1" becomes "item1.UID" and
        // then "UID".
        QString name = line.left(colon).section(QLatin1Char(';'), 0, 0);
        // A group prefix ("item1.UID") names the same property.
        name = name.section(QLatin1Char('.'), -1);
        if (name.compare(QLatin1String("UID"), Qt::CaseInsensitive) == 0)
            return Unescaped(line.mid(colon + 1).trimmed());
    }
    // A card without a UID is kept with an empty one, and that is what the predicate of RemoveIf
    // gets to see.
    return QString();
}

bool CContactFile::Load(const QString& path, QString* error) {
    using namespace ContactFileLocal;
    // Cleared before anything can fail, so a failed load leaves no cards behind.
    m_cards.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList current;
    int depth = 0; // a card may hold nested cards (vCard 2.1 agents); only the outer one counts
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Counted before the line is stored and, for the end, after it, so both markers belong to
        // the card. With one card inside another the depth runs 1, 2, 1, 0, and the text is cut
        // only at 0.
        if (IsLine(line, "BEGIN:VCARD"))
            ++depth;
        // Lines outside a card are not kept, so Save does not write them again.
        if (depth > 0)
            current << line;
        if (depth > 0 && IsLine(line, "END:VCARD") && --depth == 0) {
            // join puts line ends only between the lines, so the last one is added by hand;
            // without it the next card would begin on the same line.
            const QString card = current.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
            m_cards.append({UidOf(card), card});
            current.clear();
        }
    }
    // Text without a single card is some other file under that name: not ours to replace.
    if (m_cards.isEmpty() && !text.trimmed().isEmpty()) {
        *error = QStringLiteral("no vCard file");
        return false;
    }
    return true;
}

bool CContactFile::Save(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // The single writes need no check, because QSaveFile remembers a write error and commit then
    // fails, leaving the old file in place.
    for (const Card& card : m_cards)
        file.write(card.text.toUtf8());
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QStringList CContactFile::Uids() const {
    QStringList uids;
    for (const Card& card : m_cards)
        uids << card.uid;
    return uids;
}

int CContactFile::RemoveIf(const std::function<bool(const QString& uid)>& predicate) {
    return int(m_cards.removeIf([&](const Card& card) { return predicate(card.uid); }));
}

// Appends without looking for the same UID; replacing a card takes a RemoveIf first.
void CContactFile::Add(const CVCard& card) {
    m_cards.append({card.uid, card.ToText()});
}
