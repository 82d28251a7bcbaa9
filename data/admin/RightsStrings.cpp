/*
 * Reads and changes single characters of the rights strings and maps stored numbers and program
 * letters to rights. The strings may be shorter than their full width: readers answer a default
 * for a missing position, and writers pad up to the position first. The padding is that same
 * default, so lengthening a string changes no right.
 */
#include "admin/RightsStrings.h"

namespace {

bool IsFunctionNumber(int function) {
    return function >= CRightsStrings::FirstFunction && function <= CRightsStrings::LastFunction;
}

bool IsFieldNumber(int field) {
    return field >= CRightsStrings::FirstField && field <= CRightsStrings::LastField;
}

struct ProgramRightEntry {
    char letter;
    int function;
};

// The letters are compared exactly, so a small "a" finds no entry.
constexpr ProgramRightEntry kProgramRights[] = {
    {'A', 140}, {'C', 140}, {'B', 67}, {'K', 67}, {'V', 45},
};

} // namespace

bool CRightsStrings::IsFunctionAllowed(const QString& functions, int function) {
    // The range test comes first because at() must not get a negative index, such as the -1 of an
    // unknown program letter.
    return IsFunctionNumber(function) && function < functions.size() &&
           functions.at(function) == QLatin1Char('1');
}

bool CRightsStrings::SetFunctionAllowed(QString* functions, int function, bool allowed) {
    if (!IsFunctionNumber(function))
        return false;
    // "011" with function 5 allowed becomes "011000" and then "011001"; functions 3 and 4 stay
    // locked as before.
    if (functions->size() <= function)
        *functions = functions->leftJustified(function + 1, QLatin1Char('0'));
    (*functions)[function] = allowed ? QLatin1Char('1') : QLatin1Char('0');
    return true;
}

CRightsStrings::FieldRight CRightsStrings::GetFieldRight(const QString& fields, int field) {
    FieldRight right = FieldRight::Optional;
    // ToFieldRight leaves its target alone for an unknown character, so the preset Optional
    // stands.
    if (IsFieldNumber(field) && field <= fields.size())
        ToFieldRight(fields.at(field - 1), &right);
    return right;
}

bool CRightsStrings::SetFieldRight(QString* fields, int field, FieldRight right) {
    if (!IsFieldNumber(field))
        return false;
    // Field 5 needs five characters: "13" becomes "13111", and the setting then goes to index 4.
    if (fields->size() < field)
        *fields = fields->leftJustified(field, QLatin1Char('1'));
    (*fields)[field - 1] = QLatin1Char(char(right));
    return true;
}

bool CRightsStrings::ToFieldRight(QChar c, FieldRight* right) {
    for (FieldRight r : {FieldRight::Optional, FieldRight::Mandatory, FieldRight::Locked}) {
        if (c == QLatin1Char(char(r))) {
            *right = r;
            return true;
        }
    }
    return false;
}

CRightsStrings::MenuMode CRightsStrings::ToMenuMode(int stored) {
    switch (stored) {
    case 1:
        return MenuMode::Greyed;
    case 2:
        return MenuMode::Hidden;
    default:
        return MenuMode::CallableWithError;
    }
}

CRightsStrings::LockedCommand CRightsStrings::LockedCommandLook(MenuMode mode) {
    switch (mode) {
    case MenuMode::Greyed:
        return {true, false};
    case MenuMode::Hidden:
        return {false, false};
    case MenuMode::CallableWithError:
        // Leaves the switch for the common return below, which also answers a value outside the
        // enumeration.
        break;
    }
    return {true, true};
}

int CRightsStrings::ProgramRight(const QString& letter) {
    if (letter.size() != 1)
        return -1;
    for (const ProgramRightEntry& entry : kProgramRights)
        if (letter.at(0) == QLatin1Char(entry.letter))
            return entry.function;
    return -1;
}

bool CRightsStrings::MayLogOn(const QString& functions, const QString& letter) {
    // An unknown letter gives function -1, which is refused, so no logon is possible with it.
    return IsFunctionAllowed(functions, ProgramRight(letter));
}
