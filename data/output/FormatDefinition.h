#pragma once
// The definition text of an output format, read and written here alone: the defaults program
// writes it, the output renders it, and the two meet only in this text.
//
// Two sections, data then head, each ended by a line feed; without a line feed the whole text
// is the data section. A section is a run of elements, each three fields followed by a tab:
// kind, number, value. The search for the tab that ends a number or a value starts one
// character into the field, so an empty number or value swallows the next tab; no field may
// be empty. A field element carries the field code + 1.

#include <QList>
#include <QString>

struct CFormatElement {
    QString kind;
    QString number; // as stored: decimal digits
    QString value;

    // The number as the C library reads its leading digits (blanks, a sign, digits; 0 without).
    int Number() const;
    bool operator==(const CFormatElement&) const = default;
};

namespace FormatDefinition {

enum Section { Data = 0, Head = 1 };
// What the editor lets a format hold.
enum { MaxElements = 200, MaxLength = 2500 };
// The numbers of the elements that are no field.
enum Number {
    Tab = 994,
    NewLine = 995,
    CarriageReturn = 996,
    LineFeed = 997,
    Byte = 998,
    Text = 999
};

// The two formats the output defines itself; no stored format may take their names.
extern const QString kInternalAf;
extern const QString kInternalOutlook;
bool IsReservedName(const QString& name);
QString InternalAfDefinition();
// The field codes of the preferred e-mail, telephone and fax entries.
QString InternalOutlookDefinition(int mailCode, int phoneCode, int faxCode);

QString SectionText(const QString& definition, int section);
// The complete elements of a section; an unfinished one at the end is left out.
QList<CFormatElement> ReadSection(const QString& sectionText);
QList<CFormatElement> Read(const QString& definition, int section);

QString WriteSection(const QList<CFormatElement>& elements);
QString Write(const QList<CFormatElement>& data, const QList<CFormatElement>& head);

inline int FieldNumber(int code) {
    return code + 1;
}
inline int FieldCode(int number) {
    return number - 1;
}
// A field's caption as a head element holds it: no "<" or ">", no blanks at either end, and
// "_" for each blank within.
QString HeadCaption(const QString& caption);

} // namespace FormatDefinition
