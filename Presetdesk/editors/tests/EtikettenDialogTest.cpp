// The label definitions and the label printers per user on every backend: lengths typed as
// millimetres and stored as hundredths, paper kind and alignment, the limit of 250 sheets,
// deleting a sheet that output formats use, a sheet of one user with its printer, the font,
// and the printers of a shared sheet: assigned, removed, gone from the desktop, and parked
// under -1 for a sheet that "Neu" stores later.

#include "DlgEtikettDrucker.h"
#include "DlgEtiketten.h"
#include "templates/EtikettDruckerTemplate.h"
#include "templates/EtikettenTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "FontColorDialog.h"
#include "LogFontQt.h"
#include "MaskEdit.h"
#include "TesComboBox.h"
#include "TesListBox.h"
#include "core/BoundStatement.h"
#include "testing/TestFonts.h"

#include <QLabel>

namespace Ids = EtikettenTemplate;
namespace PrinterIds = EtikettDruckerTemplate;

namespace {

// The cast is unchecked, so a step may call this only while the label editor is the dialog in
// front. Between pressing IDC_DRUCKER_USER and closing that dialog, the script hands its steps the
// printers dialog, which is a CDlgEtikettDrucker.
CDlgEtiketten& LabelEditor(CTesDialog& d) {
    return static_cast<CDlgEtiketten&>(d);
}

CTesListCtrl& LabelList(CTesDialog& d) {
    return *d.Item<CTesListCtrl>(Ids::IDC_LISTE);
}

// Types digits into a masked edit from its first place, as after a click at its left end.
CDialogScript& TypeMasked(CDialogScript& script, int id, const QString& digits) {
    // id is captured by value because the step runs when the script is played, after this function
    // has returned. The digits come without the comma, which the mask supplies: "01234" reads
    // 012,34 in the field.
    script.Do([id](CTesDialog& d) { d.Item<CMaskEdit>(id)->setCursorPosition(0); });
    return script.Type(id, digits);
}

// The form of a sheet: width, height, columns and rows as typed digits.
CDialogScript& TypeSheet(CDialogScript& script, const QString& name, const char* width,
                         const char* height, const char* columns, const char* rows) {
    // The name is set as a whole, while the four numbers go through their masks. Since typing
    // starts at the first place, a length needs its leading zeros: "07000" is 070,00 mm and is
    // stored as 7000. The two counts have two places each, so three columns are "03".
    script.SetText(Ids::IDC_BEZ, name);
    TypeMasked(script, Ids::IDC_BREITE, QLatin1String(width));
    TypeMasked(script, Ids::IDC_HOEHE, QLatin1String(height));
    TypeMasked(script, Ids::IDC_SPALTEN, QLatin1String(columns));
    return TypeMasked(script, Ids::IDC_ZEILEN, QLatin1String(rows));
}

// Gives the lines in the order the box shows them, so a comparison with a QStringList checks the
// sorting as well as the contents.
QStringList BoxTexts(CTesDialog& d, int id) {
    const auto* list = d.Item<CTesListBox>(id);
    QStringList texts;
    for (int i = 0; i < list->GetCount(); ++i)
        texts << list->GetText(i);
    return texts;
}

CDialogScript& ClickSheet(CDialogScript& script, const QString& name) {
    // The row is looked up when the step runs, so the same script can first store a sheet and then
    // click it. Column 2 of the list holds the name. A failed ASSERT_GE leaves only this lambda:
    // the test is marked as failed, but the following steps of the script still run.
    return script.Do([name](CTesDialog& d) {
        const int row = ProgramDialogTest::RowShowing(d, Ids::IDC_LISTE, 2, name);
        ASSERT_GE(row, 0) << name.toStdString();
        LabelEditor(d).OnClickList(row);
    });
}

} // namespace

