// The handbook of the salutation protocol: its texts in both languages, what its two buttons
// open, and how the deployment replaces texts and targets without letting an unsafe target
// through.

#include "DlgPartnerInfo.h"

#include "DialogScript.h"
#include "ScopedTestServices.h"
#include "TextTable.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace DlgPartnerInfoTestLocal {

// Holds what the dialog showed as plain copies, because the dialog is a local of RunAndPressBoth
// and is gone when the tests compare. The flag starts as false, so a dialog without a usable
// picture fails the check for it.
struct Shown {
    QString caption, introduction, publisher, phone, mail, trial;
    bool picture = false;
};

// Runs the dialog, reads what it shows, presses both buttons and closes it with Escape.
Shown RunAndPressBoth(CTextTable* texts, QList<QUrl>* opened, ScopedTestServices& services) {
    using D = CDlgPartnerInfo;
    Shown shown;
    CDlgPartnerInfo dialog;
    // May be null: the deployment test passes no table and gets its texts from the profile and the
    // environment.
    dialog.m_pTexts = texts;
    const auto run = CDialogScript()
                         .Do([&](CTesDialog& d) {
                             shown.caption = d.windowTitle();
                             shown.introduction = d.GetDlgItemText(D::IDC_HINWEIS);
                             shown.publisher = d.GetDlgItemText(D::IDC_ANSCHRIFT);
                             shown.phone = d.GetDlgItemText(D::IDC_TELEFON);
                             shown.mail = d.GetDlgItemText(D::IDC_EMAIL);
                             shown.trial = d.GetDlgItemText(D::IDC_PROBEEXEMPLAR);
                             // The label is checked before its pixmap is read, so an absent label
                             // counts as no picture instead of crashing the run.
                             auto* picture = d.Item<QLabel>(D::IDC_BILD);
                             shown.picture = picture && !picture->pixmap().isNull();
                         })
                         .Press(D::IDC_EMAIL)
                         .Press(D::IDC_PROBEEXEMPLAR)
                         .Key(0, Qt::Key_Escape)
                         .RunModal(dialog);
    // These are EXPECT checks because an ASSERT returns without a value, which a function
    // returning Shown does not allow.
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    EXPECT_FALSE(run.leftOpen);
    // The result belongs to the Escape step at the end of the script; pressing the two buttons
    // before it leaves the dialog open.
    EXPECT_EQ(run.result, IDCANCEL);
    *opened = services.shell.Opened();
    return shown;
}

} // namespace DlgPartnerInfoTestLocal

using namespace DlgPartnerInfoTestLocal;

