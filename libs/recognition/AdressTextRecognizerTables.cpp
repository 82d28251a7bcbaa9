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

void CRecognitionTableLists::Load(CExDatabase* pDb, CLogIn* pLogIn) {
    // Field names: the caption in the user's language, or a communication field's medium.
    {
        CIOFeldnamen fieldTable(pDb);
        CIOKommMedien mediumTable(pDb);
        const int language = pLogIn ? int(pLogIn->Sprache) : 1;
        QList<uint32_t> numbers;
        fieldTable.List1(3, numbers);
        for (uint32_t number : numbers) {
            if (number >= uint32_t(CAdressTextRecognizer::FieldCount))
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
                fieldNames[code] = name;
        }
    }

    // Salutations with the number of their default letter salutation.
    {
        CIOAnreden table(pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CAnrede row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            salutations.append(StripBlanked(row.AnredeBez));
            salutationLetterNos.append(int(row.BANr));
        }
    }

    // Letter salutations at the index of their number.
    {
        CIOBAnreden table(pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CBAnrede row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            const int number = int(row.BANr);
            if (number < 0 || number > tables::kMaxLetterSalutationNo)
                continue;
            if (letterSalutations.size() <= number)
                letterSalutations.resize(number + 1);
            letterSalutations[number] = StripBlanked(row.BABez);
        }
    }

    // Titles; the built-in "Prof." follows them.
    {
        CIOTitel table(pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CTitel row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            titles.append(StripBlanked(row.TitelKurzBez));
        }
    }

    // Positions (with their written-out form) and professions: such a line of a signature
    // belongs in its own field, not in the name.
    {
        CIOPositionen table(pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CPosition row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            for (const QString& text : {StripBlanked(row.PositionBez), StripBlanked(row.PosGebBez)})
                if (!text.isEmpty())
                    positions.append(text);
        }
    }
    {
        CIOBerufe table(pDb);
        QList<uint32_t> keys;
        table.ListIds(&keys);
        for (uint32_t key : keys) {
            CBeruf row;
            if (key == 0 || !tables::Succeeded(table.Read(int(key), &row)))
                continue;
            const QString text = StripBlanked(row.BerufBez);
            if (!text.isEmpty())
                professions.append(text);
        }
    }

    // Countries: the eight lists stay parallel, so a row that cannot be read is left out whole.
    {
        CIOLandDaten table(pDb, pLogIn);
        QStringList ids;
        table.ListIds(&ids);
        for (const QString& id : ids) {
            CLandDaten row;
            if (!tables::Succeeded(table.Read1(id, &row)))
                continue;
            countryIds.append(StripBlanked(id));
            countryPoBoxNames.append(StripBlanked(row.POSTFACHNAME));
            countryNames.append(StripBlanked(row.LAND));
            countryOldIds.append(StripBlanked(row.OLDID));
            countryPfPlzFlags.append(StripBlanked(row.PFPLZ));
            countryGkPlzFlags.append(StripBlanked(row.GKPLZ));
            countryIso2.append(StripBlanked(row.KENNZ));
            countryTownForms.append(StripBlanked(row.ORTKONV));
        }
    }

    // Medium roles, by the media's priority: the first medium that passes a role's test keeps
    // it, so that the shipped "Mobil" and "Internet" are not displaced by their private twins
    // further down; the e-mail role belongs to the first medium named exactly EMAIL. Names are
    // compared without hyphens: the shipped medium is written "E-Mail".
    {
        CIOKommMedien table(pDb);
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
            if (role < 0 || (role != CAdressTextRecognizer::RoleMail && mediumBySlot[role] != 0))
                continue;
            if (role == CAdressTextRecognizer::RoleMail) {
                if (upperName != QLatin1String("EMAIL") || exactMail)
                    continue;
                exactMail = true;
            }
            mediumBySlot[role] = int(row.KommNr);
            mediumStatusBySlot[role] = int(row.KommStatus);
        }
    }
}
