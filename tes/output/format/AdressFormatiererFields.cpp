// Field texts by field code.
#include "AdressFormatierer.h"

#include "FormatText.h"
#include "FormatterDocument.h"
#include "SalutationProtocol.h"
#include "address/Adresse.h"
#include "core/TesCommonObj.h"
#include "history/IOAkten.h"
#include "postal/LandDaten.h"

namespace {
namespace fields {

// Replaces the whole text of a guarded field, so a reader sees that a value exists but not what it
// is.
const QString kProtected = QStringLiteral("** DATENSCHUTZ **");
// Eight characters like a real date, so DateText has to compare with it explicitly; the length
// test alone would print it as 31.12.9999.
const QString kNoDate = QStringLiteral("99991231");
// The country's switches are texts, and only exactly this one counts as set.
const QString kYes = QStringLiteral("1");

// The field as the record holds it under the blank rule.
QString Stored(const QString& field) {
    return StripBlanked(field);
}

// The order of the arguments is the order of preference. A text of blanks counts as filled, which
// is why callers strip their values first. With nothing filled the result is empty.
QString FirstNonEmpty(std::initializer_list<QString> texts) {
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

// Empty parts keep their separator: "Herr", "" and "Berg" give "Herr  Berg" with two blanks.
// BuildFieldText reduces such runs at its end. The flag, not the length of the result, tells the
// first part, so an empty first part leaves a leading blank.
QString JoinedByBlank(std::initializer_list<QString> texts) {
    QString result;
    bool first = true;
    for (const QString& text : texts) {
        if (!first)
            result += QLatin1Char(' ');
        result += text;
        first = false;
    }
    return result;
}

// Any value other than zero is a yes, including -1.
QString YesNo(int32_t value) {
    return value != 0 ? QStringLiteral("j") : QStringLiteral("n");
}

// Only the exact word is changed; "Herr Dr." or "Frau" comes back as it is.
QString WithHerrn(const QString& salutation) {
    return salutation == QLatin1String("Herr") ? QStringLiteral("Herrn") : salutation;
}

// YYYYMMDD as DD.MM.YYYY; no date and any other form give "".
QString DateText(const QString& stored) {
    // 20260514 becomes 14.05.2026. Only the length is tested, not whether the characters are
    // digits or form a real day.
    if (stored.size() != 8 || stored == kNoDate)
        return QString();
    return stored.mid(6, 2) + QLatin1Char('.') + stored.mid(4, 2) + QLatin1Char('.') +
           stored.left(4);
}

// YYYYMMDDHHMMSS as DD.MM.YYYY HH:MM:SS; any other text as stored.
QString StampText(const QString& stored) {
    // 20260514091205 becomes 14.05.2026 09:12:05. Unlike DateText, a text of another length is
    // passed through and not dropped.
    if (stored.size() != 14)
        return stored;
    return stored.mid(6, 2) + QLatin1Char('.') + stored.mid(4, 2) + QLatin1Char('.') +
           stored.left(4) + QLatin1Char(' ') + stored.mid(8, 2) + QLatin1Char(':') +
           stored.mid(10, 2) + QLatin1Char(':') + stored.mid(12, 2);
}

// An amount in hundredths with two decimals, right-aligned to eight characters. Computed on
// whole numbers: a single-precision product would print 99999999 as 1000000.00.
QString AmountText(int32_t hundredths, QChar decimalPoint) {
    // Widened to 64 bits first, because the smallest 32-bit number has no positive counterpart in
    // 32 bits.
    const int64_t value = hundredths;
    const int64_t magnitude = value < 0 ? -value : value;
    // The sign is written separately, as -5 / 100 is 0 and would lose it: -5 gives "-0,05", padded
    // on the left to eight characters. Longer results are not cut: 99999999 gives the nine
    // characters of "999999,99".
    QString text = value < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100) + decimalPoint +
            QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return text.rightJustified(8, QLatin1Char(' '));
}

// The fields that are shown as stored, by code.
const QString* StoredField(const CAdresse& a, int code) {
    // Returns a pointer into the record, valid as long as the address is, or null for a code that
    // needs its text built. BuildFieldText asks here first, so a code listed here never reaches
    // its switch.
    switch (code) {
    case 5:
        return &a.FIRMA;
    case 6:
        return &a.FIRMA2;
    case 7:
        return &a.FIRMA3;
    case 8:
        return &a.ABTEILUNG;
    case 9:
        return &a.GEBAEUDE;
    case 12:
        return &a.ANREDE;
    case 14:
        return &a.BERUF;
    case 15:
        return &a.POSITION;
    case 17:
        return &a.TITEL;
    case 18:
        return &a.TITEL2;
    case 19:
        return &a.VORNAME;
    case 20:
        return &a.NAME;
    case 22:
        return &a.LANDKENNUNG;
    case 23:
        return &a.LAND;
    case 24:
        return &a.STAAT;
    case 25:
        return &a.STRASSE;
    case 27:
        return &a.PLZ;
    case 29:
        return &a.ORT;
    case 31:
        return &a.STRZUSATZ;
    case 33:
        return &a.PPLZ;
    case 34:
        return &a.PFORT;
    case 35:
        return &a.GPLZ;
    case 36:
        return &a.GKORT;
    case 37:
        return &a.SONSTIGES;
    case 38:
        return &a.FILIALEVON;
    case 39:
        return &a.BANK1;
    case 40:
        return &a.KONTO1;
    case 41:
        return &a.BLZ1;
    case 42:
        return &a.BANK2;
    case 43:
        return &a.KONTO2;
    case 44:
        return &a.BLZ2;
    case 53:
        return &a.IDNUMMERF;
    case 58:
        return &a.ANREDE2;
    case 60:
        return &a.BERUF2;
    case 61:
        return &a.POSITION2;
    case 63:
        return &a.TITEL21;
    case 64:
        return &a.TITEL22;
    case 65:
        return &a.VORNAME2;
    case 66:
        return &a.NAME2;
    case 74:
        return &a.CREATEUSER;
    case 75:
        return &a.MODIFYUSER;
    case 82:
        return &a.IDNUMMERV;
    default:
        return nullptr;
    }
}

// Called only for 49 to 52, 54 and 55, so the default stands for 55. A new amount code needs its
// own case, or it would silently show ZIELV.
int32_t Amount(const CAdresse& a, int code) {
    switch (code) {
    case 49:
        return a.SKONTOF;
    case 50:
        return a.SKONTOV;
    case 51:
        return a.RABATTF;
    case 52:
        return a.RABATTV;
    case 54:
        return a.ZIELF;
    default:
        return a.ZIELV;
    }
}

// Called only for 45 to 48; the default stands for 48. The reference points into the record.
const QString& Date(const CAdresse& a, int code) {
    switch (code) {
    case 45:
        return a.DATUM1;
    case 46:
        return a.DATUM2;
    case 47:
        return a.DATUM3;
    default:
        return a.DATUM4;
    }
}

} // namespace fields
} // namespace

