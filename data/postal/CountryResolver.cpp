/*
 * Turns the text by which another program names a country into the key of a country of the stock.
 * Load fills one list from the table through CIOLandDaten, and Resolve searches that list in
 * stages: the stock's names, its keys and two-letter codes, the ISO table, then the former keys.
 * The first hit ends the search. The ISO table is only a bridge, since a row of it gives a result
 * only where the list holds that country. Until Load or Add has filled the list, nothing resolves.
 */
#include "postal/CountryResolver.h"

#include "postal/IOLandDaten.h"

#include <sql.h>

namespace CountryResolverLocal {

// ISO 3166 codes with the English names (and the usual short forms) other programs write; a
// stock row is found through its two-letter code or its key.
struct IsoCountry {
    const char* iso2;
    const char* iso3;
    const char* names; // separated by "|"
};
// Resolve tries the rows from the top and lets the first match decide, so a name or code should
// stand in one row only.
const IsoCountry kIsoCountries[] = {
    {"DE", "DEU", "Germany|Federal Republic of Germany|BRD"},
    {"AT", "AUT", "Austria|Republic of Austria"},
    {"CH", "CHE", "Switzerland|Swiss Confederation|Suisse|Svizzera"},
    {"LI", "LIE", "Liechtenstein"},
    {"FR", "FRA", "France|French Republic"},
    {"MC", "MCO", "Monaco"},
    {"IT", "ITA", "Italy|Italia"},
    {"SM", "SMR", "San Marino"},
    {"VA", "VAT", "Vatican City|Vatican|Holy See"},
    {"MT", "MLT", "Malta"},
    {"NL", "NLD", "Netherlands|The Netherlands|Holland|Nederland"},
    {"BE", "BEL", "Belgium|Belgique|België"},
    {"LU", "LUX", "Luxembourg"},
    {"DK", "DNK", "Denmark|Danmark"},
    {"SE", "SWE", "Sweden|Sverige"},
    {"NO", "NOR", "Norway|Norge"},
    {"FI", "FIN", "Finland|Suomi"},
    {"IS", "ISL", "Iceland"},
    {"ES", "ESP", "Spain|España"},
    {"AD", "AND", "Andorra"},
    {"PT", "PRT", "Portugal"},
    {"GB", "GBR",
     "United Kingdom|United Kingdom of Great Britain and Northern Ireland|Great Britain|UK|"
     "England|Scotland|Wales|Northern Ireland|Britain"},
    {"IE", "IRL", "Ireland|Republic of Ireland|Eire"},
    {"PL", "POL", "Poland|Polska"},
    {"CZ", "CZE", "Czech Republic|Czechia"},
    {"SK", "SVK", "Slovakia|Slovak Republic"},
    {"HU", "HUN", "Hungary"},
    {"SI", "SVN", "Slovenia"},
    {"HR", "HRV", "Croatia"},
    {"GR", "GRC", "Greece"},
    {"CY", "CYP", "Cyprus"},
    {"EE", "EST", "Estonia"},
    {"LV", "LVA", "Latvia"},
    {"LT", "LTU", "Lithuania"},
    {"RO", "ROU", "Romania"},
    {"BG", "BGR", "Bulgaria"},
    {"RS", "SRB", "Serbia"},
    {"ME", "MNE", "Montenegro"},
    {"BA", "BIH", "Bosnia and Herzegovina|Bosnia-Herzegovina"},
    {"MK", "MKD", "North Macedonia|Macedonia"},
    {"AL", "ALB", "Albania"},
    {"MD", "MDA", "Moldova|Republic of Moldova"},
    {"UA", "UKR", "Ukraine"},
    {"BY", "BLR", "Belarus"},
    {"RU", "RUS", "Russia|Russian Federation"},
    {"TR", "TUR", "Turkey|Türkiye"},
    {"US", "USA", "United States|United States of America|America|U.S.|U.S.A."},
    {"CA", "CAN", "Canada"},
    {"MX", "MEX", "Mexico"},
    {"BR", "BRA", "Brazil|Brasil"},
    {"AR", "ARG", "Argentina"},
    {"AU", "AUS", "Australia"},
    {"NZ", "NZL", "New Zealand"},
    {"ZA", "ZAF", "South Africa"},
    {"IL", "ISR", "Israel"},
    {"AE", "ARE", "United Arab Emirates|UAE"},
    {"IN", "IND", "India"},
    {"SG", "SGP", "Singapore"},
    {"CN", "CHN", "China|People's Republic of China"},
    {"JP", "JPN", "Japan"},
    {"KR", "KOR", "South Korea|Korea|Republic of Korea"},
    {"TW", "TWN", "Taiwan"},
    {"VN", "VNM", "Vietnam|Viet Nam"},
};

// A text compared without case, surrounding blanks and runs of blanks.
QString Key(const QString& text) {
    // Both sides of each comparison in Resolve pass through here: " united   STATES" and "United
    // States" both become "united states".
    return text.simplified().toCaseFolded();
}

} // namespace CountryResolverLocal

