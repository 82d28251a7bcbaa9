#pragma once
// The values of one contact of a personal-information program as fields of an address: the
// field setter every value passes through, the title text as salutation, letter salutation
// and titles, a postal address as street, post-office box and postcode fields by the
// country's rules, the contact's telephone kinds as communication kinds, categories as
// attributes and the contact's notes as notes. Kinds and attributes that are missing are
// created in the import (not in the test run) and stay whatever happens later.

#include "history/Notiz.h"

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
    enum { KindCount = 8, MaxAttributes = 500, NoteLength = 1000 };
    // Marks inside a split street text where one of its lines ended; never stored.
    static constexpr QChar LineMark = QChar(0xE000);

    struct Title {
        QString salutation;
        QString letterSalutation;
        QString title1;
        QString title2;
    };
    struct Postal {
        QString LANDKENNUNG, LAND, STRASSE, POSTFACH, STRZUSATZ, PLZ, ORT, PPLZ, PFORT, GPLZ, GKORT;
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
    // set.
    void SplitPostalAddress(QString street, const QString& country, const QString& postcode,
                            const QString& city, Postal* postal) const;
    // The kind number of each contact telephone kind; a kind without a kind of the database
    // gets one created (in the import), and one that cannot be created is reported and keeps 0.
    void MapContactMedia(bool testRun);
    // The contact's attribute flags (500 characters) from its categories.
    void CategoriesToAttributes(const QStringList& categories, bool testRun);
    // The text as notes of an address, one per started 1000 characters, numbered from 1.
    QList<CNotiz> ContactNotes(long tesNr, QString text) const;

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

    int m_arrKontaktMedien[KindCount] = {};
    QString m_strAttributFlags;
    // Cut values and shortened attribute names of the run.
    QStringList m_arrBericht;
    // Attributes created in this run.
    int m_newAttributes = 0;

private:
    QString Now() const;

    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
    CImportProtocol* m_protocol;
};
