// Moving the address page between addresses on every backend: Page Up and Down through the list,
// a hit outside the list, the jump to a typed code and what a code that finds nothing leaves,
// a stored code changed (taken, shared by variants, both) with the user's choice, the links made
// and undone through the link dialogs and the list of links, and the hits put into the list.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "Anschrift.h"
#include "DialogScript.h"
#include "DlgAdresse.h"
#include "DlgLinkListe.h"
#include "DlgNummerAenderung.h"
#include "DlgVerknuepfungen.h"
#include "KeyComboBox.h"
#include "TesListBox.h"
#include "TesListCtrl.h"
#include "address/Adresse.h"
#include "filters/Auswertung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The tests send notifications and keys to the page's controls and then compare three places: the
// record in memory, the row in the database and the list's current address. They may differ on
// purpose until a save.
class AnschriftNavigationTest : public TesProgramTest {
protected:
    enum {
        NavVariante = 3,
        NavAdresse = 1082,
        NavFirma = 1087,
        NavName = 1098,
        NavStrasse = 1107,
        NavOrt = 1108,
        NavVerknuepfen = 1153,
        NavVerknuepfungen = 1154,
        NavTrefferliste = 1155,
        NavSpeichern = 1187,
    };

    // The pointers are checked because a test may have ended before the program or a sheet
    // existed.
    void TearDown() override {
        // Changes left on the page are dropped without the question of a closing sheet.
        if (app && app->Doc() && Doc().SheetHost().AddressSheet())
            Doc().SheetHost().AddressSheet()->SetModifiedFlag(false);
        // Comes last, after the change flag is cleared, because it ends the program and with it
        // the sheet.
        TesProgramTest::TearDown();
    }
    // Makes the address current in the list first, since the sheet opens on the list's current
    // address. Returns null if no sheet came up, which the callers check where they go on to use
    // it.
    CAnschrift* OpenOn(long tesNr) {
        EXPECT_TRUE(Doc().List().MoveToAddress(tesNr, 0));
        Doc().OnAnschrift();
        RunPostedEvents();
        return Page();
    }
    CDlgAdresse* Sheet() { return Doc().SheetHost().AddressSheet(); }
    CAnschrift* Page() { return Sheet() ? Sheet()->Anschrift() : nullptr; }
    // Dereferences the sheet without a check, so a sheet must be open. The record behind it
    // changes with each move, so a number needed later has to be copied.
    CAdresse& Record() { return *Sheet()->m_pAdresse; }
    // Sends only the notification: no button goes down and no focus moves. A test in which the
    // focus matters has to use a real mouse click.
    void Click(int id) { Page()->SendNotify(id, Notify::Clicked); }
    // Delivers the press straight to the control, whether or not it has the focus, and sends no
    // release.
    void Key(int id, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(Page()->GetDlgItem(id), &press);
    }
    QString Status() { return Frame().PaneLabel(CMainFrame::MessagePane)->text(); }
    // Reads the stored row and not the record on the page. The column name goes into the statement
    // as it is, so it has to be a literal of the test.
    QString Column(const char* column, int tesNr) {
        return Value(QStringLiteral("select %1 from ADRESSEN where TESNR = %2")
                         .arg(QString::fromLatin1(column), QString::number(tesNr)));
    }
    // The column holds the full name of the user who has locked the address. A free one holds
    // blanks, which trimming turns into an empty text.
    QString Holder(int tesNr) { return Column("SEMAPHORE", tesNr).trimmed(); }
    QString Me() const { return FixtureBuilder::Users().first().fullName; }
    // Numeric codes are stored right-aligned in 18 characters, so "4711" gets 14 blanks in front.
    static QString Aligned(const QString& code) {
        return code.rightJustified(18, QLatin1Char(' '));
    }
    // Counts rows from 1, so row 3 reads entry 2 of the selection.
    long Row(int r) { return long(Doc().List().AddressSelection().at(r - 1)); }
    // Starts from the fixture's rights each time and changes one character, so a second call would
    // undo the first. It writes to the database and is therefore called before the logon.
    void SetRight(int right, bool allowed) {
        QString functions = FixtureBuilder::GroupFunctions(1);
        functions[right] = QLatin1Char(allowed ? '1' : '0');
        Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = 1")
                 .arg(functions));
    }
};

// --- Through the list and the hits -------------------------------------------------------------

