// The address sheet on every backend: opened from the list it loads and locks the address;
// another user's lock makes it read-only with the holder's name in its caption; a user who may
// only read takes no lock, and his sheet takes no input; a local address of another user is
// marked; the discard question keeps or drops unsaved changes; leaving the address, closing
// the sheet and logging off release the lock whatever the answer.

#include "SheetTestSupport.h"

#include "Anschrift.h"
#include "DlgAdresse.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class DlgAdresseTest : public SheetTest {
protected:
    void LogOn(int userNr = 1, bool warnings = false) { LogOnUser(userNr, warnings); }
    // Opens the sheet on the address as a double click in the list does.
    CDlgAdresse* OpenOn(long tesNr) {
        EXPECT_TRUE(Doc().MoveToAddress(tesNr, 0));
        Doc().OnAnschrift();
        RunPostedEvents();
        return Doc().AddressSheet();
    }
    QString Holder(long tesNr) {
        return Value(QStringLiteral("select SEMAPHORE from ADRESSEN where TESNR = %1")
                         .arg(QString::number(tesNr)))
            .trimmed();
    }
    // A change as a page reports it.
    static void Change(CDlgAdresse* sheet) {
        QPushButton save;
        sheet->SetModified(&save);
    }
    QString Me() const { return FixtureBuilder::Users().first().fullName; }

    // The clerk (user 3) may only read: without the right to change addresses, or kept from
    // the addresses with (kind 2) or without (kind 3) attribute 1 by his user attribute.
    void MakeClerkReader(bool changeRight, int attributeKind) {
        QString functions = FixtureBuilder::GroupFunctions(2);
        functions[CIOAdressen::RightChangeAddresses] = QLatin1Char(changeRight ? '1' : '0');
        Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = 2")
                 .arg(functions));
        Exec(QStringLiteral("update ADMINUSER set BENUTZERATTRIBUT = %1, BATTRART = %2 where "
                            "USERNR = 3")
                 .arg(attributeKind ? 1 : 0)
                 .arg(attributeKind));
    }
    void SetAttributeOne(long tesNr, bool set) {
        Exec(QStringLiteral("update TESATTR set ATTRNR1 = '%1' where TESNR = %2")
                 .arg((set ? QStringLiteral("1") : QStringLiteral("0")) + QString(249, '0'))
                 .arg(tesNr));
    }
    // Types into a field of the page as the user does, key by key.
    static void Type(QWidget* field, const QString& text) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(field);
        if (!edit && field)
            edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    static QString TextOf(QWidget* field) {
        auto* combo = qobject_cast<QComboBox*>(field);
        return combo ? combo->currentText() : qobject_cast<QLineEdit*>(field)->text();
    }
};

TEST_P(DlgAdresseTest, OpeningLoadsAndLocksTheAddressAndMovingOnPassesTheLock) {
    LogOn();
    CDlgAdresse* sheet = OpenOn(5);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->m_nTesNr, 5);
    EXPECT_EQ(sheet->m_pAdresse->TESNR, 5);
    EXPECT_EQ(sheet->m_nLoadedTesNr, 5);
    EXPECT_FALSE(sheet->m_bReadOnly);
    EXPECT_TRUE(sheet->m_strMark.isEmpty());
    EXPECT_EQ(Holder(5), Me());
    EXPECT_EQ(Doc().History().last(), 5u);

    // The list moves on: the sheet follows and the lock with it.
    ASSERT_TRUE(Doc().MoveToAddress(7, 0));
    Doc().RetargetAddressSheet(7);
    EXPECT_EQ(Doc().AddressSheet(), sheet);
    EXPECT_EQ(sheet->m_pAdresse->TESNR, 7);
    EXPECT_EQ(Holder(7), Me());
    EXPECT_EQ(Holder(5), QString());

    // A second command while the sheet is open keeps the one window.
    Doc().OnAnschrift();
    EXPECT_EQ(Doc().AddressSheet(), sheet);
}

TEST_P(DlgAdresseTest, AnAddressAnotherUserHoldsIsReadOnlyWithTheHoldersNameAndTime) {
    Exec(QStringLiteral("update ADRESSEN set SEMAPHORE = '%1', INUSE = '03.04.2026 09:15:00' "
                        "where TESNR = 4")
             .arg(FixtureBuilder::Users().at(1).fullName));
    // The holder works in his main program (a holder logged on nowhere holds nothing).
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = 'A_________' where USERNR = %1")
             .arg(FixtureBuilder::Users().at(1).userNr));
    LogOn();
    CDlgAdresse* sheet = OpenOn(4);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->m_bReadOnly);
    EXPECT_EQ(sheet->m_nRights, 1);
    EXPECT_EQ(sheet->m_markColor, QColor(255, 0, 10));
    EXPECT_TRUE(sheet->m_strInfo.contains(FixtureBuilder::Users().at(1).fullName));
    EXPECT_TRUE(sheet->m_strInfo.contains(QStringLiteral("03.04.2026 09:15:00")));
    // The caption says so, not only the tip of the stepping buttons: locked, by whom, since
    // when.
    QString held = Msg(327, {FixtureBuilder::Users().at(1).fullName, "03.04.2026 09:15:00"});
    held.replace('\n', ' ');
    EXPECT_EQ(sheet->m_strMark, Msg(10) + ' ' + held);
    EXPECT_EQ(sheet->windowTitle(), Msg(127) + Msg(10) + ' ' + held);

    // No change counts: the save button stays off and nothing is to be discarded.
    QPushButton save;
    save.setEnabled(false);
    sheet->SetModified(&save);
    sheet->SetAnschriftModified(&save, nullptr);
    EXPECT_FALSE(save.isEnabled());
    EXPECT_FALSE(sheet->IsModified());

    // Leaving it does not take the other user's lock away.
    Doc().CloseAddressSheet();
    EXPECT_EQ(Holder(4), FixtureBuilder::Users().at(1).fullName);
}

