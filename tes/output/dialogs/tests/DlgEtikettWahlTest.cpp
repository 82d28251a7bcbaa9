// The label chooser: the definitions offered to an administrator and to a clerk with their
// row texts, the preview's label selected, what a click, a double click, the keys, OK and
// cancel hand to the preview, the range of the copies, and the help topic.

#include "OutputDialogTest.h"

#include "DlgEtikettWahl.h"
#include "output/IOEtiketten.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DlgEtikettWahlTestLocal {

using D = CDlgEtikettWahl;

// Runs the chooser against five stored labels and a double of the preview. Tests address rows by
// position, and positions depend on who is logged in: clerk 3 sees labels 5, 2, 3, 1 in rows 0 to
// 3, the administrator also label 4 in row 4. A new label or another sort order shifts the rows
// the tests click.
class DlgEtikettWahlTest : public OutputDialogTest {
protected:
    void SetUp() override {
        OutputDialogTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Shared and own definitions of the clerks 3 and 4, sheets and continuous forms.
        AddLabel({.nr = 1, .user = -1, .bez = "A4 3x8", .xbreite = 7000, .ybreite = 3712});
        // A continuous form: endlos is -1 and the layout column shows "2/-", without a row count.
        // Label 1 above leaves its layout, printer and font to the defaults of AddLabel, which the
        // row test expects as 3x8, Büro-Drucker and DejaVu Sans.
        AddLabel({.nr = 2,
                  .user = -1,
                  .bez = "Endlos zweibahnig",
                  .endlos = -1,
                  .spalten = 2,
                  .zeilen = 1,
                  .xbreite = 8900,
                  .ybreite = 3600,
                  .lfheight = -13,
                  .printer = "Nadeldrucker",
                  .face = "Courier"});
        // The only label with a positive font height; the point size is taken from the absolute
        // value, so the sign must not show in the row.
        AddLabel({.nr = 3,
                  .user = 3,
                  .bez = "Weiß 2x7",
                  .spalten = 2,
                  .zeilen = 7,
                  .xbreite = 9910,
                  .ybreite = 3810,
                  .lfheight = 20,
                  .printer = "Empfang"});
        // Belongs to clerk 4, so it must be missing from clerk 3's list and present in the
        // administrator's.
        AddLabel({.nr = 4,
                  .user = 4,
                  .bez = "Özdemir 4x10",
                  .spalten = 4,
                  .zeilen = 10,
                  .xbreite = 4850,
                  .ybreite = 2540});
        AddLabel({.nr = 5,
                  .user = 3,
                  .bez = "Weiß endlos",
                  .endlos = -1,
                  .spalten = 1,
                  .zeilen = 1,
                  .xbreite = 10200,
                  .ybreite = 3600});
        // Clerk 3 prints the shared sheet on a printer of his own.
        AddUserPrinter(1, 3, QStringLiteral("Etiketten Zebra"));
        // The number is that of a stored label, but the name differs from the stored "Weiß 2x7". A
        // test can thus tell whether the preview kept its own label or was given one read from the
        // stock.
        preview.label.LABELNR = 3;
        preview.label.BEZ = QStringLiteral("wie in der Vorschau");
    }

    void Prepare(D& dialog) {
        dialog.m_pDoc = &doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pFrame = &preview;
    }
    static CTesListCtrl* List(CTesDialog& d) { return d.Item<CTesListCtrl>(D::IDC_LISTE); }
    // Collects one column from top to bottom, so comparing the result checks the row order as well
    // as the texts.
    static QStringList Column(CTesDialog& d, int column) {
        QStringList texts;
        for (int row = 0; row < List(d)->GetItemCount(); ++row)
            texts << List(d)->GetItemText(row, column);
        return texts;
    }
    // The point size shown for a font height, as the screen the dialog is on converts it.
    static int Points(CTesDialog& d, int height) {
        // At 96 dpi a height of -16 gives 16 * 72 / 96 = 12 points, and -13 gives 9.75, rounded to
        // 10.
        return int(std::lround(std::abs(height) * 72.0 / d.logicalDpiY()));
    }

    // Stands in for the frame the dialog hands its choice to. The tests read the label and the
    // copies from it, and copiesSet to see that no copies were handed over at all.
    FakeLabelPreview preview;
};

