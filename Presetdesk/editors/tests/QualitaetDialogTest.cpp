// The address quality checks on every backend: which checks the stock has, what an analysis
// finds in which order, the report on the clipboard, the follow-up notes to the last changing
// user, and the deletion of old notes in one language, never beyond the user's visibility.

#include "DlgQualitaet.h"
#include "templates/QualitaetTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "TreeCtrlEx.h"
#include "testing/GermanNames.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QTest>
#include <QTreeWidgetItem>

namespace QT = QualitaetTemplate;

namespace {

// The cast is unchecked, so the dialog passed in must be a CDlgQualitaet. Run opens no other kind,
// which is why every step of a script may use this.
CDlgQualitaet& Quality(CTesDialog& dialog) {
    return static_cast<CDlgQualitaet&>(dialog);
}

// Checks every check of the tree's group (0 standard, 1 communication, 2 evaluations).
std::function<void(CTesDialog&)> CheckGroup(int group) {
    // The group is captured by value, because the step runs long after CheckGroup has returned.
    // Only the group's own box is set here; the tests rely on the checks below it following.
    return [group](CTesDialog& d) {
        d.Item<CTreeCtrlEx>(QT::IDC_PRUEFUNGEN)->topLevelItem(group)->setCheckState(0, Qt::Checked);
    };
}

// Clicks the check box of the tree's group with the mouse, as a person ticks it.
std::function<void(CTesDialog&)> ClickGroupBox(int group) {
    return [group](CTesDialog& d) {
        auto* tree = d.Item<CTreeCtrlEx>(QT::IDC_PRUEFUNGEN);
        // visualItemRect answers in viewport coordinates, so the click has to go to the viewport
        // and not to the tree itself. Half a row height from the left edge lands in the box; a
        // click further right would hit the text.
        const QRect row = tree->visualItemRect(tree->topLevelItem(group));
        // The box stands at the left of the item's text.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(row.left() + row.height() / 2, row.center().y()));
    };
}

} // namespace

