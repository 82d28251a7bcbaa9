// The output-format editor on every backend: stored definitions read back and written again
// unchanged, elements placed in both sections, the options stored, and the refusals, questions
// and limits of the format list.

#include "DlgAusgabeformate.h"
#include "templates/AusgabeformateTemplate.h"

#include "DialogScript.h"
#include "DrawListBox.h"
#include "EditorsFixture.h"
#include "Screenshot.h"
#include "TesComboBox.h"
#include "TesListBox.h"
#include "defaults/VorgabenImport.h"
#include "filters/IOAuswertungen.h"
#include "output/IOAFormate.h"
#include "testing/DefinitionCases.h"

// A named namespace: the template's identifiers stay out of the other files of a unity build.
namespace AusgabeformateDialogTestLocal {

using namespace AusgabeformateTemplate;

class AusgabeformateDialogTest : public EditorsTest {
protected:
    bool AddToStock(FixtureBuilder& builder) override {
        return builder.AddFieldNames() && builder.AddCommunicationKinds();
    }

    // A stored format, as another session of the editor left it.
    void Store(const QString& name, const QString& definition, int labelNr = -1) {
        CIOAFormate io(logon->GetDB1(), &login);
        CAFormat format;
        io.MakeNew(&format, name, &login);
        format.FORMATNR = 1;
        format.SetFormatClipboard(QStringLiteral("j"));
        format.SetFormatDatei(QStringLiteral("n"));
        format.SetFormatLabelNr(labelNr);
        format.SetLeerFelder(QStringLiteral("n"));
        format.SetLeerZeilen(QStringLiteral("n"));
        format.SetPLZPriority(QStringLiteral("GPS"));
        format.SetFormatLSpezifisch(QStringLiteral("n"));
        format.SetDefinition(definition);
        ASSERT_EQ(io.Add(&format, false), CIOAFormate::Written);
    }
    QString Stored(const QString& name) {
        CIOAFormate io(logon->GetDB1(), &login);
        CAFormat format;
        return io.Read2(name, &format) == 0 ? format.DefinitionText() : QStringLiteral("<none>");
    }
    CDialogScript::Run Run(const CDialogScript& script,
                           const std::function<void(CDlgAusgabeformate&)>& prepare = {}) {
        CDlgAusgabeformate dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_chooseFile = [this](const QString& proposed, const QStringList&) {
            proposedFile = proposed;
            return chosenFile;
        };
        if (prepare)
            prepare(dialog);
        return script.RunModal(dialog);
    }
    static CDlgAusgabeformate& Dlg(CTesDialog& d) { return static_cast<CDlgAusgabeformate&>(d); }
    static QStringList Lines(CTesDialog& d, int id) {
        auto* list = d.Item<CTesListBox>(id);
        QStringList lines;
        for (int i = 0; i < list->GetCount(); ++i)
            lines << list->GetText(i);
        return lines;
    }
    // The line of the field list that offers the field code.
    static int FieldLine(CTesDialog& d, const QString& text) {
        return int(Lines(d, IDC_FELDER).indexOf(text));
    }
    // Selects the field's line as a click would.
    static void PickField(CTesDialog& d, const char* line) {
        d.Item<CTesListBox>(IDC_FELDER)->SetCurSel(FieldLine(d, QString::fromUtf8(line)));
        d.SendNotify(IDC_FELDER, Notify::SelChange);
    }
    int Count(const char* sql) { return Value(QString::fromLatin1(sql)).toInt(); }

