#pragma once
// The start and end every screenshot program of the editors shares: the offscreen application,
// a fresh SQLite database filled by the program, the fixture's first user logged on, one shot
// per dialog in German and in English, and the problems printed at the end. A header, since
// each .cpp file of this folder is a program of its own.

#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "TestBackends.h"
#include "TextTable.h"

#include "DatenTxt.h"
#include "ScopedTestServices.h"
#include "defaults/VorgabenImport.h"
#include "logon/IOLogIn.h"
#include "program/ProgramDialog.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <functional>
#include <utility>

class CScreenshotSession {
public:
    using Prepare = std::function<void(CTesDialog&)>;

    CScreenshotSession(int& argc, char** argv) : m_offscreen(Offscreen()), m_app(argc, argv) {
        if (argc == 2)
            folder = QString::fromLocal8Bit(argv[1]);
    }

    // Opens the database, fills it and logs on; the exit code of the program when that fails
    // (the reason printed), 0 when the shots can be taken.
    int Start(const char* program, const std::function<bool(RawOdbc&, QStringList&)>& fill) {
        if (folder.isEmpty()) {
            std::fprintf(stderr, "usage: %s <folder>\n", program);
            return 2;
        }
        if (!database.IsValid() || !raw.Connect(database.ConnectString()) || !fill(raw, problems)) {
            std::fprintf(stderr, "no database: %s %s\n", qPrintable(database.Error()),
                         qPrintable(problems.join(' ')));
            return 1;
        }
        texts.Fill();
        if (logon.DBOpen(database.ConnectString()) != 0 || logon.ReadDBMS(logon.GetDB1()) != 0) {
            std::fprintf(stderr, "cannot open the database\n");
            return 1;
        }
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetUserNr(me.userNr);
        login.SetGruppeNr(me.groupNr);
        login.SetVollerName(me.fullName);
        return 0;
    }

    // The schema, the fixture's users and the shipped defaults of the defaults program.
    static bool FillDefaults(RawOdbc& raw, QStringList& problems) {
        FixtureBuilder builder(raw, SqlDialect::SQLite);
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups()) {
            problems << builder.LastError();
            return false;
        }
        QFile file(CVorgabenImport::DefaultPath());
        if (!file.open(QIODevice::ReadOnly)) {
            problems << QStringLiteral("no %1").arg(file.fileName());
            return false;
        }
        const auto program = DatenTxt::Program::Presetdesk;
        for (const auto& section : DatenTxt::Read(DatenTxt::Decode(file.readAll()), program))
            for (const QString& sql : section.statements)
                raw.Exec(sql);
        return true;
    }

    // Calls shots(suffix) once with the texts and the user in German ("de"), once in English.
    void InEachLanguage(const std::function<void(const QString& suffix)>& shots) {
        for (const auto& [language, suffix] : {std::pair{1, "de"}, std::pair{2, "en"}}) {
            texts.SetLanguage(language);
            login.SetSprache(language);
            shots(QLatin1String(suffix));
        }
    }

    // Runs the dialog on the logged-on user; the script is run as it is, then the dialog left.
    void Run(CProgramDialog& dialog, CDialogScript& script) {
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = &logon;
        problems << script.RunModal(dialog).problems;
    }

    // One shot after prepare, the dialog then left with Escape.
    void Shoot(CProgramDialog& dialog, const QString& name, const Prepare& prepare) {
        CDialogScript script;
        script.Do(prepare).Screenshot(folder, name).Key(0, Qt::Key_Escape);
        Run(dialog, script);
    }

    // Prints the problems; the program's exit code.
    int Finish() const {
        for (const QString& p : problems)
            std::fprintf(stderr, "%s\n", qPrintable(p));
        if (problems.isEmpty())
            std::printf("screenshots in %s\n", qPrintable(folder));
        return problems.isEmpty() ? 0 : 1;
    }

private:
    static bool Offscreen() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    [[maybe_unused]] bool m_offscreen; // before the application, which reads the platform
    QApplication m_app;

public:
    QString folder;
    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    QStringList problems;
    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    CIOLogIn logon{QStringLiteral("V"), &login, &texts};
};
