#pragma once
// The table object of the attributes (ATTRIBUTE), the flag scheme by which addresses and
// attribute filters carry them, and the operation that sets, clears or copies one attribute
// over many addresses and filters at once.
//
// Flags: attribute n lives in ATTRNR1 when n is at most 250 and in ATTRNR2 otherwise, at place
// n - 1 or n - 251 (from 0). An address has "1" there when it carries the attribute, "0" when
// not; a filter has "0" (not part of it), "1" (required) or "2" (excluded).

#include "address/Attribut.h"
#include "core/IOLookupTable.h"
#include "core/ListBatch.h"

// The tree in which attribute names are shown, parts of a name as folders and the last part as
// leaf. data/ has no widgets: the address sheet and the filter dialogs hand over their tree
// control behind this interface. An item is an opaque handle; null stands for none (as parent:
// the root level).
class CAttributeTree {
public:
    using Item = void*;
    virtual ~CAttributeTree() = default;

    virtual Item FirstRoot() const = 0;
    virtual Item Parent(Item item) const = 0;
    virtual Item FirstChild(Item item) const = 0;
    virtual Item NextSibling(Item item) const = 0;
    virtual QString Text(Item item) const = 0;
    // Appends a new item at the end of the children of `parent`.
    virtual Item Insert(const QString& text, int image, int selectedImage, Item parent) = 0;
    virtual void Expand(Item item) = 0;
};

class CIOAttribute : public CIOLookupTable {
public:
    enum { MaxAttributes = 500, FlagsPerColumn = 250 };
    // The modes of Expand.
    enum ExpandMode { RemoveEverywhere = 0, ExpandOnto = 1, SetInPool = 2, ClearInPool = 3 };

    explicit CIOAttribute(CExDatabase* pDB);

    // 0 read (or number 0: nothing runs), 100 no such attribute; the record is emptied first.
    int Read(int32_t number, CAttribut* pRecord);
    // Number, name, level and once-only flag (1 for "j") of every attribute, ordered by name.
    void List1(QList<int32_t>* numbers, QStringList* names, QList<int32_t>* levels,
               QList<int32_t>* onceOnly);
    // The same in one block read.
    void BulkList(QList<int32_t>* numbers, QList<int32_t>* levels, QList<int32_t>* onceOnly,
                  QStringList* names);
    // BulkList's read as one list of a batch read, and the batch's rows of it: no row leaves
    // the lists as they were.
    CListBatch::List BulkListPart() const;
    static void TakeBulkList(const QList<QStringList>& rows, QList<int32_t>* numbers,
                             QList<int32_t>* levels, QList<int32_t>* onceOnly, QStringList* names);
    bool BulkListNames(QList<int32_t>* numbers, QStringList* names);
    bool BulkListIds(QList<int32_t>* numbers);

    // How many other addresses of the address code carry the attribute: a once-only
    // attribute may be given to an address only while this is 0. 0 for numbers outside 1..500.
    int32_t CountOtherHolders(const CLogIn* pLogIn, const QString& addressCode, int attribute,
                              int32_t tesNr);

    // The number written (1 to 500), 0 refused (message 337), -1 not committed, -2 no number.
    int Add(CAttribut* pRecord, bool newNumber);
    // 1 written, 0 refused or not committed.
    int Modify(CAttribut* pRecord);
    // A new attribute named `name`; answers the note when the name had to be cut.
    QString MakeNew(CAttribut* pRecord, const QString& name, const CLogIn* pLogIn);
    // Deletes the attribute for the record's MODIFYUSER, who must hold the table lock
    // (otherwise message 337): first takes it out of every address, filter and user (Expand,
    // mode 0, with its question), then deletes its row, all in one transaction. 1 deleted; 0
    // refused, declined at the question or not written (then nothing changed).
    int Delete(const CAttribut& record, const CLogIn* pLogIn, CExDatabase* pSecond);
    // Who created and changed the attribute; with details also its description and warning.
    QString CreatedText(const CAttribut& record, bool details) const;
    QString CreatedText(const CAttribut& record) const { return CreatedText(record, false); }
    // The warning texts, one a line, of the attributes an address carries; `flags` is its
    // ATTRNR1 followed by ATTRNR2 (exactly 500 characters, otherwise nothing).
    QString WarningTexts(const QString& flags);

