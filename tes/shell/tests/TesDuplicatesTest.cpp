// The duplicate search in the main program on every backend: Ctrl+D with function right 156,
// and a merge through the dialog that the list and the report follow.

#include "TesTestSupport.h"

#include "DialogScript.h"
#include "FTesBericht.h"
#include "TesBerichtView.h"
#include "TesCommands.h"
#include "TesDialog.h"
#include "TesListBox.h"
#include "templates/DublettenTemplate.h"

#include <QAction>
#include <QKeySequence>

namespace TesDuplicatesTestLocal {

using namespace TesCommands;

class TesDuplicatesTest : public TesProgramTest {};

TEST_P(TesDuplicatesTest, CtrlDNeedsFunctionRight156) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        const int groupNr = FixtureBuilder::Users()[0].groupNr;
        QString functions = FixtureBuilder::GroupFunctions(groupNr);
        functions[156] = allowed ? QLatin1Char('1') : QLatin1Char('0');
        Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = %2")
                 .arg(functions, QString::number(groupNr)));
        LogOnUser(1);
        Frame().Menus()->Update();
        QAction* action = Frame().Menus()->Action(ID_DUBLETTEN);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->isEnabled(), allowed);
        EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        EndProgram();
    }
}

TEST_P(TesDuplicatesTest, AMergeLeavesTheDuplicateOutOfTheList) {
    LogOnUser(1);
    const QList<uint32_t> rows = Rows();
    ASSERT_GE(rows.size(), 3);
    // The two first rows become one person; the lower number sorts first.
    const uint32_t first = std::min(rows[0], rows[1]), second = std::max(rows[0], rows[1]);
    Exec(QStringLiteral("update ADRESSEN set VORNAME = '', NAME = ''"));
    for (const auto& [tesNr, code] : {std::pair{first, "DUP1"}, std::pair{second, "DUP2"}})
        Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1', VORNAME = 'Hans', NAME = "
                            "'Dublette' where TESNR = %2")
                 .arg(QLatin1String(code), QString::number(tesNr)));

    using namespace DublettenTemplate;
    long reported = 0;
    int template_ = 0;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { template_ = d.Template().id; })
        .Select(IDC_METHODE, 1)
        .Select(IDC_TREFFER, 0)
        .Do([&](CTesDialog&) { reported = Frame().ReportFrame()->ReportView()->ReportTesNr(); })
        .Do([](CTesDialog& d) {
            d.Item<CTesListBox>(IDC_KANDIDATEN)->setCurrentRow(0, QItemSelectionModel::Toggle);
        })
        .Press(IDOK)
        .Press(IDCANCEL);
    // The generated addresses differ in more than their names: the merge asks before it keeps
    // the duplicate's other values in a note, and tells what it did.
    services.messages.Answer(IDYES);
    services.messages.Answer(IDOK);
    EXPECT_EQ(script.RunWhile([&] { Frame().Menus()->Trigger(ID_DUBLETTEN); }).result, IDCANCEL);
    EXPECT_EQ(template_, 249);
    EXPECT_EQ(reported, long(first));
    EXPECT_TRUE(Rows().contains(first));
    EXPECT_FALSE(Rows().contains(second));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from ADRESSEN where TESNR = %1")
                        .arg(QString::number(second))),
              "0");
    ASSERT_EQ(Shown().size(), 2) << Shown().join('|').toStdString();
    EXPECT_TRUE(Shown()[1].startsWith(QStringLiteral("Zusammengeführte Dubletten: 1 ")))
        << Shown()[1].toStdString();
    // The report showed the duplicate last; it follows it into the kept address.
    EXPECT_EQ(Frame().ReportFrame()->ReportView()->ReportTesNr(), long(first));
}

TES_DB_TEST_SUITE(TesDuplicatesTest);

} // namespace TesDuplicatesTestLocal
