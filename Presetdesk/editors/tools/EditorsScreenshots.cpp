// Writes PNG screenshots of the editors of the defaults program in German and English into the
// folder given as the only argument: each lookup-table editor with a row clicked, the field
// captions with a field chosen, the label choice, the output formats with one chosen, the
// label definitions with a sheet clicked and the printers of a shared sheet. The editors run
// on a fresh SQLite database with the fixture's users and the shipped defaults, on a desktop
// with two printers.

#include "DialogScript.h"
#include "DlgAusgabeformate.h"
#include "DlgEtikettDrucker.h"
#include "DlgEtikettZuweisen.h"
#include "DlgEtiketten.h"
#include "DlgFeldnamen.h"
#include "DlgLookupEditor.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "TesListBox.h"
#include "TesListCtrl.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "templates/AusgabeformateTemplate.h"
#include "templates/FeldnamenTemplate.h"

#include "DatenTxt.h"
#include "ScopedTestServices.h"
#include "defaults/VorgabenImport.h"
#include "logon/IOLogIn.h"
#include "output/IOAFormate.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The schema, the fixture's users, the shipped defaults and three label definitions.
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
    for (const char* row : {"201, -1, 'Zweckform 3475', 0, 7050, 3700, 3, 8",
                            "202, 2, 'Endlospapier', -1, 8900, 3600, 2, 1",
                            "203, 1, 'Eigene Etiketten', 0, 10500, 4800, 2, 6"})
        raw.Exec(QStringLiteral("insert into LABELS (LABELNR, USERNR, BEZ, ENDLOS, XBREITE, "
                                "YBREITE, ANZSPALTEN, ZEILENPROSEITE) values (%1)")
                     .arg(QLatin1String(row)));
    raw.Exec(QStringLiteral("update LABELS set LFFACENAME = 'DejaVu Sans', LFHEIGHT = -15, "
                            "LFWEIGHT = 400, XABSTAND = 250, XSTARTOFFS = 725, YSTARTOFFS = 1290, "
                            "XTES = 400, YTES = 300, ZENTRIERT = -1 where LABELNR = 201"));
    raw.Exec(QStringLiteral("update LABELS set PRINTER = 'Etiketten-Zebra' where LABELNR = 203"));
    raw.Exec(QStringLiteral("insert into LABELUSERPRINTERS (LABELNR, USERNR, PRINTER, DEVICE, "
                            "PORT) values (201, 2, 'Etiketten-Zebra', '0', '0')"));
    raw.Exec(QStringLiteral("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (1, "
                            "'Messe Köln', 'Stand 4, Halle 2')"));
    raw.Exec(QStringLiteral("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (2, "
                            "'Umzug', 'Neue Anschrift ab März')"));
    return true;
}

struct Caller : CLabelChoiceCaller {
    int CurrentLabel() const override { return 202; }
    void LabelChosen(int, const QString&) override {}
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: presetdesk_editorsscreenshots <folder>\n");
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
    services.printers.Add({"Etiketten-Zebra", "ZPL", "usb://Zebra/ZD420?serial=D4J1", {}});
    services.printers.Add({"Buero-Kyocera", "PCL", "socket://10.0.0.7:9100", {}});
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

    {
        // A letter format and a list format, as the editor stores them.
        CIOAFormate formats(logon.GetDB1(), &login);
        const struct {
            const char* name;
            const char* definition;
            int label;
        } stored[] = {
            {"Brief",
             "g\t2\t< DIN 5008 >\tf\t995\tNeue Zeile\tf\t995\tNeue Zeile\tx\t12\t"
             "xBriefanrede\tt\t999\t,\tf\t995\tNeue Zeile\t\n\n",
             201},
            {"Telefonliste",
             "1\t21\tp\tf\t994\tTabulatorzeichen\t1\t20\tp\tf\t994\t"
             "Tabulatorzeichen\tk\t202\t Telefon\tt\t999\t;\tb\t998\t65\t\n"
             "t\t21\tName\tf\t994\tTabulatorzeichen\tt\t20\tVorname\t\n",
             -1},
        };
        for (const auto& f : stored) {
            CAFormat format;
            formats.MakeNew(&format, QString::fromLatin1(f.name), &login);
            format.FORMATNR = 1;
            format.SetFormatClipboard(QStringLiteral("j"));
            format.SetFormatDatei(QStringLiteral("n"));
            format.SetFormatLabelNr(f.label);
            format.SetLeerFelder(QStringLiteral("j"));
            format.SetLeerZeilen(QStringLiteral("e"));
            format.SetPLZPriority(QStringLiteral("GPS"));
            format.SetFormatLSpezifisch(QStringLiteral("n"));
            format.SetDefinition(QString::fromUtf8(f.definition));
            formats.Add(&format, false);
        }
    }