TEST_P(AnschriftNavigationTest, PageKeysStepThroughTheListAndAskBeforeDroppingChanges) {
    // Page Down and Page Up must work from whichever of the two fields they are sent to, and the
    // list's current row must go along with the sheet.
    LogOnUser(1);
    ASSERT_NE(OpenOn(Row(3)), nullptr);
    Key(NavStrasse, Qt::Key_PageDown);
    EXPECT_EQ(Record().TESNR, Row(4));
    EXPECT_EQ(Doc().List().CurrentRow(), 4);
    Key(NavFirma, Qt::Key_PageUp);
    EXPECT_EQ(Record().TESNR, Row(3));

    // A change: "keep it" stays on the address, "drop it" goes on.
    Page()->SetDlgItemText(NavStrasse, "Neuer Weg 1");
    ASSERT_TRUE(Sheet()->IsModified());
    // Two answers for two attempts: the first keeps the change and the address, the second drops
    // it and goes on to row 4.
    services.messages.Answer({IDYES, IDNO});
    Page()->OnNaechste();
    EXPECT_EQ(Record().TESNR, Row(3));
    Page()->OnNaechste();
    EXPECT_EQ(Record().TESNR, Row(4));
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_EQ(Shown().at(0), Msg(328));

    // F3 marks the list's current row and keeps the other marks.
    Doc().List().ListModel()->MarkRows(1, 1, true);
    // Row 4 is current and row 1 was marked by hand, so both have to be red afterwards.
    Key(NavStrasse, Qt::Key_F3);
    EXPECT_EQ(Doc().List().ListModel()->MarkedRows(), (QList<int>{1, 4}));
}

TEST_P(AnschriftNavigationTest, AHitOutsideTheListIsShownAndTheStatusSaysSo) {
    // Both addresses match the search, but the list below holds only 1 to 3. Address 20 is
    // therefore a hit outside the list.
    Exec("update ADRESSEN set STRASSE = 'Zwiebelgasse 1' where TESNR in (3, 20)");
    LogOnUser(1);
    Doc().List().ShowAddressNumbers({1, 2, 3});
    ASSERT_EQ(Doc().List().RowCount(), 3);
    Frame().QuickSearchCombo()->setEditText("zwiebelgasse");
    Doc().OnAdresseSuchen();
    RunPostedEvents();
    ASSERT_EQ(Sheet()->m_searchResults.size(), 2);
    const auto icon = [&](int id) { return Page()->GetDlgItem(id)->property("tesIcon").toInt(); };
    // The test does not count on an order of the two hits. It reads which one comes first and
    // expects message 126 in the status only while 20 is shown.
    const long first = long(Sheet()->m_searchResults.at(0));
    const long second = long(Sheet()->m_searchResults.at(1));
    Page()->OnNaechste();
    EXPECT_EQ(Record().TESNR, second);
    EXPECT_EQ(Status(), second == 20 ? Msg(126) : QString());
    EXPECT_EQ(icon(1151), 164);
    Page()->OnVorherige();
    EXPECT_EQ(Record().TESNR, first);
    EXPECT_EQ(Status(), first == 20 ? Msg(126) : QString());
    EXPECT_EQ(icon(1152), 163);
}

// --- The jump to a typed code ------------------------------------------------------------------

