// Expanded postal fields, block order, positions, suffixes and titles.
#include "format/AdressFormatierer.h"

#include "format/FormatText.h"

#include "address/Adresse.h"
#include "format/FormatterDocument.h"
#include "postal/LandDaten.h"

namespace {
namespace expanded {

// Each code is followed by a point, so that a code's position divided by 4 is its number - 1.
const QString kBlockOrders = QStringLiteral("PGS.PSG.SPG.SGP.GSP.GPS.");
const QString kFlagSet = QStringLiteral("1");

// The letters of block order 1 to 6; "" for any other number.
QString OrderLetters(int order) {
    if (order < 1 || order > 6)
        return QString();
    return kBlockOrders.mid((order - 1) * 4, 3);
}

} // namespace expanded
} // namespace

int CAdressFormatierer::GetBlockOrder(const CAdresse& address, const QString& code) const {
    // An address that carries a "PLZPrio.<order>" attribute keeps its own order.
    if (m_pDoc) {
        const QList<int>& attributes = m_pDoc->blockOrderAttributes;
        for (int k = 0; k < 6 && k < attributes.size(); ++k) {
            const int a = attributes.at(k);
            if (a <= CAdresse::AttributeCount &&
                formattext::AttributeSet(address.ATTRNR1, address.ATTRNR2, a))
                return k + 1;
        }
    }
    // A code that is not in the list counts as position -1, which gives order 1 as well.
    const qsizetype position = expanded::kBlockOrders.indexOf(code.toUpper());
    return int(position / 4) + 1;
}

QString CAdressFormatierer::GetExpandedStreet(const CLandDaten& country, const CAdresse& address,
                                              const QString& code) const {
    for (const QChar letter : expanded::OrderLetters(GetBlockOrder(address, code))) {
        if (letter == QLatin1Char('P') && !StripBlanked(address.POSTFACH).isEmpty())
            return GetExpandedPOBox(country, address);
        // A large customer has a postcode of its own and no street line.
        if (letter == QLatin1Char('G') && !StripBlanked(address.GPLZ).isEmpty())
            return QString();
        if (letter == QLatin1Char('S') && !StripBlanked(address.STRASSE).isEmpty())
            return GetStreetLines(address);
    }
    return QString();
}

QString CAdressFormatierer::GetExpandedPostcode(const CLandDaten& country, const CAdresse& address,
                                                const QString& code) const {
    const QString poBox = StripBlanked(address.PPLZ);
    const QString large = StripBlanked(address.GPLZ);
    const QString street = StripBlanked(address.PLZ);
    for (const QChar letter : expanded::OrderLetters(GetBlockOrder(address, code))) {
        if (letter == QLatin1Char('P') && !poBox.isEmpty() && country.PFPLZ == expanded::kFlagSet)
            return poBox;
        if (letter == QLatin1Char('G') && !large.isEmpty() && country.GKPLZ == expanded::kFlagSet)
            return large;
        if (letter == QLatin1Char('S') && !street.isEmpty())
            return street;
    }
    return QString();
}

QString CAdressFormatierer::GetExpandedCity(const CLandDaten& country, const CAdresse& address,
                                            const QString& code) const {
    const QString poBox = StripBlanked(address.PFORT);
    const QString large = StripBlanked(address.GKORT);
    const QString street = StripBlanked(address.ORT);
    for (const QChar letter : expanded::OrderLetters(GetBlockOrder(address, code))) {
        if (letter == QLatin1Char('P') && !poBox.isEmpty() && country.PFORT == expanded::kFlagSet)
            return poBox;
        if (letter == QLatin1Char('G') && !large.isEmpty() && country.GKORT == expanded::kFlagSet)
            return large;
        if (letter == QLatin1Char('S') && !street.isEmpty())
            return street;
    }
    return QString();
}

