// "Anwählen..." on every backend: the context row's numbers as the user may see them, a dialled
// number in the logon's call log and as contact event 1, through the shell's tel: URL or the
// deployment's dial command; protected numbers are not dialled, and logoff ends the call log.

#include "TesTestSupport.h"

#include "Dialler.h"
#include "DialogScript.h"
#include "DlgTelefonwahl.h"
#include "RecordingCommand.h"
#include "TesCalls.h"
#include "TesCommands.h"
#include "TesListCtrl.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

namespace TesDialTestLocal {

using D = CDlgTelefonwahl;

QStringList Numbers(CTesDialog& d) {
    auto* list = d.Item<CTesListCtrl>(D::IDC_NUMMERN);
    QStringList numbers;
    for (int row = 0; row < list->GetItemCount(); ++row)
        numbers << list->GetItemText(row, 1);
    return numbers;
}

void ClickRow(CTesDialog& d, int row, bool twice = false) {
    auto* list = d.Item<CTesListCtrl>(D::IDC_NUMMERN);
    ASSERT_TRUE(list && row < list->GetItemCount()) << row;
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace TesDialTestLocal

class TesDialTest : public TesProgramTest {
protected:
    bool WithFieldNames() const override { return true; }

    void SetUp() override {
        TesProgramTest::SetUp();
        qunsetenv("TES_DIAL_COMMAND");
    }
    // The row menu's command on list row `row`, as a right click leaves it.
    CDialogScript::Run Dial(int row, const CDialogScript& script) {
        Doc().List().SetContextRow(row);
        Doc().List().TakeRow(row);
        return script.RunWhile([this] { Doc().OnCommand(TesCommands::ID_ANWAEHLEN); });
    }
    // The shown number of a telephone field of the row's address.
    QString Number(int row, int field) {
        CAdresse address;
        CIOAdressen(db.get()).Read(long(Rows().at(row - 1)), &address);
        return Doc().Logon().Formatter()->GetFieldText(address, field);
    }
    QString EventDetails(long tesNr, int type) {
        return Value(QStringLiteral("select DETAILS from INFODATA where TESNR = %1 and TYPE = %2 "
                                    "order by NR desc")
                         .arg(QString::number(tesNr), QString::number(type)));
    }
};

TEST_P(TesDialTest, ADialledNumberGoesIntoTheCallLogAndTheContactHistory) {
    using namespace TesDialTestLocal;
    LogOnUser(1);
    const long tesNr = long(Rows().at(1));
    const QString office = Number(2, 201);
    const QString email = Number(2, 204);
    ASSERT_FALSE(office.isEmpty());
    ASSERT_FALSE(email.isEmpty());

    // The shell gets the tel: URL.
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            // The e-mail kind is not dialled; the office number comes first.
            EXPECT_FALSE(Numbers(d).contains(email));
            ASSERT_FALSE(Numbers(d).isEmpty());
            EXPECT_EQ(Numbers(d).first(), office);
            ClickRow(d, 0);
        })
        .Press(IDOK);
    EXPECT_EQ(Dial(2, script).result, IDOK);
    ASSERT_EQ(Doc().Calls().CallLog().size(), 1);
    const CCallLogEntry& call = Doc().Calls().CallLog().first();
    EXPECT_EQ(call.userNr, Doc().LogIn()->UserNr);
    EXPECT_EQ(long(call.tesNr), tesNr);
    EXPECT_EQ(call.direction, CCallLogEntry::Outgoing);
    EXPECT_EQ(call.number, office);
    EXPECT_EQ(call.end, call.start);
    EXPECT_TRUE(QDateTime::fromString(call.start, "HH:mm:ss dd.MM.yyyy").isValid())
        << call.start.toStdString();
    EXPECT_EQ(EventDetails(tesNr, D::kDialEvent), office);
    ASSERT_EQ(services.shell.Opened().size(), 1);
    EXPECT_EQ(services.shell.Opened().first(), CDialler::TelUrl(office));

    // A dial command of the deployment gets the number as one argument instead; the call comes
    // last in the log.
    QTemporaryDir folder;
    RecordingCommand recorder(folder.path());
    ASSERT_FALSE(recorder.Path().isEmpty());
    services.profile.WriteProfileString("Telephony", "DialCommand", '"' + recorder.Path() + '"');
    const long otherTesNr = long(Rows().at(2));
    const QString other = Number(3, 201);
    CDialogScript again;
    again.Do([&](CTesDialog& d) { ClickRow(d, 0, true); });
    EXPECT_EQ(Dial(3, again).result, IDOK);
    EXPECT_EQ(recorder.Arguments(), QStringList{CDialler::DialableNumber(other)});
    EXPECT_EQ(services.shell.Opened().size(), 1);
    ASSERT_EQ(Doc().Calls().CallLog().size(), 2);
    EXPECT_EQ(long(Doc().Calls().CallLog().last().tesNr), otherTesNr);
    EXPECT_EQ(Doc().Calls().CallLog().last().number, other);
    EXPECT_EQ(EventDetails(otherTesNr, D::kDialEvent), other);

    // The log belongs to the logon.
    Doc().Logout();
    EXPECT_TRUE(Doc().Calls().CallLog().isEmpty());
}

TEST_P(TesDialTest, NumbersProtectedForTheUserAreShownButNotDialled) {
    using namespace TesDialTestLocal;
    // The fixture's communication entries are private to the clerks.
    LogOnUser(3);
    const long tesNr = long(Rows().at(0));
    const QString before = EventDetails(tesNr, D::kDialEvent);
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            ASSERT_FALSE(Numbers(d).isEmpty());
            for (const QString& number : Numbers(d))
                EXPECT_EQ(number, QStringLiteral("** DATENSCHUTZ **"));
            ClickRow(d, 0, true);
            EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
        })
        .Press(IDCANCEL);
    EXPECT_EQ(Dial(1, script).result, IDCANCEL);
    EXPECT_TRUE(Doc().Calls().CallLog().isEmpty());
    EXPECT_TRUE(services.shell.Opened().isEmpty());
    EXPECT_EQ(EventDetails(tesNr, D::kDialEvent), before);
}

TES_DB_TEST_SUITE(TesDialTest);
