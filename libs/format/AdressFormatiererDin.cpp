// The DIN 5008 address block.
#include "format/AdressFormatierer.h"

#include "LogIn.h"
#include "address/Adresse.h"
#include "format/FormatText.h"
#include "postal/IOLandDaten.h"
#include "postal/LandDaten.h"

namespace {
namespace din {

// A department and its building longer than this go on two lines.
constexpr int kDepartmentWidth = 40;
const QString kFlagSet = QStringLiteral("1");

} // namespace din
} // namespace

QString CAdressFormatierer::GetDIN5008Block(const CLogIn* pLogIn, const CAdresse& address, int mode,
                                            const QString& blockOrder) {
    if (!pLogIn)
        return QString();

    const QString countryCode = StripBlanked(address.LANDKENNUNG);
    CountryTable().LookUp(countryCode, m_pLand.get());
    // A reference into the formatter's shared record, read down to the town line. A step added in
    // between that looks up another country would change the conventions halfway through the
    // block, and whoever holds CountryRecord() finds this address's country there afterwards.
    const CLandDaten& country = *m_pLand;
    const bool personal = mode == DinPersonal;

    QString company = GetCompanyLines(address);
    // Only a business block that has company lines tells GetPersonLines that a company stands with
    // the persons; the country record decides whether the surname comes first.
    QString persons =
        GetPersonLines(address, !company.isEmpty() && !personal, country.WINDOWSPOINTER == 1);
    // The line feed goes to whichever part comes first, and only when both have text, so the joins
    // in the default case need no separator of their own.
    if (!company.isEmpty() && !persons.isEmpty()) {
        if (personal)
            persons += QLatin1Char('\n');
        else
            company += QLatin1Char('\n');
    }

    QString block;
    switch (address.ART) {
    case 1:
    case 4:
        block = persons;
        break;
    case 2:
        block = Message(342) + QLatin1Char('\n') + persons;
        break;
    case 3:
        block = Message(376) + QLatin1Char('\n') + persons;
        break;
    default:
        // Companies, extreme addresses and protocol forms; a negative kind has no name part.
        if (address.ART >= 0)
            block = personal ? persons + company : company + persons;
        break;
    }

    // Countries with postcodes of their own for P.O. boxes or large customers print only the
    // variant of the block order; the others print the P.O. box above the street.
    QString poBox, street, postcode, city;
    // One of the two switches is enough here, while BuildFieldText asks for both.
    if (country.PFPLZ == din::kFlagSet || country.GKPLZ == din::kFlagSet) {
        // All three get the same block order, but each tests its own columns: with PSG in force, a
        // POSTFACH without a PPLZ gives the P.O. box line together with the postcode of the
        // street.
        street = GetExpandedStreet(country, address, blockOrder);
        postcode = GetExpandedPostcode(country, address, blockOrder);
        city = GetExpandedCity(country, address, blockOrder);
    } else {
        poBox = GetExpandedPOBox(country, address);
        street = GetStreetLines(address);
        postcode = StripBlanked(address.PLZ);
        city = StripBlanked(address.ORT);
    }
    if (!poBox.isEmpty())
        block += QLatin1Char('\n') + poBox;
    if (!street.isEmpty())
        block += QLatin1Char('\n') + street;
    block += QLatin1Char('\n');

    // Compared exactly, case included, so an address without a country code counts as foreign
    // unless the login's code is empty too.
    const bool foreign = countryCode != pLogIn->Landkennung;
    QString countryLine = TrimmedStart(StripBlanked(address.LAND));
    if (countryLine.isEmpty())
        countryLine = StripBlanked(country.LAND);
    // At home no country line is printed. Abroad the line carries its own leading line feed, so
    // the forms below can append it unconditionally and an empty one adds nothing.
    if (!foreign)
        countryLine.clear();
    else if (!countryLine.isEmpty())
        countryLine.prepend(QLatin1Char('\n'));
    const QString stateStored = TrimmedStart(StripBlanked(address.STAAT));
    QString state = stateStored.isEmpty() ? QString() : stateStored + QLatin1Char(' ');
    if (foreign) {
        countryLine = countryLine.toUpper();
        city = city.toUpper();
        state = state.toUpper();
    }
    const QString oldId = StripBlanked(country.OLDID);

    bool ok = false;
    int form = StripBlanked(country.ORTKONV).toInt(&ok);
    if (!ok)
        form = 0;
    // For postcode 80331, town München and OLDID D on an address abroad, form 0 gives 80331
    // MÜNCHEN, form 3 D-80331 MÜNCHEN, form 4 MÜNCHEN-80331 and form 6 MÜNCHEN, D-80331. At home
    // forms 3 and 6 leave out the D- prefix.
    switch (form) {
    case 0:
        block += postcode.isEmpty() ? city + countryLine
                                    : postcode + QLatin1Char(' ') + city + countryLine;
        break;
    case 1:
        // The state brings its own trailing blank, so a missing one still leaves a single blank
        // between town and postcode: CHICAGO IL 60601 or CHICAGO 60601.
        block += city.isEmpty() ? postcode + countryLine
                                : city + QLatin1Char(' ') + state + postcode + countryLine;
        break;
    case 2:
        // Town and state, the postcode on a line of its own; the country line stays last.
        block += city;
        // The blank added to the state for form 1 has to go again here. The state is in capitals
        // at home too, unlike the town.
        if (!stateStored.isEmpty())
            block += QStringLiteral(", ") + TrimmedEnd(state).toUpper();
        block += QLatin1Char('\n') + postcode + countryLine;
        break;
    case 3:
        block += (foreign ? oldId + QLatin1Char('-') : QString()) + postcode + QLatin1Char(' ') +
                 city + countryLine;
        break;
    case 4:
        block += city + QLatin1Char('-') + postcode + countryLine;
        break;
    case 5:
        block += city + QLatin1Char('\n') + postcode + countryLine;
        break;
    case 6:
        block += city + QStringLiteral(", ") + (foreign ? oldId + QLatin1Char('-') : QString()) +
                 postcode + countryLine;
        break;
    case 7:
        block += city + QStringLiteral(", ") + postcode + countryLine;
        break;
    default:
        break;
    }
    return block;
}