// Five addresses, each built to fail certain checks, and the helpers to run the dialog and read
// back the notes. The expected counts, reports and notes below all follow from these five rows, so
// a changed field in one of them shifts several tests.
class QualitaetDialogTest : public EditorsTest {
protected:
    // A fatal failure in the base SetUp only leaves that function, hence the query before any row
    // is inserted. The visibility is set last and applies to the login, while the rows themselves
    // go in by plain SQL.
    void SetUp() override {
        EditorsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The full name of user 2 is read from the table and stored as MODIFYUSER of addresses 2,
        // 4 and 5. This is how their follow-up notes can be traced to user number 2.
        other = Value("select VOLLERNAME from ADMINUSER where USERNR = 2").trimmed();
        // The one medium adds two checks to the nine fixed ones: index 9 (message 954) for a name
        // without Telefon, index 10 (message 955) for a company without contact and Telefon.
        Exec("insert into KOMMUNIKATION (KOMMNR, KOMMPRIOR, KOMMBEZ) values (1, 1, 'Telefon')");
        // TESNR, ADRESSE, ANREDE, BANREDE, NAME, VORNAME, LANDKENNUNG, STRASSE, STRZUSATZ, PLZ,
        // FIRMA, KOMM1, MODIFYUSER, PRIVAT
        Add({"1", "VOLL", "Herr", "Lieber", "Voll", "Vera", "D", "Weg 1", "", "12345", "", "030",
             "Anna", "0"});
        // Address 2 has no postal code and a known last user; its telephone keeps it out of the
        // communication checks.
        Add({"2", "ALBERS", "Herr", "Lieber", "Albers", "", "D", "Weg 2", "", "", "", "040", other,
             "0"});
        // Address 3 lacks country and street and was last changed by a name that leads to no other
        // user, so its note falls back to the user logged in.
        Add({"3", "DRITT", "Frau", "Liebe", "Dritt", "Dora", "", "", "Hinterhaus", "12345", "",
             "050", "Niemand", "0"});
        // Address 4 has the same gaps as address 2. Only PRIVAT = 1 keeps it out of the results,
        // so finding it would mean that the visibility was ignored.
        Add({"4", "GEHEIM", "Herr", "Lieber", "Geheim", "", "D", "Weg 4", "", "", "", "060", other,
             "1"});
        Add({"5", "PELL", "", "", "", "", "D", "Weg 5", "", "12345", "Pell GmbH", "", other, "0"});
        // The user sees no private address.
        login.SetDefaultWhere("PRIVAT = 0");
    }
    // Takes exactly 14 texts in the order listed in SetUp. Entries 1 to 12 become quoted values,
    // except 11, the telephone, which belongs to TESKOMM. That leaves eleven values for the
    // columns ADRESSE to MODIFYUSER; TESNR and PRIVAT go in unquoted as numbers.
    void Add(const QStringList& v) {
        QStringList values;
        for (int i = 1; i < v.size() - 1; ++i)
            if (i != 11)
                values << "'" + QString(v.at(i)).replace('\'', "''") + "'";
        // The arg call with several texts fills all places in one pass, so a percent sign with a
        // digit inside an address would not be taken for a place. The six empty strings stand for
        // TITEL to ORT.
        Exec(QStringLiteral("insert into ADRESSEN (TESNR, ADRESSE, ANREDE, BANREDE, NAME, VORNAME, "
                            "LANDKENNUNG, STRASSE, STRZUSATZ, PLZ, FIRMA, MODIFYUSER, TITEL, "
                            "ZUSATZ, POSTFACH, PPLZ, GPLZ, ORT, PRIVAT) values (%1, %2, '', '', "
                            "'', '', '', '', %3)")
                 .arg(v.at(0), values.join(", "), v.last()));
        Exec(QStringLiteral("insert into TESKOMM (TESNR, KOMM1) values (%1, '%2')")
                 .arg(v.at(0), v.at(11)));
        Exec(QStringLiteral("insert into TESBANK (TESNR) values (%1)").arg(v.at(0)));
        Exec(QStringLiteral("insert into TESATTR (TESNR) values (%1)").arg(v.at(0)));
    }
    // The dialog lives only for this call and needs both login pointers before it is shown.
    // Whatever a test wants to check afterwards must be copied out of the dialog by a step of the
    // script.
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgQualitaet dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    QString Note(int tesNr, const char* column) {
        return Value(QStringLiteral("select %1 from TESNOTIZ where TESNR = %2")
                         .arg(QLatin1String(column), QString::number(tesNr)))
            .trimmed();
    }
    // Counts the whole table without the login's visibility, so a note wrongly written for or
    // deleted from the private address shows up here.
    int Notes() { return Value("select count(*) from TESNOTIZ").toInt(); }
    // The status line after forwarding (962) and after the report (1521).
    QString Progress(int done, int total, int message = 962) {
        return CTextTable::Format(Msg(message), {QString::number(done), QString::number(total)});
    }
    QString Copied(int done, int total) { return Progress(done, total, 1521); }
    QString other;
};

