// The serial text dialog on a document double: starting text, senders and their placeholders,
// preview, attachments, template and the extension-only flag.

#include "DlgSerienText.h"
#include "FakeMailDocument.h"

#include "DialogScript.h"
#include "ScopedTestServices.h"
#include "TesComboBox.h"
#include "TextTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test its own text table, document double and temporary program folder. A test
// prepares the double and the folder, queues steps in a CDialogScript, and RunModal plays them
// against the open dialog; values the steps captured by reference are compared after it returns.
class DlgSerienTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        texts.Fill();
        doc.texts = &texts;
        ASSERT_TRUE(dir.isValid());
        doc.folder = dir.path();
    }
    // Opening for writing truncates, so a second call with the same name replaces the content. The
    // file is closed when the helper returns, before the dialog reads it. A failed ASSERT leaves
    // only this helper; the test itself goes on, marked as failed.
    void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QStringList Items(CTesDialog& d, int id) {
        QStringList items;
        auto* combo = d.Item<CTesComboBox>(id);
        for (int i = 0; i < combo->GetCount(); ++i)
            items << combo->GetLBText(i);
        return items;
    }

    // The order matters on destruction: doc keeps a pointer to texts and is declared after it, so
    // it goes first.
    ScopedTestServices services;
    CTextTable texts;
    FakeMailDocument doc;
    QTemporaryDir dir;
};

// The built-in text has CR LF line ends and none after its last line, while text from a file has
// bare line feeds and one after every line, even where the file lacks it.
TEST_F(DlgSerienTextTest, StartTextFromTheFileInEitherEncodingOrBuiltIn) {
    EXPECT_EQ(CDlgSerienText::StartText(dir.path()),
              "[EmpfAdresse]\r\n\r\n[EmpfxBriefanrede],\r\n\r\n[AbsQFGruss]\r\n"
              "[AbsVorname] [AbsName]\r\nTel [AbsTelefon]\r\nFax [AbsTelefax]");
    // An existing but empty file counts as a starting text; only a missing one brings the built-in
    // text.
    WriteFile("email.txt", "");
    EXPECT_EQ(CDlgSerienText::StartText(dir.path()), "");
    WriteFile("email.txt", "Grüße\r\n[AbsName]");
    EXPECT_EQ(CDlgSerienText::StartText(dir.path()), QStringLiteral("Grüße\n[AbsName]\n"));
    // Older files are in the Windows code page: "ä" and the euro sign.
    WriteFile("email.txt", "M\xe4rz \x80\n");
    // 0xE4 followed by "r" is not valid UTF-8, which forces the fallback. 0x80 is the euro sign in
    // Windows-1252 but a control character in Latin-1, so this tells the two apart.
    EXPECT_EQ(CDlgSerienText::StartText(dir.path()), QStringLiteral("März €\n"));
}

// Selects the sender at index 2, then limits the list to the own department. That sender is no
// longer in the refilled list, so the choice falls back to the owner at index 0.
TEST_F(DlgSerienTextTest, AccountOwnerOffersOnlyRecipientPlaceholdersAndLoadsTheGlobalSender) {
    doc.accountOwner = true;
    CDlgSerienText dialog;
    dialog.m_pDoc = &doc;
    dialog.m_nArt = 1;
    QStringList owner, sender, department;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { owner = Items(d, CDlgSerienText::IDC_PLATZHALTER); })
        .Select(CDlgSerienText::IDC_ABSENDER, 2)
        .Do([&](CTesDialog& d) { sender = Items(d, CDlgSerienText::IDC_PLATZHALTER); })
        .Press(CDlgSerienText::IDC_EIGENE_ABTEILUNG)
        .Do([&](CTesDialog& d) { department = Items(d, CDlgSerienText::IDC_ABSENDER); })
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Serien-Faxe: Texterfassung");
            EXPECT_EQ(d.GetDlgItemText(IDOK), "Faxe absenden");
        })
        .Press(IDOK);
    EXPECT_EQ(script.RunModal(dialog).result, IDOK);
    EXPECT_EQ(owner, QStringList({"[EmpfAdresse]", "[EmpfName]"}));
    // Choosing a real sender adds three entries to the two recipient placeholders.
    EXPECT_EQ(sender.size(), 5);
    EXPECT_EQ(department, QStringList({"Email-Kontoinhaber", "Anna Ärger"}));
    // Owner at the start, Bernd, the owner again after the refill, and once more for OK.
    EXPECT_EQ(doc.loaded, QList<long>({-1, 12, -1, -1}));
    EXPECT_EQ(dialog.ChosenSender(), 0u);
}

