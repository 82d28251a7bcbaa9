// The statistics of the logon: every figure from the login record, a one-blank text empty, the
// hidden addresses as the difference of the two counts, and the attribute restriction by its
// kind.

#include "DlgEigenschaften.h"

#include "DialogScript.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TextTable.h"

#include <gtest/gtest.h>

namespace DlgEigenschaftenTestLocal {

using D = CDlgEigenschaften;

// What the dialog shows in its value fields, in their order, after it was closed with OK.
QStringList Values(CTextTable& texts, const CLogIn& login, QString* caption) {
    DlgEigenschaftenTestLocal::D dialog;
    dialog.m_pTexts = &texts;
    dialog.m_pLogIn = &login;
    QStringList values;
    const auto run =
        CDialogScript()
            .Do([&](CTesDialog& d) {
                *caption = d.GetWindowText();
                for (int id : {D::IDC_DSN, D::IDC_DBMS, D::IDC_NAME, D::IDC_LOGINS, D::IDC_ATTRIBUT,
                               D::IDC_ADRESSEN, D::IDC_NICHT_ZUGAENGLICH, D::IDC_SICHTBAR})
                    values << d.GetDlgItemText(id);
            })
            .Press(IDOK)
            .RunModal(dialog);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, IDOK);
    return values;
}

} // namespace DlgEigenschaftenTestLocal

TEST(DlgEigenschaftenTest, ShowsTheLoginRecordsFiguresAndTheAttributeRestrictionByItsKind) {
    ScopedTestServices services;
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    login.SetDSN(QStringLiteral("Adressen"));
    // A text stored as one blank is empty.
    login.SetDBMS(QStringLiteral(" "));
    login.SetVollerName(QStringLiteral("Anna Müller"));
    login.SetAnzahlLogins(3);
    login.SetBenutzerAttributBez(QStringLiteral("Presse"));
    login.SetAnzahlAdressen(1250);
    login.SetAnzahlSichtbar(1200);

    const struct {
        int language, kind;
        const char *caption, *attribute;
    } cases[] = {
        {1, 0, "Eigenschaften", "<keines>"},
        {1, -1, "Eigenschaften", "<keines>"},
        {1, 1, "Eigenschaften", "Presse (ausschliesslich)"},
        {1, 2, "Eigenschaften", "Presse (nur lesen)"},
        {1, 3, "Eigenschaften", "Presse (ausgeschlossen)"},
        {1, 9, "Eigenschaften", "Presse (ausgeschlossen)"},
        {2, 0, "Properties", "<none>"},
        {2, 3, "Properties", "Presse (excluded)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << '/' << c.kind);
        texts.SetLanguage(c.language);
        login.SetBAttrArt(c.kind);
        QString caption;
        const QStringList values = DlgEigenschaftenTestLocal::Values(texts, login, &caption);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(values, QStringList({"Adressen", "", "Anna Müller", "3",
                                       QString::fromUtf8(c.attribute), "1250", "50", "1200"}));
    }
    // F1 opens the statistics' topic of the user's language.
    DlgEigenschaftenTestLocal::D dialog;
    dialog.m_pTexts = &texts;
    dialog.m_pLogIn = &login;
    CDialogScript().Key(0, Qt::Key_F1).Press(IDOK).RunModal(dialog);
    ASSERT_FALSE(services.help.Topics().isEmpty());
    EXPECT_EQ(services.help.Topics().last().fileNumber, 1);
    EXPECT_EQ(services.help.Topics().last().topic, "/aves.htm");
}
