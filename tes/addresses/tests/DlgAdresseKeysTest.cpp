// The address sheet from the keyboard, keys sent to the focused field of the shown sheet: Enter
// searches or saves through the page's main button and never presses a mode button, Tab goes
// round every control of a page in its order and changes nothing, Escape closes an open list as
// it was and the sheet from any control, with the question of unsaved changes and of typed input
// no button took, and Alt with a letter shows a page of the sheet or does nothing, but never
// types into a field.

#include "SheetTestSupport.h"

#include "Anschrift.h"
#include "Banketc.h"
#include "DialogKeys.h"
#include "DlgAdresse.h"
#include "Kommunikation.h"
#include "Notizen.h"
#include "Objekte.h"
#include "Schema.h"
#include "TesListBox.h"
#include "address/Adresse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace DlgAdresseKeysTestLocal {

using A = CAnschrift;

class DlgAdresseKeysTest : public SheetTest {
protected:
    // The shipped countries, so that the country code has a list to open.
    void CreateTables() override {
        SheetTest::CreateTables();
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddCountriesAndLabels()) << builder.LastError().toStdString();
    }
    void TearDown() override {
        if (doc && Doc().AddressSheet())
            Doc().AddressSheet()->SetModifiedFlag(false);
        SheetTest::TearDown();
    }

    CDlgAdresse* Sheet() { return Doc().AddressSheet(); }
    QWidget* Field(int page, int id) { return Sheet()->GetPage(page)->GetDlgItem(id); }

    // The sheet as the menu commands open it, its window active as the user's is.
    void Open(int mode, int page = CDlgAdresse::PageAnschrift) {
        if (Sheet()) {
            Sheet()->SetModifiedFlag(false);
            Doc().DropAddressSheet();
            RunPostedEvents();
        }
        if (mode == CDlgAdresse::ModeSearch) {
            Doc().OnAdresseSuchen();
        } else if (mode == CDlgAdresse::ModeNew) {
            Doc().OnAdresseNeu();
        } else {
            ASSERT_TRUE(Doc().MoveToAddress(5, 0));
            Doc().OnAddressPage(page);
        }
        RunPostedEvents();
        ASSERT_NE(Sheet(), nullptr);
        Sheet()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Sheet()));
    }
    // A click into the field, the caret at the end of its text; a list the click opened is
    // closed again.
    static void ClickInto(QWidget* field, bool keepList = false) {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(6, qMin(field->height() / 2, 10)));
        QApplication::processEvents();
        if (keepList)
            return;
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->view()->isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    }
    // The texts of the message boxes shown since the count was taken.
    QStringList ShownSince(qsizetype count) const { return Shown().mid(count); }
    // The widget the keys go to: the focused one, in an open list the list. Where the platform
    // hands the window back late after a list closed, the sheet's focused field.
    QWidget* FocusedField() {
        if (QWidget* focus = QApplication::focusWidget())
            return focus;
        QWidget* window = QApplication::activeWindow();
        if (window && window->isVisible() && window->focusWidget())
            return window->focusWidget();
        return Sheet() ? Sheet()->focusWidget() : nullptr;
    }
    // The page's control that holds the widget (a box's edit part or open list included).
    static QWidget* ControlAround(const CTesPropertyPage* page, QWidget* widget) {
        for (QWidget* up = widget; up; up = up->parentWidget()) {
            if (up->parentWidget() == page && page->GetDlgCtrlID(up) != 0)
                return up;
        }
        return nullptr;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(FocusedField(), key, modifiers);
        QApplication::processEvents();
    }
    QString Stored(const char* column) {
        return Value(QStringLiteral("select %1 from ADRESSEN where TESNR = 5")
                         .arg(QLatin1String(column)))
            .trimmed();
    }
};

