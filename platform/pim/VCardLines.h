#pragma once
// The content lines of vCards of versions 2.1, 3.0 and 4.0, for every reader of cards (the
// clipboard's recognizer, the contacts import): folded lines joined, the parameters of a
// property read into the 2.1 form (a name and its types), quoted-printable decoded by the
// card's character set and escapes undone, so that one reading serves every version.

#include <QList>
#include <QString>
#include <QStringList>

class QByteArray;

struct CVCardProperty {
    QString group;     // "ITEM1" of "item1.ADR", upper case; empty without one
    QString name;      // upper case, without the group
    QStringList types; // upper case; a telephone without types is a work voice number, an
                       // e-mail address an internet address, an address a work address
    bool quotedPrintable = false;
    bool base64 = false;
    QString charset;
    QString value; // as it stands, encoded
    int line = 0;  // the first line in its file (1 for the first), 0 for text of no file

    bool HasType(const char* type) const { return types.contains(QLatin1String(type)); }
    // The value's parts at ";", decoded; the 3.0 and 4.0 forms (`escaped`) split only at a
    // ";" that no backslash escapes and undo the escapes.
    QStringList Parts(bool escaped) const;
    // A list value (CATEGORIES): the whole value split at every "," that no backslash
    // escapes, each piece decoded.
    QStringList List(bool escaped) const;
};

// One line of a card and the number of its (first) line in the file.
struct CVCardLine {
    QString text;
    int line = 0;
};

namespace VCardLines {

// The key of a line: the text in front of its first colon outside quoted parameter values;
// empty when the line has no colon or begins with one.
QString KeyOf(const QString& line);
// Whether a key names a property: a name with an optional group in front of the parameters.
bool NamesProperty(const QString& key);
// The name, group, types and encoding of a key of any version.
CVCardProperty ReadKey(const QString& key);
// The property of a logical line; an empty name when the line has no key.
CVCardProperty ReadLine(const CVCardLine& line);

// Whether the lines' VERSION is 3.0 or 4.0, whose values escape their separators.
bool IsModern(const QList<CVCardLine>& lines);

// The logical lines of a card: a line that begins with a blank or a tab continues the one
// before, and so does a quoted-printable line that ends in "=", and in 2.1 every line of a
// base64 value up to the empty line that ends it. Version 2.1 folds at a blank, which belongs
// to the value; the later versions fold anywhere and the one blank or tab is no part of it.
// A line that is neither a property nor such a continuation: `tolerant` (the clipboard, whose
// normalisation takes the blank of a folded line away) joins it to the line before; otherwise,
// with `skipped`, the line is left out and its number appended there, and without it the
// first such line goes to *badLine (its number) and the lines end in front of it.
QList<CVCardLine> Unfold(const QList<CVCardLine>& lines, bool modern, bool tolerant,
                         int* badLine = nullptr, QList<int>* skipped = nullptr);

// Lines of a text, numbered from `firstLine`; "\r\n" and "\r" are one line end.
QList<CVCardLine> Numbered(const QString& text, int firstLine = 1);

// Bytes of no known character set: UTF-8 when they are valid UTF-8, else Windows-1252.
QString DecodeText(const QByteArray& bytes);
QString Windows1252(const QByteArray& bytes);
// Quoted-printable text in the character set; an unknown or missing one as DecodeText.
QString DecodeQuotedPrintable(const QString& text, const QString& charset);
QString Unescape(const QString& part);

} // namespace VCardLines