    QString proposedFile;
    QString chosenFile;
};

// Every shared case reads back into the two sections and is written again as it was stored;
// selecting leaves the clipboard alone.
TEST_P(AusgabeformateDialogTest, DefinitionCasesReadBackAndAreWrittenAgainUnchanged) {
    const QList<DefinitionCase> cases = DefinitionCases::All();
    for (const DefinitionCase& c : cases)
        Store(QString::fromUtf8(c.name), c.Definition());
    services.clipboard.SetText(QStringLiteral("vorher"));
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        const QStringList names = Dlg(d).Formats();
        ASSERT_EQ(names.size(), cases.size());
        for (const DefinitionCase& c : cases) {
            SCOPED_TRACE(c.name);
            const int line = int(names.indexOf(QString::fromUtf8(c.name)));
            ASSERT_GE(line, 0);
            d.Item<CTesListBox>(IDC_FORMATE)->SetCurSel(line);
            Dlg(d).OnSelectFormat();
            EXPECT_EQ(Dlg(d).Elements(FormatDefinition::Data), c.data);
            EXPECT_EQ(Dlg(d).Elements(FormatDefinition::Head), c.head);
            EXPECT_EQ(Dlg(d).BuildDefinition(), FormatDefinition::Write(c.data, c.head));
            EXPECT_FALSE(Dlg(d).IsChanged());
            EXPECT_EQ(d.GetDlgItemText(IDC_NAME), QString::fromUtf8(c.name));
        }
        // What the list shows of the last ones.
        d.Item<CTesListBox>(IDC_FORMATE)->SetCurSel(int(names.indexOf("Byte 255")));
        Dlg(d).OnSelectFormat();
        EXPECT_EQ(Lines(d, IDC_ELEMENTE), QStringList({" d255", " Name"}));
        EXPECT_EQ(d.Item<CDrawListBox>(IDC_ELEMENTE)->GetItemColor(0), 0xff0000u);
        d.Item<CTesListBox>(IDC_FORMATE)->SetCurSel(int(names.indexOf("Feld 11")));
        Dlg(d).OnSelectFormat();
        EXPECT_EQ(Lines(d, IDC_ELEMENTE), QStringList({"xBriefanrede"}));
        EXPECT_EQ(d.Item<CDrawListBox>(IDC_ELEMENTE)->GetItemColor(0), 0x0000ffu);
    });
    script.Press(IDOK);
    Run(script);
    EXPECT_EQ(services.clipboard.Text(), QStringLiteral("vorher"));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// A format placed in German and read in English names its control characters in English;
// the stored definition is written again as it was, and an unknown number keeps its text.
TEST_P(AusgabeformateDialogTest, ControlCharactersAreNamedInTheReadersLanguage) {
    const QString definition = QStringLiteral(
        "1\t21\tp\tf\t995\tNeue Zeile\tf\t994\tTabulatorzeichen\tf\t996\tZeilenrücklauf\t"
        "f\t997\tZeilenvorschub\tf\t993\tSeite\t\n\n");
    Store(QStringLiteral("Deutsch"), definition);
    texts.SetLanguage(2);
    login.SetSprache(2);
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        d.Item<CTesListBox>(IDC_FORMATE)->SetCurSel(0);
        Dlg(d).OnSelectFormat();
        EXPECT_EQ(Lines(d, IDC_ELEMENTE).mid(1),
                  QStringList({"<New line>", "<Tabulator character>", "<Carriage return>",
                               "<Line feed>", "<Seite>"}));
        EXPECT_EQ(Dlg(d).BuildDefinition().toStdString(), definition.toStdString());
    });
    script.Press(IDOK);
    Run(script);
    texts.SetLanguage(1);
}

