#include "import/ImportRun.h"

#include "ExDatabase.h"
#include "HeldDatabaseFiles.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OdbcResult.h"
#include "Services.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "address/IOAttribute.h"
#include "admin/AdminUser.h"
#include "admin/IOAdminInfos.h"
#include "admin/IOAdminUser.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "lookup/IOKommMedien.h"

#include <QFile>

namespace {

// The question before the forced logoff, and the line of a kind without an engine.
constexpr int kLogoffQuestion = 1142;
constexpr int kNoEngine = 1143;
// The line that says who sees the imported entries of the protected communication kinds.
constexpr int kProtectedCommunications = 1573;

} // namespace

CImportRun::CImportRun(CImportContext context, const QString& protocolFolder)
    : m_context(context), m_protocolFolder(protocolFolder) {}

CImportRun::~CImportRun() {
    UnlockAddresses();
}

void CImportRun::LockAddresses() {
    // Taking one's own lock again renews it; a refusal has been shown, and the run goes on.
    m_addressesLocked = CIODBInfo::LockFor(m_context.current, QStringLiteral("ADRESSEN"),
                                           m_context.login->GetVollerName()) == 1;
}

void CImportRun::UnlockAddresses() {
    // Only a lock this run took: another's is none of its business. An engine that locked and
    // released the addresses itself has left the table free, which releases fine.
    if (!m_addressesLocked)
        return;
    m_addressesLocked = false;
    CIODBInfo::UnlockFor(m_context.current, QStringLiteral("ADRESSEN"),
                         m_context.login->GetVollerName());
}

void CImportRun::SetEngine(int kind, CImportEngine* engine) {
    m_engines.insert(kind < 0 ? -kind : kind, engine);
}

QString CImportRun::Msg(int number, const QStringList& args) const {
    return CIODBInfo::MessageText(m_context.current, number, args);
}

int CImportRun::AbsKind() const {
    return m_context.settings->AbsKind();
}

bool CImportRun::Open() {
    CImportProtocol& p = *m_context.protocol;
    const CImportFilter& filter = *m_context.settings->m_pFilter;
    LockAddresses();
    // A lock refused here (and shown) is not asked for again at every run.
    m_lockAtRun = m_addressesLocked;

    p.AddLogLine(Msg(348));
    p.AddLogLine(Msg(390, {StripBlanked(filter.NAME)}));
    int kind = 270;
    switch (filter.TYP) {
    case CImportSettings::Stock2001:
        kind = 267;
        break;
    case CImportSettings::Stock2010:
        kind = 775;
        break;
    case CImportSettings::Contacts:
        kind = 886;
        break;
    case CImportSettings::SenderReconciliation:
        kind = 888;
        break;
    default:
        if (AbsKind() == CImportSettings::UpdateFormat)
            kind = 268;
        else if (AbsKind() == CImportSettings::OdbcTable)
            kind = 269;
    }
    p.AddLogLine(Msg(kind));
    p.AddLogLine(Msg(581, {StripBlanked(filter.DATEI)}));
    const QString rule(60, QLatin1Char('-'));
    p.AddLogLine(rule);

    CIOAdminUser users(m_context.current, m_context.login);
    const int loggedOn = users.CountLoggedIn();
    if (loggedOn > 1) {
        p.AddLogLine(Msg(363, {QString::number(loggedOn - 1)}), CImportProtocol::Warning);
        p.AddLogLine(Msg(689), CImportProtocol::Warning);
        p.AddLogLine(Msg(687));
        p.AddLogLine(QString());
        p.AddLogLine(rule);
    }
    p.AddLogLine(Msg(242));
    m_importEnabled = false;
    m_closeEnabled = false;

    if (AbsKind() == CImportSettings::UpdateFormat || AbsKind() == CImportSettings::TextFile) {
        QFile file(StripBlanked(filter.DATEI));
        if (HeldDatabaseFiles::Contains(file.fileName()) || !file.open(QIODevice::ReadOnly)) {
            UnlockAddresses();
            CIODBInfo::ShowMessage(Msg(299));
            return false;
        }
    }
    return true;
}

