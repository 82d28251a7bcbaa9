#pragma once
// The values of one contact of a personal-information program as fields of an address: the
// field setter every value passes through, the title text as salutation, letter salutation
// and titles, a postal address as street, post-office box and postcode fields by the
// country's rules, each communication entry in the stock's kind of its role (phone, mobile,
// fax, pager, e-mail, web, messenger; private or business where the stock has both),
// categories as attributes and the contact's notes as notes. A role without any kind gets
// one created in the import (not in the test run); created kinds and attributes stay whatever
// happens later.

#include "history/Notiz.h"
#include "lookup/KommRole.h"
#include "postal/CountryResolver.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CAdresse;
class CExDatabase;
class CImportProtocol;
class CLogIn;

class CContactFieldMapping {
public:
    enum { MaxAttributes = 500, NoteLength = 1000 };
    // Marks inside a split street text where one of its lines ended; never stored.
    static constexpr QChar LineMark = QChar(0xE000);

    struct Title {
        QString salutation;
        QString letterSalutation;
        QString title1;
        QString title2;
        QString rest; // words that are neither, in their order
    };
    struct Postal {
        QString LANDKENNUNG, LAND, STRASSE, POSTFACH, STRZUSATZ, PLZ, ORT, PPLZ, PFORT, GPLZ, GKORT;
        // A country text that names no country of the stock: kept in LAND without a code.
        bool unknownCountry = false;
    };
    // A communication kind of the stock and its role.
    struct Kind {
        int number = 0;
        KommRole::Kind role;
    };

    CContactFieldMapping(CExDatabase* pDB, CLogIn* pLogIn, CImportProtocol* protocol);

    // The look-up lists of the current database: salutations with their letter salutations,
    // titles ("Prof." behind them), countries (a row for "USA" at the end), attributes and
    // communication kinds by priority. False when a list could not be read.
    bool Load();

    // One value into the address: line breaks and tabs become blanks, an empty value sets
    // nothing; a cut value of an assignable field (`targetCodes`/`targetNames`) appends
    // "name > surplus" to the report.
    void SetContactField(CAdresse* adresse, int code, QString value);
    Title SplitTitle(QString title, int gender) const;
    // Outputs that no rule sets keep what they came in with; STRASSE and STRZUSATZ are always
    // set. A street of several lines is its first line with the others as the addition, in
    // order; a post-office box of its own (`poBox`, with or without the country's word for
    // it) is the box.
    void SplitPostalAddress(QString street, const QString& country, const QString& postcode,
                            const QString& city, Postal* postal,
                            const QString& poBox = QString()) const;
    // The stock's kinds with their roles, in priority order; a role of phone, mobile, fax,
    // e-mail or web that no kind plays gets one created (in the import), and one that cannot
    // be created is reported.
    void MapContactMedia(bool testRun);
    // The first kind of the role not in `used` on the entry's side: a private entry takes a
    // private kind and any other a business or plain one where the stock has private kinds of
    // the role, else any kind of it. 0 when none is left.
    int KindFor(KommRole::Role role, bool privateEntry, const QList<int>& used) const;
    // The contact's attribute flags (500 characters) from its categories.
    void CategoriesToAttributes(const QStringList& categories, bool testRun);
    // The text as notes of an address, one per started 1000 characters, numbered from 1.
    QList<CNotiz> ContactNotes(long tesNr, QString text) const;

    // The fields of the current contact whose value was cut to the field's width or freed of
    // control characters: "NAME: note" each, filled by SetContactField.
    QStringList m_changedFields;

    // The option text of the field setter: empty, so that it uses its defaults.
    QString m_strFeldOptionen;
    QList<unsigned> m_targetCodes;
    QStringList m_targetNames;

    QStringList m_arrAnreden;
    QList<int> m_arrAnredeNr;
    QMap<int, QString> m_arrBriefanreden;
    QStringList m_arrTitel;
    QStringList m_arrLandIds, m_arrLaender, m_arrPostfachNamen, m_arrPFPLZ, m_arrGKPLZ;
    QList<int> m_arrAttrNr;
    QStringList m_arrAttrNamen;
    QList<int> m_arrKommNr;
    QStringList m_arrKommNamen;

    QList<Kind> m_kinds;
    CCountryResolver m_countries;
    QString m_strAttributFlags;
    // Cut values and shortened attribute names of the run.
    QStringList m_arrBericht;
    // Attributes created in this run.
    int m_newAttributes = 0;

private:
    QString Now() const;
    static void PostcodeAndCity(bool pfplz, bool gkplz, const QString& postcode,
                                const QString& city, Postal* p);

    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
    CImportProtocol* m_protocol;
};
