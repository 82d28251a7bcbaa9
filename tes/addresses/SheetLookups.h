#pragma once
// The lookup lists the address sheet offers in its combos and reads its names from, as one
// read-only set of records. The document fills it as a sheet opens (and after the lookup tables
// were edited); everybody else only reads it.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CExDatabase;
class CIOLandDaten;
class CLogIn;

class CSheetLookups {
public:
    struct Country {
        QString key;  // the country code (ID)
        QString name; // LAND
    };
    // A country's layout by its code: the P.O.-box label and the six switches (STRASSENKONV,
    // ORTKONV, PFPLZ, PFORT, GKPLZ, GKORT, a blank for an empty one).
    struct CountryLayout {
        QString key;
        QString label;
        QString name;
        QString switches;
    };
    struct Attribute {
        int32_t number = 0;
        int32_t level = 0;
        int32_t onceOnly = 0; // 1 for "j"
        QString name;
    };
    // Salutations name the letter salutation that goes with them.
    struct Salutation {
        int32_t number = 0;
        int32_t letterSalutation = 0;
        QString name;
    };
    struct Title {
        int32_t number = 0;
        QString shortForm;
        QString longForm;
    };
    // Letter salutations, positions, professions and additions.
    struct Entry {
        int32_t number = 0;
        QString name;
    };

    // By name, for the country combo.
    QList<Country> countries;
    // By code, for the country-code combo.
    QList<CountryLayout> countryLayouts;
    // By name.
    QList<Attribute> attributes;
    QList<Entry> letterSalutations;
    QList<Salutation> salutations;
    QList<Entry> positions;
    QList<Entry> professions;
    QList<Title> titles;
    QList<Entry> additions;
    // Names of the link output formats of the address context menu.
    QStringList linkFormatNames;

    // The lists a combo of the sheet offers, each read by itself when its list opens.
    enum class List {
        LetterSalutations,
        Salutations,
        Positions,
        Professions,
        Titles,
        Additions,
        Countries
    };

    // Each reader replaces its list by the table's rows; a table without rows leaves it empty.
    // With `loaded`, a country table read a moment before, the layouts come from its copy.
    void ReadCountries(CExDatabase* db, CLogIn* login, const CIOLandDaten* loaded = nullptr);
    // `read`: the rows of CIOAttribute::BulkListPart from a batch read; null: read here.
    void ReadAttributes(CExDatabase* db, const QList<QStringList>* read = nullptr);
    void ReadLetterSalutations(CExDatabase* db);
    void ReadSalutations(CExDatabase* db);
    void ReadPositions(CExDatabase* db);
    void ReadProfessions(CExDatabase* db);
    void ReadTitles(CExDatabase* db);
    void ReadAdditions(CExDatabase* db);
    // One list by its reader; the countries with their layouts.
    void Read(List list, CExDatabase* db, CLogIn* login);

    // The names of one list of entries, in its order.
    static QStringList Names(const QList<Entry>& entries);
    QStringList AttributeNames() const;
    QList<int32_t> AttributeNumbers() const;
    QStringList CountryNames() const;
    QStringList CountryLayoutKeys() const;
    QStringList SalutationNames() const;
    QStringList TitleShortForms() const;
    // The index of the letter salutation of that number; -1 when there is none.
    int LetterSalutationIndex(int32_t number) const;
};
