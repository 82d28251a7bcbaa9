// Opening and closing the address sheet by the program's keys on every backend: a sheet that
// nothing changed closes without the question, however it was opened; a page command without a
// current address opens no sheet; a sheet opened anew, and an open sheet's list as it opens,
// offers the lookup rows added meanwhile;
// closing a sheet leaves the keys on the list at the address edited or made; and no key of the
// menus is given to two commands, in either language.

#include "TesTestSupport.h"

#include "Anschrift.h"
#include "CommandMenus.h"
#include "DlgAdresse.h"
#include "TesCommands.h"
#include "TesView.h"
#include "TextTable.h"
#include "address/Adresse.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <map>

class SheetOpenCloseTest : public TesProgramTest {
protected:
    CDlgAdresse* Sheet() { return Doc().SheetHost().AddressSheet(); }
    // A key pressed on the address list, where the user works between sheets.
    void PressOnList(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The menus' keys reach the window that is active, as the closed sheet leaves it.
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        Frame().View()->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : static_cast<QWidget*>(&Frame()),
                        key, modifiers);
        RunPostedEvents();
    }
    // The sheet closed as by its title bar; the texts the user was shown on the way.
    QStringList CloseSheet() {
        const qsizetype before = Shown().size();
        Sheet()->close();
        RunPostedEvents();
        return Shown().mid(before);
    }
    static QString Text(int number, int language) {
        CTextTable reference;
        reference.Fill();
        reference.SetLanguage(language);
        return reference.GetMsgText(number);
    }
};

TEST_P(SheetOpenCloseTest, ANewAddressFromAClipboardThatGaveNothingClosesWithoutAsking) {
    LogOnUser();
    const struct {
        const char* clipboard;
        bool recognised;
    } cases[] = {
        {"", false},
        {"   \n\n  ", false},
        {"Frau Eva Roth\nRingstr. 2\n12345 Musterstadt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        services.clipboard.SetText(QString::fromUtf8(c.clipboard));
        PressOnList(Qt::Key_Q, Qt::ControlModifier);
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_EQ(Sheet()->m_nMode, int(CDlgAdresse::ModeNew));
        EXPECT_EQ(Sheet()->IsModified(), c.recognised);
        if (c.recognised) {
            // What the clipboard gave counts as typed: the question keeps it, "No" drops it.
            services.messages.Answer(IDNO);
            EXPECT_EQ(CloseSheet(), QStringList{Msg(328)});
        } else {
            EXPECT_EQ(CloseSheet(), QStringList());
        }
        EXPECT_EQ(Sheet(), nullptr);
    }
}

TEST_P(SheetOpenCloseTest, APageCommandWithoutACurrentAddressOpensNoSheet) {
    LogOnUser();
    const struct {
        Qt::Key key;
        int page;
    } pages[] = {
        {Qt::Key_A, CDlgAdresse::PageAnschrift}, {Qt::Key_K, CDlgAdresse::PageKommunikation},
        {Qt::Key_T, CDlgAdresse::PageAttribute}, {Qt::Key_N, CDlgAdresse::PageNotizen},
        {Qt::Key_B, CDlgAdresse::PageBanketc},   {Qt::Key_O, CDlgAdresse::PageObjekte}};
    for (int language : {1, 2}) {
        if (language == 2) {
            ASSERT_TRUE(Frame().Menus()->Trigger(TesCommands::ID_ENGLISCH));
        }
        for (const auto& p : pages) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", page " << p.page);
            // As after the logon and after deleting the marked addresses: no current address.
            // The user is told, and no sheet of no address opens.
            Doc().List().ClearCurrentRowMark();
            Doc().List().SetCurrentTesNr(0);
            const qsizetype before = Shown().size();
            services.messages.Answer(IDOK);
            PressOnList(p.key, Qt::AltModifier);
            EXPECT_EQ(Sheet(), nullptr);
            EXPECT_EQ(Shown().mid(before), QStringList{Text(1049, language)});

            // The current address gives the page its address.
            const long tesNr = long(Doc().List().AddressSelection().at(2));
            ASSERT_TRUE(Doc().List().MoveToAddress(tesNr, 0));
            PressOnList(p.key, Qt::AltModifier);
            ASSERT_NE(Sheet(), nullptr);
            EXPECT_EQ(Sheet()->GetActiveIndex(), p.page);
            EXPECT_EQ(Sheet()->m_pAdresse->TESNR, tesNr);
            EXPECT_EQ(CloseSheet(), QStringList());
        }
    }
}