// The conversions are static, so they are checked without a dialog or a database. Unfilled places
// count as missing digits and not as zeros before the comma: "12_,__" is 12 mm, not 120. Behind
// the comma a missing digit is a zero, as in "012,3_" with 1230. Longer fractions are rounded, not
// cut: "0,999" is 99.9 hundredths and becomes 100. Blank and empty texts give 0.
TEST(EtikettenMillimetres, TypedTextsBecomeHundredthsAsDecimalDigits) {
    const struct {
        const char* typed;
        int hundredths;
    } cases[] = {
        {"012,34", 1234}, {"999,99", 99999}, {"000,05", 5}, {"000,00", 0},  {"___,__", 0},
        {"12_,__", 1200}, {"012,3_", 1230},  {"7", 700},    {"0,999", 100}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDlgEtiketten::HundredthsOf(QLatin1String(c.typed)), c.hundredths) << c.typed;
    // Writing a length and reading it back must give the same number, or a sheet would change its
    // size just by being opened and stored. 99999 is the largest value the mask 999,99 can hold.
    for (int value : {0, 5, 1234, 99999})
        EXPECT_EQ(CDlgEtiketten::HundredthsOf(CDlgEtiketten::MillimetresOf(value)), value);
    EXPECT_EQ(CDlgEtiketten::MillimetresOf(1234), QStringLiteral("012,34"));
    // A count drops the unfilled place: "3_" is 3, not 30, and an entirely blank field is 0.
    EXPECT_EQ(CDlgEtiketten::CountOf(QStringLiteral("08")), 8);
    EXPECT_EQ(CDlgEtiketten::CountOf(QStringLiteral("3_")), 3);
    EXPECT_EQ(CDlgEtiketten::CountOf(QStringLiteral("__")), 0);
}

// Common ground of the database tests below. A test puts its rows into the tables with SQL, writes
// a script of steps, and Run plays that script on a modal editor. The steps check what the dialogs
// show while they are open; afterwards Stored and Printers read back what has reached the
// database. Names identify the sheets throughout, so they have to be unique within a test.
class EtikettenDialogTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the set-up would go on with a fixture that is only half built.
        if (HasFatalFailure())
            return;
        // The tests choose printers by position, so this order matters. In the editor's combo box
        // entry 0 is a text of its own and Zebra and Kyocera are 1 and 2; in the list of the
        // printers dialog they are 0 and 1.
        services.printers.Add({"Zebra", "ZPL", "usb://Zebra/ZD420", {}});
        services.printers.Add({"Kyocera", "PCL", "socket://10.0.0.7:9100", {}});
    }
    void AddSheet(int nr, int user, const QString& bez, int endlos = 0,
                  const QString& printer = QString()) {
        // User -1 makes a shared sheet, another number a sheet of that user. Size and layout are
        // fixed at 70.00 x 37.00 mm with 3 columns and 8 rows, and the stamps name Carl and Mia,
        // so a test can tell which of them the editor has rewritten. The texts go into the SQL
        // literals as they are and must not contain an apostrophe.
        Exec(QStringLiteral("insert into LABELS (LABELNR, USERNR, BEZ, ENDLOS, XBREITE, YBREITE, "
                            "ANZSPALTEN, ZEILENPROSEITE, PRINTER, LFFACENAME, LFHEIGHT, "
                            "CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) values (%1, %2, "
                            "'%3', %4, 7000, 3700, 3, 8, '%5', '', 0, 'Carl', "
                            "'01.01.2026 08:00:00', 'Mia', '02.01.2026 09:00:00')")
                 .arg(QString::number(nr), QString::number(user), bez, QString::number(endlos),
                      printer));
    }
    void AddUserPrinter(int label, int user, const QString& printer) {
        // DEVICE and PORT get '0', the values the printers dialog writes as well, so rows from
        // here and rows from the dialog look alike in Printers.
        Exec(QStringLiteral("insert into LABELUSERPRINTERS (LABELNR, USERNR, PRINTER, DEVICE, "
                            "PORT) values (%1, %2, '%3', '0', '0')")
                 .arg(QString::number(label), QString::number(user), printer));
    }
    QString Stored(const QString& column, const QString& bez) {
        return Value(QStringLiteral("select %1 from LABELS where BEZ = '%2'").arg(column, bez));
    }
    // Every printer row as "label|user|printer|device|port", in that order.
    QStringList Printers() {
        // The check is an EXPECT because an ASSERT can't be used in a function that returns a
        // value.
        CBoundStatement statement(logon->GetDB1());
        EXPECT_TRUE(SQL_SUCCEEDED(
            statement.Execute(QStringLiteral("select LABELNR, USERNR, PRINTER, DEVICE, PORT from "
                                             "LABELUSERPRINTERS order by LABELNR, USERNR"),
                              QStringLiteral("EtikettenDialogTest"))));
        // The list gets its five strings before their addresses are bound and must not grow
        // afterwards, or the statement would write to strings that have moved. Each Fetch
        // overwrites the same five, which is why a row is joined into a text of its own before the
        // next one is read.
        QList<QString> values(5);
        for (QString& value : values)
            statement.BindText(&value, 100);
        QStringList rows;
        while (SQL_SUCCEEDED(statement.Fetch()))
            rows << QStringList(values).join(QLatin1Char('|'));
        return rows;
    }
    // Every run gets a new editor, which is gone before the caller looks at the tables. The
    // script's steps may capture the test's locals by reference, since the script is played within
    // this call.
    CDialogScript::Run Run(const CDialogScript& script,
                           std::function<void(CDlgEtiketten&)> prepare = {}) {
        CDlgEtiketten dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        // Runs after the login pointers are set and before the dialog opens, so it can replace a
        // hook such as m_chooseFont in time.
        if (prepare)
            prepare(dialog);
        return script.RunModal(dialog);
    }
};

