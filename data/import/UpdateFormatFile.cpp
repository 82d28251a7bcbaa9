#include "import/UpdateFormatFile.h"

#include "HeldDatabaseFiles.h"
#include "import/TextImportReader.h"

#include <QFile>
#include <QStringDecoder>

bool CUpdateFormatFile::Open(const QString& path) {
    QFile file(path);
    if (HeldDatabaseFiles::Contains(path) || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (CTextImportReader::DetectEncoding(bytes) == CTextImportReader::Encoding::Utf8) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        SetText(text);
    } else {
        SetText(QStringDecoder("windows-1252").decode(bytes));
    }
    return true;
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

void CUpdateFormatFile::Index() {
    m_sections = QList<Section>(SectionCount + 1);
    int line = 1; // behind the header line
    const int total = int(m_lines.size());
    for (int k = 1; k <= SectionCount; ++k) {
        if (line >= total || !m_lines.at(line).startsWith(QLatin1Char('#')))
            return; // this section and every later one are missing
        Section& s = m_sections[k];
        s.header = line;
        s.declared = int(qMax(0L, Number(m_lines.at(line).mid(1))));
        const int per = LinesPerRecord(k);
        const int available = (total - line - 1) / per;
        s.count = qMin(s.declared, available);
        line += 1 + s.count * per;
        if (s.count < s.declared)
            line = total; // the section ran to the file's end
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

int CUpdateFormatFile::Shortened(int n) const {
    const Section s = m_sections.value(n);
    return s.header < 0 ? 0 : s.declared - s.count;
}

QString CUpdateFormatFile::ReadLine() {
    if (m_position >= m_lines.size())
        return QString();
    return m_lines.at(m_position++);
}
