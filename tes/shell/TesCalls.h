#pragma once
// The calls of a logon: the user's line of the deployment's line interface, which brings the
// caller's address forward, and the call log of the incoming and the dialled calls. The
// document owns it and clears it at the logoff.

#include "CallLog.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>

class CIOAdressen;
class CLogIn;
class CTextTable;
class ILineInterface;
struct CLineEvent;

// What the calls need of the program around them.
class CCallsHost {
public:
    virtual ~CCallsHost() = default;
    virtual CTextTable* Texts() const = 0;
    // Null while nobody is logged on.
    virtual CLogIn* LogIn() const = 0;
    virtual CIOAdressen* Addresses() const = 0;
    virtual void SetStatusText(const QString& text) const = 0;
    virtual void SetStatusMessage(int number, const QString& suffix = QString()) const = 0;
    // The caller's address in the list and on the address sheet (the sheet's unsaved work is
    // asked about first).
    virtual void ShowCaller(uint32_t tesNr, const QString& number) = 0;
    // The incoming call's event in the contact history, shown again in the info window.
    virtual void AddIncomingCallEvent(uint32_t tesNr, const QString& message) = 0;
    // The main window to the front.
    virtual void RaiseWindow() = 0;
};

class CTesCalls : public QObject {
    Q_OBJECT
public:
    explicit CTesCalls(std::unique_ptr<CCallsHost> host);
    ~CTesCalls() override;

    // Watches the user's line (the login record's Browser): incoming calls bring the caller's
    // address forward and go into the call log and the contact history. False, with the status
    // text telling how far it came, when there is no line or it cannot be opened.
    bool StartCallMonitoring();
    // Starts the deployment's line interface anew: its device count, 0 when it has none (the
    // interface is then not started).
    int TapiInitialize();
    // The usable lines into the line lists: the index of the last one, -1 when there is none.
    int TapiFindLine();
    // Opens the user's line and loads the caller list and the country code; false when the user
    // has no line or it cannot be opened.
    bool TapiOpenLine();
    void StopCallMonitoring();
    bool IsTapiStarted() const { return m_pLine != nullptr; }
    // The usable lines as the last TapiFindLine found them: name and device number.
    QList<std::pair<QString, int>> Lines() const;
    // What the line tells of its calls.
    void LineCallback(const CLineEvent& event);
    // A call has come in from the number (empty: the caller is unknown).
    void OnIncomingCall(const QString& number);
    // The international dialling code of the user's country, as the open line uses it.
    const QString& CallCountryCode() const { return m_strCountryCode; }

    // The calls of this logon, oldest first; the dialled ones are added by the dialling dialog.
    const CCallLog& CallLog() const { return m_callLog; }
    void AddCall(const CCallLogEntry& call) { m_callLog << call; }
    void ClearCallLog() { m_callLog.clear(); }

private:
    friend class TesDocTestAccess;

    QString Msg(int number) const;
    void ReleaseLine();

    std::unique_ptr<CCallsHost> m_host;
    CCallLog m_callLog;
    // The line of incoming calls: the interface while it is started, its lines, and what the
    // open line matches callers with.
    std::unique_ptr<ILineInterface> m_pLine;
    int m_nLineDevices = 0;
    QStringList m_lineNames;
    QList<int> m_lineDevices;
    QList<uint32_t> m_callerTesNrs;
    QStringList m_callerNumbers;
    QString m_strCountryCode;
    bool m_bCallConnected = false;
    // While the line's event is handled the interface must outlive a stop.
    int m_nInLineCallback = 0;
};