TEST_P(EtikettenDialogTest, AStoredSheetKeepsItsMillimetresPaperKindAndAlignment) {
    // Entry 0 of either combo box is stored as -1 and entry 1 as 0, in ENDLOS for the paper and in
    // ZENTRIERT for the alignment. The list's first column shows columns and rows, "3-8", but just
    // "3" for continuous paper, where the number of rows has no meaning.
    const struct {
        const char* name;
        int paper, alignment; // combo entries
        const char *endlos, *zentriert, *bahn;
        bool rowsEnabled;
    } cases[] = {
        {"Einzel zentriert", 1, 1, "0", "0", "3-8", true},
        {"Endlos links", 0, 0, "-1", "-1", "3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        CDialogScript script;
        // The rows are typed before the paper kind is chosen, because the field for them is
        // disabled on a sheet of continuous paper.
        TypeSheet(script, name, "01234", "03700", "03", "08");
        TypeMasked(script, Ids::IDC_RAND_LINKS, "00450");
        TypeMasked(script, Ids::IDC_YTES, "00205");
        script.Select(Ids::IDC_PAPIERART, c.paper).Select(Ids::IDC_AUSRICHTUNG, c.alignment);
        script.Do([](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(Ids::IDC_BREITE), QStringLiteral("012,34"));
            EXPECT_TRUE(d.IsDlgItemEnabled(Ids::IDC_NEU));
        });
        script.Press(Ids::IDC_NEU);
        script.Do([&](CTesDialog& d) {
            // The form is empty again; the row shows the sheet.
            EXPECT_EQ(d.GetDlgItemText(Ids::IDC_BREITE), QStringLiteral("000,00"));
            EXPECT_FALSE(d.IsDlgItemEnabled(Ids::IDC_NEU));
            const int row = RowShowing(d, Ids::IDC_LISTE, 2, name);
            ASSERT_GE(row, 0);
            EXPECT_EQ(LabelList(d).GetItemText(row, 0), QLatin1String(c.bahn));
            EXPECT_EQ(LabelList(d).GetItemText(row, 1), QStringLiteral("12.34 x 37.00"));
            EXPECT_EQ(LabelList(d).GetItemText(row, 3), Msg(90));
        });
        // Neu has emptied the form, so what the next step finds there must have come back from the
        // stored sheet.
        ClickSheet(script, name);
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(Ids::IDC_BREITE), QStringLiteral("012,34"));
            EXPECT_EQ(d.GetDlgItemText(Ids::IDC_RAND_LINKS), QStringLiteral("004,50"));
            EXPECT_EQ(d.GetDlgItemText(Ids::IDC_YTES), QStringLiteral("002,05"));
            // The 08 is kept for continuous paper too, although the field is disabled and the list
            // leaves it out.
            EXPECT_EQ(d.GetDlgItemText(Ids::IDC_ZEILEN), QStringLiteral("08"));
            EXPECT_EQ(d.IsDlgItemEnabled(Ids::IDC_ZEILEN), c.rowsEnabled);
            EXPECT_EQ(d.Item<CTesComboBox>(Ids::IDC_PAPIERART)->GetCurSel(), c.paper);
            EXPECT_EQ(d.Item<CTesComboBox>(Ids::IDC_AUSRICHTUNG)->GetCurSel(), c.alignment);
            EXPECT_TRUE(d.IsDlgItemEnabled(Ids::IDC_AENDERN));
            // No user was chosen, so this is a shared sheet: its printers are assigned per user in
            // a dialog of their own, and the editor's single printer field is disabled. For a
            // sheet of one user it is the other way round.
            EXPECT_TRUE(d.IsDlgItemEnabled(Ids::IDC_DRUCKER_USER));
            EXPECT_FALSE(d.IsDlgItemEnabled(Ids::IDC_DRUCKER));
        });
        script.Press(IDOK);
        EXPECT_FALSE(Run(script).leftOpen);
        EXPECT_EQ(Stored("XBREITE", name), "1234");
        EXPECT_EQ(Stored("YBREITE", name), "3700");
        EXPECT_EQ(Stored("XSTARTOFFS", name), "450");
        EXPECT_EQ(Stored("YTES", name), "205");
        EXPECT_EQ(Stored("ENDLOS", name), QLatin1String(c.endlos));
        EXPECT_EQ(Stored("ZENTRIERT", name), QLatin1String(c.zentriert));
        // No step of the script enters anything for SELF or XENDOFFS; the editor itself stores -1
        // in both.
        EXPECT_EQ(Stored("SELF", name), "-1");
        EXPECT_EQ(Stored("XENDOFFS", name), "-1");
        EXPECT_EQ(Stored("CREATEUSER", name), Me());
    }
    // Closing the editor has to give the table's lock back, or the next administrator would be
    // kept out.
    EXPECT_EQ(LockHolder("LABELS"), "");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(EtikettenDialogTest, ChangingASheetKeepsItsNumberAndCreation) {
    AddSheet(4, -1, "Zweckform");
    CDialogScript script;
    ClickSheet(script, "Zweckform");
    // Only the height is retyped. The width of 70.00 in the list must therefore come from the
    // clicked sheet.
    TypeMasked(script, Ids::IDC_HOEHE, "04250");
    // The leading blanks are dropped when the sheet is stored. The lookups under "Avery" below
    // would find nothing otherwise.
    script.SetText(Ids::IDC_BEZ, QStringLiteral("  Avery"));
    script.Press(Ids::IDC_AENDERN);
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(LabelList(d).GetItemText(0, 1), QStringLiteral("70.00 x 42.50"));
        EXPECT_EQ(LabelList(d).GetItemText(0, 2), QStringLiteral("Avery"));
        EXPECT_FALSE(d.IsDlgItemEnabled(Ids::IDC_AENDERN));
    });
    script.Press(IDOK);
    Run(script);
    // The number must stay, because output formats and printer rows refer to the sheet by it. A
    // change stamps the modifying user and leaves Carl as the creator.
    EXPECT_EQ(Stored("LABELNR", "Avery"), "4");
    EXPECT_EQ(Stored("YBREITE", "Avery"), "4250");
    EXPECT_EQ(Stored("CREATEUSER", "Avery"), "Carl");
    EXPECT_EQ(Stored("MODIFYUSER", "Avery"), Me());
}

