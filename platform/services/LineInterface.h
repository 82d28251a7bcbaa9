#pragma once
// A telephone line interface: the line devices of the deployment, one of them open, and what
// happens to calls on it. Events arrive in the thread that opened the line, between the other
// events of its loop. The backend is the deployment's [Telephony] Backend (or TES_CALL_BACKEND):
// "none" (the default) has no line at all; "socket" has one line that a call monitor writes to
// (CSocketLine).

#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>

struct CLineEvent {
    enum Kind { CallInfo, CallState };
    enum State { Accepted, Connected, Idle };

    Kind kind = CallInfo;
    // CallInfo: the caller's number, only "+", digits, "*" and "#"; empty without caller id.
    QString callerNumber;
    // CallState: what the call has become.
    State state = Idle;
};

Q_DECLARE_METATYPE(CLineEvent)

class ILineInterface : public QObject {
    Q_OBJECT
public:
    ~ILineInterface() override = default;

    // Starts the interface: the number of its line devices, 0 when no line service is there.
    virtual int Initialize() = 0;
    // The name of a device's line; empty when the device cannot be used.
    virtual QString LineName(int device) const = 0;
    // Opens the device's line for monitoring; false when it cannot be opened.
    virtual bool Open(int device) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // The deployment's backend name, in small letters.
    static QString Backend();
    // The deployment's backend; an unknown name counts as "none".
    static std::unique_ptr<ILineInterface> ForDeployment();

signals:
    void LineEvent(const CLineEvent& event);
};

// No telephony: nothing to open.
class CNoLine : public ILineInterface {
    Q_OBJECT
public:
    int Initialize() override { return 0; }
    QString LineName(int) const override { return QString(); }
    bool Open(int) override { return false; }
    void Close() override {}
    bool IsOpen() const override { return false; }
};