// Rows the defaults program added while the program runs reach a sheet opened afterwards, as
// new output formats reach the output menu.
TEST_P(SheetOpenCloseTest, ASheetOpenedAnewOffersTheLookupRowsAddedMeanwhile) {
    LogOnUser();
    Exec(QStringLiteral("insert into VGANREDEN (ANREDENR, BANR, ANREDEBEZ) values (97, 1, "
                        "'Exzellenz')"));
    Exec(QStringLiteral("insert into LKZL (ID, KENNZ, VAZ, LAND, WINDOWSPOINTER, POSTFACHNAME, "
                        "STRASSENKONV, ORTKONV, PFPLZ, PFORT, GKPLZ, GKORT) values ('XKX', '', "
                        "'', 'Kosovo', 0, '', '', '0', '0', '0', '0', '0')"));
    ASSERT_TRUE(Doc().List().MoveToAddress(long(Doc().List().AddressSelection().at(0)), 0));
    const QString status = Frame().PaneLabel(CMainFrame::MessagePane)->text();
    PressOnList(Qt::Key_A, Qt::AltModifier);
    ASSERT_NE(Sheet(), nullptr);
    CAnschrift* page = Sheet()->Anschrift();
    const struct {
        int id;
        const char* text;
    } offered[] = {{CAnschrift::IDC_ANREDE, "Exzellenz"},
                   {CAnschrift::IDC_LANDKENNUNG, "XKX"},
                   {CAnschrift::IDC_LAND, "Kosovo"}};
    for (const auto& o : offered) {
        auto* combo = qobject_cast<QComboBox*>(page->GetDlgItem(o.id));
        ASSERT_NE(combo, nullptr) << o.id;
        EXPECT_GE(combo->findText(QString::fromUtf8(o.text)), 0) << o.text;
    }
    // Opening a sheet names no list in the status line.
    EXPECT_EQ(Frame().PaneLabel(CMainFrame::MessagePane)->text(), status);
    EXPECT_EQ(CloseSheet(), QStringList());
}

// Rows added meanwhile by the defaults program reach a sheet that is open when the user opens
// the list; what the sheet shows stays, and nothing counts as changed.
TEST_P(SheetOpenCloseTest, AnOpenSheetOffersTheRowsAddedMeanwhileWhenItsListOpens) {
    LogOnUser();
    ASSERT_TRUE(Doc().List().MoveToAddress(5, 0));
    PressOnList(Qt::Key_A, Qt::AltModifier);
    ASSERT_NE(Sheet(), nullptr);
    CAnschrift* page = Sheet()->Anschrift();
    const auto combo = [page](int id) { return qobject_cast<QComboBox*>(page->GetDlgItem(id)); };
    Sheet()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Sheet()));
    Exec(QStringLiteral("insert into VGANREDEN (ANREDENR, BANR, ANREDEBEZ) values (97, 1, "
                        "'Exzellenz')"));
    Exec(QStringLiteral("insert into LKZL (ID, KENNZ, VAZ, LAND, WINDOWSPOINTER, POSTFACHNAME, "
                        "STRASSENKONV, ORTKONV, PFPLZ, PFORT, GKPLZ, GKORT) values ('XKX', '', "
                        "'', 'Kosovo', 0, '', '', '0', '0', '0', '0', '0')"));
    const struct {
        int clicked;
        const char* added;
        int alsoId; // a field that shows the same table
        const char* alsoAdded;
    } cases[] = {{CAnschrift::IDC_ANREDE, "Exzellenz", 0, nullptr},
                 {CAnschrift::IDC_LAND, "Kosovo", CAnschrift::IDC_LANDKENNUNG, "XKX"}};
    const int fields[] = {CAnschrift::IDC_ANREDE, CAnschrift::IDC_LANDKENNUNG,
                          CAnschrift::IDC_LAND};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        QComboBox* clicked = combo(c.clicked);
        ASSERT_NE(clicked, nullptr);
        EXPECT_LT(clicked->findText(QString::fromUtf8(c.added)), 0);
        QStringList shown;
        for (int id : fields)
            shown << combo(id)->currentText();
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(8, clicked->height() / 2));
        QApplication::processEvents();
        EXPECT_GE(clicked->findText(QString::fromUtf8(c.added)), 0);
        if (c.alsoAdded) {
            EXPECT_GE(combo(c.alsoId)->findText(QString::fromUtf8(c.alsoAdded)), 0);
        } else {
            // Only the list opened is read again.
            EXPECT_LT(combo(CAnschrift::IDC_LAND)->findText(QStringLiteral("Kosovo")), 0);
        }
        clicked->hidePopup();
        QApplication::processEvents();
        QStringList after;
        for (int id : fields)
            after << combo(id)->currentText();
        EXPECT_EQ(after, shown);
        EXPECT_FALSE(Sheet()->IsModified());
    }
    EXPECT_EQ(CloseSheet(), QStringList());
}

