#include "import/TextImportReader.h"

#include "DatenTxt.h"
#include "HeldDatabaseFiles.h"

#include <QFile>
#include <QStringDecoder>

const QList<QChar>& CTextImportReader::Separators() {
    static const QList<QChar> separators = {QLatin1Char('\t'), QLatin1Char(','), QLatin1Char(';')};
    return separators;
}

QChar CTextImportReader::DelimiterOf(int textZeichen) {
    if (textZeichen == 1)
        return QLatin1Char('\'');
    if (textZeichen == 2)
        return QLatin1Char('"');
    return QChar();
}

bool CTextImportReader::Open(const QString& path) {
    QFile file(path);
    if (HeldDatabaseFiles::Contains(path) || !file.open(QIODevice::ReadOnly))
        return false;
    SetData(file.readAll());
    return file.error() == QFile::NoError;
}

void CTextImportReader::SetData(const QByteArray& bytes) {
    m_bytes = bytes;
    SetEncoding(DetectEncoding(bytes));
}

CTextImportReader::Encoding CTextImportReader::DetectEncoding(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Encoding::Ansi : Encoding::Utf8;
}

void CTextImportReader::SetEncoding(Encoding encoding) {
    m_encoding = encoding;
    QString text;
    if (encoding == Encoding::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(m_bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        text = DatenTxt::DecodeCp1252(m_bytes);
    }
    m_lines = text.split(QLatin1Char('\n'));
    // The line end of the last line makes no line of its own.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QString& line : m_lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    m_parsed = false;
}

void CTextImportReader::SetSeparator(QChar separator) {
    m_separator = separator;
    m_parsed = false;
}

void CTextImportReader::SetDelimiter(QChar delimiter) {
    m_delimiter = delimiter;
    m_parsed = false;
}

const QList<CTextImportReader::Record>& CTextImportReader::Records() const {
    Parse();
    return m_records;
}

const QList<int>& CTextImportReader::UnclosedLines() const {
    Parse();
    return m_unclosed;
}

void CTextImportReader::Parse() const {
    if (m_parsed)
        return;
    m_parsed = true;
    m_records.clear();
    m_unclosed.clear();
    int line = 0;
    while (line < m_lines.size()) {
        Record record;
        int next = line + 1;
        if (ParseRecord(line, &next, &record)) {
            m_records.append(record);
            line = next;
        } else {
            m_unclosed.append(line + 1);
            ++line;
        }
    }
}

bool CTextImportReader::ParseRecord(int first, int* next, Record* record) const {
    record->line = first + 1;
    record->fields.clear();
    const bool quoting = !m_delimiter.isNull();
    QString field;
    QString blanks;         // leading blanks of a field, kept unless a quotation follows
    bool fieldStart = true; // nothing but blanks read of the field yet
    bool inQuote = false;
    bool afterQuote = false; // behind the closing delimiter: blanks are dropped
    for (int index = first; index < m_lines.size(); ++index) {
        const QString& text = m_lines.at(index);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (inQuote) {
                if (c != m_delimiter) {
                    field.append(c);
                } else if (i + 1 < text.size() && text.at(i + 1) == m_delimiter) {
                    field.append(c);
                    ++i;
                } else {
                    inQuote = false;
                    afterQuote = true;
                }
            } else if (c == m_separator) {
                record->fields.append(fieldStart ? blanks : field);
                field.clear();
                blanks.clear();
                fieldStart = true;
                afterQuote = false;
            } else if (fieldStart && c == QLatin1Char(' ')) {
                blanks.append(c);
            } else if (fieldStart && quoting && c == m_delimiter) {
                fieldStart = false;
                inQuote = true;
            } else if (afterQuote && c == QLatin1Char(' ')) {
                // blanks between the closing delimiter and the separator
            } else {
                if (fieldStart)
                    field = blanks;
                fieldStart = false;
                field.append(c);
            }
        }
        if (inQuote) {
            // The line break inside the quotation joins the next line with one blank.
            field.append(QLatin1Char(' '));
            continue;
        }
        record->fields.append(fieldStart ? blanks : field);
        *next = index + 1;
        return true;
    }
    return false;
}

CTextImportReader::Structure CTextImportReader::CheckStructure() const {
    Structure s;
    const QList<Record>& records = Records();
    s.passed = true;
    if (records.isEmpty())
        return s;
    s.separators = int(records.first().fields.size()) - 1;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const int count = int(records.at(i).fields.size()) - 1;
        s.maxSeparators = qMax(s.maxSeparators, count);
        // A record differs from the one before it, or holds no separator while others follow.
        const bool differs = i > 0 && count != int(records.at(i - 1).fields.size()) - 1;
        const bool none = count == 0 && records.size() > 1;
        if (s.passed && (differs || none)) {
            s.passed = false;
            // The first record without separators is told by the one after it, as the
            // difference is.
            const qsizetype told = differs || i + 1 >= records.size() ? i : i + 1;
            s.failedLine = records.at(told).line;
            s.failedCount = int(records.at(told).fields.size()) - 1;
        }
    }
    return s;
}

CTextImportReader::Structure CTextImportReader::DetectSeparator() {
    const QList<QChar> order = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};
    for (QChar separator : order) {
        SetSeparator(separator);
        const Structure s = CheckStructure();
        if (s.passed && s.separators > 0)
            return s;
    }
    // None passed: a single line passes with the Tab (and shows nothing); otherwise the
    // separator the file most probably uses, for its message.
    const QString firstLine = m_lines.isEmpty() ? QString() : m_lines.first();
    QChar best = order.first();
    for (QChar separator : order)
        if (firstLine.count(separator) > firstLine.count(best))
            best = separator;
    SetSeparator(Records().size() <= 1 ? order.first() : best);
    return CheckStructure();
}
