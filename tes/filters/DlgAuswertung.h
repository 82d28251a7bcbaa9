#pragma once
// "Auswertungen erstellen": puts the document's current evaluation together from stored
// settings chosen by name - up to five range or search filters and five attribute filters, each
// of them negated or not, a sort filter, and the output (a display layout on the screen or an
// output format). "Auswerten" writes the choice into the evaluation and asks the document to
// select anew; "Beenden" leaves the evaluation as it is unless the archive was used meanwhile.

#include "TesDialog.h"
#include "filters/Auswertung.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CFilterDocument;
class CIOAFormate;
class CIOAttrFilter;
class CIOAuswertungen;
class CIOBerFilter;
class CIODarstellungen;
class CIOLogIn;
class CIOSortFilter;
class CIOSuchFilter;
class CLogIn;
class CStoredSettingsTable;
class CTesComboBox;
class CTesListCtrl;
class CTextTable;

class CDlgAuswertung : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_RAHMEN_FILTER = 1367,
        IDC_RAHMEN_ANSCHRIFT = 1368,
        IDC_BEREICHSFILTER = 1050,
        IDC_SUCHFILTER = 1051,
        IDC_FILTERLISTE = 1221,
        IDC_FILTER_DAZU = 1250,
        IDC_FILTER_WEG = 1251,
        IDC_FILTERWAHL = 1247,
        IDC_RAHMEN_KATEGORIE = 1369,
        IDC_ATTRIBUTSFILTER_LABEL = 1370,
        IDC_ATTRLISTE = 1148,
        IDC_ATTR_DAZU = 1252,
        IDC_ATTR_WEG = 1253,
        IDC_ATTRWAHL = 1248,
        IDC_RAHMEN_SORTIERUNG = 1371,
        IDC_SORTIERFILTER_LABEL = 1372,
        IDC_SORTIERWAHL = 1048,
        IDC_RAHMEN_AUSGABE = 1373,
        IDC_BILDSCHIRM = 1052,
        IDC_EXTERN = 1053,
        IDC_AUSGABE_LABEL = 1249,
        IDC_AUSGABEWAHL = 1054,
        IDC_AUSWERTEN = 1059,
        IDC_ARCHIV = 1057,
    };

    explicit CDlgAuswertung(QWidget* parent = nullptr);
    ~CDlgAuswertung() override;

    // Set by the opener before DoModal.
    CFilterDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    CAuswertung* m_pAuswertung = nullptr;
    // Set by "Auswerten": the document applies the evaluation.
    bool m_bApply = false;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The stored settings one combo box offers, in its order: owner, display text and the
    // name under which the setting is stored.
    struct Choices {
        QList<int32_t> owners;
        QStringList texts;
        QStringList names;
        void Clear();
        void Append(int32_t owner, const QString& text, const QString& name);
    };
    // The entries of one list view: display text, owner, stored name and negation (0 or 1).
    struct Entries {
        QStringList texts;
        QList<int32_t> owners;
        QStringList names;
        QList<int32_t> negated;
        int current = -1;
        int Count() const { return int(texts.size()); }
        void Clear();
        void RemoveAt(int index);
    };

    CTextTable* Texts() const;
    QString Msg(int number) const;
    void SetTexts();
    void SetUpList(int id);

    // The display texts of the table's rows for the user, with the names they are stored under.
    void ListStored(CStoredSettingsTable& table, Choices* choices) const;
    void FillCombo(int id, const Choices& choices, int select);
    void FillFilterCombo();
    void FillAttrCombo();
    void FillSortCombo();
    void FillOutputCombo();

    void Load();
    // Takes the slots into the entries, each shown as the combo's item of the same stored name.
    static void LoadEntries(const CAuswertung& evaluation, const CAuswertung::Slots& kind,
                            const Choices& choices, Entries* entries);
    static void StoreEntries(const Entries& entries, const CAuswertung::Slots& kind,
                             CAuswertung* evaluation);
    void ShowList(int id, Entries* entries);
    void Store();

    void OnAdd(int listId, int comboId, Entries* entries, const Choices* choices);
    void OnRemove(int listId, Entries* entries);
    void OnNegate(int listId, Entries* entries);
    void OnFilterKind(int clicked, int other, int question);
    void OnOutputKind(int clicked, int other);
    void OnAuswerten();
    void OnArchiv();

    CTesListCtrl* List(int id) const { return Item<CTesListCtrl>(id); }
    CTesComboBox* Combo(int id) const { return Item<CTesComboBox>(id); }
    Entries* EntriesOf(int listId);

    std::unique_ptr<CIOSortFilter> m_pIOSortFilter;
    std::unique_ptr<CIOBerFilter> m_pIOBerFilter;
    std::unique_ptr<CIOSuchFilter> m_pIOSuchFilter;
    std::unique_ptr<CIOAttrFilter> m_pIOAttrFilter;
    std::unique_ptr<CIODarstellungen> m_pIODarstellungen;
    std::unique_ptr<CIOAFormate> m_pIOAFormate;
    std::unique_ptr<CIOAuswertungen> m_pIOAuswertungen;

    Entries m_filters;
    Entries m_attrFilters;
    Choices m_filterChoices;
    Choices m_attrChoices;
    Choices m_sortChoices;
    Choices m_outputChoices;
    int m_nSortPos = 0;
    int m_nOutputPos = 0;
};