TEST_P(AnschriftNavigationTest, LeavingTheCodeFieldShowsTheAddressOfTheTypedCode) {
    // One code is stored right-aligned and the other, with a letter, as typed. The search has to
    // find both from what the user types.
    Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1' where TESNR = 6").arg(Aligned("4711")));
    Exec("update ADRESSEN set ADRESSE = 'A4711' where TESNR = 7");
    LogOnUser(1);
    ASSERT_NE(OpenOn(5), nullptr);
    // " 4711 " finds the same address as "4711", although neither has the 14 leading blanks of the
    // stored code.
    const struct {
        const char* typed;
        long shown;
    } cases[] = {{"4711", 6}, {"A4711", 7}, {" 4711 ", 6}};
    for (const auto& c : cases) {
        // Every round sets out from address 5 again, so there is a lock to give back and a real
        // move to make.
        OpenOn(5);
        Page()->SetDlgItemText(NavAdresse, QString::fromLatin1(c.typed));
        // Leaving the field is what starts the jump. Setting the text alone does nothing yet.
        Page()->SendNotify(NavAdresse, Notify::KillFocus);
        EXPECT_EQ(Record().TESNR, c.shown) << c.typed;
        EXPECT_EQ(Doc().List().CurrentTesNr(), c.shown) << c.typed;
        // The lock moves along with the jump: the new address is held by this user, and address 5
        // is free again.
        EXPECT_EQ(Holder(int(c.shown)), Me()) << c.typed;
        EXPECT_EQ(Holder(5), QString()) << c.typed;
        EXPECT_EQ(Status(), QString()) << c.typed;
        // The typed code was a search and not an edit, so it must not leave the sheet modified.
        EXPECT_FALSE(Sheet()->IsModified()) << c.typed;
        EXPECT_TRUE(Page()->IsDlgItemEnabled(NavVariante)) << c.typed;
    }
    // The code shown, and no code, stay where they are.
    for (const QString& typed : {Column("ADRESSE", 6).trimmed(), QString()}) {
        // The code of the address shown, with its blanks trimmed, and an empty field both count as
        // no request to move.
        Page()->SetDlgItemText(NavAdresse, typed);
        Page()->SendNotify(NavAdresse, Notify::KillFocus);
        EXPECT_EQ(Record().TESNR, 6);
    }
}

// After a failed jump the page is empty and belongs to no address. What is typed or clicked then
// must not reach the address that was shown before.
TEST_P(AnschriftNavigationTest, ACodeThatFindsNothingLeavesNoAddressToSaveOver) {
    LogOnUser(1);
    ASSERT_NE(OpenOn(Row(5)), nullptr);
    // Copied now, because the record itself is emptied by the failed jump.
    const long before = Record().TESNR;
    const QString street = Column("STRASSE", int(before));
    Page()->SetDlgItemText(NavAdresse, "kein-solcher-code");
    Page()->SendNotify(NavAdresse, Notify::KillFocus);
    EXPECT_EQ(Status(), Msg(132));
    EXPECT_EQ(Page()->m_nJumpFailed, 1);
    EXPECT_TRUE(Page()->GetDlgItemText(NavAdresse).isEmpty());
    EXPECT_TRUE(Page()->GetDlgItemText(NavStrasse).isEmpty());
    EXPECT_FALSE(Page()->IsDlgItemEnabled(NavSpeichern));
    // The address before is let go: its lock is free and typing cannot save over it.
    EXPECT_EQ(Holder(int(before)), QString());
    // A number below 1 means that the record stands for no stored address.
    EXPECT_LT(Record().TESNR, 1);
    Page()->SetDlgItemText(NavStrasse, "Leer 0");
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_FALSE(Page()->IsDlgItemEnabled(NavSpeichern));
    // The notification goes out although the button is disabled, so this also checks the handler.
    // The street in the database has to be the old one.
    Click(NavSpeichern);
    EXPECT_EQ(Column("STRASSE", int(before)), street);

    // Page Down goes on from the list's row; a known code shows its address again.
    Page()->OnNaechste();
    // The list stayed on row 5 through the failed jump, so the next address is the one in row 6.
    EXPECT_EQ(Record().TESNR, Row(6));
    Page()->SetDlgItemText(NavAdresse, Column("ADRESSE", int(before)).trimmed());
    Page()->SendNotify(NavAdresse, Notify::KillFocus);
    EXPECT_EQ(Record().TESNR, before);
    EXPECT_EQ(Page()->m_nJumpFailed, 0);
}

// The code typed for address 5 belongs to address 7, so the two outcomes can be told apart: a jump
// would show 7, a save stays on 5 and has to ask about the taken code.
TEST_P(AnschriftNavigationTest, ClickingSaveOnATypedCodeSavesItInsteadOfJumping) {
    Exec("update ADRESSEN set ADRESSE = 'A4711' where TESNR = 7");
    LogOnUser(1);
    ASSERT_NE(OpenOn(5), nullptr);
    Sheet()->show();
    Sheet()->activateWindow();
    // The code field can hold the focus only in an active window, and the test depends on the
    // field losing it.
    QApplication::setActiveWindow(Sheet());
    auto* code = Page()->Item<QLineEdit>(NavAdresse);
    code->setFocus();
    ASSERT_TRUE(code->hasFocus());
    code->setText("A4711");
    QList<int> asked;
    // Stands in for the dialog: it receives the case as a number and returns the user's choice.
    // Recording the case also shows how often the question was put.
    Page()->m_codeChangeAnswer = [&](int fall) {
        asked << fall;
        // Accepts the taken code for this address, which then becomes a variant of it. That is why
        // VARIANTE is 1 below.
        return 10;
    };
    // The press takes the focus from the code field while the button is down.
    QTest::mouseClick(Page()->Item<QPushButton>(NavSpeichern), Qt::LeftButton);
    EXPECT_EQ(Record().TESNR, 5);
    EXPECT_EQ(asked, (QList<int>{CDlgNummerAenderung::NummerBelegt}));
    EXPECT_EQ(Column("ADRESSE", 5).trimmed(), "A4711");
    EXPECT_EQ(Column("VARIANTE", 5), "1");
}

