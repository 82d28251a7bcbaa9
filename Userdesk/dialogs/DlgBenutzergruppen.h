#pragma once
// The administrator's editor of user groups: the group list, the group's name, its function
// rights as ticks in the rights tree, its field rights in the field grid and its menu display
// mode. It holds the table locks of ADMINUSER and ADMINGRUPPE while it is open and writes only
// through the table objects, which check those locks again.

#include "TesDialog.h"
#include "admin/AdminGruppe.h"
#include "admin/AdminUser.h"
#include "admin/Feldname.h"
#include "program/TypedEntry.h"
#include "templates/BenutzergruppenTemplate.h"

#include <QList>
#include <QMap>
#include <QString>
#include <memory>

class CAdminGruppen;
class CColorTreeCtrl;
class CFieldRightsGrid;
class CFunctionTable;
class CIOAdminUser;
class CIOFeldnamen;
class CIOLogIn;
class CLogIn;
class CTextTable;
class QTreeWidgetItem;

class CDlgBenutzergruppen : public CTesDialog {
    Q_OBJECT
public:
    using enum BenutzergruppenTemplate::Control;
    // The grid has this many rows below its header.
    enum { GridRows = 100 };

    explicit CDlgBenutzergruppen(QWidget* parent = nullptr);
    ~CDlgBenutzergruppen() override;

    // Set by the caller before DoModal. The texts default to those of the logon.
    CTextTable* m_pTexts = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr; // every statement goes to its first connection

    // What the dialog shows, for its owner's checks.
    CColorTreeCtrl* Tree() const;
    CFieldRightsGrid* Grid() const;
    // The item of a function number; null when the tree has none.
    QTreeWidgetItem* FunctionItem(int function) const { return m_functionItems.value(function); }
    QTreeWidgetItem* NodeItem(int node) const { return m_nodeItems.value(node); }
    // The grid row of a field number, -1 when the field is not listed.
    int GridRowOf(int field) const { return int(m_fieldNumbers.indexOf(field)); }
    int SelectedIndex() const { return m_nSelected; }
    bool HoldsLocks() const { return m_bUserLock && m_bGroupLock; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnHelpInfo() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

public slots:
    void done(int result) override;

private:
    void SetTexts();
    void BuildTree();
    void BuildGrid();
    void RefillGroupList();
    void EnableRights(bool enable);

    void OnSelchangeGruppen();
    void OnChangeGruppenname();
    void OnClickFunktionen(QTreeWidgetItem* item);
    void OnNeu();
    void OnAendern();
    void OnLoeschen();

    void CheckBranch(QTreeWidgetItem* item, bool checked);
    void ClearAncestors(QTreeWidgetItem* item);
    void ShowFunctionRights();
    void ShowFieldRights();
    void CollectFunctionRights();
    void CollectFieldRights();
    int MenuMode() const;
    void ShowMenuMode(int mode);
    void ShowDefaults();
    // The name as typed, without leading blanks.
    QString TypedName() const;
    // The list entry other than `except` that carries the name (any case), -1 when none.
    int ListedName(const QString& name, int except) const;
    void ReleaseLocks();
    QString FullName() const;
    CTextTable* Texts() const;

    // Texts of the user-management dialogs and messages.
    enum {
        kTextCaption = 132,
        kTextGroupList = 133,
        kTextFunctions = 134,
        kTextFields = 135,
        kTextGroupName = 136,
        kTextNew = 137,
        kTextModify = 138,
        kTextDelete = 139,
        kTextClose = 140,
        kMsgBuiltInNotDeleted = 310,
        kMsgBuiltInNotModified = 311,
        kMsgFieldChoices = 445,
        kMsgTipText = 647,
    };
    // More groups than this leave no room for a new one.
    enum { MaxListedForNew = 50 };

    std::unique_ptr<CFunctionTable> m_functions;
    QList<QTreeWidgetItem*> m_nodeItems;         // by node number
    QMap<int, QTreeWidgetItem*> m_functionItems; // by function number
    QList<int> m_groupNumbers;                   // in list order
    int m_nSelected = -1;
    CTypedEntry m_entry; // the name as the list last filled or emptied it

    CAdminGruppe m_group;
    std::unique_ptr<CAdminGruppen> m_groups;
    CFeldname m_feldname;
    std::unique_ptr<CIOFeldnamen> m_feldnamen;
    CAdminUser m_user;
    std::unique_ptr<CIOAdminUser> m_users;

    QString m_strFunktionen;
    QString m_strFelder;
    const QString m_defaultFunktionen;
    const QString m_defaultFelder;
    QList<int> m_fieldNumbers; // in grid-row order
    int m_nLanguage = 1;
    bool m_bUserLock = false;
    bool m_bGroupLock = false;
};