TEST_P(DlgAdresseKeysTest, EnterSearchesOrSavesThroughTheMainButtonAndKeepsTheMode) {
    Exec("update ADRESSEN set NAME = 'Meier' where TESNR in (9, 10)");
    Exec("update ADRESSEN set VORNAME = 'Florian' where TESNR = 5");
    LogOnUser();
    const QString count = Value("select count(*) from ADRESSEN");
    struct Case {
        const char* what;
        int mode;
        int page;
        int field;
        const char* typed;
        std::function<void()> check;
        int answers = 0; // message boxes the case answers with OK
    };
    qsizetype shown = 0;
    const Case cases[] = {
        {"search: the typed name is searched", CDlgAdresse::ModeSearch, 0, A::IDC_NAME, "meier",
         [&] {
             EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeSearch);
             QList<uint32_t> hits = Sheet()->m_searchResults;
             std::sort(hits.begin(), hits.end());
             EXPECT_EQ(hits, QList<uint32_t>({9, 10}));
             EXPECT_TRUE(Sheet()->m_bSearchResults);
         }},
        {"search: an empty form finds nothing", CDlgAdresse::ModeSearch, 0, A::IDC_NAME, "",
         [&] {
             EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeSearch);
             EXPECT_EQ(ShownSince(shown), QStringList{texts.GetMsgText(449)});
         },
         1},
        {"edit: nothing changed, nothing happens", CDlgAdresse::ModeEdit, 0, A::IDC_VORNAME, "",
         [&] {
             EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeEdit);
             EXPECT_EQ(Sheet()->m_pAdresse->TESNR, 5);
             EXPECT_EQ(TypedText(Field(0, A::IDC_VORNAME)), "Florian");
             EXPECT_EQ(ShownSince(shown), QStringList());
         }},
        {"edit: the changed first name is saved", CDlgAdresse::ModeEdit, 0, A::IDC_VORNAME, "a",
         [&] {
             EXPECT_EQ(Stored("VORNAME"), "Floriana");
             EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeEdit);
             EXPECT_FALSE(Sheet()->IsModified());
             EXPECT_EQ(ShownSince(shown), QStringList());
         }},
        {"new: the address is saved and the next one starts", CDlgAdresse::ModeNew, 0, A::IDC_NAME,
         "Neumann",
         [&] {
             EXPECT_EQ(Value("select count(*) from ADRESSEN where NAME = 'Neumann'"), "1");
             EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeNew);
             EXPECT_EQ(TypedText(Field(0, A::IDC_NAME)), QString());
         }},
        {"bank page: the changed bank is saved", CDlgAdresse::ModeEdit, CDlgAdresse::PageBanketc,
         CBanketc::IDC_BANK1, "Sparkasse",
         [&] {
             EXPECT_EQ(Value("select BANK1 from TESBANK where TESNR = 5").trimmed(), "Sparkasse");
             EXPECT_EQ(Sheet()->GetActiveIndex(), CDlgAdresse::PageBanketc);
             EXPECT_FALSE(Sheet()->IsModified());
         }},
        {"notes page: Enter is a new line of the note", CDlgAdresse::ModeEdit,
         CDlgAdresse::PageNotizen, CNotizen::IDC_NOTIZ, "Anruf",
         [&] {
             Key(Qt::Key_R);
             EXPECT_EQ(TypedText(Field(CDlgAdresse::PageNotizen, CNotizen::IDC_NOTIZ)), "Anruf\nr");
             EXPECT_EQ(Sheet()->GetActiveIndex(), CDlgAdresse::PageNotizen);
             // The note typed and not kept is dropped when the sheet goes.
             services.messages.Answer(IDNO);
         }},
    };
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (language == 2 ? " (English)" : " (German)"));
            Exec("delete from ADRESSEN where NAME = 'Neumann'");
            Exec("update ADRESSEN set VORNAME = 'Florian' where TESNR = 5");
            Exec("update TESBANK set BANK1 = ' ' where TESNR = 5");
            Open(c.mode, c.page);
            if (HasFatalFailure())
                return;
            shown = Shown().size();
            for (int i = 0; i < c.answers; ++i)
                services.messages.Answer(IDOK);
            ClickInto(Field(c.page, c.field));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
            Key(Qt::Key_Return);
            RunPostedEvents();
            ASSERT_NE(Sheet(), nullptr);
            c.check();
        }
    }
    EXPECT_EQ(Value("select count(*) from ADRESSEN where NAME <> 'Neumann'"), count);
}