TEST_P(QualitaetDialogTest, AnAnalysisFindsTheVisibleAddressesAndHandsThemOn) {
    const QString n947 = Msg(947), n950 = Msg(950), n951 = Msg(951), n952 = Msg(952),
                  n953 = Msg(953), n955 = CTextTable::Format(Msg(955), {"Telefon"});
    // One answer for each of the two reports the script makes. The forwarding shows no box, and
    // the comparison of Shown() at the end holds it to that.
    services.messages.Answer({IDOK, IDOK});
    CDialogScript script;
    // Nothing checked: nothing found, an empty report.
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(Quality(d).CheckNames().size(), 11) << "nine, and two of the one kind";
        EXPECT_EQ(Quality(d).CheckNames().at(9), CTextTable::Format(Msg(954), {"Telefon"}));
        EXPECT_FALSE(d.IsDlgItemEnabled(QT::IDC_BERICHT));
        EXPECT_FALSE(d.IsDlgItemEnabled(QT::IDC_WEITERGEBEN));
    });
    // An analysis with nothing ticked is still an analysis: it finds nothing, yet it unlocks the
    // report.
    script.Press(QT::IDC_ANALYSE).Do([&](CTesDialog& d) {
        EXPECT_TRUE(Quality(d).Found().isEmpty());
        EXPECT_TRUE(d.IsDlgItemEnabled(QT::IDC_BERICHT));
    });
    script.Press(QT::IDC_BERICHT).Do([&](CTesDialog& d) {
        EXPECT_EQ(services.clipboard.Text(), QString());
        EXPECT_EQ(d.GetDlgItemText(QT::IDC_STATUS), Copied(0, 0));
    });
    // The third group, the evaluations, stays unticked, so all eleven entries of Counts come from
    // the first two groups.
    script.Do(CheckGroup(0)).Do(CheckGroup(1)).Press(QT::IDC_ANALYSE);
    script.Do([&](CTesDialog& d) {
        const CDlgQualitaet& q = Quality(d);
        // Address 4 is private: never found.
        EXPECT_EQ(q.Found(), (QList<uint32_t>{2, 3, 5}));
        // Problems runs parallel to Found: the first text belongs to address 2, the second to 3,
        // the third to 5. Each problem starts with its own line break, so a heading can be put
        // straight in front to make the note.
        EXPECT_EQ(q.Problems(),
                  (QStringList{"\n" + n947 + "\n" + n951, "\n" + n953 + "\n" + n950 + "\n" + n952,
                               "\n" + n955}));
        // One number per check, in the order of CheckNames. The six ones match the problems above:
        // two for address 2, three for address 3, one for address 5.
        EXPECT_EQ(q.Counts(), (QList<int>{0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1}));
        const auto* tree = d.Item<CTreeCtrlEx>(QT::IDC_PRUEFUNGEN);
        // The counts also appear in the tree. Child 2 of the first group is index 2 of Counts;
        // child 1 of the second group is index 10, since the first group holds nine checks.
        EXPECT_EQ(tree->topLevelItem(0)->child(2)->text(0), n947 + ": 1");
        EXPECT_EQ(tree->topLevelItem(1)->child(1)->text(0), n955 + ": 1");
        EXPECT_FALSE(d.IsDlgItemEnabled(QT::IDC_WEITERGEBEN)) << "not while none is chosen";
    });
    script.Press(QT::IDC_BERICHT).Do([&](CTesDialog& d) {
        // Empty fields keep their separators: "Herr   Albers" has three blanks because two parts
        // between are missing, and the firm's line stays empty for persons. The last changing user
        // ends the address, and the problems follow behind tabs instead of line breaks.
        EXPECT_EQ(services.clipboard.Text(),
                  "ALBERS:\n\nHerr   Albers\nWeg 2\n \n" + other + "\t" + n947 + "\t" + n951 +
                      "\n\n" + "DRITT:\n\nFrau  Dora Dritt\n\n12345 \nNiemand\t" + n953 + "\t" +
                      n950 + "\t" + n952 + "\n\n" + "PELL:\nPell GmbH\n   \nWeg 5\n12345 \n" +
                      other + "\t" + n955 + "\n\n");
        EXPECT_EQ(d.GetDlgItemText(QT::IDC_STATUS), Copied(3, 3));
    });
    // Choosing the follow-up is what enables the forwarding, so this press must come before the
    // next one.
    script.Press(QT::IDC_WIEDERVORLAGE).Do([](CTesDialog& d) {
        EXPECT_TRUE(d.IsDlgItemEnabled(QT::IDC_WEITERGEBEN));
    });
    script.Press(QT::IDC_WEITERGEBEN).Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(QT::IDC_STATUS), Progress(3, 3));
        d.close();
    });
    const CDialogScript::Run run = Run(script);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    EXPECT_EQ(Shown(), QStringList(2, Msg(305)));

    // The notes go to the last changing user, or to the one who ran the checks.
    const QString heading = CTextTable::Format(Msg(960), {Me()});
    // The due date is stored as eight digits, year first.
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_EQ(Notes(), 3);
    EXPECT_EQ(Note(2, "NOTIZ1"), heading + "\n" + n947 + "\n" + n951);
    EXPECT_EQ(Note(2, "WVUSERNR"), "2");
    EXPECT_EQ(Note(3, "WVUSERNR"), QString::number(login.UserNr));
    EXPECT_EQ(Note(5, "WVUSERNR"), "2");
    EXPECT_EQ(Note(3, "VORLAGE"), today);
    EXPECT_EQ(Note(4, "NOTIZ1"), "<none>");
}

