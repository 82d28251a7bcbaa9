#pragma once
// The settings of one import as the wizard composes them: the working import filter (source
// kind TYP, file or data source, separator, delimiter, field assignment), the source fields,
// the assignable address fields, the decoded assignment and the options of the option
// dialogs. The source and option dialogs write them; the run and its engines read them.
//
// The field assignment FELDZUORDNUNGEN is 250 characters, one per source field: the index of
// the target address field plus 1 (1 to 252), 253 notes, 254 attributes, 255 none and behind
// the last source field.

#include "filters/ImportFilter.h"
#include "import/TextImportReader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class CExDatabase;
class CIOFeldnamen;
class CIOImportFilter;
class CIOKommMedien;
class CLogIn;
class CTextTable;

class CImportSettings {
public:
    // Source kinds (TYP; compared without sign but where told).
    enum Kind {
        Stock2001 = 0,
        UpdateFormat = 1,
        OdbcTable = 2,
        TextFile = 3, // -3: with a header line
        Stock2010 = 4,
        Contacts = 5,
        SenderReconciliation = 6,
    };
    // Assignment codes of a source field.
    enum { None = -1, Attributes = -2, Notes = -3 };
    enum {
        AssignmentLength = 250,
        MaxFilters = 50,
        BuiltInCount = 5,
        DataGroupCount = 34,
        OptionCount = 5,
        ContactOptionCount = 7,
        MaxNumbering = 18, // start value and prefix together
    };

    CImportSettings();
    ~CImportSettings();
    CImportSettings(const CImportSettings&) = delete;
    CImportSettings& operator=(const CImportSettings&) = delete;

    // The option texts of the option dialog, in the user's language.
    void FillOptionTexts(CTextTable& texts);
    // The assignable address fields: the used and communication fields of FELDNAMEN by number,
    // captioned in the language; a communication field (kind 'k', medium = number - 50) by its
    // medium's name, and left out when that is empty.
    void BuildTargetFields(CIOFeldnamen& fieldNames, CIOKommMedien& media, int language);

    // Back to an empty import: options 0, numbering empty, data groups 1, nothing loaded.
    void Reset();
    // The built-in entries followed by the archived filters by name; false when the list
    // failed.
    bool ListFilters(CIOImportFilter& table, CTextTable& texts);
    // Makes entry `index` of the list the working filter: a built-in one by its kind, an
    // archived one read from the table. False when the entry does not exist or was not read.
    bool LoadEntry(int index, CIOImportFilter* table, CTextTable& texts);
    bool IsBuiltIn(int index) const { return index >= 0 && index < BuiltInCount; }
    int AbsKind() const { return m_pFilter->TYP < 0 ? -m_pFilter->TYP : m_pFilter->TYP; }

    // Rebuilds the source fields from the first line of DATEI with FELDSEPARATOR and
    // TEXTZEICHEN: the names of a header line (TYP -3) or "Feld n". Message 299 when the file
    // cannot be read, 329 when its first line holds no separator; false then.
    bool ReadTextStructure(CTextTable& texts);

    // FELDZUORDNUNGEN of an assignment (one code per source field; at most 250 are written).
    static QString EncodeAssignment(const QList<int>& codes);
    // m_arrZuordnung: one code per field up to m_nLetztesFeld from FELDZUORDNUNGEN; false
    // (all none) when that holds fewer than 250 characters.
    bool ParseAssignment();
    // The number of assigned source fields of FELDZUORDNUNGEN; 0 when it is empty.
    int AssignedCount() const;

    // The 12 option digits the field setter takes: the five options and seven zeros.
    QString OptionDigits() const;
    // The start value as the option dialog keeps it: its number in decimal, empty for 0 or
    // no number.
    static QString NormalStartValue(const QString& text);

    // Stores the working filter under the name (leading blanks dropped) for the user: takes
    // the table lock, removes the row of the filter's number, stores the filter under the
    // smallest free number (message 334 when all 50 are taken), releases the lock. False when
    // nothing was stored.
    bool Archive(const QString& name, CIOImportFilter& table, const CLogIn& login);
    // Deletes the working filter's row under the table lock; false when nothing was deleted.
    bool DeleteFilter(CIOImportFilter& table, const CLogIn& login);

    // Logs the source connection on to an ODBC data source with the account. The values are
    // quoted in the connect string; a value that the data source's driver cannot take there
    // refuses the logon. False when it failed.
    bool OpenSource(const QString& dataSource, const QString& user, const QString& password);
    // The columns of a table of the source connection, in catalogue order. The name is compared
    // exactly, whatever the driver's catalogue does; empty when no table has it.
    QStringList SourceColumns(const QString& table) const;

    // The working import filter.
    std::unique_ptr<CImportFilter> m_pFilter;
    // The connection to a source data source; open only after the ODBC source dialog.
    std::unique_ptr<CExDatabase> m_pQuellDB;

    QList<unsigned> m_arrOptionen;
    QStringList m_arrTexteNummer;
    QStringList m_arrTexteLaenge;
    QStringList m_arrTexteLand;
    QStringList m_arrTexteAnrede;
    QStringList m_arrTexteSammelpool;
    QString m_strStartwert;
    QString m_strPraefix;
    QList<unsigned> m_arrDatengruppen;
    QList<unsigned> m_arrOutlookOptionen;
    // The vCard file or folder of the contacts import.
    QString m_strKontaktOrdner;

    QStringList m_arrQuellFelder;
    int m_bFeldnamen = 0;
    int m_nLetztesFeld = 0;
    // The encoding of a text source, as detected or chosen in the source dialog.
    CTextImportReader::Encoding m_encoding = CTextImportReader::Encoding::Utf8;
    // Whether m_encoding was detected from the file and no dialog has shown it; the run's
    // protocol names it then.
    bool m_bEncodingGuessed = false;

    QList<unsigned> m_arrZielFeldNr;
    QStringList m_arrZielFeldNamen;
    QList<int> m_arrZuordnung;

    QString m_strDatenquelle;
    QString m_strTabelle;
    int m_nGeladen = -1;
    QList<uint32_t> m_arrFilterNr;
    QList<uint32_t> m_arrFilterTyp;
    QStringList m_arrFilterNamen;
    int m_nSprache = 1;
};
