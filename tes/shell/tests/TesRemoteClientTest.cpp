// A program in C, linked against the client library, fetching e-mail addresses from the running
// main program as a mail program's macro would: those of the red addresses, those the user
// marks in the overview list, the one the user finds with the search; and the message when no
// main program runs. The document answers inside the test while the client waits.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "BusClient.h"
#include "DialogScript.h"
#include "DlgAdressSuche.h"
#include "DlgUeberblick.h"
#include "OverviewClick.h"
#include "TesDialog.h"
#include "TesListCtrl.h"
#include "address/AdressCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QTableView>
#include <QTest>

namespace {

const QString kStartMessage =
    QStringLiteral("Sie müssen Tessaro zuerst starten und einen Adressenstamm öffnen!");

BusClientRun RunDemo(const QString& command) {
    return RunBusClient(QDir(QCoreApplication::applicationDirPath()).filePath("tesremote_demo"),
                        {command});
}

} // namespace

TEST(TesRemoteNotRunningTest, WithoutTheMainProgramTheClientSaysToStartIt) {
    for (const char* command : {"copy", "liste", "suche"}) {
        SCOPED_TRACE(command);
        const BusClientRun run = RunDemo(QLatin1String(command));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.contains(kStartMessage)) << run.err.toStdString();
    }
}

class TesRemoteClientTest : public TesProgramTest {
protected:
    bool WithFieldNames() const override { return true; }
    QList<uint32_t> Rows() { return Doc().Logon().Cache()->Ids().mid(0, Doc().List().RowCount()); }

    // Every listed address gets an e-mail entry of its own in the preferred e-mail field, but
    // the rows named; the entries by row (1-based).
    QStringList GiveEmails(const QList<int>& without) {
        const int field = Doc().Logon().m_preferredKommFields.value(0);
        [&] { ASSERT_GE(field, 201); }();
        if (field < 201)
            return {};
        QStringList emails;
        const QList<uint32_t> rows = Rows();
        for (int row = 1; row <= rows.size(); ++row) {
            const QString email =
                without.contains(row) ? QString() : QStringLiteral("zeile%1@example.org").arg(row);
            Exec(QStringLiteral("update TESKOMM set KOMM%1 = '%2' where TESNR = %3")
                     .arg(QString::number(field - 200),
                          email.isEmpty() ? QStringLiteral(" ") : email,
                          QString::number(rows[row - 1])));
            emails << email;
        }
        return emails;
    }
    void Check(const CDialogScript::Run& run) {
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    }
};

TEST_P(TesRemoteClientTest, TheRedAddressesEmailsInListOrderSkippingOneWithout) {
    LogOnUser();
    ASSERT_NE(app->Automation(), nullptr);
    const QStringList emails = GiveEmails({2});
    Doc().List().ListModel()->MarkRows(1, 3, true);
    BusClientRun run = RunDemo(QStringLiteral("copy"));
    EXPECT_EQ(run.out, emails[0] + ';' + emails[2] + ';') << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    Doc().List().ListModel()->ClearMarks();
    run = RunDemo(QStringLiteral("copy"));
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.contains(QStringLiteral("Sie haben keine Adressen rot markiert!")))
        << run.err.toStdString();

    // Logged off: nothing, and nothing said.
    Doc().Logout();
    run = RunDemo(QStringLiteral("copy"));
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST_P(TesRemoteClientTest, TheAddressesTheUserMarksInTheOverview) {
    LogOnUser();
    const QStringList emails = GiveEmails({});
    BusClientRun run;
    CDialogScript script;
    script.Do([](CTesDialog& d) {
        ClickOverviewRow(d, 5);
        ClickOverviewRow(d, 2, Qt::ControlModifier);
    });
    script.Press(IDOK);
    Check(script.RunWhile([&] { run = RunDemo(QStringLiteral("liste")); }));
    // In the order the list reports its red rows.
    EXPECT_EQ(run.out, emails[1] + ';' + emails[4] + ';') << run.err.toStdString();

    CDialogScript cancel;
    cancel.Press(IDCANCEL);
    Check(cancel.RunWhile([&] { run = RunDemo(QStringLiteral("liste")); }));
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST_P(TesRemoteClientTest, TheAddressTheUserFindsWithTheSearch) {
    LogOnUser();
    const QStringList emails = GiveEmails({});
    const QList<uint32_t> rows = Rows();
    Exec(QStringLiteral("update ADRESSEN set NAME = 'Quastenberg' where TESNR = %1")
             .arg(QString::number(rows[3])));
    BusClientRun run;
    CDialogScript script;
    script.Type(CDlgAdressSuche::IDC_NAME, QStringLiteral("Quasten"));
    script.Press(CDlgAdressSuche::IDC_SUCHEN);
    script.Do([](CTesDialog& d) {
        auto* list = d.Item<CTesListCtrl>(CDlgAdressSuche::IDC_ERGEBNIS);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetItemCount(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->topLevelItem(0)).center());
    });
    script.Press(IDOK);
    Check(script.RunWhile([&] { run = RunDemo(QStringLiteral("suche")); }));
    // The one address, as it stands.
    EXPECT_EQ(run.out, emails[3]) << run.err.toStdString();

    CDialogScript cancel;
    cancel.Press(IDCANCEL);
    Check(cancel.RunWhile([&] { run = RunDemo(QStringLiteral("suche")); }));
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TES_DB_TEST_SUITE(TesRemoteClientTest);
