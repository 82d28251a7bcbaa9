// Field texts by field code.
#include "format/AdressFormatierer.h"

#include "AutomationBus.h"
#include "address/Adresse.h"
#include "core/TesCommonObj.h"
#include "format/FormatText.h"
#include "format/FormatterDocument.h"
#include "format/SalutationProtocol.h"
#include "history/IOAkten.h"
#include "postal/LandDaten.h"

namespace {
namespace fields {

// The same text as the automation answers carry, which its clients recognise.
const QString kProtected = QStringLiteral(TES_AUTOMATION_PRIVACY_MASK);
// The stored value that means no date; DateText shows it as "".
const QString kNoDate = QStringLiteral("99991231");
const QString kYes = QStringLiteral("1");

// The field as the record holds it under the blank rule.
QString Stored(const QString& field) {
    return StripBlanked(field);
}

// The whole list is built before the first test, so every candidate is evaluated even when the
// first one wins. When all are empty the result is "".
QString FirstNonEmpty(std::initializer_list<QString> texts) {
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

// An empty part keeps its separator: "Frau", "" and "Meier" give two blanks between the words.
// BuildFieldText relies on its later collapsing of blanks to bring them down to one.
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

QString YesNo(int32_t value) {
    return value != 0 ? QStringLiteral("j") : QStringLiteral("n");
}

// Only the exact text "Herr" is inflected for the address line; any longer or differently written
// salutation stays as stored.
QString WithHerrn(const QString& salutation) {
    return salutation == QLatin1String("Herr") ? QStringLiteral("Herrn") : salutation;
}

// YYYYMMDD as DD.MM.YYYY; no date and any other form give "".
QString DateText(const QString& stored) {
    // Only the length is tested, not whether the characters are digits or a real date: 20240315
    // becomes 15.03.2024, and any other eight characters are cut up the same way.
    if (stored.size() != 8 || stored == kNoDate)
        return QString();
    return stored.mid(6, 2) + QLatin1Char('.') + stored.mid(4, 2) + QLatin1Char('.') +
           stored.left(4);
}

// YYYYMMDDHHMMSS as DD.MM.YYYY HH:MM:SS; any other text as stored.
QString StampText(const QString& stored) {
    // Unlike DateText, a text of another length is passed through and not dropped. 20240315093005
    // becomes 15.03.2024 09:30:05.
    if (stored.size() != 14)
        return stored;
    return stored.mid(6, 2) + QLatin1Char('.') + stored.mid(4, 2) + QLatin1Char('.') +
           stored.left(4) + QLatin1Char(' ') + stored.mid(8, 2) + QLatin1Char(':') +
           stored.mid(10, 2) + QLatin1Char(':') + stored.mid(12, 2);
}

// An amount in hundredths with two decimals, right-aligned to eight characters. Computed on
// whole numbers: a single-precision product would print 99999999 as 1000000.00.
QString AmountText(int32_t hundredths, QChar decimalPoint) {
    // Widened first, because the smallest 32-bit value has no positive counterpart in 32 bits and
    // negating it there would overflow.
    const int64_t value = hundredths;
    const int64_t magnitude = value < 0 ? -value : value;
    // The sign is written separately, since the whole part of a small negative amount is 0 and
    // would lose it: -50 becomes -0,50 and not 0,50.
    QString text = value < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100) + decimalPoint +
            QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    // A longer text is not cut: 123456789 gives 1234567,89 with its ten characters.
    return text.rightJustified(8, QLatin1Char(' '));
}

// The field of a code shown as stored: one text column in the field-code table.
const QString* StoredField(const CAdresse& a, int code) {
    // The pointer leads into the record itself, so it holds no longer than the address does. It is
    // null for a code without a text column of its own, which callers must either rule out
    // beforehand or test.
    const RecordTextField<CAdresse>* field = AdresseTextFieldOf(code);
    return field ? &(a.*field->field) : nullptr;
}

// The number column of an amount or date code.
int32_t Amount(const CAdresse& a, int code) {
    // The table entry is used without a null test, so the code must be one that has a number
    // column. BuildFieldText calls this only from its amount cases.
    return a.*AdresseNumberFieldOf(code)->field;
}

const QString& Date(const CAdresse& a, int code) {
    // The same precondition as for Amount: a code without a text column would dereference null
    // here.
    return *StoredField(a, code);
}

} // namespace fields
} // namespace

