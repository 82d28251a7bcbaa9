/*
 * Checks a user's mobile copy out of the stock's database into a SQLite file, merges it back in,
 * or discards it. A check-out builds the file under a temporary name, marks the user's row and
 * locks the addresses in one stock transaction, fills the tables and addresses, and only then
 * renames and registers the file. A check-in merges first and gives up the copy only if every
 * change was written; a discard gives it up unmerged. These runs share the stamp in the user's
 * row, its mirror in the login object, the data source named after the login's semaphore, and a
 * profile entry naming an unfinished file.
 */
#include "sync/MobileSyncRun.h"

#include "ConnectString.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "OdbcInstaller.h"
#include "Profile.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WriteTransaction.h"
#include "defaults/VorgabenImport.h"
#include "history/IOInfoData.h"
#include "logon/IOLogIn.h"
#include "sync/MobileCopyBulk.h"
#include "sync/MobileSyncRecord.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kCheckedOutEvent = 16;
constexpr int kMsgCopyKept = 1398;
// The addresses a message names at most; the report has them all.
constexpr int kMaxNamed = 20;

QString Now() {
    return TimeStamp::Now();
}

// The report as the clipboard takes it: every line followed by a line feed.
QString ReportText(const QStringList& lines) {
    // The last line gets its line feed too: "a" and "b" become "a\nb\n", and an empty report stays
    // an empty text.
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

// Where the profile keeps the file of a check-out that has not finished, for a run stopped
// before it could remove it: the next check-out or a discard does.
const QString kUnfinishedSection = QStringLiteral("Mobil");
const QString kUnfinishedEntry = QStringLiteral("UnfinishedCopy");
// Used both to build the temporary name and to recognise it in the profile. If it is changed,
// files left under the old suffix are no longer deleted, although their entry still is.
const QString kPartSuffix = QStringLiteral(".part");

// The empty suffix is the database itself, the others are the side files SQLite keeps next to it.
// A missing file only makes the remove return false, which is ignored, so this can be called when
// nothing was created yet.
void RemoveCopyFiles(const QString& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

// The unfinished file the profile names goes, and the note of it. Only a file of the check-out's
// own name is taken: the profile is the user's to edit.
void RemoveUnfinishedCopy() {
    CProfile& profile = CServices::Profile();
    const QString file = profile.GetProfileString(kUnfinishedSection, kUnfinishedEntry);
    // An entry "M7.db.part" has that file and its side files deleted. An entry "M7.db" leaves the
    // disk alone, yet the entry itself is still cleared below.
    if (file.endsWith(kPartSuffix))
        RemoveCopyFiles(file);
    if (!file.isEmpty())
        profile.DeleteProfileValue(kUnfinishedSection, kUnfinishedEntry);
}

} // namespace

// The pointers are used but not deleted here. pProgress and pReport may be null and are tested
// before each use; CheckOut needs pLogInProc, while RemoveCopy does without it.
struct CMobileSyncRun::Impl {
    CExDatabase* pMain;
    CLogIn* pLogIn;
    CIOLogIn* pLogInProc;
    CMobileSyncProgress* pProgress;
    CMobileSyncReport* pReport;

    CTextTable* Texts() const { return pMain->m_pTexts; }
    // Without a text table the result is empty, so callers get a blank text instead of a null
    // access.
    QString MsgText(int n) const { return Texts() ? Texts()->GetMsgText(n) : QString(); }
    QString Dlg4(int n) const { return Texts() ? Texts()->GetDlgText4(n) : QString(); }

    // The user's row marked as having a copy out (stamp given) or as having none (empty).
    bool MarkUser(const QString& stamp, bool endCheckOut) {
        // Takes the lock, reads the row again, optionally ends the check-out, then writes all the
        // marking fields with one Modify. The result is false if the row could not be found or
        // written, and the callers decide what that means for the files.
        CIOAdminUser users(pMain, pLogIn);
        const QString me = pLogIn->GetVollerName();
        users.Lock(me);
        CAdminUser user;
        users.ReadByNr(pLogIn->UserNr, &user);
        // Nothing is written unless the row read carries the user's own number. A UserNr of 0 or
        // below is refused even if it matches.
        bool ok = user.USERNR == pLogIn->UserNr && pLogIn->UserNr > 0;
        // Comes before the fields are changed: if ending the check-out fails, Modify is skipped
        // and this method does not clear the mark.
        if (ok && endCheckOut)
            ok = users.EndMobileCheckOut(&user, false) != 0;
        if (ok) {
            user.SetAktivIn(stamp.isEmpty() ? QStringLiteral("__A_______") : CLogIn::kCopyOut);
            user.SetModifyUser(me);
            user.SetPos2(stamp);
            // At a check-out the date is the stamp itself and not a second call of Now(), so Pos2
            // and the modify date hold the same value.
            user.SetModifyDate(stamp.isEmpty() ? Now() : stamp);
            user.SetCheck1(stamp.isEmpty() ? QString() : pLogIn->GetMobilSemaphore());
            ok = users.Modify(&user) != 0;
        }
        // Reached on success and failure alike, as no branch above returns early.
        users.Unlock(me);
        return ok;
    }

    // The connection to a copy: through its data source, or to the file before it has one.
    bool Open(CExDatabase* pCopy, const QString& file) {
        pCopy->m_pTexts = pMain->m_pTexts;
        pCopy->m_pLogIn = pMain->m_pLogIn;
        QString connect;
        // CheckIn passes an empty name because the finished copy has its data source; CheckOut
        // passes the temporary file, which has none yet.
        if (file.isEmpty()) {
            ConnectString cs(ConnectString::Syntax::Plain);
            cs.Add(QStringLiteral("DSN"), pLogIn->GetMobilSemaphore());
            cs.Add(QStringLiteral("UID"), pLogIn->GetUID());
            cs.Add(QStringLiteral("PWD"), MobilePassword());
            connect = cs.Text();
        } else {
            ConnectString cs(ConnectString::Syntax::Plain);
            cs.Add(QStringLiteral("DRIVER"), COdbcInstaller::SqliteDriverName());
            cs.Add(QStringLiteral("Database"), file);
            cs.Add(QStringLiteral("Timeout"),
                   QString::number(COdbcInstaller::kSqliteBusyTimeoutMs));
            cs.Add(QStringLiteral("LoadExt"), COdbcInstaller::SqliteExtensionPath());
            // Keeps the driver from creating a missing database, so a wrong path fails to open
            // instead of giving an empty copy.
            cs.Add(QStringLiteral("NoCreat"), QStringLiteral("1"));
            connect = cs.Text();
        }
        // With noOdbcDialog an incomplete or wrong connect string makes the call fail rather than
        // ask the user for the missing parts.
        return pCopy->OpenEx(connect, CDatabase::noOdbcDialog);
    }

    void ShowOpenFailure() {
        CServices::Messages().Show(
            CIOLogIn::NoLogonText(MsgText(345), pLogIn->GetMobilSemaphore()));
    }

    // The copy's file, data source and shortcut go.
    void RemoveCopy() {
        const QString key = pLogIn->GetMobilSemaphore();
        // Must be read before the data source is removed, since CopyPath takes the path from it.
        // In the other order the path would be empty and the file would stay on disk.
        const QString file = CopyPath(*pLogIn);
        if (!file.isEmpty()) {
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(file + QLatin1String(suffix));
        }
        COdbcInstaller::RemoveDataSource(key, COdbcInstaller::Scope::User);
        if (pLogInProc)
            pLogInProc->RemoveMobileShortcut(key);
    }
};

CMobileSyncRun::CMobileSyncRun(CExDatabase* pMain, CLogIn* pLogIn, CIOLogIn* pLogInProc,
                               CMobileSyncProgress* pProgress, CMobileSyncReport* pReport)
    : m_pImpl(new Impl{pMain, pLogIn, pLogInProc, pProgress, pReport}) {}

CMobileSyncRun::~CMobileSyncRun() = default;

bool CMobileSyncRun::CopyIsOut(const CLogIn& login) {
    // A stamp of blanks counts as no copy, so a padded database field does not look like a
    // check-out.
    return !login.MobilInUse2.trimmed().isEmpty();
}

QString CMobileSyncRun::ProposedFileName(const CLogIn& login) {
    // A semaphore "M7" gives "M7.db". The same semaphore serves as the data source's name.
    return login.GetMobilSemaphore() + QStringLiteral(".db");
}

// Empty if the login has no semaphore or no data source of that name exists; RemoveCopy then
// deletes no file.
QString CMobileSyncRun::CopyPath(const CLogIn& login) {
    const QString key = login.GetMobilSemaphore();
    if (key.isEmpty() || !COdbcInstaller::DataSourceExists(key))
        return QString();
    return COdbcInstaller::DataSourceAttribute(key, QStringLiteral("Database"));
}

QString CMobileSyncRun::MobilePassword() {
    return CServices::Profile().DeploymentSetting("TES_MOBILE_PASSWORD", QStringLiteral("Login"),
                                                  QStringLiteral("MobilePassword"),
                                                  QStringLiteral("Mavo"));
}

// Failures up to the stock transaction only need the temporary file removed, as nothing is marked
// or locked yet. Once that transaction has succeeded, every failure has to return through fail.
CMobileSyncRun::Result CMobileSyncRun::CheckOut(const QString& path, const QList<int32_t>& marked,
                                                int process) {
    Impl& d = *m_pImpl;
    // An optional hook told of the run's progress: "table" with a running number, then "place"
    // with 0. CheckIn uses the same hook for "reset".
    auto point = [this](const char* name, int n) {
        if (m_onPoint)
            m_onPoint(name, n);
    };
    // A stock's file would be deleted and replaced by the copy.
    const QString refusal = d.pLogInProc->StockFileRefusal(path);
    if (!refusal.isEmpty()) {
        CServices::Messages().Show(refusal);
        return Result::Failed;
    }
    // "M7.db" is built as "M7.db.part" in the same folder, so taking its place later is a rename
    // within one directory.
    const QString temporary = path + kPartSuffix;
    auto removeTemporary = [&temporary] {
        RemoveCopyFiles(temporary);
        CServices::Profile().DeleteProfileValue(kUnfinishedSection, kUnfinishedEntry);
    };
    // Comes before the entry is overwritten below; afterwards nothing would name the file of the
    // earlier run.
    RemoveUnfinishedCopy();
    RemoveCopyFiles(temporary);
    // Noted before the file is created, so a run stopped at any moment from here on leaves a file
    // that the profile can name.
    CServices::Profile().WriteProfileString(kUnfinishedSection, kUnfinishedEntry, temporary);
    // 0 ends the check-out. The value is kept because 2 makes the steps for m.blz and m.plz below
    // skip their import.
    const int made = d.pLogInProc->CopyMobileTemplate(temporary);
    if (made == 0) {
        removeTemporary();
        return Result::Failed;
    }
    auto copy = std::make_unique<CExDatabase>();
    if (!d.Open(copy.get(), temporary)) {
        d.ShowOpenFailure();
        // The connection goes before the file, because Windows does not delete a database that is
        // still open.
        copy.reset();
        removeTemporary();
        return Result::Failed;
    }
    const QString defaults =
        m_defaultsFile.isEmpty() ? CVorgabenImport::DefaultPath() : m_defaultsFile;
    // Tested while the stock is still untouched, so a missing defaults file needs no mark or lock
    // undone.
    if (!QFileInfo(defaults).isFile()) {
        copy.reset();
        removeTemporary();
        CServices::Messages().Show(d.MsgText(937));
        return Result::Failed;
    }

    // Any failure from here on leaves nothing out: the row is reset, the locks are freed and
    // the unfinished file goes.
    auto fail = [&](const QString& message) {
        // Closes the connection so that the file can be deleted. Once the finished copy has been
        // closed for its renaming, the pointer is already null and this does nothing.
        copy.reset();
        if (!message.isEmpty())
            CServices::Messages().Show(message);
        d.MarkUser(QString(), true);
        d.pLogIn->SetMobilInUse(QString());
        d.pLogIn->SetMobilInUse2(QString());
        removeTemporary();
        return Result::Failed;
    };

    // The copy is written by this run alone and is of no use until it is complete: while it is
    // made it keeps its rollback journal in memory and is not synced; its own settings are
    // back before it gets its place.
    QString journal;
    QString synchronous;
    // Both settings are read before they are changed, since the restoring further down needs the
    // old values.
    copy->SQL_FetchString(QStringLiteral("PRAGMA journal_mode"), &journal);
    copy->SQL_FetchString(QStringLiteral("PRAGMA synchronous"), &synchronous);
    QString bulkJournal;
    copy->SQL_FetchString(QStringLiteral("PRAGMA journal_mode = MEMORY"), &bulkJournal);
    copy->SQL_Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    {
        // Works on the copy's connection and lives only in this block, so it is gone before the
        // copy is closed.
        CMobileSyncRecord record(d.pMain, copy.get(), 0, d.pLogIn, d.pLogInProc);
        record.m_onPoint = m_onPoint;
        CLogIn* l = d.pLogIn;
        // The user's row says the copy is out together with the stock's locks of its
        // addresses: both or neither.
        const QString stamp = Now();
        // Filled by LockForCopy inside the transaction and handed to ExportAddresses at the end,
        // so the export goes by what was locked here.
        QHash<int32_t, CLockedForCopy> lockedInStock;
        CCopyCandidates candidates;
        {
            CIODBInfo dbInfo(d.pMain, QString());
            CWriteTransaction transaction(d.pMain);
            const bool out =
                transaction.Usable() && d.MarkUser(stamp, false) &&
                record.LockForCopy(l, marked, l->MobilSchema, &lockedInStock, &candidates);
            // Does not use fail: mark and locks belong to the transaction that just failed, which
            // leaves only the file to remove.
            if (!transaction.End(dbInfo, out)) {
                copy.reset();
                removeTemporary();
                return Result::Failed;
            }
        }
        // Set only after the transaction has succeeded, so the login does not report a copy the
        // user's row knows nothing of.
        d.pLogIn->SetMobilInUse(stamp);
        d.pLogIn->SetMobilInUse2(stamp);

        // One transaction for the whole copy.
        if (!copy->BeginTrans())
            return fail(QString());
        if (!CVorgabenImport::ResetInitialisation(copy.get(), defaults))
            return fail(QString());
        // m is the stock's side and c the copy's, in the order in which record was given the two
        // databases.
        CSyncTables& m = *record.m_first;
        CSyncTables& c = *record.m_second;
        int step = 0;
        // The number goes up before the table is worked on, from 1 for the first to 22 for the
        // last. The steps for m.blz and m.plz are counted and shown even if their import is
        // skipped.
        auto table = [&](const QString& name) {
            point("table", ++step);
            if (d.pProgress)
                d.pProgress->TableStep(name);
        };
        table(d.Dlg4(55));
        record.SyncAusformate(false, l, &m.aFormate, &c.aFormate, &record.m_maps.ausformate,
                              &record.m_buffers.aFormat);
        table(d.MsgText(166));
        record.SyncAnreden(false, l, &m.anreden, &c.anreden, &record.m_maps.anreden,
                           &record.m_buffers.anrede);
        table(d.Dlg4(66));
        // Each step that also takes the adminUser tables gets the same m_maps.user, so the user
        // mapping is shared between them.
        record.SyncAttributsfilter(false, 2, l, &m.attrFilter, &c.attrFilter,
                                   &record.m_maps.attributsfilter, &record.m_buffers.attrFilter,
                                   &m.adminUser, &c.adminUser, &record.m_maps.user);
        table(d.MsgText(179));
        record.SyncAttribute(false, l, &m.attribute, &c.attribute, &record.m_maps.attribute,
                             &record.m_buffers.attribut);
        table(d.Dlg4(69));
        record.SyncAuswertung(false, 1, l, &m.auswertungen, &c.auswertungen,
                              &record.m_maps.auswertung, &record.m_buffers.auswertung, &m.adminUser,
                              &c.adminUser, &record.m_maps.user);
        table(d.MsgText(243));
        record.SyncBriefanreden(false, l, &m.bAnreden, &c.bAnreden, &record.m_maps.briefanreden,
                                &record.m_buffers.bAnrede);
        table(d.Dlg4(65));
        record.SyncBereichsfilter(false, 0, l, &m.berFilter, &c.berFilter,
                                  &record.m_maps.bereichsfilter, &record.m_buffers.berFilter,
                                  &m.adminUser, &c.adminUser, &record.m_maps.user);
        table(d.MsgText(230));
        record.SyncBerufe(false, l, &m.berufe, &c.berufe, &record.m_maps.berufe,
                          &record.m_buffers.beruf);
        table(d.Dlg4(117));
        if (made != 2)
            m.blz.Import(&m.blz, &c.blz);
        table(d.Dlg4(86));
        record.SyncPellform(false, l, &m.pellform, &c.pellform, &record.m_maps.pellform,
                            &record.m_buffers.pellform);
        table(d.Dlg4(68));
        record.SyncDarstellung(false, 0, l, &m.darstellungen, &c.darstellungen,
                               &record.m_maps.darstellung, &record.m_buffers.darstellung,
                               &m.adminUser, &c.adminUser, &record.m_maps.user);
        table(d.MsgText(370));
        record.SyncLabels(false, l, &m.etiketten, &c.etiketten, &record.m_maps.labels,
                          &record.m_buffers.etikett);
        table(d.Dlg4(52));
        record.SyncFeldnamen(false, l, &c.feldnamen, &m.feldnamen, &record.m_maps.feldnamen,
                             &record.m_buffers.feldname);
        table(d.MsgText(423));
        record.SyncImportfilter(false, l, &m.importFilter, &c.importFilter,
                                &record.m_maps.importfilter, &record.m_buffers.importFilter);
        table(d.MsgText(460));
        record.SyncKommunikation(false, l, &m.kommMedien, &c.kommMedien,
                                 &record.m_maps.kommunikation, &record.m_buffers.kommMedium);
        table(d.MsgText(470));
        record.SyncLkzl(false, l, &m.landDaten, &c.landDaten, &record.m_maps.lkzl,
                        &record.m_buffers.landDaten);
        table(d.MsgText(568));
        if (made != 2)
            m.plz.ImportPLZ(&m.plz, &c.plz);
        table(d.MsgText(573));
        record.SyncPositionen(false, l, &m.positionen, &c.positionen, &record.m_maps.positionen,
                              &record.m_buffers.position);
        table(d.Dlg4(64));
        record.SyncSortierfilter(false, 0, l, &m.sortFilter, &c.sortFilter,
                                 &record.m_maps.sortierfilter, &record.m_buffers.sortFilter,
                                 &m.adminUser, &c.adminUser, &record.m_maps.user);
        table(d.Dlg4(67));
        record.SyncSuchfilter(false, 0, l, &m.suchFilter, &c.suchFilter, &record.m_maps.suchfilter,
                              &record.m_buffers.suchFilter, &m.adminUser, &c.adminUser,
                              &record.m_maps.user);
        table(d.MsgText(649));
        record.SyncTitel(false, l, &m.titel, &c.titel, &record.m_maps.titel,
                         &record.m_buffers.titel);
        table(d.MsgText(513));
        record.SyncZusatz(false, l, &m.zusaetze, &c.zusaetze, &record.m_maps.zusatz,
                          &record.m_buffers.zusatz);

        m.adminGruppen.Read(l->GruppeNr, &record.m_buffers.adminGruppe);
        // A user without stored settings gets a fresh row, built only in the buffer: it goes to
        // PrepareMobileCopy and is not written to the stock here.
        if (!m.uEinst.Read(l->UserNr, &record.m_buffers.uEinst)) {
            record.m_buffers.uEinst.USERNR = l->UserNr;
            record.m_buffers.uEinst.SetCreateDate(Now());
            record.m_buffers.uEinst.SetModifyDate(Now());
            record.m_buffers.uEinst.SetCreateUser(l->GetVollerName());
            record.m_buffers.uEinst.SetModifyUser(l->GetVollerName());
        }
        CAdminUser user;
        // Read after the row was marked, so PrepareMobileCopy is given the user as checked out.
        m.adminUser.ReadByNr(l->UserNr, &user);
        record.PrepareMobileCopy(copy.get(), l, user, record.m_buffers.adminGruppe,
                                 record.m_buffers.uEinst);

        const bool exported = record.ExportAddresses(
            l, &m.listReader, &c.listReader, &record.m_buffers.metaFirst, marked, l->MobilSchema,
            [&d](const QString& line) {
                if (d.pProgress)
                    d.pProgress->AddressStep(line);
            },
            &lockedInStock, &candidates);
        // The stock's refusal has been reported; ending the check-out gives back every lock
        // under the key.
        if (!exported || !copy->CommitTrans())
            return fail(QString());
    }
    // The stock the export read by statements is no part of the copy handed out.
    CMobileCopyBulk::Detach(copy.get());
    if (!journal.isEmpty())
        copy->SQL_FetchString(QStringLiteral("PRAGMA journal_mode = ") + journal, &bulkJournal);
    if (!synchronous.isEmpty())
        copy->SQL_Execute(QStringLiteral("PRAGMA synchronous = ") + synchronous);
    // Closing the last connection lets SQLite write its log back and drop the side files, so
    // renaming the main file is enough.
    copy->Close();
    copy.reset();

    // Complete: only now the copy gets its place, data source and shortcut.
    point("place", 0);
    // QFile::rename does not overwrite, so an older file of that name has to go first. If it
    // cannot be removed, the rename fails and the check-out is undone.
    QFile::remove(path);
    if (!QFile::rename(temporary, path) || !d.pLogInProc->RegisterMobileCopy(path))
        return fail(QString());
    // Dropped only now, because until the rename the entry was the one lasting note of the
    // temporary file.
    CServices::Profile().DeleteProfileValue(kUnfinishedSection, kUnfinishedEntry);
    CInfoData events(d.pLogIn, d.pMain, CTesCommonObj::NoRowLocks, 40000000);
    // The event's type text holds the pattern; the details fill it with the key alone.
    events.AddEvent(marked, process, kCheckedOutEvent, d.pLogIn->GetMobilSemaphore());
    return Result::Done;
}

// Failed means the copy could not be opened or the row not reset, Kept that some changes could not
// be written, NotMerged that the copy was given up without a merge.
CMobileSyncRun::Result CMobileSyncRun::CheckIn() {
    Impl& d = *m_pImpl;
    auto copy = std::make_unique<CExDatabase>();
    if (!d.Open(copy.get(), QString()))
        return Result::Failed;
    // With a MobilSchema of 1 the merge block is skipped and allWritten stays true, so the copy is
    // removed and the result is NotMerged. From 2 on the addresses are merged first.
    const bool merge = d.pLogIn->MobilSchema >= 2;
    bool allWritten = true;
    QStringList notWritten;
    if (merge) {
        CMobileSyncRecord record(d.pMain, copy.get(), 0, d.pLogIn, d.pLogInProc);
        record.m_onPoint = m_onPoint;
        allWritten = record.MergeMobileAddresses(d.pLogIn, [&d](const QString& line) {
            if (d.pProgress)
                d.pProgress->AddressStep(line);
        });
        // Copied out because record ends with this block, while the list is needed for the message
        // after the copy is closed.
        notWritten = record.m_notWritten;
        if (d.pReport)
            d.pReport->MergeReport(record.m_mergeReport);
        else
            d.pMain->CopyToClipboard(ReportText(record.m_mergeReport), true);
    }
    copy->Close();
    copy.reset();
    if (!allWritten) {
        // A change that is only in the copy stays there, with everything the user needs to
        // check it in again: nothing of the copy goes and the user's row still says it is out.
        const qsizetype count = notWritten.size();
        // The count was taken before the cut, so the message gives the true number: with 25
        // addresses it says 25, names the first 20 and ends with "...".
        if (count > kMaxNamed) {
            notWritten.erase(notWritten.begin() + kMaxNamed, notWritten.end());
            notWritten << QStringLiteral("...");
        }
        CServices::Messages().Show(CTextTable::Format(
            d.MsgText(kMsgCopyKept), {QString::number(count), notWritten.join(QLatin1Char('\n'))}));
        return Result::Kept;
    }
    if (m_onPoint)
        m_onPoint("reset", 0);
    // Comes before anything is deleted. If the row cannot be reset, file and data source remain,
    // and the row and the copy still agree.
    if (!d.MarkUser(QString(), true))
        return Result::Failed;
    d.pLogIn->SetMobilInUse(QString());
    d.pLogIn->SetMobilInUse2(QString());
    d.RemoveCopy();
    return merge ? Result::Done : Result::NotMerged;
}

// Changes that exist only in the copy are lost here, as nothing is merged. The row is reset first,
// and if that fails every file stays.
CMobileSyncRun::Result CMobileSyncRun::Discard() {
    Impl& d = *m_pImpl;
    if (!d.MarkUser(QString(), true))
        return Result::Failed;
    d.pLogIn->SetMobilInUse(QString());
    d.pLogIn->SetMobilInUse2(QString());
    d.RemoveCopy();
    // Also clears what a stopped check-out left: it may have marked the row without its file ever
    // having got a data source, and RemoveCopy finds files only through that.
    RemoveUnfinishedCopy();
    return Result::Done;
}