TEST_P(EtikettenDialogTest, TwoHundredFiftySheetsKeepNeuDisabled) {
    QStringList rows;
    // %1 occurs twice and both are replaced, so the seventh row is (7, -1, 'Nr 7', 0). The rows go
    // in with a single insert.
    for (int nr = 1; nr <= 250; ++nr)
        rows << QStringLiteral("(%1, -1, 'Nr %1', 0)").arg(nr);
    Exec("insert into LABELS (LABELNR, USERNR, BEZ, ENDLOS) values " + rows.join(", "));
    CDialogScript script;
    // The form is filled completely, so that the number of stored sheets is the one thing left
    // that can keep Neu disabled.
    TypeSheet(script, "Zu viel", "05000", "03000", "02", "05");
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(LabelList(d).GetItemCount(), 250);
        EXPECT_FALSE(d.IsDlgItemEnabled(Ids::IDC_NEU));
    });
    // Escape lets the sheet that cannot be stored go without the question of "Beenden".
    script.Key(0, Qt::Key_Escape);
    Run(script);
    EXPECT_EQ(Value("select count(*) from LABELS"), "250");
}

TEST_P(EtikettenDialogTest, NeuWaitsForWidthHeightAndColumns) {
    CDialogScript script;
    // Each step builds on the fields the earlier ones have filled. With 1.00 mm for width and
    // height Neu still waits for the columns; 01 enables it and 00 disables it again. Name and
    // rows are left empty throughout, so Neu doesn't depend on them.
    const struct {
        int id;
        const char* digits;
        bool enabled;
    } steps[] = {{Ids::IDC_BREITE, "00099", false},
                 {Ids::IDC_BREITE, "00100", false},
                 {Ids::IDC_HOEHE, "00100", false},
                 {Ids::IDC_SPALTEN, "01", true},
                 {Ids::IDC_SPALTEN, "00", false}};
    for (const auto& s : steps) {
        TypeMasked(script, s.id, QLatin1String(s.digits));
        script.Do([s](CTesDialog& d) {
            EXPECT_EQ(d.IsDlgItemEnabled(Ids::IDC_NEU), s.enabled) << s.id << " " << s.digits;
        });
    }
    script.Key(0, Qt::Key_Escape);
    Run(script);
}