// --- A stored code changed ---------------------------------------------------------------------

TEST_P(AnschriftNavigationTest, AChangedCodeIsDecidedByItsCaseAndTheUsersChoice) {
    LogOnUser(1);
    const QString other = FixtureBuilder::Users().at(1).fullName;
    // He works in his main program: a lock of someone logged on nowhere would be free to take.
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = 'A_________' where USERNR = %1")
             .arg(FixtureBuilder::Users().at(1).userNr));
    // Address 5 stands alone; 10 (the first), 11 and 12 share a code; 13 holds the code "BELEGT".
    const auto reset = [&] {
        // Frees the locks and puts back the codes changed by the case before, so each case starts
        // from the same five addresses.
        Exec("update ADRESSEN set SEMAPHORE = ' ', INUSE = ' ' where TESNR in (5, 10, 11, 12, 13)");
        Exec("update ADRESSEN set ADRESSE = 'ALLEIN', VARIANTE = 0 where TESNR = 5");
        Exec("update ADRESSEN set ADRESSE = 'GRUPPE', VARIANTE = 0 where TESNR = 10");
        Exec("update ADRESSEN set ADRESSE = 'GRUPPE', VARIANTE = 1 where TESNR in (11, 12)");
        Exec("update ADRESSEN set ADRESSE = 'BELEGT', VARIANTE = 0 where TESNR = 13");
    };
    // A marker for cases whose resulting number is not known beforehand. Such a code is checked by
    // its form and by how often it is stored.
    const QString free = QStringLiteral("<free>");
    struct Case {
        int subject;
        const char* typed;
        int answer;       // -1: no question expected
        bool lockedOther; // another user holds the first other variant
        // The number the question must be asked with: 1 is a taken code without variants, 2 a new
        // code with variants, 3 a taken code with variants. It is 0 where no question comes up.
        int fall;
        QString code; // the record's code afterwards ("<free>": a free numeric code)
        int variante;
        QString othersCode; // the other variants' stored code afterwards
        int othersVariante; // -1: as they were
    };
    // The answers add up: 10 accepts a taken code, 1 takes the other variants along, and 11 does
    // both. So 11 typed as BELEGT with answer 1 gets a free number shared by 10 and 12, while
    // answer 11 puts all three on BELEGT.
    const Case cases[] = {
        {5, "NEU", -1, false, 0, "NEU", 0, "", -1},
        {5, "BELEGT", 0, false, 1, free, 0, "", -1},
        {5, "BELEGT", 10, false, 1, "BELEGT", 1, "", -1},
        {10, "NEU", 1, false, 2, "NEU", 0, "NEU", -1},
        {10, "NEU", 0, false, 2, "NEU", 0, "GRUPPE", -1},
        {10, "NEU", 1, true, 2, "NEU", 0, "GRUPPE", -1},
        {11, "BELEGT", 0, false, 3, free, 1, "GRUPPE", -1},
        {11, "BELEGT", 1, false, 3, free, 1, free, 1},
        {11, "BELEGT", 10, false, 3, "BELEGT", 1, "GRUPPE", -1},
        {11, "BELEGT", 11, false, 3, "BELEGT", 1, "BELEGT", 1},
        {11, "BELEGT", 11, true, 3, "BELEGT", 1, "GRUPPE", -1},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.subject) + " " + c.typed + " " +
                                  std::to_string(c.answer) + (c.lockedOther ? " locked" : "");
        // Comes before the sheet is opened, so that the record is read from the restored rows.
        reset();
        ASSERT_NE(OpenOn(c.subject), nullptr);
        // Loaded afresh: the code the case before left in the record was never saved.
        Doc().SheetHost().RetargetAddressSheet(c.subject);
        ASSERT_EQ(Record().ADRESSE.trimmed(), Column("ADRESSE", c.subject).trimmed());
        // The rest of the group that shares the code. Address 5 has none.
        const QList<int> others = c.subject == 10   ? QList<int>{11, 12}
                                  : c.subject == 11 ? QList<int>{10, 12}
                                                    : QList<int>{};
        // One locked variant is enough to keep both others on their code. The address itself still
        // gets its new one.
        if (c.lockedOther)
            Exec(QStringLiteral("update ADRESSEN set SEMAPHORE = '%1' where TESNR = %2")
                     .arg(other, QString::number(others.first())));
        QList<int> asked;
        Page()->m_codeChangeAnswer = [&](int fall) {
            asked << fall;
            return c.answer;
        };
        const int shown = int(Shown().size());
        // A message is expected only when a variant is locked, so only then is an answer queued.
        if (c.lockedOther)
            services.messages.Answer({IDOK});
        Page()->SetDlgItemText(NavAdresse, QString::fromLatin1(c.typed));
        // Carries the page into the record and settles the code on the way, but does not save the
        // address. The checks below rely on that difference.
        ASSERT_EQ(Page()->StoreToRecord(c.subject), 1) << label;

        EXPECT_EQ(asked, c.answer < 0 ? QList<int>{} : QList<int>{c.fall}) << label;
        const QString code = Record().ADRESSE.trimmed();
        if (c.code == free) {
            EXPECT_EQ(Record().ADRESSE.size(), 18) << label;
            EXPECT_TRUE(CAnschrift::IsPlainNumber(code)) << label;
            // The address itself is not saved yet, so a free number is stored nowhere. Where the
            // others took it over it is found twice, for 10 and 12.
            EXPECT_EQ(Value(QStringLiteral("select count(*) from ADRESSEN where ADRESSE = '%1'")
                                .arg(Aligned(code))),
                      c.othersCode == free ? "2" : "0")
                << label;
        } else {
            EXPECT_EQ(code, c.code) << label;
        }
        EXPECT_EQ(Record().VARIANTE, c.variante) << label;
        // The other variants are written at once, the address itself with its save.
        for (int o : others) {
            const QString stored = Column("ADRESSE", o).trimmed();
            EXPECT_EQ(stored, c.othersCode == free ? code : c.othersCode) << label << " " << o;
            if (c.othersVariante >= 0) {
                // Address 10 was the first of its group with 0. Following 11 to another code makes
                // it a variant with 1.
                EXPECT_EQ(Column("VARIANTE", o), QString::number(c.othersVariante)) << label;
            }
            // The locked variant still carries the other user's name and is left out. The rest
            // must be free again, whether or not they were written.
            if (!c.lockedOther || o != others.first()) {
                EXPECT_EQ(Holder(o), QString()) << label << " " << o;
            }
        }
        // The stored code of the address is still the old one, since only its save would write the
        // new one.
        EXPECT_EQ(Column("ADRESSE", c.subject).trimmed(), c.subject == 5    ? "ALLEIN"
                                                          : c.subject == 10 ? "GRUPPE"
                                                                            : "GRUPPE")
            << label;
        // Counts from the number of messages before the step, because the list grows over all
        // cases.
        EXPECT_EQ(Shown().size() - shown, c.lockedOther ? 1 : 0) << label;
        if (c.lockedOther) {
            EXPECT_EQ(Shown().last(), Msg(737)) << label;
        }
        // The function refers to variables of this round, so it is taken away before they go out
        // of scope.
        Page()->m_codeChangeAnswer = nullptr;
        // A change left standing would bring up a question when the next case opens its address.
        Sheet()->SetModifiedFlag(false);
    }
}