// A new format from the placing commands with every option: what is stored is the definition
// of what the list shows, and the row carries the options.
TEST_P(AusgabeformateDialogTest, ANewFormatStoresItsElementsAndOptions) {
    Exec("insert into LABELS (LABELNR, USERNR, BEZ, ENDLOS, XBREITE, YBREITE, ANZSPALTEN, "
         "ZEILENPROSEITE) values (5, -1, 'Zweckform 3475', 0, 7050, 3700, 3, 8)");
    chosenFile = QStringLiteral("/tmp/kunden.txt");
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("Ausgabeformate"));
        EXPECT_TRUE(Dlg(d).HoldsLock());
        EXPECT_EQ(LockHolder("AUSFORMATE"), Me());
        // The field list in the kinds' colours; communication fields carry their medium.
        const QStringList fields = Lines(d, IDC_FELDER);
        EXPECT_TRUE(fields.contains("< DIN 5008 >"));
        EXPECT_TRUE(fields.contains(" Name"));
        EXPECT_TRUE(fields.contains("Telefon"));
        EXPECT_EQ(d.Item<CDrawListBox>(IDC_FELDER)->GetItemColor(FieldLine(d, "xBriefanrede")),
                  0x0000ffu);
    });
    // Name with ";" after it, a text of blanks, a text with an apostrophe, a byte, a new line.
    script.Select(IDC_TRENNER, 3);
    script.Do([](CTesDialog& d) { PickField(d, " Name"); });
    script.Press(IDC_FELD_SETZEN);
    script.Select(IDC_TRENNER, 0);
    script.Type(IDC_TEXT, QStringLiteral("   ")).Press(IDC_TEXT_SETZEN);
    script.Type(IDC_TEXT, QStringLiteral(" O'Neil ")).Press(IDC_TEXT_SETZEN);
    script.SetText(IDC_BYTE, QStringLiteral("255")).Press(IDC_BYTE_SETZEN);
    script.Press(IDC_NEUE_ZEILE);
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(Lines(d, IDC_ELEMENTE),
                  QStringList({" Name", " ';'", " ' '", " 'ONeil'", " d255", "<Neue Zeile>"}));
        EXPECT_EQ(d.GetDlgItemText(IDC_BYTE), QStringLiteral("0"));
        EXPECT_TRUE(Dlg(d).IsChanged());
        // A field picked in the head section becomes its caption; back in the data section and
        // in the head again it is unchanged.
    });
    script.Press(IDC_KOPF);
    script.Do([](CTesDialog& d) {
        EXPECT_TRUE(Lines(d, IDC_ELEMENTE).isEmpty());
        EXPECT_TRUE(d.IsDlgItemEnabled(IDC_AUTO_KOPF));
        PickField(d, " Firma 3");
    });
    script.Press(IDC_FELD_SETZEN).Press(IDC_DATEN).Press(IDC_KOPF);
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(Dlg(d).Elements(FormatDefinition::Head),
                  QList<CFormatElement>({{"t", "8", "Firma_3"}}));
        EXPECT_EQ(Lines(d, IDC_ELEMENTE), QStringList{" 'Firma_3'"});
    });
    script.Press(IDC_DATEN);
    // Options: clipboard, label 5, file, empty lines removed, postcodes street first.
    script.Press(IDC_ZWISCHENABLAGE).Press(IDC_ETIKETT).Press(IDC_ETIKETT_ZUORDNEN);
    script.Press(IDC_DATEI).Press(IDC_DURCHSUCHEN);
    script.Press(IDC_LEERZEILEN).Press(IDC_ENTFERNEN_ZEILEN);
    script.Select(IDC_PLZ_PRIORITAET, 2);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(proposedFile, QStringLiteral("ausgabe.txt"));
        EXPECT_EQ(d.GetDlgItemText(IDC_DATEI_NAME), QStringLiteral("kunden.txt"));
        EXPECT_EQ(d.GetDlgItemText(IDC_ETIKETT_NAME), QStringLiteral("Zweckform 3475"));
        EXPECT_EQ(Dlg(d).LabelNr(), 5);
    });
    script.Type(IDC_NAME, QStringLiteral("Kunden")).Press(IDC_NEU);
    script.Press(IDOK);
    Run(script, [](CDlgAusgabeformate& dialog) {
        // The choice itself has its own tests: here it hands back label 5.
        dialog.m_runLabelChoice = [](CDlgEtikettZuweisen& choice) {
            choice.m_pCaller->LabelChosen(5, QStringLiteral("70.50 x 37.00"));
        };
    });
    EXPECT_EQ(Stored("Kunden"),
              "1\t21\tp\tt\t999\t;\tt\t999\t \tt\t999\tONeil\tb\t998\t255\tf\t995\tNeue Zeile\t\n"
              "t\t8\tFirma_3\t\n");
    QString options;
    for (const char* column : {"FORMATCLIPBOARD", "FORMATDATEI", "LEERFELDER", "LEERZEILEN",
                               "PLZPRIORITY", "FORMATVORLAGE", "FORMATLSPEZIFISCH", "FORMATFRICHT"})
        options += Value(QStringLiteral("select %1 from AUSFORMATE").arg(column)) + '|';
    EXPECT_EQ(options, "j|j|n|d|SPG|j|n|j|");
    EXPECT_EQ(Value("select FORMATDATEINAME from AUSFORMATE"), "/tmp/kunden.txt");
    EXPECT_EQ(Count("select FORMATLABELNR from AUSFORMATE"), 5);
    EXPECT_EQ(Count("select FORMATNR + 10 * FORMATHEADANZ + 100 * FORMATBODYANZ from AUSFORMATE"),
              111);
    EXPECT_EQ(Value("select CREATEUSER from AUSFORMATE"), Me());
    EXPECT_EQ(LockHolder("AUSFORMATE"), QString());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// "Ändern" writes over the selected format and keeps its name and creation; the automatic head