TEST_P(EtikettenDialogTest, DeletingASheetTakesItOutOfTheFormatsThatUseIt) {
    AddSheet(5, -1, "Zweckform");
    AddSheet(6, -1, "Avery");
    AddUserPrinter(5, 2, "Zebra");
    AddUserPrinter(6, 2, "Zebra");
    // Both formats carry the number 1 and differ in name and sheet. The second one, on sheet 6,
    // shows that the deletion goes by the sheet and leaves other formats alone, as sheet 6's
    // printer row does for LABELUSERPRINTERS.
    Exec("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLABELNR) values (1, 'Etikett', 5)");
    Exec("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLABELNR) values (1, 'Andere', 6)");
    CDialogScript script;
    ClickSheet(script, "Zweckform");
    script.Press(Ids::IDC_LOESCHEN);
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(Column(d, Ids::IDC_LISTE, 2), QStringList{"Avery"});
        EXPECT_FALSE(d.IsDlgItemEnabled(Ids::IDC_LOESCHEN));
    });
    script.Press(IDOK);
    Run(script);
    // The format itself survives; 0 in FORMATLABELNR means that it has no sheet any more.
    EXPECT_EQ(Value("select FORMATLABELNR from AUSFORMATE where FORMATBEZ = 'Etikett'"), "0");
    EXPECT_EQ(Value("select FORMATLABELNR from AUSFORMATE where FORMATBEZ = 'Andere'"), "6");
    EXPECT_EQ(Printers(), QStringList{"6|2|Zebra|0|0"});
}

TEST_P(EtikettenDialogTest, ALockHeldByAnotherClosesTheEditorAtOnce) {
    SetLockHolder("LABELS", "Bernd Other");
    // The answer has to be waiting before Run, because the message about the lock comes while the
    // editor opens. The script has no steps: the editor must end by itself with IDCANCEL and leave
    // the other administrator's lock in place.
    services.messages.Answer(IDOK);
    CDialogScript script;
    const auto run = Run(script);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(LockHolder("LABELS"), "Bernd Other");
    EXPECT_EQ(Shown().size(), 1);
}

