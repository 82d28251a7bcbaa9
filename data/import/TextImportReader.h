#pragma once
// The one reader of import text files, for the preview of the source dialog and for the
// engine alike: one record per line, fields split at one separator character, optionally a
// text delimiter around a field.
//
// A field that begins (after blanks) with the delimiter runs to the next delimiter that is not
// doubled; inside it a separator does not split, a doubled delimiter is one, and a line break
// continues the record and stays in the field as a line feed. A delimiter elsewhere in a field
// is a plain character; a quotation mark there that the field never closes (Mül"ler,
// 'Zeile "mit Feld') is noted, an apostrophe only after a blank (O'Brien is a name). A
// quotation never closed up to the end of the file, or closed only by a mark in the middle of
// a later line's field, costs only the line that opened it: that line is dropped and noted
// with the field the quotation opened in, and reading goes on with the next line. Every record keeps the
// number of its first line. Lines are read whole, however long.
//
// The bytes are UTF-8 when they are valid UTF-8 (a byte-order mark is skipped), or hold more
// UTF-8 sequences than bytes that are none, and Windows-1252 otherwise; the user may choose the
// other. Bytes that are no UTF-8 where UTF-8 is
// read become U+FFFD, and the record tells which of its fields hold such a replacement.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class CTextImportReader {
public:
    // In the order of the source dialog's character-set list.
    enum class Encoding { Ansi, Utf8 };

    struct Record {
        int line = 0; // 1-based number of the record's first line in the file
        QStringList fields;
        QList<int> replaced; // indices of the fields that hold U+FFFD for bytes that were no UTF-8
        // Indices of the fields in which a delimiter inside the field opens a quotation that
        // the field never closes (see above); the mark stays in the text.
        QList<int> unclosed;
        // The index of the field whose quotation ran past the end of the record's first line,
        // -1 when none did: the probable fault of a record whose count is wrong.
        int spanning = -1;
        int lastLine = 0; // 1-based number of the record's last line
    };

    // The result of the structure check: every record but a single one must hold the same
    // number of separators, and at least one.
    struct Structure {
        bool passed = false;
        int separators = 0;    // of the first record
        int maxSeparators = 0; // the most any record holds
        // The first record whose count differs from the one most records hold (the first such
        // count among equally frequent ones), or that holds none.
        int failedLine = 0;
        int failedCount = 0; // its separators
        int usualCount = 0;  // the count most records hold
        // The 1-based field of the failed record whose quotation opened on its first line and
        // closed only on a later one (line failedLastLine), 0 when the record is one line.
        int failedField = 0;
        int failedLastLine = 0;
    };

    // The separators a file may use, in the order they are tried and offered: Tab, comma,
    // semicolon.
    static const QList<QChar>& Separators();
    // The delimiter of an import filter's TEXTZEICHEN: 1 apostrophe, 2 quotation mark, else none.
    static QChar DelimiterOf(int textZeichen);

    // Reads the whole file; false when it cannot be read.
    bool Open(const QString& path);
    // The bytes of a file; their encoding is detected.
    void SetData(const QByteArray& bytes);
    static Encoding DetectEncoding(const QByteArray& bytes);

    Encoding GetEncoding() const { return m_encoding; }
    void SetEncoding(Encoding encoding);
    QChar Separator() const { return m_separator; }
    void SetSeparator(QChar separator);
    // QChar() for none.
    QChar Delimiter() const { return m_delimiter; }
    void SetDelimiter(QChar delimiter);

    // A line whose quotation was never closed, dropped from the records.
    struct Unclosed {
        int line = 0;  // 1-based
        int field = 0; // index of the field the quotation opened in
        bool operator==(const Unclosed&) const = default;
    };

    // The records by the current encoding, separator and delimiter.
    const QList<Record>& Records() const;
    // The lines dropped, in the file's order.
    const QList<Unclosed>& UnclosedLines() const;

    // The check with the current separator.
    Structure CheckStructure() const;
    // Tries Tab, semicolon and comma and keeps the first that passes the check. When none
    // passes, the separator that splits the first record into the most fields stays set (Tab
    // among equals), and its failed check is the answer.
    Structure DetectSeparator();

private:
    void Parse() const;
    // The record that begins at line `first`; false when its quotation runs to the file's end.
    bool ParseRecord(int first, int* next, Record* record) const;

    QByteArray m_bytes;
    QStringList m_lines;
    // Per line the positions of the U+FFFD that stand for bytes that were no UTF-8, ascending.
    QList<QList<qsizetype>> m_replacedAt;
    Encoding m_encoding = Encoding::Utf8;
    bool m_decoded = false; // m_lines hold m_bytes in m_encoding
    QChar m_separator = QLatin1Char('\t');
    QChar m_delimiter;
    mutable bool m_parsed = false;
    mutable QList<Record> m_records;
    mutable QList<Unclosed> m_unclosed;
};
