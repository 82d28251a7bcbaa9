#pragma once
// The address page of the address sheet: code, kind, level and flags, the company lines, two
// persons and the postal fields of one address, in every mode of the sheet; its button saves,
// or in the search form searches.
//
// Anschrift.cpp: set-up, activation, keys and navigation, the jump to a typed code.
// AnschriftRecord.cpp: the controls to the working record and back, the change of a stored code.
// AnschriftModes.cpp: modes, kinds, field rights. AnschriftLookups.cpp: lookup lists, country and
// town. AnschriftSearch.cpp: save, variant, the search form, the link dialogs and the list of
// search hits.

#include "DlgVerknuepfungen.h"
#include "TesPropertySheet.h"
#include "templates/AnschriftTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CAdressTextRecognizer;
class CDlgAdresse;
class CFocusComboBox;
class CIOVerknuepfungen;
class CLogIn;
class CIOLogIn;
class CSalutationProtocol;
class CSheetDocument;
class QComboBox;
class QPushButton;

class CAnschrift : public CTesPropertyPage, public AnschriftTemplate::Ids {
    Q_OBJECT
public:
    // The nine person fields in the order of the person buffers.
    enum PersonField {
        PBAnrede,
        PAnrede,
        PBeruf,
        PPosition,
        PTitel,
        PTitel2,
        PName,
        PVorname,
        PZusatz,
        PersonFields
    };

    explicit CAnschrift(QWidget* parent = nullptr);
    ~CAnschrift() override;

    void Attach(CDlgAdresse* sheet, CSheetDocument* doc, CLogIn* login, CIOLogIn* ioLogin);

    // --- Showing and storing (AnschriftRecord.cpp) ------------------------------------------
    // Shows the sheet's loaded address.
    void Refresh();
    int FillFromRecord();
    // The eighteen person texts of the record into the two buffers.
    void LoadPersonTexts();
    // Person 1 when 1, else person 2: the controls go into the other buffer first.
    void ShowPerson(int person);
    // 1 when the page was written into the record, 0 when it was not to be.
    int StoreToRecord(int tesNr);
    // Leading blanks off; unless keepLeft, right-aligned to the code width with blanks.
    static QString AlignAddressCode(const QString& code, int keepLeft);
    // A code that is its own decimal number, as numeric codes are stored.
    static bool IsPlainNumber(const QString& code);
    int PrepareNewAddress(int clear);
    void ClearControls();
    // The flags that belong to the address shown, cleared by every load.
    void ClearAddressFlags();
    // What the page shows of the address is taken whenever change tracking resumes on this
    // page, that is once the page is filled; a field counts as changed only while the page
    // shows other values.
    void TakeShownValues();

    // --- Modes, kinds and rights (AnschriftModes.cpp) ---------------------------------------
    void SetupForMode(int mode);
    int ApplyKindLayout();
    void ShowAllFields();
    // A label goes with the fields it names when they are all hidden.
    void SyncLabels();
    int ApplyDependentEnabling();
    void FillKindList();
    // True when the group's field rights lock the field code.
    bool IsFieldLocked(int code) const;

    // --- Lookup lists, country and town (AnschriftLookups.cpp) ------------------------------
    int FillLookupLists();
    // Each lookup list is read again as one of its combos opens; what the combos hold stays.
    void WatchLookupLists();
    void OfferLookupRowsAnew(int id);
    // 1 when the country applied is the one applied last.
    int ApplyCountryLayout(int byText);
    void ListTownsForPostcode(int postcodeId, int townId);

    // The town combos the save learns postcodes from (nullptr before the page is built).
    QComboBox* TownCombo() const;
    QComboBox* PostBoxTownCombo() const;
    QComboBox* LargeCustomerTownCombo() const;

    // --- Buttons and handlers ---------------------------------------------------------------
    void OnSpeichern();
    void OnVariante();
    void OnEinzelsuche();
    void OnAktuelleAdresseAendern();
    void OnNeueAdresseVorgeben();
    void OnVorherige();
    void OnNaechste();
    void OnSelChangeName();
    void OnPerson1();
    void OnPerson2();
    void OnSalutationReference();
    // The link dialog, the list of links that opens a linked address, and the hits of the
    // last search into the main list.
    void OnLinks();
    void OnLinkList();
    void OnMakeList();

