// The text-file source on a table of files: the separator that passes, the character set as
// detected and as changed in its list, quoted fields, the header switch and the delimiters; a
// file whose lines differ is refused with the line that differs.

#include "DlgImportDatenquelle.h"
#include "templates/ImportDatenquelleTemplate.h"

#include "ImportDialogsFixture.h"

namespace S = ImportDatenquelleTemplate;

class SourceDialogTest : public ImportDialogsTest {
protected:
    CDialogScript::Run Run(CDlgImportDatenquelle& dialog, const CDialogScript& script) {
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pImport = &settings;
        return script.RunModal(dialog);
    }
    // The file as the wizard's first step leaves it.
    void Choose(const QByteArray& bytes, int typ = 3, int textZeichen = 0) {
        settings.m_pFilter->DATEI = Write(bytes);
        settings.m_pFilter->TYP = typ;
        settings.m_pFilter->TEXTZEICHEN = textZeichen;
        settings.m_encoding = CTextImportReader::DetectEncoding(bytes);
    }
    static QStringList Row(CTesDialog& d, int row) {
        auto* list = d.Item<CTesListCtrl>(S::IDC_VORSCHAU);
        QStringList cells;
        for (int c = 0; c < list->GetColumnCount(); ++c)
            cells << list->GetItemText(row, c);
        return cells;
    }
    CImportSettings settings;
};

TEST_P(SourceDialogTest, TheSeparatorAndTheCharacterSetAreFoundAndUmlautsShowRight) {
    const struct {
        const char* name;
        QByteArray bytes;
        char separator;
        int encoding; // the list's entry: 0 ANSI, 1 UTF-8
    } cases[] = {
        {"UTF-8 with semicolons", "Name;Ort\r\nMüller;Köln\r\nGroß;Gießen\r\n", ';', 1},
        {"UTF-8 with its mark, commas", "\xEF\xBB\xBFName,Ort\nMüller,Köln\nGroß,Gießen\n", ',', 1},
        {"Windows-1252, Tabs", Latin1("Name\tOrt\nMüller\tKöln\nGroß\tGießen\n"), '\t', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.bytes);
        CDlgImportDatenquelle dialog;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(dialog.m_cTrenner, QLatin1Char(c.separator));
                EXPECT_EQ(d.Item<CTesListBox>(S::IDC_ZEICHENSATZ)->GetCurSel(), c.encoding);
                EXPECT_EQ(d.Item<CTesListBox>(S::IDC_FELDTRENNER)->GetCurSel(),
                          CTextImportReader::Separators().indexOf(QLatin1Char(c.separator)));
                EXPECT_EQ(Row(d, 1), QStringList({Str("Müller"), Str("Köln")}));
                EXPECT_EQ(Row(d, 2), QStringList({Str("Groß"), Str("Gießen")}));
            })
            // The other character set shows other letters, and back.
            .Select(S::IDC_ZEICHENSATZ, 1 - c.encoding)
            .Do([&](CTesDialog& d) {
                EXPECT_NE(Row(d, 1).first(), Str("Müller"));
                EXPECT_EQ(dialog.m_encoding, CTextImportReader::Encoding(1 - c.encoding));
            })
            .Select(S::IDC_ZEICHENSATZ, c.encoding)
            .Press(S::IDC_KOPFZEILE)
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(dialog.m_arrFeldnamen, QStringList({"Name", "Ort"}));
                EXPECT_EQ(Row(d, 0), QStringList({Str("Müller"), Str("Köln")}));
            })
            .Press(IDOK);
        EXPECT_EQ(Run(dialog, script).result, IDOK);
        EXPECT_EQ(dialog.m_bKopfzeile, 1);
        EXPECT_EQ(dialog.m_encoding, CTextImportReader::Encoding(c.encoding));
    }
}

TEST_P(SourceDialogTest, QuotedFieldsKeepTheirSeparatorsAndTheDelimitersExcludeEachOther) {
    Choose("\"Name\"\t\"Ort\"\n\"Meier, Hans\"\t'Bonn'\n\"Zeile\nzwei\"\tx\n", 3, 2);
    CDlgImportDatenquelle dialog;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(S::IDC_ANFUEHRUNG), 1);
            EXPECT_EQ(Row(d, 1), QStringList({"Meier, Hans", "'Bonn'"}));
            EXPECT_EQ(Row(d, 2), QStringList({"Zeile zwei", "x"}));
        })
        .Press(S::IDC_HOCHKOMMA)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(S::IDC_ANFUEHRUNG), 0);
            EXPECT_EQ(dialog.m_bAnfuehrung, 0);
            EXPECT_EQ(Row(d, 1).at(1), "Bonn");
            EXPECT_EQ(Row(d, 1).at(0), "\"Meier, Hans\"");
        })
        // Another separator splits anew; the columns stay.
        .Select(S::IDC_FELDTRENNER, 1)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(dialog.m_cTrenner, QLatin1Char(','));
            EXPECT_EQ(d.Item<CTesListCtrl>(S::IDC_VORSCHAU)->GetColumnCount(), 2);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(Run(dialog, script).result, IDCANCEL);
}

