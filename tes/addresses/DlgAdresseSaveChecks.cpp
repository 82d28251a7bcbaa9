/*
 * Tests a record before it is written and builds the texts shown or copied when a save is refused.
 * SaveAddress asks HasContent for a new address and then MissingFields for each mode that writes,
 * and stops at the first one that objects. Both look at record columns by name through IsEmpty, so
 * one rule decides what counts as empty. DumpPart, ChangedMeanwhileText and NotSavedText come into
 * play after CAddressSave has found the stored address changed. The functions keep no state and
 * change none of their arguments.
 */
#include "DlgAdresseSaveChecks.h"

#include "TextTable.h"
#include "TextTrim.h"
#include "address/Adresse.h"
#include "address/IOAdressenColumns.h"
#include "format/AdressFormatierer.h"
#include "history/IODatenschutz.h"

namespace DlgAdresseSaveChecksLocal {

enum class KindRule { Always, CompanyKinds, ExtremeOnly };

struct Mandatory {
    int code;
    KindRule rule;
};

// Field code and the kinds it is required for; the code's column is the record's (codes 37 and
// 38 are SONSTIGES and FILIALEVON in this order, as in the field texts).
constexpr Mandatory kMandatory[] = {
    {5, KindRule::CompanyKinds}, {6, KindRule::CompanyKinds}, {7, KindRule::CompanyKinds},
    {8, KindRule::CompanyKinds}, {9, KindRule::CompanyKinds}, {10, KindRule::Always},
    {12, KindRule::Always},      {14, KindRule::Always},      {15, KindRule::Always},
    {17, KindRule::Always},      {18, KindRule::Always},      {19, KindRule::Always},
    {20, KindRule::Always},      {21, KindRule::Always},      {23, KindRule::Always},
    {24, KindRule::Always},      {25, KindRule::Always},      {27, KindRule::Always},
    {29, KindRule::Always},      {31, KindRule::ExtremeOnly}, {32, KindRule::CompanyKinds},
    {37, KindRule::Always},      {38, KindRule::Always},      {39, KindRule::Always},
    {40, KindRule::Always},      {41, KindRule::Always},      {42, KindRule::Always},
    {43, KindRule::Always},      {44, KindRule::Always},      {45, KindRule::Always},
    {46, KindRule::Always},      {47, KindRule::Always},      {48, KindRule::Always},
    {49, KindRule::Always},      {50, KindRule::Always},      {51, KindRule::Always},
    {52, KindRule::Always},      {53, KindRule::Always},      {82, KindRule::Always},
    {54, KindRule::Always},      {55, KindRule::Always},      {56, KindRule::Always},
};

// Kind 5 meets all three rules, kind 0 meets CompanyKinds and Always, and a kind such as 3 meets
// Always alone.
bool Applies(KindRule rule, int kind) {
    switch (rule) {
    case KindRule::CompanyKinds:
        return kind == 0 || kind == 5;
    case KindRule::ExtremeOnly:
        return kind == 5;
    case KindRule::Always:
        break;
    }
    return true;
}

// A number field counts as empty when it is 0, a text field when it holds nothing or one blank.
bool IsEmpty(const CAdresse& record, const QString& column) {
    const AdressenColumns::Field field = AdressenColumns::FieldOf(column);
    if (field.number)
        return record.*field.number == 0;
    if (field.text)
        return StripBlanked(record.*field.text).isEmpty();
    // A column that resolves to neither a number nor a text counts as filled: MissingFields does
    // not report it, but in kContentColumns it would make HasContent true.
    return false;
}

// What makes an address: a name, a company, a place, a number or address of communication.
// The code, the country, the kind, the level and the salutation are filled in by the sheet.
constexpr const char* kContentColumns[] = {
    "FIRMA",   "FIRMA2", "FIRMA3", "ABTEILUNG", "GEBAEUDE",  "BERUF",    "POSITION", "TITEL",
    "VORNAME", "NAME",   "ZUSATZ", "STRASSE",   "PLZ",       "ORT",      "POSTFACH", "PPLZ",
    "PFORT",   "GPLZ",   "GKORT",  "BERUF2",    "POSITION2", "VORNAME2", "NAME2",    "ZUSATZ2"};

} // namespace DlgAdresseSaveChecksLocal

