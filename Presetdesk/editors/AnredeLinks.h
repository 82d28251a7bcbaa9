#pragma once
// How a letter salutation is put together from the name parts: the codes of the parts, the six
// fields of a rule, the compaction of a row, the parts a field may still take, and which parts
// a position and a title leave out of the preview. Plain functions; the salutation links dialog
// shows and stores what they compute.

#include <QList>
#include <QString>
#include <array>

namespace AnredeLinks {

// The parts' codes as the grid cells store them; 0 is an empty field.
enum Part {
    Leer = 0,
    Anrede = 1,
    Kurztitel1 = 2,
    Kurztitel2 = 3,
    Langtitel1 = 4,
    Langtitel2 = 5,
    Nachname = 6,
    Position = 7,
    Vorname = 8,
};
constexpr int kParts = 8;
constexpr int kFields = 6;

// The part codes of fields 1 to 6.
using Fields = std::array<int, kFields>;
// The field number (1 to 6, 0 unused) of each part, indexed by part code; index 0 is unused.
using Places = std::array<int, kParts + 1>;

// A part that stands in two fields keeps the later one.
Places PlacesOf(const Fields& fields);
Fields FieldsOf(const Places& places);
// The filled fields together from field 1 on, in their order.
Fields Compacted(const Fields& fields);
// What the field offers: its own part, then every part no field uses, in code order; the
// empty field always.
QList<int> Offered(const Fields& fields, int field);

// The six flags of a position in the order first name, last name, short title 1, short title
// 2, long title 1, long title 2 ('n' leaves the part out, anything else shows it); empty when
// no position applies. A title's status: 0 never, 1 always, 2 only as title 1.
bool LeftOut(int part, const QString& positionFlags, int titleStatus);

} // namespace AnredeLinks
