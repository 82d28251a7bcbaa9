// Writes PNG screenshots of the editors of the defaults program in German and English into the
// folder given as the only argument: each lookup-table editor with a row clicked, the field
// captions with a field chosen, the label choice, the output formats with one chosen, the
// label definitions with a sheet clicked and the printers of a shared sheet. The editors run
// on a fresh SQLite database with the fixture's users and the shipped defaults, on a desktop
// with two printers.

#include "DlgAusgabeformate.h"
#include "DlgEtikettDrucker.h"
#include "DlgEtikettZuweisen.h"
#include "DlgEtiketten.h"
#include "DlgFeldnamen.h"
#include "DlgLookupEditor.h"
#include "ScreenshotSession.h"
#include "TesListBox.h"
#include "TesListCtrl.h"
#include "templates/AusgabeformateTemplate.h"
#include "templates/FeldnamenTemplate.h"

#include "output/IOAFormate.h"

namespace {

// The shipped defaults and three label definitions.
bool Fill(RawOdbc& raw, QStringList& problems) {
    // The schema and the users have to exist before the label rows below can be inserted. A false
    // here ends the program through Start with exit code 1, the reason already standing in
    // problems.
    if (!CScreenshotSession::FillDefaults(raw, problems))
        return false;
    // Each string is a ready value list for the eight columns named below, with its SQL quotes,
    // and is put into the statement unchanged. A new row needs its values in the same order.
    for (const char* row : {"201, -1, 'Zweckform 3475', 0, 7050, 3700, 3, 8",
                            "202, 2, 'Endlospapier', -1, 8900, 3600, 2, 1",
                            "203, 1, 'Eigene Etiketten', 0, 10500, 4800, 2, 6"})
        raw.Exec(QStringLiteral("insert into LABELS (LABELNR, USERNR, BEZ, ENDLOS, XBREITE, "
                                "YBREITE, ANZSPALTEN, ZEILENPROSEITE) values (%1)")
                     .arg(QLatin1String(row)));
    // Only sheet 201 gets a font and the further measures, because it is the one clicked and the
    // one whose printers are shown in main.
    raw.Exec(QStringLiteral("update LABELS set LFFACENAME = 'DejaVu Sans', LFHEIGHT = -15, "
                            "LFWEIGHT = 400, XABSTAND = 250, XSTARTOFFS = 725, YSTARTOFFS = 1290, "
                            "XTES = 400, YTES = 300, ZENTRIERT = -1 where LABELNR = 201"));
    raw.Exec(QStringLiteral("update LABELS set PRINTER = 'Etiketten-Zebra' where LABELNR = 203"));
    // The printer name has to match the one added in main letter by letter, here as well as for
    // label 203 above.
    raw.Exec(QStringLiteral("insert into LABELUSERPRINTERS (LABELNR, USERNR, PRINTER, DEVICE, "
                            "PORT) values (201, 2, 'Etiketten-Zebra', '0', '0')"));
    raw.Exec(QStringLiteral("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (1, "
                            "'Messe Köln', 'Stand 4, Halle 2')"));
    raw.Exec(QStringLiteral("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (2, "
                            "'Umzug', 'Neue Anschrift ab März')"));
    return true;
}

// Stands in for the window that asks for a label. It reports 202, a label that Fill inserts, as
// the current one and drops the choice, since nothing is chosen in the shot.
struct Caller : CLabelChoiceCaller {
    int CurrentLabel() const override { return 202; }
    void LabelChosen(int, const QString&) override {}
};

} // namespace