TEST_P(EtikettenDialogTest, ASheetOfOneUserNamesItsPrinterAndFont) {
    // The font height in pixels for 12 points: at 96 dpi it is 12 * 96 / 72 = 16. The hook below
    // passes it as a negative number, which in a LogFont means the height of the characters, and
    // the list must turn it back into "12 Pt.".
    const int kTwelvePoints = qRound(12 * CFontColorDialog::ScreenDpi() / 72.0);
    AddSheet(3, 2, "Weg", 0, "Alter Drucker"); // a printer no longer on this desktop
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        const auto* printers = d.Item<CTesComboBox>(Ids::IDC_DRUCKER);
        ASSERT_EQ(printers->GetCount(), 3);
        EXPECT_EQ(printers->GetLBText(0), Msg(14));
        EXPECT_EQ(printers->GetLBText(1), QStringLiteral("Zebra -> usb://Zebra/ZD420"));
        const auto* users = d.Item<CTesComboBox>(Ids::IDC_BENUTZER);
        EXPECT_EQ(users->GetLBText(0), Msg(90));
        // The combo box is sorted by name after the entry for everyone, so its position is not the
        // user's number: Martina Müller is entry 4 but user 1, which the USERNR check at the end
        // relies on.
        EXPECT_EQ(users->GetLBText(4), Str("Martina Müller"));
        const int row = RowShowing(d, Ids::IDC_LISTE, 2, "Weg");
        EXPECT_EQ(LabelList(d).GetItemText(row, 3), Str("Jürgen Schäfer"));
        EXPECT_EQ(LabelList(d).GetItemText(row, 5), QStringLiteral("Alter Drucker"));
    });
    ClickSheet(script, "Weg");
    script.Do([](CTesDialog& d) {
        // The stored printer isn't among the combo box entries, so entry 0 is selected, while the
        // list goes on showing its name.
        EXPECT_EQ(d.Item<CTesComboBox>(Ids::IDC_DRUCKER)->GetCurSel(), 0);
        EXPECT_TRUE(d.IsDlgItemEnabled(Ids::IDC_DRUCKER));
        EXPECT_FALSE(d.IsDlgItemEnabled(Ids::IDC_DRUCKER_USER));
    });
    // A new sheet of Martina Müller on the Kyocera, in a font of its own.
    TypeSheet(script, "Eigenes", "08900", "03600", "02", "01");
    // The user comes first, since the printer field is disabled as long as the sheet is a shared
    // one.
    script.Select(Ids::IDC_BENUTZER, 4).Select(Ids::IDC_DRUCKER, 2);
    script.Press(Ids::IDC_SCHRIFT);
    script.Do([](CTesDialog& d) {
        EXPECT_TRUE(d.GetDlgItemText(Ids::IDC_SCHRIFT_MUSTER).startsWith(" DejaVu Serif "));
    });
    script.Press(Ids::IDC_NEU);
    script.Do([&](CTesDialog& d) {
        const int row = RowShowing(d, Ids::IDC_LISTE, 2, "Eigenes");
        EXPECT_EQ(LabelList(d).GetItemText(row, 3), Str("Martina Müller"));
        EXPECT_EQ(LabelList(d).GetItemText(row, 4), QStringLiteral(" DejaVu Serif 12 Pt."));
        EXPECT_EQ(LabelList(d).GetItemText(row, 5), QStringLiteral("Kyocera"));
    });
    ClickSheet(script, "Eigenes");
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(d.Item<CTesComboBox>(Ids::IDC_DRUCKER)->GetCurSel(), 2);
        EXPECT_EQ(LabelEditor(d).CurrentColor(), 0x0000C0);
    });
    script.Press(IDOK);
    Run(script, [kTwelvePoints](CDlgEtiketten& dialog) {
        // Stands in for the font dialog, which would otherwise wait for a person. It fills in font
        // and colour and returns true, as after a choice confirmed with OK.
        dialog.m_chooseFont = [kTwelvePoints](QWidget*, LogFont* font, int32_t* color) {
            *font = TestFont("DejaVu Serif", -kTwelvePoints, LogFont::FwBold, false);
            *color = 0x0000C0;
            return true;
        };
    });
    EXPECT_EQ(Stored("USERNR", "Eigenes"), "1");
    EXPECT_EQ(Stored("PRINTER", "Eigenes"), "Kyocera");
    EXPECT_EQ(Stored("LFFACENAME", "Eigenes"), "DejaVu Serif");
    EXPECT_EQ(Stored("LFWEIGHT", "Eigenes"), "700");
    EXPECT_EQ(Stored("LFCOLOR", "Eigenes"), QString::number(0x0000C0));
}

