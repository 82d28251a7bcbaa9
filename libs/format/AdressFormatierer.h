#pragma once
// The engine that turns addresses into text: field texts by field code and the way back, the
// expanded postal fields, the DIN 5008 address block, person lines and letter salutations, and
// the output formats. One formatter belongs to the logged-on document from logon to logoff; it
// reads the lookup tables it needs once, at the first formatting that needs them (the list's
// plain field texts need none), so that formatting an address never touches them again. Text
// operations never fail: what they cannot resolve gives "".

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class CAdresse;
class CAFormat;
class CExDatabase;
class CFormatterDocument;
class CIOLandDaten;
class CLandDaten;
class CLogIn;
class CSalutationProtocol;
class CTextTable;

class CAdressFormatierer {
public:
    // Order values of a letter-salutation rule, in the order of m_RuleOrders.
    enum RulePart {
        RuleAnrede,
        RuleVorname,
        RuleNachname,
        RulePosition,
        RuleKurztitel1,
        RuleLangtitel1,
        RuleKurztitel2,
        RuleLangtitel2,
        RuleParts
    };
    // Permissions of a position, in the order of m_PositionPermissions.
    enum PositionPermission {
        MitVorname,
        MitNachname,
        MitKurztitel1,
        MitLangtitel1,
        MitKurztitel2,
        MitLangtitel2,
        PositionPermissions
    };
    // Modes of the DIN 5008 block.
    enum { DinBusiness = 0, DinPersonal = 1 };

    // The lookup lists come from the first connection and the country table from the third,
    // each read at its first use. Null connections leave the lists empty; the formatter then
    // formats as for empty tables.
    CAdressFormatierer(CExDatabase* pDB1, CExDatabase* pDB3);
    // The same on the connections of the login procedure (CIOLogIn). A template, so that the
    // formatter needs nothing of the logon itself.
    template <class Logon, class = decltype(std::declval<Logon&>().GetDB3())>
    explicit CAdressFormatierer(Logon* pLogon)
        : CAdressFormatierer(pLogon ? pLogon->GetDB1() : nullptr,
                             pLogon ? pLogon->GetDB3() : nullptr) {}
    virtual ~CAdressFormatierer();
    CAdressFormatierer(const CAdressFormatierer&) = delete;
    CAdressFormatierer& operator=(const CAdressFormatierer&) = delete;

    // Set by the creator after construction.
    CFormatterDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;

    // --- Field texts by field code ---
    QString GetFieldText(const CAdresse& address, int code);
    QString GetFieldTextEx(const CAdresse& address, int code, bool protect);
    // With the formatter's country record, first filled by the address's LANDKENNUNG.
    QString GetFieldTextForCountry(const CAdresse& address, int code, const QString& blockOrder);
    QString GetFieldTextWithCountry(const CLandDaten* pCountry, const CAdresse& address, int code,
                                    const QString& blockOrder);
    // pCountry may be null: no country conventions.
    QString BuildFieldText(const CLandDaten* pCountry, const CAdresse& address, int code,
                           const QString& blockOrder, bool protect);
    QString FormatPhoneNumber(const QString& text) const;

    // --- Setting fields from text ---
    // True when the code names a settable field; a text too long for the field leaves it as it
    // was and still answers true.
    bool SetFieldText(CAdresse& address, int code, const QString& text);

    // --- Expanded fields and block order ---
    int GetBlockOrder(const CAdresse& address, const QString& code) const;
    QString GetExpandedStreet(const CLandDaten& country, const CAdresse& address,
                              const QString& code) const;
    QString GetExpandedPostcode(const CLandDaten& country, const CAdresse& address,
                                const QString& code) const;
    QString GetExpandedCity(const CLandDaten& country, const CAdresse& address,
                            const QString& code) const;
    QString GetExpandedPOBox(const CLandDaten& country, const CAdresse& address) const;
    QString GetStreetLines(const CAdresse& address) const;
    // person: 1 the main person, 2 the second person.
    QString GetExpandedPosition(const CAdresse& address, int person) const;
    QString GetSuffixWithSeparator(const CAdresse& address, int person, bool dropLineBreak) const;
    QString GetExpandedSuffix(const CAdresse& address, int person) const;
    // slot: 1 or 2, the first or second title of the person.
    QString GetShortTitle(const CAdresse& address, int slot, int person) const;
    QString GetLongTitle(const CAdresse& address, int slot, int person) const;

    // --- DIN 5008 address block ---
    // Lines separated by line feeds; "" without a login record.
    QString GetDIN5008Block(const CLogIn* pLogIn, const CAdresse& address, int mode,
                            const QString& blockOrder);
    QString GetCompanyLines(const CAdresse& address) const;
    // The block's mode from the user's DIN 5008 setting: as in the address (personal when its
    // STATUS is 1), always personal or always business.
    static int DinModeFor(const CLogIn& login, const CAdresse& address);

    // --- Person lines and letter salutations ---
    QString GetPersonLines(const CAdresse& address, bool withCompany, bool surnameFirst) const;
    QString GetLetterSalutation(const CAdresse& address, int person) const;
    // The letter salutation, or the general one when the address has none.
    QString GetExpandedLetterSalutation(const CAdresse& address, int person) const;

