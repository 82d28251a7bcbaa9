#pragma once
// The checks of the address quality dialog as data: each is an address selection whose range
// conditions, joined by AND, find what is missing or contradictory. A field is "empty" when both
// bounds are empty and "filled" from "A" to "Zzzzzz".

#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>

class CIOAuswertungen;
class CLogIn;

namespace QualitaetChecks {

struct Condition {
    int field;   // the field code of the address (200 + n: communication entry n)
    bool filled; // false: empty
};

struct Check {
    int message; // its name
    std::initializer_list<Condition> conditions;
};

// Field codes.
enum Field {
    kFirma = 5,
    kBriefanrede = 10,
    kAnrede = 12,
    kVorname = 19,
    kName = 20,
    kZusatz = 21,
    kLand = 22,
    kStrasse = 25,
    kPlz = 27,
    kStrZusatz = 31,
    kPostfach = 32,
    kPostfachPlz = 33,
    kGrosskundenPlz = 35,
    kKommBase = 200,
};

// The standard checks in the order of the tree (global indexes 0 to 8).
inline const std::array<Check, 9> kStandard{{
    {945, {{kBriefanrede, false}, {kAnrede, true}}},
    {946, {{kAnrede, false}, {kName, true}}},
    {947, {{kVorname, false}, {kName, true}}},
    {948, {{kName, false}, {kVorname, true}}},
    {949, {{kName, false}, {kZusatz, true}}},
    {950, {{kLand, false}}},
    {951, {{kPlz, false}, {kPostfachPlz, false}, {kGrosskundenPlz, false}}},
    {952, {{kStrasse, false}, {kPostfach, false}, {kGrosskundenPlz, false}}},
    {953, {{kStrasse, false}, {kStrZusatz, true}}},
}};

// The order the standard checks run in, so that a problem text names the street addition
// before the country and the postal codes.
inline constexpr std::array<int, 9> kStandardRunOrder{0, 1, 2, 3, 4, 8, 5, 6, 7};

// The two checks of every communication kind, named with the kind's name.
inline constexpr int kMsgNameWithout = 954;    // name, but no entry of the kind
inline constexpr int kMsgCompanyWithout = 955; // company without contact, no entry of the kind

inline constexpr const char* kFilledFrom = "A";
inline constexpr const char* kFilledTo = "Zzzzzz";

// The address selection of the conditions (at most ten) for the login, ordered by the short
// key, through the evaluation statement: the user's visibility applies. The login's order
// clause stays as it was.
QString Selection(CIOAuswertungen& evaluations, CLogIn* login, const QStringList& kinds,
                  std::initializer_list<Condition> conditions);

} // namespace QualitaetChecks