TEST_F(DlgSerienTextTest, PreviewShowsTheFilledTextAndOkSendsTheTypedOne) {
    WriteFile("email.txt", "[EmpfAdresse]\nTel [AbsTelefon]\n");
    CDlgSerienText dialog;
    dialog.m_pDoc = &doc;
    QString preview, restored;
    // Starts as true so that the check for false passes only if the preview step really ran.
    bool okEnabled = true;
    CDialogScript script;
    script.SetText(CDlgSerienText::IDC_BETREFF, QStringLiteral("Grüße an [AbsName]"))
        .Press(CDlgSerienText::IDC_DURCHWAHL)
        .Press(CDlgSerienText::IDC_VORSCHAU)
        .Do([&](CTesDialog& d) {
            preview = d.GetDlgItemText(CDlgSerienText::IDC_TEXT);
            okEnabled = d.IsDlgItemEnabled(IDOK);
            EXPECT_EQ(d.GetDlgItemText(CDlgSerienText::IDC_BETREFF), "Grüße an Ärger");
        })
        .Press(CDlgSerienText::IDC_VORSCHAU)
        .Do([&](CTesDialog& d) { restored = d.GetDlgItemText(CDlgSerienText::IDC_TEXT); })
        .Press(IDOK);
    EXPECT_EQ(script.RunModal(dialog).result, IDOK);
    // The single placeholder [EmpfAdresse] grows to four lines, and the file's line feeds arrive
    // in the edit as CR LF.
    EXPECT_EQ(preview,
              "Firma Müller\r\nHerrn Jörg Müller\r\nHauptstr. 1\r\n10115 Berlin\r\nTel 17\r\n");
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(restored, "[EmpfAdresse]\r\nTel [AbsTelefon]\r\n");
    // The result keeps the placeholders and the CR LF line ends of the edit, not the bare line
    // feeds of the file.
    EXPECT_EQ(dialog.m_strText, restored);
    EXPECT_EQ(dialog.m_strBetreff, "Grüße an [AbsName]");
    EXPECT_EQ(dialog.m_nEigenkopie, 1);
    // The document's flag is back as it was before the dialog.
    EXPECT_TRUE(doc.extensionOnly);
}

// Thirty files are offered and the first 25 kept, so the last name is datei25.pdf. The test
// creates none of them; it checks only paths, names and the label.
TEST_F(DlgSerienTextTest, AttachesAtMost25FilesAndATemplateReplacesTheText) {
    WriteFile("vorlage.txt", "Neu\n");
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QStringLiteral("/srv/anhang/datei%1.pdf").arg(i);
    CDlgSerienText dialog;
    dialog.m_pDoc = &doc;
    dialog.m_chooseAttachments = [&](const QStringList&) { return thirty; };
    dialog.m_chooseTemplate = [&](const QStringList&) { return dir.filePath("vorlage.txt"); };
    QString label, one;
    CDialogScript script;
    script.Press(CDlgSerienText::IDC_ANHAENGEN)
        .Do([&](CTesDialog& d) {
            label = d.GetDlgItemText(CDlgSerienText::IDC_ANHANG);
            EXPECT_EQ(dialog.AttachmentCount(), 25);
            EXPECT_EQ(dialog.m_attachmentNames.last(), "datei25.pdf");
        })
        .Press(CDlgSerienText::IDC_VORLAGE)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(CDlgSerienText::IDC_TEXT), "Neu\r\n");
            // Swapped while the dialog is open, so the second press gets one file. It replaces the
            // 25 earlier ones instead of adding to them.
            dialog.m_chooseAttachments = [&](const QStringList&) {
                return QStringList{"/srv/anhang/Preisliste Ü.pdf"};
            };
        })
        .Press(CDlgSerienText::IDC_ANHAENGEN)
        .Do([&](CTesDialog& d) { one = d.GetDlgItemText(CDlgSerienText::IDC_ANHANG); })
        .Press(IDOK);
    EXPECT_EQ(script.RunModal(dialog).result, IDOK);
    // Several attachments show as a count, a single one with its full path.
    EXPECT_EQ(label, "25 Anhänge");
    EXPECT_EQ(one, "/srv/anhang/Preisliste Ü.pdf");
    EXPECT_EQ(dialog.m_attachmentNames, QStringList{"Preisliste Ü.pdf"});
}

} // namespace