    // --- Output formats ---
    // Fills the format and its definitions for a name: the two built-in formats, else the
    // stored one; an unknown name leaves the definitions empty. Always true.
    bool LoadOutputFormat(QStringList& definitions, QList<int>& numbers, QStringList& countryCodes,
                          QList<int>& countryIndexes, CAFormat& format, const QString& name);
    // The caption line of a list in that format.
    QString RenderOutputFormat(const CLogIn* pLogIn, const CAdresse& address,
                               const QStringList& definitions, const QList<int>& numbers,
                               const CAFormat& format);
    // How the field values go into a rendered text: as they are, or percent-encoded (UTF-8,
    // every byte but the unreserved characters), so that a web format's address data cannot
    // change the address it is part of.
    enum class FieldValues { AsIs, UrlEncoded };
    // The text of one address.
    QString RenderOutputBody(const CLogIn* pLogIn, const CAdresse& address,
                             const QStringList& definitions, const QList<int>& numbers,
                             const QStringList& countryCodes, const QList<int>& countryIndexes,
                             const CAFormat& format, FieldValues values = FieldValues::AsIs);
    // The record's fields (CAdresse::Fields() names) that RenderOutputBody reads for the
    // format's data sections, the key TESNR always among them; nothing where a token's text
    // comes from rules over further fields (salutations, positions, suffixes, the country's
    // forms, the DIN block), for which the whole record must be read.
    static std::optional<QStringList> OutputBodyFields(const QStringList& definitions,
                                                       const CAFormat& format);
    // Load, caption and body of the named format; the body is returned.
    QString FormatAddress(const CLogIn* pLogIn, const CAdresse& address, const QString& name);

    // --- The marked addresses ---
    // Empties the list and appends the address numbers of the rows marked in the address list.
    int GetMarkedAddressNumbers(QList<uint32_t>& numbers) const;

    // The messages the formatter shows come from this table; the first connection's when made.
    void SetTextTable(CTextTable* pTexts) { m_pTexts = pTexts; }
    CTextTable* TextTable() const { return m_pTexts; }

    // The built-in protocol of formal forms of address, filled at construction.
    const CSalutationProtocol& Protocol() const { return *m_pProtocol; }
    // The country table's in-memory copy, loaded at its first use.
    CIOLandDaten& CountryTable();
    // The work record that the field texts and the DIN 5008 block fill by country code.
    CLandDaten& CountryRecord() { return *m_pLand; }

    // The lookup lists of the four tables, read together at the first formatting that needs
    // one of them (ReadLookupLists). The lists of one table have the same order, so one index
    // addresses one row; searches take the first exact (case-sensitive) match.
    mutable QStringList m_RuleTexts;
    mutable QList<int> m_RuleKeys;
    mutable std::array<QList<int>, RuleParts> m_RuleOrders;
    mutable QList<int> m_PositionKeys;
    mutable QStringList m_PositionTexts;
    mutable QStringList m_PositionInflected;
    // One entry more than there are positions: "j", for a position not in the table.
    mutable std::array<QStringList, PositionPermissions> m_PositionPermissions;
    mutable QList<int> m_TitleKeys;
    // One entry more than there are titles: 1.
    mutable QList<int> m_TitleStatus;
    mutable QStringList m_ShortTitles;
    mutable QStringList m_LongTitles;
    mutable QList<int> m_SuffixKeys;
    mutable QStringList m_SuffixTexts;
    mutable QStringList m_SuffixSeparators;
    // Reads the lookup lists on their first use; later calls do nothing.
    void ReadLookupLists() const;

private:
    // The text of message n in the user's language; "" without a text table.
    QString Message(int number) const;
    void ShowMessage(int number) const;
    // A message about the loaded output format, shown only the first time since it was loaded.
    void ShowFormatMessageOnce(int number) const;
    // The letter salutation of a person as if the address were of that kind: a couple greets
    // each of its two persons as a private person, without a copy of the record.
    QString LetterSalutationAs(const CAdresse& address, int person, int kind) const;
    // Index of the position in the position lists; the extra "all allowed" entry when unknown.
    int PositionIndex(const QString& position) const;
    bool PositionAllows(int index, PositionPermission permission) const;

    // Messages about a damaged output format already shown since it was loaded: each is shown
    // once per command, not once per address.
    mutable QList<int> m_shownFormatMessages;

    CExDatabase* m_pDB1 = nullptr;
    CTextTable* m_pTexts = nullptr;
    std::unique_ptr<CSalutationProtocol> m_pProtocol;
    std::unique_ptr<CLandDaten> m_pLand;
    std::unique_ptr<CIOLandDaten> m_pLandTable;
    // The connections the lookup lists and the country table are still to be read from; null
    // once read (or without a connection).
    mutable CExDatabase* m_pListsSource = nullptr;
    CExDatabase* m_pCountriesSource = nullptr;
};

// Cuts the text at every occurrence of the separator character: every separator ends one
// piece, empty pieces are kept and the piece after the last separator is always appended.
void SplitString(const QString& text, const QString& separator, QStringList& parts);