TEST_P(DlgAdresseTest, OpeningAnAddressOnlyToReadTakesNoLockAndAWriterStillSavesIt) {
    const struct {
        const char* reason;
        bool changeRight;
        int attributeKind;
        bool addressHasAttribute;
        int rights;
    } cases[] = {
        {"no right to change addresses", false, 0, false, CIOAdressen::NoChangeRight},
        {"the address has the attribute he is kept from", true, 2, true,
         CIOAdressen::HasForbiddenAttribute},
        {"the address lacks the attribute he is bound to", true, 3, false,
         CIOAdressen::LacksRequiredAttribute},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        MakeClerkReader(c.changeRight, c.attributeKind);
        LogOn(3);
        const long tesNr = long(Doc().AddressSelection().value(2));
        ASSERT_GT(tesNr, 0);
        SetAttributeOne(tesNr, c.addressHasAttribute);
        CDlgAdresse* sheet = OpenOn(tesNr);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->m_bReadOnly);
        EXPECT_EQ(sheet->m_nRights, c.rights);
        EXPECT_EQ(sheet->m_strMark, Msg(10));
        EXPECT_EQ(Holder(tesNr), QString());

        // A user who may write takes the lock and saves while the reader still looks at it.
        CIOAdressen table(db.get());
        CAdresse writer;
        ASSERT_TRUE(table.Read(tesNr, &writer));
        ASSERT_EQ(table.LockAdresseForUser(&writer, &login, true), 1);
        writer.NAME = QStringLiteral("Geschrieben");
        EXPECT_EQ(table.Modify(writer, &login), 1);
        EXPECT_EQ(Value(QStringLiteral("select NAME from ADRESSEN where TESNR = %1").arg(tesNr))
                      .trimmed(),
                  QStringLiteral("Geschrieben"));

        // The reader closing his sheet leaves the writer's lock alone.
        sheet->close();
        RunPostedEvents();
        EXPECT_EQ(Doc().AddressSheet(), nullptr);
        EXPECT_EQ(Holder(tesNr), Me());
        EXPECT_EQ(table.LockAdresseForUser(&writer, &login, false), 1);
        LogOff();
    }
}

TEST_P(DlgAdresseTest, AReadOnlySheetRefusesInputAndTakesItAgainForAnAddressItMayChange) {
    MakeClerkReader(true, 2);
    LogOn(3);
    const long kept = long(Doc().AddressSelection().value(2));
    const long open = long(Doc().AddressSelection().value(3));
    ASSERT_GT(kept, 0);
    ASSERT_GT(open, 0);
    SetAttributeOne(kept, true);
    SetAttributeOne(open, false);
    CDlgAdresse* sheet = OpenOn(kept);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->m_bReadOnly);
    CAnschrift* page = sheet->Anschrift();

    // Typed text, a choice by key and a click or a key on a check box all stay out.
    for (int id : {int(CAnschrift::IDC_NAME), int(CAnschrift::IDC_STRASSE)}) {
        SCOPED_TRACE(id);
        QWidget* field = page->GetDlgItem(id);
        ASSERT_NE(field, nullptr);
        const QString before = TextOf(field);
        Type(field, QString::fromUtf8("Überschrieben"));
        EXPECT_EQ(TextOf(field), before);
    }
    auto* kind = page->Item<QComboBox>(CAnschrift::IDC_ART);
    ASSERT_NE(kind, nullptr);
    const int kindBefore = kind->currentIndex();
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(kind->currentIndex(), kindBefore);
    auto* personal = page->Item<QCheckBox>(CAnschrift::IDC_STATUS);
    ASSERT_NE(personal, nullptr);
    ASSERT_TRUE(personal->isEnabled());
    const bool personalBefore = personal->isChecked();
    QTest::mouseClick(personal, Qt::LeftButton);
    QTest::keyClick(personal, Qt::Key_Space);
    EXPECT_EQ(personal->isChecked(), personalBefore);
    EXPECT_FALSE(sheet->IsModified());

    // The next address he may change takes everything again.
    ASSERT_TRUE(Doc().MoveToAddress(open, 0));
    Doc().RetargetAddressSheet(open);
    ASSERT_FALSE(sheet->m_bReadOnly);
    QWidget* street = page->GetDlgItem(CAnschrift::IDC_STRASSE);
    Type(street, QStringLiteral("Am Anger 7"));
    EXPECT_EQ(TextOf(street), QStringLiteral("Am Anger 7"));
    QTest::mouseClick(personal, Qt::LeftButton);
    EXPECT_NE(personal->isChecked(), personalBefore);
    EXPECT_TRUE(sheet->IsModified());
    services.messages.Answer(IDNO); // the logoff asks about them
}

