#pragma once
// The list of up to ten entries that the range and the search filter dialogs share: the
// offered fields, ">>" and its double click, "<<", clicking an entry, the report, the archive
// and the apply button. Each entry is a field with two texts (the bounds, or the criterion and
// its comparison code). The working record is the only lasting state: every change is written
// into it at once and the list is rebuilt from it.

#include "FilterFields.h"
#include "TesDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class CAuswertung;
class CFilterDocument;
class CFocusComboBox;
class CIOLogIn;
class CLogIn;
class CTextTable;

class CFilterEntryDialog : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_FELDER_LABEL = 1367,
        IDC_FELDER = 1017,
        IDC_HINZU = 1018,
        IDC_ENTFERNEN = 1019,
        IDC_EINTRAEGE = 1221,
        IDC_ERSTER_LABEL = 1368,
        IDC_ERSTER = 1246,
        IDC_ZWEITER_LABEL = 1369,
        IDC_ZWEITER = 1247,
        IDC_AENDERN = 1173,
        IDC_FILTERN = 1093,
        IDC_ZURUECKSETZEN = 1020,
        IDC_ARCHIV = 1091,
        IDC_BERICHT = 1436,
    };
    enum { MaxEntries = 10, TextWidth = 40 };

    CFilterDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    CAuswertung* m_pAuswertung = nullptr;
    bool m_bApply = false;

    // Shared with the sort filter dialog: the report with its message.
    static void CopyReport(CIOLogIn* logon, CTextTable* texts, const QString& report);
    // A number field's text that is no number is refused with message 1078 before it is
    // stored; true when refused. An empty text passes (it reads as 0).
    static bool RefuseNonNumber(CTextTable* texts, int field, const QString& text);

protected:
    // The ten slots of the working record.
    struct Slots {
        std::array<int32_t*, MaxEntries> fields;
        std::array<QString*, MaxEntries> first;
        std::array<QString*, MaxEntries> second;
    };
    struct Entry {
        int32_t field = 0;
        QString first;
        QString second;
    };
    // What the two dialogs tell the list.
    struct Kind {
        int functionRight; // of "Archiv..."
        const char* helpTopic;
        int filterArt;                     // FILTERART of the evaluation on apply
        std::array<int, 2> uncheckedMenus; // submenus whose check marks the reset box removes
    };

    CFilterEntryDialog(const DialogTemplate& dialogTemplate, const Kind& kind, QWidget* parent);

    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

    virtual Slots RecordSlots() = 0;
    // Caption, labels and buttons; the column titles and widths in pixels.
    virtual void SetTexts(CTextTable* texts) = 0;
    virtual QList<QPair<QString, int>> Columns(CTextTable* texts) const = 0;
    // The text of an entry's third column and report part.
    virtual QString SecondText(const Entry& entry) const = 0;
    // A new entry of the field with its defaults.
    virtual Entry NewEntry(int field) const = 0;
    // Shows the current entry in the two boxes below the list.
    virtual void ShowEntry(const Entry& entry) = 0;
    // The texts of the boxes as the current entry takes them; false when nothing is stored.
    virtual bool EntryFromBoxes(Entry& entry) = 0;
    // False when the entries may not be applied yet (said to the user).
    virtual bool MayApply() { return true; }
    // Runs the archive dialog of the kind on the working record; its result.
    virtual int RunArchive() = 0;

    CTextTable* Texts() const;
    CFocusComboBox* Box(int id) const;
    const QList<Entry>& Entries() const { return m_entries; }
    int CurrentEntry() const { return m_current; }
    const CFilterFields& Fields() const { return m_fields; }
    // The kind list of the kind field: the document's six names and the seventh.
    QStringList KindList() const;
    // Puts the field's list into a box: the kinds or the levels "1" to "6" (with the
    // type-ahead on), nothing for another field; selects the item that matches the text.
    void FillListOf(CFocusComboBox* box, int field, const QString& text) const;

private:
    void LoadEntries();
    void StoreEntries();
    void Refresh();
    void OnFieldSelected();
    void OnHinzu();
    void OnEntfernen();
    void OnEntryClicked();
    void OnAendern();
    void OnFiltern();
    void OnArchiv();
    void OnBericht();

    Kind m_kind;
    CFilterFields m_fields;
    QList<int> m_rowFields; // field number of each row of the field list box
    QList<Entry> m_entries;
    int m_current = -1;
    QString m_report;
};
