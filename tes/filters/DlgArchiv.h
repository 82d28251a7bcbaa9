#pragma once
// The settings archive, "Einstellungen archivieren": the stored entries of one kind of setting
// (sort, range, search or attribute filters, evaluations, display layouts) that the user may
// see, by name, private or global. The user opens one into the caller's record, stores the
// caller's record as a new entry or over an existing one, makes an entry global, proposes it
// as global, or deletes it. One class per kind; they differ only in their record and table.
//
// The opener sets the references below and runs DoModal: 0 after "Öffnen", IDOK on Enter,
// IDCANCEL on Escape or the close box. Any result but IDCANCEL may have changed the record.

#include "ArchivKind.h"
#include "TesDialog.h"

#include <memory>

class CAttrFilter;
class CAuswertung;
class CBerFilter;
class CDarstellung;
class CDrawListBox;
class CFilterDocument;
class CIOAttrFilter;
class CIOAuswertungen;
class CIOBerFilter;
class CIODarstellungen;
class CIOLogIn;
class CIOSortFilter;
class CIOSuchFilter;
class CLogIn;
class CSortFilter;
class CSuchFilter;

class CDlgArchiv : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_LISTE = 1010,
        IDC_NAME = 1011,
        IDC_GLOBAL = 1005,
        IDC_PRIVAT = 1007,
        IDC_VORSCHLAGEN = 1006,
        IDC_OEFFNEN = 1189,
        IDC_SPEICHERN = 1020,
        IDC_UEBERNEHMEN = 1254,
        IDC_LOESCHEN = 1017,
    };

    CFilterDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

    ~CDlgArchiv() override;

    // The list's tool tip as plain text: who created and changed the selected entry, and who
    // holds it when another user does (that part is shown in red).
    const QString& ToolTipText() const { return m_strToolTip; }
    bool ToolTipWarns() const { return m_bHeld; }

public slots:
    void done(int result) override;

protected:
    explicit CDlgArchiv(QWidget* parent);
    // The kind of the dialog on the opener's record and table object.
    virtual std::unique_ptr<CArchivKind> MakeKind() = 0;

    bool OnInitDialog() override;
    bool OnHelpInfo() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    void OnGlobal();
    void OnPrivat();
    void OnVorschlagen();
    void OnChangeName();
    void OnOeffnen();
    void OnSpeichern();
    void OnLoeschen();
    void OnSelchangeListe();
    void OnUebernehmen();

    void SetTexts();
    void FillList();
    void UpdateButtons();
    void SetSaveMode(int textNumber);
    void SetApplyMode(int textNumber);
    void ShowToolTip();
    // The list's text of the entry stored under the name, when the list shows it already;
    // empty otherwise.
    QString StoredText(const QString& name) const;
    // Refills the list and selects the row of that text, without the selection step.
    void RefillAndSelect(const QString& text);
    // The evaluations' table lock, held across a write that moves references; true without
    // references of the kind. A refusal is shown by the lock.
    bool LockReferences();
    void UnlockReferences();
    // Points the evaluations' references from one entry to another; true without references
    // of the kind, false when they could not be rewritten (the table shows why).
    bool MoveReferences(int32_t oldOwner, const QString& oldName, int32_t newOwner,
                        const QString& newName);
    // The user is an administrator or owns the archive's entry.
    bool MayChange() const;
    bool RefersToPrivate() const { return m_bPrivateCurrent || m_bPrivateArchiv; }
    // The text of the name box without leading blanks.
    QString TypedName() const;
    QString UserName() const;
    QString Dlg(int number) const;
    QString Msg(int number) const;
    CDrawListBox* List() const;

    std::unique_ptr<CArchivKind> m_pKind;
    std::unique_ptr<CIOAuswertungen> m_pIOAuswertungen;
    CArchivKind::Rows m_rows;
    QStringList m_astrNames; // the name of each row
    QString m_strCurrent;
    QString m_strToolTip;
    int m_nSaveMode = 48;  // the save button's caption is its mode: 45, 46, 47 or 48 (inert)
    int m_nApplyMode = 49; // the apply button's: 50, 51 or 49 (inert)
    bool m_bHeld = false;
    bool m_bOwn = false;
    bool m_bSelecting = false;
    bool m_bPrivateCurrent = false;
    bool m_bPrivateArchiv = false;
    bool m_bClosed = false;
};

class CDlgArchivSortFilter : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivSortFilter(QWidget* parent = nullptr);
    CSortFilter* m_pRecord = nullptr;
    CIOSortFilter* m_pIO = nullptr;

protected:
    std::unique_ptr<CArchivKind> MakeKind() override;
};

class CDlgArchivBerFilter : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivBerFilter(QWidget* parent = nullptr);
    CBerFilter* m_pRecord = nullptr;
    CIOBerFilter* m_pIO = nullptr;

protected:
    std::unique_ptr<CArchivKind> MakeKind() override;
};

class CDlgArchivSuchFilter : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivSuchFilter(QWidget* parent = nullptr);
    CSuchFilter* m_pRecord = nullptr;
    CIOSuchFilter* m_pIO = nullptr;

protected:
    std::unique_ptr<CArchivKind> MakeKind() override;
};

class CDlgArchivAttrFilter : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivAttrFilter(QWidget* parent = nullptr);
    CAttrFilter* m_pRecord = nullptr;
    CIOAttrFilter* m_pIO = nullptr;

protected:
    std::unique_ptr<CArchivKind> MakeKind() override;
};

class CDlgArchivAuswertung : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivAuswertung(QWidget* parent = nullptr);
    CAuswertung* m_pRecord = nullptr;
    CIOAuswertungen* m_pIO = nullptr;

protected:
    std::unique_ptr<CArchivKind> MakeKind() override;
};

// The caller's record is the document's current layout; "Öffnen" also has the document apply
// the opened layout.
class CDlgArchivDarstellung : public CDlgArchiv {
    Q_OBJECT
public:
    explicit CDlgArchivDarstellung(QWidget* parent = nullptr);
    CDarstellung* m_pRecord = nullptr;
    CIODarstellungen* m_pIO = nullptr;

protected:
    std::unique_ptr<CArchivKind> MakeKind() override;
};