bool CImportRun::CheckVersion() {
    const int kind = AbsKind();
    if (kind != CImportSettings::Stock2001 && kind != CImportSettings::Stock2010)
        return true;
    CIOAdminInfos infos(m_context.source, m_context.login);
    const QString version = m_context.source && m_context.source->IsOpen()
                                ? infos.ReadVersion()
                                : QStringLiteral("error");
    const bool stock2001 = version == QLatin1String("error");
    if (kind == CImportSettings::Stock2001 && !stock2001) {
        CIODBInfo::ShowMessage(Msg(777));
        return false;
    }
    if (kind == CImportSettings::Stock2010 && stock2001) {
        CIODBInfo::ShowMessage(Msg(789));
        return false;
    }
    return true;
}

bool CImportRun::ForcedLogoff() {
    CImportProtocol& p = *m_context.protocol;
    const QString me = m_context.login->GetVollerName();
    CIOAdminUser users(m_context.current, m_context.login);
    QList<uint32_t> numbers;
    users.List3(0, &numbers);
    QList<CAdminUser> others;
    for (uint32_t number : numbers) {
        CAdminUser user;
        if (users.ReadByNr(int(number), &user) == 0 && user.GetVollerName() != me)
            others.append(user);
    }
    if (!others.isEmpty()) {
        if (m_context.login->Admin != 1) {
            CIODBInfo::ShowMessage(Msg(332));
            return false;
        }
        const int answer =
            CServices::Messages().Show(Msg(kLogoffQuestion, {QString::number(others.size())}),
                                       MessageButtons::YesNo, MessageIcon::Exclamation, 1);
        if (answer != IDYES)
            return false;
    }
    // The heading only over names: with nobody to log off it would head nothing.
    if (others.isEmpty())
        return true;
    p.AddLogLine(QString());
    p.AddLogLine(Msg(713));
    users.Lock(me);
    for (CAdminUser& user : others) {
        const QString name = user.GetVollerName();
        // A user whose mobile copy is out keeps its check-out time: where no address is held
        // under his key, it alone tells his next logon to offer the check-in, and without it
        // what he added in the copy could not come back.
        const bool copyOut = StripBlanked(user.Check1) == user.GetMobileKey();
        if (users.ReleaseLocks(&user, copyOut) == 1)
            users.ReleaseAdressLocksOf(name);
        p.AddLogLine(Msg(216, {name}), CImportProtocol::Warning);
    }
    users.Unlock(me);
    return true;
}

void CImportRun::CountAttributes() {
    QList<int32_t> numbers, levels, once;
    QStringList current;
    CIOAttribute(m_context.current).List1(&numbers, &current, &levels, &once);
    m_attributeCurrent = int(current.size());
    m_attributeImport = 0;
    m_attributeTotal = m_attributeCurrent;
    const int kind = AbsKind();
    if (kind != CImportSettings::Stock2001 && kind != CImportSettings::UpdateFormat &&
        kind != CImportSettings::Stock2010)
        return;
    CImportEngine* engine = m_engines.value(kind);
    QStringList imported;
    if (!engine || !engine->SourceAttributes(m_context, &imported))
        return;
    m_attributeImport = int(imported.size());
    int duplicates = 0;
    for (const QString& name : imported)
        duplicates += int(current.count(name));
    m_attributeTotal = m_attributeCurrent + m_attributeImport - duplicates;
}

bool CImportRun::LimitCheck() {
    CImportProtocol& p = *m_context.protocol;
    p.AddLogLine(QString());
    p.AddLogLine(Msg(547));
    p.AddLogLine(Msg(39, {QString::number(m_attributeImport)}), CImportProtocol::Passed);
    p.AddLogLine(Msg(AbsKind() == CImportSettings::UpdateFormat ? 37 : 38,
                     {QString::number(m_attributeCurrent)}),
                 CImportProtocol::Passed);
    const bool within = m_attributeTotal <= MaxAttributes;
    p.AddLogLine(Msg(40, {QString::number(m_attributeTotal)}),
                 within ? CImportProtocol::Passed : CImportProtocol::Failed);
    if (!within)
        p.AddLogLine(Msg(422, {QString::number(MaxAttributes)}));
    return within;
}