// line takes the data section's elements with captions for fields.
TEST_P(AusgabeformateDialogTest, ChangeKeepsNameAndCreationAndTheHeadLineFollowsTheData) {
    Store("Brief", "1\t21\tp\tt\t999\t-\tb\t998\t65\t\n\n");
    Exec("update AUSFORMATE set CREATEUSER = 'Carl Creator', CREATEDATE = '01.01.2026 08:00:00'");
    CDialogScript script;
    script.Select(IDC_FORMATE, 0).Press(IDC_KOPF).Press(IDC_AUTO_KOPF);
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(Lines(d, IDC_ELEMENTE), QStringList({" 'Name'", " '-'", " d65"}));
        EXPECT_TRUE(Dlg(d).IsChanged());
    });
    script.SetText(IDC_NAME, QStringLiteral("Umbenannt")).Press(IDC_AENDERN);
    script.Press(IDOK);
    Run(script);
    EXPECT_EQ(Stored("Brief"), "1\t21\tp\tt\t999\t-\tb\t998\t65\t\nt\t21\tName\tt\t999\t-\t"
                               "b\t998\t65\t\n");
    EXPECT_EQ(Value("select FORMATBEZ from AUSFORMATE"), "Brief");
    EXPECT_EQ(Value("select CREATEUSER from AUSFORMATE"), "Carl Creator");
    EXPECT_EQ(Value("select CREATEDATE from AUSFORMATE"), "01.01.2026 08:00:00");
    EXPECT_EQ(Value("select MODIFYUSER from AUSFORMATE"), Me());
}

// Enter in the text and in the byte places them, as their ">>" does, and the dialog stays;
// "Beenden" then asks before the definition not stored is lost.
TEST_P(AusgabeformateDialogTest, EnterInTheTextOrTheBytePlacesIt) {
    const int formats = Count("select count(*) from AUSFORMATE");
    QStringList placed;
    bool open = false;
    bool openAfterNo = false;
    CDialogScript script;
    script.Type(IDC_TEXT, QStringLiteral("Herr")).Key(0, Qt::Key_Return);
    script.Type(IDC_BYTE, QStringLiteral("65")).Key(0, Qt::Key_Return);
    script.Do([&](CTesDialog& d) {
        placed = Lines(d, IDC_ELEMENTE);
        open = d.isVisible();
    });
    script.Press(IDOK).Do([&](CTesDialog& d) { openAfterNo = d.isVisible(); });
    script.Press(IDOK);
    services.messages.Answer({IDNO, IDYES});
    const CDialogScript::Run run = Run(script);
    EXPECT_TRUE(open);
    EXPECT_EQ(placed, QStringList({" 'Herr'", " d65"}));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(Shown(), QStringList(2, Msg(503)));
    EXPECT_EQ(Count("select count(*) from AUSFORMATE"), formats);
}

TEST_P(AusgabeformateDialogTest, FiftyFormatsDisableNewUntilANameIsTyped) {
    for (int i = 0; i < CDlgAusgabeformate::MaxFormats; ++i)
        Store(QStringLiteral("Format %1").arg(i, 2, 10, QLatin1Char('0')), "t\t999\tx\t\n\n");
    CDialogScript script;
    script.Do([](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(IDC_NEU)); });
    script.Type(IDC_NAME, QStringLiteral("Noch eins"));
    script.Do([](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(IDC_NEU)); });
    script.Press(IDC_NEU).Press(IDOK);
    Run(script);
    EXPECT_EQ(Count("select count(*) from AUSFORMATE"), CDlgAusgabeformate::MaxFormats + 1);
}

