// Writes PNG screenshots of the editors of salutation links, attributes, communication media
// and country codes in German and English into the folder given as the only argument, each with
// a row chosen. The editors run on a fresh SQLite database with the fixture's users and the
// shipped defaults.

#include "DlgAnredeVerknuepfung.h"
#include "DlgAttribute.h"
#include "DlgKommMedien.h"
#include "DlgLaendercodes.h"
#include "NotifyGridWnd.h"
#include "ScreenshotSession.h"
#include "templates/AttributeTemplate.h"

#include <QLocale>

namespace {

// The shipped defaults and attributes in each of the six states.
bool Fill(RawOdbc& raw, QStringList& problems) {
    if (!CScreenshotSession::FillDefaults(raw, problems))
        return false;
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
    CScreenshotSession session(argc, argv);
    if (const int failed = session.Start("presetdesk_addresssettingsscreenshots", Fill))
        return failed;
    CLogIn& login = session.login;
    login.SetFunktionen(QString(200, QLatin1Char('1')));
    // A German system: the countries of its locales carry no '!'.
    login.Locales = {(uint32_t(QLocale::German) << 16) | uint32_t(QLocale::Germany),
                     (uint32_t(QLocale::German) << 16) | uint32_t(QLocale::Austria)};

    session.InEachLanguage([&](const QString& suffix) {
        CDlgAnredeVerknuepfung links;
        session.Shoot(links, QStringLiteral("presetdesk_verknuepfungen_") + suffix,
                      [](CTesDialog& d) {
                          static_cast<CDlgAnredeVerknuepfung&>(d).Letters()->setCurrentCell(0, 1);
                      });
        CDlgLaendercodes countries;
        session.Shoot(countries, QStringLiteral("presetdesk_laendercodes_") + suffix,
                      [](CTesDialog& d) { static_cast<CDlgLaendercodes&>(d).OnClickList(2); });
        CDlgKommMedien media;
        session.Shoot(media, QStringLiteral("presetdesk_kommunikation_") + suffix,
                      [](CTesDialog& d) { static_cast<CDlgKommMedien&>(d).OnClickList(1); });
        CDlgAttribute attributes;
        session.Shoot(attributes, QStringLiteral("presetdesk_attribute_") + suffix,
                      [](CTesDialog& d) { static_cast<CDlgAttribute&>(d).OnClickList(2); });
        CDlgAttribute editor;
        CDialogScript script;
        script.Do([](CTesDialog& d) { static_cast<CDlgAttribute&>(d).OnClickList(1); })
            .Press(AttributeTemplate::IDC_ERWEITERN)
            .Select(AttributeTemplate::IDC_ATTRIBUTE, 1)
            .Screenshot(session.folder, QStringLiteral("presetdesk_attributerweitern_") + suffix)
            .Press(IDCANCEL)
            .Key(0, Qt::Key_Escape);
        session.Run(editor, script);
    });
    return session.Finish();
}