TEST_P(AnschriftNavigationTest, TheCodeChangeAsksWithItsDialogAndSavesTheAnswer) {
    Exec("update ADRESSEN set ADRESSE = 'BELEGT' where TESNR = 13");
    LogOnUser(1);
    ASSERT_NE(OpenOn(5), nullptr);
    Page()->SetDlgItemText(NavAdresse, "BELEGT");
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            // A taken code of an address without variants: only the first box applies.
            EXPECT_TRUE(d.IsDlgItemEnabled(CDlgNummerAenderung::IDC_VARIANTE));
            EXPECT_FALSE(d.IsDlgItemEnabled(CDlgNummerAenderung::IDC_LOESEN));
        })
        .Press(CDlgNummerAenderung::IDC_FREIE_NUMMER)
        .Press(IDOK);
    // The click does not return while the dialog is open, so the script plays its steps during the
    // call. Steps it could not carry out are listed in problems.
    const CDialogScript::Run run = script.RunWhile([&] { Click(NavSpeichern); });
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    // Read from the database this time, as the click on the save button wrote the address along
    // with its new code.
    const QString code = Column("ADRESSE", 5);
    EXPECT_EQ(code.size(), 18);
    EXPECT_TRUE(CAnschrift::IsPlainNumber(code.trimmed())) << code.toStdString();

    // With another page shown the page is not asked and the code stays.
    Sheet()->SetActivePage(CDlgAdresse::PageKommunikation);
    Record().SetAdresse("ALT");
    // Returns 1 and leaves "ALT" alone even though BELEGT is taken, because the address page is
    // not the active one.
    EXPECT_EQ(Page()->ChangeAddressCode("BELEGT"), 1);
    EXPECT_EQ(Record().ADRESSE, "ALT");
}