// Names that exist in another case or are the output's own store nothing.
TEST_P(AusgabeformateDialogTest, TakenAndReservedNamesStoreNothing) {
    Store("Brief", "t\t999\tx\t\n\n");
    const struct {
        const char* name;
        QStringList shown;
    } cases[] = {{"bRIEF", {}}, {"INTERNES AF", {Msg(727)}}, {"INTERNES OUTLOOK", {Msg(727)}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = Shown().size();
        if (!c.shown.isEmpty())
            services.messages.Answer(IDOK);
        CDialogScript script;
        script.Press(IDC_TEXT_SETZEN).Type(IDC_TEXT, "y").Press(IDC_TEXT_SETZEN);
        // Escape lets the refused name go without the question of "Beenden".
        script.Type(IDC_NAME, QString::fromUtf8(c.name)).Press(IDC_NEU).Key(0, Qt::Key_Escape);
        Run(script);
        EXPECT_EQ(Shown().mid(before), c.shown);
        EXPECT_EQ(Count("select count(*) from AUSFORMATE"), 1);
        EXPECT_EQ(Stored("Brief"), "t\t999\tx\t\n\n");
    }
}

// A section takes 200 elements; a definition over 2500 characters is not stored.
TEST_P(AusgabeformateDialogTest, TheLimitsOfASectionAndOfTheText) {
    // The last: "Beenden" over the elements not stored, which are let go.
    services.messages.Answer({IDOK, IDOK, IDYES});
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        for (int i = 0; i < FormatDefinition::MaxElements; ++i)
            Dlg(d).AddElement(QString(8, QLatin1Char('a' + i % 26)), "999", "t");
        EXPECT_TRUE(Shown().isEmpty());
        Dlg(d).AddElement("zuviel", "999", "t");
        EXPECT_EQ(Shown(), QStringList{Msg(317).replace("%d", "200")});
        EXPECT_EQ(Dlg(d).Elements(FormatDefinition::Data).size(), FormatDefinition::MaxElements);
        EXPECT_EQ(Lines(d, IDC_ELEMENTE).size(), FormatDefinition::MaxElements);
        // 200 elements of 15 characters and two line feeds.
        EXPECT_GT(Dlg(d).BuildDefinition().size(), FormatDefinition::MaxLength);
        d.SetDlgItemText(IDC_NAME, QStringLiteral("Lang"));
        Dlg(d).OnNeu();
        EXPECT_EQ(Shown().value(1), Msg(726));
        EXPECT_EQ(d.GetDlgItemText(IDC_NAME), QString());
    });
    script.Press(IDOK);
    Run(script);
    EXPECT_EQ(Count("select count(*) from AUSFORMATE"), 0);
}

// A damaged definition shows the elements before the bad kind, and the message says why.
TEST_P(AusgabeformateDialogTest, ABadKindKeepsTheElementsBeforeIt) {
    Store("Kaputt", "t\t999\tA\t1\t21\tp\tq\t5\tB\tt\t999\tC\t\n\n");
    Store("Leer", "\t999\tA\t\n\n");
    services.messages.Answer({IDOK, IDOK});
    CDialogScript script;
    script.Select(IDC_FORMATE, 0);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(Lines(d, IDC_ELEMENTE), QStringList({" 'A'", " Name"}));
        EXPECT_EQ(Shown(), QStringList{Msg(660)});
    });
    script.Select(IDC_FORMATE, 1);
    script.Do([&](CTesDialog& d) {
        EXPECT_TRUE(Lines(d, IDC_ELEMENTE).isEmpty());
        EXPECT_EQ(Shown().value(1), Msg(265));
    });
    script.Press(IDOK);
    Run(script);
}

// An unsaved change asks before another format is shown: No keeps the edited one.
TEST_P(AusgabeformateDialogTest, AnUnsavedChangeAsksBeforeAnotherFormatIsShown) {
    Store("Eins", "t\t999\teins\t\n\n");
    Store("Zwei", "t\t999\tzwei\t\n\n");
    services.messages.Answer({IDNO, IDYES});
    CDialogScript script;
    script.Select(IDC_FORMATE, 0).Press(IDC_KOMMA).Select(IDC_FORMATE, 1);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(Shown(), QStringList{Msg(503)});
        EXPECT_EQ(services.messages.Shown().last().caption, Msg(725));
        EXPECT_EQ(d.Item<CTesListBox>(IDC_FORMATE)->GetCurSel(), 0);
        EXPECT_EQ(Lines(d, IDC_ELEMENTE), QStringList({" 'eins'", " ','"}));
    });
    script.Select(IDC_FORMATE, 1);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(Shown().size(), 2);
        EXPECT_EQ(Lines(d, IDC_ELEMENTE), QStringList{" 'zwei'"});
        EXPECT_FALSE(Dlg(d).IsChanged());
    });
    script.Press(IDOK);
    Run(script);
}