TEST(DlgPartnerInfoTest, ShowsTheHandbookInTheUsersLanguageAndItsButtonsWriteAndBrowse) {
    const struct {
        int language;
        const char* caption;
        const char* phoneWord;
        const char* trial;
    } cases[] = {
        {1, "Handbuch der Anreden und Titel", "Telefon", "Probeexemplar anfordern..."},
        {2, "Handbook of Titles and Forms of Address", "Phone", "Request a trial copy..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Built anew for each language, so the list of opened targets starts empty and the count
        // of two below holds in both passes.
        ScopedTestServices services;
        CTextTable texts;
        texts.Fill();
        texts.SetLanguage(c.language);
        QList<QUrl> opened;
        const Shown shown = RunAndPressBoth(&texts, &opened, services);
        EXPECT_EQ(shown.caption, QString::fromUtf8(c.caption));
        EXPECT_FALSE(shown.introduction.isEmpty());
        // Two line breaks, that is three lines of address.
        EXPECT_EQ(shown.publisher.count('\n'), 2) << shown.publisher.toStdString();
        // Compares just the leading word, so the number behind it can change without touching the
        // test.
        EXPECT_TRUE(shown.phone.startsWith(QString::fromUtf8(c.phoneWord)));
        EXPECT_EQ(shown.trial, QString::fromUtf8(c.trial));
        // The mail button shows the address it writes to.
        EXPECT_EQ(shown.mail, CDlgPartnerInfo::MailAddress());
        EXPECT_TRUE(shown.picture);
        // Stops here if a target is absent, since at(0) and at(1) need both entries. They stand in
        // the order of the presses: mail first, then the trial copy.
        ASSERT_EQ(opened.size(), 2);
        EXPECT_EQ(opened.at(0), QUrl(QStringLiteral("mailto:") + CDlgPartnerInfo::MailAddress()));
        EXPECT_EQ(opened.at(1), QUrl(CDlgPartnerInfo::TrialPage()));
        EXPECT_EQ(opened.at(1).scheme(), QStringLiteral("https"));
    }
}

TEST(DlgPartnerInfoTest, TheDeploymentSetsTextsAndTargetsAndAnUnusableTargetFallsBack) {
    ScopedTestServices services;
    // Both shipped values are read before the loop writes to the profile; read later, they would
    // be the deployment's values and the fallback comparison would prove nothing.
    const QString shippedMail = CDlgPartnerInfo::MailAddress();
    const QString shippedPage = CDlgPartnerInfo::TrialPage();
    const struct {
        const char* mail;
        const char* page;
        const char* expectedMail; // null: the shipped one
        const char* expectedPage;
    } cases[] = {
        {"bestellung@verlag.example", "http://verlag.example/probe?heft=1",
         "bestellung@verlag.example", "http://verlag.example/probe?heft=1"},
        // A second address, a header or no domain; a page that is no web page.
        {"a@verlag.example,b@fremd.example", "javascript:alert(1)", nullptr, nullptr},
        {"a@verlag.example?bcc=b@fremd.example", "file:///etc/passwd", nullptr, nullptr},
        {"bestellung@", "https://", nullptr, nullptr},
        {"", "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mail);
        services.profile.WriteProfileString("Reference", "MailAddress", QString::fromUtf8(c.mail));
        services.profile.WriteProfileString("Reference", "TrialPage", QString::fromUtf8(c.page));
        // Asked without a dialog and right after the write: a value kept from an earlier case
        // would fail here.
        EXPECT_EQ(CDlgPartnerInfo::MailAddress(),
                  c.expectedMail ? QString::fromUtf8(c.expectedMail) : shippedMail);
        EXPECT_EQ(CDlgPartnerInfo::TrialPage(),
                  c.expectedPage ? QString::fromUtf8(c.expectedPage) : shippedPage);
    }

    // The texts: from the profile, a "\n" breaking the line; the environment before the profile.
    services.profile.WriteProfileString("Reference", "MailAddress", "info@a&b.example");
    // The C++ literal holds a backslash followed by the letter n, not a line break. The dialog
    // turns the pair into a real break, which the comparison with "Verlag A & B\nRing 4" below
    // shows.
    services.profile.WriteProfileString("Reference", "Publisher", "Verlag A & B\\nRing 4");
    services.profile.WriteProfileString("Reference", "Phone", "Tel. 0");
    services.profile.WriteProfileString("Reference", "TrialText", "Probe");
    services.profile.WriteProfileString("Reference", "Caption", "Aus dem Profil");
    // Set beside the profile's "Aus dem Profil" so that the two compete for the caption. The
    // variable belongs to the whole process and is removed right after the run, before an ASSERT
    // could leave the test with it still set.
    qputenv("TES_REFERENCE_CAPTION", "Aus der Umgebung");
    QList<QUrl> opened;
    const Shown shown = RunAndPressBoth(nullptr, &opened, services);
    qunsetenv("TES_REFERENCE_CAPTION");
    EXPECT_EQ(shown.caption, QStringLiteral("Aus der Umgebung"));
    EXPECT_EQ(shown.publisher, QStringLiteral("Verlag A & B\nRing 4"));
    EXPECT_EQ(shown.phone, QStringLiteral("Tel. 0"));
    EXPECT_EQ(shown.trial, QStringLiteral("Probe"));
    // The ampersand of the address is no accelerator on its button.
    EXPECT_EQ(shown.mail, QStringLiteral("info@a&&b.example"));
    ASSERT_EQ(opened.size(), 2);
    // The ampersand must arrive percent-encoded, because in a mailto link a plain one separates
    // header fields. QUrl keeps "&" and "%26" apart, so the fully encoded form shows which of them
    // the dialog built.
    EXPECT_EQ(opened.at(0).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:info@a%26b.example"));
}