TEST_P(EtikettenDialogTest, PrintersOfASharedSheetAreAssignedAndRemovedPerUser) {
    AddSheet(5, -1, "Zweckform");
    AddUserPrinter(5, 3, "Weg"); // a printer gone from this desktop
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        // With a single assigned printer the list names it, here followed by the text for a
        // printer that is gone. With two, as after the assignment below, it shows text 622
        // instead.
        EXPECT_EQ(LabelList(d).GetItemText(0, 5), Str("Weg -> ") + Msg(68));
    });
    ClickSheet(script, "Zweckform");
    script.Press(Ids::IDC_DRUCKER_USER);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("Etikettendrucker"));
        const auto* printers = d.Item<CTesListBox>(PrinterIds::IDC_DRUCKER);
        ASSERT_EQ(printers->GetCount(), 2);
        EXPECT_EQ(printers->GetText(1), QStringLiteral("Kyocera -> socket://10.0.0.7:9100"));
        EXPECT_EQ(BoxTexts(d, PrinterIds::IDC_ZUGEWIESEN),
                  QStringList{Str("Hans-Peter Weiß\t<->\tWeg -> ") + Msg(68)});
        EXPECT_EQ(BoxTexts(d, PrinterIds::IDC_OHNE),
                  (QStringList{Str("Ayşe Özdemir"), Str("Jürgen Schäfer"), Str("Martina Müller")}));
        // Two users on the Kyocera.
        auto* without = d.Item<CTesListBox>(PrinterIds::IDC_OHNE);
        // Entries 0 and 2 are Ayşe Özdemir and Martina Müller, users 4 and 1. They are selected
        // together, so one press of IDC_ZUWEISEN has to assign both.
        without->SetSel(0, true);
        without->SetSel(2, true);
        d.Item<CTesListBox>(PrinterIds::IDC_DRUCKER)->SetCurSel(1);
    });
    script.Press(PrinterIds::IDC_ZUWEISEN);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(BoxTexts(d, PrinterIds::IDC_OHNE), QStringList{Str("Jürgen Schäfer")});
        EXPECT_EQ(BoxTexts(d, PrinterIds::IDC_ZUGEWIESEN).size(), 3);
        EXPECT_TRUE(BoxTexts(d, PrinterIds::IDC_ZUGEWIESEN)
                        .contains(Str("Ayşe Özdemir\t<->\tKyocera -> socket://10.0.0.7:9100")));
        // Removing Hans-Peter Weiß puts him back among the users without a printer.
        const auto& assigned = static_cast<CDlgEtikettDrucker&>(d).UsersAssigned();
        // The position is taken from the dialog's own list of user numbers, in which Hans-Peter
        // Weiß is 3, so the test doesn't depend on how the assigned users are sorted.
        d.Item<CTesListBox>(PrinterIds::IDC_ZUGEWIESEN)->SetSel(int(assigned.indexOf(3)), true);
    });
    script.Press(PrinterIds::IDC_ENTFERNEN);
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(BoxTexts(d, PrinterIds::IDC_OHNE),
                  (QStringList{Str("Hans-Peter Weiß"), Str("Jürgen Schäfer")}));
    });
    // Escape leaves the printers dialog but doesn't undo anything: assigning and removing have
    // already been written.
    script.Key(0, Qt::Key_Escape);
    script.Do([&](CTesDialog& d) {
        // Back in the editor: two printers for the sheet, and their copy parked under -1.
        EXPECT_EQ(LabelList(d).GetItemText(0, 5), Msg(622));
        EXPECT_EQ(Printers(), (QStringList{"-1|1|Kyocera|0|0", "-1|4|Kyocera|0|0",
                                           "5|1|Kyocera|0|0", "5|4|Kyocera|0|0"}));
    });
    // Clicking a sheet drops the parked copy.
    ClickSheet(script, "Zweckform");
    script.Press(IDOK);
    Run(script);
    EXPECT_EQ(Printers(), (QStringList{"5|1|Kyocera|0|0", "5|4|Kyocera|0|0"}));
}

