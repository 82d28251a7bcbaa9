/*
 * Holds the seven editor variants as constant data. The initialisers are positional, so a field
 * inserted into the middle of Variant shifts the values behind it in every entry. Each entry names
 * its row factory by address; no table object is created until the editor calls it.
 */
#include "LookupVariants.h"

#include "templates/LookupTemplates.h"

namespace LookupVariants {

constexpr int kNone = -1;

// clang-format off
const Variant kAnreden{"CDlgAnreden", &LookupTemplates::kAnreden, "::/pdanr.htm",
    &LookupRows::Anreden, false, 8, {9, 10, 11, 12}, {kNone, kNone, kNone},
    {{163, 140}, {662, 140}}, 2, 50, 0, Second::None, Choice::LetterSalutation, false, false};

const Variant kBriefanreden{"CDlgBriefanreden", &LookupTemplates::kBriefanreden, "::/pdbanr.htm",
    &LookupRows::Briefanreden, false, 63, {64, 65, 66, 67}, {kNone, kNone, kNone},
    {{243, 280}}, 1, 50, 0, Second::None, Choice::None, false, false};

const Variant kBerufe{"CDlgBerufe", &LookupTemplates::kBerufe, "::/pdberuf.htm",
    &LookupRows::Berufe, false, 68, {69, 70, 71, 72}, {73, 74, kNone},
    {{230, 305}}, 1, 50, 0, Second::None, Choice::None, false, false};

const Variant kPositionen{"CDlgPositionen", &LookupTemplates::kPositionen, "::/pdpos.htm",
    &LookupRows::Positionen, false, 75, {76, 77, 78, 79}, {80, 81, kNone},
    {{571, 140}, {394, 140}}, 2, 50, 50, Second::Trimmed, Choice::None, true, false};

// The numbers after the columns read 3, 20, 40: three columns filled, at most 20 characters for
// the name and 40 for the second text.
const Variant kTitel{"CDlgTitel", &LookupTemplates::kTitel, "::/pdtitel.htm",
    &LookupRows::Titel, false, 82, {83, 84, 85, 86}, {kNone, kNone, kNone},
    {{463, 155}, {477, 155}, {426, 105}}, 3, 20, 40, Second::Trimmed, Choice::TitleStatus, true, false};

const Variant kNamenszusaetze{"CDlgNamenszusaetze", &LookupTemplates::kZusaetze,
    "::/pdzusatz.htm", &LookupRows::Zusaetze, false, 87, {88, 89, 90, 91}, {92, 93, kNone},
    {{513, 90}, {404, 75}}, 2, 50, 5, Second::Separator, Choice::None, true, false};

// The second text is edited, up to 250 characters, but has no column, as secondShown is false.
const Variant kVorgaenge{"CDlgVorgaenge", &LookupTemplates::kVorgaenge, "::/pdvorg.htm",
    &LookupRows::Vorgaenge, true, 48, {69, 70, 71, 72}, {263, 264, 265},
    {{262, 305, Source::DialogText}}, 1, 100, 250, Second::Trimmed, Choice::None, false, true};
// clang-format on

} // namespace LookupVariants
