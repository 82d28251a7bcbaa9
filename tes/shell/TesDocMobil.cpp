// The mobile copy's command: the dialog of the user's copy, whose runs the synchronisation
// record does on this logon, and the logon's look at a copy that is out.

#include "TesDoc.h"

#include "FTesInfo.h"
#include "MainFrame.h"

#include "DlgMobil.h"
#include "LogIn.h"
#include "admin/AdminUser.h"
#include "logon/IOLogIn.h"
#include "sync/MobileSyncRun.h"

namespace TesDocMobilLocal {

// The check-out time while a copy is out, else empty.
QString CheckedOutAt(const CLogIn& login) {
    QString text = login.MobilInUse2;
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

using Result = CMobilDocument::RunResult;

Result ResultOf(CMobileSyncRun::Result result) {
    switch (result) {
    case CMobileSyncRun::Result::Done:
        return Result::Done;
    case CMobileSyncRun::Result::NotMerged:
        return Result::NotMerged;
    case CMobileSyncRun::Result::Kept:
        return Result::Kept;
    case CMobileSyncRun::Result::Failed:
        break;
    }
    return Result::Failed;
}

// Hands what a run tells on to the dialog's progress line.
class ProgressLine : public CMobileSyncProgress {
public:
    explicit ProgressLine(CMobilDocument::Progress* progress) : m_progress(progress) {}
    void TableStep(const QString& name) override {
        if (m_progress)
            m_progress->TableStep(name);
    }
    void AddressStep(const QString& line) override {
        if (m_progress)
            m_progress->AddressStep(line);
    }

private:
    CMobilDocument::Progress* m_progress;
};

} // namespace TesDocMobilLocal

// The dialog's runs on the document's logon. The check-out takes the red addresses that the
// command collected; both runs record contact-history events, which the info frame shows again.
class CTesMobilDocument : public CMobilDocument {
public:
    explicit CTesMobilDocument(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    RunResult CheckOut(const QString& path, Progress* progress) override {
        const QList<int32_t> marked(m_doc.List().MarkedNumbers().cbegin(),
                                    m_doc.List().MarkedNumbers().cend());
        CFTesInfo* info = m_doc.Windows().InfoFrame();
        TesDocMobilLocal::ProgressLine line(progress);
        CMobileSyncRun run(m_doc.Logon().FirstConnection(), m_doc.LogIn(), m_doc.IOLogIn(), &line);
        const RunResult result = TesDocMobilLocal::ResultOf(
            run.CheckOut(path, marked, info ? info->CurrentProcess() : -1));
        RefreshEvents();
        return result;
    }
    RunResult CheckIn(Progress* progress) override {
        TesDocMobilLocal::ProgressLine line(progress);
        CMobileSyncRun run(m_doc.Logon().FirstConnection(), m_doc.LogIn(), m_doc.IOLogIn(), &line);
        const RunResult result = TesDocMobilLocal::ResultOf(run.CheckIn());
        RefreshEvents();
        return result;
    }
    RunResult Discard() override {
        CMobileSyncRun run(m_doc.Logon().FirstConnection(), m_doc.LogIn(), m_doc.IOLogIn());
        return TesDocMobilLocal::ResultOf(run.Discard());
    }
    void Logout() override { m_doc.Logout(); }

private:
    void RefreshEvents() {
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(m_doc.List().CurrentTesNr());
    }

    CTesDoc& m_doc;
};

bool CTesDoc::MobilCommandUsable() const {
    if (!m_bLoggedOn || !m_pLogIn || m_pLogIn->MobilSchema < 1 || m_pLogIn->Admin == 1)
        return false;
    // Not while working on the copy itself: its data source is named by the key, also by the
    // key's former spelling when the copy was made before umlauts were spelled out.
    const QString dsn = StripBlanked(m_pLogIn->DSN);
    for (const QString& key :
         {m_pLogIn->GetMobilSemaphore(),
          CAdminUser::FormerMobileKey(m_pLogIn->UserNr, m_pLogIn->GetVollerName())}) {
        if (dsn.compare(key, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

void CTesDoc::OnMobil() {
    if (!m_pLogIn)
        return;
    const bool copyOut = !TesDocMobilLocal::CheckedOutAt(*m_pLogIn).isEmpty();
    if (!copyOut && !m_pList->TakeMarkedNumbers(619))
        return;
    if (WasLoggedOff())
        return;
    CTesMobilDocument mobile(*this);
    CDlgMobil dialog;
    dialog.m_pDoc = &mobile;
    dialog.DoModal();
}

bool CTesDoc::CheckMobileCopyAtLogon() {
    if (TesDocMobilLocal::CheckedOutAt(*m_pLogIn).isEmpty())
        return true;
    OnMobil();
    if (m_bLoggedOn)
        return true;
    // The user logged off to work on his copy.
    Logout();
    return false;
}