TEST_P(DlgEtikettWahlTest, OffersAllLabelsToAnAdministratorAndSharedAndOwnToAClerk) {
    const struct {
        int user;
        QStringList names;
    } cases[] = {
        // Continuous forms first, then by columns, rows and name.
        {1, {"Weiß endlos", "Endlos zweibahnig", "Weiß 2x7", "A4 3x8", "Özdemir 4x10"}},
        // By columns, rows and name; nothing of clerk 4.
        {3, {"Weiß endlos", "Endlos zweibahnig", "Weiß 2x7", "A4 3x8"}},
        {4, {"Endlos zweibahnig", "A4 3x8", "Özdemir 4x10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // The login has to change before the dialog runs, as it decides which labels are offered.
        // User 1 is the administrator and gets the labels of both clerks.
        LogInAs(c.user);
        D dialog;
        Prepare(dialog);
        QStringList names;
        CDialogScript script;
        script.Do([&](CTesDialog& d) { names = Column(d, 2); }).Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_EQ(names, c.names);
    }
}

TEST_P(DlgEtikettWahlTest, RowsShowSizeLayoutNameOwnPrinterAndFont) {
    LogInAs(3);
    D dialog;
    Prepare(dialog);
    QList<QStringList> columns;
    QStringList titles;
    // The starting values differ from what is expected below, so a step that did not run cannot
    // pass.
    int selected = -1, count = 0, focused = 0;
    QString copies;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            for (int column = 0; column < 5; ++column) {
                columns << Column(d, column);
                titles << List(d)->headerItem()->text(column);
            }
            selected = List(d)->GetNextSelected(-1);
            count = List(d)->GetSelectedCount();
            focused = d.FocusedId();
            copies = d.GetDlgItemText(D::IDC_KOPIEN);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    ASSERT_EQ(columns.size(), 5);
    // Sizes are stored in hundredths of the unit shown: 10200 by 3600 becomes "102.00 x 36.00",
    // with two decimals even for round values.
    EXPECT_EQ(columns[0],
              QStringList({"102.00 x 36.00", "89.00 x 36.00", "99.10 x 38.10", "70.00 x 37.12"}));
    EXPECT_EQ(columns[1], QStringList({"1/-", "2/-", "2x7", "3x8"}));
    // The definition's own printer, although clerk 3 prints the shared sheet elsewhere.
    EXPECT_EQ(columns[3], QStringList({"Büro-Drucker", "Nadeldrucker", "Empfang", "Büro-Drucker"}));
    // Builds the expected text with the resolution of the dialog's own screen, so the test does
    // not depend on 96 dpi. The leading space is part of the row text.
    const auto font = [&](const char* face, int height) {
        return QStringLiteral(" %1 %2 Pt.")
            .arg(QLatin1String(face), QString::number(Points(dialog, height)));
    };
    EXPECT_EQ(columns[4], QStringList({font("DejaVu Sans", -16), font("Courier", -13),
                                       font("DejaVu Sans", 20), font("DejaVu Sans", -16)}));
    EXPECT_EQ(titles, QStringList({Msg(174), Msg(630), Msg(235), Msg(339), Msg(591)}));
    // The preview's label (number 3) is selected and the list has the focus.
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(focused, D::IDC_LISTE);
    EXPECT_EQ(copies, QStringLiteral("1"));

    // A "%" in the face name stays text.
    CEtikett odd;
    odd.XBREITE = 7000;
    odd.YBREITE = 3712;
    odd.ANZSPALTEN = 3;
    odd.ZEILENPROSEITE = 8;
    odd.LFHEIGHT = -16;
    odd.LFFACENAME = QStringLiteral("Face %2");
    // RowTexts needs no open dialog, only the resolution: 16 * 72 / 96 = 12. Filling the face and
    // the size in one after the other would put the size into the "%2" of the name as well, giving
    // "Face 12 12 Pt.".
    EXPECT_EQ(CDlgEtikettWahl::RowTexts(odd, 96).value(4), QStringLiteral(" Face %2 12 Pt."));
}

TEST_P(DlgEtikettWahlTest, TextsComeFromTheTextTable) {
    const struct {
        int language;
        QStringList texts;
    } cases[] = {
        {1, {"Etikett für Ausdruck wählen", "Anzahl Kopien", "Übernehmen", "Abbrechen"}},
        {2, {"Select Labels for Printing", "Copies", "OK", "Cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialog opens, since the texts are looked up for the language then in
        // force.
        SetLanguage(c.language);
        D dialog;
        Prepare(dialog);
        QStringList shown;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                shown << d.GetWindowText() << d.GetDlgItemText(D::IDC_KOPIEN_TEXT)
                      << d.GetDlgItemText(IDOK) << d.GetDlgItemText(IDCANCEL);
            })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_EQ(shown, c.texts);
    }
}

TEST_P(DlgEtikettWahlTest, OkAtOnceKeepsThePreviewsLabelAndSetsTheCopies) {
    LogInAs(3);
    D dialog;
    Prepare(dialog);
    CDialogScript script;
    // No row is clicked, so OK must leave the preview's label as it is instead of reading label 3
    // again; its name, which differs from the stored one, shows this.
    script.SetText(D::IDC_KOPIEN, QStringLiteral("7")).Press(IDOK);
    EXPECT_EQ(script.RunModal(dialog).result, IDOK);
    EXPECT_EQ(preview.label.LABELNR, 3);
    EXPECT_EQ(preview.label.BEZ, QStringLiteral("wie in der Vorschau"));
    EXPECT_EQ(preview.copies, 7);
}

TEST_P(DlgEtikettWahlTest, AClickedLabelComesWithTheUsersPrinterAndOneCopy) {
    LogInAs(3);
    CIOEtiketten io(logon->GetDB1());
    CEtikett stored;
    // Label 1 read for clerk 3, the source of the tooltip expected after the click.
    io.Read(1, &stored, 3);
    const struct {
        const char* name;
        bool twice;
        QString typedAfter; // typed into the copies after the click; empty: nothing
        int copies;
    } cases[] = {
        {"click, then OK", false, QString(), 1},
        {"click, copies typed, then OK", false, QStringLiteral("4"), 4},
        {"double click", true, QString(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The preview is shared by all cases, so what the last one left is undone. With 0 copies
        // at the start, an expected 1 must have been set by the dialog.
        preview.label.LABELNR = 3;
        preview.copies = 0;
        D dialog;
        Prepare(dialog);
        QString copiesAfterClick, tip;
        // Starts true so that only the reading after a double click can make it false.
        bool open = true;
        CDialogScript script;
        // Copies typed before a click go back to 1.
        script.SetText(D::IDC_KOPIEN, QStringLiteral("9")).Do([&](CTesDialog& d) {
            // Row 3 in clerk 3's list is label 1, the shared sheet for which this clerk has a
            // printer of his own.
            ClickRow(d, D::IDC_LISTE, 3, c.twice);
            open = d.IsRunning();
            // After a double click the dialog has ended, so nothing more is read from it or sent
            // to it.
            if (!open)
                return;
            copiesAfterClick = d.GetDlgItemText(D::IDC_KOPIEN);
            tip = List(d)->topLevelItem(3)->toolTip(0);
            if (!c.typedAfter.isEmpty())
                d.SetDlgItemText(D::IDC_KOPIEN, c.typedAfter);
            // OK is sent from inside the step, so the double click, which returned above, has to
            // end the dialog with IDOK by itself.
            d.SendNotify(IDOK, Notify::Clicked);
        });
        EXPECT_EQ(script.RunModal(dialog).result, IDOK);
        if (!c.twice) {
            EXPECT_EQ(copiesAfterClick, QStringLiteral("1"));
            EXPECT_EQ(tip, io.CreatedText(stored));
        } else {
            EXPECT_FALSE(open) << "a double click ends the dialog";
        }
        EXPECT_EQ(preview.label.LABELNR, 1);
        EXPECT_EQ(preview.label.BEZ, QStringLiteral("A4 3x8"));
        // The label handed over carries the clerk's own printer, although the list shows the
        // definition's Büro-Drucker for the same row.
        EXPECT_EQ(preview.label.PRINTER, QStringLiteral("Etiketten Zebra"));
        EXPECT_EQ(preview.label.DEVICE, QStringLiteral("dev"));
        EXPECT_EQ(preview.label.XBREITE, 7000);
        EXPECT_EQ(preview.copies, c.copies);
    }
    EXPECT_TRUE(services.messages.Texts().isEmpty());
}

TEST_P(DlgEtikettWahlTest, AClickBesideTheRowsKeepsTheChoiceAndTheCopies) {
    LogInAs(3);
    D dialog;
    Prepare(dialog);
    QString copies;
    CDialogScript script;
    script.Do([](CTesDialog& d) { ClickRow(d, D::IDC_LISTE, 1); })
        .SetText(D::IDC_KOPIEN, QStringLiteral("6"))
        .Do([&](CTesDialog& d) {
            // Row -1 stands for a click that hits no row. Treated as a choice, it would set the
            // copies back to 1, so the typed 6 shows that it was ignored; label 2 from row 1 stays
            // chosen.
            ClickRow(d, D::IDC_LISTE, -1);
            copies = d.GetDlgItemText(D::IDC_KOPIEN);
        })
        .Press(IDOK);
    EXPECT_EQ(script.RunModal(dialog).result, IDOK);
    EXPECT_EQ(copies, QStringLiteral("6"));
    EXPECT_EQ(preview.label.LABELNR, 2);
    EXPECT_EQ(preview.copies, 6);
}

TEST_P(DlgEtikettWahlTest, TheKeysChooseTheLabelTheListShows) {
    LogInAs(3);
    D dialog;
    Prepare(dialog);
    CDialogScript script;
    // From the preview's label (row 2) one row down and Enter.
    script.Key(D::IDC_LISTE, Qt::Key_Down).Key(D::IDC_LISTE, Qt::Key_Return);
    EXPECT_EQ(script.RunModal(dialog).result, IDOK);
    EXPECT_EQ(preview.label.LABELNR, 1);
    EXPECT_EQ(preview.label.PRINTER, QStringLiteral("Etiketten Zebra"));
    EXPECT_EQ(preview.copies, 1);
}

TEST_P(DlgEtikettWahlTest, CopiesOutsideOneToHundredKeepTheDialogOpen) {
    LogInAs(3);
    const struct {
        const char* typed;
        // Both ends of the range, 1 and 100, are accepted and their outer neighbours 0 and 101
        // refused; a negative number, a word and an empty field are refused with the same message.
        bool accepted;
    } cases[] = {{"0", false}, {"101", false}, {"-3", false}, {"drei", false},
                 {"", false},  {"1", true},    {"100", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new double also starts its record of handed-over copies afresh, so an accepted case
        // cannot spoil the check for 0 in a later one.
        preview = FakeLabelPreview();
        preview.label.LABELNR = 3;
        services.messages = TestMessageBox();
        // Only a refused entry brings up a message, so only then is an answer laid ready.
        if (!c.accepted)
            services.messages.Answer(IDOK);
        D dialog;
        Prepare(dialog);
        bool open = false;
        int focused = 0;
        CDialogScript script;
        script.Do([](CTesDialog& d) { ClickRow(d, D::IDC_LISTE, 0); })
            .SetText(D::IDC_KOPIEN, QString::fromUtf8(c.typed))
            .Press(IDOK);
        // A refused OK leaves the dialog open, so the script has to look at it and then cancel.
        // After an accepted one there is no dialog left for further steps.
        if (!c.accepted)
            script
                .Do([&](CTesDialog& d) {
                    open = d.IsRunning();
                    focused = d.FocusedId();
                })
                .Press(IDCANCEL);
        const int result = script.RunModal(dialog).result;
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(preview.copies, QString::fromUtf8(c.typed).toInt());
            EXPECT_EQ(preview.label.LABELNR, 5);
            EXPECT_TRUE(services.messages.Texts().isEmpty());
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(open);
            EXPECT_EQ(focused, D::IDC_KOPIEN);
            EXPECT_EQ(
                services.messages.Texts(),
                QStringList(QStringLiteral("Geben Sie eine ganze Zahl zwischen 1 und 100 ein.")));
            // Row 0 had been clicked, yet the preview still has label 3 and no copies: nothing
            // reaches it until the number of copies has passed the check.
            EXPECT_EQ(preview.copiesSet, 0);
            EXPECT_EQ(preview.label.LABELNR, 3);
        }
    }
}

TEST_P(DlgEtikettWahlTest, CancelChangesNothing) {
    // Logged in as the administrator because row 4, label 4, exists only in the full list of five.
    LogInAs(1);
    D dialog;
    Prepare(dialog);
    CDialogScript script;
    script.Do([](CTesDialog& d) { ClickRow(d, D::IDC_LISTE, 4); })
        .SetText(D::IDC_KOPIEN, QStringLiteral("3"))
        .Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    // Neither the click nor the typed 3 may reach the preview before OK, so cancel has nothing to
    // take back.
    EXPECT_EQ(preview.label.LABELNR, 3);
    EXPECT_EQ(preview.copiesSet, 0);
}

TEST_P(DlgEtikettWahlTest, F1OpensItsTopic) {
    ExpectF1Opens<D>([this](D& d) { Prepare(d); }, "avause.htm");
}

TES_DB_TEST_SUITE(DlgEtikettWahlTest);

} // namespace DlgEtikettWahlTestLocal
