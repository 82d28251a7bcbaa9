// Writes PNG screenshots of the sender defaults, the sender data and the global user settings
// in German and English into the folder given as the only argument. The dialogs run on a fresh
// SQLite database with the fixture's users, a company with four variants, its defaults row and
// one sender, and a global row that sends over SMTP with a logon.

#include "DlgAbsenderVorgaben.h"
#include "DlgAbsenderdaten.h"
#include "DlgGlobalEinst.h"
#include "ScreenshotSession.h"
#include "TesComboBox.h"
#include "templates/AbsenderdatenTemplate.h"

namespace {

bool Fill(RawOdbc& raw, QStringList& problems) {
    FixtureBuilder builder(raw, SqlDialect::SQLite);
    // The chain stops at the first step that fails, so LastError below belongs to that step. The
    // addresses must exist before the loop further down can update them.
    if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
        !builder.AddCommunicationKinds() || !builder.AddAddresses(6, 7, 0)) {
        problems << builder.LastError();
        return false;
    }
    // Ten values for each address, in the order of the columns in the update below. Where a
    // literal is broken over two source lines, the compiler joins the parts into one value.
    const char* addresses[] = {
        "'PELL', 0, 'Pell GmbH', 'Hauptstraße 1', 'Berlin', '', '', '', 'Zentrale', ''",
        "'PELL', 1, 'Pell GmbH', 'Hauptstraße 1', 'Berlin', 'Meier', '', 'Hans', 'Einkauf', 'Haus "
        "A'",
        "'PELL', 2, 'Pell GmbH', 'Hauptstraße 1', 'Berlin', 'Schulz', 'Dr.', 'Eva', 'Leitung', "
        "'Haus B'",
        "'PELL', 3, 'Pell GmbH', 'Hauptstraße 1', 'Berlin', 'Öztürk', '', 'Ayşe', 'Vertrieb', "
        "'Haus A'",
    };
    // Addresses are numbered from 1, so variant i lands on TESNR i + 1; variant 2 becomes TESNR 3,
    // which the sender row below refers to.
    for (int i = 0; i < 4; ++i) {
        // The parts keep their SQL quotes and go into the statement as they are. No value may
        // contain a comma followed by a space, since it would be cut in two and shift all later
        // columns.
        const QStringList v = QString::fromUtf8(addresses[i]).split(QStringLiteral(", "));
        // All eleven markers are filled by one arg call, so text brought in by one value is not
        // searched for further markers.
        raw.Exec(QStringLiteral("update ADRESSEN set ADRESSE = %1, VARIANTE = %2, FIRMA = %3, "
                                "STRASSE = %4, ORT = %5, NAME = %6, TITEL = %7, VORNAME = %8, "
                                "ABTEILUNG = %9, GEBAEUDE = %10 where TESNR = %11")
                     .arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9],
                          QString::number(i + 1)));
    }
    // The defaults row: USERNR -1 stands for no real user, and TESNR 1 ties it to variant 0 of the
    // company above.
    raw.Exec(QString::fromUtf8(
        "insert into PELLFORM (TESNR, USERNR, DURCHWAHL, UZ, PIN, ROOM, NAME, GRUSS, GRUSSA, POS, "
        "POSA, ABT, ABTA, BRIEF, KBRIEF, SBRIEF, FAX, MEM) values (1, -1, 1, 'pg', '100', '', "
        "'Vorgaben', 'Mit freundlichen Grüßen', 'Kind regards', '', '', '', '', 'brief.ott', "
        "'kurz.ott', 'serie.ott', 'fax.ott', 'memo.ott')"));
    // The one sender belongs to user 2 and to TESNR 3, and its name and department repeat what the
    // loop wrote for that address.
    raw.Exec(QString::fromUtf8(
        "insert into PELLFORM (TESNR, USERNR, DURCHWAHL, UZ, PIN, ROOM, NAME, GRUSS, GRUSSA, POS, "
        "POSA, ABT, ABTA, BRIEF, KBRIEF, SBRIEF, FAX, MEM) values (3, 2, 1, 'es', '104', 'B 12', "
        "'Schulz, Dr. Eva - Leitung', 'Mit freundlichen Grüßen', 'Kind regards', "
        "'Geschäftsführerin', 'Managing Director', 'Leitung', 'Management', 'brief.ott', "
        "'kurz.ott', 'serie.ott', 'fax.ott', 'memo.ott')"));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CScreenshotSession session(argc, argv);
    if (const int failed = session.Start("presetdesk_sendersettingsscreenshots", Fill))
        return failed;
    // The connection that Start opened and Fill used, so it can be taken only after Start has
    // succeeded.
    RawOdbc& raw = session.raw;
    // The \t sequences are real tab characters in the stored text and separate its parts; they are
    // not layout of the source.
    raw.Exec(QStringLiteral(
        "insert into UEINST (USERNR, BROWSER, MAPI, MAILCODE, LFHEIGHT, LFWEIGHT, LFFACENAME, "
        "LFCOLOR, BLFHEIGHT, BLFWEIGHT, BLFFACENAME, BLFCOLOR, SPRACHE) values (-1, "
        "'fax=\t@fax.de\tsms:\t@sms.de\t\t###/srv/ablage/', "
        "'Smail.pell.example:587', 0, -13, 400, 'DejaVu Sans', 0, -16, 700, 'DejaVu Serif', "
        "255, 1)"));
    raw.Exec(QStringLiteral("insert into UEINST (USERNR, BROWSER, MAPI, MAILCODE, SPRACHE) values "
                            "(-2, '', 'versand@pell.example', 0, 1)"));

    session.InEachLanguage([&](const QString& suffix) {
        // The focus handler is called directly, because the script itself never moves the focus
        // out of a field.
        CDlgAbsenderVorgaben defaults;
        session.Shoot(
            defaults, QStringLiteral("presetdesk_absendervorgaben_") + suffix,
            [](CTesDialog& d) { static_cast<CDlgAbsenderVorgaben&>(d).OnKillFocusAdressNr(); });
        CDlgAbsenderdaten senders;
        session.Shoot(senders, QStringLiteral("presetdesk_absenderdaten_") + suffix,
                      [](CTesDialog& d) {
                          // Only the notification is sent and no row is set before it, so the
                          // dialog answers for the selection it opened with.
                          d.SendNotify(AbsenderdatenTemplate::IDC_KANDIDATEN, Notify::SelChange);
                      });
        CDlgGlobalEinst global;
        session.Shoot(global, QStringLiteral("presetdesk_globaleinst_") + suffix,
                      [](CTesDialog&) {});
    });
    return session.Finish();
}