namespace DlgAdresseSaveChecks {

QString MissingFields(const CAdresse& record, const QString& fieldRights,
                      const QStringList& captions) {
    using namespace DlgAdresseSaveChecksLocal;
    QString list;
    for (const Mandatory& field : kMandatory) {
        // The rights hold one character per field code, with code 1 at position 0, so code 10 is
        // read at position 9. A string of nine characters therefore makes code 10 optional.
        if (fieldRights.size() < field.code || fieldRights.at(field.code - 1) != QLatin1Char('2'))
            continue;
        if (!Applies(field.rule, record.ART))
            continue;
        const CAdresseFieldCode* entry = AdresseFieldCodeOf(field.code);
        // A code without an entry is passed over, and of an entry with several columns the first
        // alone decides.
        if (entry && IsEmpty(record, entry->columns.first()))
            list += captions.value(field.code) + QLatin1Char('\n');
    }
    return list;
}

bool HasContent(const CAdresse& record) {
    using namespace DlgAdresseSaveChecksLocal;
    for (const char* column : kContentColumns) {
        if (!IsEmpty(record, QString::fromLatin1(column)))
            return true;
    }
    for (int n = 1; n <= CAdresse::KommCount; ++n) {
        // Unlike the columns above, a communication entry is trimmed as well, so a run of blanks
        // is no content.
        if (!StripBlanked(*record.Komm(n)).trimmed().isEmpty())
            return true;
    }
    return false;
}

// The heading's placeholders are filled in the order first, second, code, block. Without a
// formatter the block stays empty, but the numbers and the code still reach the dump.
QString DumpPart(const QString& heading, long first, long second, const CAdresse& record,
                 CAdressFormatierer* formatter, const CLogIn* login) {
    const QString block =
        formatter ? formatter->GetDIN5008Block(login, record, 0, QStringLiteral("pgs")) : QString();
    return CTextTable::Format(heading, {QString::number(first), QString::number(second),
                                        StripBlanked(record.ADRESSE), block});
}

QString ChangedMeanwhileText(int language, const QString& user, const QString& when) {
    const QString text =
        language == 2
            ? QStringLiteral("This address was changed by '%1' on %2 after you opened it.\n"
                             "Your changes were not saved; they are still shown.\n"
                             "Both versions are on the clipboard.")
            : QStringLiteral("Diese Adresse wurde von '%1' am %2 geändert, nachdem Sie sie "
                             "geöffnet haben.\nIhre Änderungen wurden nicht gespeichert; sie "
                             "werden weiter angezeigt.\nBeide Fassungen stehen in der "
                             "Zwischenablage.");
    // Both values go in with one call, so a user name that happens to contain %2 is not itself
    // replaced by the date.
    return text.arg(user, when);
}

QString NotSavedText(int language) {
    return language == 2 ? QStringLiteral("The changes were not saved.")
                         : QStringLiteral("Die Änderungen wurden nicht gespeichert.");
}

// The list is taken for finished marks when it has exactly KommFields values and all are 0 or 1;
// otherwise its values are read as field codes. The single code 203 thus gives 25 marks with a 1
// at index 2. An empty list gives all zeros, a repeated code sets its mark again without effect,
// and codes outside the range are dropped.
QList<int> KommMarks(const QList<int>& privacy) {
    const int count = CIODatenschutz::KommFields;
    bool marks = privacy.size() == count;
    for (const int value : privacy)
        marks = marks && (value == 0 || value == 1);
    if (marks)
        return privacy;
    QList<int> result(count, 0);
    for (const int code : privacy) {
        const int k = code - CIODatenschutz::FirstKommField;
        if (k >= 0 && k < count)
            result[k] = 1;
    }
    return result;
}

} // namespace DlgAdresseSaveChecks
