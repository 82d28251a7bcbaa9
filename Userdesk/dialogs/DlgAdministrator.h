#pragma once
// The users logged on to any program of the system, with the mobile copy a user has checked
// out, and the address record locks. The administrator logs a user off (right 51), which also
// frees the table locks he held, and frees every record lock but those of mobile copies
// (right 50). Everything shown is read from the database: a program that ended without logging
// off leaves its user listed until he is logged off here. The dialog holds the ADMINUSER and
// ADMININFO table locks from opening to closing.

#include "UserdeskDialog.h"
#include "admin/AdminUser.h"

#include <QList>
#include <cstdint>
#include <memory>

class CIOAdminInfos;
class CIOAdminUser;

class CDlgAdministrator : public CUserdeskDialog {
    Q_OBJECT
public:
    // The rights of the two buttons (places in FUNKTIONEN).
    enum { RightReleaseLocks = 50, RightLogOff = 51 };

    explicit CDlgAdministrator(QWidget* parent = nullptr);
    ~CDlgAdministrator() override;

    // What a click on the list does; row -1 is a click beside every row.
    void OnClickList(int row);
    void OnAbmelden();
    void OnRecordLocksFreigeben();

    int SelectedRow() const { return m_nSelected; }
    // The user numbers in list order.
    const QList<uint32_t>& UserNumbers() const { return m_userNumbers; }
    // Per row the mobility scheme of a user with a mobile copy checked out, else 0.
    const QList<int>& RowSchemes() const { return m_rowSchemes; }
    int LockCount() const { return m_nLocks; }
    bool HoldsUserLock() const { return m_bUserLock; }
    bool HoldsInfoLock() const { return m_bInfoLock; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    void FillUserList();
    void RefreshLockCount();
    void ReleaseTableLocks();
    bool Allowed(int right) const;

    std::unique_ptr<CIOAdminUser> m_users;
    std::unique_ptr<CIOAdminInfos> m_infos;
    CAdminUser m_user; // work record of the user read last

    QList<uint32_t> m_userNumbers;
    QList<int> m_rowSchemes;
    int m_nSelected = -1;
    int m_nLocks = 0;
    bool m_bUserLock = false;
    bool m_bInfoLock = false;
};
