/*
 * Turns the bytes of a defaults file into text, cuts that text into named sections of SQL
 * statements and supplies the deletes that belong to a section. Read asks HeaderOf about each line
 * outside a section, and HeaderOf tries the names of SectionNames in order, the first match
 * winning. The name it returns is the fixed one, not the line, and both Deletions and the joining
 * of "#af" lines depend on that spelling. The program is passed into the calls and no state is
 * kept between them.
 */
#include "DatenTxt.h"

#include <QStringDecoder>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unused codes map to themselves.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString DatenTxt::DecodeCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        // A plain char may be signed, so without the cast a byte such as 0x80 would be negative
        // and miss the table. As 128 it takes entry 0, the euro sign; 0xE4 lies above the table's
        // range and stays U+00E4.
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

QStringList DatenTxt::SectionNames(Program program) {
    return {program == Program::Main ? QStringLiteral("#int") : QStringLiteral("#ini"),
            QStringLiteral("#av"),
            QStringLiteral("#eti"),
            QStringLiteral("#lid"),
            QStringLiteral("#blz"),
            QStringLiteral("#plz"),
            QStringLiteral("#komm"),
            QStringLiteral("#af")};
}

// The same line can open a section for one program and not for another. "#eti2" opens "#eti" for
// Main and Presetdesk but nothing for Userdesk; "#avx" opens "#av" for Presetdesk alone. The sizes
// compared below include the "#".
QString DatenTxt::HeaderOf(const QString& line, Program program) {
    for (const QString& name : SectionNames(program)) {
        bool match = false;
        switch (program) {
        case Program::Main:
            // The main program compares four characters: a three-letter name must stand alone,
            // a four-letter one may be followed by more, and "#komm" opens the line.
            if (name.size() < 4)
                match = line == name;
            else if (name.size() == 4)
                match = line.left(4) == name;
            else
                match = line.startsWith(name);
            break;
        case Program::Userdesk:
            match = line == name;
            break;
        case Program::Presetdesk:
            match = line.startsWith(name);
            break;
        }
        if (match)
            return name;
    }
    return {};
}

// Accepts either spelling of the initialisation section, whatever the program. Two sections depend
// on the program: Userdesk leaves lkzleinstellungen alone and empties plzint instead of plz. An
// unknown section gives an empty list.
QStringList DatenTxt::Deletions(const QString& section, Program program) {
    QStringList tables;
    if (section == QLatin1String("#int") || section == QLatin1String("#ini"))
        tables = {"admininfo", "dbinfo", "feldinfo", "feldnamen", "admingruppe"};
    else if (section == QLatin1String("#av"))
        tables = {"vganreden", "vgbriefanreden", "vgberufe", "vgpositionen", "vgzusatz", "vgtitel"};
    else if (section == QLatin1String("#eti"))
        tables = {"labels", "labeluserprinters"};
    else if (section == QLatin1String("#lid"))
        tables = program == Program::Userdesk ? QStringList{"lkzl"}
                                              : QStringList{"lkzleinstellungen", "lkzl"};
    else if (section == QLatin1String("#blz"))
        tables = {"blz"};
    else if (section == QLatin1String("#plz"))
        tables = {program == Program::Userdesk ? "plzint" : "plz"};
    else if (section == QLatin1String("#komm"))
        tables = {"kommunikation"};
    else if (section == QLatin1String("#af"))
        tables = {"ausformate", "afchop"};
    QStringList statements;
    for (const QString& table : tables)
        statements.append(QStringLiteral("delete from ") + table);
    return statements;
}

// Read does not apply this limit; it returns longer statements whole.
int DatenTxt::MaxStatementLength(Program program) {
    return program == Program::Main ? 99999 : 1999;
}

QString DatenTxt::Decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The assignment to a QString is what makes the decoder run, so the error flag means something
    // only after it. A lone 0xE4 before an ASCII letter sets it, and the whole input is then
    // decoded again as Windows-1252.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return DecodeCp1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QList<DatenTxt::Section> DatenTxt::Read(const QString& text, Program program) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // A carriage return left at the end would defeat the exact header comparisons, the test for an
    // empty line and the one for a final ")".
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    QList<Section> sections;
    qsizetype i = 0;
    while (i < lines.size()) {
        const QString name = HeaderOf(lines[i++], program);
        if (name.isEmpty())
            continue;
        Section section{name, {}};
        // Stops in front of the "#" line without consuming it. The end of the text also closes a
        // section, and one without statements is still returned.
        while (i < lines.size() && !lines[i].startsWith(QLatin1Char('#'))) {
            QString statement = lines[i++];
            if (statement.isEmpty())
                continue;
            // An output-format statement that does not end with ")" goes on in the next line: a
            // definition holds a line feed between its data and its head. The main program
            // joins it too, or its import would break every format with a head.
            if (name == QLatin1String("#af") && !statement.endsWith(QLatin1Char(')')) &&
                i < lines.size() && !lines[i].startsWith(QLatin1Char('#')))
                statement += QLatin1Char('\n') + lines[i++];
            section.statements.append(statement);
        }
        // With "#av", "A", "#blz", "C" this steps over "#blz", so "C" falls outside any section
        // and is dropped. At the end of the text the step only moves i past the size, which ends
        // the outer loop.
        ++i; // the closing line
        sections.append(section);
    }
    return sections;
}
