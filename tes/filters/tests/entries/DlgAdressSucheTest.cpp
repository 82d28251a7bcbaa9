// The address search of outside programs: its criteria collected in the order of the mask
// and run as one search filter over the visible addresses, the address code right-aligned,
// the limit of ten criteria, the captions made of the field names, a click on a row or below
// the rows, and what "Übernehmen" asks of the document.

#include "FilterDialogTest.h"

#include "DialogScript.h"
#include "DlgAdressSuche.h"
#include "PickDocument.h"
#include "address/Adresse.h"
#include "filters/SuchFilter.h"

#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace DlgAdressSucheTestLocal {

using D = CDlgAdressSuche;

// Records what the dialog asks; the list holds the numbers the test gives it.
class FakePickDocument : public CPickDocument {
public:
    CLogIn* LogIn() const override { return login; }
    CExDatabase* FirstConnection() const override { return db; }
    CTextTable* Texts() const override { return texts; }
    QStringList AddressKindNames() const override { return kindNames; }
    QList<uint32_t> ListNumbers() const override { return list; }
    void MarkOnlyRow(int row) override { marked = {row}; }
    void ClearListMarks() override { marked.clear(); }
    long ErfrageTesNrListe(bool) override {
        numbers.clear();
        for (int row : marked)
            numbers << list.value(row - 1);
        return long(numbers.size());
    }
    long EntnehmeTesNrListe(long index) const override {
        return index >= 1 && index <= numbers.size() ? long(numbers[index - 1]) : -1;
    }
    bool LeseAdresse(long number) override {
        loaded << number;
        return true;
    }
    QString FormatInternalAddress(const CAdresse& address) override {
        return StripBlanked(address.NAME) + "\n" + StripBlanked(address.ORT) + " \n\n";
    }
    QWidget* CreateOverviewGrid(QWidget* parent) override { return new QWidget(parent); }
    void OnSortierfilterVerwalten() override {}
    void OnSuchfilterVerwalten() override {}
    void OnBereichsfilterVerwalten() override {}
    void OnAttributsfilterVerwalten() override {}

    CLogIn* login = nullptr;
    CExDatabase* db = nullptr;
    CTextTable* texts = nullptr;
    QStringList kindNames;
    QList<uint32_t> list;
    QList<int> marked;
    QList<uint32_t> numbers;
    QList<long> loaded;
};

class DlgAdressSucheTest : public FilterDialogTest {
protected:
    void SetUp() override {
        FilterDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        pick.login = &login;
        pick.db = logon->GetDB1();
        pick.texts = &texts;
        pick.kindNames = doc.kindNames;
        // Four addresses whose surnames hold "quast" in some letter case, one of them only as
        // the second person's.
        Exec("update ADRESSEN set NAME = 'Quastenberg' where TESNR in (3, 7, 12)");
        Exec("update ADRESSEN set NAME = 'Meier', NAME2 = 'QUASTMANN' where TESNR = 20");
        Exec("update ADRESSEN set ORT = 'Kleinkleckersdorf' where TESNR = 7");
    }