    // --- The address code --------------------------------------------------------------------
    // Leaving the code field in edit mode with another code shows the address of that code.
    void OnKillFocusAdresse();
    // The stored address gets a new code (aligned already): asks, when the code is taken or the
    // address has variants, what becomes of it and of its variants; the variants are written at
    // once, the address with its next save. 1.
    int ChangeAddressCode(const QString& code);
    // Answers the question of a code change (by its case, CDlgNummerAenderung::Fall) in place
    // of the dialog; unset, the dialog asks.
    std::function<int(int fall)> m_codeChangeAnswer;

    // Raised when the page must start from an empty record on its next new-mode activation.
    int m_nFreshRecord = 0;
    // The last applied country position and kind selection (-1 none), the protocol kind id.
    int m_nCountryIndex = -1;
    int m_nKindIndex = -1;
    int m_nKindId = 0;
    int m_nDefaultCountry = -1;
    // Address numbers behind the items of the name combo: 0 the address, then its variants.
    QList<uint32_t> m_variants;
    // The addresses linked to the shown one: numbers, list lines and link comments.
    QList<int32_t> m_linkNumbers;
    QStringList m_linkTexts;
    QStringList m_linkComments;
    // The person buffers: person 1 and person 2, by PersonField.
    std::array<QString, PersonFields> m_person1;
    std::array<QString, PersonFields> m_person2;
    int m_nFieldChange = 0;
    int m_nJumpFailed = 0;
    // The last form search: its condition and statement, and its criteria for a search filter
    // (field code, text as shown, comparison 'L', 'A' or 'I'); the filter takes ten of them.
    QString m_strCondition;
    QString m_strSearchSQL;
    QList<int> m_searchFields;
    QStringList m_searchTexts;
    QString m_searchCompare;
    enum { FilterCriteria = 10 };
    QList<int> FilterFields() const { return m_searchFields.mid(0, FilterCriteria); }
    QStringList FilterTexts() const { return m_searchTexts.mid(0, FilterCriteria); }
    QString FilterCompare() const { return m_searchCompare.left(FilterCriteria); }

    bool OnSetActive() override;
    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;
    bool OnHelpInfo() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    // Page Up and Page Down step to the previous and next address from any field.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CAnschriftTestAccess;

    void MapHandlers();
    QString Msg(int number) const;
    CFocusComboBox* Combo(int id) const;
    QPushButton* Button(int id) const;
    // Sets a button's picture by its number; the number stays readable as "tesIcon".
    void SetIcon(int id, int number);
    void SetLabels();
    void SetTitleText(const QString& text);
    // The sheet's change mark with the page's save and variant buttons, set only while the page
    // shows other values than it was filled with.
    void MarkChanged();
    // The code, kind, level, flags, the texts and both persons as the page shows them.
    QStringList ShownValues() const;
    bool ShowsChange() const;
    void EnableByRight(int id, int code, bool enable = true);
    void ReadPersonControls(std::array<QString, PersonFields>& buffer) const;
    void WritePersonControls(const std::array<QString, PersonFields>& buffer);
    void SetComboText(int id, const QString& text);
    QString Text(int id) const;
    void FillVariantsAndLinks();
    // The search form's condition and criteria from the controls.
    QString BuildCondition();
    void CollectCriteria();
    void ShowFirstHit();
    void Step(int direction);
    bool PostBoxCheckFails();
    // True while a mouse button is down on the save button (the user is clicking it).
    bool ClickingSave() const;
    int AskCodeChange(int fall);
    // Linking needs right 162 and a stored address in edit mode.
    bool MayLink() const;
    CDlgVerknuepfungen::PageLinks PageLinks();

    // Handlers of single fields.
    void OnChangeAdresse();
    void OnSelChangeArt();
    void OnChangeFirma();
    void OnChangeFirma2();
    void OnEditChange();
    void OnSelChangeAnrede();
    void OnSelChangeTitel();
    void OnFieldChange();
    void OnComboEditChange();
    void OnLandSelChange();
    void OnCountryCodeChange();

    CDlgAdresse* m_pSheet = nullptr;
    CSheetDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    std::unique_ptr<CSalutationProtocol> m_pProtocol;
    std::unique_ptr<CAdressTextRecognizer> m_pRecognizer;
    std::unique_ptr<CIOVerknuepfungen> m_pLinks;
    bool m_bSetUp = false;
    QStringList m_shownValues;
};
