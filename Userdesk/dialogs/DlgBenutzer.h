#pragma once
// The users of the system: log-on name, full name, group, security level, user attribute with
// its effect on addresses, the right to globalise and the mobility scheme. The dialog holds the
// ADMINUSER table lock from opening to closing and stamps every record it writes with the
// administrator's full name.
//
// Where the logon checks the password against the stored hash (SQLite), the dialog also takes
// a new password for the user; it goes to CIOAdminUser::SetPassword and nowhere else. An empty
// password edit keeps the stored hash.

#include "UserdeskDialog.h"
#include "admin/AdminUser.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class CAdminGruppen;
class CIOAdminUser;
class CIOAttribute;

class CDlgBenutzer : public CUserdeskDialog {
    Q_OBJECT
public:
    explicit CDlgBenutzer(QWidget* parent = nullptr);
    ~CDlgBenutzer() override;

    // What a click on the list does; row -1 is a click beside every row.
    void OnClickBenutzerliste(int row);
    void OnNeu();
    void OnAendern();
    void OnLoeschen();

    int SelectedRow() const { return m_nSelected; }
    // The user numbers in list order.
    const QList<uint32_t>& UserNumbers() const { return m_userNumbers; }
    bool HoldsLock() const { return m_bLocked; }
    // Whether the password edit is offered (the logon checks the stored hash).
    bool TakesPassword() const;

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    void FillCombos();
    void RefillUserList();
    void OnNameChanged(bool fromNameEdit);
    void OnAttributChanged();
    void ShowSchemeText();
    void ShowAttributeInfo(int attribute);
    // The row showing that logon name (case ignored) other than `except`, or -1.
    int RowOfName(const QString& name, int except) const;
    void Highlight(int row);
    // Puts the controls' values into the record (the columns Neu and Ändern both write).
    void FillRecord(CAdminUser* pUser) const;
    // False (the message shown) when the typed password is too long to be kept.
    bool PasswordAcceptable() const;
    void StorePassword(int userNr);
    void UpdateNewButton(bool enable);

    std::unique_ptr<CIOAdminUser> m_users;
    std::unique_ptr<CAdminGruppen> m_groups;
    std::unique_ptr<CIOAttribute> m_attributes;
    CAdminUser m_user; // the selected user as read when his row was clicked

    QList<uint32_t> m_userNumbers;
    QList<int> m_attributeNumbers; // combo order, -1 for "<kein Attribut>"
    QStringList m_attributeNames;
    QList<int> m_groupNumbers; // combo order, -1 for "<keine Gruppe>"
    QStringList m_groupNames;
    QStringList m_schemeTexts;
    int m_nSelected = -1;
    int m_nAdmins = 0;     // listed users of group 1
    int m_nLastAdmin = -1; // the row of the last of them
    bool m_bLocked = false;
};