// Countries are added only after both reads have succeeded, so a failed Load leaves the list as it
// was. The list is not emptied first: what Add put in earlier stays and is searched first.
bool CCountryResolver::Load(CExDatabase* db, CLogIn* login) {
    CIOLandDaten table(db, login);
    QStringList keys, names;
    // The list ends in "no more rows"; anything else is a failed read.
    if (table.ListById(&keys, &names) != SQL_NO_DATA || !table.BulkLoad())
        return false;
    for (const QString& key : keys) {
        CLandDaten row;
        table.LookUp(key, &row);
        Add({row.GetID(), StripBlanked(row.KENNZ), StripBlanked(row.LAND),
             StripBlanked(row.OLDID)});
    }
    return true;
}

void CCountryResolver::Add(const Country& country) {
    m_countries.append(country);
}

QString CCountryResolver::Resolve(const QString& text) const {
    using namespace CountryResolverLocal;
    const QString wanted = Key(text);
    if (wanted.isEmpty())
        return QString();
    // The stock's own names and keys first: a stock may name a country as no other does.
    for (const Country& c : m_countries) {
        if (Key(c.name) == wanted)
            return c.id;
    }
    for (const Country& c : m_countries) {
        // The wanted text is not empty here, so a country with an empty KENNZ cannot match by
        // accident.
        if (Key(c.id) == wanted || Key(c.iso2) == wanted)
            return c.id;
    }
    for (const IsoCountry& iso : kIsoCountries) {
        bool named =
            Key(QLatin1String(iso.iso2)) == wanted || Key(QLatin1String(iso.iso3)) == wanted;
        // The names hold letters beyond ASCII ("España", "Türkiye") and are therefore decoded as
        // UTF-8, while Latin-1 is enough for the codes.
        for (const QString& name : QString::fromUtf8(iso.names).split(QLatin1Char('|')))
            named = named || Key(name) == wanted;
        if (!named)
            continue;
        // "USA" matches the three-letter code of the row "US", and the stock's country is then the
        // one whose KENNZ is "US" or whose key is "USA".
        for (const Country& c : m_countries) {
            if (Key(c.iso2) == Key(QLatin1String(iso.iso2)) ||
                Key(c.id) == Key(QLatin1String(iso.iso3)))
                return c.id;
        }
        // The text is a known country that the stock lacks. Stopping here keeps a former key of
        // the same letters from turning it into a different country.
        return QString();
    }
    // A former key last ("D", "CH"): single letters are codes of several kinds elsewhere.
    for (const Country& c : m_countries) {
        if (!c.oldId.isEmpty() && Key(c.oldId) == wanted)
            return c.id;
    }
    return QString();
}

// Compares the key exactly, without Key(), so it expects a key as Resolve returns it and not a
// text typed by a user.
QString CCountryResolver::NameOf(const QString& id) const {
    for (const Country& c : m_countries) {
        if (c.id == id)
            return c.name;
    }
    return QString();
}