// Without a country the expanded postal forms stay off, so the block order passed here has no
// effect. Privacy is applied.
QString CAdressFormatierer::GetFieldText(const CAdresse& address, int code) {
    return BuildFieldText(nullptr, address, code, QStringLiteral("SPG"), true);
}

// As GetFieldText, but with protect false the caller gets guarded fields in clear text.
QString CAdressFormatierer::GetFieldTextEx(const CAdresse& address, int code, bool protect) {
    return BuildFieldText(nullptr, address, code, QStringLiteral("SPG"), protect);
}

QString CAdressFormatierer::GetFieldTextForCountry(const CAdresse& address, int code,
                                                   const QString& blockOrder) {
    // The country found by the address's code is written into the member m_pLand, which every call
    // overwrites; nothing should keep a pointer to it across calls.
    m_pLandTable->LookUp(StripBlanked(address.LANDKENNUNG), m_pLand.get());
    return BuildFieldText(m_pLand.get(), address, code, blockOrder, true);
}

// For a caller that already holds the country, so no lookup takes place and m_pLand stays
// untouched. A null country gives the same result as GetFieldText.
QString CAdressFormatierer::GetFieldTextWithCountry(const CLandDaten* pCountry,
                                                    const CAdresse& address, int code,
                                                    const QString& blockOrder) {
    return BuildFieldText(pCountry, address, code, blockOrder, true);
}