int main(int argc, char** argv) {
    // Holds the application, the database and the logon that every dialog below points to, so it
    // has to be built before them and outlive them.
    CScreenshotSession session(argc, argv);
    // Start returns 0 on success, so the branch is taken only for 2 (no folder given) or 1 (no
    // usable database).
    if (const int failed = session.Start("presetdesk_editorsscreenshots", Fill))
        return failed;
    session.services.printers.Add({"Etiketten-Zebra", "ZPL", "usb://Zebra/ZD420?serial=D4J1", {}});
    session.services.printers.Add({"Buero-Kyocera", "PCL", "socket://10.0.0.7:9100", {}});
    CLogIn& login = session.login;

    {
        // A letter format and a list format, as the editor stores them.
        CIOAFormate formats(session.logon.GetDB1(), &login);
        // Label 201 is one of the rows from Fill, while -1 matches none of them. The tabs and
        // newlines are part of the definition and must not be tidied.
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
        // MakeNew comes first and the setters then put in the values for the shot. Add comes last,
        // so that the format is handed over complete.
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

    // Pointers to the shared variants, in the order of the shots. Seven variants in two languages
    // give 14 pictures.
    const LookupVariants::Variant* variants[] = {
        &LookupVariants::kAnreden,   &LookupVariants::kBriefanreden,
        &LookupVariants::kBerufe,    &LookupVariants::kPositionen,
        &LookupVariants::kTitel,     &LookupVariants::kNamenszusaetze,
        &LookupVariants::kVorgaenge,
    };
    // The dialogs are built inside the callback, after the language of the texts and of the user
    // has been switched, so each language gets new ones.
    session.InEachLanguage([&](const QString& suffix) {
        for (const LookupVariants::Variant* variant : variants) {
            CDlgLookupEditor dialog(*variant);
            // The picture name drops the first four characters of the variant's name and puts the
            // rest in lower case. Both markers are filled by a single arg call.
            session.Shoot(dialog,
                          QStringLiteral("presetdesk_%1_%2")
                              .arg(QString::fromLatin1(variant->name).mid(4).toLower(), suffix),
                          [](CTesDialog& d) {
                              // An empty table has no row 0, so the click is left out and the
                              // editor is shot as it opened.
                              if (!static_cast<CDlgLookupEditor&>(d).Keys().isEmpty())
                                  static_cast<CDlgLookupEditor&>(d).OnClickList(0);
                          });
        }
        CDlgFeldnamen fields;
        session.Shoot(fields, QStringLiteral("presetdesk_feldnamen_") + suffix, [](CTesDialog& d) {
            // The handler is called directly after the selection is set, so the shot does not
            // depend on SetCurSel reporting the change itself.
            d.Item<CTesListBox>(FeldnamenTemplate::IDC_FELDER)->SetCurSel(1);
            static_cast<CDlgFeldnamen&>(d).OnSelChange();
        });
        Caller caller;
        CDlgEtikettZuweisen labels;
        // The dialog keeps only a pointer. The caller is declared before it and is therefore
        // destroyed after it.
        labels.m_pCaller = &caller;
        session.Shoot(labels, QStringLiteral("presetdesk_etikettzuweisen_") + suffix,
                      [](CTesDialog&) {});
        for (int line : {0, 1}) {
            CDlgAusgabeformate formats;
            session.Shoot(
                formats, QStringLiteral("presetdesk_ausgabeformate%1_").arg(line + 1) + suffix,
                [line](CTesDialog& d) {
                    d.Item<CTesListBox>(AusgabeformateTemplate::IDC_FORMATE)->SetCurSel(line);
                    static_cast<CDlgAusgabeformate&>(d).OnSelectFormat();
                });
        }
        CDlgEtiketten sheets;
        session.Shoot(sheets, QStringLiteral("presetdesk_etiketten_") + suffix, [](CTesDialog& d) {
            auto& editor = static_cast<CDlgEtiketten&>(d);
            // The row is looked up by label number, so the shot does not depend on the order in
            // which the editor lists the sheets.
            const int row = int(editor.Labels().indexOf(201));
            editor.Item<CTesListCtrl>(1180)->SetSelected(row, true);
            editor.OnClickList(row);
        });
        CDlgEtikettDrucker printers;
        // Has to be set before Shoot, because the dialog opens and closes within that call.
        printers.m_nLabelNr = 201;
        session.Shoot(printers, QStringLiteral("presetdesk_etikettdrucker_") + suffix,
                      [](CTesDialog& d) { d.Item<CTesListBox>(1050)->SetSel(1, true); });
    });
    return session.Finish();
}
