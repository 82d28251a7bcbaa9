// Incoming calls: the user's line of the deployment's line interface, the caller found by the
// telephone numbers of the visible addresses, his address brought forward, and the call in the
// call log and the contact history.

#include "TesDoc.h"

#include "DlgAdresse.h"
#include "FTesInfo.h"
#include "LineInterface.h"
#include "Locale.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "address/IOAdressen.h"
#include "history/IOInfoData.h"

namespace TesDocCallsLocal {

// The contact-history event of an incoming call.
constexpr int kIncomingCallEvent = 2;
constexpr int kNoProcess = -1;
constexpr int kCountryCodeLength = 5;

// A stored number as the caller list compares it: without "+", brackets, hyphens and blanks.
QString StoredForm(QString number) {
    for (const char c : {'+', '(', ')', '-', ' '})
        number.remove(QLatin1Char(c));
    return number;
}

// A caller's number in the form of the caller list: the international form without its prefix.
QString SearchForm(const QString& number, const QString& countryCode) {
    if (number.startsWith(QLatin1String("00")))
        return number.mid(2);
    // The line keeps a leading "+", which the stored form has dropped.
    if (number.startsWith(QLatin1Char('+')))
        return number.mid(1);
    if (number.startsWith(QLatin1Char('0')))
        return countryCode + number.mid(1);
    return number;
}

} // namespace TesDocCallsLocal

bool CTesDoc::StartCallMonitoring() {
    QString status = Msg(795);
    SetStatusText(status);
    m_bCallConnected = false;
    if (TapiInitialize() <= 0)
        return false;
    SetStatusText(status += QLatin1Char('.'));
    if (TapiFindLine() < 0)
        return false;
    SetStatusText(status += QLatin1Char('.'));
    if (!TapiOpenLine())
        return false;
    SetStatusMessage(794, QStringLiteral("."));
    return true;
}

void CTesDoc::ReleaseLine() {
    if (!m_pLine)
        return;
    m_pLine->Close();
    m_pLine->disconnect(this);
    // The interface whose event is being handled goes once that is done.
    if (m_nInLineCallback > 0)
        m_pLine.release()->deleteLater();
    else
        m_pLine.reset();
}

int CTesDoc::TapiInitialize() {
    // A line opened before is let go first: its socket would keep the line taken.
    ReleaseLine();
    m_lineNames.clear();
    m_lineDevices.clear();
    std::unique_ptr<ILineInterface> line = ILineInterface::ForDeployment();
    m_nLineDevices = line->Initialize();
    if (m_nLineDevices <= 0) {
        m_nLineDevices = 0;
        return 0;
    }
    m_pLine = std::move(line);
    connect(m_pLine.get(), &ILineInterface::LineEvent, this, &CTesDoc::LineCallback);
    return m_nLineDevices;
}

int CTesDoc::TapiFindLine() {
    m_lineNames.clear();
    m_lineDevices.clear();
    if (!m_pLine)
        return -1;
    for (int device = 0; device < m_nLineDevices; ++device) {
        const QString name = m_pLine->LineName(device);
        if (name.isEmpty())
            continue;
        m_lineNames << name;
        m_lineDevices << device;
    }
    return int(m_lineNames.size()) - 1;
}

QList<std::pair<QString, int>> CTesDoc::Lines() const {
    QList<std::pair<QString, int>> lines;
    for (qsizetype i = 0; i < m_lineNames.size(); ++i)
        lines.append({m_lineNames.at(i), m_lineDevices.value(i)});
    return lines;
}

bool CTesDoc::TapiOpenLine() {
    using namespace TesDocCallsLocal;
    if (!m_pLogIn || m_pLogIn->Browser < 0 || !m_pLine)
        return false;
    QString status = Msg(795) + QStringLiteral("..O");
    SetStatusText(status);
    if (!m_pLine->Open(m_pLogIn->Browser)) {
        SetStatusMessage(800);
        return false;
    }

    m_callerTesNrs.clear();
    m_callerNumbers.clear();
    SetStatusText(status += QLatin1Char('1'));
    SetStatusText(status += QLatin1Char('L'));
    if (m_pIOAdressen)
        m_pIOAdressen->ListForTapi(m_pLogIn.get(), &m_callerTesNrs, &m_callerNumbers);
    SetStatusText(status += QLatin1Char('K'));
    for (QString& number : m_callerNumbers)
        number = StoredForm(number);

    SetStatusText(status += QStringLiteral("LC"));
    m_strCountryCode.clear();
    const QString country = m_pLogIn->Landkennung.trimmed();
    const ILocale& locale = CServices::Locale();
    for (const uint32_t id : m_pLogIn->Locales) {
        if (locale.LocaleCountry(id) != country)
            continue;
        const int code = locale.LocaleDialCode(id);
        if (code > 0)
            m_strCountryCode = QString::number(code).left(kCountryCodeLength);
        break;
    }
    SetStatusMessage(794);
    return true;
}