QString CAdressFormatierer::GetCompanyLines(const CAdresse& address) const {
    QString lines = StripBlanked(address.FIRMA);
    for (const QString* pLine : {&address.FIRMA2, &address.FIRMA3}) {
        const QString line = StripBlanked(*pLine);
        if (!line.isEmpty())
            lines += QLatin1Char('\n') + line;
    }

    // The building follows the department on its line, or on the next when both are too long;
    // a missing part leaves neither a trailing blank nor an empty line.
    const QString department = StripBlanked(address.ABTEILUNG);
    const QString building = StripBlanked(address.GEBAEUDE);
    QString departmentLine = department;
    if (!department.isEmpty() && !building.isEmpty()) {
        // The joining blank counts towards the width: 25 and 14 characters make 40 and stay on one
        // line, 25 and 15 make 41 and are split.
        departmentLine += QLatin1Char(' ') + building;
        if (departmentLine.size() > din::kDepartmentWidth)
            departmentLine = department + QLatin1Char('\n') + building;
    } else if (department.isEmpty()) {
        departmentLine = building;
    }
    departmentLine = TrimmedStart(departmentLine);
    if (!departmentLine.isEmpty())
        lines += QLatin1Char('\n') + departmentLine;
    return lines;
}

int CAdressFormatierer::DinModeFor(const CLogIn& login, const CAdresse& address) {
    // The setting's numbers are not the mode constants: setting 2 means DinBusiness, which is 0,
    // so the value must be mapped and not passed on as a mode.
    switch (login.DinModus) {
    case 1:
        return DinPersonal;
    case 2:
        return DinBusiness;
    default:
        return address.STATUS == 1 ? DinPersonal : DinBusiness;
    }
}
