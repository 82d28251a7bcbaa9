// Incoming calls: the user's line of the deployment's line interface, the caller found by the
// telephone numbers of the visible addresses, his address brought forward, and the call in the
// call log and the contact history.

#include "TesCalls.h"

#include "LineInterface.h"
#include "Locale.h"
#include "LogIn.h"
#include "Services.h"
#include "TextTable.h"
#include "address/IOAdressen.h"

namespace TesCallsLocal {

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

} // namespace TesCallsLocal

CTesCalls::CTesCalls(std::unique_ptr<CCallsHost> host) : m_host(std::move(host)) {}

CTesCalls::~CTesCalls() = default;

QString CTesCalls::Msg(int number) const {
    CTextTable* texts = m_host->Texts();
    return texts ? texts->GetMsgText(number) : QString();
}

bool CTesCalls::StartCallMonitoring() {
    QString status = Msg(795);
    m_host->SetStatusText(status);
    m_bCallConnected = false;
    if (TapiInitialize() <= 0)
        return false;
    m_host->SetStatusText(status += QLatin1Char('.'));
    if (TapiFindLine() < 0)
        return false;
    m_host->SetStatusText(status += QLatin1Char('.'));
    if (!TapiOpenLine())
        return false;
    m_host->SetStatusMessage(794, QStringLiteral("."));
    return true;
}

void CTesCalls::ReleaseLine() {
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

int CTesCalls::TapiInitialize() {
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
    connect(m_pLine.get(), &ILineInterface::LineEvent, this, &CTesCalls::LineCallback);
    return m_nLineDevices;
}

int CTesCalls::TapiFindLine() {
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

QList<std::pair<QString, int>> CTesCalls::Lines() const {
    QList<std::pair<QString, int>> lines;
    for (qsizetype i = 0; i < m_lineNames.size(); ++i)
        lines.append({m_lineNames.at(i), m_lineDevices.value(i)});
    return lines;
}

bool CTesCalls::TapiOpenLine() {
    using namespace TesCallsLocal;
    CLogIn* login = m_host->LogIn();
    if (!login || login->Browser < 0 || !m_pLine)
        return false;
    QString status = Msg(795) + QStringLiteral("..O");
    m_host->SetStatusText(status);
    if (!m_pLine->Open(login->Browser)) {
        m_host->SetStatusMessage(800);
        return false;
    }

    m_callerTesNrs.clear();
    m_callerNumbers.clear();
    m_host->SetStatusText(status += QLatin1Char('1'));
    m_host->SetStatusText(status += QLatin1Char('L'));
    if (CIOAdressen* addresses = m_host->Addresses())
        addresses->ListForTapi(login, &m_callerTesNrs, &m_callerNumbers);
    m_host->SetStatusText(status += QLatin1Char('K'));
    for (QString& number : m_callerNumbers)
        number = StoredForm(number);

    m_host->SetStatusText(status += QStringLiteral("LC"));
    m_strCountryCode.clear();
    const QString country = login->Landkennung.trimmed();
    const ILocale& locale = CServices::Locale();
    for (const uint32_t id : login->Locales) {
        if (locale.LocaleCountry(id) != country)
            continue;
        const int code = locale.LocaleDialCode(id);
        if (code > 0)
            m_strCountryCode = QString::number(code).left(kCountryCodeLength);
        break;
    }
    m_host->SetStatusMessage(794);
    return true;
}

void CTesCalls::StopCallMonitoring() {
    // The call log stays: it holds the dialled calls too and lasts until the logoff.
    ReleaseLine();
    m_bCallConnected = false;
}

void CTesCalls::LineCallback(const CLineEvent& event) {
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

void CTesCalls::OnIncomingCall(const QString& number) {
    using namespace TesCallsLocal;
    const QString now = CallLogTime();
    QString message = CTextTable::Format(Msg(792), {number, now});
    const QString caller = number.isEmpty() ? QStringLiteral("xxx") : number;
    uint32_t tesNr = 0;
    if (number.size() > 1) {
        const qsizetype found = m_callerNumbers.indexOf(SearchForm(number, m_strCountryCode));
        if (found >= 0) {
            tesNr = m_callerTesNrs.value(found);
            m_host->ShowCaller(tesNr, number);
            message = CTextTable::Format(Msg(799), {CallLogTime()});
        }
    }
    // The sheet's question may have found the logon ended.
    const CLogIn* login = m_host->LogIn();
    if (!login)
        return;

    CCallLogEntry call;
    call.userNr = uint32_t(login->UserNr);
    call.tesNr = tesNr;
    call.direction = CCallLogEntry::Incoming;
    call.start = CallLogTime();
    call.number = caller;
    m_callLog << call;

    m_host->AddIncomingCallEvent(tesNr, message);

    m_host->SetStatusText(message);
    m_host->RaiseWindow();
}