// All public variants end here. The text comes from the stored field, the phone entry, the
// attribute flag or the switch, in this order; then runs of blanks are reduced, and last the
// privacy check may replace it. A field without content or an unknown code gives an empty text.
QString CAdressFormatierer::BuildFieldText(const CLandDaten* pCountry, const CAdresse& address,
                                           int code, const QString& blockOrder, bool protect) {
    using namespace fields;
    const CAdresse& a = address;
    // The expanded postal fields need both switches of their variant set in the country.
    const bool expandedPostcode = pCountry && pCountry->PFPLZ == kYes && pCountry->GKPLZ == kYes;
    // Each flag implies a country that is not null, so the code behind it may dereference pCountry
    // without a test of its own.
    const bool expandedCity = pCountry && pCountry->PFORT == kYes && pCountry->GKORT == kYes;
    // Shared by the codes 28, 72 and 73, so the single field and the combined lines agree. Without
    // expansion the first filled one of PLZ, PPLZ and GPLZ is taken.
    const auto postcode = [&] {
        if (expandedPostcode)
            return GetExpandedPostcode(*pCountry, a, blockOrder);
        return FirstNonEmpty({TrimmedStart(Stored(a.PLZ)), Stored(a.PPLZ), Stored(a.GPLZ)});
    };
    // The counterpart for ORT, PFORT and GKORT. It depends on its own flag, so a country may
    // expand the postcode and not the city, or the reverse.
    const auto city = [&] {
        if (expandedCity)
            return GetExpandedCity(*pCountry, a, blockOrder);
        return FirstNonEmpty({TrimmedStart(Stored(a.ORT)), Stored(a.PFORT), Stored(a.GKORT)});
    };

    // The code the privacy check is asked about. It differs from the field code only for
    // attributes, whose field code is a position in the document's list.
    int privacyCode = code;
    QString text;
    if (const QString* field = StoredField(a, code)) {
        text = Stored(*field);
    } else if (code >= 201 && code <= 225) {
        // Codes 201 to 225 are entries 1 to 25, so 203 reads Komm(3). Entries that are not phone
        // numbers pass through here too; FormatPhoneNumber leaves a text without a leading plus
        // alone.
        text = FormatPhoneNumber(Stored(*a.Komm(code - 200)));
    } else if (code >= 250) {
        // With attributeNumbers {5, 9}, code 251 is position 1 and thus attribute 9, and privacy
        // is asked about 259. Without a document, or past the end of the list, the position itself
        // is the number. A flag that is not set leaves the text empty.
        const int i = code - 250;
        const int n =
            m_pDoc && i < m_pDoc->attributeNumbers.size() ? m_pDoc->attributeNumbers.at(i) : i;
        // Privacy knows an attribute flag by the attribute's own number.
        if (formattext::AttributeSet(a.ATTRNR1, a.ATTRNR2, n)) {
            text = QStringLiteral("X");
            privacyCode = 250 + n;
        }
    } else {
        switch (code) {
        case 1:
            text = QString::number(a.TESNR);
            break;
        case 2:
            text = Stored(a.ADRESSE).trimmed();
            break;
        case 3:
            if (a.ART >= 6) {
                // A protocol form of address is labelled with the entry's title.
                const int entry = Protocol().FindId(quint32(a.ART - 6));
                text = Protocol().m_Titles.value(entry);
            } else if (m_pDoc) {
                // Negative kinds are shown as kind 0. Without a document there are no names and
                // the field stays empty.
                text = m_pDoc->kindNames.value(a.ART > 0 ? a.ART : 0);
            }
            break;
        case 4:
            // Shown one higher than stored, so 0 prints as 1. The sum is made in 64 bits so that
            // the largest stored value cannot overflow.
            text = QString::number(int64_t(a.STUFE) + 1);
            break;
        case 10:
            text = GetLetterSalutation(a, 1);
            break;
        case 11:
            text = GetExpandedLetterSalutation(a, 1);
            break;
        case 13:
            text = WithHerrn(Stored(a.ANREDE));
            break;
        case 16:
            text = GetExpandedPosition(a, 1);
            break;
        case 21:
            text = GetExpandedSuffix(a, 1);
            break;
        case 26:
            // The street follows the postcode flag; there is no separate one for it.
            if (expandedPostcode) {
                text = GetExpandedStreet(*pCountry, a, blockOrder);
            } else {
                text = TrimmedStart(Stored(a.STRASSE));
                const QString poBox = Stored(a.POSTFACH);
                // A street always wins. Only without one is the post office box shown, preceded by
                // the country's word for it, or as the bare number when no country is given.
                if (text.isEmpty() && !poBox.isEmpty())
                    text = pCountry ? Stored(pCountry->POSTFACHNAME) + QLatin1Char(' ') + poBox
                                    : poBox;
            }
            break;
        case 28:
            text = postcode();
            break;
        case 30:
            text = city();
            break;
        case 32:
            // Needs only a country, not its expansion switches, unlike the codes 26, 28 and 30.
            text = pCountry ? GetExpandedPOBox(*pCountry, a) : Stored(a.POSTFACH);
            break;
        case 45:
        case 46:
        case 47:
        case 48:
            text = DateText(Stored(Date(a, code)));
            break;
        case 49:
        case 50:
        case 51:
        case 52:
            // These four amounts have a decimal comma, 54 and 55 below a decimal point.
            text = AmountText(Amount(a, code), QLatin1Char(','));
            break;
        case 54:
        case 55:
            text = AmountText(Amount(a, code), QLatin1Char('.'));
            break;
        case 56:
            text = GetLetterSalutation(a, 2);
            break;
        case 57:
            text = GetExpandedLetterSalutation(a, 2);
            break;
        case 59:
            text = WithHerrn(Stored(a.ANREDE2));
            break;
        case 62:
            text = GetExpandedPosition(a, 2);
            break;
        case 67:
            text = GetExpandedSuffix(a, 2);
            break;
        case 68:
            text = JoinedByBlank({Stored(a.VORNAME), Stored(a.NAME)});
            break;
        case 69:
            text = JoinedByBlank({Stored(a.NAME), Stored(a.VORNAME)});
            break;
        case 70:
            text = JoinedByBlank({Stored(a.ANREDE), Stored(a.VORNAME), Stored(a.NAME)});
            break;
        case 71:
            text = JoinedByBlank(
                {Stored(a.ANREDE), Stored(a.TITEL), Stored(a.VORNAME), Stored(a.NAME)});
            break;
        case 72:
            // Built from the two helpers, so an expanded postcode or city appears in the combined
            // line as well.
            text = JoinedByBlank({postcode(), city()});
            break;
        case 73:
            text = JoinedByBlank({Stored(a.LANDKENNUNG), postcode(), city()});
            break;
        case 76:
            text = StampText(Stored(a.CREATEDATE));
            break;
        case 77:
            text = StampText(Stored(a.MODIFYDATE));
            break;
        case 78:
            text = YesNo(a.STATUS);
            break;
        case 79:
            text = YesNo(a.LOKAL);
            break;
        case 80:
            text = YesNo(a.PRIVAT);
            break;
        case 83:
            text = YesNo(a.VARIANTE);
            break;
        case 84:
            text = JoinedByBlank({Stored(a.FIRMA), Stored(a.FIRMA2), Stored(a.FIRMA3)});
            break;
        case 85:
            if (m_pDoc)
                text = m_pDoc->CurrentProcessName();
            break;
        case 86:
            // Reads from the database on each call for this code, and only when a process is
            // current (-1 means none) and a connection exists. Any result other than 1 leaves the
            // text empty.
            if (m_pDoc && m_pDoc->CurrentProcess() != -1 && m_pDB1) {
                CIOAkten files(m_pLogIn, m_pDB1, CTesCommonObj::LockRows, 5000);
                if (files.ReadForAdresse(m_pDoc->CurrentProcess(), a.TESNR) == 1)
                    text = files.GetAkteBez();
            }
            break;
        default:
            // 81, 87 to 200, 226 to 249 and negative codes have no text.
            break;
        }
    }

    // Runs of up to four blanks end as one.
    formattext::CollapseBlanks(text, 2);

    // Covers the four dates, the phone entries and the attributes; the codes 226 to 249 also fall
    // in the range but have no text.
    const bool guarded = (code >= 45 && code <= 48) || code > 200;
    // An empty field stays empty and does not show the marker. GetSchutz belongs to the document,
    // so without one no text is replaced.
    if (protect && guarded && !text.isEmpty() && m_pDoc &&
        m_pDoc->GetSchutz(privacyCode, address) != 0)
        text = kProtected;
    return text;
}