CImportRun::Result CImportRun::RunEngine(bool testRun) {
    CImportProtocol& p = *m_context.protocol;
    const int kind = AbsKind();
    CImportEngine* engine = kind == CImportSettings::OdbcTable ? nullptr : m_engines.value(kind);
    Result result = Result::NoEngine;
    int ran = 1;
    if (!engine) {
        if (!m_protocolFolder.isEmpty())
            p.OpenFile(m_protocolFolder);
        p.AddLogLine(Msg(kNoEngine), CImportProtocol::Warning);
    } else if (ForcedLogoff()) {
        // The file holds the protocol from its head on.
        if (!m_protocolFolder.isEmpty())
            p.OpenFile(m_protocolFolder);
        CountAttributes();
        const bool limited = kind == CImportSettings::Stock2001 ||
                             kind == CImportSettings::Stock2010 ||
                             kind == CImportSettings::UpdateFormat;
        const bool within = !limited || (testRun || kind == CImportSettings::UpdateFormat
                                             ? LimitCheck()
                                             : m_attributeTotal <= MaxAttributes);
        p.ResetCancel();
        // The update format is not imported past the limit; a test run runs to show the rest.
        if (testRun || within || kind != CImportSettings::UpdateFormat) {
            // An address whose row another session holds is left out with its line in the
            // protocol, without a box; the import goes on with the rest.
            const CExDatabase::HeldInProtocol heldInProtocol(m_context.current);
            ran = engine->Run(m_context, testRun);
        }
        if (!within)
            ran = 0;
        if (BringsProtectedCommunications())
            p.AddLogLine(Msg(kProtectedCommunications), CImportProtocol::Warning);
        result = Result::Ran;
    } else {
        result = Result::Stopped;
    }
    p.EndProgress();
    p.CloseFile();
    if (result == Result::Stopped)
        return result;
    if (testRun) {
        m_closeEnabled = true;
        m_importEnabled = ran != 0;
    } else {
        m_importEnabled = true;
    }
    return result;
}

bool CImportRun::BringsProtectedCommunications() const {
    if (!m_context.login || m_context.login->Datenschutz == 0)
        return false;
    // The import writes no privacy releases: the entries of a fixed kind are hidden from
    // every user but the administrators until releases are given.
    QList<uint32_t> kinds;
    CIOKommMedien media(m_context.current);
    media.ListIds(&kinds);
    QList<int> fixed;
    for (uint32_t kind : kinds) {
        CKommMedium medium;
        if (OdbcResult::Succeeded(media.Read(int(kind), &medium)) &&
            medium.KommFest.startsWith(QLatin1Char('1')))
            fixed << int(kind);
    }
    const CImportSettings& settings = *m_context.settings;
    switch (AbsKind()) {
    case CImportSettings::Contacts:
        // It makes the kinds it lacks as fixed ones.
        return true;
    case CImportSettings::Stock2001:
    case CImportSettings::Stock2010:
    case CImportSettings::UpdateFormat:
        // Whatever entries their addresses hold.
        return !fixed.isEmpty();
    case CImportSettings::TextFile:
        break;
    default:
        return false;
    }
    for (int assignment : settings.m_arrZuordnung) {
        if (assignment < 0)
            continue;
        const int code = int(settings.m_arrZielFeldNr.value(assignment));
        if (fixed.contains(code - AdressFieldCode::FirstKomm + 1))
            return true;
    }
    return false;
}

CImportRun::Result CImportRun::TestRun() {
    if (m_lockAtRun && !m_addressesLocked)
        LockAddresses();
    const Result result = CheckVersion() ? RunEngine(true) : Result::Stopped;
    UnlockAddresses();
    return result;
}

CImportRun::Result CImportRun::Import() {
    if (m_lockAtRun && !m_addressesLocked)
        LockAddresses();
    const Result result = CheckVersion() ? RunEngine(false) : Result::Stopped;
    UnlockAddresses();
    return result;
}
