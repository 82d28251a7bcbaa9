// Setting fields from text.
#include "format/AdressFormatierer.h"

#include "address/Adresse.h"

#include <cstdint>
#include <limits>

namespace {
namespace setfields {

// Callers pass field texts; anything longer is cut to what the work buffer always held.
constexpr qsizetype kWorkBuffer = 499;

using TextSetter = bool (CAdresse::*)(const QString&);
using NumberField = int32_t CAdresse::*;

// The codes of one column that are shown, not written: the expanded forms, the post box, the
// two time stamps and the variant flag.
bool ShownOnly(int code) {
    switch (code) {
    case AdressFieldCode::XBriefanrede:
    case AdressFieldCode::XAnrede:
    case AdressFieldCode::XPosition:
    case AdressFieldCode::Postfach:
    case AdressFieldCode::XBriefanrede2:
    case AdressFieldCode::XAnrede2:
    case AdressFieldCode::XPosition2:
    case AdressFieldCode::CreateDate:
    case AdressFieldCode::ModifyDate:
    case AdressFieldCode::Variante:
        return true;
    default:
        return false;
    }
}

// The setter of a code of one text column in the field-code table.
TextSetter TextSetterFor(int code) {
    if (ShownOnly(code) ||
        (code >= AdressFieldCode::FirstKomm && code <= AdressFieldCode::LastKomm))
        return nullptr;
    const RecordTextField<CAdresse>* field = AdresseTextFieldOf(code);
    return field ? field->setter : nullptr;
}

// Number fields. TESNR and the four discounts take a decimal number cut to its whole part,
// the others a whole number: both readings stop before the decimal point.
NumberField NumberFieldFor(int code) {
    if (ShownOnly(code))
        return nullptr;
    const RecordNumberField<CAdresse>* field = AdresseNumberFieldOf(code);
    return field ? field->field : nullptr;
}

bool IsWhiteSpace(QChar c) {
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

// Leading white space, an optional sign and the digits up to the first other character; a
// text without digits gives 0. Held to the range of the field.
int32_t WholeNumber(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && IsWhiteSpace(text.at(at)))
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'))) {
        negative = text.at(at) == QLatin1Char('-');
        ++at;
    }
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; at < text.size() && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9');
         ++at) {
        magnitude = magnitude * 10 + (text.at(at).unicode() - '0');
        if (magnitude > kLimit)
            magnitude = kLimit;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

} // namespace setfields
} // namespace

bool CAdressFormatierer::SetFieldText(CAdresse& address, int code, const QString& text) {
    using namespace setfields;
    const QString work = text.left(kWorkBuffer);
    if (const TextSetter setter = TextSetterFor(code)) {
        // A refused text leaves the field as it was; the code was still a settable one.
        (address.*setter)(work);
        return true;
    }
    if (code >= AdressFieldCode::FirstKomm && code <= AdressFieldCode::LastKomm) {
        address.SetKomm(code - AdressFieldCode::FirstKomm + 1, work);
        return true;
    }
    if (const NumberField field = NumberFieldFor(code)) {
        address.*field = WholeNumber(work);
        return true;
    }
    return false;
}

void SplitString(const QString& text, const QString& separator, QStringList& parts) {
    parts.clear();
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
    parts.append(text.mid(start));
}
