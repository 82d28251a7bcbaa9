// The event comment dialog on every backend: a comment and a process written into the user's
// own rows of an event, the address's personal text of the process stored, shown again and
// removed, and another user's event refused without a write.

#include "DlgVorgangKommentar.h"

#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "history/IOAkten.h"
#include "history/IOInfoData.h"
#include "testing/DataTestFixture.h"

namespace DlgVorgangKommentarTestLocal {
using CommentDlg = CDlgVorgangKommentar;
} // namespace DlgVorgangKommentarTestLocal

using namespace DlgVorgangKommentarTestLocal;

class DlgVorgangKommentarTest : public DataTest {
protected:
    void CreateTables() override {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups() &&
                    builder.AddCommunicationKinds() && builder.AddAttributes(2) &&
                    builder.AddAddresses(4, 7, 2))
            << builder.LastError().toStdString();
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetUserNr(me.userNr);
        login.SetVollerName(me.fullName);
        Exec("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (3, 'Messe', 'Frühjahr')");
        Exec("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (5, 'Umzug', ' ')");
        // Event 100 of the user for addresses 1 and 2; event 200 of user 2 for address 1 in the
        // same second as the user's event 200 for address 2.
        AddRow(100, 1, 1);
        AddRow(100, 2, 1);
        AddRow(200, 1, 2, "fremd");
        AddRow(200, 2, 1, "eigen");
        AddRow(300, 1, 2);
        history =
            std::make_unique<CInfoData>(&login, db.get(), CTesCommonObj::NoRowLocks, 40000000);
        files = std::make_unique<CIOAkten>(&login, db.get(), CTesCommonObj::LockRows, 5000);
    }
    void TearDown() override {
        files.reset();
        history.reset();
        DataTest::TearDown();
    }
    void AddRow(int nr, int tesNr, int user, const char* komment = " ") {
        Exec(QStringLiteral("insert into INFODATA (NR, CREATEUSER, CREATEDATE, MODIFYUSER, "
                            "MODIFYDATE, TESNR, TYPE, STUFE, USERNR, VORGANG, DATUM, DETAILS, "
                            "KOMMENT) values (%1, 'u', '20260301101112', 'u', '20260301101112', "
                            "%2, 1, 1, %3, -1, '20260301101112', '0221', '%4')")
                 .arg(QString::number(nr), QString::number(tesNr), QString::number(user),
                      QString::fromUtf8(komment)));
    }
    void Prepare(CommentDlg& d, int nr, int tesNr = 1) {
        d.m_pTexts = &texts;
        d.m_pLogIn = &login;
        d.m_nEventNr = nr;
        d.m_source = {history.get(),
                      files.get(),
                      tesNr,
                      {-1, 3, 5},
                      {texts.GetMsgText(1013), "Messe", "Umzug"}};
    }
    QString Rows(const QString& where) {
        return Value("select count(*) from INFODATA where " + where);
    }
    QString Akte(int process, int tesNr) {
        return Value(QStringLiteral("select AKTEBEZ from AKTEN where NR = %1 and TESNR = %2")
                         .arg(QString::number(process), QString::number(tesNr)));
    }
    CDialogScript::Run Run(CommentDlg& dialog, const CDialogScript& script) {
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
        return run;
    }

    std::unique_ptr<CInfoData> history;
    std::unique_ptr<CIOAkten> files;
};

