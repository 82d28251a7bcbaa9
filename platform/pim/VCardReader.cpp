#include "VCardReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace VCardReaderLocal {

bool IsLine(const QString& line, const char* text) {
    return line.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

// A file's lines, each decoded by itself: a file that another program appended to in another
// code page still reads right line by line.
QList<CVCardLine> FileLines(const QByteArray& bytes) {
    QList<CVCardLine> lines;
    int number = 1;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append({VCardLines::DecodeText(line), number++});
        start = end + 1;
    }
    return lines;
}

} // namespace VCardReaderLocal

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
    const QList<CVCardLine> lines = FileLines(file.readAll());
    QList<CVCardLine> card;
    bool inCard = false;
    const auto finish = [&] {
        int badLine = 0;
        const QList<CVCardLine> logical =
            VCardLines::Unfold(card, VCardLines::IsModern(card), false, &badLine);
        if (badLine > 0) {
            m_errors.append({Fault::NotAProperty, path, badLine});
            return;
        }
        CVCardEntry entry;
        entry.file = path;
        entry.line = card.first().line;
        entry.modern = VCardLines::IsModern(card);
        for (const CVCardLine& line : logical) {
            CVCardProperty property = VCardLines::ReadLine(line);
            if (!property.name.isEmpty())
                entry.properties.append(property);
        }
        m_cards.append(entry);
    };
    for (const CVCardLine& line : lines) {
        if (IsLine(line.text, "BEGIN:VCARD")) {
            if (inCard)
                m_errors.append({Fault::NoEnd, path, card.first().line});
            card = {line};
            inCard = true;
        } else if (inCard && IsLine(line.text, "END:VCARD")) {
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
    return true;
}
