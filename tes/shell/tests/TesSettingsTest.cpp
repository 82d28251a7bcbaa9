// The Datei menu's personal settings and statistics, tried as a clerk who has no settings row
// yet: his row is made when the dialog opens, the DIN 5008 mode and the list font act on the
// running program, "Archivieren" stores them; the statistics show the logon's figures.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "TesCommands.h"

#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgEigenschaften.h"
#include "DlgPersoenlich.h"

#include <QAction>

// Drives two dialogs through the real menu commands and compares what they show with the running
// document and the database. A script is built first as a chain of steps, and RunWhile then
// triggers the command that opens the dialog and plays those steps against it. Captured locals
// carry values out of the dialog, to be checked once it has closed. The statistics part reuses the
// logon and menus of the settings part.
class TesSettingsTest : public TesProgramTest {};

TEST_P(TesSettingsTest, ANewUserSetsHisDinModeAndListFontAndSeesHisLogonsFigures) {
    using namespace TesCommands;
    using P = CDlgPersoenlich;
    LogOnUser(3);
    CCommandMenus& menus = *Frame().Menus();
    menus.Update();
    ASSERT_TRUE(menus.Action(ID_PERSOENLICHE_EINSTELLUNGEN)->isEnabled());
    ASSERT_TRUE(menus.Action(ID_EIGENSCHAFTEN)->isEnabled());
    // Without this zero, the count of 1 read inside the dialog would not prove that opening it
    // made the row.
    ASSERT_EQ(Value("select count(*) from UEINST where USERNR = 3"), "0");

    int shown = 0;
    const auto settings =
        CDialogScript()
            .Do([&](CTesDialog& d) {
                shown = d.Template().id;
                EXPECT_EQ(Value("select count(*) from UEINST where USERNR = 3"), "1");
                // Stands in for the font dialog, so it must be set before IDC_LISTE_AENDERN is
                // pressed. Returning true reports the choice as accepted.
                static_cast<P&>(d).m_chooseFont = [](QFont* font, QColor* color) {
                    *font = QFont(QStringLiteral("Liste Neu"));
                    font->setPixelSize(17);
                    *color = QColor(0x80, 0, 0);
                    return true;
                };
            })
            .Press(P::IDC_DIN_GESCHAEFTLICH)
            .Do([&](CTesDialog&) {
                // The menu follows at once.
                menus.Update();
                // Checked before IDC_ARCHIVIEREN is pressed, so the mode acts without being
                // stored.
                EXPECT_TRUE(menus.Action(ID_DIN5008_IMMER_GESCHAEFTLICH)->isChecked());
            })
            .Press(P::IDC_LISTE_AENDERN)
            .Press(P::IDC_ANZEIGE)
            .Press(P::IDC_ARCHIVIEREN)
            .Key(0, Qt::Key_Escape)
            .RunWhile([&] { menus.Trigger(ID_PERSOENLICHE_EINSTELLUNGEN); });
    EXPECT_FALSE(settings.leftOpen);
    EXPECT_TRUE(settings.problems.isEmpty()) << settings.problems.join('|').toStdString();
    EXPECT_EQ(shown, 139);
    // The dialog was left with Escape, yet the settings must still hold.
    EXPECT_EQ(Doc().LogIn()->DinModus, 2);
    EXPECT_EQ(Doc().List().ListModel()->StandardFont().family(), "Liste Neu");
    EXPECT_EQ(Doc().List().ListModel()->TextColour(), QColor(0x80, 0, 0));
    EXPECT_EQ(Value("select MAILCODE from UEINST where USERNR = 3"), "20");
    EXPECT_EQ(Value("select LFFACENAME from UEINST where USERNR = 3"), "Liste Neu");
    // Trimmed, so a value of blanks counts as empty too.
    EXPECT_EQ(Value("select SEMAPHORE from DBINFO where TABLENAME = 'UEINST'").trimmed(), "");

    using E = CDlgEigenschaften;
    QStringList figures;
    const auto statistics = CDialogScript()
                                .Do([&](CTesDialog& d) {
                                    // Overwrites the settings dialog's id, which has been checked
                                    // by now.
                                    shown = d.Template().id;
                                    for (int id : {E::IDC_NAME, E::IDC_ADRESSEN,
                                                   E::IDC_NICHT_ZUGAENGLICH, E::IDC_SICHTBAR})
                                        figures << d.GetDlgItemText(id);
                                })
                                .Press(IDOK)
                                .RunWhile([&] { menus.Trigger(ID_EIGENSCHAFTEN); });
    EXPECT_FALSE(statistics.leftOpen);
    EXPECT_EQ(shown, 130);
    const CLogIn& login = *Doc().LogIn();
    // The order follows the ids read above. The inaccessible addresses are the total less the
    // visible ones: 10 with 7 visible would give 3.
    EXPECT_EQ(figures, QStringList({FixtureBuilder::Users()[2].fullName,
                                    Value("select count(*) from ADRESSEN"),
                                    QString::number(login.AnzahlAdressen - login.AnzahlSichtbar),
                                    QString::number(login.AnzahlSichtbar)}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TES_DB_TEST_SUITE(TesSettingsTest);