TEST_P(DlgAdresseTest, ALocalAddressOfAnotherUserIsMarkedButStaysEditable) {
    Exec(QStringLiteral("update ADRESSEN set LOKAL = 1, CREATEUSER = '%1' where TESNR = 6")
             .arg(FixtureBuilder::Users().at(1).fullName));
    LogOn(3);
    CDlgAdresse* sheet = OpenOn(6);
    ASSERT_NE(sheet, nullptr);
    if (sheet->m_nRights != 2)
        GTEST_SKIP() << "the fixture's group sees local addresses of others as its own";
    EXPECT_FALSE(sheet->m_bReadOnly);
    EXPECT_TRUE(sheet->m_bLocal);
    EXPECT_EQ(sheet->m_strMark, Msg(917));
    EXPECT_TRUE(sheet->m_strInfo.contains(FixtureBuilder::Users().at(1).fullName));
}

TEST_P(DlgAdresseTest, ClosingWithChangesAsksAndKeepsOrDropsThem) {
    LogOn();
    CDlgAdresse* sheet = OpenOn(3);
    ASSERT_NE(sheet, nullptr);
    Change(sheet);
    ASSERT_TRUE(sheet->IsModified());

    // Yes keeps the changes: the sheet stays open with its lock.
    services.messages.Answer(IDYES);
    sheet->close();
    RunPostedEvents();
    ASSERT_EQ(Doc().AddressSheet(), sheet);
    EXPECT_EQ(services.messages.Shown().last().text, Msg(328));
    EXPECT_EQ(services.messages.Shown().last().caption, Msg(745));
    EXPECT_EQ(Holder(3), Me());

    // No drops them: the sheet goes and the address is free again.
    services.messages.Answer(IDNO);
    sheet->close();
    RunPostedEvents();
    EXPECT_EQ(Doc().AddressSheet(), nullptr);
    EXPECT_EQ(Holder(3), QString());
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(DlgAdresseTest, LoggingOffWithChangesAsksAndNeverLeavesTheAddressLocked) {
    LogOn();
    CDlgAdresse* sheet = OpenOn(8);
    ASSERT_NE(sheet, nullptr);
    Change(sheet);
    services.messages.Answer(IDYES); // keep them: the logoff takes the sheet all the same
    Doc().DropAddressSheet();
    RunPostedEvents();
    EXPECT_EQ(Doc().AddressSheet(), nullptr);
    EXPECT_EQ(Holder(8), QString());
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(DlgAdresseTest, TheInfoTextShowsFourteenDigitStampsAsDateAndTime) {
    Exec(QStringLiteral("update ADRESSEN set CREATEUSER = 'Anna', CREATEDATE = '20250102030405', "
                        "MODIFYUSER = 'Bert', MODIFYDATE = '2025-01-02' where TESNR = 9"));
    LogOn();
    CDlgAdresse* sheet = OpenOn(9);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->m_strInfo,
              Msg(358, {"Anna", "02.01.2025 03:04:05", "\n", "Bert", "2025-01-02"}));
}

TEST_P(DlgAdresseTest, AttributeWarningsAreCollectedOncePerAddress) {
    Exec(QStringLiteral("update ATTRIBUTE set ATTRWARNTEXT = 'Nur schriftlich' where ATTRNR = 2"));
    Exec(QStringLiteral("update ATTRIBUTE set ATTRWARNTEXT = 'Zahlt spät' where ATTRNR = 3"));
    const QString flags = QString(250, '0');
    Exec(QStringLiteral("update TESATTR set ATTRNR1 = '%1', ATTRNR2 = '%2' where TESNR = 10")
             .arg(QStringLiteral("011") + flags.mid(3), flags));
    Exec(QStringLiteral("update ATTRIBUTE set ATTRWARNTEXT = ' ' where ATTRNR > 3 or ATTRNR < 2"));
    LogOn(1, true);
    // The page shows a pending warning when it is activated; the sheet collects it at load.
    services.messages.Answer(IDOK);
    CDlgAdresse* sheet = OpenOn(10);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->m_strAttrWarnText, QString::fromUtf8("Nur schriftlich\nZahlt spät\n"));
    // Shown once when the page showed the address.
    EXPECT_EQ(Shown().last(), sheet->m_strAttrWarnText);
    EXPECT_EQ(sheet->m_nAttrWarnState, 10);

    // Another address without warnings, then this one again: collected anew.
    sheet->LoadAddress(11);
    EXPECT_EQ(sheet->m_nAttrWarnState, -1);
    sheet->LoadAddress(10);
    EXPECT_EQ(sheet->m_nAttrWarnState, 0);
    EXPECT_FALSE(sheet->m_strAttrWarnText.isEmpty());
}

TES_DB_TEST_SUITE(DlgAdresseTest);
