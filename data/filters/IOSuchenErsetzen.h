#pragma once
// Search and replace over the user's collection pool: the counting test of the filters (which
// of a list of addresses fulfil every criterion, one statement each), and the run that
// rewrites the addresses by the rules of the dialog on their stored values.

#include "filters/FilterConditions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class CAdresse;
class CExDatabase;
class CLogIn;

// One rule of a run. Its texts are in the stored form of the field (StoredForm): they are
// compared with and written into the column as it is stored, never with the texts the list
// shows.
struct CErsetzenRegel {
    int field = 0;
    bool inside = false; // every occurrence inside the field, else the whole field
    QString search;
    QString replacement;
    // A search text that is no value of the field matches nothing; a replacement that is
    // none does not fit the field.
    bool searchReads = true;
    bool replacementReads = true;
};

// What a run did.
struct CErsetzenErgebnis {
    QList<int32_t> changed; // rewritten, in list order
    int held = 0;           // matching, but somebody holds it open (also the user himself)
    int refused = 0;        // matching, but the user may not change it
    int tooLong = 0;        // matching, but a new value does not fit the field: left as it was
    int failed = 0;         // the write failed (reported by the address table)
};

class CIOSuchenErsetzen {
public:
    // An object without a connection, on which no operation may run.
    CIOSuchenErsetzen() : CIOSuchenErsetzen(nullptr) {}
    explicit CIOSuchenErsetzen(CExDatabase* pDB) : m_pDB(pDB) {}

    // The numbers of `tesNrs` that match, in their order, into `matching` (emptied first).
    // Criterion i is fields[i], criteria[i] and codes[i] (the codes of the search filters),
    // compared in the case in which it was typed. No criterion: nothing matches. A criterion
    // that cannot be built (no number on a number field) is shown once and nothing matches.
    void CountMatching(const CLogIn& login, const QList<uint32_t>& tesNrs,
                       const QList<uint32_t>& fields, const QStringList& criteria,
                       const QStringList& codes, const QStringList& kinds,
                       QList<uint32_t>& matching);

    // The counting statement of one address; empty when there is no criterion. `refusal`
    // receives a criterion that could not be built (and the statement is then empty).
    static QString CountSql(const CConditionContext& context, uint32_t tesNr,
                            const QList<uint32_t>& fields, const QStringList& criteria,
                            const QStringList& codes, CFilterCondition* refusal);

    // Whether a run may change the field: a field of one column of its own that the field
    // configuration marks as used (usage "1" or "k") and the user's field rights do not lock
    // ("3"); never the address number, the variant, the lock and audit columns or the flags.
    static bool MayReplace(int field, const QString& usage, const QString& fieldRights);
    // The text of a rule as the field stores it: the level one below the typed one (1 to 6),
    // a kind name its index (letter case aside), a date of fields 45 to 48 yyyyMMdd, an amount
    // of fields 49 to 52 in hundredths, "j"/"n" of fields 78 to 80 as 1/0, numbers as numbers;
    // other texts as typed. False when a number field's text does not read as its value.
    static bool StoredForm(int field, const QString& text, const QStringList& kinds,
                           const QString& datePicture, QString* stored);
    // A rule from the texts the dialog shows, in the stored form of the field.
    static CErsetzenRegel Rule(int field, bool inside, const QString& search,
                               const QString& replacement, const QStringList& kinds,
                               const QString& datePicture);
    // The field's stored value as text (a number as "%d", a lone blank as empty) and its
    // writing: false when the field has no column of its own, a number does not read or a
    // text is too long (the record is then unchanged).
    static bool StoredText(const CAdresse& address, int field, QString* text);
    static bool SetStoredText(CAdresse& address, int field, const QString& text);
    // The rules on the address as read: false when one of them does not match (equality, or
    // the search text inside the field, letter case and wildcards as typed) or its field is
    // protected for the user. Otherwise `result` is the address with every rule applied in
    // order, `fits` false when a new text would not fit.
    static bool Apply(const CAdresse& address, const QList<CErsetzenRegel>& rules,
                      const std::function<bool(int field, const CAdresse&)>& isProtected,
                      CAdresse* result, bool* fits);

    // Runs the rules over the addresses of `tesNrs` that lie in the user's collection pool and
    // in his visibility clause. Each matching address that the run really changes is locked,
    // re-read and tested again under the lock, stamped with the user and the time, written and
    // released, one after the other; an address held by anybody, one the user may not change,
    // one whose new text does not fit and one whose write fails stays as it is. False, with
    // nothing changed, when a rule names a field MayReplace refuses (whatever its usage) or the
    // pool could not be read.
    bool Replace(CLogIn* pLogIn, const QList<uint32_t>& tesNrs, const QList<CErsetzenRegel>& rules,
                 const std::function<bool(int field, const CAdresse&)>& isProtected,
                 CErsetzenErgebnis* result);

private:
    // The numbers of `tesNrs` in the user's pool and visibility clause, in list order.
    bool PoolMembers(const CLogIn& login, const QList<uint32_t>& tesNrs, QList<uint32_t>* members);

    CExDatabase* m_pDB;
};
