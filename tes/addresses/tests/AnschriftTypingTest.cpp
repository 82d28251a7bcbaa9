// The address page's combo boxes as a person types into them, on the shipped countries: the list
// opened by a click, text typed key by key, slowly or pasted, a town chosen from the list, the
// field left by Tab or by a click on another one; then "Speichern" and the stored row read back,
// in German and in English.

#include "SheetTestSupport.h"

#include "Anschrift.h"
#include "DlgAdresse.h"
#include "FocusComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A case is one trip through a combo box: Run resets address 5, opens the sheet, enters something
// in the way given by How, leaves the field as Leave says, saves and compares the stored row.
// Events go to the widget that has the focus or to the window, so the sheet must be active and the
// steps depend on where the step before left the focus.
class AnschriftTypingTest : public SheetTest {
protected:
    void CreateTables() override {
        SheetTest::CreateTables();
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        // The && stops at the first step that fails, so LastError belongs to that step.
        ASSERT_TRUE(builder.AddCountriesAndLabels() && builder.AddAddressDefaults())
            << builder.LastError().toStdString();
    }
    void TearDown() override {
        if (doc && Doc().AddressSheet())
            Doc().AddressSheet()->SetModifiedFlag(false);
        SheetTest::TearDown();
    }

    // For Choose the case's typed text names the list entry to click, and for Nothing it is not
    // used: the list is opened and the field left without any input.
    enum How { Keys, Slowly, Pasted, Choose, Nothing };
    enum Leave { ByTab, ByClickOnStreet, ByClickOnFirstName };
    struct Case {
        const char* name;
        int field;
        bool listOpen;
        How how;
        const char* typed;
        Leave leave;
        // The stored row: LANDKENNUNG, LAND, ORT, STRASSE, VORNAME, ANREDE.
        QStringList stored;
    };

