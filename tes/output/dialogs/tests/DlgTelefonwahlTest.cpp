// The dialling dialog: which numbers of the address are offered and under what name, that a
// protected number is shown but never dialled, and what OK and a double click hand to the call
// log, the shell and the contact history.

#include "OutputDialogTest.h"

#include "DlgTelefonwahl.h"
#include "FakeDialDocument.h"

#include <gtest/gtest.h>

namespace DlgTelefonwahlTestLocal {

using D = CDlgTelefonwahl;

// Not an empty text, so field 203 is listed like a filled number; the tests expect the dialog to
// tell it apart by its content.
const QString kProtected = QStringLiteral("** DATENSCHUTZ **");

// Gives each test the same six fields. The tests address the list by position, and the rows left
// are 0 for field 201, 1 for 203 (protected) and 2 for 206, so a change to the fields below moves
// the row numbers used further down.
class DlgTelefonwahlTest : public OutputDialogTest {
protected:
    void SetUp() override {
        OutputDialogTest::SetUp();
        // A fatal failure in the base SetUp() only leaves that function, so without this check the
        // lines below would go on with a logon that may not be there.
        if (HasFatalFailure())
            return;
        // Kinds 1 to 3 and 6 are dialled, 4 (e-mail) and 5 (web) are not.
        FixtureBuilder builder(raw, DialectOf(Kind()));
        ASSERT_TRUE(builder.AddCommunicationKinds()) << builder.LastError().toStdString();
        dial.texts = &texts;
        dial.db = logon->GetDB1();
        // A field code is 200 plus the kind. 202 is empty, 204 and 205 are filled but of kinds
        // that are not dialled, so both reasons for leaving out a row are covered.
        dial.fields = {{201, "089 123456"},       {202, ""},
                       {203, kProtected},         {204, "anna@tes.test"},
                       {205, "https://tes.test"}, {206, "+49 171 9876-5"}};
        // KOMM6 has no name in the field-name list.
        dial.captions = {{201, "Telefon"}, {202, "Telefax"}, {203, "Mobil"}, {204, "E-Mail"}};
        services.shell = TestShell();
    }
    // The dialog gets plain pointers to members of the fixture, and each new dialog needs them
    // before it is run.
    void Prepare(D& dialog) {
        dialog.m_pDoc = &dial;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
    }
    // Joins name and number in list order, so one comparison checks the texts, the number of rows
    // and their order.
    static QStringList Rows(CTesDialog& d) {
        auto* list = d.Item<CTesListCtrl>(D::IDC_NUMMERN);
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0) + " | " + list->GetItemText(row, 1);
        return rows;
    }

    FakeDialDocument dial;
};

TEST_P(DlgTelefonwahlTest, OffersTheFilledNumbersOfDialledKinds) {
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        D dialog;
        Prepare(dialog);
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(d.windowTitle(), Msg(806));
                EXPECT_EQ(d.GetDlgItemText(IDOK), CTextTable::ToWidgetCaption(Msg(809)));
                auto* list = d.Item<CTesListCtrl>(D::IDC_NUMMERN);
                EXPECT_EQ(list->headerItem()->text(0), Msg(807));
                EXPECT_EQ(list->headerItem()->text(1), Msg(808));
                // Three of the six fields remain. Field 206 has no caption, so its name is built
                // from message 658 and the kind number 6.
                EXPECT_EQ(Rows(d),
                          (QStringList{"Telefon | 089 123456", "Mobil | " + kProtected,
                                       CTextTable::Format(Msg(658), {"6"}) + " | +49 171 9876-5"}));
                // No row has been clicked yet.
                EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
            })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    }
    // Without an address the list stays empty and nothing can be dialled.
    dial.hasAddress = false;
    D dialog;
    Prepare(dialog);
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            // The double still holds all its field texts and only ReadCurrentAddress() returns
            // false, so the list must be empty because of that result.
            EXPECT_TRUE(Rows(d).isEmpty());
            EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
        })
        .Key(0, Qt::Key_Return)
        .Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    EXPECT_TRUE(dial.calls.isEmpty());
}

TEST_P(DlgTelefonwahlTest, AProtectedNumberIsNeverDialled) {
    D dialog;
    Prepare(dialog);
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            // Starts on a row that can be dialled, so that OK is enabled first and its loss on row
            // 1 really shows.
            ClickRow(d, D::IDC_NUMMERN, 0);
            EXPECT_TRUE(d.IsDlgItemEnabled(IDOK));
            // The protected row takes OK away again; its double click stays in the dialog.
            ClickRow(d, D::IDC_NUMMERN, 1);
            EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
            ClickRow(d, D::IDC_NUMMERN, 1, true);
            EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
        })
        .Key(0, Qt::Key_Return)
        .Press(IDCANCEL);
    const CDialogScript::Run run = script.RunModal(dialog);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(dial.calls.isEmpty());
    EXPECT_TRUE(dial.events.isEmpty());
    EXPECT_TRUE(services.shell.Opened().isEmpty());
}

TEST_P(DlgTelefonwahlTest, OkAndDoubleClickDialLogAndRecordTheNumber) {
    // The tel link drops the spaces and the hyphen but keeps a leading plus: "+49 171 9876-5"
    // becomes "tel:+4917198765". The log and the history expect the number as it is displayed.
    const struct {
        const char* how;
        int row;
        bool doubleClick;
        const char* number;
        const char* tel;
    } cases[] = {
        {"click and OK", 0, false, "089 123456", "tel:089123456"},
        {"double click", 2, true, "+49 171 9876-5", "tel:+4917198765"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The cases share the doubles, so without clearing them the second case would also find
        // the first one's call and event.
        dial.calls.clear();
        dial.events.clear();
        services.shell = TestShell();
        D dialog;
        Prepare(dialog);
        CDialogScript script;
        // The double click has to close the dialog with IDOK by itself, so the script presses OK
        // only after the single click.
        script.Do([&](CTesDialog& d) { ClickRow(d, D::IDC_NUMMERN, c.row, c.doubleClick); });
        if (!c.doubleClick)
            script.Press(IDOK);
        EXPECT_EQ(script.RunModal(dialog).result, IDOK);
        EXPECT_EQ(dialog.m_strNummer, QString::fromUtf8(c.number));
        EXPECT_EQ(dial.calls, QStringList{QString::fromUtf8(c.number)});
        // The leading 1 is the event type, which the double writes before the details.
        EXPECT_EQ(dial.events, QStringList{"1 " + QString::fromUtf8(c.number)});
        // Must be fatal, because first() on the next line needs an entry.
        ASSERT_EQ(services.shell.Opened().size(), 1);
        EXPECT_EQ(services.shell.Opened().first(), QUrl(QString::fromUtf8(c.tel)));
    }
}

TEST_P(DlgTelefonwahlTest, F1OpensTheDiallingTopic) {
    ExpectF1Opens<D>([this](D& dialog) { Prepare(dialog); }, "avwahl.htm");
}

TES_DB_TEST_SUITE(DlgTelefonwahlTest);

} // namespace DlgTelefonwahlTestLocal
