// Writes PNG screenshots of the editors of salutation links, attributes, communication media
// and country codes in German and English into the folder given as the only argument, each with
// a row chosen. The editors run on a fresh SQLite database with the fixture's users and the
// shipped defaults.

#include "DialogScript.h"
#include "DlgAnredeVerknuepfung.h"
#include "DlgAttribute.h"
#include "DlgKommMedien.h"
#include "DlgLaendercodes.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "NotifyGridWnd.h"
#include "RawOdbc.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "templates/AttributeTemplate.h"

#include "DatenTxt.h"
#include "ScopedTestServices.h"
#include "defaults/VorgabenImport.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <functional>

namespace {

// The schema, the fixture's users and the shipped defaults.
bool Fill(RawOdbc& raw, QStringList& problems) {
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
    // Attributes in each of the six states.
    const char* attributes[] = {
        "1, 5, 'Kunde', '', 'n', 'n'",
        "2, 3, 'Messe 2026', '', 'n', 'j'",
        "3, 5, 'Presse', 'Nur nach Rücksprache', 'n', 'n'",
        "4, 2, 'Gutschein', 'Einmal je Firma', 'n', 'j'",
        "5, 1, 'Gesperrt', 'Keine Werbung!', 'j', 'n'",
        "6, 0, 'Vorstand', 'Vertraulich', 'j', 'j'",
    };
    for (const char* row : attributes)
        raw.Exec(QStringLiteral("insert into ATTRIBUTE (ATTRNR, ATTRLEVEL, ATTRBEZ, ATTRWARNTEXT, "
                                "ATTRWARNDEL, ATTREINMALIG, AKTUSER, ATTRBESCHREIBUNG, "
                                "CREATEUSER, MODIFYUSER, CREATEDATE, MODIFYDATE) values (%1, 0, "
                                "'', 'Marta Müller', 'Marta Müller', '01.01.2026 08:00:00', "
                                "'01.01.2026 08:00:00')")
                     .arg(QString::fromUtf8(row)));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: presetdesk_addresssettingsscreenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    QStringList problems;
    if (!database.IsValid() || !raw.Connect(database.ConnectString()) || !Fill(raw, problems)) {
        std::fprintf(stderr, "no database: %s %s\n", qPrintable(database.Error()),
                     qPrintable(problems.join(' ')));
        return 1;
    }
    ScopedTestServices services;
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    CIOLogIn logon(QStringLiteral("V"), &login, &texts);
    if (logon.DBOpen(database.ConnectString()) != 0 || logon.ReadDBMS(logon.GetDB1()) != 0) {
        std::fprintf(stderr, "cannot open the database\n");
        return 1;
    }
    const FixtureUser& me = FixtureBuilder::Users().first();
    login.SetUserNr(me.userNr);
    login.SetGruppeNr(me.groupNr);
    login.SetVollerName(me.fullName);
    login.SetFunktionen(QString(200, QLatin1Char('1')));
    // A German system: the countries of its locales carry no '!'.
    login.Locales = {(uint32_t(QLocale::German) << 16) | uint32_t(QLocale::Germany),
                     (uint32_t(QLocale::German) << 16) | uint32_t(QLocale::Austria)};

    const auto shoot = [&](CProgramDialog& dialog, const QString& name,
                           const std::function<void(CTesDialog&)>& prepare) {
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = &logon;
        CDialogScript script;
        script.Do(prepare).Screenshot(folder, name).Key(0, Qt::Key_Escape);
        const CDialogScript::Run run = script.RunModal(dialog);
        problems << run.problems;
    };
    for (const auto& [language, suffix] : {std::pair{1, "de"}, std::pair{2, "en"}}) {
        texts.SetLanguage(language);
        login.SetSprache(language);
        CDlgAnredeVerknuepfung links;
        shoot(links, QStringLiteral("presetdesk_verknuepfungen_") + suffix, [](CTesDialog& d) {
            static_cast<CDlgAnredeVerknuepfung&>(d).Letters()->setCurrentCell(0, 1);
        });
        CDlgLaendercodes countries;
        shoot(countries, QStringLiteral("presetdesk_laendercodes_") + suffix,
              [](CTesDialog& d) { static_cast<CDlgLaendercodes&>(d).OnClickList(2); });
        CDlgKommMedien media;
        shoot(media, QStringLiteral("presetdesk_kommunikation_") + suffix,
              [](CTesDialog& d) { static_cast<CDlgKommMedien&>(d).OnClickList(1); });
        CDlgAttribute attributes;
        shoot(attributes, QStringLiteral("presetdesk_attribute_") + suffix,
              [](CTesDialog& d) { static_cast<CDlgAttribute&>(d).OnClickList(2); });
        {
            CDlgAttribute editor;
            editor.m_pLogIn = &login;
            editor.m_pIOLogIn = &logon;
            CDialogScript script;
            script.Do([](CTesDialog& d) { static_cast<CDlgAttribute&>(d).OnClickList(1); })
                .Press(AttributeTemplate::IDC_ERWEITERN)
                .Select(AttributeTemplate::IDC_ATTRIBUTE, 1)
                .Screenshot(folder, QStringLiteral("presetdesk_attributerweitern_") + suffix)
                .Press(IDCANCEL)
                .Key(0, Qt::Key_Escape);
            problems << script.RunModal(editor).problems;
        }
    }
    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
