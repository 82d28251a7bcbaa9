#pragma once
// The web and workbook formats of the list's row menu and its "Internet-Seite öffnen": what a
// rendered format text asks for, the web address of an address's internet field, and where a
// workbook format's template lies.

#include <QString>

namespace LinkFormats {

// What a rendered web or workbook format text asks for.
struct Parsed {
    enum Kind {
        Web,             // the text begins with its scheme: open it
        Workbook,        // "Excel:" + template + output format, tab-separated
        NoWorkbook,      // neither a web address nor "Excel:" in the first field (1052)
        WrongFieldCount, // "Excel:" with other than three fields (1051)
    };
    Kind kind = NoWorkbook;
    QString templateField; // field 1 of a workbook format
    QString dataFormat;    // field 2: the output format whose lines fill the workbook
};
// A web format opens only a text that begins with "http://", "https://" or "ftp://" in any
// letter case, not one with "http:" somewhere inside.
Parsed Parse(const QString& rendered);
bool BeginsWithWebScheme(const QString& text);

// The address to open for an internet field's value: as stored when it begins with a web
// scheme (a stored "http:\\" read as "http://") or another one (which the shell refuses), else
// "http://" in front.
QString WebAddressOf(const QString& stored);

// The workbook template a format names: every "\" read as "/", and a leading "\" standing for
// the program's data folder.
QString TemplatePath(const QString& field, const QString& dataFolder);
// The data folder: the first XDG data folder's "tes" that exists, else the program's folder.
QString DataFolder();

} // namespace LinkFormats