void CTesDoc::StopCallMonitoring() {
    // The call log stays: it holds the dialled calls too and lasts until the logoff.
    ReleaseLine();
    m_bCallConnected = false;
}

void CTesDoc::LineCallback(const CLineEvent& event) {
    ++m_nInLineCallback;
    if (event.kind == CLineEvent::CallInfo) {
        // Caller information of a call already answered is the same call again.
        if (!m_bCallConnected)
            OnIncomingCall(event.callerNumber);
    } else {
        switch (event.state) {
        case CLineEvent::Accepted:
            m_bCallConnected = false;
            break;
        case CLineEvent::Connected:
            m_bCallConnected = true;
            break;
        case CLineEvent::Idle:
            if (m_bCallConnected && !m_callLog.isEmpty() && m_callLog.last().end.isEmpty())
                m_callLog.last().end = CallLogTime();
            m_bCallConnected = false;
            break;
        }
    }
    --m_nInLineCallback;
}

void CTesDoc::ShowCaller(uint32_t tesNr, const QString& number) {
    if (CDlgAdresse* sheet = AddressSheet()) {
        int question = 0;
        if (sheet->m_nMode == CDlgAdresse::ModeNew)
            question = 797;
        else if (sheet->m_nMode == CDlgAdresse::ModeSearch)
            question = 796;
        else if (sheet->IsModified())
            question = 798;
        if (question != 0) {
            const int answer = CServices::Messages().Show(
                CTextTable::Format(Msg(question), {number}), MessageButtons::YesNo,
                MessageIcon::Exclamation, 0, true);
            if (answer != IDYES)
                return;
            sheet->SetModifiedFlag(false);
        }
    }
    if (!MoveToAddress(long(tesNr), 0))
        return;
    OnAnschrift();
    // Out of the new-address or search mode the sheet does not load the address itself.
    CDlgAdresse* sheet = AddressSheet();
    if (sheet && (sheet->m_nTesNr != long(tesNr) || !sheet->m_pAdresse ||
                  long(sheet->m_pAdresse->TESNR) != long(tesNr)))
        RetargetAddressSheet(long(tesNr));
}

void CTesDoc::OnIncomingCall(const QString& number) {
    using namespace TesDocCallsLocal;
    const QString now = CallLogTime();
    QString message = CTextTable::Format(Msg(792), {number, now});
    const QString caller = number.isEmpty() ? QStringLiteral("xxx") : number;
    uint32_t tesNr = 0;
    if (number.size() > 1) {
        const qsizetype found = m_callerNumbers.indexOf(SearchForm(number, m_strCountryCode));
        if (found >= 0) {
            tesNr = m_callerTesNrs.value(found);
            ShowCaller(tesNr, number);
            message = CTextTable::Format(Msg(799), {CallLogTime()});
        }
    }
    // The sheet's question may have found the logon ended.
    if (!m_pLogIn)
        return;

    CCallLogEntry call;
    call.userNr = uint32_t(m_pLogIn->UserNr);
    call.tesNr = tesNr;
    call.direction = CCallLogEntry::Incoming;
    call.start = CallLogTime();
    call.number = caller;
    m_callLog << call;

    if (CInfoData* history = InfoData()) {
        history->AddEvent({int32_t(tesNr)}, kNoProcess, kIncomingCallEvent, message);
        if (m_pInfoFrame)
            m_pInfoFrame->RefreshEvents(long(tesNr));
    }

    SetStatusText(message);
    if (m_pFrame) {
        m_pFrame->showMaximized();
        m_pFrame->raise();
        m_pFrame->activateWindow();
    }
}