// "Löschen" asks, clears the format from the stored evaluations and deletes it; while the
// evaluations are locked by another, the format stays.
TEST_P(AusgabeformateDialogTest, DeleteAsksAndClearsTheEvaluationsReferences) {
    Store("Brief", "t\t999\tx\t\n\n");
    CAuswertung e;
    e.USERNR = 1;
    e.NAME = QStringLiteral("Jahresbrief");
    e.OUTART = 0;
    e.OUTUSERNR = 1;
    e.OUTNAME = QStringLiteral("Brief");
    ASSERT_EQ(CIOAuswertungen(logon->GetDB1()).Add(e), 0);

    SetLockHolder("AUSWERTUNGEN", QStringLiteral("Bert Berger"));
    services.messages.Answer({IDNO, IDYES, IDOK, IDOK});
    CDialogScript refused;
    refused.Select(IDC_FORMATE, 0).Press(IDC_LOESCHEN).Press(IDC_LOESCHEN).Press(IDOK);
    Run(refused);
    // The lock names its holder, then the rewrite says it was refused.
    ASSERT_EQ(Shown().size(), 4);
    EXPECT_EQ(Shown().mid(0, 2), QStringList({Msg(695), Msg(695)}));
    EXPECT_TRUE(Shown().at(2).contains("Bert Berger"));
    EXPECT_EQ(Shown().at(3), Msg(335));
    EXPECT_EQ(Stored("Brief"), "t\t999\tx\t\n\n");
    EXPECT_EQ(Value("select OUTNAME from AUSWERTUNG"), "Brief");

    Exec("update DBINFO set SEMAPHORE = ' ' where TABLENAME = 'AUSWERTUNGEN'");
    services.messages.Answer(IDYES);
    CDialogScript deleted;
    deleted.Select(IDC_FORMATE, 0).Press(IDC_LOESCHEN);
    deleted.Do([](CTesDialog& d) { EXPECT_TRUE(Lines(d, IDC_FORMATE).isEmpty()); });
    deleted.Press(IDOK);
    Run(deleted);
    EXPECT_EQ(Stored("Brief"), "<none>");
    EXPECT_EQ(Count("select count(*) from AFCHOP"), 0);
    EXPECT_EQ(Value("select OUTNAME from AUSWERTUNG").trimmed(), QString());
    EXPECT_EQ(Count("select OUTUSERNR from AUSWERTUNG"), 0);
}

// Marked elements go with the Delete key; a medium without a name places the deleted-field
// text; an unknown kind and an empty value place nothing; a too long file path is refused.
TEST_P(AusgabeformateDialogTest, RemovingElementsMediaKindsAndTheFilePath) {
    chosenFile = "/tmp/" + QString(250, QLatin1Char('p')) + ".txt";
    // The last: "Beenden" over the elements not stored, which are let go.
    services.messages.Answer({IDOK, IDOK, IDYES});
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        for (const char* text : {"a", "b", "c"})
            Dlg(d).AddElement(text, "999", "t");
        auto* list = d.Item<CTesListBox>(IDC_ELEMENTE);
        list->SetSel(0, true);
        list->SetSel(2, true);
        d.SendNotify(IDC_ELEMENTE, Notify::SelChange);
        EXPECT_TRUE(d.IsDlgItemEnabled(IDC_ENTFERNEN));
    });
    script.Key(IDC_ELEMENTE, Qt::Key_Delete);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(Lines(d, IDC_ELEMENTE), QStringList{" 'b'"});
        EXPECT_FALSE(d.IsDlgItemEnabled(IDC_ENTFERNEN));
        EXPECT_EQ(Dlg(d).AddElement(" Telefon", "202", "k"), 1);
        EXPECT_EQ(Dlg(d).AddElement(" ", "208", "k"), 1);
        EXPECT_EQ(Dlg(d).AddElement("x", "5", "q"), 0);
        // A text of apostrophes alone would be an empty value.
        EXPECT_EQ(Dlg(d).AddElement("''", "999", "t"), 1);
        EXPECT_EQ(Shown(), QStringList{Msg(660)});
        EXPECT_EQ(Dlg(d).Elements(FormatDefinition::Data),
                  QList<CFormatElement>(
                      {{"t", "999", "b"}, {"k", "202", " Telefon"}, {"t", "999", Msg(67)}}));
        EXPECT_EQ(d.Item<CDrawListBox>(IDC_ELEMENTE)->GetItemColor(1), 0x143264u);
    });
    script.Press(IDC_DATEI).Press(IDC_DURCHSUCHEN);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(Shown().value(1), Msg(413));
        EXPECT_EQ(Dlg(d).FilePath(), QString());
        EXPECT_EQ(d.GetDlgItemText(IDC_DATEI_NAME), Msg(451));
        chosenFile = QStringLiteral("/tmp/liste.txt");
    });
    script.Press(IDC_DURCHSUCHEN);
    script.Do([](CTesDialog& d) { EXPECT_EQ(Dlg(d).FilePath(), "/tmp/liste.txt"); });
    script.Key(0, Qt::Key_F1).Press(IDOK);
    Run(script);
    ExpectHelpTopic(1, "/pdaform.htm");
}