// A spreadsheet's text export quotes its text fields; a new filter takes the quotation marks
// when they change the records, so that a separator inside a field neither fails the check nor
// do the marks reach the fields.
TEST_P(SourceDialogTest, QuotationMarksOfASpreadsheetExportAreTakenForANewFilter) {
    const struct {
        const char* name;
        const char* bytes;
        int checked;
        QStringList row1;
    } cases[] = {
        {"a separator inside a quoted note",
         "\"Name\";\"Ort\";\"Bemerkung\"\n\"Müller\";\"Köln\";\"Kunde; \"\"Rabatt\"\"\"\n"
         "\"Groß\";;12.01.41\n",
         1,
         {Str("Müller"), Str("Köln"), Str("Kunde; \"Rabatt\"")}},
        {"quoted fields without one",
         "\"Name\";\"Ort\"\n\"Müller\";\"Köln\"\n",
         1,
         {Str("Müller"), Str("Köln")}},
        {"a mark inside a field only",
         "Name;Ort\nMeier \"Hansi\";Bonn\n",
         0,
         {Str("Meier \"Hansi\""), "Bonn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(QByteArray(c.bytes));
        CDlgImportDatenquelle dialog;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(dialog.m_cTrenner, QLatin1Char(';'));
                EXPECT_EQ(d.IsDlgButtonChecked(S::IDC_ANFUEHRUNG), c.checked);
                EXPECT_EQ(Row(d, 1), c.row1);
            })
            .Press(IDOK);
        EXPECT_EQ(Run(dialog, script).result, IDOK);
        EXPECT_EQ(dialog.m_bAnfuehrung, c.checked);
        EXPECT_TRUE(Shown().isEmpty());
    }
    // A filter that names its delimiter keeps it, even against a file that would pass better.
    Choose("\"a\";\"b\"\n\"c\";\"d\"\n", 3, 1);
    CDlgImportDatenquelle dialog;
    EXPECT_EQ(Run(dialog, CDialogScript().Press(IDOK)).result, IDOK);
    EXPECT_EQ(dialog.m_bAnfuehrung, 0);
    EXPECT_EQ(dialog.m_bHochkomma, 1);
}

TEST_P(SourceDialogTest, LinesWithDifferentFieldsAreRefusedWithTheLineThatDiffers) {
    Choose("a;b;c\nd;e;f\ng;h\ni;j;k\n");
    services.messages.Answer(IDOK);
    CDlgImportDatenquelle dialog;
    EXPECT_EQ(Run(dialog, CDialogScript()).result, IDCANCEL);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_EQ(Shown().first(),
              Msg(304) + "\n" + Msg(969, {"3", "1"}) + "\n" + Msg(1572, {"3", "1", "2"}));

    // A spreadsheet's export of 200 lines quotes the commas inside its fields; line 101 has one
    // comma more outside the quotation marks. That line is named, not the first line whose
    // quoted commas a plain count takes for separators.
    QByteArray exported = "Name,Ort,Bemerkung\r\n";
    for (int line = 2; line <= 200; ++line)
        exported += line == 101 ? QByteArray("Schulz,Bonn,Kunde,seit 2001\r\n")
                                : "\"Meier, Hans\",K\xC3\xB6ln,\"Zeile " +
                                      QByteArray::number(line) + "\"\r\n";
    Choose(exported);
    services.messages.Answer(IDOK);
    CDlgImportDatenquelle quoted;
    EXPECT_EQ(Run(quoted, CDialogScript()).result, IDCANCEL);
    EXPECT_EQ(Shown().last(),
              Msg(304) + "\n" + Msg(969, {"101", "3"}) + "\n" + Msg(1572, {"101", "3", "2"}));

    // Line 101 opens a quotation in its second field that the end of a field in line 102
    // closes: the two lines become one record with a separator too many. The message names the
    // line, the field and the line that closes it, and says nothing of a spreadsheet's last
    // column.
    QByteArray spanning = exported;
    spanning.replace("Schulz,Bonn,Kunde,seit 2001\r\n\"Meier, Hans\"",
                     "Schulz,\"Kaputt, Zeile\r\nWeg 1\"");
    Choose(spanning);
    services.messages.Answer(IDOK);
    CDlgImportDatenquelle unclosed;
    EXPECT_EQ(Run(unclosed, CDialogScript()).result, IDCANCEL);
    EXPECT_EQ(Shown().last(), Msg(1571, {"101", "2", "102", "101", "102", "3", "2", "101"}));

    // Line 101 opens a quotation in its first field that only the mark at the start of line
    // 102's first field would close: that closes none, and line 101 alone is left out and
    // named under the preview, all other lines read.
    exported.replace("Schulz,Bonn,Kunde,seit 2001", "\"Kaputt, Zeile,Weg 1");
    Choose(exported);
    CDlgImportDatenquelle skipped;
    CDialogScript skippedScript;
    skippedScript
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(S::IDC_HINWEIS),
                      Msg(1574, {"199", "200", "1"}) + "\n" + Msg(1180, {"101", Msg(384, {"1"})}));
        })
        .Press(IDOK);
    EXPECT_EQ(Run(skipped, skippedScript).result, IDOK);

    // A file that is gone.
    settings.m_pFilter->DATEI = folder.filePath("fehlt.csv");
    services.messages.Answer(IDOK);
    CDlgImportDatenquelle gone;
    EXPECT_EQ(Run(gone, CDialogScript()).result, IDCANCEL);
    EXPECT_EQ(Shown().last(), Msg(302));
}