// Without a country the expanded postal variants are off, so the block order passed here has no
// effect and the country table is not touched.
QString CAdressFormatierer::GetFieldText(const CAdresse& address, int code) {
    return BuildFieldText(nullptr, address, code, QStringLiteral("SPG"), true);
}

// With protect false the caller gets the real text even where the privacy check would put the mask
// in its place.
QString CAdressFormatierer::GetFieldTextEx(const CAdresse& address, int code, bool protect) {
    return BuildFieldText(nullptr, address, code, QStringLiteral("SPG"), protect);
}

QString CAdressFormatierer::GetFieldTextForCountry(const CAdresse& address, int code,
                                                   const QString& blockOrder) {
    // Looked up anew at each call, overwriting the shared record that CountryRecord() hands out.
    // To get several fields of one address, GetFieldTextWithCountry with a record already filled
    // saves the repeated lookup.
    CountryTable().LookUp(StripBlanked(address.LANDKENNUNG), m_pLand.get());
    return BuildFieldText(m_pLand.get(), address, code, blockOrder, true);
}

QString CAdressFormatierer::GetFieldTextWithCountry(const CLandDaten* pCountry,
                                                    const CAdresse& address, int code,
                                                    const QString& blockOrder) {
    return BuildFieldText(pCountry, address, code, blockOrder, true);
}

