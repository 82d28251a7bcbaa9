#pragma once
// The update file of version 4.02: a header line, then sections 1 to 13, each a line "#n"
// with its record count followed by its records (one line each; 43 lines in section 11, six
// in section 13), fields separated by tabs. The file is read once and its sections indexed
// once, so that every section is found without reading the file again.
//
// Lines are read whole, however long, and a last line without a line end reads like any
// other. Every count is checked against what the file holds before anything is read from it:
// a section's record count against the lines that follow its header, and in the addresses the
// counts of entries, attributes and notes against the fields of their line. A file where a
// count names more than is there is damaged (Damaged tells the first such line) and is not
// imported at all, so that no half of it lands in the stock.

#include <QList>
#include <QString>
#include <QStringList>

class CUpdateFormatFile {
public:
    enum { SectionCount = 13, AddressSection = 13, SkippedSection = 11 };

    // The first count that names more than the file holds: its line (1 for the first), the
    // count as written and what is there.
    struct Damage {
        int line = 0; // 0: none
        QString named;
        int present = 0;
    };

    // Reads the file (UTF-8 when it is valid UTF-8, else Windows-1252); false when it cannot
    // be read, with the system's reason in `reason`.
    bool Open(const QString& path, QString* reason = nullptr);
    void SetData(const QByteArray& bytes);
    void SetText(const QString& text);
    const Damage& Damaged() const { return m_damage; }

    // The record count of section n with the reading position at its first record; 1 for
    // section 0 (the position at the file's start); -1 when the header of section n or of one
    // before it is no "#" line (the caller says so with message 106). Of a damaged file no
    // section is found.
    int ReadSection(int n);
    // The line at the reading position, which moves on; empty past the end.
    QString ReadLine();
    // The number (1 for the first) of the line the next ReadLine gives.
    int LineNumber() const { return m_position + 1; }

    static int LinesPerRecord(int section);
    // Field k (1 for the first) of a line: the text between the (k-1)-th and the k-th tab, the
    // last field running to the line's end; empty when the line has fewer.
    static QString Field(const QStringList& fields, int k) { return fields.value(k - 1); }
    static QStringList Fields(const QString& line) { return line.split(QLatin1Char('\t')); }
    // A decimal number as the old program read it: blanks skipped, an optional sign, the
    // digits up to the first other character; 0 without digits. Digits past the twelfth are
    // not counted, so that no number overflows.
    static long Number(const QString& text);

private:
    struct Section {
        int header = -1; // line index of "#n"; -1 not found
        int count = 0;
    };
    void Index();
    // False (and the damage noted) when the count at `line` names more than `present`.
    bool Fits(int line, const QString& countText, long count, long present);
    bool AddressFits(int first);

    QStringList m_lines;
    QList<Section> m_sections;
    Damage m_damage;
    int m_position = 0;
};
