// The communication media editor on every backend: the order after a drag (with and without
// the right to reorder), a deletion that leaves nothing of the medium to the next one given its
// number, and the question before a medium's releases go.

#include "DlgKommMedien.h"
#include "DragListCtrl.h"
#include "templates/KommMedienTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"

namespace {

namespace MediaIds = KommMedienTemplate;

// Both numbers are positions before the drag, and the result is as if the entry were taken out and
// put back at the second one. W onto Y takes 1 out, leaves {2, 3, 4} and inserts at 2, so W lands
// behind Y; Z onto X inserts at 1 of {1, 2, 3}, so Z lands in front of X. Position 4, below the
// last row, means the end.
TEST(DragListCtrl, ADropMovesTheDraggedEntryBehindOrInFrontOfTheTarget) {
    // W, X, Y, Z as 1, 2, 3, 4.
    const QList<uint32_t> start{1, 2, 3, 4};
    const struct {
        const char* name;
        int from, to;
        QList<uint32_t> order;
    } cases[] = {
        {"W onto Y", 0, 2, {2, 3, 1, 4}},
        {"Z onto X", 3, 1, {1, 4, 2, 3}},
        {"X below the last row", 1, 4, {1, 3, 4, 2}},
        {"onto itself", 2, 2, {1, 2, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDragListCtrl::Reordered(start, c.from, c.to), c.order) << c.name;
    EXPECT_TRUE(CDragListCtrl::Reordered({}, 0, 1).isEmpty());
}

class KommMedienDialogTest : public EditorsTest {
protected:
    // An ASSERT that fails in the base SetUp only leaves that function, so the check after it
    // keeps the inserts from running on a fixture that is not ready.
    void SetUp() override {
        EditorsTest::SetUp();
        if (HasFatalFailure())
            return;
        // One flag for each function, found by its position, all of them granted; the drag test
        // takes position 10 away.
        login.SetFunktionen(QString(200, '1'));
        // Numbers and priorities start out equal, so WXYZ is the order before a drag. X and Y have
        // KOMMFEST '1', W and Z '0'.
        const char* media[] = {"1, 1, 1, 'W', '0'", "2, 2, 0, 'X', '1'", "3, 3, 0, 'Y', '1'",
                               "4, 4, 1, 'Z', '0'"};
        for (const char* row : media)
            Exec(QStringLiteral("insert into KOMMUNIKATION (KOMMNR, KOMMPRIOR, KOMMSTATUS, "
                                "KOMMBEZ, KOMMFEST, KOMMCHECK, AKTUSER, CREATEUSER, MODIFYUSER, "
                                "CREATEDATE, MODIFYDATE) values (%1, 1, -1, 'Carl', 'Carl', "
                                "'01.01.2026 08:00:00', '01.01.2026 08:00:00')")
                     .arg(QLatin1String(row)));
        // Each of KOMM1 to KOMM4 holds the small letter of the medium with that number, so a value
        // that is lost or moves to another column shows at once.
        Exec("insert into TESKOMM (TESNR, KOMM1, KOMM2, KOMM3, KOMM4) values (1, 'w', 'x', 'y', "
             "'z')");
    }
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgKommMedien dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    // The cast is unchecked; it holds because Run opens no other dialog than CDlgKommMedien.
    static CDlgKommMedien& Editor(CTesDialog& d) { return static_cast<CDlgKommMedien&>(d); }
    // The names in the stored order, then the modifiers.
    QString Stored() {
        // One query for each priority: the four names come out complete only if the stored
        // priorities are exactly 1 to 4, without gap or duplicate.
        QStringList names;
        for (int prior = 1; prior <= 4; ++prior)
            names << Value(QStringLiteral("select KOMMBEZ from KOMMUNIKATION where KOMMPRIOR = %1")
                               .arg(prior))
                         .trimmed();
        return names.join("");
    }
    // Rows that still carry the stamp of the setup: "4" means nothing was written, "0" that every
    // medium was.
    QString Modifiers() {
        return Value("select count(*) from KOMMUNIKATION where MODIFYUSER = 'Carl'");
    }
    void AddRelease(int field) {
        Exec(QStringLiteral("insert into DATENSCHUTZ (NR, TESNR, FELDNR, SCHUTZ) values (1, 1, "
                            "%1, 1)")
                 .arg(field));
    }
};

TEST_P(KommMedienDialogTest, ADragStoresTheNewOrderOnlyWithTheRightToReorder) {
    const struct {
        const char* name;
        bool right;
        int from, to;
        const char* stored;
    } cases[] = {
        {"W onto Y", true, 0, 2, "XYWZ"},
        {"Z onto X", true, 3, 1, "WZXY"},
        {"X below the last row", true, 1, 4, "WYZX"},
        {"onto itself", true, 2, 2, "WXYZ"},
        {"without function 10", false, 0, 2, "WXYZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts again from WXYZ and the old stamp;
        // otherwise "Z onto X" would begin with the XYWZ of the case before.
        for (int n = 1; n <= 4; ++n)
            Exec(QStringLiteral("update KOMMUNIKATION set KOMMPRIOR = %1, MODIFYUSER = 'Carl' "
                                "where KOMMNR = %1")
                     .arg(n));
        QString functions(200, '1');
        if (!c.right)
            functions[10] = '0';
        login.SetFunktionen(functions);
        QStringList shown;
        CDialogScript script;
        script.Do([&](CTesDialog& d) { Editor(d).List()->Drop(c.from, c.to); })
            .Do([&](CTesDialog& d) {
                for (int row = 0; row < Editor(d).List()->GetItemCount(); ++row)
                    shown << Editor(d).List()->GetItemText(row, 0);
            });
        Run(script);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(shown.join(""), c.stored) << "the list shows the stored order";
        // A move stamps all four media, even one that keeps its place: after "W onto Y" Z is still
        // fourth, yet no 'Carl' is left. An order that stays the same writes nothing.
        const bool moved = QLatin1String(c.stored) != QLatin1String("WXYZ");
        EXPECT_EQ(Modifiers(), moved ? "0" : "4");
        EXPECT_EQ(Value("select KOMM1 from TESKOMM").trimmed(), "w") << "entries stay put";
    }
}

TEST_P(KommMedienDialogTest, ADeletedMediumLeavesNothingToTheNextOfItsNumber) {
    // Here a medium's field is 200 plus its number: 203 belongs to Y, which is deleted, and 204 to
    // Z, whose release must survive.
    AddRelease(203);
    AddRelease(204);
    Exec("insert into SUCHFILTER (FILTERNR, USERNR, NAME, FELDNR1, KRIT1, WIE1) values (1, 1, "
         "'S', 203, 'y', '1')");
    Exec("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLABELNR, FORMATLGRUPPENID) values "
         "(1, 'Liste', 0, 0)");
    // In FORMATDEF the field is 201 plus the medium's number, so Y is 204 and Z 205. The deletion
    // must cut out the whole group of Y with its tabs and leave the group of Z and the line ends
    // as they are.
    Exec("insert into AFCHOP (FORMATBEZ, FORMATLGRUPPENID, CHOPNR, FORMATDEF) values ('Liste', 0, "
         "0, 'k\t204\t Y\tk\t205\t Z\t\n\n')");
    services.messages.Answer(IDYES);
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            Editor(d).OnClickList(RowShowing(d, MediaIds::IDC_LISTE, 0, "Y"));
        })
        .Press(MediaIds::IDC_LOESCHEN)
        .Do([&](CTesDialog& d) { EXPECT_EQ(RowShowing(d, MediaIds::IDC_LISTE, 0, "Y"), -1); })
        .SetText(MediaIds::IDC_NAME, "Pager")
        .Press(MediaIds::IDC_NEU);
    Run(script);
    EXPECT_EQ(Shown(), QStringList{Msg(728).replace("%s", "Y")});
    EXPECT_EQ(Value("select KOMM3 from TESKOMM").trimmed(), "");
    EXPECT_EQ(Value("select KOMM2 from TESKOMM").trimmed() +
                  Value("select KOMM4 from TESKOMM").trimmed(),
              "xz");
    // The new medium gets the freed 3, not 5. That is why the rest of Y has to go: Pager would
    // otherwise take over the 'y' of KOMM3 and the release of field 203.
    EXPECT_EQ(Value("select KOMMNR from KOMMUNIKATION where KOMMBEZ = 'Pager'"), "3");
    EXPECT_EQ(Value("select count(*) from DATENSCHUTZ where FELDNR = 203"), "0");
    EXPECT_EQ(Value("select count(*) from DATENSCHUTZ where FELDNR = 204"), "1");
    // The filter itself stays; only its reference to the deleted field is set to 0.
    EXPECT_EQ(Value("select FELDNR1 from SUCHFILTER"), "0");
    EXPECT_EQ(Value("select FORMATDEF from AFCHOP"), "k\t205\t Z\t\n\n");
}

TEST_P(KommMedienDialogTest, ClearingDataProtectionAsksBeforeTheReleasesGo) {
    const struct {
        const char* name;
        int protection;
        int answer; // 0 nothing asked
        const char* stored;
        const char* releases;
    } cases[] = {
        {"No keeps them", 1, IDNO, "1", "1"},
        {"Yes deletes them", 1, IDYES, "0", "0"},
        {"without data protection nothing is asked", 0, 0, "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("update KOMMUNIKATION set KOMMFEST = '1' where KOMMNR = 2");
        // The No case keeps its release, and a second one would make the count 2; the Yes case
        // deletes it, so the next case needs a new one.
        if (Value("select count(*) from DATENSCHUTZ") == "0")
            AddRelease(202);
        login.Datenschutz = c.protection;
        if (c.answer)
            services.messages.Answer(c.answer);
        // The messages shown add up over the cases; only those after this mark belong to the
        // current one.
        const qsizetype asked = Shown().size();
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            // Without data protection the box is hidden but still holds the state of the row.
            // Clearing it then must change neither KOMMFEST nor the releases, as the third case
            // expects.
            EXPECT_EQ(d.IsDlgItemVisible(MediaIds::IDC_DATENSCHUTZ), c.protection != 0);
            Editor(d).OnClickList(RowShowing(d, MediaIds::IDC_LISTE, 0, "X"));
            EXPECT_EQ(d.IsDlgButtonChecked(MediaIds::IDC_DATENSCHUTZ), 1);
            d.CheckDlgButton(MediaIds::IDC_DATENSCHUTZ, 0);
        });
        script.Press(MediaIds::IDC_AENDERN);
        Run(script);
        EXPECT_EQ(Shown().mid(asked), c.answer ? QStringList{Msg(1018)} : QStringList{});
        EXPECT_EQ(Value("select KOMMFEST from KOMMUNIKATION where KOMMNR = 2"), c.stored);
        EXPECT_EQ(Value("select count(*) from DATENSCHUTZ where FELDNR = 202"), c.releases);
    }
}

} // namespace

// A TEST_P is only a pattern: without an instantiation of its suite none of these tests would run.
// The plain TEST at the top needs no database and does without.
TES_DB_TEST_SUITE(KommMedienDialogTest);
