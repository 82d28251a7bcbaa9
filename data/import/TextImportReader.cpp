#include "import/TextImportReader.h"

#include "DatenTxt.h"
#include "HeldDatabaseFiles.h"

#include <QFile>
#include <QHash>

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
    m_decoded = false;
    SetEncoding(DetectEncoding(bytes));
}

namespace {

// The length of the UTF-8 sequence at `at`, 0 when the bytes there are no UTF-8 (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
int Utf8Length(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0u;
    };
    const unsigned lead = byte(at);
    const auto continues = [&](qsizetype i) { return (byte(i) & 0xC0u) == 0x80u; };
    if (lead < 0x80u)
        return 1;
    if (lead >= 0xC2u && lead <= 0xDFu)
        return continues(at + 1) ? 2 : 0;
    if (lead >= 0xE0u && lead <= 0xEFu) {
        const unsigned second = byte(at + 1);
        if ((lead == 0xE0u && second < 0xA0u) || (lead == 0xEDu && second >= 0xA0u))
            return 0;
        return continues(at + 1) && continues(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0u && lead <= 0xF4u) {
        const unsigned second = byte(at + 1);
        if ((lead == 0xF0u && second < 0x90u) || (lead == 0xF4u && second >= 0x90u))
            return 0;
        return continues(at + 1) && continues(at + 2) && continues(at + 3) ? 4 : 0;
    }
    return 0;
}

// Whether every byte from `at` on belongs to a UTF-8 sequence.
bool ValidUtf8(const QByteArray& bytes, qsizetype at) {
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes.at(at)) < 0x80u) {
            ++at;
            continue;
        }
        const int length = Utf8Length(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace

CTextImportReader::Encoding CTextImportReader::DetectEncoding(const QByteArray& bytes) {
    // UTF-8 also when a few bytes are damaged: Windows-1252 text hardly ever forms a sequence
    // of UTF-8, so more whole sequences than stray bytes tell a UTF-8 file, whose damaged
    // fields are then named instead of every umlaut of the file being read wrong.
    qsizetype sequences = 0;
    qsizetype stray = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes.at(at)) < 0x80u) {
            ++at;
            continue;
        }
        const int length = Utf8Length(bytes, at);
        if (length == 0)
            ++stray;
        else if (length > 1)
            ++sequences;
        at += qMax(length, 1);
    }
    return stray == 0 || sequences > stray ? Encoding::Utf8 : Encoding::Ansi;
}