// A name with an umlaut or ß at its start or inside is a name like any other: "Ößwald" without
// a telephone counts under "name, but no Telefon" on every database. The group of checks is
// ticked by a click on its box.
TEST_P(QualitaetDialogTest, NamesWithUmlautsCountAsNames) {
    // Address 5 is found through index 10 and not through the names, so it belongs in the list but
    // not in the count of index 9.
    QList<uint32_t> expected{5}; // the company without contact and telephone
    for (const GermanName& n : kGermanNames) {
        const QString nr = QString::number(100 + n.tesNr);
        // The only gap that matters here is the empty telephone. The numbers start from 100 to
        // stay apart from the fixture's 1 to 5.
        Add({nr, "G" + nr, "Herr", "Lieber", QString::fromUtf8(n.name), "", "D", "Weg", "", "1", "",
             "", other, "0"});
        expected << 100 + n.tesNr;
    }
    QList<int> counts;
    QList<uint32_t> found;
    Run(CDialogScript()
            .Do(ClickGroupBox(1))
            .Do([](CTesDialog& d) {
                const QTreeWidgetItem* group =
                    d.Item<CTreeCtrlEx>(QT::IDC_PRUEFUNGEN)->topLevelItem(1);
                EXPECT_EQ(group->checkState(0), Qt::Checked) << "ticked by the mouse";
                EXPECT_EQ(group->child(0)->checkState(0), Qt::Checked);
            })
            .Press(QT::IDC_ANALYSE)
            .Do([&](CTesDialog& d) {
                counts = Quality(d).Counts();
                found = Quality(d).Found();
            })
            .Do([](CTesDialog& d) { d.close(); }));
    // If the script stopped before its last steps, counts would be empty and at(9) out of range,
    // hence the assertion that ends the test.
    ASSERT_EQ(counts.size(), 11);
    // One for each entry of kGermanNames, so this number must change with that table. The fixture
    // adds none: addresses 1 to 3 have a telephone, 4 is out of sight and 5 has no name.
    EXPECT_EQ(counts.at(9), 14);
    // Only the set of addresses matters here, not its order. The expected list is not sorted, so
    // kGermanNames must be in ascending order of tesNr.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

TEST_P(QualitaetDialogTest, OldNotesAreDeletedInTheLanguageAndWithinTheVisibilityAfterAsking) {
    const QString de = CTextTable::Format(Msg(960, 1), {"Otto"});
    const QString en = CTextTable::Format(Msg(960, 2), {"Otto"});
    const auto note = [&](int tesNr, int nr, const QString& text) {
        Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1) values (%1, %2, '%3')")
                 .arg(QString::number(tesNr), QString::number(nr), text));
    };
    note(1, 1, de);
    note(2, 1, de);
    note(4, 1, de); // out of sight
    note(3, 1, en);
    // Neither language's question counts this text, so it must survive both runs.
    note(3, 2, Str("QUALITÄTSKONTROLLE! ohne Durchführung"));
    // German first, then English: neither deletes the other's notes.
    const struct {
        int language;
        int asked; // how many the question names
        // Notes left in the whole table, carried over from case to case: five at first, 5 - 2 = 3
        // after German, 3 - 1 = 2 after English. The cases therefore depend on their order.
        int left;
    } cases[] = {{1, 2, 3}, {2, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        login.SetSprache(c.language);
        texts.SetLanguage(c.language);
        // A fresh box forgets the messages of the previous case, so Shown() holds this case alone.
        services.messages = TestMessageBox();
        // No keeps them; Yes deletes.
        services.messages.Answer({IDNO, IDYES, IDOK});
        Run(CDialogScript()
                .Press(QT::IDC_ALTE_LOESCHEN)
                .Press(QT::IDC_ALTE_LOESCHEN)
                .Do([](CTesDialog& d) { d.close(); }));
        texts.SetLanguage(1);
        const QString question =
            CTextTable::Format(Msg(1310, c.language), {QString::number(c.asked)}) +
            Msg(78, c.language);
        // Both questions name the same number, which proves that the No before had deleted
        // nothing. The third message reports the deletion after the Yes.
        EXPECT_EQ(Shown(), (QStringList{question, question,
                                        CTextTable::Format(Msg(961, c.language),
                                                           {QString::number(c.asked)})}));
        EXPECT_EQ(Notes(), c.left);
    }
    EXPECT_EQ(Note(4, "NOTIZ1"), de);
}