    // Mode 0 takes attribute n (the record's) out of every address and filter and releases the
    // users restricted to it (after the deletion question when addresses carry it); 1 gives m
    // to every address and filter that refers to n; 2 and 3 set or clear m on the addresses of
    // the user's collection pool. m = 0 means n. `pSecond` supplies the texts of the question.
    // 0 when refused, cancelled or not committed.
    int Expand(const CAttribut& attribute, const CLogIn* pLogIn, int target, int mode,
               CExDatabase* pSecond);

    // What Distribute did on the addresses of the pool.
    struct Distribution {
        QList<int32_t> changed; // whose flag changed, ascending
        int held = 0;           // left alone: somebody holds the address open
        int onceOnly = 0;       // not given: another variant of its code carries the attribute
    };
    // Gives (give) or takes the attribute to or from the addresses of the user's collection
    // pool, in one transaction. An address that somebody holds open (the user's own sheet or
    // mobile copy included) keeps its flags, and a once-only attribute goes only to an address
    // none of whose code's other variants carries it (given in the same run included). An
    // attribute below the user's level is refused (false, nothing changed), as is a number
    // outside 1 to 500. False when not written (reported by the connection and the commit).
    bool Distribute(const CAttribut& attribute, CLogIn* pLogIn, bool give, Distribution* done);

    // The index of the name whose path ("-" and "." separate folders) leads to the leaf item,
    // -1 for a folder item or when none does.
    int FindTreeItemPath(CAttributeTree::Item item, const CAttributeTree& tree,
                         const QStringList& names) const;
    // Inserts the parts of one name below the folders that already exist (the leaf is always
    // new). *pStart (in: where to start looking, null for the first root item; out: the
    // first-level item of the path) is also the answer.
    CAttributeTree::Item InsertTreePath(CAttributeTree& tree, const QStringList& parts,
                                        CAttributeTree::Item* pStart, int leafImage,
                                        int folderSelectedImage, int folderImage, bool expand);

    // The column and place (from 0) of attribute 1..500 in the flag strings.
    static QString FlagColumn(int attribute);
    static int FlagPlace(int attribute);
    // The LIKE pattern of the rows whose flag at `place` is `flag`: place underscores, the flag
    // and `wildcard` (none at the last place).
    static QString FlagPattern(int place, QChar flag, const QString& wildcard);

private:
    struct FlagRow {
        int32_t key = 0;
        QString name;
        QString attr1;
        QString attr2;
    };
    // Every row of the statement (number, [name,] ATTRNR1, ATTRNR2), read to the end before
    // any of them is written; false when it failed.
    bool ReadFlagRows(const QString& sql, bool named, QList<FlagRow>* rows);
    // Sets `flag` at the place of attribute m in every address of the condition with one
    // statement on the server, the numbers of those addresses read first. False, with nothing
    // written, where that cannot be done: no dialect known, or an address whose flags are too
    // short for the place (the writers row by row tell about each of them).
    bool SetFlagsOnServer(const QString& condition, const CLogIn* pLogIn, int m, QChar flag,
                          QList<int32_t>* affected, bool* written);
    // How many other variants of the address's code carry the attribute.
    int32_t OtherVariantHolders(int32_t tesNr, int attribute, const QString& wildcard);
    // Writes `flag` at the place of `attribute` in the row's strings; false when the string is
    // too short for it (only when `pad` is off: filters are padded with "0").
    static bool SetFlag(FlagRow* row, int attribute, QChar flag, bool pad);
};