// Under the preview stands what the import will leave out, counted as it counts: a line whose
// quotation is never closed is skipped and named with the field it opened in, a header line
// being no record. Without such a line the first field with a mark it never closes is named.
// The files as a spreadsheet writes them (Windows-1252, CR LF) and as an editor does (UTF-8).
TEST_P(SourceDialogTest, ALineWithAQuotationNeverClosedCountsAsSkippedUnderThePreview) {
    const QByteArray rows = "Vorname;Name;Stra\xDF"
                            "e;PLZ;Ort\r\n"
                            "Anton;Meier;Am Markt 1;50667;K\xF6ln\r\n"
                            "Berta;\"Offen;Hauptstr. 2;10115;Berlin\r\n"
                            "Carl;Schmidt;Ring 3;80331;M\xFCnchen\r\n"
                            "Dora;Schulz;Weg 4;20095;Hamburg\r\n";
    Choose(rows);
    CDlgImportDatenquelle dialog;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(dialog.PreviewRows(), 4);
            EXPECT_EQ(d.GetDlgItemText(S::IDC_HINWEIS),
                      Msg(1574, {"4", "5", "1"}) + "\n" + Msg(1180, {"3", Msg(384, {"2"})}));
        })
        .Press(S::IDC_KOPFZEILE)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(dialog.PreviewRows(), 3);
            EXPECT_EQ(Row(d, 1).first(), "Carl");
            EXPECT_EQ(d.GetDlgItemText(S::IDC_HINWEIS),
                      Msg(1574, {"3", "4", "1"}) + "\n" + Msg(1180, {"3", "Name"}));
        })
        .Press(IDOK);
    EXPECT_EQ(Run(dialog, script).result, IDOK);
    EXPECT_TRUE(Shown().isEmpty());

    // No quotation left open: nothing is skipped, and the mark inside "Müller" is named.
    Choose("Vorname;Name;Ort\nAnton;Meier;K\xC3\xB6ln\nBerta;Offen;Berlin\n"
           "Carl;M\xC3\xBCl\"ler;M\xC3\xBCnchen\nDora;Schulz;Hamburg\n",
           -3);
    CDlgImportDatenquelle stray;
    CDialogScript strayScript;
    strayScript
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(stray.PreviewRows(), 4);
            EXPECT_EQ(d.GetDlgItemText(S::IDC_HINWEIS),
                      Msg(1183, {"4"}) + ", " + Msg(1570, {"Name"}));
        })
        .Press(IDOK);
    EXPECT_EQ(Run(stray, strayScript).result, IDOK);

    // A file in order shows nothing there.
    Choose("Name;Ort\nMeier;Bonn\n", -3);
    CDlgImportDatenquelle clean;
    CDialogScript cleanScript;
    cleanScript.Do([](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(S::IDC_HINWEIS), ""); })
        .Press(IDOK);
    EXPECT_EQ(Run(clean, cleanScript).result, IDOK);
}

TEST_P(SourceDialogTest, TheTextsInBothLanguages) {
    Choose("a;b\n");
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        login.SetSprache(language);
        CDlgImportDatenquelle dialog;
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetWindowText(), texts.GetDlgText4(91));
            EXPECT_EQ(d.GetDlgItemText(S::IDC_FELDTRENNER_LABEL), texts.GetDlgText4(96));
            EXPECT_EQ(d.Item<CTesListBox>(S::IDC_FELDTRENNER)->GetText(2), texts.GetMsgText(593));
            EXPECT_EQ(d.Item<CTesListBox>(S::IDC_ZEICHENSATZ)->GetText(1), "UTF-8");
            d.HelpRequested();
        });
        Run(dialog, script);
        ExpectHelpTopic(language, "/udimp.htm");
    }
    texts.SetLanguage(1);
}

TES_DB_TEST_SUITE(SourceDialogTest);
