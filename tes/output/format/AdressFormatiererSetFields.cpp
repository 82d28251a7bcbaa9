// Setting fields from text.
#include "AdressFormatierer.h"

#include "address/Adresse.h"

#include <cstdint>
#include <limits>

namespace {
namespace setfields {

// Callers pass field texts; anything longer is cut to what the work buffer always held.
constexpr qsizetype kWorkBuffer = 499;

using TextSetter = bool (CAdresse::*)(const QString&);
using NumberField = int32_t CAdresse::*;

// Maps a field code to the CAdresse setter that takes its text. Codes without an entry, such as
// 11, 13 or the number fields, give nullptr, which SetFieldText reads as "not a text field" and
// goes on to its next test.
TextSetter TextSetterFor(int code) {
    switch (code) {
    case 2:
        return &CAdresse::SetAdresse;
    case 5:
        return &CAdresse::SetFirma;
    case 6:
        return &CAdresse::SetFirma2;
    case 7:
        return &CAdresse::SetFirma3;
    case 8:
        return &CAdresse::SetAbteilung;
    case 9:
        return &CAdresse::SetGebaeude;
    case 10:
        return &CAdresse::SetBAnrede;
    case 12:
        return &CAdresse::SetAnrede;
    case 14:
        return &CAdresse::SetBeruf;
    case 15:
        return &CAdresse::SetPosition;
    case 17:
        return &CAdresse::SetTitel;
    case 18:
        return &CAdresse::SetTitel2;
    case 19:
        return &CAdresse::SetVorname;
    case 20:
        return &CAdresse::SetName;
    case 21:
        return &CAdresse::SetZusatz;
    case 22:
        return &CAdresse::SetLandkennung;
    case 23:
        return &CAdresse::SetLand;
    case 24:
        return &CAdresse::SetStaat;
    case 25:
        return &CAdresse::SetStrasse;
    case 27:
        return &CAdresse::SetPLZ;
    case 29:
        return &CAdresse::SetOrt;
    case 31:
        return &CAdresse::SetStrZusatz;
    case 33:
        return &CAdresse::SetPPLZ;
    case 34:
        return &CAdresse::SetPFOrt;
    case 35:
        return &CAdresse::SetGPLZ;
    case 36:
        return &CAdresse::SetGKOrt;
    case 37:
        return &CAdresse::SetSonstiges;
    case 38:
        return &CAdresse::SetFilialeVon;
    case 39:
        return &CAdresse::SetBank1;
    case 40:
        return &CAdresse::SetKonto1;
    case 41:
        return &CAdresse::SetBLZ1;
    case 42:
        return &CAdresse::SetBank2;
    case 43:
        return &CAdresse::SetKonto2;
    case 44:
        return &CAdresse::SetBLZ2;
    case 45:
        return &CAdresse::SetDatum1;
    case 46:
        return &CAdresse::SetDatum2;
    case 47:
        return &CAdresse::SetDatum3;
    case 48:
        return &CAdresse::SetDatum4;
    case 53:
        return &CAdresse::SetIdNummerF;
    case 56:
        return &CAdresse::SetBAnrede2;
    case 58:
        return &CAdresse::SetAnrede2;
    case 60:
        return &CAdresse::SetBeruf2;
    case 61:
        return &CAdresse::SetPosition2;
    case 63:
        return &CAdresse::SetTitel21;
    case 64:
        return &CAdresse::SetTitel22;
    case 65:
        return &CAdresse::SetVorname2;
    case 66:
        return &CAdresse::SetName2;
    case 67:
        return &CAdresse::SetZusatz2;
    case 74:
        return &CAdresse::SetCreateUser;
    case 75:
        return &CAdresse::SetModifyUser;
    case 82:
        return &CAdresse::SetIdNummerV;
    default:
        return nullptr;
    }
}

// Number fields. TESNR and the four discounts take a decimal number cut to its whole part,
// the others a whole number: both readings stop before the decimal point.
NumberField NumberFieldFor(int code) {
    // The result is a pointer to a data member, so the caller writes the field directly instead of
    // through a setter. None of these codes occurs in TextSetterFor; a code entered in both would
    // be handled as text, because that table is asked first.
    switch (code) {
    case 1:
        return &CAdresse::TESNR;
    case 3:
        return &CAdresse::ART;
    case 4:
        return &CAdresse::STUFE;
    case 49:
        return &CAdresse::SKONTOF;
    case 50:
        return &CAdresse::SKONTOV;
    case 51:
        return &CAdresse::RABATTF;
    case 52:
        return &CAdresse::RABATTV;
    case 54:
        return &CAdresse::ZIELF;
    case 55:
        return &CAdresse::ZIELV;
    case 78:
        return &CAdresse::STATUS;
    case 79:
        return &CAdresse::LOKAL;
    case 80:
        return &CAdresse::PRIVAT;
    default:
        return nullptr;
    }
}

// The range from tab to carriage return covers codes 9 to 13, line feed included. Other Unicode
// spaces do not count, so a number behind a no-break space reads as 0.
bool IsWhiteSpace(QChar c) {
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

// Leading white space, an optional sign and the digits up to the first other character; a
// text without digits gives 0. Held to the range of the field.
int32_t WholeNumber(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && IsWhiteSpace(text.at(at)))
        ++at;
    // One sign at most is taken: "-12,5" gives -12, while "+-5" stops at the second sign and gives
    // 0.
    bool negative = false;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'))) {
        negative = text.at(at) == QLatin1Char('-');
        ++at;
    }
    // One more than the largest int32_t, 2147483648, is the magnitude of the smallest one, so
    // "-2147483648" is still read exactly.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; at < text.size() && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9');
         ++at) {
        magnitude = magnitude * 10 + (text.at(at).unicode() - '0');
        // Capping after each digit keeps the next multiplication by 10 far inside int64_t, however
        // many digits follow.
        if (magnitude > kLimit)
            magnitude = kLimit;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Just the positive side can be out of range here: 2147483648 becomes 2147483647, while
    // -2147483648 fits as it is.
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

} // namespace setfields
} // namespace