QString CAdressFormatierer::FormatPhoneNumber(const QString& text) const {
    // Users with function 167 see numbers as typed. Without a document the number is formatted.
    const bool keepAsTyped = m_pDoc && m_pDoc->IsFunctionAllowed(167);
    // The test for empty has to come before at(0), which must not be called on an empty text.
    if (keepAsTyped || text.isEmpty() || text.at(0) != QLatin1Char('+'))
        return text;
    QString result = text;
    if (result.contains(QLatin1Char('(')) && result.contains(QLatin1Char(')'))) {
        // Blanks go first, so that the parentheses alone decide the groups: "+49 (89) 123 45"
        // becomes "+49(89)12345" and then "+49 89 12345".
        result.remove(QLatin1Char(' '));
        result.replace(QLatin1Char(')'), QLatin1Char(' '));
        result.replace(QLatin1Char('('), QLatin1Char(' '));
    } else if (!result.contains(QLatin1Char(' ')) && result.size() > 9) {
        // Country code, then the first digits of the subscriber number as the area.
        const bool nanp = result.startsWith(QLatin1String("+1"));
        // "+49891234567" becomes "+49 891234567" and then "+49 8912 34567": the second position
        // already counts the blank just inserted and leaves four digits between the two. The
        // length test above keeps both positions inside the text, and a number that already has
        // blanks is not regrouped.
        result.insert(nanp ? 2 : 3, QLatin1Char(' '));
        result.insert(nanp ? 7 : 8, QLatin1Char(' '));
    }
    return result;
}