// The code picks one of three ways to the text: phone-like fields, attribute flags or the switch.
// No branch returns early, so every text then passes through the collapsing of blanks and the
// privacy mask; a new case must set text and break to keep that.
QString CAdressFormatierer::BuildFieldText(const CLandDaten* pCountry, const CAdresse& address,
                                           int code, const QString& blockOrder, bool protect) {
    using namespace fields;
    const CAdresse& a = address;
    // The expanded postal fields need both switches of their variant set in the country.
    const bool expandedPostcode = pCountry && pCountry->PFPLZ == kYes && pCountry->GKPLZ == kYes;
    // Tested apart from the postcode's switches, so the two can take different ways: a country
    // with PFPLZ and GKPLZ set but PFORT not set gives the postcode by block order and the town by
    // the first column that has one.
    const bool expandedCity = pCountry && pCountry->PFORT == kYes && pCountry->GKORT == kYes;
    const auto postcode = [&] {
        if (expandedPostcode)
            return GetExpandedPostcode(*pCountry, a, blockOrder);
        // Without the expanded variant the street's postcode wins, then the P.O. box's, then the
        // large customer's: an empty PLZ with PPLZ 80001 shows 80001.
        return FirstNonEmpty({TrimmedStart(Stored(a.PLZ)), Stored(a.PPLZ), Stored(a.GPLZ)});
    };
    const auto city = [&] {
        if (expandedCity)
            return GetExpandedCity(*pCountry, a, blockOrder);
        return FirstNonEmpty({TrimmedStart(Stored(a.ORT)), Stored(a.PFORT), Stored(a.GKORT)});
    };

    int privacyCode = code;
    QString text;
    if (code >= AdressFieldCode::FirstKomm && code <= AdressFieldCode::LastKomm) {
        // Dereferenced without a test, so every code from FirstKomm to LastKomm must have a text
        // column in the field-code table.
        text = FormatPhoneNumber(Stored(*StoredField(a, code)));
    } else if (code >= AdressFieldCode::FirstAttribute) {
        // The code gives a place in the document's list, and the list gives the attribute's
        // number. With attributeNumbers 5, 9, 12, the code FirstAttribute + 2 tests attribute 12,
        // and privacy is asked about FirstAttribute + 12. Without a document, or past the end of
        // the list, the place itself serves as the number.
        const int i = code - AdressFieldCode::FirstAttribute;
        const int n =
            m_pDoc && i < m_pDoc->attributeNumbers.size() ? m_pDoc->attributeNumbers.at(i) : i;
        // Privacy knows an attribute flag by the attribute's own number.
        if (formattext::AttributeSet(a.ATTRNR1, a.ATTRNR2, n)) {
            text = QStringLiteral("X");
            privacyCode = AdressFieldCode::FirstAttribute + n;
        }
    } else {
        switch (code) {
        case AdressFieldCode::TesNr:
            text = QString::number(a.TESNR);
            break;
        case AdressFieldCode::Adresse:
            text = Stored(a.ADRESSE).trimmed();
            break;
        case AdressFieldCode::Art:
            // Kinds from 6 up hold a protocol id plus 6, so kind 8 is the entry with id 2.
            if (a.ART >= 6) {
                // A protocol form of address is labelled with the entry's title.
                const int entry = Protocol().FindId(quint32(a.ART - 6));
                text = Protocol().m_Titles.value(entry);
            } else if (m_pDoc) {
                // A negative kind is named like kind 0, and a kind without a name gives "".
                text = m_pDoc->kindNames.value(a.ART > 0 ? a.ART : 0);
            }
            break;
        case AdressFieldCode::Stufe:
            // Levels are stored from 0 and shown from 1. Widening before the addition keeps the
            // largest stored value from overflowing.
            text = QString::number(int64_t(a.STUFE) + 1);
            break;
        case AdressFieldCode::BAnrede:
            text = GetLetterSalutation(a, 1);
            break;
        case AdressFieldCode::XBriefanrede:
            text = GetExpandedLetterSalutation(a, 1);
            break;
        case AdressFieldCode::XAnrede:
            text = WithHerrn(Stored(a.ANREDE));
            break;
        case AdressFieldCode::XPosition:
            text = GetExpandedPosition(a, 1);
            break;
        case AdressFieldCode::Zusatz:
            text = GetExpandedSuffix(a, 1);
            break;
        case AdressFieldCode::XStrasse:
            // The street has no switches of its own and follows the postcode's, so that a P.O. box
            // or large-customer postcode is not paired with the street line of another variant.
            if (expandedPostcode) {
                text = GetExpandedStreet(*pCountry, a, blockOrder);
            } else {
                // Only STRASSE counts in this branch; the supplement that GetStreetLines puts on a
                // second line is left out, so the text stays on one line. The P.O. box steps in
                // when there is no street.
                text = TrimmedStart(Stored(a.STRASSE));
                const QString poBox = Stored(a.POSTFACH);
                if (text.isEmpty() && !poBox.isEmpty())
                    text = pCountry ? Stored(pCountry->POSTFACHNAME) + QLatin1Char(' ') + poBox
                                    : poBox;
            }
            break;
        case AdressFieldCode::XPLZ:
            text = postcode();
            break;
        case AdressFieldCode::XOrt:
            text = city();
            break;
        case AdressFieldCode::Postfach:
            // With a country the number gets that country's word for a P.O. box, or POB if it has
            // none; without one the bare number is shown.
            text = pCountry ? GetExpandedPOBox(*pCountry, a) : Stored(a.POSTFACH);
            break;
        case AdressFieldCode::Datum1:
        case AdressFieldCode::Datum2:
        case AdressFieldCode::Datum3:
        case AdressFieldCode::Datum4:
            text = DateText(Stored(Date(a, code)));
            break;
        case AdressFieldCode::SkontoF:
        case AdressFieldCode::SkontoV:
        case AdressFieldCode::RabattF:
        case AdressFieldCode::RabattV:
            // These four codes print a decimal comma, the two below a point: 250 appears as 2,50
            // here and as 2.50 there.
            text = AmountText(Amount(a, code), QLatin1Char(','));
            break;
        case AdressFieldCode::ZielF:
        case AdressFieldCode::ZielV:
            text = AmountText(Amount(a, code), QLatin1Char('.'));
            break;
        case AdressFieldCode::BAnrede2:
            text = GetLetterSalutation(a, 2);
            break;
        case AdressFieldCode::XBriefanrede2:
            text = GetExpandedLetterSalutation(a, 2);
            break;
        case AdressFieldCode::XAnrede2:
            text = WithHerrn(Stored(a.ANREDE2));
            break;
        case AdressFieldCode::XPosition2:
            text = GetExpandedPosition(a, 2);
            break;
        case AdressFieldCode::Zusatz2:
            text = GetExpandedSuffix(a, 2);
            break;
        case AdressFieldCode::VornameName:
            text = JoinedByBlank({Stored(a.VORNAME), Stored(a.NAME)});
            break;
        case AdressFieldCode::NameVorname:
            text = JoinedByBlank({Stored(a.NAME), Stored(a.VORNAME)});
            break;
        case AdressFieldCode::AnredeName:
            text = JoinedByBlank({Stored(a.ANREDE), Stored(a.VORNAME), Stored(a.NAME)});
            break;
        case AdressFieldCode::AnredeTitelName:
            // The title goes in as stored, not through GetShortTitle, so a title status that
            // suppresses a title has no effect here and the lookup lists are not needed.
            text = JoinedByBlank(
                {Stored(a.ANREDE), Stored(a.TITEL), Stored(a.VORNAME), Stored(a.NAME)});
            break;
        case AdressFieldCode::PLZOrt:
            text = JoinedByBlank({postcode(), city()});
            break;
        case AdressFieldCode::LandPLZOrt:
            text = JoinedByBlank({Stored(a.LANDKENNUNG), postcode(), city()});
            break;
        case AdressFieldCode::CreateDate:
            text = StampText(Stored(a.CREATEDATE));
            break;
        case AdressFieldCode::ModifyDate:
            text = StampText(Stored(a.MODIFYDATE));
            break;
        case AdressFieldCode::Status:
            text = YesNo(a.STATUS);
            break;
        case AdressFieldCode::Lokal:
            text = YesNo(a.LOKAL);
            break;
        case AdressFieldCode::Privat:
            text = YesNo(a.PRIVAT);
            break;
        case AdressFieldCode::Variante:
            text = YesNo(a.VARIANTE);
            break;
        case AdressFieldCode::Firmen:
            text = JoinedByBlank({Stored(a.FIRMA), Stored(a.FIRMA2), Stored(a.FIRMA3)});
            break;
        case AdressFieldCode::Vorgang:
            if (m_pDoc)
                text = m_pDoc->CurrentProcessName();
            break;
        case AdressFieldCode::Aktenzeichen:
            // -1 means that no process is current. The file reference is fetched through a
            // CIOAkten made anew for each call, and any answer other than 1 leaves the text empty.
            if (m_pDoc && m_pDoc->CurrentProcess() != -1 && m_pDB1) {
                CIOAkten files(m_pLogIn, m_pDB1, CTesCommonObj::LockRows, 5000);
                if (files.ReadForAdresse(m_pDoc->CurrentProcess(), a.TESNR) == 1)
                    text = files.GetAkteBez();
            }
            break;
        default:
            // The other codes of one text column show it as stored; 81, 87 to 200, 226 to 249
            // and negative codes have no text.
            if (const QString* field = StoredField(a, code))
                text = Stored(*field);
            break;
        }
    }

    // Runs of up to four blanks end as one.
    formattext::CollapseBlanks(text, 2);

    // The range is open at the top, so any code from FirstKomm upwards is subject to the privacy
    // check, including ones added later.
    const bool guarded = (code >= AdressFieldCode::Datum1 && code <= AdressFieldCode::Datum4) ||
                         code >= AdressFieldCode::FirstKomm;
    // The check comes last because it needs the finished text: an empty field stays empty and
    // never shows the mask. GetSchutz is asked with the attribute's own number where there is one,
    // and any answer but 0 masks the text.
    if (protect && guarded && !text.isEmpty() && m_pDoc &&
        m_pDoc->GetSchutz(privacyCode, address) != 0)
        text = kProtected;
    return text;
}