// The answer tells whether the code names a settable field, not whether the value was accepted.
// Text fields are tried first, then the numbered SetKomm texts, then the number fields.
bool CAdressFormatierer::SetFieldText(CAdresse& address, int code, const QString& text) {
    using namespace setfields;
    // The cut comes before the code is looked at, so it holds for texts and numbers alike; a text
    // of up to 499 characters passes unchanged.
    const QString work = text.left(kWorkBuffer);
    if (const TextSetter setter = TextSetterFor(code)) {
        // A refused text leaves the field as it was; the code was still a settable one.
        (address.*setter)(work);
        return true;
    }
    // Codes 201 to 225 stand for the numbers 1 to 25 of SetKomm: 203 sets number 3.
    if (code >= 201 && code <= 225) {
        address.SetKomm(code - 200, work);
        return true;
    }
    if (const NumberField field = NumberFieldFor(code)) {
        // Unlike a setter this cannot refuse: a text without digits, the empty one included,
        // overwrites the field with 0.
        address.*field = WholeNumber(work);
        return true;
    }
    // An unknown code leaves the address untouched.
    return false;
}

// Cuts the text at each occurrence of the separator's first character; further separator
// characters are not looked at. Empty pieces are kept, so "a;;b" gives "a", "" and "b", and an
// empty text gives one empty part.
void SplitString(const QString& text, const QString& separator, QStringList& parts) {
    // The list is emptied before the text is read, so neither text nor separator may refer to an
    // element of parts.
    parts.clear();
    // Without a separator the whole text is the one part; this also keeps at(0) below off an empty
    // string.
    if (separator.isEmpty()) {
        parts.append(text);
        return;
    }
    const QChar mark = separator.at(0);
    qsizetype start = 0;
    for (qsizetype k = text.indexOf(mark, start); k >= 0; k = text.indexOf(mark, start)) {
        parts.append(text.mid(start, k - start));
        start = k + 1;
    }
    // The rest behind the last mark is added even when empty: "a;" gives "a" and "", so there is
    // one part more than there are marks.
    parts.append(text.mid(start));
}
