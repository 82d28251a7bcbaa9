// The report's content: the seven sections of an address as whole texts, the halves built from
// the layout strings, the rows they fill and the page padding of the reports of several
// addresses.

#include "BerichtInhalt.h"
#include "ReportFixture.h"

namespace {

class ReportContentTest : public ReportTest {
protected:
    QString Section(int digit, long tesNr = 7) {
        CBerichtInhalt content(&doc);
        content.ReadAddress(tesNr);
        return content.SectionText(digit);
    }
    CBerichtGrid Report(const QString& left, const QString& right, long tesNr = 7) {
        doc.left = left;
        doc.right = right;
        CBerichtGrid grid;
        CBerichtInhalt(&doc).BuildReport(tesNr, grid);
        return grid;
    }
};

TEST_P(ReportContentTest, SectionsOfAnAddressAreWholeTexts) {
    EXPECT_EQ(Section(1),
              "DIN 5008:\n" + formatter->FormatAddress(&login, Stored(7), "INTERNES AF"));
    EXPECT_TRUE(Section(1).contains("Muster GmbH")) << Section(1).toStdString();
    EXPECT_EQ(Section(2), "ANSCHRIFT:\n\n"
                          "F2 / F3\tMUSTER / Firma\n"
                          "Lokal Privat\n"
                          "F4\t3\n"
                          "F5\tMuster GmbH\n"
                          "F6\t\n"
                          "F7\t\n"
                          "F8 / F9\tEinkauf / \n"
                          "F10 / F12 / F14\t / Herr / \n"
                          "F15 / F17 / F18\t /  / \n"
                          "F19 / F20 / F21\tMax / Müller / \n"
                          "F56 / F58 / F60\t /  / \n"
                          "F61 / F63 / F64\t /  / \n"
                          "F65 / F66 / F67\t /  / \n"
                          "F22 / F23 / F24\tD /  / \n"
                          "F25 / F27 / F29\tHauptstraße 1 / 80331 / München\n"
                          "F31\t\n"
                          "F32 / F33 / F34\t /  / \n"
                          "F35 / F36\t / \n");
    // By priority (1, 3, 2, 4): the empty kind 2 is left out, kind 3 has no field name.
    EXPECT_EQ(Section(3), "KOMMUNIKATIONSMEDIEN:\n\n"
                          "F201\t" +
                              formatter->GetFieldText(Stored(7), 201) +
                              "\n"
                              "Unbekannt <Komm3>\t0171 555\n"
                              "F204\tinfo@muster.de\n");
    EXPECT_EQ(Section(4), "ATTRIBUTE:\n\nLieferant\nWeihnachtskarte\n");
    EXPECT_EQ(Section(5), "NOTIZEN:\n\n"
                          "10.02.2026 Anna Admin:\nMuster zugesandt\n\n"
                          "05.01.2026 Anna Admin:\nAnruf wegen Angebot\n");
    EXPECT_EQ(Section(6), "BANK ETC:\n\n"
                          "F37:\tZentrale\nF38:\tStammkunde\nF39:\tSparkasse\nF40:\t123456\n"
                          "F41:\t70050000\nF42:\t\nF43:\t\nF44:\t\n"
                          "F45:\t02.01.1970\nF46:\t\nF47:\t\nF48:\t\n"
                          "F49:\t    2,50\nF50:\t    0,00\nF51:\t    0,00\nF52:\t   -0,05\n"
                          "F53:\tDE123\nF54:\t30\nF55:\t0\nF82:\tV9\n");
    EXPECT_EQ(Section(7), "DOKUMENTE:\n\n"
                          "02.03.2026 09:00:00 Anna Admin\n"
                          "/home/anna/Briefe/angebot.odt\nAngebot 2026\n");
    EXPECT_EQ(Section(0), "");
    EXPECT_EQ(Section(8), "");
}

TEST_P(ReportContentTest, SectionsFollowTheUsersLanguageRightsAndAttributeList) {
    SetLanguage(2);
    EXPECT_TRUE(Section(2).startsWith("ADDRESS:\n\nF2 / F3\tMUSTER / Firma\nLocal Private\n"));
    EXPECT_TRUE(Section(3).contains("\nUnknown <Komm3>\t0171 555\n"));
    EXPECT_TRUE(Section(4).startsWith("ATTRIBUTES:\n"));
    EXPECT_TRUE(Section(6).startsWith("BANK ETC:\n\n"));
    EXPECT_TRUE(Section(7).startsWith("DOCUMENTS:\n\n"));
    EXPECT_EQ(Section(5).left(7), "NOTES:\n");

    // Without right 83 the notes are locked; the document's own attribute list comes first.
    formatterDoc.allowed.clear();
    EXPECT_EQ(Section(5), "NOTES:\n\n" + texts.GetMsgText(2) + "\n");
    doc.attributeNumbers = {5, 1, 2};
    doc.attributeNames = {"Karte", "Kunde", "Lieferant"};
    EXPECT_EQ(Section(4), "ATTRIBUTES:\n\nKarte\nLieferant\n");
    // A plain address: no flags, no notes, the local line empty.
    EXPECT_EQ(Section(4, 8), "ATTRIBUTES:\n\n");
    EXPECT_TRUE(Section(2, 8).contains("ZWEITE / Firma\n\nF4\t" +
                                       QString::number(Stored(8).STUFE + 1) + "\n"));
}

TEST_P(ReportContentTest, HalvesFillTheirColumnsInLayoutOrder) {
    // Sections 2 and 6 fill 21 and 23 rows with the empty row that begins them.
    const struct {
        const char* left;
        const char* right;
        int rows;
        int leftRows;
        int rightRows;
    } cases[] = {
        {"26000000", "00000000", 44, 44, 0},  // a right half that begins with '0' is empty
        {"22000000", "6", 42, 42, 23},        // the same digit twice shows it twice
        {"8x290000", "60000000", 23, 21, 23}, // 8, 9 and x are skipped; '0' ends the list
        {"2", "66", 46, 21, 46},              // a longer right half adds rows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " | " + c.right);
        const CBerichtGrid grid = Report(c.left, c.right);
        ASSERT_EQ(grid.RowCount(), c.rows);
        EXPECT_EQ(grid.BorderColumn(), 2);
        int leftRows = 0, rightRows = 0;
        for (int r = 1; r <= grid.RowCount(); ++r) {
            if (!grid.Cell(r, 1).isEmpty() || !grid.Cell(r, 2).isEmpty())
                leftRows = r;
            if (!grid.Cell(r, 3).isEmpty() || !grid.Cell(r, 4).isEmpty())
                rightRows = r;
        }
        // The last filled row of a half is its last line; each section ends with one.
        EXPECT_EQ(leftRows, c.leftRows);
        EXPECT_EQ(rightRows, c.rightRows);
        EXPECT_EQ(grid.Cell(1, 1) + grid.Cell(1, 3), "");
    }

    // Label and value split at the tab; a line without one stands in the first column.
    const CBerichtGrid grid = Report("12000000", "34000000");
    EXPECT_EQ(grid.Cell(2, 1), "DIN 5008:");
    EXPECT_EQ(grid.Cell(2, 3), "KOMMUNIKATIONSMEDIEN:");
    EXPECT_EQ(grid.Cell(4, 3), "F201");
    EXPECT_EQ(grid.Cell(5, 3), "Unbekannt <Komm3>");
    EXPECT_EQ(grid.Cell(5, 4), "0171 555");
    // The block's last line stays when the block ends the half.
    const CBerichtGrid din = Report("1", "0");
    QStringList block = formatter->FormatAddress(&login, Stored(7), "INTERNES AF").split('\n');
    if (block.last().isEmpty())
        block.removeLast();
    ASSERT_EQ(din.RowCount(), block.size() + 2);
    EXPECT_EQ(din.Cell(din.RowCount(), 1), block.last());

    EXPECT_EQ(Report("12000000", "34000000", 0).RowCount(), 0);
    EXPECT_EQ(Report("12000000", "34000000", -3).RowCount(), 0);
    // An address that cannot be read is reported from the emptied buffer.
    EXPECT_EQ(Report("4", "0", 99).Cell(2, 1), "ATTRIBUTE:");
}

TEST_P(ReportContentTest, EveryAddressOfAMultiReportStartsOnAPageOfItsOwn) {
    const struct {
        const char* left;
        const char* right;
        int perPage;
        int perAddress;
    } cases[] = {
        {"6", "0", 23, 23},  // exactly one page
        {"6", "0", 22, 44},  // one row more: two pages
        {"2", "66", 23, 46}, // the right half decides
        {"2", "6", 0, 23},   // no page size: no padding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " | " + c.right + " / " + std::to_string(c.perPage));
        doc.left = c.left;
        doc.right = c.right;
        CBerichtGrid grid;
        CBerichtInhalt(&doc).BuildMultiReport({7, 8}, c.perPage, grid);
        ASSERT_EQ(grid.RowCount(), 2 * c.perAddress);
        const QString first = c.left == std::string("6") ? "BANK ETC:" : "ANSCHRIFT:";
        EXPECT_EQ(grid.Cell(2, 1), first);
        EXPECT_EQ(grid.Cell(c.perAddress + 2, 1), first);
        EXPECT_EQ(grid.Cell(c.perAddress + 1, 1), "");
        if (first == "ANSCHRIFT:") {
            EXPECT_TRUE(grid.Cell(4, 2).startsWith("MUSTER"));
            EXPECT_TRUE(grid.Cell(c.perAddress + 4, 2).startsWith("ZWEITE"));
        }
    }
    CBerichtGrid grid;
    CBerichtInhalt(&doc).BuildMultiReport({}, 40, grid);
    EXPECT_EQ(grid.RowCount(), 0);
}

TEST_P(ReportContentTest, AttributeListHasEveryAttributeInColumnOne) {
    CBerichtGrid grid;
    CBerichtInhalt(&doc).BuildAttributeList(grid);
    ASSERT_EQ(grid.RowCount(), 6);
    QStringList column;
    for (int r = 1; r <= grid.RowCount(); ++r) {
        column << grid.Cell(r, 1);
        EXPECT_EQ(grid.Cell(r, 2) + grid.Cell(r, 3) + grid.Cell(r, 4), "");
    }
    EXPECT_EQ(column, (QStringList{"ATTRIBUTSLISTE", "Interessent", "Kunde", "Lieferant", "Presse",
                                   "Weihnachtskarte"}));
    EXPECT_EQ(grid.BorderColumn(), 1);
}

TEST(ReportAmountTest, HundredthsAreWrittenWithADecimalComma) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{0, "    0,00"},      {250, "    2,50"},         {-5, "   -0,05"},
                 {999999, " 9999,99"}, {123456789, "1234567,89"}, {-100, "   -1,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(CBerichtInhalt::Amount(c.value), c.text) << c.value;
}

TES_DB_TEST_SUITE(ReportContentTest);

} // namespace
