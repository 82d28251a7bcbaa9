#pragma once
// The main program in a process of its own, driven by lines (tests/tools/SheetSaveProcess.cpp
// lists them): a second user beside the test's program, or a run to be killed midway.

#include "TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Long enough for a sanitizer build on a busy machine; only a hung program waits this long.
const int kSheetProcessWaitMs = TestWait::Limit(120000);

class SheetProcess {
public:
    // `presses`: the buttons to press, in order, on dialogs the logon opens. `configHome`: the
    // folder of the program's profile, for runs of one user one after the other (empty: one of
    // its own).
    explicit SheetProcess(const QString& startString, const QList<int>& presses = {},
                          const QString& configHome = QString()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           configHome.isEmpty() ? m_home.path() : configHome);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(
            QDir(QCoreApplication::applicationDirPath()).filePath("tes_sheet_save_process"), {});
        if (!m_process.waitForStarted(kSheetProcessWaitMs))
            return;
        for (const int id : presses)
            Send(QStringLiteral("press %1").arg(id));
        Send(startString);
    }
    ~SheetProcess() {
        if (m_process.state() == QProcess::Running) {
            Send(QStringLiteral("quit"));
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(kSheetProcessWaitMs))
                m_process.kill();
        }
        m_process.waitForFinished(kSheetProcessWaitMs);
    }
    SheetProcess(const SheetProcess&) = delete;
    SheetProcess& operator=(const SheetProcess&) = delete;

    void Send(const QString& line) {
        m_process.write((line + QLatin1Char('\n')).toUtf8());
        m_process.waitForBytesWritten(kSheetProcessWaitMs);
    }
    // The rest of the next line that begins with the word; a text naming what was missed when
    // the program ended or said nothing for the whole wait.
    QString Expect(const QString& word) {
        const QString prefix = word + QLatin1Char(' ');
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).chopped(1);
                if (line == word)
                    return QString();
                if (line.startsWith(prefix))
                    return line.mid(prefix.size());
            }
            if (!m_process.waitForReadyRead(kSheetProcessWaitMs)) {
                ADD_FAILURE() << "no \"" << word.toStdString() << "\" line from the program: "
                              << m_process.readAllStandardError().right(2000).toStdString();
                return QStringLiteral("<missing>");
            }
        }
    }
    // Whether the program ended by a kill (and not by itself); waits for its end.
    bool Killed() {
        if (m_process.state() != QProcess::NotRunning)
            m_process.waitForFinished(kSheetProcessWaitMs);
        return m_process.state() == QProcess::NotRunning &&
               m_process.exitStatus() == QProcess::CrashExit;
    }
    bool Running() const { return m_process.state() == QProcess::Running; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};
