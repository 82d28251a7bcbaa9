#pragma once
// What the screenshot tools of the dialogs share: a fresh SQLite database filled by the tool,
// the logon of the fixture's first user (an administrator) on it with the program letter B, the
// run through both languages, and the tool's folder argument and its end.

#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>

struct ScreenshotSession {
    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CIOLogIn> logon;

    // False, with the reason on standard error, when the database cannot be made or opened.
    bool Open(const std::function<bool(RawOdbc&, QStringList&)>& fill) {
        QStringList problems;
        if (!database.IsValid() || !raw.Connect(database.ConnectString()) || !fill(raw, problems)) {
            std::fprintf(stderr, "no database: %s %s\n", qPrintable(database.Error()),
                         qPrintable(problems.join(QLatin1Char(' '))));
            return false;
        }
        texts.Fill();
        logon = std::make_unique<CIOLogIn>(QStringLiteral("B"), &login, &texts);
        if (logon->DBOpen(database.ConnectString()) != 0 || logon->ReadDBMS(logon->GetDB1()) != 0) {
            std::fprintf(stderr, "cannot open the database\n");
            return false;
        }
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetUserNr(me.userNr);
        login.SetGruppeNr(me.groupNr);
        login.SetVollerName(me.fullName);
        return true;
    }

    // Takes the shots once in German ("de") and once in English ("en"), with the texts and the
    // user's language switched.
    void InEachLanguage(const std::function<void(const QString& language)>& shots) {
        const struct {
            int language;
            const char* name;
        } languages[] = {{1, "de"}, {2, "en"}};
        for (const auto& l : languages) {
            texts.SetLanguage(l.language);
            login.SetSprache(l.language);
            shots(QString::fromLatin1(l.name));
        }
    }

    // The schema with the fixture's users and groups, for Open.
    static bool UsersAndGroups(RawOdbc& raw, QStringList& problems) {
        FixtureBuilder builder(raw, SqlDialect::SQLite);
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups()) {
            problems << builder.LastError();
            return false;
        }
        return true;
    }

    // The tool's one argument, the folder of the screenshots; false, with the usage on standard
    // error, without it.
    static bool Folder(int argc, char** argv, QString* folder) {
        if (argc != 2) {
            std::fprintf(stderr, "usage: %s <folder>\n",
                         qPrintable(QCoreApplication::applicationName()));
            return false;
        }
        *folder = QString::fromLocal8Bit(argv[1]);
        return true;
    }

    // The tool's end: the problems on standard error (1), or where the screenshots are (0).
    static int Finish(const QStringList& problems, const QString& folder) {
        for (const QString& p : problems)
            std::fprintf(stderr, "%s\n", qPrintable(p));
        if (problems.isEmpty())
            std::printf("screenshots in %s\n", qPrintable(folder));
        return problems.isEmpty() ? 0 : 1;
    }
};
