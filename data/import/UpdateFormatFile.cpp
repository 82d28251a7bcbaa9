#include "import/UpdateFormatFile.h"

#include "HeldDatabaseFiles.h"
#include "import/TextImportReader.h"

#include <QFile>
#include <QStringDecoder>

bool CUpdateFormatFile::Open(const QString& path, QString* reason) {
    QFile file(path);
    // The file of a stock this program holds open is never read: closing our descriptor of it
    // would drop the database's locks (the reason then stays empty for the caller to name).
    if (HeldDatabaseFiles::Contains(path))
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    SetData(file.readAll());
    return true;
}

void CUpdateFormatFile::SetData(const QByteArray& bytes) {
    if (CTextImportReader::DetectEncoding(bytes) == CTextImportReader::Encoding::Utf8) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        SetText(text);
    } else {
        SetText(QStringDecoder("windows-1252").decode(bytes));
    }
}

void CUpdateFormatFile::SetText(const QString& text) {
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = normal.split(QLatin1Char('\n'));
    // The line end of the last line is no line of its own.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    m_position = 0;
    Index();
}

int CUpdateFormatFile::LinesPerRecord(int section) {
    return section == SkippedSection ? 43 : section == AddressSection ? 6 : 1;
}

long CUpdateFormatFile::Number(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    long n = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 0x80; ++i) {
        if (n < 100000000000L)
            n = n * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -n : n;
}

namespace {

// A count as the file writes it, for the message: its sign and digits.
QString CountText(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    while (end < t.size() && t.at(end).unicode() >= '0' && t.at(end).unicode() <= '9')
        ++end;
    return t.left(end);
}

} // namespace

bool CUpdateFormatFile::Fits(int line, const QString& countText, long count, long present) {
    if (count <= present)
        return true;
    m_damage.line = line + 1;
    m_damage.named = CountText(countText);
    m_damage.present = int(present);
    return false;
}

bool CUpdateFormatFile::AddressFits(int first) {
    // Lines 4, 5 and 6: field 2 counts the communication entries, attributes and notes behind
    // it, one field each, nine for a note.
    const int widths[3] = {1, 1, 9};
    for (int i = 0; i < 3; ++i) {
        const int line = first + 3 + i;
        const QStringList fields = Fields(m_lines.at(line));
        const QString count = Field(fields, 2);
        if (!Fits(line, count, Number(count), qMax(qsizetype(0), fields.size() - 2) / widths[i]))
            return false;
    }
    return true;
}

void CUpdateFormatFile::Index() {
    m_sections = QList<Section>(SectionCount + 1);
    m_damage = Damage();
    int line = 1; // behind the header line
    const int total = int(m_lines.size());
    for (int k = 1; k <= SectionCount; ++k) {
        if (line >= total || !m_lines.at(line).startsWith(QLatin1Char('#')))
            return; // this section and every later one are missing
        const QString count = m_lines.at(line).mid(1);
        const long declared = qMax(0L, Number(count));
        const int per = LinesPerRecord(k);
        if (!Fits(line, count, declared, (total - line - 1) / per)) {
            m_sections = QList<Section>(SectionCount + 1); // nothing of a damaged file is read
            return;
        }
        Section& s = m_sections[k];
        s.header = line;
        s.count = int(declared);
        if (k == AddressSection) {
            for (int r = 0; r < s.count; ++r) {
                if (!AddressFits(line + 1 + r * per)) {
                    m_sections = QList<Section>(SectionCount + 1);
                    return;
                }
            }
        }
        line += 1 + s.count * per;
    }
}

int CUpdateFormatFile::ReadSection(int n) {
    m_position = 0;
    if (n == 0)
        return 1;
    if (n < 0 || n > SectionCount || m_sections.value(n).header < 0)
        return -1;
    m_position = m_sections.at(n).header + 1;
    return m_sections.at(n).count;
}

QString CUpdateFormatFile::ReadLine() {
    if (m_position >= m_lines.size())
        return QString();
    return m_lines.at(m_position++);
}
