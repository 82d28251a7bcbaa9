#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The defaults file "daten.txt": sections of SQL statements. A section opens with a header line
// that names it and ends at the next line that begins with "#"; that closing line belongs to the
// section it ends, so it is never read as a header. Every non-empty line in between is one
// statement. Lines outside the sections are ignored.
class DatenTxt {
public:
    // The three programs recognise header lines each in their own way (HeaderOf).
    enum class Program { Main, Userdesk, Presetdesk };

    struct Section {
        QString name;           // as the program knows it: "#ini", "#av", ...
        QStringList statements; // in file order
    };

    // The section names in the order the import dialog tests them. The initialisation is "#int"
    // in the main program and "#ini" in the two administration programs and the mobile copy.
    static QStringList SectionNames(Program program);

    // The section that the line opens for the program, or an empty text.
    static QString HeaderOf(const QString& line, Program program);

    // The statements that empty a section's tables before its own statements run.
    static QStringList Deletions(const QString& section, Program program);

    // Longest statement line the program's statement buffer holds.
    static int MaxStatementLength(Program program);

    // The file's text: UTF-8 when the bytes are valid UTF-8, else Windows-1252, which older
    // deployments wrote.
    static QString Decode(const QByteArray& bytes);
    // The bytes read as Windows-1252, whatever they are.
    static QString DecodeCp1252(const QByteArray& bytes);

    // Every section the program reads from the text, in file order.
    static QList<Section> Read(const QString& text, Program program);
};