// --- Links and the list of hits ----------------------------------------------------------------

TEST_P(AnschriftNavigationTest, LinksAreMadeThroughTheDialogAndTheLinkListOpensTheLinkedAddress) {
    // The shared name makes address 9 the single candidate for a link with address 4.
    Exec("update ADRESSEN set NAME = 'Zander' where TESNR in (4, 9)");
    LogOnUser(1);
    ASSERT_NE(OpenOn(4), nullptr);
    EXPECT_FALSE(Page()->IsDlgItemEnabled(NavVerknuepfungen));
    using Links = CDlgVerknuepfungen;
    CDialogScript link;
    link.Do([](CTesDialog& d) {
            auto* candidates = d.Item<CTesListBox>(Links::IDC_KANDIDATEN);
            // Stops the step if the list does not hold exactly one entry, before row 0 is
            // selected.
            ASSERT_EQ(candidates->count(), 1);
            candidates->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        })
        .Press(Links::IDC_VERKNUEPFEN)
        .Key(0, Qt::Key_Escape);
    EXPECT_TRUE(link.RunWhile([&] { Click(NavVerknuepfen); }).problems.isEmpty());
    // The page has taken over the new link by itself, without the address being opened again.
    EXPECT_EQ(Page()->m_linkNumbers, (QList<int32_t>{9}));
    EXPECT_TRUE(Page()->IsDlgItemEnabled(NavVerknuepfungen));
    // A link is stored once from each side, so both addresses find it under their own number.
    EXPECT_EQ(Value("select count(*) from TESLINKS where (NR = 4 and LTESNR = 9) or "
                    "(NR = 9 and LTESNR = 4)"),
              "2");

    // Closed without a choice, the list leaves the sheet where it was; a double click opens.
    CDialogScript escape;
    escape.Key(0, Qt::Key_Escape);
    EXPECT_TRUE(escape.RunWhile([&] { Click(NavVerknuepfungen); }).problems.isEmpty());
    EXPECT_EQ(Record().TESNR, 4);
    CDialogScript open;
    open.Do([](CTesDialog& d) {
        auto* view = d.Item<CTesListCtrl>(CDlgLinkListe::IDC_LINKS);
        ASSERT_EQ(view->GetItemCount(), 1);
        // The entry has to be current before the double click is reported, as the notification
        // itself names no row.
        view->setCurrentItem(view->topLevelItem(0));
        d.SendNotify(CDlgLinkListe::IDC_LINKS, Notify::DoubleClicked);
    });
    EXPECT_TRUE(open.RunWhile([&] { Click(NavVerknuepfungen); }).problems.isEmpty());
    EXPECT_EQ(Record().TESNR, 9);
    EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeEdit);
    // The list follows to the linked address, so the sheet and the current row stay together.
    EXPECT_EQ(Doc().List().CurrentTesNr(), 9);
    EXPECT_EQ(Sheet()->windowTitle(), Msg(127));

    // Undone from the other address: both rows go.
    CDialogScript unlink;
    unlink
        .Do([](CTesDialog& d) {
            auto* linked = d.Item<CTesListBox>(Links::IDC_VERKNUEPFT);
            ASSERT_EQ(linked->count(), 1);
            linked->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        })
        .Press(Links::IDC_AUFHEBEN)
        .Key(0, Qt::Key_Escape);
    EXPECT_TRUE(unlink.RunWhile([&] { Click(NavVerknuepfen); }).problems.isEmpty());
    // Counts the whole table, so neither of the two directions may be left behind.
    EXPECT_EQ(Value("select count(*) from TESLINKS"), "0");
    EXPECT_FALSE(Page()->IsDlgItemEnabled(NavVerknuepfungen));
    EXPECT_TRUE(Page()->m_linkNumbers.isEmpty());
}

