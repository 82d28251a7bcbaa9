// Writes PNG screenshots of the gift dialogs and the quality checks of the defaults program in
// German and English into the folder given as the only argument: the campaigns and the articles
// with a row clicked, the statistics, and the quality checks after an analysis of every check.
// They run on a fresh SQLite database with the fixture's users, the shipped defaults, a few
// addresses, campaigns, articles and gifts.

#include "DialogScript.h"
#include "DlgAktionen.h"
#include "DlgGeschenkartikel.h"
#include "DlgQualitaet.h"
#include "DlgStatistiken.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "TreeCtrlEx.h"
#include "templates/QualitaetTemplate.h"

#include "DatenTxt.h"
#include "ScopedTestServices.h"
#include "defaults/VorgabenImport.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QFile>
#include <QTreeWidgetItem>
#include <cstdio>
#include <functional>

namespace {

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
    for (const auto& section :
         DatenTxt::Read(DatenTxt::Decode(file.readAll()), DatenTxt::Program::Presetdesk))
        for (const QString& sql : section.statements)
            raw.Exec(sql);
    const char* statements[] = {
        "insert into GVAKTION (AKTIONNR, BEZ, VON, BIS) values (1, 'Weihnachten 2026', "
        "'20261201', '20261224'), (2, 'Ostern 2027', '', ''), (3, 'Messe Köln', '20270310', "
        "'20270313')",
        "insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (1, 'Honig', 1250, 1900, "
        "40), (2, 'Wein 0,7 l', 899, 1900, 24), (3, 'Kalender', 500, 700, 100)",
        "insert into ADRESSEN (TESNR, ADRESSE, ANREDE, BANREDE, NAME, VORNAME, LANDKENNUNG, "
        "STRASSE, STRZUSATZ, PLZ, ORT, FIRMA, MODIFYUSER, PRIVAT) values "
        "(1, 'ALBERS', 'Herr', 'Sehr geehrter Herr', 'Albers', '', 'D', 'Hauptstr. 1', '', '', "
        "'Berlin', '', 'Anna Admin', 0), "
        "(2, 'BOEHM', 'Frau', 'Sehr geehrte Frau', 'Böhm', 'Berta', '', '', 'Hinterhaus', "
        "'80331', 'München', '', 'Anna Admin', 0), "
        "(3, 'PELL', '', '', '', '', 'D', 'Am Markt 2', '', '20095', 'Hamburg', 'Pell GmbH', "
        "'Anna Admin', 0)",
        "insert into TESKOMM (TESNR) values (1), (2), (3)",
        "insert into TESBANK (TESNR) values (1), (2), (3)",
        "insert into TESATTR (TESNR) values (1), (2), (3)",
        "insert into GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, DATUM) values "
        "(1, 1, 1, 2, 3, 1, '20261215'), (2, 2, 1, 1, 3, 2, '20261216')",
    };
    for (const char* sql : statements)
        if (!SQL_SUCCEEDED(raw.Exec(QString::fromUtf8(sql))))
            problems << QString::fromUtf8(sql) + ": " + raw.LastError();
    return problems.isEmpty();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: presetdesk_geschenkscreenshots <folder>\n");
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

    const auto shoot = [&](CProgramDialog& dialog, const QString& name,
                           const std::function<void(CTesDialog&)>& prepare) {
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = &logon;
        CDialogScript script;
        script.Do(prepare).Screenshot(folder, name).Do([](CTesDialog& d) { d.close(); });
        problems << script.RunModal(dialog).problems;
    };
    for (const auto& [language, suffix] : {std::pair{1, "de"}, std::pair{2, "en"}}) {
        texts.SetLanguage(language);
        login.SetSprache(language);
        CDlgAktionen aktionen;
        shoot(aktionen, QStringLiteral("presetdesk_aktionen_") + suffix,
              [](CTesDialog& d) { static_cast<CDlgAktionen&>(d).OnClickList(2); });
        CDlgGeschenkartikel artikel;
        shoot(artikel, QStringLiteral("presetdesk_geschenkartikel_") + suffix,
              [](CTesDialog& d) { static_cast<CDlgGeschenkartikel&>(d).OnClickList(0); });
        CDlgStatistiken statistiken;
        shoot(statistiken, QStringLiteral("presetdesk_statistiken_") + suffix, [](CTesDialog&) {});
        CDlgQualitaet qualitaet;
        shoot(qualitaet, QStringLiteral("presetdesk_qualitaet_") + suffix, [](CTesDialog& d) {
            auto* tree = d.Item<CTreeCtrlEx>(QualitaetTemplate::IDC_PRUEFUNGEN);
            for (int group = 0; group < 2; ++group)
                tree->topLevelItem(group)->setCheckState(0, Qt::Checked);
            static_cast<CDlgQualitaet&>(d).OnAnalyse();
            tree->scrollToTop();
        });
    }
    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
