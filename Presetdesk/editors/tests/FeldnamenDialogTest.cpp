// The field captions editor on every backend: the fields in use in the user's language, a
// changed caption and short caption with their stamps, a duplicate refused but not a mere
// prefix, the delivered captions restored without new stamps, and the table's lock.

#include "DlgFeldnamen.h"
#include "templates/FeldnamenTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "TesListBox.h"

#include <QListWidgetItem>

namespace FeldnamenIds = FeldnamenTemplate;

// Common ground of the caption tests: SetUp fills the two caption tables, a test writes a script,
// Run plays it on a modal editor, and Caption reads the result from the database. It can also be
// read within a step, while the editor is still open.
class FeldnamenDialogTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        if (HasFatalFailure())
            return;
        const struct {
            int number;
            const char* usage;
            const char* german[2];
            const char* english[2];
        } fields[] = {
            {1, "1", {"Name", "Name"}, {"Last name", "Last"}},
            {2, "1", {"Vorname", "Vorn."}, {"First name", "First"}},
            {3, "0", {"Titel", "Titel"}, {"Title", "Title"}},
            {4, "1", {"Namenszusatz", "Zus."}, {"Name suffix", "Suffix"}},
        };
        for (const auto& f : fields) {
            Exec(QStringLiteral("insert into FELDINFO (FELDNR, NUTZUNG) values (%1, '%2')")
                     .arg(f.number)
                     .arg(QLatin1String(f.usage)));
            for (int language : {1, 2}) {
                const char* const* captions = language == 1 ? f.german : f.english;
                // %3 and %4 occur twice, so each caption starts out equal to its delivered
                // original. The stamps name Carl, which lets a test see whether the editor has
                // written its own. The texts of a pair are passed in one call and are replaced
                // together.
                Exec(QStringLiteral("insert into FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ, FELDKURZ, "
                                    "ORIGINALFELDBEZ, ORIGINALFELDKURZ, CREATEUSER, CREATEDATE, "
                                    "MODIFYUSER, MODIFYDATE) values (%1, %2, '%3', '%4', '%3', "
                                    "'%4', 'Carl', '01.01.2026 08:00:00', 'Carl', "
                                    "'01.01.2026 08:00:00')")
                         .arg(f.number)
                         .arg(language)
                         .arg(QLatin1String(captions[0]), QLatin1String(captions[1])));
            }
        }
    }
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgFeldnamen dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    // Reads one column of one language's row. Blanks at either end are trimmed, so padding from a
    // backend doesn't upset a comparison.
    QString Caption(int number, int language, const char* column = "FELDBEZ") {
        return Value(QStringLiteral("select %1 from FELDNAMEN where FELDNR = %2 and LANGUAGE = %3")
                         .arg(QLatin1String(column))
                         .arg(number)
                         .arg(language))
            .trimmed();
    }
    // Each line is the caption, a tab and the short caption. The order is that of the list, so a
    // comparison covers it as well.
    static QStringList Lines(CTesDialog& d) {
        const auto* list = d.Item<CTesListBox>(FeldnamenIds::IDC_FELDER);
        QStringList lines;
        for (int i = 0; i < list->GetCount(); ++i)
            lines << list->GetText(i);
        return lines;
    }
    static CDialogScript& Choose(CDialogScript& script, int line) {
        return script.Select(FeldnamenIds::IDC_FELDER, line);
    }
};

TEST_P(FeldnamenDialogTest, AnEnglishUserChangesTheEnglishCaptionsOfTheFieldsInUse) {
    // Has to come before Run, as the editor takes its captions from the rows in the user's
    // language.
    login.SetSprache(2);
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        // The lock is held from opening to closing. This step sees it under the user's own name,
        // and after Run it must be free again.
        EXPECT_EQ(LockHolder("FELDNAMEN"), Me());
        EXPECT_EQ(Lines(d),
                  (QStringList{"Last name\tLast", "First name\tFirst", "Name suffix\tSuffix"}));
    });
    Choose(script, 1).Do([](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(FeldnamenIds::IDC_NAME), QStringLiteral("First name"));
        EXPECT_EQ(d.GetDlgItemText(FeldnamenIds::IDC_KURZNAME), QStringLiteral("First"));
        const QString tip = d.Item<CTesListBox>(FeldnamenIds::IDC_FELDER)->item(1)->toolTip();
        EXPECT_TRUE(tip.contains(QStringLiteral("Original:    First name"))) << tip.toStdString();
    });
    script.SetText(FeldnamenIds::IDC_NAME, QStringLiteral("Given name"))
        .SetText(FeldnamenIds::IDC_KURZNAME, QStringLiteral("Given"))
        .Press(FeldnamenIds::IDC_AENDERN)
        .Do([](CTesDialog& d) {
            // value(1) gives an empty text when the list is too short, so a missing line fails the
            // comparison and doesn't stop the test program.
            EXPECT_EQ(Lines(d).value(1), QStringLiteral("Given name\tGiven"));
            EXPECT_TRUE(d.GetDlgItemText(FeldnamenIds::IDC_NAME).isEmpty());
        })
        .Press(IDOK);
    const CDialogScript::Run run = Run(script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    EXPECT_EQ(Caption(2, 2), QStringLiteral("Given name"));
    EXPECT_EQ(Caption(2, 2, "FELDKURZ"), QStringLiteral("Given"));
    // The row was set up with Carl, so the stamp proves that this change was written by the
    // logged-in user.
    EXPECT_EQ(Caption(2, 2, "MODIFYUSER"), Me());
    EXPECT_EQ(Caption(2, 1), QStringLiteral("Vorname")) << "the German row stays";
    EXPECT_EQ(LockHolder("FELDNAMEN"), QString());
}

