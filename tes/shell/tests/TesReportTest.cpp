// The report beside the list on every backend: the current address's report in the pane, the
// section switches that take a section out or put it into the clicked half, the print
// commands that print into a PDF file where there is no printer queue, and the page layout
// that the list hands to the report.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "FTesBericht.h"
#include "PrintLayout.h"
#include "PrintTestSupport.h"
#include "Profile.h"
#include "TesBerichtView.h"
#include "TesCommands.h"
#include "TesView.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

using namespace TesCommands;

class TesReportTest : public TesProgramTest {
protected:
    CFTesBericht& Pane() { return *Frame().ReportFrame(); }
    QString ReportText() {
        const CBerichtGrid& grid = Pane().ReportView()->Grid();
        QStringList cells;
        for (int row = 1; row <= grid.RowCount(); ++row)
            for (int column = 1; column <= 4; ++column)
                cells << grid.Cell(row, column);
        return cells.join('|');
    }
};

TEST_P(TesReportTest, ThePaneShowsTheCurrentAddressAndItsSwitchesFollowTheLayout) {
    LogOnUser(1);
    ASSERT_TRUE(Pane().HasReportView());
    Doc().Layouts().SetReportTexts(QStringLiteral("1230"), QStringLiteral("4500"));
    ASSERT_TRUE(Doc().List().TakeRow(3));
    const long tesNr = Doc().List().CurrentTesNr();
    Pane().ShowReport(tesNr);
    CAdresse address;
    ASSERT_TRUE(CIOAdressen(db.get()).Read(tesNr, &address));
    EXPECT_TRUE(ReportText().contains(address.NAME.trimmed())) << ReportText().toStdString();
    QList<bool> pressed;
    for (int digit = 1; digit <= 7; ++digit)
        pressed << Pane().SectionAction(digit)->isChecked();
    EXPECT_EQ(pressed, (QList<bool>{true, true, true, true, true, false, false}));

    // Out of the right half, then into the left one where it was clicked.
    Frame().LayoutCombo()->setCurrentIndex(0);
    Pane().OnSection(4, true);
    EXPECT_EQ(Doc().Layouts().ReportRightText(), QStringLiteral("5000"));
    EXPECT_EQ(Frame().LayoutCombo()->currentIndex(), -1);
    EXPECT_FALSE(Pane().SectionAction(4)->isChecked());
    Pane().OnSection(4, true);
    EXPECT_EQ(Doc().Layouts().ReportLeftText(), QStringLiteral("1234"));
    EXPECT_TRUE(Pane().SectionAction(4)->isChecked());
    // No free place in the clicked half: nothing changes, the report is shown again.
    Pane().OnSection(6, true);
    EXPECT_EQ(Doc().Layouts().ReportLeftText(), QStringLiteral("1234"));
    EXPECT_EQ(Doc().Layouts().ReportRightText(), QStringLiteral("5000"));
    EXPECT_EQ(Pane().ReportView()->ReportTesNr(), tesNr);
}

TEST_P(TesReportTest, AClickedAddressShowsInTheBuiltInLayoutAtOnce) {
    LogOnUser(1);
    EXPECT_EQ(Pane().ReportView()->Grid().RowCount(), 0);
    Doc().Windows().ListView()->OnLButtonDown(3, 2, Qt::NoModifier);
    CAdresse address;
    ASSERT_TRUE(CIOAdressen(db.get()).Read(Doc().List().CurrentTesNr(), &address));
    EXPECT_EQ(Pane().ReportView()->ReportTesNr(), Doc().List().CurrentTesNr());
    EXPECT_TRUE(ReportText().contains(address.NAME.trimmed())) << ReportText().toStdString();
    EXPECT_TRUE(Pane().SectionAction(1)->isChecked());
}

