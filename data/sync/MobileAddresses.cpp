#include "sync/MobileSyncRecord.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WriteTransaction.h"
#include "address/IOAdressenColumns.h"
#include "core/BoundStatement.h"
#include "history/IOInfoData.h"
#include "sync/MobileCopyBulk.h"
#include "sync/MobileCopyWriter.h"
#include "sync/QuietReports.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <optional>

namespace {

constexpr int kCodeWidth = 18;
// Numbers per statement of the check-out's locks: well below every server's limit of a
// statement's length and of an IN list.
constexpr int kLockBlock = 500;
// Addresses read whole by one statement per table: as many as CAdressListReader::ReadMetaBlock
// puts into one. A server plans the join of the address tables anew for every block, which at
// 200 addresses a block cost as much as the read itself.
constexpr qsizetype kReadBlock = 500;
// Addresses read and merged together.
constexpr int kMergeBlock = 500;
// Addresses merged under one commit where the statements write them (a whole number of blocks).
constexpr int kMergeSpan = 20 * kMergeBlock;
constexpr int kMergedEvent = 17;

enum Msg {
    kMsgNotWritten = 1390,
    kMsgLockedBy = 1391,
    kMsgNoRight = 1392,
    kMsgExternalLock = 1393,
    kMsgNotVisible = 1394,
    kMsgNotAdded = 1395,
    kMsgWriteFailed = 1396,
    kMsgNotDeleted = 1397,
    kMsgNotExported = 1450,
    kMsgHeldNow = 1546,
    kMsgNotRead = 1621,
    kMsgCopyNotListed = 1622,
};

QString Field(const QString& text) {
    return StripBlanked(text);
}

// What the check-out's scheme makes of an address in the copy: marked there read-only (the
// copy's lock then decides whether it counts as handled), or handled as the stock's lock for
// the copy says.
struct CopyMark {
    bool marksInCopy = false;
    bool handled = true;
};
CopyMark CopyMarkOf(int scheme, bool mayChange, bool createdByMe, bool lockedForCopy) {
    if (scheme == 1 || scheme == 2)
        return {mayChange, true};
    if (scheme == 3)
        return mayChange && createdByMe ? CopyMark{false, lockedForCopy} : CopyMark{true, true};
    if (scheme == 4)
        return {false, mayChange && lockedForCopy};
    return {};
}

// The number of `width` digits at `at`; -1 where any is no digit.
int Digits(const QString& t, qsizetype at, int width) {
    int value = 0;
    for (qsizetype i = at; i < at + width; ++i) {
        const QChar c = t.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// An address stamp ("yyyyMMddHHmmss") or a lock stamp ("dd.MM.yyyy HH:mm:ss", also without
// the seconds), read by hand: a merge compares several for every address, and the general
// parse of a format costs more than the rest of the comparison.
QDateTime ReadStamp(const QString& text) {
    const QString t = text.trimmed();
    int y = -1, mo = -1, d = -1, h = -1, mi = -1, sec = 0;
    if (t.size() == 14) {
        y = Digits(t, 0, 4), mo = Digits(t, 4, 2), d = Digits(t, 6, 2);
        h = Digits(t, 8, 2), mi = Digits(t, 10, 2), sec = Digits(t, 12, 2);
    } else if ((t.size() == 19 || t.size() == 16) && t.at(2) == u'.' && t.at(5) == u'.' &&
               t.at(10) == u' ' && t.at(13) == u':' && (t.size() == 16 || t.at(16) == u':')) {
        d = Digits(t, 0, 2), mo = Digits(t, 3, 2), y = Digits(t, 6, 4);
        h = Digits(t, 11, 2), mi = Digits(t, 14, 2);
        sec = t.size() == 19 ? Digits(t, 17, 2) : 0;
    } else {
        return {};
    }
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || sec < 0)
        return {};
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

// What the merge's first pass looks at of an address.
struct Marks {
    QString semaphore;
    QString createDate;
    QString code;
};

// The marks of the addresses of `numbers` on the connection, a block of numbers a statement;
// false when a read failed.
bool ReadMarks(CExDatabase* pDB, const QList<uint32_t>& numbers, QHash<uint32_t, Marks>* marks) {
    constexpr qsizetype kBlock = 500;
    for (qsizetype first = 0; first < numbers.size(); first += kBlock) {
        QStringList block;
        for (qsizetype i = first; i < qMin(numbers.size(), first + kBlock); ++i)
            block << QString::number(numbers.at(i));
        CBoundStatement statement(pDB);
        if (!SQL_SUCCEEDED(statement.Execute(
                QStringLiteral("select TESNR, SEMAPHORE, CREATEDATE, ADRESSE from ADRESSEN where "
                               "TESNR in (%1)")
                    .arg(block.join(QLatin1Char(','))),
                QStringLiteral("CMobileSyncRecord::MergeMobileAddresses"))))
            return false;
        int32_t nr = 0;
        Marks m;
        statement.BindInt(&nr);
        statement.BindText(&m.semaphore, CAdresse::SEMAPHOREWidth);
        statement.BindText(&m.createDate, CAdresse::CREATEDATEWidth);
        statement.BindText(&m.code, CAdresse::ADRESSEWidth);
        SQLRETURN rc;
        while (SQL_SUCCEEDED(rc = statement.Fetch()))
            marks->insert(uint32_t(nr), m);
        if (rc != SQL_NO_DATA)
            return false;
    }
    return true;
}

// The tables whose rows hang on an address number by TESNR.
const char* const kNumberedTables[] = {"ADRESSEN", "TESKOMM",  "TESBANK",    "TESATTR",
                                       "TESNOTIZ", "TESDOKS",  "SAMMELPOOL", "TEMPPOOL",
                                       "PELLFORM", "INFODATA", "AKTEN",      "DATENSCHUTZ"};

// The stock's addresses under the mobile key are kept in the order of their numbers: each merged
// address finds its own by halving, not by a scan of all of them.
bool HoldsNumber(const QList<uint32_t>& sorted, uint32_t nr) {
    return std::binary_search(sorted.cbegin(), sorted.cend(), nr);
}

void DropNumber(QList<uint32_t>* sorted, uint32_t nr) {
    const auto found = std::lower_bound(sorted->cbegin(), sorted->cend(), nr);
    if (found != sorted->cend() && *found == nr)
        sorted->erase(found);
}

} // namespace

QString CMobileSyncRecord::Msg(int number) const {
    CTextTable* texts = m_pFirst ? m_pFirst->m_pTexts : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

bool CMobileSyncRecord::IsReadOnlyMark(const QString& holder) const {
    CTextTable* texts = m_pFirst ? m_pFirst->m_pTexts : nullptr;
    const QString mark = Field(holder).trimmed();
    if (!texts || mark.isEmpty())
        return false;
    for (const int language : {1, 2})
        if (mark == texts->GetMsgTextIn(language, 10).trimmed())
            return true;
    return false;
}

bool CMobileSyncRecord::MayChangeAddress(CLogIn* pLogIn, const CAdresse& adresse) {
    if (pLogIn->Admin != 0)
        return true;
    const QString me = pLogIn->GetVollerName();
    const QString holder = Field(adresse.SEMAPHORE);
    if (!holder.isEmpty() && holder != me && holder != pLogIn->GetMobilSemaphore())
        return false;
    const QString creator = Field(adresse.CREATEUSER);
    if (adresse.PRIVAT == 1 && creator != me)
        return false;
    if (adresse.STUFE < pLogIn->Stufe)
        return false;
    if (adresse.LOKAL == 1 && creator != me)
        return false;
    return true;
}

int CMobileSyncRecord::CompareTimestamps(const QString& a, const QString& b) {
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return 1;
    const QDateTime first = ReadStamp(a);
    // The merge compares every address with the stamp of the check-out: read once (making
    // the local time costs more than the rest of the comparison).
    thread_local QString secondText;
    thread_local QDateTime second;
    if (b != secondText) {
        secondText = b;
        second = ReadStamp(b);
    }
    // A stamp that reads as no time counts as missing.
    if (!first.isValid() || !second.isValid())
        return 1;
    return first > second ? 1 : (first < second ? -1 : 0);
}

QString CMobileSyncRecord::RightAlignCode(const QString& code) {
    QString text = code;
    int start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    text = text.mid(start);
    return text.size() >= kCodeWidth ? text : text.rightJustified(kCodeWidth, QLatin1Char(' '));
}

QString CMobileSyncRecord::ReportLine(int tag, const CAdresse& adresse, bool colon) const {
    QString tagText = Field(Msg(tag));
    if (colon)
        tagText += QLatin1Char(':');
    return QStringList{tagText,
                       QString::number(adresse.TESNR),
                       Field(adresse.ADRESSE),
                       Field(adresse.FIRMA),
                       Field(adresse.NAME),
                       Field(adresse.CREATEDATE),
                       Field(adresse.CREATEUSER),
                       Field(adresse.MODIFYDATE),
                       Field(adresse.MODIFYUSER)}
        .join(QLatin1Char('\t'));
}

bool CMobileSyncRecord::LockForCopy(CLogIn* pLogIn, const QList<int32_t>& numbers, int scheme,
                                    QHash<int32_t, CLockedForCopy>* taken, CCopyCandidates* read) {
    taken->clear();
    if (read)
        *read = {};
    if (scheme != 3 && scheme != 4)
        return true;
    const QString me = pLogIn->GetVollerName();
    const QString key = pLogIn->GetMobilSemaphore();
    if (key.isEmpty())
        return false;
    const QString now = CIODBInfo::LockTime();
    CIODBInfo dbInfo(m_pFirst, QString());
    // The export's candidates where its statements will take the addresses: the read that
    // decides the locks is then the export's own. A block whose read fails is read the plain
    // way, and the export reads all candidates anew.
    std::optional<CMobileStockCandidates> stock;
    if (read)
        stock.emplace(m_pFirst, m_pSecond);
    bool candidatesRead = stock && stock->Usable();
    std::vector<CMobileCopyBulk::Candidate> candidates;
    for (qsizetype first = 0; first < numbers.size(); first += kLockBlock) {
        const QList<int32_t> part = numbers.mid(first, kLockBlock);
        // What decides the scheme's choice, read for the whole block at once.
        QHash<int32_t, CLockedForCopy> before;
        QStringList chosen;
        CAdresse a;
        auto decide = [&] {
            if (!MayChangeAddress(pLogIn, a) || (scheme == 3 && Field(a.CREATEUSER) != me))
                return;
            // Free or the user's own: another holder's lock stays, and so does the key of
            // another copy (the user's own copy is never out twice).
            const QString holder = Field(a.SEMAPHORE).trimmed();
            if (!holder.isEmpty() && holder != me)
                return;
            before.insert(a.TESNR, {a.SEMAPHORE, a.INUSE});
            chosen << QString::number(a.TESNR);
        };
        candidatesRead = candidatesRead && stock->Read(part, &candidates);
        if (candidatesRead) {
            // An address the stock does not hold whole is not exported, so not locked either.
            for (const CMobileCopyBulk::Candidate& c : candidates) {
                a.TESNR = c.nr;
                a.SEMAPHORE = c.semaphore;
                a.INUSE = c.inUse;
                a.CREATEUSER = c.createUser;
                a.PRIVAT = c.privat;
                a.STUFE = c.stufe;
                a.LOKAL = c.lokal;
                decide();
                read->byNumber.insert(c.nr, c);
            }
        } else {
            QStringList in;
            for (const int32_t nr : part)
                in << QString::number(nr);
            CBoundStatement statement(m_pFirst);
            if (!SQL_SUCCEEDED(statement.Execute(
                    QStringLiteral(
                        "select TESNR, SEMAPHORE, INUSE, CREATEUSER, PRIVAT, STUFE, LOKAL "
                        "from ADRESSEN where TESNR in (%1)")
                        .arg(in.join(QLatin1Char(','))),
                    QStringLiteral("CMobileSyncRecord::LockForCopy"))))
                return false;
            statement.BindInt(&a.TESNR);
            statement.BindText(&a.SEMAPHORE, CAdresse::SEMAPHOREWidth);
            statement.BindText(&a.INUSE, CAdresse::INUSEWidth);
            statement.BindText(&a.CREATEUSER, CAdresse::CREATEUSERWidth);
            statement.BindInt(&a.PRIVAT);
            statement.BindInt(&a.STUFE);
            statement.BindInt(&a.LOKAL);
            SQLRETURN rc;
            while (SQL_SUCCEEDED(rc = statement.Fetch()))
                decide();
            if (rc != SQL_NO_DATA)
                return false;
        }
        if (chosen.isEmpty())
            continue;
        // The marks change only where they are still as read: of two who both read a row free,
        // one gets it.
        SQLLEN changed = 0;
        if (!dbInfo.ExecuteCount(
                QStringLiteral("update ADRESSEN set SEMAPHORE = %1, INUSE = %2 where TESNR in (%3) "
                               "and (SEMAPHORE is null or trim(SEMAPHORE) = '' or SEMAPHORE = %4)")
                    .arg(m_pFirst->Literal(key), m_pFirst->Literal(now),
                         chosen.join(QLatin1Char(',')), m_pFirst->Literal(me)),
                &changed, QStringLiteral("CMobileSyncRecord::LockForCopy")))
            return false;
        // All of them changed: the key holds each (every row changed gets the key, which none
        // had). Otherwise which of them the key holds now.
        if (changed == SQLLEN(chosen.size())) {
            for (const QString& nr : std::as_const(chosen)) {
                const int32_t number = nr.toInt();
                taken->insert(number, before.value(number));
            }
            Point("lock", int(taken->size()));
            continue;
        }
        CBoundStatement held(m_pFirst);
        if (!SQL_SUCCEEDED(held.Execute(
                QStringLiteral("select TESNR from ADRESSEN where TESNR in (%1) and SEMAPHORE = %2")
                    .arg(chosen.join(QLatin1Char(',')), m_pFirst->Literal(key)),
                QStringLiteral("CMobileSyncRecord::LockForCopy"))))
            return false;
        int32_t nr = 0;
        held.BindInt(&nr);
        SQLRETURN rc;
        while (SQL_SUCCEEDED(rc = held.Fetch()))
            taken->insert(nr, before.value(nr));
        if (rc != SQL_NO_DATA)
            return false;
        Point("lock", int(taken->size()));
    }
    if (candidatesRead)
        read->numbers = numbers;
    else if (read)
        read->byNumber.clear();
    return true;
}

bool CMobileSyncRecord::ExportAddresses(CLogIn* pLogIn, CAdressListReader* pMain,
                                        CAdressListReader* pMobile, CMetaAdresse* pWork,
                                        const QList<int32_t>& numbers, int scheme,
                                        const std::function<void(const QString&)>& show,
                                        const QHash<int32_t, CLockedForCopy>* lockedInStock,
                                        const CCopyCandidates* read) {
    QHash<int32_t, CLockedForCopy> ownLocks;
    CCopyCandidates ownRead;
    if (!lockedInStock) {
        CIODBInfo dbInfo(m_pFirst, QString());
        CWriteTransaction transaction(m_pFirst);
        const bool locked =
            transaction.Usable() && LockForCopy(pLogIn, numbers, scheme, &ownLocks,
                                                m_pSecond->IsInTransaction() ? &ownRead : nullptr);
        if (!transaction.End(dbInfo, locked)) {
            ownLocks.clear();
            ownRead = {};
        }
        lockedInStock = &ownLocks;
        read = &ownRead;
    }
    // The candidates LockForCopy read, where it read them for these numbers.
    if (read && read->numbers != numbers)
        read = nullptr;
    const QString me = pLogIn->GetVollerName();
    const QString readOnly = Msg(10);
    // Inside the check-out's transaction on the copy each address goes in whole or not at all.
    const bool inTransaction = m_pSecond->IsInTransaction();
    // There the rows go in through statements prepared once, a block of addresses under one
    // savepoint. A row the copy refuses takes back the block, which then goes in again address
    // by address, each under a savepoint of its own: only the refused address stays out.
    CMobileCopyWriter writer(m_pSecond, me);
    int done = 0;
    QStringList shown;
    // The block's addresses now in the copy.
    QSet<int32_t> out;
    // Not in the copy, so not out: held under the key, the check-in would take it for one
    // deleted in the copy and delete it in the stock. The lock marks go back to what they were;
    // where the stock refuses that, the copy must not be handed out.
    bool allGivenBack = true;
    auto notOut = [&](int32_t nr) {
        const auto lock = lockedInStock->constFind(nr);
        if (lock == lockedInStock->constEnd())
            return;
        const QString giveBack =
            QStringLiteral("update ADRESSEN set SEMAPHORE = %1, INUSE = %2 where TESNR = %3 and "
                           "SEMAPHORE = %4")
                .arg(m_pFirst->Literal(lock->semaphore.isEmpty() ? QStringLiteral(" ")
                                                                 : lock->semaphore),
                     m_pFirst->Literal(lock->inUse.isEmpty() ? QStringLiteral(" ") : lock->inUse),
                     QString::number(nr), m_pFirst->Literal(pLogIn->GetMobilSemaphore()));
        if (!m_pFirst->SQL_Execute(giveBack))
            allGivenBack = false;
    };
    // One address; `alone` under its own savepoint (outside a transaction: none). False only
    // where a write failed inside a block: the block is to be taken back.
    auto exportOne = [&](int32_t nr, CMetaAdresse* work, bool alone) {
        const auto lock = lockedInStock->constFind(nr);
        const bool lockedForCopy = lock != lockedInStock->constEnd();
        if (lockedForCopy) {
            work->SEMAPHORE = lock->semaphore;
            work->INUSE = lock->inUse;
        }
        if (Field(work->SEMAPHORE) == me)
            work->SEMAPHORE.clear();
        work->AMT = work->TESNR;
        // Inside a block nothing is reported: the address is told of when it goes alone.
        if (!alone && !AdressenColumns::FitsColumns(m_pSecond, *work, false))
            return false;
        const bool saved = alone && inTransaction;
        if (saved && !m_pSecond->SQL_Execute(QStringLiteral("SAVEPOINT address")))
            return true;
        const bool added =
            inTransaction ? writer.Add(nr, work) : pMobile->AddMetaAs(pLogIn, nr, work) == nr;
        if (!added) {
            if (!alone)
                return false;
            if (saved) {
                m_pSecond->SQL_Execute(QStringLiteral("ROLLBACK TO SAVEPOINT address"));
                m_pSecond->SQL_Execute(QStringLiteral("RELEASE SAVEPOINT address"));
            }
            shown << CTextTable::Format(Msg(kMsgNotExported),
                                        {Field(work->ADRESSE), Field(work->NAME)});
            return true;
        }
        const CopyMark mark = CopyMarkOf(scheme, MayChangeAddress(pLogIn, *work),
                                         Field(work->CREATEUSER) == me, lockedForCopy);
        const bool handled =
            mark.marksInCopy ? pMobile->LockAdresse(work, readOnly, true) == 1 : mark.handled;
        if (saved)
            m_pSecond->SQL_Execute(QStringLiteral("RELEASE SAVEPOINT address"));
        const QString line =
            CTextTable::Format(Msg(902), {Field(work->ADRESSE), Field(work->NAME)});
        shown << (handled ? line : QStringLiteral("* ") + line);
        out.insert(nr);
        Point("export", ++done);
        return true;
    };
    // Where the stock is an SQLite file too, the addresses that need nothing of their own go by
    // statements from the stock's tables into the copy's (CMobileCopyBulk), the others through
    // the writer; both under the block's savepoint.
    std::optional<CMobileCopyBulk> bulk;
    if (inTransaction)
        bulk.emplace(m_pFirst, m_pSecond);
    std::unordered_map<int32_t, CMetaAdresse> block;
    std::vector<CMobileCopyBulk::Candidate> candidates;
    CAdresse marks;
    QHash<int32_t, const CMobileCopyBulk::Candidate*> held;
    for (qsizetype first = 0; first < numbers.size(); first += kReadBlock) {
        const QList<int32_t> part = numbers.mid(first, kReadBlock);
        // The plain addresses of the block with the line each shows; the rest is read whole.
        std::vector<CMobileCopyBulk::Taken> plain;
        QHash<int32_t, QString> plainLines;
        QList<int32_t> whole = part;
        held.clear();
        bool haveCandidates = false;
        if (bulk && bulk->Usable() && read) {
            for (const int32_t nr : part)
                if (const auto c = read->byNumber.constFind(nr); c != read->byNumber.constEnd())
                    held.insert(nr, &*c);
            haveCandidates = true;
        } else if (bulk && bulk->Usable() && bulk->ReadCandidates(part, &candidates)) {
            for (const CMobileCopyBulk::Candidate& c : candidates)
                held.insert(c.nr, &c);
            haveCandidates = true;
        }
        if (haveCandidates) {
            whole.clear();
            for (const int32_t nr : part) {
                const CMobileCopyBulk::Candidate* c = held.value(nr);
                // Not held whole by the stock: not read, so not exported.
                if (!c)
                    continue;
                marks.TESNR = nr;
                marks.ADRESSE = c->code;
                marks.NAME = c->name;
                marks.SEMAPHORE = c->semaphore;
                marks.INUSE = c->inUse;
                marks.CREATEUSER = c->createUser;
                marks.PRIVAT = c->privat;
                marks.STUFE = c->stufe;
                marks.LOKAL = c->lokal;
                const auto lock = lockedInStock->constFind(nr);
                const bool lockedForCopy = lock != lockedInStock->constEnd();
                if (lockedForCopy) {
                    marks.SEMAPHORE = lock->semaphore;
                    marks.INUSE = lock->inUse;
                }
                if (Field(marks.SEMAPHORE) == me)
                    marks.SEMAPHORE.clear();
                // As exportOne decides; an address the scheme marks in the copy goes that way.
                const CopyMark mark = CopyMarkOf(scheme, MayChangeAddress(pLogIn, marks),
                                                 Field(marks.CREATEUSER) == me, lockedForCopy);
                const bool handled = mark.handled;
                if (!c->plain || mark.marksInCopy) {
                    whole << nr;
                    continue;
                }
                plain.push_back({nr, marks.SEMAPHORE, marks.INUSE});
                const QString line =
                    CTextTable::Format(Msg(902), {Field(marks.ADRESSE), Field(marks.NAME)});
                plainLines.insert(nr, handled ? line : QStringLiteral("* ") + line);
            }
        }
        // The addresses of a block are read together; where that fails, one by one.
        bool blockRead = pMain->ReadMetaBlock(whole, &block);
        bool written = false;
        bool tried = false;
        const int doneBefore = done;
        if (blockRead && inTransaction &&
            m_pSecond->SQL_Execute(QStringLiteral("SAVEPOINT block"))) {
            tried = true;
            {
                // The copy's error report stays silent for the block (see exportOne).
                const CQuietReports quiet(m_pSecond);
                written = plain.empty() || bulk->Write(plain, me);
                for (const int32_t nr : part) {
                    if (!written)
                        break;
                    if (const auto line = plainLines.constFind(nr); line != plainLines.constEnd()) {
                        shown << *line;
                        out.insert(nr);
                        Point("export", ++done);
                        continue;
                    }
                    const auto found = block.find(nr);
                    if (found != block.end() && !exportOne(nr, &found->second, false))
                        written = false;
                }
            }
            if (!written) {
                m_pSecond->SQL_Execute(QStringLiteral("ROLLBACK TO SAVEPOINT block"));
                shown.clear();
                out.clear();
                done = doneBefore;
            }
            m_pSecond->SQL_Execute(QStringLiteral("RELEASE SAVEPOINT block"));
        }
        // Address by address: the records went into the copy in part, or the plain ones were
        // not read; all read afresh.
        if (!written && ((tried && blockRead) || !plain.empty()))
            blockRead = pMain->ReadMetaBlock(part, &block);
        for (const int32_t nr : part) {
            if (written)
                break;
            CMetaAdresse* work = pWork;
            if (blockRead) {
                const auto found = block.find(nr);
                if (found == block.end())
                    continue;
                work = &found->second;
            } else if (!pMain->ReadMeta(nr, pWork)) {
                continue;
            }
            exportOne(nr, work, true);
        }
        // Whatever of the block is not in the copy: not read whole, or refused by the copy.
        for (const int32_t nr : part)
            if (!out.contains(nr))
                notOut(nr);
        out.clear();
        if (show)
            for (const QString& line : std::as_const(shown))
                show(line);
        shown.clear();
    }
    return allGivenBack;
}

bool CMobileSyncRecord::RenumberInCopy(int32_t from, int32_t to) {
    const QString f = QString::number(from);
    const QString t = QString::number(to);
    QStringList statements;
    for (const char* table : kNumberedTables)
        statements << QStringLiteral("UPDATE %1 SET TESNR = %2 WHERE TESNR = %3")
                          .arg(QLatin1String(table), t, f);
    statements << QStringLiteral("UPDATE TESLINKS SET NR = %1 WHERE NR = %2").arg(t, f)
               << QStringLiteral("UPDATE TESLINKS SET LTESNR = %1 WHERE LTESNR = %2").arg(t, f)
               << QStringLiteral("UPDATE GVTESARTIKEL SET STESNR = %1 WHERE STESNR = %2").arg(t, f)
               << QStringLiteral("UPDATE GVTESARTIKEL SET ETESNR = %1 WHERE ETESNR = %2").arg(t, f);
    CIODBInfo dbInfo(m_pSecond, QString());
    CWriteTransaction transaction(m_pSecond);
    // Inside the merge's transaction on the copy the address moves whole or stays.
    const bool joined = transaction.Joined();
    bool ok = transaction.Usable() &&
              (!joined || m_pSecond->SQL_Execute(QStringLiteral("SAVEPOINT renumber")));
    const bool saved = ok && joined;
    for (const QString& sql : statements)
        ok = ok && m_pSecond->SQL_Execute(sql);
    if (saved) {
        if (!ok)
            m_pSecond->SQL_Execute(QStringLiteral("ROLLBACK TO SAVEPOINT renumber"));
        m_pSecond->SQL_Execute(QStringLiteral("RELEASE SAVEPOINT renumber"));
    }
    return transaction.End(dbInfo, ok);
}

bool CMobileSyncRecord::FlushReplaces(CLogIn* pLogIn) {
    if (m_pendingReplaces.empty())
        return true;
    CAdressListReader& main = m_first->listReader;
    // The records read in part go by the statements, which take the rest from the copy; the
    // others are whole and go the present way. Runs of both in their order: the log rows keep
    // it.
    // On a PostgreSQL stock, which cannot attach the copy, the records without documents and
    // links go from the program, each table's rows in one statement (CMobileCheckInRows).
    const bool fromProgram = !m_checkInBulk && CMobileCheckInRows::Usable(*m_pFirst);
    auto plain = [this, fromProgram](const CMetaAdresse* record) {
        if (fromProgram)
            return CMobileCheckInRows::Takes(*record);
        return m_checkInBulk && m_plainReplaces.contains(record->TESNR);
    };
    const CAdressListReader::BlockInsert insert = [this](const std::vector<CMetaAdresse*>& records,
                                                         const std::vector<CUserLog>& logs) {
        if (!m_checkInBulk)
            return CMobileCheckInRows::Write(m_pFirst, records, logs);
        return m_checkInBulk->Write(records, logs);
    };
    bool ok = true;
    for (auto first = m_pendingReplaces.begin(); ok && first != m_pendingReplaces.end();) {
        const bool byStatements = plain(*first);
        auto end = first;
        while (end != m_pendingReplaces.end() && plain(*end) == byStatements)
            ++end;
        ok = main.ReplaceMetaBlock(pLogIn, std::vector<CMetaAdresse*>(first, end),
                                   byStatements ? insert : CAdressListReader::BlockInsert(),
                                   m_storedRows);
        first = end;
    }
    m_pendingReplaces.clear();
    m_writeFailed = m_writeFailed || !ok;
    return ok;
}

bool CMobileSyncRecord::InsertNew(CLogIn* pLogIn, CMetaAdresse* pMobile) {
    CAdressListReader& main = m_first->listReader;
    if (!FlushReplaces(pLogIn))
        return false;
    CIODBInfo dbInfo(m_pFirst, QString());
    CWriteTransaction transaction(m_pFirst);
    pMobile->AMT = 0;
    // Held under the mobile key like the addresses checked out, until the whole copy is in:
    // a check-in that keeps the copy finds it unchanged the next time.
    pMobile->SEMAPHORE = pLogIn->GetMobilSemaphore();
    pMobile->INUSE = CIODBInfo::LockTime();
    CAdresse there;
    // The number was given to it in the copy before the merge; it is taken only when the stock
    // still has no address on it.
    const long nr = main.Read(pMobile->TESNR, &there) ? 0 : pMobile->TESNR;
    // The address with its notes, documents and links, or nothing of it.
    const bool ok = transaction.Usable() && main.AddMetaAs(pLogIn, nr, pMobile) > 0;
    if (!transaction.End(dbInfo, ok))
        return false;
    m_mergeReport << ReportLine(907, *pMobile);
    m_transferred = true;
    return true;
}

int CMobileSyncRecord::ReplaceAddress(CLogIn* pLogIn, CAdressListReader* pMain,
                                      const CAdresse& stored, CMetaAdresse* pRecord) {
    // The stock's lock under the mobile key stays with the address until the whole copy is
    // in; the copy's own marks do not go into the stock.
    const QString key = pLogIn->GetMobilSemaphore();
    if (stored.TESNR == pRecord->TESNR && Field(stored.SEMAPHORE) == key) {
        pRecord->SEMAPHORE = stored.SEMAPHORE;
        pRecord->INUSE = stored.INUSE;
    } else {
        pRecord->SEMAPHORE.clear();
        pRecord->INUSE.clear();
    }
    if (m_deferReplaces) {
        m_pendingReplaces.push_back(pRecord);
        return pRecord->TESNR;
    }
    return pMain->ReplaceMeta(pLogIn, pRecord);
}

QString CMobileSyncRecord::RefusalReason(CLogIn* pLogIn, int32_t tesNr) {
    CAdressListReader& main = m_first->listReader;
    CAdresse a;
    if (tesNr < 1 || !main.Read(tesNr, &a))
        return Field(Msg(kMsgWriteFailed));
    const QString holder = Field(a.SEMAPHORE);
    if (!holder.isEmpty() && holder != pLogIn->GetVollerName() &&
        holder != pLogIn->GetMobilSemaphore())
        return CTextTable::Format(Msg(kMsgLockedBy), {holder});
    if (main.HeldByOtherSession(tesNr))
        return Field(Msg(kMsgHeldNow));
    if (!MayChangeAddress(pLogIn, a) || main.CheckRights(pLogIn, a) != CIOAdressen::MayChange)
        return Field(Msg(kMsgNoRight));
    if (!Field(a.EXTLOCKS).isEmpty())
        return Field(Msg(kMsgExternalLock));
    const QString visible = StripBlanked(pLogIn->DefaultWhere);
    int32_t count = 0;
    if (!visible.isEmpty() &&
        m_pFirst->SQL_FetchLong(
            QStringLiteral("select count(*) from ADRESSEN where TESNR = %1 and (%2)")
                .arg(QString::number(tesNr), visible),
            &count) &&
        count == 0)
        return Field(Msg(kMsgNotVisible));
    return Field(Msg(kMsgWriteFailed));
}

void CMobileSyncRecord::NotWritten(const CAdresse& adresse, const QString& reason) {
    m_mergeReport << ReportLine(kMsgNotWritten, adresse) << QLatin1Char('\t') + reason;
    const QString name = Field(adresse.NAME).isEmpty() ? Field(adresse.FIRMA) : Field(adresse.NAME);
    m_notWritten << QStringLiteral("%1 %2 (%3): %4")
                        .arg(Field(adresse.ADRESSE).trimmed(), name, QString::number(adresse.TESNR),
                             reason);
}

bool CMobileSyncRecord::MergeAddress(CLogIn* pLogIn, CMetaAdresse* pMobile, CMetaAdresse* pMain,
                                     QList<uint32_t>* locked) {
    CAdressListReader& main = m_first->listReader;
    const bool sameAddress = pMobile->TESNR == pMain->TESNR && pMobile->TESNR != 0 &&
                             Field(pMobile->CREATEDATE) == Field(pMain->CREATEDATE);
    // What the copy holds that the stock lacks. An address the copy kept read-only was never
    // changed there, nor one that is older than the check-out while the stock's is newer (the
    // change is the stock's, made past the lock).
    m_transferred = false;
    const QString since = pLogIn->MobilInUse2;
    const bool readOnly = IsReadOnlyMark(pMobile->SEMAPHORE);
    const bool changed =
        !readOnly && (!sameAddress || (Field(pMobile->MODIFYDATE) != Field(pMain->MODIFYDATE) &&
                                       !(CompareTimestamps(pMobile->MODIFYDATE, since) <= 0 &&
                                         CompareTimestamps(pMain->MODIFYDATE, since) == 1)));
    // Why the user may not change the address, by its holder or his rights.
    auto rightsReason = [&](const CAdresse& a) {
        const QString holder = Field(a.SEMAPHORE);
        if (!holder.isEmpty() && holder != pLogIn->GetVollerName() &&
            holder != pLogIn->GetMobilSemaphore())
            return CTextTable::Format(Msg(kMsgLockedBy), {holder});
        return Field(Msg(kMsgNoRight));
    };
    auto internalError = [&](const QString& text) {
        if (!m_internalShown.contains(pMobile->TESNR)) {
            m_internalShown.insert(pMobile->TESNR);
            CServices::Messages().Show(text);
        }
        NotWritten(*pMobile, text);
        return false;
    };
    // One line per address: what happened to it, and for one not taken over, why.
    if (!MayChangeAddress(pLogIn, *pMobile)) {
        // The copy still holds it: it is not deleted as gone from the copy.
        DropNumber(locked, uint32_t(pMobile->TESNR));
        if (readOnly) {
            // Handed out read-only by the scheme: unchanged, and no error.
            m_mergeReport << ReportLine(903, *pMobile) << QLatin1Char('\t') + Msg(10).trimmed();
            return true;
        }
        // Not the user's to change, but not changed either: nothing to take over, no error.
        if (!changed) {
            m_mergeReport << ReportLine(903, *pMobile);
            return true;
        }
        NotWritten(*pMobile, rightsReason(*pMobile));
        return false;
    }
    if (pMobile->TESNR == pMain->TESNR && pMobile->TESNR != 0) {
        if (sameAddress) {
            DropNumber(locked, uint32_t(pMobile->TESNR));
            if (Field(pMobile->MODIFYDATE) == Field(pMain->MODIFYDATE) || !changed) {
                m_mergeReport << ReportLine(903, *pMobile);
                return true;
            }
            if (!MayChangeAddress(pLogIn, *pMain)) {
                NotWritten(*pMobile, rightsReason(*pMain));
                return false;
            }
            pMobile->AMT = 0;
            pMobile->ADRESSE = pMain->ADRESSE;
            // The stock's address as read before the merge (nothing writes into it).
            const CAdresse& former = *pMain;
            // Changed in the stock since the check-out: what the copy overwrites stays
            // readable in the report, field by field, as stored before.
            const bool overwritten =
                CompareTimestamps(former.MODIFYDATE, since) == 1 && !since.trimmed().isEmpty();
            CAdresse whole;
            if (overwritten && !main.Read(former.TESNR, &whole))
                whole = former;
            const int replaced = ReplaceAddress(pLogIn, &main, former, pMobile);
            if (replaced != pMobile->TESNR) {
                m_writeFailed = m_writeFailed || replaced < 0;
                NotWritten(*pMobile, RefusalReason(pLogIn, pMobile->TESNR));
                return false;
            }
            m_mergeReport << ReportLine(904, former, true);
            if (overwritten)
                m_mergeReport << WholeAddress(whole);
            m_mergeReport << ReportLine(905, *pMobile);
            m_transferred = true;
            return true;
        }
        if (HoldsNumber(*locked, uint32_t(pMain->TESNR))) {
            DropNumber(locked, uint32_t(pMain->TESNR));
            const CMetaAdresse gone = *pMain;
            // The old address goes only together with the new one coming in.
            CIODBInfo dbInfo(m_pFirst, QString());
            CWriteTransaction transaction(m_pFirst);
            QList<uint32_t> deleted;
            const bool ok = transaction.Usable() && FlushReplaces(pLogIn) &&
                            main.DeleteList(pLogIn, {uint32_t(gone.TESNR)}, true, &deleted) == 1 &&
                            deleted.contains(uint32_t(gone.TESNR));
            if (!transaction.End(dbInfo, ok && InsertNew(pLogIn, pMobile))) {
                m_writeFailed = true;
                NotWritten(*pMobile, ok ? Field(Msg(kMsgNotAdded))
                                        : CTextTable::Format(Msg(kMsgNotDeleted),
                                                             {RefusalReason(pLogIn, gone.TESNR)}));
                return false;
            }
            // Before the line of the new address, as the old one went first.
            m_mergeReport.insert(m_mergeReport.size() - 1, ReportLine(906, gone));
            return true;
        }
        if (CompareTimestamps(pMobile->CREATEDATE, pLogIn->MobilInUse2) != 1)
            return internalError(QStringLiteral("Interner Fehler: Freie interne Adresse extern "
                                                "geändert!"));
        if (!InsertNew(pLogIn, pMobile)) {
            m_writeFailed = true;
            NotWritten(*pMobile, Field(Msg(kMsgNotAdded)));
            return false;
        }
        return true;
    }
    if (pMobile->TESNR == 0)
        return internalError(QStringLiteral("Interner Fehler: mobile AdrNr = 0!"));
    if (pMain->TESNR != 0)
        return internalError(QStringLiteral("Interner Fehler: ungleiche AdrNummern!"));
    if (!InsertNew(pLogIn, pMobile)) {
        m_writeFailed = true;
        NotWritten(*pMobile, Field(Msg(kMsgNotAdded)));
        return false;
    }
    return true;
}

QStringList CMobileSyncRecord::WholeAddress(const CAdresse& adresse) {
    QStringList lines;
    for (const auto& field : CAdresse::Fields().numbers)
        lines << QStringLiteral("\t%1\t%2")
                     .arg(QLatin1String(field.name), QString::number(adresse.*field.field));
    for (const auto& field : CAdresse::Fields().texts) {
        const QString value = Field(adresse.*field.field);
        if (!value.isEmpty())
            lines << QStringLiteral("\t%1\t%2").arg(QLatin1String(field.name), value);
    }
    return lines;
}

bool CMobileSyncRecord::MergeMobileAddresses(CLogIn* pLogIn,
                                             const std::function<void(const QString&)>& show) {
    CAdressListReader& main = m_first->listReader;
    CAdressListReader& mobile = m_second->listReader;
    const QString me = pLogIn->GetVollerName();
    const QString key = pLogIn->GetMobilSemaphore();
    // A row that another session holds is named with its address, as every address not taken
    // over; the merge goes on with the rest.
    const CExDatabase::HeldInProtocol heldInProtocol(m_pFirst);
    mobile.Lock(me);
    main.Lock(me);

    QList<uint32_t> numbers;
    // Which of the stock's addresses are gone from the copy is decided by the copy's whole
    // list: where it cannot be read to its end, nothing is merged and nothing deleted.
    if (mobile.ListTesNr(&numbers) != SQL_NO_DATA) {
        m_mergeReport << Field(Msg(kMsgCopyNotListed));
        m_notWritten << Field(Msg(kMsgCopyNotListed));
        main.Unlock(me);
        mobile.Unlock(me);
        return false;
    }
    QList<uint32_t> locked;
    main.ListLocked(&locked, key);
    std::sort(locked.begin(), locked.end());
    QList<uint32_t> rest = numbers;
    m_mergeReport << Field(Msg(912));
    // What the merge writes into the copy before it begins (codes, the numbers new addresses
    // are to get) is committed there at once, before the stock is written.
    CIODBInfo copyInfo(m_pSecond, QString());
    std::optional<CWriteTransaction> copyWrites(std::in_place, m_pSecond);

    // A code corrected in the copy is written there at once, marked with the user's name.
    auto setCode = [&](CAdresse* b, const QString& code) {
        b->ADRESSE = code;
        b->SEMAPHORE = me;
        m_pSecond->SQL_Execute(
            QStringLiteral("UPDATE ADRESSEN SET ADRESSE = %1, SEMAPHORE = %2 WHERE TESNR = %3")
                .arg(m_pSecond->Literal(code), m_pSecond->Literal(me), QString::number(b->TESNR)));
    };

    CAdresse b;
    CAdresse a;
    // The copy's address b takes the code of a, reported before and after (tag `after`).
    auto takeCode = [&](int after) {
        if (a.ADRESSE == b.ADRESSE)
            return;
        m_mergeReport << ReportLine(908, b);
        setCode(&b, a.ADRESSE);
        m_mergeReport << ReportLine(after, b);
    };
    // What the stock holds of each address of the copy, for the numbering below: the stock has
    // none of its number, or another address under it.
    QSet<uint32_t> notInMain;
    QSet<uint32_t> otherInMain;
    // Exported addresses get their codes back. Whether an address is one is read for all at
    // once; the whole address only where its code differs.
    QHash<uint32_t, Marks> copyMarks;
    QHash<uint32_t, Marks> stockMarks;
    const bool marked =
        ReadMarks(m_pSecond, numbers, &copyMarks) && ReadMarks(m_pFirst, numbers, &stockMarks);
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        const uint32_t n = rest.at(i);
        const auto inCopy = copyMarks.constFind(n);
        const auto inStock = stockMarks.constFind(n);
        if (marked ? inCopy == copyMarks.constEnd() : !mobile.Read(n, &b)) {
            rest.removeAt(i);
            continue;
        }
        if (IsReadOnlyMark(marked ? inCopy->semaphore : b.SEMAPHORE)) {
            rest.removeAt(i);
            continue;
        }
        if (marked ? inStock == stockMarks.constEnd() : !main.Read(n, &a)) {
            notInMain.insert(n);
            continue;
        }
        if (marked ? Field(inStock->createDate) != Field(inCopy->createDate)
                   : Field(a.CREATEDATE) != Field(b.CREATEDATE)) {
            otherInMain.insert(n);
            continue;
        }
        if (!marked || inStock->code != inCopy->code) {
            if (!marked || (mobile.Read(n, &b) && main.Read(n, &a)))
                takeCode(909);
        }
        rest.removeAt(i);
    }
    // New variants of an address take its code.
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        if (!mobile.Read(rest.at(i), &b) || b.AMT == 0 || b.VARIANTE == 0)
            continue;
        if (!main.Read(b.AMT, &a) && !mobile.Read(b.AMT, &a))
            continue;
        takeCode(910);
        rest.removeAt(i);
    }
    // The rest get new codes; addresses sharing a code keep sharing the new one.
    QString proposal;
    while (!rest.isEmpty()) {
        if (!mobile.Read(rest.first(), &b)) {
            rest.removeFirst();
            continue;
        }
        m_mergeReport << ReportLine(908, b);
        const QString old = b.ADRESSE;
        if (proposal.isEmpty())
            proposal = old;
        const QString code = RightAlignCode(main.FindNewAdresse(proposal, true));
        setCode(&b, code);
        m_mergeReport << ReportLine(911, b);
        proposal = RightAlignCode(QString::number(code.trimmed().toLongLong() + 1));
        for (qsizetype i = rest.size() - 1; i >= 1; --i) {
            CAdresse other;
            if (!mobile.Read(rest.at(i), &other) || other.ADRESSE != old)
                continue;
            m_mergeReport << ReportLine(908, other);
            setCode(&other, code);
            m_mergeReport << ReportLine(911, other);
            rest.removeAt(i);
        }
        rest.removeFirst();
    }

    // Each address that goes in new gets its number in the stock in the copy first, with
    // the links between new ones: a merge stopped later finds it there by number and stamp.
    int32_t next = qMax(main.MaxTesNr(), mobile.MaxTesNr());
    const int32_t mainMax = main.MaxTesNr();
    for (uint32_t& n : numbers) {
        // Read-only in the copy or the same address as the stock's: it keeps its number.
        const bool inMain = otherInMain.contains(n);
        if (!inMain && !notInMain.contains(n))
            continue;
        if (!inMain && int32_t(n) > mainMax)
            continue;
        if (RenumberInCopy(int32_t(n), next + 1))
            n = uint32_t(++next);
    }

    copyWrites->End(copyInfo, true);
    copyWrites.reset();

    m_mergeReport << Field(Msg(913));
    m_notWritten.clear();
    m_internalShown.clear();
    bool allWritten = true;
    // The event's type text holds the pattern; the details fill it with the key alone.
    const QString eventText = key;
    QList<int32_t> merged;
    int done = 0;
    QStringList shown;
    // Both sides of a block are read whole before it is merged; where a block read fails,
    // address by address. The merge of one address writes the stock's rows of its own number
    // only, so what was read of the others stays as stored.
    // Of the stock's address the merge looks only at the columns of its decision and its
    // report lines (an address the copy overwrites after a change in the stock is read whole
    // for the report), and the replaces of the block are judged by the same rows, read inside
    // its transaction.
    static const QStringList stockColumns = [] {
        QStringList columns = {QStringLiteral("SEMAPHORE"),  QStringLiteral("INUSE"),
                               QStringLiteral("CREATEUSER"), QStringLiteral("PRIVAT"),
                               QStringLiteral("STUFE"),      QStringLiteral("LOKAL"),
                               QStringLiteral("ADRESSE"),    QStringLiteral("FIRMA"),
                               QStringLiteral("NAME"),       QStringLiteral("CREATEDATE"),
                               QStringLiteral("MODIFYDATE"), QStringLiteral("MODIFYUSER")};
        for (const QString& column : CIOAdressen::DeleteJudgedColumns())
            if (!columns.contains(column))
                columns << column;
        return columns;
    }();
    // Of the copy's address the merge of an unchanged one (the same number and creation stamp
    // in the stock) looks only at the columns of its decision, its report lines and its log
    // rows; the statements write the rest from the copy. Every other address is read whole.
    static const QStringList copyColumns = {
        QStringLiteral("ADRESSE"),    QStringLiteral("FIRMA"),      QStringLiteral("NAME"),
        QStringLiteral("PLZ"),        QStringLiteral("ORT"),        QStringLiteral("SEMAPHORE"),
        QStringLiteral("CREATEUSER"), QStringLiteral("PRIVAT"),     QStringLiteral("STUFE"),
        QStringLiteral("LOKAL"),      QStringLiteral("CREATEDATE"), QStringLiteral("MODIFYDATE"),
        QStringLiteral("MODIFYUSER")};
    std::unordered_map<int32_t, CMetaAdresse> copyBlock;
    std::unordered_map<int32_t, CMetaAdresse> stockBlock;
    std::vector<CAdresse> named;
    // The records of a block are kept for the next and filled anew: a record is some kB, and
    // making and freeing one per address cost more than its fill.
    using Records = std::unordered_map<int32_t, CMetaAdresse>;
    std::vector<Records::node_type> spare;
    auto keep = [&](Records* records) {
        while (!records->empty())
            spare.push_back(records->extract(records->begin()));
    };
    // As static_cast<CAdresse&>((*records)[adresse.TESNR]) = std::move(adresse).
    auto place = [&](Records* records, CAdresse& adresse) {
        if (spare.empty()) {
            static_cast<CAdresse&>((*records)[adresse.TESNR]) = std::move(adresse);
            return;
        }
        Records::node_type node = std::move(spare.back());
        spare.pop_back();
        node.key() = adresse.TESNR;
        // The address is filled whole; what it held besides is emptied.
        CMetaAdresse& record = node.mapped();
        static_cast<CAdresse&>(record) = std::move(adresse);
        record.DeleteNotizen();
        record.DeleteDokumente();
        record.DeleteTesLinks();
        record.m_nWork1 = record.m_nWork2 = record.m_nWork3 = record.m_nWork4 = 0;
        auto placed = records->insert(std::move(node));
        // A number there already: its address is the later one.
        if (!placed.inserted) {
            static_cast<CAdresse&>(placed.position->second) =
                static_cast<CAdresse&>(placed.node.mapped());
            spare.push_back(std::move(placed.node));
        }
    };
    bool blockRead = false;
    // `narrow`: the block's replaces are to wait for the statements (see m_deferReplaces).
    auto readBlock = [&](const QList<uint32_t>& block, bool narrow) {
        const QList<int32_t> wanted(block.begin(), block.end());
        const QList<long> stockWanted(block.begin(), block.end());
        QList<CAdresse> stock;
        keep(&stockBlock);
        keep(&copyBlock);
        m_plainReplaces.clear();
        blockRead = main.ReadBlock(stockWanted, &stock, &stockColumns);
        stockBlock.reserve(stock.size());
        for (CAdresse& adresse : stock)
            place(&stockBlock, adresse);
        named.clear();
        named.reserve(wanted.size());
        QList<int32_t> whole = wanted;
        if (blockRead && narrow && m_checkInBulk &&
            m_checkInBulk->ReadNamed(wanted, copyColumns, [&](CAdresse& adresse, bool plain) {
                const auto inStock = stockBlock.find(adresse.TESNR);
                if (plain && inStock != stockBlock.end() &&
                    Field(inStock->second.CREATEDATE) == Field(adresse.CREATEDATE))
                    named.push_back(std::move(adresse));
            })) {
            QSet<int32_t> taken;
            for (const CAdresse& adresse : named)
                taken.insert(adresse.TESNR);
            whole.removeIf([&](int32_t nr) { return taken.contains(nr); });
        } else {
            named.clear();
        }
        blockRead = blockRead && mobile.ReadMetaBlock(whole, &copyBlock);
        if (!blockRead)
            return;
        copyBlock.reserve(copyBlock.size() + named.size());
        for (CAdresse& adresse : named) {
            m_plainReplaces.insert(adresse.TESNR);
            place(&copyBlock, adresse);
        }
    };
    // An address the copy holds but cannot give whole (a row of it missing, or the read
    // failed) is not taken over. It is not gone from the copy either: the stock keeps its own
    // instead of deleting it as one deleted there, and the copy stays out for a later run.
    auto notRead = [&](uint32_t n) {
        DropNumber(&locked, n);
        // The report names it by its own row, where that at least can be read (the copy's
        // error report stays silent: the line says what happened).
        CAdresse row;
        row.TESNR = int32_t(n);
        {
            const CQuietReports quiet(m_pSecond);
            CBoundStatement statement(m_pSecond);
            if (SQL_SUCCEEDED(statement.Execute(
                    QStringLiteral("select ADRESSE, FIRMA, NAME, CREATEDATE, CREATEUSER, "
                                   "MODIFYDATE, MODIFYUSER from ADRESSEN where TESNR = %1")
                        .arg(n),
                    QStringLiteral("CMobileSyncRecord::MergeMobileAddresses")))) {
                statement.BindText(&row.ADRESSE, CAdresse::ADRESSEWidth);
                statement.BindText(&row.FIRMA, CAdresse::FIRMAWidth);
                statement.BindText(&row.NAME, CAdresse::NAMEWidth);
                statement.BindText(&row.CREATEDATE, CAdresse::CREATEDATEWidth);
                statement.BindText(&row.CREATEUSER, CAdresse::CREATEUSERWidth);
                statement.BindText(&row.MODIFYDATE, CAdresse::MODIFYDATEWidth);
                statement.BindText(&row.MODIFYUSER, CAdresse::MODIFYUSERWidth);
                statement.Fetch();
            }
        }
        NotWritten(row, Field(Msg(kMsgNotRead)));
        allWritten = false;
    };
    auto mergeOne = [&](uint32_t n) {
        CMetaAdresse* record = &m_buffers.metaSecond;
        CMetaAdresse* stored = &m_buffers.metaFirst;
        if (blockRead) {
            const auto inCopy = copyBlock.find(int32_t(n));
            if (inCopy == copyBlock.end()) {
                notRead(n);
                return;
            }
            // Merged in place: a replace the block writes together refers to it until then.
            record = &inCopy->second;
            // The merge only reads the stock's address.
            const auto inStock = stockBlock.find(int32_t(n));
            if (inStock != stockBlock.end())
                stored = &inStock->second;
            else
                m_buffers.metaFirst = CMetaAdresse();
        } else {
            if (!mobile.ReadMeta(n, &m_buffers.metaSecond)) {
                notRead(n);
                return;
            }
            if (!main.ReadMeta(n, &m_buffers.metaFirst))
                m_buffers.metaFirst.TESNR = 0;
        }
        // The contact history names what came back from the copy, nothing else.
        if (!MergeAddress(pLogIn, record, stored, &locked))
            allWritten = false;
        else if (m_transferred)
            merged << record->TESNR;
        shown << CTextTable::Format(Msg(916), {Field(record->ADRESSE), Field(record->NAME)});
        Point("merge", ++done);
    };
    // A block of addresses goes in with one commit. Where a write fails inside it, the block is
    // rolled back whole (on a server the failed statement may have cost the transaction, and
    // the address may be in part) and merged again address by address, each in a transaction
    // of its own: then only the refused address stays out.
    const bool blocks = m_pFirst->CanTransact() && !m_pFirst->IsInTransaction();
    // Attached before the blocks' transactions, detached after them.
    std::optional<CMobileCheckInBulk> checkInBulk;
    if (blocks) {
        checkInBulk.emplace(m_pFirst, m_pSecond);
        if (checkInBulk->Usable())
            m_checkInBulk = &*checkInBulk;
    }
    // The diagnostic mode shows every statement of each address: nothing waits there.
    const bool deferring = blocks && pLogIn->Debug != QLatin1String("1");
    // On an SQLite stock the blocks are read inside the transaction: there no other writer can
    // change the addresses after the read and before the commit (a write after another's
    // commit fails on the older snapshot), so the replaces are judged by the rows it read.
    const bool readInside = blocks && m_checkInBulk;
    // The blocks of `part` merged under one commit; false where a write failed or the commit
    // did (all of it is then rolled back). Outside readInside `part` is one block, read before.
    auto mergeUnderOneCommit = [&](const QList<uint32_t>& part) {
        // A failure here is told once, when the address is merged on its own: the
        // connection's error report stays silent for the blocks.
        const CQuietReports quiet(m_pFirst);
        bool committed = false;
        {
            CIODBInfo dbInfo(m_pFirst, QString());
            CWriteTransaction transaction(m_pFirst);
            m_writeFailed = !transaction.Usable();
            for (qsizetype at = 0; at < part.size() && !m_writeFailed; at += kMergeBlock) {
                const QList<uint32_t> block = part.mid(at, kMergeBlock);
                if (readInside)
                    readBlock(block, deferring);
                // The replaces of unchanged addresses wait for one write of the block's
                // records (each refers into the block read); any other write of the stock
                // comes after those merged before it.
                m_deferReplaces = blockRead && deferring;
                // The merge writes an address's rows only after its replace has waited, and
                // the waiting ones are written first.
                m_storedRows =
                    readInside && m_deferReplaces && !m_writeFailed ? &stockBlock : nullptr;
                for (const uint32_t n : block) {
                    if (m_writeFailed)
                        break;
                    mergeOne(n);
                }
                if (!m_writeFailed)
                    FlushReplaces(pLogIn);
                m_pendingReplaces.clear();
                m_deferReplaces = false;
                m_storedRows = nullptr;
            }
            committed = !m_writeFailed && transaction.End(dbInfo, true);
        }
        return committed;
    };
    // What the merge has told and counted, to go back to where the writes were rolled back.
    struct Told {
        qsizetype report = 0;
        qsizetype notWritten = 0;
        QList<uint32_t> locked;
        qsizetype merged = 0;
        bool allWritten = true;
        int done = 0;
    };
    auto told = [&] {
        return Told{m_mergeReport.size(), m_notWritten.size(), locked,
                    merged.size(),        allWritten,          done};
    };
    auto takeBack = [&](const Told& before) {
        m_mergeReport.resize(before.report);
        m_notWritten.resize(before.notWritten);
        locked = before.locked;
        merged.resize(before.merged);
        allWritten = before.allWritten;
        done = before.done;
        shown.clear();
    };
    auto showLines = [&] {
        if (show) {
            for (const QString& line : std::as_const(shown))
                show(line);
        }
        shown.clear();
    };
    auto mergeBlock = [&](const QList<uint32_t>& block) {
        if (!readInside)
            readBlock(block, deferring);
        const Told before = told();
        const bool committed = blocks && mergeUnderOneCommit(block);
        if (!committed) {
            // The block's records were changed by the merge, and each is now written by
            // itself: read afresh, whole.
            if (blocks && blockRead)
                readBlock(block, false);
            takeBack(before);
            for (const uint32_t n : block)
                mergeOne(n);
        }
        showLines();
    };
    // Where the statements write, several blocks go under one commit: the index pages a block
    // writes are written again by the next ones, and each commit wrote them into the log
    // anew. Where a write fails in them, they go again block by block as above.
    const qsizetype span = readInside ? kMergeSpan : kMergeBlock;
    for (qsizetype first = 0; first < numbers.size(); first += span) {
        const QList<uint32_t> part = numbers.mid(first, span);
        if (part.size() <= kMergeBlock) {
            mergeBlock(part);
            continue;
        }
        const Told before = told();
        if (mergeUnderOneCommit(part)) {
            showLines();
            continue;
        }
        takeBack(before);
        for (qsizetype at = 0; at < part.size(); at += kMergeBlock)
            mergeBlock(part.mid(at, kMergeBlock));
    }
    m_checkInBulk = nullptr;
    m_plainReplaces.clear();
    if (checkInBulk) {
        checkInBulk.reset();
        CMobileCheckInBulk::Detach(m_pFirst);
    }
    if (!merged.isEmpty()) {
        CInfoData events(pLogIn, m_pFirst, CTesCommonObj::NoRowLocks, 40000000);
        // A merge stopped after its event and done again records it once.
        const QDateTime since = ReadStamp(pLogIn->MobilInUse2);
        if (since.isValid()) {
            for (const int32_t nr :
                 events.WithEventSince(merged, kMergedEvent, eventText,
                                       since.toString(QStringLiteral("yyyyMMddHHmmss"))))
                merged.removeAll(nr);
        }
        events.AddEvent(merged, -1, kMergedEvent, eventText);
    }

    // Checked out to the copy and gone there.
    int count = 0;
    for (const uint32_t n : locked) {
        const bool read = main.Read(n, &a);
        Point("delete", ++count);
        QList<uint32_t> deleted;
        if (main.DeleteList(pLogIn, {n}, true, &deleted) == 1 && deleted.contains(n)) {
            if (read)
                m_mergeReport << ReportLine(906, a, true);
        } else if (read) {
            // The copy no longer has it: the deletion is what stays to be done.
            NotWritten(
                a, CTextTable::Format(Msg(kMsgNotDeleted), {RefusalReason(pLogIn, int32_t(n))}));
            allWritten = false;
        }
    }
    main.Unlock(me);
    mobile.Unlock(me);
    return allWritten;
}
