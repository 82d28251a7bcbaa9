#pragma once
// The editor of one lookup table (salutations, letter salutations, professions, positions,
// academic titles, name suffixes, activity kinds): the list of its entries, the edits and the
// buttons Neu, Ändern, Löschen and Beenden. It holds the table's lock from opening to closing
// (a lock held by another administrator closes it at once), stamps every write with the
// administrator, refills the list after each write, and takes a row as the target of "Ändern"
// and "Löschen" only when it is clicked. A name that another row has already (case ignored) is
// not written twice: that row is selected instead.

#include "LookupVariants.h"
#include "PresetdeskDialog.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class CDlgLookupEditor : public CPresetdeskDialog {
    Q_OBJECT
public:
    // The list holds at most this many entries; "Neu" is disabled when it is full.
    static constexpr int kMaxEntries = 250;

    explicit CDlgLookupEditor(const LookupVariants::Variant& variant, QWidget* parent = nullptr);
    ~CDlgLookupEditor() override;

    const LookupVariants::Variant& Variant() const { return m_variant; }

    // What a click on the list does; row -1 is a click beside every row.
    void OnClickList(int row);
    void OnNeu();
    void OnAendern();
    void OnLoeschen();

    int ClickedRow() const { return m_nClicked; }
    const QList<uint32_t>& Keys() const { return m_keys; }
    bool HoldsLock() const { return m_bLocked; }

    // The separator of a name suffix as typed into the edit and as it is shown.
    static QString SeparatorTyped(const QString& typed);
    static QString SeparatorShown(const QString& stored);

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    void FillChoices();
    void FillList();
    // The text of a row's choice in the list: the letter salutation's name ("<keine>" when the
    // number names none), the title status's name (empty outside 0 to 2).
    QString ChoiceText(int choice) const;
    int ChoiceIndex(int choice) const;
    // The row showing the name (case ignored), or -1.
    int RowOfName(const QString& name) const;
    void Highlight(int row);
    // What the edits and the combo hold, for the row of the key.
    LookupRow Typed(int key) const;

    const LookupVariants::Variant& m_variant;
    std::unique_ptr<ILookupRows> m_rows;
    std::unique_ptr<ILookupRows> m_letterSalutations;
    QList<uint32_t> m_keys;
    QList<int> m_choiceNumbers; // combo order
    QStringList m_choiceNames;
    int m_nClicked = -1;
    bool m_bLocked = false;
};

// The editors by their names.
class CDlgAnreden : public CDlgLookupEditor {
public:
    explicit CDlgAnreden(QWidget* parent = nullptr)
        : CDlgLookupEditor(LookupVariants::kAnreden, parent) {}
};
class CDlgBriefanreden : public CDlgLookupEditor {
public:
    explicit CDlgBriefanreden(QWidget* parent = nullptr)
        : CDlgLookupEditor(LookupVariants::kBriefanreden, parent) {}
};
class CDlgBerufe : public CDlgLookupEditor {
public:
    explicit CDlgBerufe(QWidget* parent = nullptr)
        : CDlgLookupEditor(LookupVariants::kBerufe, parent) {}
};
class CDlgPositionen : public CDlgLookupEditor {
public:
    explicit CDlgPositionen(QWidget* parent = nullptr)
        : CDlgLookupEditor(LookupVariants::kPositionen, parent) {}
};
class CDlgTitel : public CDlgLookupEditor {
public:
    explicit CDlgTitel(QWidget* parent = nullptr)
        : CDlgLookupEditor(LookupVariants::kTitel, parent) {}
};
class CDlgNamenszusaetze : public CDlgLookupEditor {
public:
    explicit CDlgNamenszusaetze(QWidget* parent = nullptr)
        : CDlgLookupEditor(LookupVariants::kNamenszusaetze, parent) {}
};
class CDlgVorgaenge : public CDlgLookupEditor {
public:
    explicit CDlgVorgaenge(QWidget* parent = nullptr)
        : CDlgLookupEditor(LookupVariants::kVorgaenge, parent) {}
};