// While another administrator holds the formats, the editor closes at once and leaves his lock.
TEST_P(AusgabeformateDialogTest, ATableHeldByAnotherClosesTheEditor) {
    SetLockHolder("AUSFORMATE", QStringLiteral("Bert Berger"));
    services.messages.Answer(IDOK);
    CDialogScript script;
    const CDialogScript::Run run = Run(script);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(Shown().size(), 1);
    EXPECT_EQ(LockHolder("AUSFORMATE"), QStringLiteral("Bert Berger"));
}

// The formats of the shipped defaults file, imported as a new stock gets them, open in the
// editor with their options and elements, and are written again as they were stored (each
// section ended by its line feed, which the file leaves out of the last one).
TEST_P(AusgabeformateDialogTest, TheShippedFormatsOpenAndAreWrittenAgainAsStored) {
    CVorgabenImport import(logon->GetDB1(), DatenTxt::Program::Presetdesk);
    import.SetShowProgress(false);
    for (int section = 0; section < CVorgabenImport::SectionCount; ++section)
        import.SetChecked(CVorgabenImport::Section(section),
                          section == CVorgabenImport::Etiketten ||
                              section == CVorgabenImport::Ausformate);
    ASSERT_TRUE(import.Open());
    ASSERT_TRUE(import.Import()) << Shown().join('|').toStdString();
    const struct {
        const char* name;
        bool clipboard, label, file;
        const char* labelName;
        int dataElements, headElements;
    } cases[] = {
        {"Adressliste CSV", false, false, true, "", 18, 18},
        {"DIN 5008 Adressblock", true, false, false, "", 3, 0},
        {"DIN 5008 Etikett", false, true, false, "A4 3x8 70x37 mm", 1, 0},
    };
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        ASSERT_EQ(Dlg(d).Formats().size(), int(std::size(cases)));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const QString name = QString::fromUtf8(c.name);
            d.Item<CTesListBox>(IDC_FORMATE)->SetCurSel(int(Dlg(d).Formats().indexOf(name)));
            Dlg(d).OnSelectFormat();
            const QString stored = Stored(name);
            const auto data = FormatDefinition::Read(stored, FormatDefinition::Data);
            const auto head = FormatDefinition::Read(stored, FormatDefinition::Head);
            EXPECT_EQ(Dlg(d).Elements(FormatDefinition::Data), data);
            EXPECT_EQ(Dlg(d).Elements(FormatDefinition::Head), head);
            EXPECT_EQ(data.size(), c.dataElements);
            EXPECT_EQ(head.size(), c.headElements);
            QString written = stored;
            while (written.count(QLatin1Char('\n')) < 2)
                written += QLatin1Char('\n');
            EXPECT_EQ(Dlg(d).BuildDefinition(), written);
            EXPECT_FALSE(Dlg(d).IsChanged());
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_ZWISCHENABLAGE) == 1, c.clipboard);
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_ETIKETT) == 1, c.label);
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_DATEI) == 1, c.file);
            if (c.label) {
                EXPECT_EQ(d.GetDlgItemText(IDC_ETIKETT_NAME), QString::fromUtf8(c.labelName));
            }
        }
        // Every element is one the editor knows: none shows as damaged.
        EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
        const QString dir = qEnvironmentVariable("TES_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(CScreenshot::Save(&d, dir, QStringLiteral("presetdesk-etikett")));
        }
    });
    script.Press(IDOK);
    Run(script);
}

TES_DB_TEST_SUITE(AusgabeformateDialogTest);

} // namespace AusgabeformateDialogTestLocal