    // Runs the dialog with the steps; the test's checks run inside them.
    CDialogScript::Run Run(CDialogScript& script) {
        D dialog;
        dialog.m_pDoc = &pick;
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
        return run;
    }
    static D& Of(CTesDialog& dialog) { return static_cast<D&>(dialog); }
    static QList<uint32_t> Sorted(QList<uint32_t> numbers) {
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    static CTesListCtrl* List(CTesDialog& d) { return d.Item<CTesListCtrl>(D::IDC_ERGEBNIS); }
    // A click as the user makes it, on the row or (-1) below the last row.
    static void Click(CTesDialog& d, int row) {
        CTesListCtrl* list = List(d);
        QPoint at(20, list->viewport()->height() - 4);
        if (row >= 0)
            at = list->visualItemRect(list->topLevelItem(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    FakePickDocument pick;
};

TEST_P(DlgAdressSucheTest, CriteriaGoInMaskOrderIntoOneSearchOfTheVisibleAddresses) {
    CDialogScript script;
    // Typed town first, name second: the filter takes them in the order of the mask, and
    // Enter in a criterion searches.
    script.Type(D::IDC_ORT, "KLECKERS").Type(D::IDC_NAME, "quast").Key(D::IDC_NAME, Qt::Key_Return);
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(Of(d).SearchedFields(), (QList<int>{20, 29}));
        EXPECT_EQ(Of(d).SearchedWays(), (QStringList{"A", "A"}));
        EXPECT_EQ(Of(d).ResultNumbers(), QList<uint32_t>{7});
        ASSERT_EQ(List(d)->GetItemCount(), 1);
        EXPECT_EQ(List(d)->GetItemText(0, 2), "Quastenberg");
        EXPECT_EQ(List(d)->GetItemText(0, 5), "Kleinkleckersdorf");
        EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
    });
    // Without the town: either person's surname, in any letter case.
    script.SetText(D::IDC_ORT, "").Press(D::IDC_SUCHEN);
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(Sorted(Of(d).ResultNumbers()), (QList<uint32_t>{3, 7, 12, 20}));
        EXPECT_EQ(List(d)->GetItemCount(), 4);
    });
    // Only what the user may see.
    script.Do([this](CTesDialog&) { login.DefaultWhere = "ADRESSEN.TESNR <> 12"; });
    script.Press(D::IDC_SUCHEN).Do([](CTesDialog& d) {
        EXPECT_EQ(Sorted(Of(d).ResultNumbers()), (QList<uint32_t>{3, 7, 20}));
    });
    // No criterion at all finds nothing and empties the list.
    script.SetText(D::IDC_NAME, "").Press(D::IDC_SUCHEN).Do([](CTesDialog& d) {
        EXPECT_TRUE(Of(d).SearchedFields().isEmpty());
        EXPECT_TRUE(Of(d).ResultNumbers().isEmpty());
        EXPECT_EQ(List(d)->GetItemCount(), 0);
    });
    script.Press(IDCANCEL);
    EXPECT_EQ(Run(script).result, IDCANCEL);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    EXPECT_TRUE(pick.loaded.isEmpty());
}