TEST_P(DlgAdresseKeysTest, EnterWithoutAChangeKeepsEveryPageAndEscapeClosesTheSheet) {
    LogOnUser();
    for (int page : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(page);
        Open(CDlgAdresse::ModeEdit, page);
        // Nothing changed: Enter in the first field leaves the sheet as it is.
        Key(Qt::Key_Return);
        RunPostedEvents();
        ASSERT_NE(Sheet(), nullptr);
        EXPECT_EQ(Sheet()->GetActiveIndex(), page);
        EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeEdit);
        Key(Qt::Key_Escape);
        RunPostedEvents();
        EXPECT_EQ(Sheet(), nullptr);
    }
    Open(CDlgAdresse::ModeEdit);
    ClickInto(Field(0, A::IDC_VORNAME));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    services.messages.Answer(IDYES); // keep the change
    Key(Qt::Key_Escape);
    RunPostedEvents();
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(services.messages.Shown().last().text, Msg(328));
    EXPECT_TRUE(TypedText(Field(0, A::IDC_VORNAME)).endsWith('x'));
    EXPECT_TRUE(Sheet()->IsModified());
}

TEST_P(DlgAdresseKeysTest, AltWithALetterShowsAPageOrDoesNothingButNeverTypes) {
    Exec("update ADRESSEN set VORNAME = 'Florian', LANDKENNUNG = 'DEU' where TESNR = 5");
    LogOnUser();
    const struct {
        const char* what;
        int page;
        int field;
        bool listOpen;
        Qt::Key key;
        int pageAfter;
    } cases[] = {
        {"first name, a page's key", 0, A::IDC_VORNAME, false, Qt::Key_B, CDlgAdresse::PageBanketc},
        {"first name, no command", 0, A::IDC_VORNAME, false, Qt::Key_X, 0},
        {"street, the own page's key", 0, A::IDC_STRASSE, false, Qt::Key_A, 0},
        {"country code", 0, A::IDC_LANDKENNUNG, false, Qt::Key_A, 0},
        {"country code, its list open", 0, A::IDC_LANDKENNUNG, true, Qt::Key_A, 0},
        {"bank", CDlgAdresse::PageBanketc, CBanketc::IDC_BANK1, false, Qt::Key_K,
         CDlgAdresse::PageKommunikation},
        {"note text", CDlgAdresse::PageNotizen, CNotizen::IDC_NOTIZ, false, Qt::Key_B,
         CDlgAdresse::PageBanketc},
        {"note text, no command", CDlgAdresse::PageNotizen, CNotizen::IDC_NOTIZ, false, Qt::Key_Q,
         CDlgAdresse::PageNotizen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(CDlgAdresse::ModeEdit, c.page);
        if (HasFatalFailure())
            return;
        QWidget* field = Field(c.page, c.field);
        ClickInto(field, c.listOpen);
        const QString before = TypedText(field);
        // Only what the keys do counts: opening the country list may count as a change.
        const bool modified = Sheet()->IsModified();
        if (c.listOpen) {
            ASSERT_TRUE(qobject_cast<QComboBox*>(field)->view()->isVisible());
        }
        Key(c.key, Qt::AltModifier);
        Key(c.key, Qt::AltModifier | Qt::ShiftModifier);
        if (c.listOpen)
            Key(Qt::Key_Escape);
        EXPECT_EQ(TypedText(field), before);
        EXPECT_EQ(Sheet()->IsModified(), modified);
        EXPECT_EQ(Sheet()->GetActiveIndex(), c.pageAfter);
        // A page shown by its key has the focus.
        EXPECT_TRUE(Sheet()->GetActivePage()->isAncestorOf(QApplication::focusWidget()));
    }
}

// The controls the user can reach on the page now, in the page's order: its tab stops that
// are shown and enabled.
QList<int> ReachableControls(const CTesPropertyPage& page) {
    QList<int> ids;
    for (const ControlTemplate& control : page.Template().controls) {
        const QWidget* w = page.GetDlgItem(control.id);
        if ((control.style & Ctl::TabStop) && w && w->isEnabled() && w->isVisibleTo(&page))
            ids << control.id;
    }
    return ids;
}

TEST_P(DlgAdresseKeysTest, TabGoesRoundEveryControlOfEveryPageAndChangesNothing) {
    // The country's name is not stored: the page shows it for the code.
    Exec("update ADRESSEN set LANDKENNUNG = 'DEU', LAND = ' ' where TESNR = 5");
    LogOnUser();
    QStringList columns;
    for (const SchemaColumn& column : Schema::Builtin().Table("ADRESSEN")->columns)
        columns << column.name;
    const auto storedRow = [&] {
        QStringList row;
        for (const QString& column : columns)
            row << Value(QStringLiteral("select %1 from ADRESSEN where TESNR = 5").arg(column));
        return row;
    };
    const QStringList before = storedRow();
    const struct {
        int mode;
        int page;
    } cases[] = {
        {CDlgAdresse::ModeEdit, CDlgAdresse::PageAnschrift},
        {CDlgAdresse::ModeEdit, CDlgAdresse::PageKommunikation},
        {CDlgAdresse::ModeEdit, CDlgAdresse::PageAttribute},
        {CDlgAdresse::ModeEdit, CDlgAdresse::PageNotizen},
        {CDlgAdresse::ModeEdit, CDlgAdresse::PageBanketc},
        {CDlgAdresse::ModeEdit, CDlgAdresse::PageObjekte},
        {CDlgAdresse::ModeNew, CDlgAdresse::PageAnschrift},
        {CDlgAdresse::ModeSearch, CDlgAdresse::PageAnschrift},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", page " << c.page);
        Open(c.mode, c.page);
        if (HasFatalFailure())
            return;
        CTesPropertyPage* page = Sheet()->GetPage(c.page);
        const QList<int> reachable = ReachableControls(*page);
        page->GotoFirstTabStop();
        QApplication::processEvents();
        QList<int> walked;
        for (int step = 0; step <= reachable.size(); ++step) {
            QWidget* focus = FocusedField();
            const int id = page->GetDlgCtrlID(ControlAround(page, focus));
            if (!walked.isEmpty() && id == walked.first())
                break;
            walked << id;
            QTest::keyClick(FocusedField(), Qt::Key_Tab);
            QApplication::processEvents();
            // Where a list that opened with the focus took the window's activation along when it
            // closed, the window gets it back, and with it the focus that the field was given.
            if (!QApplication::focusWidget()) {
                Sheet()->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(Sheet()));
            }
            // Past the page's last control the focus goes to the page tabs and on to the first.
            if (!ControlAround(page, FocusedField()))
                QTest::keyClick(FocusedField(), Qt::Key_Tab);
        }
        EXPECT_EQ(walked, reachable);
        EXPECT_FALSE(Sheet()->IsModified());
        EXPECT_FALSE(Sheet()->HoldsUntakenInput());
        // Unchanged, the sheet closes without a question.
        const qsizetype shown = Shown().size();
        Key(Qt::Key_Escape);
        RunPostedEvents();
        EXPECT_EQ(Sheet(), nullptr);
        EXPECT_EQ(ShownSince(shown), QStringList());
        EXPECT_EQ(storedRow(), before);
    }
}

