/*
 * Reads vCard files into a list of cards and a list of faults, going on after a fault where it
 * can. Read sends a single file, or each matching file of a folder, to ReadFile, which cuts the
 * bytes into lines and gathers those from BEGIN to END. At END the folded lines are joined while
 * still bytes, then decoded, and VCardLines turns them into properties. Cards and faults are only
 * ever appended, so a second Read on the same reader adds to the results of the first.
 */
#include "VCardReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace VCardReaderLocal {

struct RawLine {
    QByteArray bytes;
    int line = 0;
};

// Case and surrounding blanks are ignored, so "begin:vcard " also opens a card.
bool IsLine(const QByteArray& line, const char* text) {
    return line.trimmed().compare(text, Qt::CaseInsensitive) == 0;
}

// A file's lines as bytes, without their line ends.
QList<RawLine> FileLines(const QByteArray& bytes) {
    QList<RawLine> lines;
    int number = 1;
    qsizetype start = 0;
    // The "<=" lets the last line through when no line end follows it. A file that ends in "\n"
    // yields one more, empty line, and so does an empty file.
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append({line, number++});
        start = end + 1;
    }
    return lines;
}

// A card's lines, folded ones joined as bytes and then each decoded by itself: a character
// that the folding split in two reads whole, and a card that another program appended to in
// another code page still reads right line by line. Version 2.1 folds at a blank, which
// belongs to the value; the later versions fold anywhere.
QList<CVCardLine> CardLines(const QList<RawLine>& raw) {
    // The version is sought in the raw bytes because the joining below depends on it and has to
    // happen before decoding.
    bool modern = false;
    for (const RawLine& line : raw) {
        const QByteArray upper = line.bytes.trimmed().toUpper();
        if (upper.startsWith("VERSION:"))
            modern =
                upper.mid(8).trimmed().startsWith('3') || upper.mid(8).trimmed().startsWith('4');
    }
    QList<RawLine> joined;
    for (const RawLine& line : raw) {
        // An empty line is not continued, as in Unfold. A joined line keeps the number of its
        // first piece. Quoted-printable and base64 continuations are left for Unfold.
        const bool continues = !joined.isEmpty() && !joined.last().bytes.isEmpty() &&
                               (line.bytes.startsWith(' ') || line.bytes.startsWith('\t'));
        if (continues)
            joined.last().bytes += modern ? line.bytes.mid(1) : line.bytes;
        else
            joined.append(line);
    }
    QList<CVCardLine> lines;
    for (const RawLine& line : joined)
        lines.append({VCardLines::DecodeText(line.bytes), line.line});
    return lines;
}

} // namespace VCardReaderLocal

// The pointers lead into this entry's own list: they hold only while the entry lives and its
// properties are unchanged. The name must be given in upper case, as ReadKey stores it.
QList<const CVCardProperty*> CVCardEntry::All(const char* name) const {
    QList<const CVCardProperty*> found;
    for (const CVCardProperty& property : properties) {
        if (property.name == QLatin1String(name))
            found.append(&property);
    }
    return found;
}

const CVCardProperty* CVCardEntry::First(const char* name) const {
    for (const CVCardProperty& property : properties) {
        if (property.name == QLatin1String(name))
            return &property;
    }
    return nullptr;
}

QString CVCardEntry::GroupLabel(const QString& group) const {
    // Properties without a group have an empty one, so without this test an ungrouped label would
    // match them all.
    if (group.isEmpty())
        return QString();
    for (const CVCardProperty& property : properties) {
        if (property.group == group && property.name == QLatin1String("X-ABLABEL"))
            return property.Parts(modern).value(0).trimmed();
    }
    return QString();
}

bool CVCardReader::Read(const QString& path) {
    const QFileInfo info(path);
    // A path that does not exist is no folder either, so it goes to ReadFile, which records it as
    // unreadable.
    if (!info.isDir())
        return ReadFile(path);
    const QDir folder(path);
    if (!folder.isReadable()) {
        m_errors.append({Fault::Unreadable, path, 0});
        return false;
    }
    const QStringList files =
        folder.entryList({QStringLiteral("*.vcf"), QStringLiteral("*.vcard")},
                         QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    // The answer for each file is not needed here: a failure is already in the error list, and the
    // other files are still read.
    for (const QString& name : files)
        ReadFile(folder.filePath(name));
    return true;
}

bool CVCardReader::ReadFile(const QString& path) {
    using namespace VCardReaderLocal;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errors.append({Fault::Unreadable, path, 0});
        return false;
    }
    const QList<RawLine> lines = FileLines(file.readAll());
    QList<RawLine> card;
    bool inCard = false;
    // Needs a card that is not empty, as it takes the first line's number. This holds because it
    // runs only at an END inside a card, whose list starts with the BEGIN line.
    const auto finish = [&] {
        const QList<CVCardLine> decoded = CardLines(card);
        const bool modern = VCardLines::IsModern(decoded);
        // A line that is no property is passed over and named; the card is read without it.
        QList<int> skipped;
        const QList<CVCardLine> logical =
            VCardLines::Unfold(decoded, modern, false, nullptr, &skipped);
        for (const int line : skipped)
            m_errors.append({Fault::NotAProperty, path, line});
        CVCardEntry entry;
        entry.file = path;
        entry.line = card.first().line;
        entry.modern = modern;
        for (const CVCardLine& line : logical) {
            CVCardProperty property = VCardLines::ReadLine(line);
            // Empty lines have no key, hence no name, and are dropped here. The BEGIN, VERSION and
            // END lines stay in the list as properties.
            if (!property.name.isEmpty())
                entry.properties.append(property);
        }
        m_cards.append(entry);
    };
    for (const RawLine& line : lines) {
        // A BEGIN inside an open card gives up the unfinished one, reported at its own first line,
        // and starts afresh. Lines outside any card are ignored without a fault.
        if (IsLine(line.bytes, "BEGIN:VCARD")) {
            if (inCard)
                m_errors.append({Fault::NoEnd, path, card.first().line});
            card = {line};
            inCard = true;
        } else if (inCard && IsLine(line.bytes, "END:VCARD")) {
            card.append(line);
            finish();
            card.clear();
            inCard = false;
        } else if (inCard) {
            card.append(line);
        }
    }
    if (inCard)
        m_errors.append({Fault::NoEnd, path, card.first().line});
    // True means only that the file could be opened; faults inside it are found in the error list.
    return true;
}