TEST_P(DlgAdressSucheTest, APlainNumberAsAddressCodeIsSearchedRightAligned) {
    Exec("update ADRESSEN set ADRESSE = '              4711' where TESNR = 5");
    // Codes are stored right-aligned, those with letters too.
    Exec("update ADRESSEN set ADRESSE = '            A-4711' where TESNR = 6");
    const struct {
        const char* typed;
        const char* criterion;
        QList<uint32_t> found;
    } cases[] = {
        {"4711", "              4711", {5}},
        {"A-4711", "A-4711", {6}},
        // Not the plain form of a number: as typed; the code is still compared right-aligned.
        {"04711", "04711", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CDialogScript script;
        script.Type(D::IDC_ADRESSE, c.typed).Press(D::IDC_SUCHEN).Do([&c](CTesDialog& d) {
            EXPECT_EQ(Of(d).SearchedTexts(), QStringList{c.criterion});
            EXPECT_EQ(Of(d).SearchedWays(), QStringList{"L"});
            EXPECT_EQ(Of(d).ResultNumbers(), c.found);
            if (!c.found.isEmpty()) {
                EXPECT_EQ(List(d)->GetItemText(0, 0), QString(c.typed));
            }
        });
        script.Press(IDCANCEL);
        Run(script);
    }
}

TEST_P(DlgAdressSucheTest, TenCriteriaSearchAndAnEleventhIsRefused) {
    // Address 9 holds "qq" in eleven of the fields.
    Exec("update ADRESSEN set FIRMA = 'qqA', ABTEILUNG = 'qqB', GEBAEUDE = 'qqC', "
         "BANREDE = 'qqD', ANREDE = 'qqE', BERUF = 'qqF', POSITION = 'qqG', TITEL = 'qqH', "
         "TITEL2 = 'qqI', VORNAME = 'qqJ', ZUSATZ = 'qqK' where TESNR = 9");
    const int ten[] = {D::IDC_FIRMA,  D::IDC_ABTEILUNG, D::IDC_GEBAEUDE, D::IDC_BANREDE,
                       D::IDC_ANREDE, D::IDC_BERUF,     D::IDC_POSITION, D::IDC_TITEL,
                       D::IDC_TITEL2, D::IDC_VORNAME};
    CDialogScript script;
    for (int id : ten)
        script.SetText(id, "QQ");
    script.Press(D::IDC_SUCHEN).Do([](CTesDialog& d) {
        EXPECT_EQ(Of(d).SearchedFields(), (QList<int>{5, 8, 9, 10, 12, 14, 15, 17, 18, 19}));
        EXPECT_EQ(Of(d).ResultNumbers(), QList<uint32_t>{9});
    });
    script.Do([this](CTesDialog&) { EXPECT_TRUE(Shown().isEmpty()); });
    script.Do([this](CTesDialog&) { services.messages.Answer(IDOK); });
    script.SetText(D::IDC_ZUSATZ, "qq").Press(D::IDC_SUCHEN);
    script.Do([this](CTesDialog& d) {
        EXPECT_EQ(Shown(), QStringList{Msg(748)});
        // The list of the last search stays.
        EXPECT_EQ(Of(d).ResultNumbers(), QList<uint32_t>{9});
        EXPECT_EQ(List(d)->GetItemCount(), 1);
    });
    script.Press(IDCANCEL);
    Run(script);
}

TEST_P(DlgAdressSucheTest, NoCriterionIsLongerThanASearchFilterSlot) {
    const struct {
        int edit;
        int kept;
    } cases[] = {{D::IDC_ADRESSE, 18},
                 {D::IDC_PLZ, 16},
                 {D::IDC_NAME, 40},
                 {D::IDC_STRASSE, 40},
                 {D::IDC_STRZUSATZ, 40}};
    CDialogScript script;
    for (const auto& c : cases)
        script.Type(c.edit, QString(70, 'x'));
    script.Do([&cases](CTesDialog& d) {
        for (const auto& c : cases)
            EXPECT_EQ(d.GetDlgItemText(c.edit).size(), c.kept) << c.edit;
    });
    script.Press(D::IDC_SUCHEN).Do([](CTesDialog& d) {
        for (const QString& text : Of(d).SearchedTexts())
            EXPECT_LE(text.size(), CSuchFilter::KRIT1Width);
    });
    script.Press(IDCANCEL);
    Run(script);
}

TEST_P(DlgAdressSucheTest, CaptionsAreMadeOfTheFieldNamesOfTheUsersLanguage) {
    const struct {
        int language;
        const char* title;
        const char* take;
        const char* persons;
        const char* postal;
    } cases[] = {
        {1, "Adressensuche", "Übernehmen", "Briefanrede/Anrede/Beruf:", "Postfach/Straßenzusatz:"},
        {2, "Search for Addresses", "Select",
         "Letter salutation/Salutation/Profession:", "P.O. box/Street suppl.:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        CDialogScript script;
        script.Do([&c](CTesDialog& d) {
            EXPECT_EQ(d.GetWindowText(), QString(c.title));
            EXPECT_EQ(d.GetDlgItemText(IDOK), QString(c.take));
            EXPECT_EQ(d.GetDlgItemText(1162), QString(c.persons));
            EXPECT_EQ(d.GetDlgItemText(1167), QString(c.postal));
            EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
        });
        script.Press(IDCANCEL);
        Run(script);
    }
}

TEST_P(DlgAdressSucheTest, AClickedAddressIsTakenOverAndMarkedWhenTheListShowsIt) {
    const struct {
        const char* name;
        QList<uint32_t> list; // the main list's rows
        QList<int> marked;
    } cases[] = {
        {"last row of the list", {1, 2, 12}, {3}},
        {"not in the list", {1, 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pick.list = c.list;
        pick.marked.clear();
        pick.numbers.clear();
        pick.loaded.clear();
        CDialogScript script;
        script.Type(D::IDC_NAME, "quasten").Press(D::IDC_SUCHEN);
        script.Do([](CTesDialog& d) {
            ASSERT_EQ(List(d)->GetItemCount(), 3);
            const int row = int(Of(d).ResultNumbers().indexOf(12));
            ASSERT_GE(row, 0);
            Click(d, row);
            EXPECT_TRUE(d.IsDlgItemEnabled(IDOK));
            EXPECT_EQ(Of(d).Picked()->TESNR, 12);
            // The tip is the formatted address without what ends it.
            EXPECT_EQ(List(d)->topLevelItem(row)->toolTip(3),
                      "Quastenberg\n" + StripBlanked(Of(d).Picked()->ORT));
            // Below the rows: nothing picked, whatever still shows as selected.
            Click(d, -1);
            EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
            EXPECT_EQ(Of(d).Picked()->TESNR, 0);
            Click(d, row);
        });
        script.Press(IDOK);
        EXPECT_EQ(Run(script).result, IDOK);
        // Compared as vectors: Qt compares two empty lists with a null pointer, which the
        // sanitizer reports.
        EXPECT_EQ(std::vector<int>(pick.marked.begin(), pick.marked.end()),
                  std::vector<int>(c.marked.begin(), c.marked.end()));
        EXPECT_EQ(std::vector<uint32_t>(pick.numbers.begin(), pick.numbers.end()),
                  c.marked.isEmpty() ? std::vector<uint32_t>{} : std::vector<uint32_t>{12});
        EXPECT_EQ(pick.loaded, QList<long>{12});
    }
}

} // namespace DlgAdressSucheTestLocal

using namespace DlgAdressSucheTestLocal;

TES_DB_TEST_SUITE(DlgAdressSucheTest);
