#pragma once
// The rights of a group as ADMINGRUPPE stores them and the login record copies them: the
// function string FUNKTIONEN, the field string FELDER and the menu display mode MENUEANZEIGE.
// Every program reads and writes single characters of the strings through these helpers.

#include <QString>

class CRightsStrings {
public:
    enum {
        FunctionsWidth = 250,
        FieldsWidth = 100,
        // Function numbers are positions in FUNKTIONEN; position 0 carries no function.
        FirstFunction = 1,
        LastFunction = FunctionsWidth - 1,
        // Field numbers are FELDNR of FELDNAMEN/FELDINFO; field n sits at position n - 1.
        FirstField = 1,
        LastField = FieldsWidth,
    };

    // The character of an address field.
    enum class FieldRight : char { Optional = '1', Mandatory = '2', Locked = '3' };

    // MENUEANZEIGE: what a menu command whose right is missing looks like.
    enum class MenuMode {
        CallableWithError = 0, // stays callable; the command reports the missing right
        Greyed = 1,
        Hidden = 2,
    };
    struct LockedCommand {
        bool visible;
        bool enabled;
    };

    // A new group's strings: every function allowed, every field optional, mode 0.
    static QString DefaultFunctions() { return QString(FunctionsWidth, QLatin1Char('1')); }
    static QString DefaultFields() { return QString(FieldsWidth, QLatin1Char('1')); }
    static constexpr MenuMode DefaultMenuMode = MenuMode::CallableWithError;

    // "1" at the function's position. Numbers outside 1 to 249 and positions beyond a short
    // string are locked.
    static bool IsFunctionAllowed(const QString& functions, int function);
    // Writes "1" or "0" at the function's position; a short string is first filled up with
    // "0" (no right), so the other positions keep their meaning. False and nothing changed for
    // a number outside 1 to 249.
    static bool SetFunctionAllowed(QString* functions, int function, bool allowed);

    // The setting of a field: "2" mandatory, "3" locked, anything else (also a position beyond
    // a short string or a number outside 1 to 100) optional, as the address sheet treats it.
    static FieldRight GetFieldRight(const QString& fields, int field);
    // Writes the setting at position field - 1; a short string is first filled up with "1".
    // False and nothing changed for a number outside 1 to 100.
    static bool SetFieldRight(QString* fields, int field, FieldRight right);
    // The setting of a stored character; false for anything but "1", "2" and "3".
    static bool ToFieldRight(QChar c, FieldRight* right);

    // The stored mode; any value but 1 and 2 counts as 0.
    static MenuMode ToMenuMode(int stored);
    static LockedCommand LockedCommandLook(MenuMode mode);

    // The function that a program letter needs to log on: 140 for "A" and "C" (main
    // program), 67 for "B" and "K" (user management), 45 for "V" (defaults); -1 for any other
    // letter.
    static int ProgramRight(const QString& letter);
    // Whether the functions let the program of the letter log on.
    static bool MayLogOn(const QString& functions, const QString& letter);
};