TEST_P(DlgAdresseKeysTest, EscapeClosesTheUnchangedSheetFromEveryControl) {
    LogOnUser();
    for (int page : {0, 1, 2, 3, 4, 5}) {
        Open(CDlgAdresse::ModeEdit, page);
        if (HasFatalFailure())
            return;
        const QList<int> reachable = ReachableControls(*Sheet()->GetPage(page));
        for (int id : reachable) {
            SCOPED_TRACE(testing::Message() << "page " << page << ", control " << id);
            if (!Sheet())
                Open(CDlgAdresse::ModeEdit, page);
            if (HasFatalFailure())
                return;
            Sheet()->GetPage(page)->GotoDlgCtrl(id);
            QApplication::processEvents();
            // A list that opened with the focus closes first.
            if (auto* combo = qobject_cast<QComboBox*>(Field(page, id));
                combo && combo->view()->isVisible())
                Key(Qt::Key_Escape);
            Key(Qt::Key_Escape);
            RunPostedEvents();
            EXPECT_EQ(Sheet(), nullptr);
        }
    }
}

// Escape from any control: an open list closes as it was opened, a closed one passes the key
// to the sheet, and the sheet asks before it drops a change or typed input that no button took
// yet. Enter in the number field inserts the number.
TEST_P(DlgAdresseKeysTest, EscapeMeansTheSameFromEveryControlAndAsksForUntakenInput) {
    Exec("update ADRESSEN set LANDKENNUNG = 'DEU', LAND = 'Deutschland', ANREDE = 'Herr' "
         "where TESNR = 5");
    Exec("update TESKOMM set KOMM5 = ' ' where TESNR = 5");
    LogOnUser();
    const auto chooseInternet = [this] {
        ClickInto(Field(CDlgAdresse::PageKommunikation, CKommunikation::IDC_MEDIUM));
        Key(Qt::Key_I);
        ClickInto(Field(CDlgAdresse::PageKommunikation, CKommunikation::IDC_NUMMER));
        QTest::keyClicks(FocusedField(), QStringLiteral("www.tes.de"));
    };
    const auto listed = [this] {
        auto* list = qobject_cast<CTesListBox*>(
            Field(CDlgAdresse::PageKommunikation, CKommunikation::IDC_LISTE));
        QStringList rows;
        for (int i = 0; list && i < list->GetCount(); ++i)
            rows << list->GetText(i).section(QLatin1Char('\t'), 1);
        return rows;
    };
    struct Case {
        const char* what;
        int page;
        int field;
        bool listOpen;
        std::function<void()> keys;
        bool asks; // Escape asks message 328
        std::function<void()> check = [] {};
    };
    const Case cases[] = {
        {"country name, typed into its open list, Escape", 0, A::IDC_LAND, true,
         [this] {
             QTest::keyClicks(FocusedField(), QStringLiteral("No"));
             Key(Qt::Key_Escape);
             EXPECT_EQ(TypedText(Field(0, A::IDC_LAND)), "Deutschland");
             EXPECT_EQ(TypedText(Field(0, A::IDC_LANDKENNUNG)), "DEU");
         },
         false},
        {"country name, typed into its open list, Enter", 0, A::IDC_LAND, true,
         [this] {
             QTest::keyClicks(FocusedField(), QStringLiteral("No"));
             Key(Qt::Key_Return);
             EXPECT_NE(TypedText(Field(0, A::IDC_LAND)), "Deutschland");
             EXPECT_NE(TypedText(Field(0, A::IDC_LANDKENNUNG)), "DEU");
         },
         true},
        {"kind, moved through its open list, Escape", 0, A::IDC_ART, true,
         [this] {
             const QString kind = TypedText(Field(0, A::IDC_ART));
             Key(Qt::Key_Down);
             Key(Qt::Key_Down);
             Key(Qt::Key_Escape);
             EXPECT_EQ(TypedText(Field(0, A::IDC_ART)), kind);
         },
         false},
        {"salutation", 0, A::IDC_ANREDE, false, [] {}, false},
        {"profession", 0, A::IDC_BERUF, false, [] {}, false},
        {"country name", 0, A::IDC_LAND, false, [] {}, false},
        {"country code", 0, A::IDC_LANDKENNUNG, false, [] {}, false},
        {"salutation after a change of the first name", 0, A::IDC_ANREDE, false,
         [this] {
             ClickInto(Field(0, A::IDC_VORNAME));
             QTest::keyClicks(FocusedField(), QStringLiteral("x"));
             ClickInto(Field(0, A::IDC_ANREDE));
         },
         true},
        {"number typed, not inserted", CDlgAdresse::PageKommunikation, CKommunikation::IDC_LISTE,
         false, chooseInternet, true,
         [&] {
             EXPECT_EQ(listed().count(QStringLiteral("www.tes.de")), 0);
             EXPECT_EQ(TypedText(Field(CDlgAdresse::PageKommunikation, CKommunikation::IDC_NUMMER)),
                       "www.tes.de");
         }},
        {"number typed before a kind is chosen", CDlgAdresse::PageKommunikation,
         CKommunikation::IDC_NUMMER, false,
         [this] { QTest::keyClicks(FocusedField(), QStringLiteral("0331 2345")); }, true,
         [&] {
             EXPECT_EQ(TypedText(Field(CDlgAdresse::PageKommunikation, CKommunikation::IDC_NUMMER)),
                       "0331 2345");
             // Kept: the kind chosen now, which has no entry yet, takes it; Enter inserts it.
             ClickInto(Field(CDlgAdresse::PageKommunikation, CKommunikation::IDC_MEDIUM));
             Key(Qt::Key_I);
             EXPECT_EQ(TypedText(Field(CDlgAdresse::PageKommunikation, CKommunikation::IDC_NUMMER)),
                       "0331 2345");
             ClickInto(Field(CDlgAdresse::PageKommunikation, CKommunikation::IDC_NUMMER));
             Key(Qt::Key_Return);
             EXPECT_EQ(listed().count(QStringLiteral("0331 2345")), 1);
         }},
        {"number inserted by Enter", CDlgAdresse::PageKommunikation, CKommunikation::IDC_LISTE,
         false,
         [&] {
             chooseInternet();
             Key(Qt::Key_Return);
             EXPECT_EQ(listed().count(QStringLiteral("www.tes.de")), 1);
             EXPECT_TRUE(Sheet()->IsModified());
             EXPECT_FALSE(Sheet()->HoldsUntakenInput());
         },
         true},
        {"note typed without Neu", CDlgAdresse::PageNotizen, CNotizen::IDC_NOTIZ, false,
         [this] { QTest::keyClicks(FocusedField(), QStringLiteral("Anruf")); }, true},
        {"document comment typed without Ändern", CDlgAdresse::PageObjekte, CObjekte::IDC_LISTE,
         false,
         [this] {
             auto* list =
                 qobject_cast<QTreeWidget*>(Field(CDlgAdresse::PageObjekte, CObjekte::IDC_LISTE));
             ASSERT_NE(list, nullptr);
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->topLevelItem(0)).center());
             ClickInto(Field(CDlgAdresse::PageObjekte, CObjekte::IDC_KOMMENTAR));
             QTest::keyClicks(FocusedField(), QStringLiteral(" neu"));
         },
         true},
    };
    Exec("insert into TESDOKS (TESNR, DOKNR, STUFE, PRIVAT, NOTIZ, PATH, FILENAME, VORLAGE, "
         "WVUSERNR, CREATEUSER, MODIFYUSER, CREATEDATE, MODIFYDATE) values (5, 1, 5, 0, "
         "'Angebot', '/tmp/', 'angebot.txt', '99991231', 0, 'Martina Müller', 'Martina Müller', "
         "'01.02.2026 10:00:00', '01.02.2026 10:00:00')");
    const QString stored = Value("select count(*) from TESNOTIZ where TESNR = 5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(CDlgAdresse::ModeEdit, c.page);
        if (HasFatalFailure())
            return;
        ClickInto(Field(c.page, c.field), c.listOpen);
        c.keys();
        const qsizetype shown = Shown().size();
        // Kept: the sheet stays with what was typed.
        if (c.asks)
            services.messages.Answer(IDYES);
        Key(Qt::Key_Escape);
        RunPostedEvents();
        if (c.asks) {
            EXPECT_EQ(ShownSince(shown), QStringList{Msg(328)});
            ASSERT_NE(Sheet(), nullptr);
            c.check();
            // Dropped: the sheet closes and nothing is written.
            services.messages.Answer(IDNO);
            Key(Qt::Key_Escape);
            RunPostedEvents();
        } else {
            EXPECT_EQ(ShownSince(shown), QStringList());
        }
        EXPECT_EQ(Sheet(), nullptr);
        EXPECT_EQ(Value("select KOMM5 from TESKOMM where TESNR = 5").trimmed(), "");
        EXPECT_EQ(Value("select LAND from ADRESSEN where TESNR = 5"), "Deutschland");
        EXPECT_EQ(Value("select count(*) from TESNOTIZ where TESNR = 5"), stored);
        EXPECT_EQ(Value("select NOTIZ from TESDOKS where TESNR = 5").trimmed(), "Angebot");
    }
}

TES_DB_TEST_SUITE(DlgAdresseKeysTest);

} // namespace DlgAdresseKeysTestLocal