    const auto shoot = [&](CTesDialog& dialog, const QString& name,
                           const std::function<void(CTesDialog&)>& prepare) {
        CDialogScript script;
        script.Do(prepare).Screenshot(folder, name).Key(0, Qt::Key_Escape);
        const CDialogScript::Run run = script.RunModal(dialog);
        problems << run.problems;
    };
    const LookupVariants::Variant* variants[] = {
        &LookupVariants::kAnreden,   &LookupVariants::kBriefanreden,
        &LookupVariants::kBerufe,    &LookupVariants::kPositionen,
        &LookupVariants::kTitel,     &LookupVariants::kNamenszusaetze,
        &LookupVariants::kVorgaenge,
    };
    for (const auto& [language, suffix] : {std::pair{1, "de"}, std::pair{2, "en"}}) {
        texts.SetLanguage(language);
        login.SetSprache(language);
        for (const LookupVariants::Variant* variant : variants) {
            CDlgLookupEditor dialog(*variant);
            dialog.m_pLogIn = &login;
            dialog.m_pIOLogIn = &logon;
            shoot(dialog,
                  QStringLiteral("presetdesk_%1_%2")
                      .arg(QString::fromLatin1(variant->name).mid(4).toLower(),
                           QLatin1String(suffix)),
                  [](CTesDialog& d) {
                      if (!static_cast<CDlgLookupEditor&>(d).Keys().isEmpty())
                          static_cast<CDlgLookupEditor&>(d).OnClickList(0);
                  });
        }
        CDlgFeldnamen fields;
        fields.m_pLogIn = &login;
        fields.m_pIOLogIn = &logon;
        shoot(fields, QStringLiteral("presetdesk_feldnamen_") + suffix, [](CTesDialog& d) {
            d.Item<CTesListBox>(FeldnamenTemplate::IDC_FELDER)->SetCurSel(1);
            static_cast<CDlgFeldnamen&>(d).OnSelChange();
        });
        Caller caller;
        CDlgEtikettZuweisen labels;
        labels.m_pLogIn = &login;
        labels.m_pIOLogIn = &logon;
        labels.m_pCaller = &caller;
        shoot(labels, QStringLiteral("presetdesk_etikettzuweisen_") + suffix, [](CTesDialog&) {});
        for (int line : {0, 1}) {
            CDlgAusgabeformate formats;
            formats.m_pLogIn = &login;
            formats.m_pIOLogIn = &logon;
            shoot(formats, QStringLiteral("presetdesk_ausgabeformate%1_").arg(line + 1) + suffix,
                  [line](CTesDialog& d) {
                      d.Item<CTesListBox>(AusgabeformateTemplate::IDC_FORMATE)->SetCurSel(line);
                      static_cast<CDlgAusgabeformate&>(d).OnSelectFormat();
                  });
        }
        CDlgEtiketten sheets;
        sheets.m_pLogIn = &login;
        sheets.m_pIOLogIn = &logon;
        shoot(sheets, QStringLiteral("presetdesk_etiketten_") + suffix, [](CTesDialog& d) {
            auto& editor = static_cast<CDlgEtiketten&>(d);
            const int row = int(editor.Labels().indexOf(201));
            editor.Item<CTesListCtrl>(1180)->SetSelected(row, true);
            editor.OnClickList(row);
        });
        CDlgEtikettDrucker printers;
        printers.m_pLogIn = &login;
        printers.m_pIOLogIn = &logon;
        printers.m_nLabelNr = 201;
        shoot(printers, QStringLiteral("presetdesk_etikettdrucker_") + suffix,
              [](CTesDialog& d) { d.Item<CTesListBox>(1050)->SetSel(1, true); });
    }
    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