TEST_P(EtikettenDialogTest, PrintersOfANewSheetArriveWithNeuAndSurviveANeuThatStoredNothing) {
    const struct {
        const char* name;
        bool lockTaken; // another administrator took the lock meanwhile
    } cases[] = {{"stored", false}, {"not stored", true}};
    // The case that takes the lock has to be the last one. Nothing here gives the lock back, and
    // an editor opened while another administrator holds it closes at once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty table answers "no data" to a delete.
        check.Exec("delete from LABELS");
        check.Exec("delete from LABELUSERPRINTERS");
        CDialogScript script;
        TypeSheet(script, "Neu", "07000", "03700", "03", "08");
        script.Press(Ids::IDC_DRUCKER_USER);
        script.Do([](CTesDialog& d) {
            // Nobody has a printer yet, so the box holds all four users by name and entry 1 is
            // Hans-Peter Weiß, user 3. Together with printer 0 this gives the row -1|3|Zebra.
            d.Item<CTesListBox>(PrinterIds::IDC_OHNE)->SetSel(1, true);
            d.Item<CTesListBox>(PrinterIds::IDC_DRUCKER)->SetCurSel(0);
        });
        script.Press(PrinterIds::IDC_ZUWEISEN).Key(0, Qt::Key_Escape);
        script.Do([&](CTesDialog&) {
            EXPECT_EQ(Printers(), QStringList{"-1|3|Zebra|0|0"});
            // The lock changes hands in the middle of the script, since the editor wouldn't have
            // opened with it taken. Two answers are queued for the two messages that follow.
            if (c.lockTaken) {
                SetLockHolder("LABELS", "Bernd Other");
                services.messages.Answer({IDOK, IDOK});
            }
        });
        script.Press(Ids::IDC_NEU).Press(IDOK);
        Run(script);
        if (c.lockTaken) {
            EXPECT_EQ(Value("select count(*) from LABELS"), "0");
            // The parked row must stay under -1 when Neu fails, or the assignment would be lost
            // before the sheet is stored.
            EXPECT_EQ(Printers(), QStringList{"-1|3|Zebra|0|0"});
            EXPECT_EQ(Shown().size(), 2) << Shown().join('|').toStdString();
        } else {
            // After a successful Neu the row carries the new sheet's number, and none is left
            // under -1.
            EXPECT_EQ(Printers(), QStringList{Stored("LABELNR", "Neu") + "|3|Zebra|0|0"});
        }
    }
}

TEST_P(EtikettenDialogTest, TextsComeFromTheDialogTextsInBothLanguages) {
    const struct {
        int language;
        const char *caption, *neu, *paper, *printers;
    } cases[] = {{1, "Etiketten definieren", "Neu", "Endlos", "Etikettendrucker"},
                 {2, "Define Labels", "Add", "Continuous", "Label Printers"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The user's language and that of the text table are set separately, and both must be in
        // place before the editor is created.
        login.SetSprache(c.language);
        texts.SetLanguage(c.language);
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetWindowText(), Str(c.caption));
            EXPECT_EQ(d.GetDlgItemText(Ids::IDC_NEU), Str(c.neu));
            EXPECT_EQ(d.Item<CTesComboBox>(Ids::IDC_PAPIERART)->GetLBText(0), Str(c.paper));
            EXPECT_EQ(LabelList(d).headerItem()->text(1), texts.GetMsgText(495));
        });
        script.Press(Ids::IDC_DRUCKER_USER);
        script.Do([&](CTesDialog& d) { EXPECT_EQ(d.GetWindowText(), Str(c.printers)); });
        // The first Escape closes the printers dialog, so that F1 reaches the editor and asks for
        // the editor's help page. IDOK then ends the editor.
        script.Key(0, Qt::Key_Escape).Key(0, Qt::Key_F1).Press(IDOK);
        Run(script);
        ExpectHelpTopic(c.language, "/pdeti.htm");
    }
    texts.SetLanguage(1);
}

// Instantiates the TEST_P bodies for the backends; GoogleTest would not run them without it. The
// plain TEST at the top needs no entry here.
TES_DB_TEST_SUITE(EtikettenDialogTest);