void CTextImportReader::SetEncoding(Encoding encoding) {
    // The lines of the bytes in this encoding are there already (the engine sets the encoding
    // the detection chose): decoding the file once more would give the same lines.
    if (m_decoded && encoding == m_encoding)
        return;
    m_decoded = true;
    m_encoding = encoding;
    m_lines.clear();
    m_replacedAt.clear();
    QString line;
    QList<qsizetype> replaced;
    const auto endLine = [&] {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        m_lines.append(line);
        m_replacedAt.append(replaced);
        line.clear();
        replaced.clear();
    };
    qsizetype at = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (encoding == Encoding::Utf8 && ValidUtf8(m_bytes, at)) {
        // Nothing to replace: decoded at once, then cut into lines.
        const QString text = QString::fromUtf8(m_bytes.constData() + at, m_bytes.size() - at);
        qsizetype start = 0;
        for (qsizetype end = text.indexOf(QLatin1Char('\n')); end >= 0;
             start = end + 1, end = text.indexOf(QLatin1Char('\n'), start)) {
            line = text.mid(start, end - start);
            endLine();
        }
        line = text.mid(start);
    } else if (encoding == Encoding::Utf8) {
        while (at < m_bytes.size()) {
            const char c = m_bytes.at(at);
            if (c == '\n') {
                endLine();
                ++at;
                continue;
            }
            const int length = Utf8Length(m_bytes, at);
            if (length == 0) {
                // One replacement for each byte that starts no sequence.
                replaced.append(line.size());
                line.append(QChar(QChar::ReplacementCharacter));
                ++at;
            } else if (length == 1) {
                line.append(QLatin1Char(c));
                ++at;
            } else {
                line.append(QString::fromUtf8(m_bytes.constData() + at, length));
                at += length;
            }
        }
    } else {
        const QString text = DatenTxt::DecodeCp1252(m_bytes);
        for (QChar c : text) {
            if (c == QLatin1Char('\n'))
                endLine();
            else
                line.append(c);
        }
    }
    // The line end of the last line makes no line of its own.
    if (!line.isEmpty())
        endLine();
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

const QList<CTextImportReader::Unclosed>& CTextImportReader::UnclosedLines() const {
    Parse();
    return m_unclosed;
}

void CTextImportReader::Parse() const {
    if (m_parsed)
        return;
    m_parsed = true;
    m_records.clear();
    m_unclosed.clear();
    m_records.reserve(m_lines.size());
    int line = 0;
    while (line < m_lines.size()) {
        Record record;
        int next = line + 1;
        if (ParseRecord(line, &next, &record)) {
            m_records.append(std::move(record));
            line = next;
        } else {
            // The record fails only when its first line ends inside a quotation: that one.
            m_unclosed.append({line + 1, qMax(record.spanning, 0)});
            ++line;
        }
    }
}

bool CTextImportReader::ParseRecord(int first, int* next, Record* record) const {
    record->line = first + 1;
    record->fields.clear();
    record->replaced.clear();
    record->unclosed.clear();
    record->spanning = -1;
    record->lastLine = first + 1;
    const bool quoting = !m_delimiter.isNull();
    // A line without a delimiter and without a replaced byte is its record, its fields split
    // at every separator as they stand (blanks included): the loop below gives the same.
    if (const QString& text = m_lines.at(first);
        m_replacedAt.at(first).isEmpty() && (!quoting || !text.contains(m_delimiter))) {
        record->fields = text.split(m_separator);
        *next = first + 1;
        return true;
    }
    QString field;
    QString blanks;         // leading blanks of a field, kept unless a quotation follows
    bool fieldStart = true; // nothing but blanks read of the field yet
    bool inQuote = false;
    int quoteLine = -1;      // the line the open quotation began on
    bool afterQuote = false; // behind the closing delimiter: blanks are dropped
    bool strayOpen = false;  // a delimiter after a blank inside the field, not yet closed
    const auto endField = [&] {
        if (strayOpen)
            record->unclosed.append(int(record->fields.size()));
        record->fields.append(fieldStart ? blanks : field);
        strayOpen = false;
    };
    for (int index = first; index < m_lines.size(); ++index) {
        const QString& text = m_lines.at(index);
        const QList<qsizetype>& replaced = m_replacedAt.at(index);
        qsizetype nextReplaced = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A replacement belongs to the field being read.
            if (nextReplaced < replaced.size() && replaced.at(nextReplaced) == i) {
                ++nextReplaced;
                const int current = int(record->fields.size());
                if (!record->replaced.contains(current))
                    record->replaced.append(current);
            }
            if (inQuote) {
                if (c != m_delimiter) {
                    field.append(c);
                } else if (i + 1 < text.size() && text.at(i + 1) == m_delimiter) {
                    field.append(c);
                    ++i;
                } else {
                    // A quotation over several lines ends a field: a mark in the middle of a
                    // later line's field (Berta;"Offen ... Carl;Mül"ler) closes none, and the
                    // quotation counts as never closed, which costs only its first line.
                    if (quoteLine < index) {
                        qsizetype after = i + 1;
                        while (after < text.size() && text.at(after) == QLatin1Char(' '))
                            ++after;
                        if (after < text.size() && text.at(after) != m_separator)
                            return false;
                    }
                    inQuote = false;
                    afterQuote = true;
                }
            } else if (c == m_separator) {
                endField();
                field.clear();
                blanks.clear();
                fieldStart = true;
                afterQuote = false;
            } else if (fieldStart && c == QLatin1Char(' ')) {
                blanks.append(c);
            } else if (fieldStart && quoting && c == m_delimiter) {
                fieldStart = false;
                inQuote = true;
                quoteLine = index;
            } else if (afterQuote && c == QLatin1Char(' ')) {
                // blanks between the closing delimiter and the separator
            } else {
                if (fieldStart)
                    field = blanks;
                fieldStart = false;
                // A delimiter inside a field is a plain character. A quotation mark there opens
                // a quotation, and the next one closes it; one left open (Mül"ler) is noted. An
                // apostrophe opens one only after a blank: O'Brien opens none.
                if (quoting && c == m_delimiter &&
                    (strayOpen || c == QLatin1Char('"') || field.endsWith(QLatin1Char(' '))))
                    strayOpen = !strayOpen;
                field.append(c);
            }
        }
        if (inQuote) {
            // The line break inside the quotation belongs to the field.
            field.append(QLatin1Char('\n'));
            if (record->spanning < 0 && index == first)
                record->spanning = int(record->fields.size());
            continue;
        }
        endField();
        record->lastLine = index + 1;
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
    const auto countOf = [&](qsizetype i) { return int(records.at(i).fields.size()) - 1; };
    s.separators = countOf(0);
    // The count most records hold is the file's; a line with another count is the one that
    // differs, wherever it stands (a header line of its own count is named itself, not the
    // line after it). Among equally frequent counts the first seen wins; none is no count.
    QHash<int, int> frequency;
    int usual = -1;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const int count = countOf(i);
        s.maxSeparators = qMax(s.maxSeparators, count);
        if (count == 0)
            continue;
        const int seen = ++frequency[count];
        if (usual < 0 || seen > frequency.value(usual))
            usual = count;
    }
    s.usualCount = qMax(usual, 0);
    if (records.size() == 1)
        return s;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const int count = countOf(i);
        if (count == 0 || count != usual) {
            const Record& record = records.at(i);
            s.passed = false;
            s.failedLine = record.line;
            s.failedCount = count;
            if (record.spanning >= 0) {
                s.failedField = record.spanning + 1;
                s.failedLastLine = record.lastLine;
            }
            break;
        }
    }
    return s;
}

CTextImportReader::Structure CTextImportReader::DetectSeparator() {
    const QList<QChar> order = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};
    QChar best = order.first();
    qsizetype bestFields = 0;
    for (QChar separator : order) {
        SetSeparator(separator);
        const Structure s = CheckStructure();
        if (s.passed && s.separators > 0)
            return s;
        // Counted as the records split, so that separators inside quotations do not count.
        const qsizetype fields = Records().isEmpty() ? 0 : Records().first().fields.size();
        if (fields > bestFields) {
            best = separator;
            bestFields = fields;
        }
    }
    // None passed: a single line passes with the Tab (and shows nothing); otherwise the
    // separator the file most probably uses, for its message.
    SetSeparator(Records().size() <= 1 ? order.first() : best);
    return CheckStructure();
}
