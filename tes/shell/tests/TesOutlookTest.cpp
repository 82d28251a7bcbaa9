// "Adressen und Termine an Outlook..." from the menu, on every backend: the marked addresses
// of the list become cards with one contact-history event each, and "all addresses" exports
// the selection of an empty evaluation.

#include "TesTestSupport.h"

#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgOutlook.h"
#include "TesCommands.h"
#include "TextTable.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

namespace TesOutlookTestLocal {

using namespace TesCommands;

class TesOutlookTest : public TesProgramTest {
protected:
    // Runs the export into the folder with the choice of addresses; the count is answered.
    void Export(int addresses) {
        services.messages.Answer(IDOK);
        CDialogScript script;
        script
            .Do([this](CTesDialog& d) { static_cast<CDlgOutlook&>(d).m_strFolder = folder.path(); })
            .Press(addresses)
            .Press(IDOK);
        const CDialogScript::Run run =
            script.RunWhile([this] { Frame().Menus()->Trigger(ID_OUTLOOK); });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    }
    // The UIDs of the written cards.
    QStringList CardUids() {
        QFile file(folder.filePath(CDlgOutlook::kContactsFileName));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList uids;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("UID:"))
                uids << QString::fromUtf8(line.mid(4).trimmed());
        return uids;
    }
    QTemporaryDir folder;
};

TEST_P(TesOutlookTest, MarkedAndAllAddressesBecomeCards) {
    LogOnUser(1);
    ASSERT_TRUE(Frame().Menus()->Trigger(ID_ALLES_AUSWAEHLEN));
    Frame().Menus()->Update();
    QAction* action = Frame().Menus()->Action(ID_OUTLOOK);
    ASSERT_TRUE(action && action->isEnabled());
    const int marked = int(Rows().size());
    ASSERT_GT(marked, 0);

    Export(CDlgOutlook::IDC_ROT_MARKIERTE);
    EXPECT_TRUE(Shown().last().endsWith(QStringLiteral(" %1 Kontakte abgeglichen.").arg(marked)))
        << Shown().last().toStdString();
    EXPECT_EQ(CardUids().size(), marked);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM INFODATA WHERE TYPE = 15").toInt(), marked);

    Export(CDlgOutlook::IDC_ALLE_ADRESSEN);
    const QStringList uids = CardUids();
    EXPECT_EQ(uids.size(), Value("SELECT COUNT(*) FROM ADRESSEN").toInt());
    EXPECT_EQ(QSet<QString>(uids.begin(), uids.end()).size(), uids.size());
}

TES_DB_TEST_SUITE(TesOutlookTest);

} // namespace TesOutlookTestLocal
