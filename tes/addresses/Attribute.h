#pragma once
// The address sheet's attributes page: the attributes the address may still get on the left,
// those it carries on the right, moved across with ">>" and "<<"; or, in the check-list view,
// the attribute groups on the left and the attributes of the chosen group as check points on
// the right. The user's level and the once-only flag decide what may move: an attribute below
// the user's level stays as it is, and a once-only attribute goes to one address of a code.
//
// Attribute.cpp: set-up, activation, rights, the trees, moving. AttributeCheckList.cpp: the
// check-list view.

#include "AddressSheetPage.h"
#include "templates/AttributeTemplate.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAttribut;
class CIOAttribute;
class CTreeCtrlEx;
class QTreeWidgetItem;

class CAttribute : public CAddressSheetPage {
    Q_OBJECT
public:
    using enum AttributeTemplate::Control;

    // What a user may do with an attribute, by its place in the attribute list.
    enum State { StateNormal = 0, StateOnceOnly = 1, StateBelowLevel = 2 };

    explicit CAttribute(QWidget* parent = nullptr);
    ~CAttribute() override;

    // A new variant takes no once-only attribute and none below the user's level.
    void PrepareVariantAttributes();

    // --- Handlers -----------------------------------------------------------------------------
    void OnZuweisen();
    void OnEntfernen();
    void OnCheckliste();
    void OnBaeumeOffenHalten();
    // The user selected the item in the left or the right tree.
    void OnSelChangedZuweisbar(QTreeWidgetItem* item);
    void OnSelChangedZugewiesen(QTreeWidgetItem* item);
    void OnSelChangedCheckliste(QTreeWidgetItem* item);
    // onBox: the click lay on the item's check box (or the space bar was pressed).
    void OnSelChangedCheckpunkt(QTreeWidgetItem* item, bool onBox);

    // Both trees, refilled from the sheet's flags for the current view.
    // Empties both views for a fill; false when the page is not built.
    bool BeginFill();
    void FillTrees();
    void FillCheckLists();
    void Refresh();

    CTreeCtrlEx* Zuweisbar() const;
    CTreeCtrlEx* Zugewiesen() const;
    bool IsCheckListView() const { return m_nCheckList != 0; }
    // The tip of the item last selected, and whether it warns (red).
    QString TipText() const { return m_strTipText; }
    QColor TipColor() const { return m_tipColor; }

    // The attribute list in the order the table delivers it.
    QList<int32_t> m_attrNumbers;
    QStringList m_attrNames;
    QList<int32_t> m_attrLevels;
    QList<int32_t> m_attrOnceOnly;
    QList<int> m_states;
    // The numbers shown in the right and in the left tree, in insertion order.
    QList<int32_t> m_assignedNumbers;
    QList<int32_t> m_assignableNumbers;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void FillControls() override;
    void StoreControls() override {}
    void EnableControls() override;
    QString EditCaption() const override;
    QString NewCaption() const override;
    QString HelpTopic() const override { return QStringLiteral("::/avattr.htm"); }

private:
    // Decides whether the page may change anything; true when it may not.
    bool ApplyEditRights(bool readOnlyView);
    void SetLabels();
    void BuildImages();
    // The attribute behind a leaf: its place in the attribute list, -1 for none.
    int IndexOfItem(const QTreeWidgetItem* item) const;
    int Image(int index) const;
    // The states of the attributes for the user's level.
    void UpdateStates();
    // The text before an attribute's first separator; the group without one for none.
    QString GroupOf(const QString& name) const;
    bool CheckBoxHit(QTreeWidgetItem* item, QPoint point) const;
    // The sheet's flags, 500 characters.
    QString& Flags();
    bool Holds(int index);
    // May the user give the attribute to the shown address, or take it away (the once-only
    // rule holds only for giving).
    bool MayChange(int index, bool assign);
    // The tip of the attribute on the tree's item; red when it warns.
    void ShowTip(QTreeWidgetItem* item, int index, bool red);
    // Sets the flag of every selected leaf of the tree that may move.
    void MoveSelected(CTreeCtrlEx* tree, bool assign);
    void OnTreeSelection(CTreeCtrlEx* tree, QTreeWidgetItem* item);

    std::unique_ptr<CAttribut> m_pAttribut;
    std::unique_ptr<CIOAttribute> m_pIOAttribute;
    QList<QIcon> m_images;
    int m_nCheckList = 0;
    int m_nGroupDepth = 0;
    bool m_bEditable = false;
    bool m_bFilling = false;
    // Where the mouse last went down on the right tree: a click on a check point's box.
    QPoint m_pressPoint;
    bool m_bPressed = false;
    QString m_strCheckList;
    QString m_strNoPrefix;
    QString m_strTipText;
    QColor m_tipColor;
};
