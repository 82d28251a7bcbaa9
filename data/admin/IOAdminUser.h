#pragma once
// The table object of ADMINUSER: reading a user by number, logon name or full name, user
// lists, counts, adding, changing and deleting users under the table lock "ADMINUSER", the
// record locks of the addresses, ending the check-out of a user's addresses to his mobile
// copy, and the user's password hash.
//
// The last member of group 1 is never deleted nor moved out of it: without an administrator
// nobody could manage the users any more.

#include "admin/AdminUser.h"
#include "core/TableSqlSize.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CIOAdminUser {
public:
    static constexpr int MaxUsers = 5000;

    CIOAdminUser(CExDatabase* pDB, CLogIn* pLogIn);
    CIOAdminUser(const CIOAdminUser&) = delete;
    CIOAdminUser& operator=(const CIOAdminUser&) = delete;

    // 1 the lock is the holder's, 0 refused (the lock object has said why).
    int Lock(const QString& holder);
    int Unlock(const QString& holder);

    // The fetch's code: 0 read, 100 no such user. The number when it is not 0, else the logon
    // name or, with byFullName, the full name. PASSWORT is never handed out.
    int Read(int userNr, const QString& name, CAdminUser* pUser, bool byFullName);
    int ReadByNr(int userNr, CAdminUser* pUser) { return Read(userNr, QString(), pUser, false); }
    int ReadByName(const QString& name, CAdminUser* pUser) { return Read(0, name, pUser, false); }

    // Numbers and full names of all users in the order of full names; the last fetch's code.
    int List1(QList<uint32_t>* numbers, QStringList* names);
    // The same for a combo box: entry i of numbers belongs to the i-th of its strings.
    int List2(QList<uint32_t>* numbers, QStringList* comboStrings);
    // Numbers and logon names of all users in the order of full names.
    int ListLogonNames(QList<uint32_t>* numbers, QStringList* logonNames);
    // Numbers of users logged on somewhere (state 0), nowhere (1), or of all users.
    int List3(int state, QList<uint32_t>* numbers);
    int ListNumbers(QList<uint32_t>* numbers) { return List3(2, numbers); }
    // Numbers of the members of a group (0: the users without a group) in the order of full
    // names; the last fetch's code.
    int ListGroupUsers(int groupNr, QList<uint32_t>* numbers);

    // Users who carry the logon name (full name empty), the full name (logon name empty), or
    // the full name under another logon name (both given: a user keeping his own logon name is
    // not counted against his full name). 0 when both are empty or the count fails.
    int CountNames(const QString& fullName, const QString& name);

    // Whether exactly one user of the login's group has the full name.
    bool IsGroupMember(CLogIn* pLogIn, const QString& fullName);
    // -1 when the count cannot be read.
    int CountUsers();
    int CountLoggedIn();
    // Both counts in one statement; false (the outputs left alone) when it cannot be read.
    bool CountUsersAndLoggedIn(int* users, int* loggedIn);

    // The user's number, 0 refused, -1 not written. With newNumber the writer must hold the
    // table lock and the user gets the smallest free number; without, the record's own number
    // is inserted and the lock is not looked at.
    int Add(CAdminUser* pUser, bool newNumber);
    // 1 written, 0 refused or not written. An empty PASSWORT keeps the stored hash. Taking the
    // last administrator out of group 1 is refused with message 606.
    int Modify(CAdminUser* pUser);
    // 1 deleted (also when there was no such row), 0 refused or not written. The writer, the
    // record's ModifyUser, must hold the table lock; the last administrator is refused with
    // message 607.
    int Delete(CAdminUser* pUser);

    // Message 358 of the user's row.
    QString CreatedText(const CAdminUser& user) const;
    // Empties the record and fills it as a new user of that full name, created now by the
    // logged-on user; NAME is the full name's first 20 characters. The answer notes a full
    // name that had to be cut (message 812), empty otherwise.
    QString MakeNew(CAdminUser* pUser, const QString& fullName, const CLogIn* pLogIn);

    // Addresses that carry a record lock, mobile check-outs included; 0 when the count fails.
    int CountLockedAdressen(const CLogIn* pLogIn);
    // Frees the record lock of every address except those held under a mobile key ("MOB...",
    // which stay until the copy comes back); INUSE stays. False when the statement failed
    // (reported); nothing is freed then.
    bool ReleaseAdressLocks(const CLogIn* pLogIn);
    // Frees the address locks held under the holder's name (a mobile copy's key is another
    // holder) on the numbered addresses, all of his when `numbers` is empty; inside a
    // caller's transaction it is part of that write. A row that another session holds at this
    // moment (a report tool, a backup, a forgotten console) is not waited for: it keeps the
    // lock and is listed in pHeld; `askAgain` asks again for it a few times within a fraction
    // of a second, as another user's write holds a row for a moment only. False when the
    // release failed (reported).
    bool ReleaseAdressLocksOf(const QString& holder, const QList<int32_t>& numbers = {},
                              QList<int32_t>* pHeld = nullptr, bool askAgain = true);
    // Gives back the address locks that the logon of the login record could not give back so
    // far (CLogIn::LocksToReturn), as far as their rows are free now; the rest stays to be
    // given back. Outside a transaction only.
    void ReturnLeftAdressLocks();

    // Frees the addresses checked out under the user's mobile key; 1 done, 0 failed (then the
    // addresses stay checked out and the record as it was). The record is not written.
    int EndMobileCheckOut(CAdminUser* pUser, bool releaseLocks);
    // Frees every table lock of the user and marks him logged off; 1 done, 0 failed.
    // `keepCheckOut`: the check-out time of his mobile copy stays (see the import's logoff).
    int ReleaseLocks(CAdminUser* pUser, bool keepCheckOut = false);

    // Stores the hash of a new password for the user; the password itself goes nowhere. False
    // for an empty password and for one longer than CAdminUser::PasswordWidth: none is cut.
    bool SetPassword(int userNr, const QString& password);
    // Whether the password is that of the user with the logon name; false for the empty
    // password, without a stored hash or without such a user.
    bool VerifyPassword(const QString& logonName, const QString& password);

    int16_t m_nRetCode = 0;
    QString m_strLastSQL;
    QString m_szSQL;

private:
    // The users the statement selects (without an order: they come by full name).
    int List(const QString& sql, const QString& context, QList<uint32_t>* numbers,
             QStringList* names);
    // Column 1 of every row of the query, appended.
    bool ReadNumbers(const QString& sql, QList<int32_t>* numbers, const QString& context);
    // Whether the DBINFO row "ADMINUSER" is held by the record's ModifyUser; message 337 if not.
    bool HoldsLock(class CIODBInfo& dbInfo, const CAdminUser& user);
    bool WriteInTransaction(class CIODBInfo& dbInfo, const QString& sql);
    // 1 when the stored row of the user is the only member of group 1, 0 when the user is no
    // administrator or there are others, -1 when the counts failed (reported).
    int LastAdministrator(int userNr);
    // Refuses a write that would leave group 1 without a member: message `message` when the
    // user is its last member. True when the write may go on.
    bool KeepsAnAdministrator(int userNr, int message);

    CExDatabase* m_pDB;
    CLogIn* m_pLogIn;
};
