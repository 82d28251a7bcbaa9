// The rights strings of a group: function and field characters, the defaults, the menu modes and
// the logon right of each program.

#include "admin/RightsStrings.h"
#include "LogIn.h"
#include "admin/AdminGruppe.h"

#include <gtest/gtest.h>

namespace {

using FieldSetting = CRightsStrings::FieldRight;
using MenuSetting = CRightsStrings::MenuMode;

// The default string with "0" at the given positions.
QString DefaultLocking(std::initializer_list<int> positions) {
    // Starts from the string that allows everything, so exactly the listed positions are locked.
    // Each position must lie within the string, 0 to 249. DefaultLocking({140}) gives 140 ones, a
    // zero and 109 ones.
    QString functions = CRightsStrings::DefaultFunctions();
    for (int p : positions)
        functions[p] = QLatin1Char('0');
    return functions;
}

TEST(RightsStringsTest, DefaultsAllowEverythingAndFitTheColumns) {
    const QString functions = CRightsStrings::DefaultFunctions();
    const QString fields = CRightsStrings::DefaultFields();
    EXPECT_EQ(functions, QString(250, QLatin1Char('1')));
    EXPECT_EQ(fields, QString(100, QLatin1Char('1')));
    // The default lengths are tied to the widths in both CAdminGruppe and CLogIn, so changing a
    // width in one class alone fails here.
    EXPECT_EQ(functions.size(), CAdminGruppe::FunktionenWidth);
    EXPECT_EQ(fields.size(), CAdminGruppe::FelderWidth);
    EXPECT_EQ(functions.size(), CLogIn::FunktionenWidth);
    EXPECT_EQ(fields.size(), CLogIn::FelderWidth);
    EXPECT_EQ(int(CRightsStrings::DefaultMenuMode), 0);
}

// Function n is read at index n. Index 0 therefore belongs to no function, and a string of 250
// characters holds functions 1 to 249.
TEST(RightsStringsTest, FunctionNumberIsThePosition) {
    // The two-character rows catch a shift by one: for function 1, "10" yields the '0' at index 1
    // and refuses, while "01" yields '1' and allows. Whatever is missing or is not '1' refuses,
    // such as index 2 of "11" or the blank in "0 2".
    const struct {
        const char* what;
        QString functions;
        int function;
        bool allowed;
    } cases[] = {
        {"default, first", CRightsStrings::DefaultFunctions(), 1, true},
        {"default, last", CRightsStrings::DefaultFunctions(), 249, true},
        {"position 0 is no function", CRightsStrings::DefaultFunctions(), 0, false},
        {"beyond the column", CRightsStrings::DefaultFunctions(), 250, false},
        {"negative", CRightsStrings::DefaultFunctions(), -1, false},
        {"locked", DefaultLocking({140}), 140, false},
        {"neighbour below", DefaultLocking({140}), 139, true},
        {"neighbour above", DefaultLocking({140}), 141, true},
        {"function 1 is the second character", QStringLiteral("10"), 1, false},
        {"second character allowed", QStringLiteral("01"), 1, true},
        {"beyond a short string", QStringLiteral("11"), 2, false},
        {"empty string", QString(), 1, false},
        {"only 1 allows", QStringLiteral("0 2"), 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRightsStrings::IsFunctionAllowed(c.functions, c.function), c.allowed) << c.what;
}

TEST(RightsStringsTest, SettingAFunctionWritesOnlyItsPosition) {
    // One string is carried through all the steps, and each comparison covers its full length, so
    // a write that touched a neighbour would show at once.
    QString functions = CRightsStrings::DefaultFunctions();
    EXPECT_TRUE(CRightsStrings::SetFunctionAllowed(&functions, 140, false));
    EXPECT_EQ(functions, DefaultLocking({140}));
    EXPECT_TRUE(CRightsStrings::SetFunctionAllowed(&functions, 1, false));
    EXPECT_EQ(functions, DefaultLocking({1, 140}));
    EXPECT_TRUE(CRightsStrings::SetFunctionAllowed(&functions, 140, true));
    EXPECT_EQ(functions, DefaultLocking({1}));

    // These lie just outside 1 to 249 or below zero. The call answers false and leaves the string
    // as the last valid write left it.
    for (int outside : {0, 250, -1}) {
        EXPECT_FALSE(CRightsStrings::SetFunctionAllowed(&functions, outside, false)) << outside;
        EXPECT_EQ(functions, DefaultLocking({1})) << outside;
    }

    // A short string is filled up with locked positions.
    QString shortOne = QStringLiteral("1");
    // Function 3 needs index 3, so indexes 1 and 2 are filled with '0' and "1" becomes "1001". A
    // missing position already reads as locked, so the filling grants nothing.
    EXPECT_TRUE(CRightsStrings::SetFunctionAllowed(&shortOne, 3, true));
    EXPECT_EQ(shortOne, QStringLiteral("1001"));
}

TEST(RightsStringsTest, FieldNumberIsPositionPlusOne) {
    // Field n is read at index n - 1, unlike a function: field 2 of "123" is the '2', mandatory.
    // Missing or unknown characters read as optional, where a function would be refused. In the
    // last row a '3' does stand at index 100, yet field 101 stays optional, because the column
    // width of 100 sets the limit.
    const struct {
        const char* what;
        QString fields;
        int field;
        FieldSetting right;
    } cases[] = {
        {"field 1 is the first character", QStringLiteral("2111"), 1, FieldSetting::Mandatory},
        {"mandatory", QStringLiteral("123"), 2, FieldSetting::Mandatory},
        {"locked", QStringLiteral("123"), 3, FieldSetting::Locked},
        {"optional", QStringLiteral("321"), 3, FieldSetting::Optional},
        {"beyond a short string", QStringLiteral("333"), 4, FieldSetting::Optional},
        {"field 0", QStringLiteral("333"), 0, FieldSetting::Optional},
        {"unknown character", QStringLiteral("x"), 1, FieldSetting::Optional},
        {"last field", QString(99, QLatin1Char('1')) + QLatin1Char('3'), 100, FieldSetting::Locked},
        {"beyond the column", QString(101, QLatin1Char('3')), 101, FieldSetting::Optional},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRightsStrings::GetFieldRight(c.fields, c.field), c.right) << c.what;
}

TEST(RightsStringsTest, SettingAFieldWritesOnlyItsPosition) {
    QString fields = CRightsStrings::DefaultFields();
    EXPECT_TRUE(CRightsStrings::SetFieldRight(&fields, 1, FieldSetting::Mandatory));
    EXPECT_TRUE(CRightsStrings::SetFieldRight(&fields, 100, FieldSetting::Locked));
    EXPECT_EQ(fields, QLatin1Char('2') + QString(98, QLatin1Char('1')) + QLatin1Char('3'));
    // The length check shows that a refused write does not lengthen the string either.
    for (int outside : {0, 101}) {
        EXPECT_FALSE(CRightsStrings::SetFieldRight(&fields, outside, FieldSetting::Locked))
            << outside;
        EXPECT_EQ(fields.size(), 100);
    }

    // Starting from a null string, field 3 needs index 2, and the two places before it are filled
    // with '1'. That is optional, just what a missing field reads as, so the filling changes no
    // other field.
    QString shortOne;
    EXPECT_TRUE(CRightsStrings::SetFieldRight(&shortOne, 3, FieldSetting::Locked));
    EXPECT_EQ(shortOne, QStringLiteral("113"));

    const struct {
        char c;
        bool known;
        FieldSetting right;
    } chars[] = {{'1', true, FieldSetting::Optional},
                 {'2', true, FieldSetting::Mandatory},
                 {'3', true, FieldSetting::Locked},
                 {'0', false, FieldSetting::Optional},
                 {' ', false, FieldSetting::Optional}};
    for (const auto& c : chars) {
        // Unknown characters leave Optional behind, the same as '1' does, so only the return value
        // tells the two apart.
        FieldSetting right = FieldSetting::Optional;
        EXPECT_EQ(CRightsStrings::ToFieldRight(QLatin1Char(c.c), &right), c.known) << c.c;
        EXPECT_EQ(right, c.right) << c.c;
    }
}

TEST(RightsStringsTest, EachProgramNeedsItsOwnRight) {
    // A and C share right 140, and B and K share 67. The letter must match exactly: lower case, an
    // empty text or two letters give -1.
    const struct {
        const char* letter;
        int right;
    } cases[] = {{"A", 140}, {"C", 140}, {"B", 67}, {"K", 67}, {"V", 45},
                 {"X", -1},  {"a", -1},  {"", -1},  {"AB", -1}};
    for (const auto& c : cases) {
        const QString letter = QString::fromLatin1(c.letter);
        EXPECT_EQ(CRightsStrings::ProgramRight(letter), c.right) << c.letter;
        // A program without a right is refused even by the string that allows everything.
        EXPECT_EQ(CRightsStrings::MayLogOn(CRightsStrings::DefaultFunctions(), letter), c.right > 0)
            << c.letter;
        // The condition also keeps -1 away from DefaultLocking, which would use it as an index.
        if (c.right > 0) {
            EXPECT_FALSE(CRightsStrings::MayLogOn(DefaultLocking({c.right}), letter)) << c.letter;
        }
    }
    // Locking one program leaves the others.
    const QString noMainProgram = DefaultLocking({140});
    EXPECT_TRUE(CRightsStrings::MayLogOn(noMainProgram, QStringLiteral("B")));
    EXPECT_TRUE(CRightsStrings::MayLogOn(noMainProgram, QStringLiteral("V")));
}

TEST(RightsStringsTest, MenuModeDecidesTheLockedCommand) {
    // The stored number is first turned into a mode, then the mode into a look. Numbers outside 0
    // to 2, here 3 and -1, fall back to the mode of 0, so an odd value in the database leaves the
    // command visible and enabled.
    const struct {
        int stored;
        MenuSetting mode;
        bool visible, enabled;
    } cases[] = {
        {0, MenuSetting::CallableWithError, true, true},
        {1, MenuSetting::Greyed, true, false},
        {2, MenuSetting::Hidden, false, false},
        {3, MenuSetting::CallableWithError, true, true},
        {-1, MenuSetting::CallableWithError, true, true},
    };
    for (const auto& c : cases) {
        const MenuSetting mode = CRightsStrings::ToMenuMode(c.stored);
        EXPECT_EQ(mode, c.mode) << c.stored;
        const CRightsStrings::LockedCommand look = CRightsStrings::LockedCommandLook(mode);
        EXPECT_EQ(look.visible, c.visible) << c.stored;
        EXPECT_EQ(look.enabled, c.enabled) << c.stored;
    }
}

} // namespace