TEST_P(AnschriftNavigationTest, TheLinkButtonsNeedTheRightAndAStoredAddressInEditMode) {
    // Must come before the logon, which reads the rights of the user's group.
    SetRight(162, false);
    LogOnUser(1);
    ASSERT_NE(OpenOn(4), nullptr);
    CDialogScript none;
    // A script with one step for a dialog that must not appear. If none opens, the step cannot be
    // played and is reported, so problems that are not empty are the success here.
    none.Key(0, Qt::Key_Escape);
    for (int id : {NavVerknuepfen, NavVerknuepfungen})
        EXPECT_FALSE(none.RunWhile([&] { Click(id); }).problems.isEmpty()) << id;
    Doc().OnAdresseNeu();
    RunPostedEvents();
    ASSERT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeNew);
    for (int id : {NavVerknuepfen, NavVerknuepfungen})
        EXPECT_FALSE(none.RunWhile([&] { Click(id); }).problems.isEmpty()) << id;
}

TEST_P(AnschriftNavigationTest, TheHitListPutsTheHitsOrTheFormsCriteriaIntoTheList) {
    // Three hits for the quick search. Address 13 has a street only, so it cannot turn up in the
    // second search by name and town.
    Exec("update ADRESSEN set STRASSE = 'Zwiebelgasse 1' where TESNR in (3, 13, 20)");
    Exec("update ADRESSEN set NAME = 'Zander', ORT = 'Kiel' where TESNR in (4, 9, 14)");
    // Overwrites the street of 9 and 14 only. Address 4 then matches name and town but not the
    // street, and must be missing from the result.
    Exec("update ADRESSEN set STRASSE = 'Hafen 1' where TESNR in (9, 14)");
    LogOnUser(1);
    Frame().QuickSearchCombo()->setEditText("zwiebelgasse");
    Doc().OnAdresseSuchen();
    RunPostedEvents();
    // A copy, as the search further down changes the sheet's own list of hits.
    const QList<uint32_t> hits = Sheet()->m_searchResults;
    ASSERT_EQ(hits.size(), 3);
    Click(NavTrefferliste);
    // Compared without sorting: the list takes over the hits in the order in which they were
    // found.
    EXPECT_EQ(Doc().List().AddressSelection(), hits);
    EXPECT_EQ(Doc().List().RowCount(), 3);

    // Without the statement of the hits, the form's criteria make the working search filter.
    Doc().SheetHost().SetSheetMode(2, 0, Record().TESNR);
    Doc().OnAdresseSuchen();
    RunPostedEvents();
    Page()->SetDlgItemText(NavStrasse, "Hafen");
    Page()->Item<QComboBox>(NavName)->setEditText("Zander");
    Page()->Item<QComboBox>(NavOrt)->setEditText("Kiel");
    Click(NavSpeichern);
    // In search mode the same button runs the search, and the three fields filled in above are
    // kept as the criteria.
    ASSERT_EQ(Page()->FilterFields().size(), 3);
    // With the statement gone the hits can no longer be taken from it, and the list has to be
    // built from the three criteria.
    Page()->m_strSearchSQL.clear();
    Click(NavTrefferliste);
    QList<uint32_t> selected = Doc().List().AddressSelection();
    // The list has an order of its own, which does not matter here, so the numbers are sorted
    // before they are compared.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QList<uint32_t>{9, 14}));
    // The filter is stored under the internal user and name, so it does not pass for one of the
    // user's own.
    EXPECT_EQ(Doc().Layouts().Evaluation()->USERNR1, CTesDoc::kInternalUser);
    EXPECT_EQ(Doc().Layouts().Evaluation()->NAME1, CTesDoc::kInternal);
}

// Instantiates the tests above for the backends, as a TEST_P by itself runs nothing.
TES_DB_TEST_SUITE(AnschriftNavigationTest);