TEST_P(TesReportTest, WithoutAPrinterQueueTheReportsGoIntoAPdfFile) {
    LogOnUser(1);
    Doc().List().ListModel()->MarkRows(2, 2, true);
    CAdresse address;
    ASSERT_TRUE(CIOAdressen(db.get()).Read(long(Doc().Logon().Cache()->Ids().at(1)), &address));
    QTemporaryDir folder;
    struct Case {
        int id;
        int document; // the message that names the file proposed
        QString shows;
    };
    for (const Case& c : {Case{ID_DRUCKEN_BERICHTE, 991, address.NAME.trimmed()},
                          Case{ID_DRUCKEN_ATTRIBUTSLISTE, 724, Msg(188)}}) {
        SCOPED_TRACE(c.id);
        const QString file = folder.filePath(QString::number(c.id) + QStringLiteral(".pdf"));
        const PrintDialogSeen seen =
            AnswerPrintDialog([&] { ASSERT_TRUE(Frame().Menus()->Trigger(c.id)); }, file);
        ASSERT_TRUE(seen.opened);
        EXPECT_TRUE(seen.target.contains(QStringLiteral("PDF"))) << seen.target.toStdString();
        EXPECT_EQ(QFileInfo(seen.file).fileName(), Msg(c.document) + QStringLiteral(".pdf"));
        EXPECT_TRUE(PdfLayoutText(file).contains(c.shows)) << PdfLayoutText(file).toStdString();
    }

    // The preview opens as well; its print button would ask for a file.
    bool previewed = false;
    QTimer::singleShot(0, [&previewed] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            previewed = true;
            preview->reject();
        }
    });
    ASSERT_TRUE(Frame().Menus()->Trigger(ID_SEITENANSICHT_BERICHTE));
    EXPECT_TRUE(previewed);

    // A desktop that could not even write a PDF file has nothing to print on.
    services.printers.SetPdfFile(false);
    for (int id : {ID_SEITENANSICHT_BERICHTE, ID_DRUCKEN_BERICHTE, ID_DRUCKEN_ATTRIBUTSLISTE}) {
        SCOPED_TRACE(id);
        services.messages.Answer(IDOK);
        ASSERT_TRUE(Frame().Menus()->Trigger(id));
        EXPECT_EQ(Shown().last(), Msg(613));
    }
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesReportTest, ThePageLayoutGoesToTheListOnOkAndToTheReportEitherWay) {
    LogOnUser(1);
    CTesView& list = *Doc().Windows().ListView();
    CTesBerichtView& report = *Pane().ReportView();
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                         QMarginsF(20, 10, 20, 10), QPageLayout::Millimeter);
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                             QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    list.SetPrintLayout(a5);
    const auto stored = [this](const QString& grid) {
        return services.profile.GetProfileString(QStringLiteral("Druckeinstellungen"), grid);
    };

    // Cancelled: the list keeps its layout, the report takes it all the same and stores it.
    QPageLayout offered;
    Doc().List().PrintSetup().m_runPageSetup = [&](QPageLayout& layout, bool& saveAsDefault) {
        offered = layout;
        EXPECT_FALSE(saveAsDefault);
        layout = letter;
        return false;
    };
    ASSERT_TRUE(Frame().Menus()->Trigger(ID_SEITENLAYOUT_EINRICHTEN));
    EXPECT_TRUE(offered.isEquivalentTo(a5));
    EXPECT_TRUE(list.PrintLayout().isEquivalentTo(a5));
    EXPECT_TRUE(report.PrintLayout().isEquivalentTo(a5));
    EXPECT_EQ(stored(StoredPrintLayout::kListGrid), QString());
    EXPECT_EQ(stored(StoredPrintLayout::kReportGrid), QStringLiteral("A5;L;20,10,20,10"));

    // OK as the default: both take it, both are stored.
    Doc().List().PrintSetup().m_runPageSetup = [&](QPageLayout& layout, bool& saveAsDefault) {
        layout = letter;
        saveAsDefault = true;
        return true;
    };
    ASSERT_TRUE(Frame().Menus()->Trigger(ID_SEITENLAYOUT_EINRICHTEN));
    EXPECT_TRUE(list.PrintLayout().isEquivalentTo(letter));
    EXPECT_TRUE(report.PrintLayout().isEquivalentTo(letter));
    EXPECT_EQ(stored(StoredPrintLayout::kListGrid), QStringLiteral("Letter;P;5,5,5,5"));
    EXPECT_EQ(stored(StoredPrintLayout::kReportGrid), QStringLiteral("Letter;P;5,5,5,5"));
}

TEST_P(TesReportTest, ThePrinterSetUpGivesTheListItsPageOnOkOnly) {
    LogOnUser(1);
    CTesView& list = *Doc().Windows().ListView();
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                         QMarginsF(20, 10, 20, 10), QPageLayout::Millimeter);
    list.SetPrintLayout(a5);
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Doc().List().PrintSetup().m_runPrinterSetup = [&](QPrinter& printer) {
            EXPECT_TRUE(printer.pageLayout().isEquivalentTo(list.PrintLayout()));
            printer.setPageOrientation(QPageLayout::Portrait);
            return ok;
        };
        ASSERT_TRUE(Frame().Menus()->Trigger(ID_FILE_PRINT_SETUP));
        EXPECT_EQ(list.PrintLayout().orientation(),
                  ok ? QPageLayout::Portrait : QPageLayout::Landscape);
        EXPECT_TRUE(list.PrintLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
    }
    EXPECT_EQ(services.profile.GetProfileString(QStringLiteral("Druckeinstellungen"),
                                                StoredPrintLayout::kListGrid),
              QString());
}

// The server restarted under the window (its sessions ended, as a restart ends them) and the
// report was drawn anew while the connection was gone: it found no address. Once the
// connection is back the report shows the current address again, without another row being
// clicked.
TEST_P(TesReportTest, AfterAReconnectTheReportShowsTheCurrentAddressAgain) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "a database file has no connection to lose";
    if (Kind() == TestBackend::MariaDB)
        GTEST_SKIP() << "a read on a killed MariaDB session is not told as a lost connection, "
                        "so no reconnect follows it";
    LogOnUser(1);
    Doc().Windows().ListView()->OnLButtonDown(3, 2, Qt::NoModifier);
    const long tesNr = Doc().List().CurrentTesNr();
    CAdresse address;
    ASSERT_TRUE(CIOAdressen(db.get()).Read(tesNr, &address));
    ASSERT_TRUE(ReportText().contains(address.NAME.trimmed())) << ReportText().toStdString();

    EndOtherSessions();
    services.messages.Answer(IDOK);
    // A section switch pressed twice: the same layout, drawn while the server is gone.
    Pane().OnSection(4, false);
    Pane().OnSection(4, false);
    RunPostedEvents();
    ASSERT_EQ(Shown().size(), 1) << Shown().join('|').toStdString();
    EXPECT_TRUE(Shown().first().startsWith(Msg(1080).section(QLatin1Char('%'), 0, 0)));
    EXPECT_EQ(Doc().List().CurrentTesNr(), tesNr);
    EXPECT_EQ(Pane().ReportView()->ReportTesNr(), tesNr);
    EXPECT_TRUE(ReportText().contains(address.NAME.trimmed())) << ReportText().toStdString();
}

TES_DB_TEST_SUITE(TesReportTest);