TEST_P(QualitaetDialogTest, EscapeStopsTheReportAfterTheBlockInHand) {
    services.messages.Answer(IDOK);
    Run(CDialogScript()
            .Do(CheckGroup(0))
            .Press(QT::IDC_ANALYSE)
            .Do([](CTesDialog& d) {
                // The key is posted, not sent, so it waits in the queue until the report handles
                // events; posting also hands the event object over to Qt. OnBericht is called
                // directly so that the key is already waiting when the report begins. The standard
                // checks find addresses 2 and 3, so the status reads 1 of 2.
                QCoreApplication::postEvent(
                    &d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                Quality(d).OnBericht();
            })
            .Do([&](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(QT::IDC_STATUS), Copied(1, 2)); })
            .Do([](CTesDialog& d) { d.close(); }));
    // The block already written still reaches the clipboard, and message 305 still follows.
    EXPECT_TRUE(services.clipboard.Text().startsWith("ALBERS:\n"));
    EXPECT_FALSE(services.clipboard.Text().contains("DRITT:"));
    EXPECT_EQ(Shown(), QStringList{Msg(305)});
}

TEST_P(QualitaetDialogTest, TextsInBothLanguages) {
    for (int language : {1, 2}) {
        login.SetSprache(language);
        texts.SetLanguage(language);
        QString shown;
        Run(CDialogScript()
                .Do([&](CTesDialog& d) {
                    shown = TextsOf(d, {QT::IDC_ANALYSE, QT::IDC_BERICHT, QT::IDC_WEITERGEBEN,
                                        QT::IDC_WEITERGABE, QT::IDC_KEINE_WEITERGABE,
                                        QT::IDC_WIEDERVORLAGE, QT::IDC_ALTE_LOESCHEN});
                    const auto* tree = d.Item<CTreeCtrlEx>(QT::IDC_PRUEFUNGEN);
                    for (int g = 0; g < tree->topLevelItemCount(); ++g)
                        shown += '|' + tree->topLevelItem(g)->text(0);
                })
                .Key(0, Qt::Key_F1)
                .Do([](CTesDialog& d) { d.close(); }));
        texts.SetLanguage(1);
        ExpectHelpTopic(language, "/pdqm.htm");
        // The accelerator marks are dropped before comparing. The list has eleven texts: one that
        // TextsOf puts first, the seven controls and the three groups.
        EXPECT_EQ(shown.remove('&'),
                  Str(language == 1 ? "Qualitätssicherung...|Analyse|Bericht in "
                                      "Zwischenablage|Ergebnisse weitergeben|Weitergabe der "
                                      "Ergebnisse|keine Weitergabe|über die Wiedervorlage|Alte "
                                      "Wiedervorlagen löschen|Standard Kontrollen|"
                                      "Kommunikationsmedien|Auswertungen"
                                    : "Quality Assurance...|Analysis|Report to Clipboard|Forward "
                                      "results|Forwarding of the Results|no forwarding|via "
                                      "re-appointment|Remove old re-appointments|Standard "
                                      "checks|Communications media|Extracts"));
    }
}

TES_DB_TEST_SUITE(QualitaetDialogTest);
