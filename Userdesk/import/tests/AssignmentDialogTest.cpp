// The field assignment: a source field moves between targets and never feeds two, a double
// click puts it into the attributes once, a stored assignment comes back as it was, and more
// than 250 source fields are refused.

#include "DlgFeldzuweisung.h"
#include "templates/FeldzuweisungTemplate.h"

#include "ImportDialogsFixture.h"

namespace F = FeldzuweisungTemplate;

class AssignmentDialogTest : public ImportDialogsTest {
protected:
    void SetUp() override {
        ImportDialogsTest::SetUp();
        if (HasFatalFailure())
            return;
        settings.m_arrZielFeldNamen = {"Name", "Vorname", "Postfach", "Ort"};
        settings.m_arrZielFeldNr = {20, 21, 30, 40};
    }
    CDialogScript::Run Run(CDlgFeldzuweisung& dialog, const CDialogScript& script) {
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pImport = &settings;
        return script.RunModal(dialog);
    }
    static void Click(CTesDialog& d, int list, int row, Notify how = Notify::Clicked) {
        auto* view = d.Item<CTesListCtrl>(list);
        view->clearSelection();
        view->SetSelected(row, true);
        d.SendNotify(list, how);
    }
    static QStringList Column(CTesDialog& d, int list, int column) {
        auto* view = d.Item<CTesListCtrl>(list);
        QStringList texts;
        for (int row = 0; row < view->GetItemCount(); ++row)
            texts << view->GetItemText(row, column);
        return texts;
    }
    CImportSettings settings;
};

TEST_P(AssignmentDialogTest, FieldsMoveBetweenTargetsAndTheAssignmentIsStored) {
    settings.m_arrQuellFelder = {"Nachname", "Post-Fach", "Info", "Stadt"};
    CDlgFeldzuweisung dialog;
    CDialogScript script;
    script
        // The proposal by names: Nachname and Post-Fach in the normalised pass.
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(dialog.Zuordnung(), QList<int>({0, 2, -1, -1}));
            EXPECT_EQ(Column(d, F::IDC_ZIELFELDER, 2),
                      QStringList({"Nachname", "", "Post-Fach", ""}));
            // Stadt to Ort, then Stadt to Vorname: Ort is empty again.
            Click(d, F::IDC_QUELLFELDER, 3);
            Click(d, F::IDC_ZIELFELDER, 3);
            ASSERT_TRUE(d.IsDlgItemEnabled(F::IDC_FELD_ZU));
            d.SendNotify(F::IDC_FELD_ZU, Notify::Clicked);
            Click(d, F::IDC_QUELLFELDER, 3);
            Click(d, F::IDC_ZIELFELDER, 1);
            d.SendNotify(F::IDC_FELD_ZU, Notify::Clicked);
            EXPECT_EQ(Column(d, F::IDC_ZIELFELDER, 2),
                      QStringList({"Nachname", "Stadt", "Post-Fach", ""}));
            // Info to the attributes twice by double click: one row; then to the notes.
            Click(d, F::IDC_QUELLFELDER, 2, Notify::DoubleClicked);
            Click(d, F::IDC_QUELLFELDER, 2, Notify::DoubleClicked);
            EXPECT_EQ(Column(d, F::IDC_ATTRIBUTE, 0), QStringList{"Info"});
            Click(d, F::IDC_QUELLFELDER, 2);
            d.SendNotify(F::IDC_NOTIZ_ZU, Notify::Clicked);
            EXPECT_EQ(Column(d, F::IDC_ATTRIBUTE, 0), QStringList());
            EXPECT_EQ(Column(d, F::IDC_NOTIZEN, 0), QStringList{"Info"});
            // Post-Fach to the attributes leaves the Postfach row empty.
            Click(d, F::IDC_QUELLFELDER, 1);
            d.SendNotify(F::IDC_ATTRIBUT_ZU, Notify::Clicked);
            EXPECT_EQ(Column(d, F::IDC_ZIELFELDER, 2).at(2), "");
            // Releasing Name.
            Click(d, F::IDC_ZIELFELDER, 0);
            ASSERT_TRUE(d.IsDlgItemEnabled(F::IDC_FELD_WEG));
            d.SendNotify(F::IDC_FELD_WEG, Notify::Clicked);
            EXPECT_EQ(dialog.Zuordnung(), QList<int>({-1, -2, -3, 1}));
        })
        .Press(IDOK);
    ASSERT_EQ(Run(dialog, script).result, IDOK);
    const QString stored = settings.m_pFilter->FELDZUORDNUNGEN;
    ASSERT_EQ(stored.size(), 250);
    QList<int> bytes;
    for (QChar c : stored.left(5))
        bytes << c.unicode();
    EXPECT_EQ(bytes, QList<int>({255, 254, 253, 2, 255}));

    // Opened again, the stored assignment comes back instead of a proposal.
    CDlgFeldzuweisung again;
    CDialogScript look;
    look.Do([&](CTesDialog& d) {
            EXPECT_EQ(again.Zuordnung(), QList<int>({-1, -2, -3, 1}));
            EXPECT_EQ(Column(d, F::IDC_ATTRIBUTE, 0), QStringList{"Post-Fach"});
            EXPECT_EQ(Column(d, F::IDC_NOTIZEN, 0), QStringList{"Info"});
        })
        .Press(F::IDC_ALLES_ZURUECK)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(again.Zuordnung(), QList<int>({-1, -1, -1, -1}));
            EXPECT_EQ(Column(d, F::IDC_ZIELFELDER, 2), QStringList({"", "", "", ""}));
        })
        .Press(IDCANCEL);
    Run(again, look);
    EXPECT_EQ(settings.m_pFilter->FELDZUORDNUNGEN, stored) << "a cancel stores nothing";
}

TEST_P(AssignmentDialogTest, MoreThan250SourceFieldsAreRefused) {
    for (int i = 1; i <= 251; ++i)
        settings.m_arrQuellFelder << QStringLiteral("F%1").arg(i);
    services.messages.Answer(IDOK);
    CDlgFeldzuweisung dialog;
    CDialogScript script;
    script.Press(IDOK).Do([](CTesDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(Run(dialog, script).result, IDCANCEL);
    EXPECT_EQ(Shown(), QStringList{Msg(604, {"250", "1"})});
    EXPECT_TRUE(settings.m_pFilter->FELDZUORDNUNGEN.isEmpty());
}

TES_DB_TEST_SUITE(AssignmentDialogTest);
