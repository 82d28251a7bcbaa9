#pragma once
// What the screenshot tools of the filter dialogs share: the application on the desktop
// screen, the folder given as the only argument, a small SQLite database of the fixture, the
// logon as the fixture's first administrator, and the report at the end.

#include "FilterDialogTest.h"
#include "Screenshot.h"
#include "TestBackends.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

class CFilterScreenshotSession {
public:
    // `tool` names the program in the usage line.
    CFilterScreenshotSession(int& argc, char** argv, const char* tool,
                             const FixtureOptions& options)
        : m_screen(m_config), m_app(argc, argv) {
        if (argc != 2) {
            std::fprintf(stderr, "usage: %s <folder>\n", tool);
            m_exitCode = 2;
            return;
        }
        folder = QString::fromLocal8Bit(argv[1]);
        if (!m_database.IsValid() || !raw.Connect(m_database.ConnectString())) {
            std::fprintf(stderr, "no database\n");
            return;
        }
        FixtureBuilder builder(raw, SqlDialect::SQLite);
        if (!builder.Build(options)) {
            std::fprintf(stderr, "%s\n", qPrintable(builder.LastError()));
            return;
        }
        texts.Fill();
        logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), &login, &texts);
        if (logon->DBOpen(m_database.ConnectString()) != 0) {
            std::fprintf(stderr, "no connection\n");
            return;
        }
        logon->ReadDBMS(logon->GetDB1());
        const FixtureUser& user = FixtureBuilder::Users().first();
        login.SetUserNr(user.userNr);
        login.SetGruppeNr(user.groupNr);
        login.SetVollerName(user.fullName);
        login.SetStufe(user.stufe);
        login.SetAdmin(1);
        m_exitCode = 0;
    }

    // 0 when the database and the logon are ready, else the code to leave the program with.
    int ExitCode() const { return m_exitCode; }
    CExDatabase* Db() const { return logon->GetDB1(); }

    // Runs a statement of the tool's own; false, with the driver's message, when it fails.
    bool Exec(const QString& sql) {
        if (SQL_SUCCEEDED(raw.Exec(sql)))
            return true;
        std::fprintf(stderr, "%s\n", qPrintable(raw.LastError()));
        return false;
    }

    // Gives a filter dialog the document and the logon.
    template <class Dialog> void Attach(Dialog& dialog, CFilterDocument* doc) {
        dialog.m_pDoc = doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
    }

    void SetLanguage(int language) {
        texts.SetLanguage(language);
        login.SetSprache(language);
    }
    static QString Suffix(int language) { return QLatin1String(language == 1 ? "de" : "en"); }

    // Prints what went wrong, or where the pictures are; the program's exit code.
    int Finish(const QStringList& problems) const {
        for (const QString& p : problems)
            std::fprintf(stderr, "%s\n", qPrintable(p));
        if (problems.isEmpty())
            std::printf("screenshots in %s\n", qPrintable(folder));
        return problems.isEmpty() ? 0 : 1;
    }

private:
    struct DesktopScreen {
        explicit DesktopScreen(const QTemporaryDir& config) {
            CScreenshot::UseDesktopScreen(config);
        }
    };
    // Declared in the order they must be made: the screen settings before the application.
    QTemporaryDir m_config;
    DesktopScreen m_screen;
    QApplication m_app;
    FreshDatabase m_database{TestBackend{}};
    int m_exitCode = 1;

public:
    QString folder;
    RawOdbc raw;
    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CIOLogIn> logon;
};
