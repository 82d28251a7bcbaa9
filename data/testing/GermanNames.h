#pragma once
// Names that German offices file in dictionary order (ä as a, ö as o, ü as u, ß as ss, case
// aside), with umlauts and ß at the start and inside, in upper and lower case: the stock on
// which ranges, sorts and quality checks must find what an office finds in its card index.

#include <QList>

struct GermanName {
    int tesNr;
    const char* name;
};

inline const GermanName kGermanNames[] = {
    {1, "Schäfer"}, {2, "Schmidt"},  {3, "schön"},   {4, "Ößwald"}, {5, "Öztürk"},
    {6, "Ulrich"},  {7, "Überall"},  {8, "Straße"},  {9, "Zander"}, {10, "ärmel"},
    {11, "Abel"},   {12, "Maßmann"}, {13, "Müller"}, {14, "Mumm"},
};

// The numbers in dictionary order of the names.
inline const QList<int> kGermanOrder = {11, 10, 12, 13, 14, 4, 5, 1, 2, 3, 8, 7, 6, 9};

// A range of a name and the numbers it holds, in dictionary order.
struct GermanRange {
    const char* from;
    const char* to;
    QList<int> found;
};

inline const GermanRange kGermanRanges[] = {
    {"Schä", "Schz", {1, 2, 3}},   {"Sch", "Schz", {1, 2, 3}},
    {"Ö", "Özz", {4, 5}},          {"Ü", "Üz", {7, 6}},
    {"Stras", "Strat", {8}},       {"Mas", "Mat", {12}},
    {"ä", "b", {11, 10}},          {"Mü", "Mü*", {13, 14}},
    {"A", "Zzzzzz", kGermanOrder}, // every name: the bounds of a quality check's filled field
};

// A search criterion on the name ("contains") and the numbers it finds, in dictionary order. None
// of them has a twin without the umlaut among the names: MariaDB's LIKE takes "ü" for "u".
struct GermanSearch {
    const char* criterion;
    QList<int> found;
};

inline const GermanSearch kGermanSearches[] = {
    {"ö", {4, 5, 3}},
    {"Üb", {7}},
    {"ß", {12, 4, 8}},
};