TEST_P(FeldnamenDialogTest, ADuplicateCaptionSelectsItsFieldButAPrefixIsNone) {
    CDialogScript script;
    // "name" is field 1's caption in other case: its line is selected, nothing is written.
    Choose(script, 2)
        .SetText(FeldnamenIds::IDC_NAME, QStringLiteral("name"))
        .Press(FeldnamenIds::IDC_AENDERN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.Item<CTesListBox>(FeldnamenIds::IDC_FELDER)->GetCurSel(), 0);
            EXPECT_EQ(Caption(4, 1), QStringLiteral("Namenszusatz"));
        });
    // "Vor" only begins like "Vorname".
    Choose(script, 2)
        .SetText(FeldnamenIds::IDC_NAME, QStringLiteral("Vor"))
        .Press(FeldnamenIds::IDC_AENDERN)
        .Do([&](CTesDialog&) { EXPECT_EQ(Caption(4, 1), QStringLiteral("Vor")); });
    // Empty edits store empty captions.
    Choose(script, 2)
        .SetText(FeldnamenIds::IDC_NAME, QString())
        .SetText(FeldnamenIds::IDC_KURZNAME, QString())
        .Press(FeldnamenIds::IDC_AENDERN)
        .Do([&](CTesDialog&) {
            // A null and an empty QString compare equal, so the check holds whichever of the two a
            // backend returns for an empty caption.
            EXPECT_EQ(Caption(4, 1), QString());
            EXPECT_EQ(Caption(4, 1, "FELDKURZ"), QString());
        })
        .Press(IDOK);
    Run(script);
}

TEST_P(FeldnamenDialogTest, OriginalRestoresTheDeliveredCaptionsAndKeepsTheStamps) {
    // The changed row gets Dora's stamps, which differ both from Carl's in the set-up and from the
    // logged-in user. The ORIGINAL columns are left alone and still hold "Name", which the restore
    // has to bring back.
    Exec("update FELDNAMEN set FELDBEZ = 'Familienname', FELDKURZ = 'Fam.', MODIFYUSER = 'Dora', "
         "MODIFYDATE = '02.02.2026 09:00:00' where FELDNR = 1 and LANGUAGE = 1");
    CDialogScript script;
    Choose(script, 0).Press(FeldnamenIds::IDC_ORIGINAL).Do([](CTesDialog& d) {
        EXPECT_EQ(Lines(d).value(0), QStringLiteral("Name\tName"));
    });
    script.Press(IDOK);
    Run(script);
    EXPECT_EQ(Caption(1, 1), QStringLiteral("Name"));
    EXPECT_EQ(Caption(1, 1, "MODIFYUSER"), QStringLiteral("Dora"));
    EXPECT_EQ(Caption(1, 1, "MODIFYDATE"), QStringLiteral("02.02.2026 09:00:00"));
}

TEST_P(FeldnamenDialogTest, ALockHeldByAnotherAdministratorClosesTheEditor) {
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = 'V_________' where USERNR = 2"));
    // The name is read from the table because it is needed twice: as the holder of the lock and in
    // the expected message.
    const QString other =
        Value(QStringLiteral("select VOLLERNAME from ADMINUSER where USERNR = 2")).trimmed();
    SetLockHolder(QStringLiteral("FELDNAMEN"), other);
    services.messages.Answer(IDOK);
    bool opened = false;
    // The step would set opened if it ever ran. It must not, because the editor has to close on
    // the foreign lock before the script gets its turn.
    Run(CDialogScript().Do([&](CTesDialog&) { opened = true; }));
    EXPECT_FALSE(opened);
    // Exactly one message may appear, text 336 with the holder and the time of the lock. The time
    // must agree with the one SetLockHolder stores.
    EXPECT_EQ(Shown(), QStringList{CTextTable::Format(Msg(336), {other, "01.02.2026 10:00:00"})});
}

TES_DB_TEST_SUITE(FeldnamenDialogTest);