TEST_P(DlgVorgangKommentarTest, CommentProcessAndPersonalTextAreStoredAndShownAgain) {
    const QString comment = QStringLiteral("Rückruf bei O'Neill");
    CommentDlg first;
    Prepare(first, 100);
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetWindowText(), texts.GetMsgText(1008));
            EXPECT_EQ(d.GetDlgItemText(CommentDlg::IDC_AKTE_BOX), "Persönlicher Vorgang");
            // No process yet: the first entry, and no personal text to edit.
            EXPECT_EQ(d.Item<CTesComboBox>(CommentDlg::IDC_VORGANG)->GetCurSel(), 0);
            EXPECT_FALSE(d.IsDlgItemEnabled(CommentDlg::IDC_AKTE));
            EXPECT_EQ(d.FocusedId(), CommentDlg::IDC_KOMMENT);
        })
        .SetText(CommentDlg::IDC_KOMMENT, comment)
        .Select(CommentDlg::IDC_VORGANG, 1)
        .Do([&](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(CommentDlg::IDC_AKTE)); })
        .SetText(CommentDlg::IDC_AKTE, QStringLiteral("Stand 'B7'"))
        .Press(IDOK);
    EXPECT_EQ(Run(first, script).result, IDOK);
    // Every row of the event for the user; the other user's event of that number untouched.
    EXPECT_EQ(Rows("NR = 100 and VORGANG = 3"), "2");
    EXPECT_EQ(Value("select KOMMENT from INFODATA where NR = 100 and TESNR = 2"), comment);
    EXPECT_EQ(Akte(3, 1), "Stand 'B7'");
    EXPECT_EQ(Value("select count(*) from AKTEN"), "1");

    // Another event of the address in that process shows the text; emptying it removes it.
    AddRow(400, 1, 1, "zweites");
    Exec("update INFODATA set VORGANG = 3 where NR = 400");
    CommentDlg second;
    Prepare(second, 400);
    CDialogScript again;
    again
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(CommentDlg::IDC_KOMMENT), "zweites");
            EXPECT_EQ(d.Item<CTesComboBox>(CommentDlg::IDC_VORGANG)->GetCurSel(), 1);
            EXPECT_TRUE(d.IsDlgItemEnabled(CommentDlg::IDC_AKTE));
            EXPECT_EQ(d.GetDlgItemText(CommentDlg::IDC_AKTE), "Stand 'B7'");
        })
        .SetText(CommentDlg::IDC_AKTE, QString())
        .Press(IDOK);
    EXPECT_EQ(Run(second, again).result, IDOK);
    EXPECT_EQ(Value("select count(*) from AKTEN"), "0");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(DlgVorgangKommentarTest, BackToNoProcessAndCancelKeepNoPersonalText) {
    Exec("update INFODATA set VORGANG = 5, KOMMENT = 'alt' where NR = 100");
    Exec("insert into AKTEN (NR, TESNR, AKTEBEZ) values (5, 1, 'Kisten')");
    {
        // Cancel writes nothing, whatever was typed.
        CommentDlg dialog;
        Prepare(dialog, 100);
        CDialogScript script;
        script.SetText(CommentDlg::IDC_KOMMENT, QStringLiteral("neu"))
            .SetText(CommentDlg::IDC_AKTE, QString())
            .Press(IDCANCEL);
        EXPECT_EQ(Run(dialog, script).result, IDCANCEL);
        EXPECT_EQ(Rows("NR = 100 and KOMMENT = 'alt' and VORGANG = 5"), "2");
        EXPECT_EQ(Akte(5, 1), "Kisten");
    }
    CommentDlg dialog;
    Prepare(dialog, 100);
    CDialogScript script;
    script.Select(CommentDlg::IDC_VORGANG, 0)
        .Do([&](CTesDialog& d) {
            EXPECT_FALSE(d.IsDlgItemEnabled(CommentDlg::IDC_AKTE));
            EXPECT_TRUE(d.GetDlgItemText(CommentDlg::IDC_AKTE).isEmpty());
        })
        .Press(IDOK);
    EXPECT_EQ(Run(dialog, script).result, IDOK);
    EXPECT_EQ(Rows("NR = 100 and VORGANG = -1 and KOMMENT = 'alt'"), "2");
    // The file of the process the event left belongs to the address, not to the event.
    EXPECT_EQ(Akte(5, 1), "Kisten");
}

TEST_P(DlgVorgangKommentarTest, AnotherUsersEventIsRefusedWithoutAWrite) {
    CommentDlg dialog;
    Prepare(dialog, 300);
    services.messages.Answer(IDOK);
    const CDialogScript::Run run = CDialogScript().RunModal(dialog);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_TRUE(dialog.Refused());
    EXPECT_EQ(Shown(), QStringList{texts.GetMsgText(1005)});
    EXPECT_EQ(Rows("NR = 300 and KOMMENT = ' ' and VORGANG = -1"), "1");

    // An event of the same second by the user and another user: the user's own row is the one
    // shown and written.
    CommentDlg own;
    Prepare(own, 200, 2);
    CDialogScript script;
    script.Do([&](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(CommentDlg::IDC_KOMMENT), "eigen"); })
        .SetText(CommentDlg::IDC_KOMMENT, QStringLiteral("geändert"))
        .Select(CommentDlg::IDC_VORGANG, 2)
        .Press(IDOK);
    EXPECT_EQ(Run(own, script).result, IDOK);
    EXPECT_FALSE(own.Refused());
    EXPECT_EQ(Rows("NR = 200 and USERNR = 1 and VORGANG = 5"), "1");
    EXPECT_EQ(Value("select KOMMENT from INFODATA where NR = 200 and USERNR = 2"), "fremd");
    EXPECT_EQ(Value("select VORGANG from INFODATA where NR = 200 and USERNR = 2"), "-1");
}

TES_DB_TEST_SUITE(DlgVorgangKommentarTest);
