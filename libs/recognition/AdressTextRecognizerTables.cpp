// The lists of the user's lookup tables.
#include "recognition/AdressTextRecognizer.h"

#include "LogIn.h"
#include "OdbcResult.h"
#include "TextTrim.h"
#include "admin/IOFeldnamen.h"
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOBerufe.h"
#include "lookup/IOKommMedien.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "postal/IOLandDaten.h"

namespace {
namespace tables {

// Letter-salutation numbers above this are left out: the list is indexed by number, and a
// stray huge number must not make it grow without bound.
constexpr int kMaxLetterSalutationNo = 9999;

bool Succeeded(int code) {
    return OdbcResult::Succeeded(code);
}

// The role a medium's upper-cased name plays, tested in this order; -1 for none. A name that
// begins with "EMAIL" is decided by the e-mail rule alone.
int RoleOf(const QString& upperName) {
    if (upperName == QLatin1String("TELEFON"))
        return CAdressTextRecognizer::RolePhone;
    if (upperName.contains(QLatin1String("MOBIL")))
        return CAdressTextRecognizer::RoleMobile;
    if (upperName.contains(QStringLiteral("GESCHÄFT")) && upperName.contains(QLatin1String("FON")))
        return CAdressTextRecognizer::RoleBusinessPhone;
    if (upperName.contains(QLatin1String("PRIVAT")) && upperName.contains(QLatin1String("FON")))
        return CAdressTextRecognizer::RolePrivatePhone;
    if (upperName.startsWith(QLatin1String("EMAIL")))
        return CAdressTextRecognizer::RoleMail;
    if (upperName == QLatin1String("FAX") || upperName == QLatin1String("TELEFAX"))
        return CAdressTextRecognizer::RoleFax;
    if (upperName.contains(QLatin1String("INTERNET")))
        return CAdressTextRecognizer::RoleWeb;
    return -1;
}

} // namespace tables
} // namespace

void CAdressTextRecognizer::LoadTables() {
    // Field names: the caption in the user's language, or a communication field's medium.
    {
        CIOFeldnamen fieldTable(m_pDb);
        CIOKommMedien mediumTable(m_pDb);
        const int language = m_pLogIn ? int(m_pLogIn->Sprache) : 1;
        QList<uint32_t> numbers;
        fieldTable.List1(3, numbers);
        for (uint32_t number : numbers) {
            if (number >= uint32_t(FieldCount))
                continue;
            const int code = int(number);
            CFeldname field;
            if (!tables::Succeeded(fieldTable.Read(language, code, &field)))
                continue;
            QString name;
            if (StripBlanked(field.Nutzung).startsWith(QLatin1Char('k'))) {
                CKommMedium medium;
                if (code > 200 && tables::Succeeded(mediumTable.Read(code - 200, &medium)) &&
                    medium.KommNr != 0)
                    name = WithoutLeadingBlanks(StripBlanked(medium.KommBez));
            } else {
                name = StripBlanked(field.OriginalFeldBez);
            }
            if (!name.isEmpty())
                m_lookup.fieldNames[code] = name;
        }
    }

    // Salutations with the number of their default letter salutation.
    {
        CIOAnreden table(m_pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CAnrede row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            m_lookup.salutations.append(StripBlanked(row.AnredeBez));
            m_lookup.salutationLetterNos.append(int(row.BANr));
        }
    }

    // Letter salutations at the index of their number.
    {
        CIOBAnreden table(m_pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CBAnrede row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            const int number = int(row.BANr);
            if (number < 0 || number > tables::kMaxLetterSalutationNo)
                continue;
            if (m_lookup.letterSalutations.size() <= number)
                m_lookup.letterSalutations.resize(number + 1);
            m_lookup.letterSalutations[number] = StripBlanked(row.BABez);
        }
    }

    // Titles; the built-in "Prof." follows them.
    {
        CIOTitel table(m_pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CTitel row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            m_lookup.titles.append(StripBlanked(row.TitelKurzBez));
        }
    }

    // Positions (with their written-out form) and professions: such a line of a signature
    // belongs in its own field, not in the name.
    {
        CIOPositionen table(m_pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CPosition row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            for (const QString& text : {StripBlanked(row.PositionBez), StripBlanked(row.PosGebBez)})
                if (!text.isEmpty())
                    m_lookup.positions.append(text);
        }
    }
    {
        CIOBerufe table(m_pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CBeruf row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            const QString text = StripBlanked(row.BerufBez);
            if (!text.isEmpty())
                m_lookup.professions.append(text);
        }
    }

    // Countries: the eight lists stay parallel, so a row that cannot be read is left out whole.
    {
        CIOLandDaten table(m_pDb, m_pLogIn);
        QStringList ids;
        table.ListIds(&ids);
        for (const QString& id : ids) {
            CLandDaten row;
            if (!tables::Succeeded(table.Read1(id, &row)))
                continue;
            m_lookup.countryIds.append(StripBlanked(id));
            m_lookup.countryPoBoxNames.append(StripBlanked(row.POSTFACHNAME));
            m_lookup.countryNames.append(StripBlanked(row.LAND));
            m_lookup.countryOldIds.append(StripBlanked(row.OLDID));
            m_lookup.countryPfPlzFlags.append(StripBlanked(row.PFPLZ));
            m_lookup.countryGkPlzFlags.append(StripBlanked(row.GKPLZ));
            m_lookup.countryIso2.append(StripBlanked(row.KENNZ));
            m_lookup.countryTownForms.append(StripBlanked(row.ORTKONV));
        }
    }

    // Medium roles, by the media's priority: the first medium that passes a role's test keeps
    // it, so that the shipped "Mobil" and "Internet" are not displaced by their private twins
    // further down; the e-mail role belongs to the first medium named exactly EMAIL. Names are
    // compared without hyphens: the shipped medium is written "E-Mail".
    {
        CIOKommMedien table(m_pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        bool exactMail = false;
        for (uint32_t key : keys) {
            CKommMedium row;
            // Only media 1 to 25 name a communication field; another number would point the
            // role's result index past the result record.
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)) || row.KommNr < 1 ||
                row.KommNr > CIOKommMedien::MaxKinds)
                continue;
            const QString upperName = StripBlanked(row.KommBez).toUpper().remove(QLatin1Char('-'));
            const int role = tables::RoleOf(upperName);
            if (role < 0 || (role != RoleMail && m_lookup.mediumBySlot[role] != 0))
                continue;
            if (role == RoleMail) {
                if (upperName != QLatin1String("EMAIL") || exactMail)
                    continue;
                exactMail = true;
            }
            m_lookup.mediumBySlot[role] = int(row.KommNr);
            m_lookup.mediumStatusBySlot[role] = int(row.KommStatus);
        }
    }
}
