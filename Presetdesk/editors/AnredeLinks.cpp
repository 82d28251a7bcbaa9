/*
 * Converts a salutation rule between its two forms, part by field and field by part, and works out
 * what a field may offer and what a preview omits. The functions keep no state; codes or field
 * numbers out of range are skipped in both conversions.
 */
#include "AnredeLinks.h"

namespace AnredeLinks {

Places PlacesOf(const Fields& fields) {
    Places places{};
    for (int f = 0; f < kFields; ++f) {
        const int part = fields[f];
        // Fields {1, 0, 6, 0, 0, 0} give places[1] = 1 and places[6] = 3; FieldsOf turns them
        // back.
        if (part >= 1 && part <= kParts)
            places[part] = f + 1;
    }
    return places;
}

Fields FieldsOf(const Places& places) {
    Fields fields{};
    for (int part = 1; part <= kParts; ++part) {
        const int field = places[part];
        if (field >= 1 && field <= kFields)
            fields[field - 1] = part;
    }
    return fields;
}

// {1, 0, 6, 0, 0, 0} becomes {1, 6, 0, 0, 0, 0}.
Fields Compacted(const Fields& fields) {
    Fields compacted{};
    int next = 0;
    for (int part : fields)
        if (part != Leer)
            compacted[next++] = part;
    return compacted;
}

// For fields {1, 6, 0, 0, 0, 0}, field index 0 offers 1, 0, 2, 3, 4, 5, 7, 8. The loop skips the
// own part because it is in use.
QList<int> Offered(const Fields& fields, int field) {
    QList<int> offered;
    const int own = fields[field];
    if (own != Leer)
        offered << own;
    for (int part = Leer; part <= kParts; ++part)
        if (part == Leer || std::find(fields.begin(), fields.end(), part) == fields.end())
            offered << part;
    return offered;
}

bool LeftOut(int part, const QString& positionFlags, int titleStatus) {
    // A flag not stored counts as shown.
    const auto off = [&](int flag) {
        return flag < positionFlags.size() && positionFlags.at(flag) == QLatin1Char('n');
    };
    // Status 2 passes the first test and fails the second, so only title 1 shows.
    switch (part) {
    case Kurztitel1:
        return off(2) || titleStatus == 0;
    case Kurztitel2:
        return off(3) || titleStatus != 1;
    case Langtitel1:
        return off(4) || titleStatus == 0;
    case Langtitel2:
        return off(5) || titleStatus != 1;
    case Nachname:
        return off(1);
    case Vorname:
        return off(0);
    default:
        return false;
    }
}

} // namespace AnredeLinks
