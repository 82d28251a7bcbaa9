#pragma once
// Moves users between one chosen group and no group (group 0). The dialog holds the ADMINUSER
// and ADMINGRUPPE table locks from opening to closing; the groups themselves never change. The
// last member of group 1 is never moved out of it.

#include "UserdeskDialog.h"

#include <QList>
#include <cstdint>
#include <memory>

class CAdminGruppen;
class CIOAdminUser;

class CDlgGruppenzuweisung : public CUserdeskDialog {
    Q_OBJECT
public:
    // The most entries of a list that one move takes.
    static constexpr int MaxMoved = 5000;

    explicit CDlgGruppenzuweisung(QWidget* parent = nullptr);
    ~CDlgGruppenzuweisung() override;

    // "<<": the selected users without a group join the chosen group.
    void OnHinzu();
    // ">>": the selected users of the chosen group leave it.
    void OnEntfernen();

    // The chosen group's number, 0 when there is none.
    int ChosenGroup() const;
    const QList<uint32_t>& GroupUsers() const { return m_groupUsers; }
    const QList<uint32_t>& FreeUsers() const { return m_freeUsers; }
    bool HoldsLocks() const { return m_bUserLock && m_bGroupLock; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    void ShowGroup();
    void UpdateGroupTip();
    void FillList(int listId, int groupNr, QList<uint32_t>* numbers);
    void OnListSelection(int listId);
    // Gives the selected users of the list the group number, in list order; the first store
    // that fails ends the move.
    void Move(int listId, const QList<uint32_t>& numbers, int groupNr);
    void ReleaseLocks();

    std::unique_ptr<CIOAdminUser> m_users;
    std::unique_ptr<CAdminGruppen> m_groups;
    QList<int> m_groupNumbers; // combo order
    QList<uint32_t> m_groupUsers;
    QList<uint32_t> m_freeUsers;
    bool m_bUserLock = false;
    bool m_bGroupLock = false;
};