QString CAdressFormatierer::FormatPhoneNumber(const QString& text) const {
    const bool keepAsTyped = m_pDoc && m_pDoc->IsFunctionAllowed(167);
    // Only numbers in international form are regrouped; one that does not begin with a plus sign,
    // or any number when the document allows function 167, is returned unchanged.
    if (keepAsTyped || text.isEmpty() || text.at(0) != QLatin1Char('+'))
        return text;
    QString result = text;
    if (result.contains(QLatin1Char('(')) && result.contains(QLatin1Char(')'))) {
        // The typed blanks go first, so that each bracket leaves exactly one: +49 (89) 1234567
        // becomes +49(89)1234567 and then +49 89 1234567.
        result.remove(QLatin1Char(' '));
        result.replace(QLatin1Char(')'), QLatin1Char(' '));
        result.replace(QLatin1Char('('), QLatin1Char(' '));
    } else if (!result.contains(QLatin1Char(' ')) && result.size() > 9) {
        // Country code, then the first digits of the subscriber number as the area.
        const bool nanp = result.startsWith(QLatin1String("+1"));
        result.insert(nanp ? 2 : 3, QLatin1Char(' '));
        // This position already counts the blank inserted before it: +49891234567 becomes +49
        // 891234567 and then +49 8912 34567. The minimum length tested above keeps both positions
        // inside the text, and a number that already has blanks but no pair of brackets never gets
        // here.
        result.insert(nanp ? 7 : 8, QLatin1Char(' '));
    }
    return result;
}