QString CAdressFormatierer::GetExpandedPOBox(const CLandDaten& country,
                                             const CAdresse& address) const {
    const QString number = StripBlanked(address.POSTFACH);
    if (number.isEmpty())
        return QString();
    QString name = StripBlanked(country.POSTFACHNAME);
    if (name.isEmpty())
        name = QStringLiteral("POB");
    return name + QLatin1Char(' ') + number;
}

QString CAdressFormatierer::GetStreetLines(const CAdresse& address) const {
    QString lines = StripBlanked(address.STRASSE);
    const QString supplement = StripBlanked(address.STRZUSATZ);
    if (!supplement.isEmpty()) {
        if (!lines.isEmpty())
            lines += QLatin1Char('\n');
        lines += supplement;
    }
    return lines;
}

QString CAdressFormatierer::GetExpandedPosition(const CAdresse& address, int person) const {
    ReadLookupLists();
    const QString position = StripBlanked(person == 2 ? address.POSITION2 : address.POSITION);
    if (position.isEmpty())
        return position;
    const qsizetype index = m_PositionTexts.indexOf(position);
    if (index < 0)
        return position;
    const QString inflected = m_PositionInflected.value(index);
    return inflected.isEmpty() ? position : inflected;
}

QString CAdressFormatierer::GetSuffixWithSeparator(const CAdresse& address, int person,
                                                   bool dropLineBreak) const {
    ReadLookupLists();
    const QString suffix = StripBlanked(person == 2 ? address.ZUSATZ2 : address.ZUSATZ);
    // Without a suffix there is nothing to separate.
    if (suffix.isEmpty())
        return suffix;
    const qsizetype index = m_SuffixTexts.indexOf(suffix);
    QString separator = index < 0 ? QString() : m_SuffixSeparators.value(index);
    if (separator.contains(QLatin1Char('\n')) || separator.contains(QLatin1Char('\r')))
        separator = dropLineBreak ? QString() : QStringLiteral("\n");
    else if (separator == QLatin1String("_"))
        // A single blank cannot be stored; "_" stands for it.
        separator = QStringLiteral(" ");
    return separator + suffix;
}

QString CAdressFormatierer::GetExpandedSuffix(const CAdresse& address, int person) const {
    return GetSuffixWithSeparator(address, person, true);
}

namespace {
namespace expanded {

// The stored title of a slot: TITEL/TITEL2 of the main person, TITEL21/TITEL22 of the second.
QString StoredTitle(const CAdresse& address, int slot, int person) {
    if (slot == 1)
        return StripBlanked(person == 2 ? address.TITEL21 : address.TITEL);
    if (slot == 2)
        return StripBlanked(person == 2 ? address.TITEL22 : address.TITEL2);
    return QString();
}

// The title in the chosen form of its table entry; its status may leave it out.
QString TitleForm(const QString& title, int slot, const QStringList& shortTitles,
                  const QStringList& longTitles, const QList<int>& status, bool longForm) {
    // An empty title must not pick up an entry whose other form is empty.
    if (title.isEmpty())
        return QString();
    for (qsizetype i = 0; i < shortTitles.size() && i < longTitles.size(); ++i) {
        if (shortTitles.at(i) != title && longTitles.at(i) != title)
            continue;
        const int titleStatus = status.value(i, 1);
        if (titleStatus == 0 || (titleStatus == 1 && slot == 2))
            return QString();
        const QString form = longForm ? longTitles.at(i) : shortTitles.at(i);
        return form.isEmpty() ? title : form;
    }
    return title;
}

} // namespace expanded
} // namespace

QString CAdressFormatierer::GetShortTitle(const CAdresse& address, int slot, int person) const {
    ReadLookupLists();
    return expanded::TitleForm(expanded::StoredTitle(address, slot, person), slot, m_ShortTitles,
                               m_LongTitles, m_TitleStatus, false);
}

QString CAdressFormatierer::GetLongTitle(const CAdresse& address, int slot, int person) const {
    ReadLookupLists();
    return expanded::TitleForm(expanded::StoredTitle(address, slot, person), slot, m_ShortTitles,
                               m_LongTitles, m_TitleStatus, true);
}
