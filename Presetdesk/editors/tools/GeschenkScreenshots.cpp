// Writes PNG screenshots of the gift dialogs and the quality checks of the defaults program in
// German and English into the folder given as the only argument: the campaigns and the articles
// with a row clicked, the statistics, and the quality checks after an analysis of every check.
// They run on a fresh SQLite database with the fixture's users, the shipped defaults, a few
// addresses, campaigns, articles and gifts.

#include "DlgAktionen.h"
#include "DlgGeschenkartikel.h"
#include "DlgQualitaet.h"
#include "DlgStatistiken.h"
#include "ScreenshotSession.h"
#include "TreeCtrlEx.h"
#include "templates/QualitaetTemplate.h"

#include <QTreeWidgetItem>

namespace {

bool Fill(RawOdbc& raw, QStringList& problems) {
    if (!CScreenshotSession::FillDefaults(raw, problems))
        return false;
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
    CScreenshotSession session(argc, argv);
    if (const int failed = session.Start("presetdesk_geschenkscreenshots", Fill))
        return failed;

    // These dialogs are closed, not left with Escape.
    const auto shoot = [&](CProgramDialog& dialog, const QString& name,
                           const CScreenshotSession::Prepare& prepare) {
        CDialogScript script;
        script.Do(prepare).Screenshot(session.folder, name).Do([](CTesDialog& d) { d.close(); });
        session.Run(dialog, script);
    };
    session.InEachLanguage([&](const QString& suffix) {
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
    });
    return session.Finish();
}