    QWidget* Field(int id) { return Doc().AddressSheet()->Anschrift()->GetDlgItem(id); }
    // A click as the window system delivers it: to the sheet's window, where an open list takes
    // it first.
    void ClickAt(QWidget* target) {
        QWidget* window = target->window();
        const QPoint at = target->mapTo(window, QPoint(6, target->height() / 2));
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // The focus widget is asked for again at each key, because keys may have to go to the open
    // list or to the edit field.
    static void TypeKeys(const QString& text, bool slowly) {
        for (const QChar ch : text) {
            // As a keyboard sends it: the key of the capital letter, the typed character.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
            // Waits 100 ms longer than the interval within which Qt joins keys to one search text.
            // At an interval of 400 ms that is 500 ms, so every letter starts a new search in an
            // item view.
            if (slowly)
                QTest::qWait(QApplication::keyboardInputInterval() + 100);
        }
    }
    void Run(const Case& c) {
        // Puts the row back to the same start for each case, since the case before has saved its
        // own values into it. Postcode 51105 is the one the test has inserted towns for.
        Exec(QString::fromUtf8("update ADRESSEN set LANDKENNUNG = 'DEU', LAND = 'Deutschland', "
                               "PLZ = '51105', ORT = ' ', STRASSE = ' ', VORNAME = 'Anna', "
                               "ANREDE = 'Frau', ART = 1 where TESNR = 5"));
        ASSERT_TRUE(Doc().MoveToAddress(5, 0));
        Doc().OnAnschrift();
        RunPostedEvents();
        CDlgAdresse* sheet = Doc().AddressSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
        auto* combo = qobject_cast<CFocusComboBox*>(Field(c.field));
        ASSERT_NE(combo, nullptr);

        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(8, combo->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(combo->view()->isVisible()) << "the click opens the list";
        // Escape closes the list and is meant to leave the focus in the box, so that the text then
        // goes to the edit field.
        if (!c.listOpen)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        const QString typed = QString::fromUtf8(c.typed);
        switch (c.how) {
        case Keys:
        case Slowly:
            TypeKeys(typed, c.how == Slowly);
            break;
        case Pasted:
            QGuiApplication::clipboard()->setText(typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            break;
        case Choose: {
            const int index = combo->findText(typed);
            // Rejects -1, which means not found, and also 0, so that the click picks an entry
            // further down the list and not the first one.
            ASSERT_GT(index, 0);
            // visualRect gives viewport coordinates, which is why the click goes to the viewport
            // and not to the view.
            const QRect item = combo->view()->visualRect(combo->model()->index(index, 0));
            QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, item.center());
            break;
        }
        case Nothing:
            break;
        }
        switch (c.leave) {
        case ByTab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_FALSE(combo->hasFocus());
            break;
        case ByClickOnStreet:
            ClickAt(Field(CAnschrift::IDC_STRASSE));
            // The text goes to whatever has the focus. It reaches STRASSE only if the one click
            // has both closed the list and moved the focus, and the stored "Ring 1" is the proof.
            TypeKeys(QStringLiteral("Ring 1"), false);
            break;
        case ByClickOnFirstName:
            ClickAt(Field(CAnschrift::IDC_VORNAME));
            ASSERT_EQ(QApplication::focusWidget(), Field(CAnschrift::IDC_VORNAME));
            // Selects the "Anna" of the start row, so that typing replaces it and does not add to
            // it.
            qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
            TypeKeys(QString::fromUtf8("Änne"), false);
            break;
        }
        EXPECT_FALSE(combo->view()->isVisible());
        QTest::mouseClick(qobject_cast<QPushButton*>(Field(CAnschrift::IDC_SPEICHERN)),
                          Qt::LeftButton);
        RunPostedEvents();
        // The order must be that of Case::stored. Town and street are trimmed because the start
        // row holds a blank in them, which has to compare equal to an empty text.
        const QStringList row = {
            Value("select LANDKENNUNG from ADRESSEN where TESNR = 5"),
            Value("select LAND from ADRESSEN where TESNR = 5"),
            Value("select ORT from ADRESSEN where TESNR = 5").trimmed(),
            Value("select STRASSE from ADRESSEN where TESNR = 5").trimmed(),
            Value("select VORNAME from ADRESSEN where TESNR = 5"),
            Value("select ANREDE from ADRESSEN where TESNR = 5"),
        };
        EXPECT_EQ(row, c.stored);
        // The flag is cleared before the sheet is dropped, and the posted events are run
        // afterwards, so that the next case starts with a sheet of its own.
        sheet->SetModifiedFlag(false);
        Doc().DropAddressSheet();
        RunPostedEvents();
    }
};

TEST_P(AnschriftTypingTest, WhatIsTypedPastedOrChosenIsStored) {
    // Both towns begin with "Köln", the text typed in several cases. The stored town must stay
    // "Köln", so a completion to one of the entries would be noticed.
    Exec(QString::fromUtf8(
        "insert into PLZINT (ID, PLZ, ORT) values ('DEU', '51105', 'Köln-Poll')"));
    Exec(QString::fromUtf8(
        "insert into PLZINT (ID, PLZ, ORT) values ('DEU', '51105', 'Köln-Humboldt/Gremberg')"));
    // Fills in what most cases share: no street, first name "Anna" and salutation "Frau". A case
    // names a street or first name only if leaving the field types one.
    const auto row = [](const char* code, const char* country, const char* town,
                        const char* street = "", const char* firstName = "Anna") {
        return QStringList{code,   QString::fromUtf8(country),   QString::fromUtf8(town),
                           street, QString::fromUtf8(firstName), "Frau"};
    };
    using C = CAnschrift;
    const Case cases[] = {
        {"code typed into the open list", C::IDC_LANDKENNUNG, true, Keys, "AUT", ByTab,
         row("AUT", "Österreich", "")},
        {"code typed slowly, list closed", C::IDC_LANDKENNUNG, false, Slowly, "AUT",
         ByClickOnStreet, row("AUT", "Österreich", "", "Ring 1")},
        {"code pasted", C::IDC_LANDKENNUNG, true, Pasted, "CHE", ByTab, row("CHE", "Schweiz", "")},
        {"code not in the list", C::IDC_LANDKENNUNG, true, Keys, "XKX", ByClickOnFirstName,
         row("DEU", "Deutschland", "", "", "Änne")},
        {"name typed", C::IDC_LAND, true, Keys, "Österreich", ByTab, row("AUT", "Österreich", "")},
        {"name pasted, list closed", C::IDC_LAND, false, Pasted, "Türkei", ByClickOnStreet,
         row("TUR", "Türkei", "", "Ring 1")},
        {"town typed into the open list", C::IDC_ORT, true, Keys, "Köln", ByClickOnStreet,
         row("DEU", "Deutschland", "Köln", "Ring 1")},
        {"town pasted", C::IDC_ORT, true, Pasted, "Köln", ByTab, row("DEU", "Deutschland", "Köln")},
        {"town typed, list closed", C::IDC_ORT, false, Keys, "Köln", ByTab,
         row("DEU", "Deutschland", "Köln")},
        {"town chosen", C::IDC_ORT, true, Choose, "Köln-Humboldt/Gremberg", ByClickOnStreet,
         row("DEU", "Deutschland", "Köln-Humboldt/Gremberg", "Ring 1")},
        {"salutation's list left for the first name", C::IDC_ANREDE, true, Nothing, "",
         ByClickOnFirstName, row("DEU", "Deutschland", "", "", "Änne")},
    };
    LogOnUser();
    ASSERT_TRUE(Doc().IsFunctionAllowed(107));
    // The expected rows are the same for both languages, so the stored country name has to stay
    // "Österreich" even while the texts are English.
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (language == 2 ? " (English)" : " (German)"));
            Run(c);
            // A fatal assertion inside Run ends Run alone. Without this check the next case would
            // start on a sheet left half used.
            if (HasFatalFailure())
                return;
        }
    }
}

TES_DB_TEST_SUITE(AnschriftTypingTest);
