#pragma once
// What the settings archive needs of one kind of stored setting: the list of the entries the
// user may see, the archive's own record of the selected entry, the caller's record, and the
// reads and writes of the kind's table object. The archive dialog works through this alone;
// CArchivKindOf binds it to a record class and its table class.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CLogIn;

class CArchivKind {
public:
    // Where the kinds behave differently.
    struct Traits {
        // The evaluations' reference kind of entries of this kind; 0 when nothing refers to it.
        int referenceKind;
        const char* helpTopic;
        // "Neu" stores the entry as held by the saving user (else free).
        bool newEntryHeld;
        // Proposing as global also needs an entry that no other user holds.
        bool proposeNeedsFree;
        // Replacing deletes the selected entry before the caller's record is stored under its
        // new owner (else a private entry stored as global stays as well).
        bool replaceRemovesOld;
        // Replacing keeps the creator of the caller's record (else that of the replaced entry).
        bool replaceKeepsCreator;
        // "global" offers the globalising only for a selected entry, never for a new name.
        bool globaliseSelectedOnly;
        // "Öffnen" has the document apply the opened entry as its layout.
        bool opensLayout;
    };

    // The columns of a record that the archive sets and reads itself; the rest of a record is
    // the caller's business.
    struct Entry {
        int32_t* number;
        int32_t* owner;
        int32_t* makeGlobal;
        QString* name;
        QString* semaphore;
        QString* inUse;
        QString* createUser;
        QString* createDate;
        QString* modifyUser;
        QString* modifyDate;
    };

    // The listed entries, in step by row.
    struct Rows {
        QList<uint32_t> owners; // USERNR, -1 as its bit pattern
        QStringList texts;      // as the list shows them
        QStringList names;      // the plain names, as far as they came in step with the texts
        QList<int32_t> global;
        QList<int32_t> proposed;
    };

    explicit CArchivKind(const Traits& traits) : m_traits(traits) {}
    virtual ~CArchivKind() = default;
    CArchivKind(const CArchivKind&) = delete;
    CArchivKind& operator=(const CArchivKind&) = delete;

    const Traits& Kind() const { return m_traits; }

    virtual Entry Archiv() = 0;
    virtual Entry Caller() = 0;

    virtual void List(const CLogIn& login, Rows* rows) = 0;
    // Both leave the record empty when the entry does not exist.
    virtual void ReadArchiv(int32_t owner, const QString& name) = 0;
    virtual void ReadCaller(int32_t owner, const QString& name) = 0;
    // Clears the user's marks in the table and, with `mark`, marks the archive's entry for
    // him: true when he holds it now.
    virtual bool MarkArchiv(const CLogIn& login, bool mark) = 0;
    // Stores the record over the row of its owner and name.
    virtual bool StoreCaller() = 0;
    virtual bool StoreArchiv() = 0;
    // Rewrites the archive's entry in place (layouts: stores it again, held by its modifier).
    virtual bool ModifyArchiv() = 0;
    // Deletes the row of that owner and name with the archive record's mark and modifier, so
    // the table refuses unless the modifier holds it.
    virtual bool RemoveStored(int32_t owner, const QString& name) = 0;
    // Keeps both records as they are, for a write that fails.
    virtual void Keep() = 0;
    virtual void RestoreCaller() = 0;
    virtual void RestoreArchiv() = 0;
    // Releases the kind's table lock for the user.
    virtual void Unlock(const QString& user) = 0;
    // Who created and changed the archive's entry, and when.
    virtual QString CreatedText() = 0;
    // An evaluation that names a private setting may be neither globalised nor proposed.
    virtual bool CallerRefersToPrivate() { return false; }
    virtual bool ArchivRefersToPrivate() { return false; }

private:
    Traits m_traits;
};
