#pragma once
// The update file of version 4.02: a header line, then sections 1 to 13, each a line "#n"
// with its record count followed by its records (one line each; 43 lines in section 11, six
// in section 13), fields separated by tabs. The file is read once and its sections indexed
// once, so that every section is found without reading the file again.
//
// Lines are read whole, however long, and a last line without a line end reads like any
// other. A section whose count runs past the end of the file ends at the file's end
// (Shortened tells by how many records).

#include <QList>
#include <QString>
#include <QStringList>

class CUpdateFormatFile {
public:
    enum { SectionCount = 13, AddressSection = 13, SkippedSection = 11 };

    // Reads the file (UTF-8 when it is valid UTF-8, else Windows-1252); false when it cannot
    // be read.
    bool Open(const QString& path);
    void SetText(const QString& text);

    // The record count of section n with the reading position at its first record; 1 for
    // section 0 (the position at the file's start); -1 when the header of section n or of one
    // before it is no "#" line (the caller says so with message 106).
    int ReadSection(int n);
    // The records that section n declares but the file does not hold.
    int Shortened(int n) const;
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
    // digits up to the first other character; 0 without digits.
    static long Number(const QString& text);

private:
    struct Section {
        int header = -1; // line index of "#n"; -1 not found
        int count = 0;   // records the file holds
        int declared = 0;
    };
    void Index();

    QStringList m_lines;
    QList<Section> m_sections;
    int m_position = 0;
};
