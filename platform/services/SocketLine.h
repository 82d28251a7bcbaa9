#pragma once
// The line of a call monitor: the program listens on $XDG_RUNTIME_DIR/tes/callmonitor, and a
// call monitor (a softphone, a bridge to the office's exchange) of the same user writes one
// line per event:
//     RING callmonitor <number>   a call comes in; without a number the caller is unknown
//     CONNECTED callmonitor       it was answered
//     IDLE callmonitor            it ended
// The folder must be the user's alone; connections of other users are closed at once. Lines
// longer than kMaxLine bytes, other verbs and other line names are ignored.

#include "LineInterface.h"

#include <QByteArray>

class QLocalServer;
class QLocalSocket;

class CSocketLine : public ILineInterface {
    Q_OBJECT
public:
    static constexpr int kMaxLine = 256;
    static QString Name() { return QStringLiteral("callmonitor"); }

    // $XDG_RUNTIME_DIR/tes, made with mode 0700 when missing; empty when there is no runtime
    // folder or the folder is not a directory of this user that only he may enter.
    static QString SocketFolder();
    // One line of a call monitor, without its line end; false when it is nothing to act on.
    static bool ParseLine(const QByteArray& line, CLineEvent* event);

    CSocketLine();
    ~CSocketLine() override;

    int Initialize() override;
    QString LineName(int device) const override;
    bool Open(int device) override;
    void Close() override;
    bool IsOpen() const override;

private:
    void OnConnection();
    bool m_bInitialized = false;
    QLocalServer* m_server;
};