// Qt fires neither of two actions that share a key: every key of the menus belongs to one command.
TEST_P(SheetOpenCloseTest, EveryKeyOfTheMenusRunsOneCommandInBothLanguages) {
    LogOnUser();
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        if (language == 2) {
            ASSERT_TRUE(Frame().Menus()->Trigger(TesCommands::ID_ENGLISCH));
        }
        std::map<QString, QString> owners;
        for (QAction* action : Frame().findChildren<QAction*>()) {
            for (const QKeySequence& key : action->shortcuts()) {
                const QString name = key.toString();
                const auto [at, fresh] = owners.emplace(name, action->text());
                EXPECT_TRUE(fresh) << name.toStdString() << ": " << at->second.toStdString()
                                   << " and " << action->text().toStdString();
            }
        }
        EXPECT_FALSE(owners.empty());
    }
}

// Closing the sheet gives the keys back to the list, on the address the sheet showed or, after
// a new address was saved, on the one it made: the list's keys move on from there at once and
// Alt+A opens that address again. Every key goes to the focused widget, as the user's does.
TEST_P(SheetOpenCloseTest, ClosingTheSheetLeavesTheListTheKeysOnTheAddressEditedOrMade) {
    LogOnUser();
    const QList<uint32_t> selection = Doc().List().AddressSelection();
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        RunPostedEvents();
    };
    const auto onSheet = [this] {
        ASSERT_NE(Sheet(), nullptr);
        Sheet()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Sheet()));
    };
    const auto backOnList = [this] {
        ASSERT_EQ(Sheet(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        EXPECT_EQ(QApplication::focusWidget(), Frame().View());
    };

    ASSERT_TRUE(Doc().List().MoveToAddress(long(selection.at(2)), 0));
    PressOnList(Qt::Key_A, Qt::AltModifier);
    ASSERT_NO_FATAL_FAILURE(onSheet());
    key(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(backOnList());
    EXPECT_EQ(Doc().List().CurrentTesNr(), long(selection.at(2)));
    key(Qt::Key_Down);
    EXPECT_EQ(Doc().List().CurrentTesNr(), long(selection.at(3)));

    key(Qt::Key_Insert, Qt::AltModifier);
    ASSERT_NO_FATAL_FAILURE(onSheet());
    ASSERT_EQ(Sheet()->m_nMode, int(CDlgAdresse::ModeNew));
    QWidget* firma = Sheet()->Anschrift()->GetDlgItem(CAnschrift::IDC_FIRMA);
    QTest::mouseClick(firma, Qt::LeftButton, {}, QPoint(6, firma->height() / 2));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zeta Werke"));
    key(Qt::Key_Return);
    const long made = Value(QStringLiteral("select max(TESNR) from ADRESSEN")).toInt();
    EXPECT_FALSE(selection.contains(uint32_t(made)));
    // The sheet goes on with the next new address, which the list does not have.
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Sheet()->m_nMode, int(CDlgAdresse::ModeNew));
    key(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(backOnList());
    EXPECT_EQ(Doc().List().CurrentTesNr(), made);
    key(Qt::Key_A, Qt::AltModifier);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Sheet()->m_nMode, int(CDlgAdresse::ModeEdit));
    EXPECT_EQ(long(Sheet()->m_pAdresse->TESNR), made);
    EXPECT_EQ(StripBlanked(Sheet()->m_pAdresse->FIRMA), QStringLiteral("Zeta Werke"));
    EXPECT_EQ(CloseSheet(), QStringList());
}

TES_DB_TEST_SUITE(SheetOpenCloseTest);
