// The duplicate search on every backend: the candidates and duplicates a method lists, the
// merge of marked duplicates and what the lists show after it, a refused merge, the search
// cancelled in its progress window, and the texts and help topic of both languages.

#include "DlgDubletten.h"
#include "DuplicatesDialogTest.h"

#include "DialogScript.h"
#include "ListTip.h"
#include "TesComboBox.h"
#include "TesListBox.h"
#include "address/IOAdressen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace DlgDublettenTestLocal {

using namespace DublettenTemplate;

// Method combo indexes.
constexpr int kByName = 1, kByTown = 2;

// The helpers read both sides, the lines in the dialog's lists and the rows in the tables, so a
// test can check that what is shown and what is stored agree.
class DlgDublettenTest : public DuplicatesDialogTest {
protected:
    // A control that is missing or of another type gives no lines, so the comparison in the test
    // fails instead of the helper.
    QStringList Lines(CTesDialog& d, int id) {
        QStringList lines;
        if (auto* list = d.Item<CTesListBox>(id))
            for (int i = 0; i < list->GetCount(); ++i)
                lines << list->GetText(i);
        return lines;
    }
    // Marks or unmarks a duplicate line as a click does.
    static std::function<void(CTesDialog&)> Toggle(int line) {
        // The line is captured by value because the step runs later, inside the script. Toggle
        // leaves the other marks alone, and a second call for the same line takes its mark away.
        return [line](CTesDialog& d) {
            // The names of the lists are easily mixed up: IDC_KANDIDATEN holds the duplicates of
            // one candidate, IDC_TREFFER the candidates themselves.
            d.Item<CTesListBox>(IDC_KANDIDATEN)->setCurrentRow(line, QItemSelectionModel::Toggle);
        };
    }
    // Builds the expected tip from the stored address with the table's own text function. The
    // address must still exist, so a test that merges it away has to call this first.
    QString CreatedText(long tesNr) {
        CIOAdressen table(logon->GetDB1());
        CAdresse a;
        EXPECT_TRUE(table.Read(tesNr, &a));
        return table.CreatedText(a);
    }
    // Lists the first part of the notes 1 to 6 as number/text, such as "1/kept-1 2/kept-2". Empty
    // numbers are skipped, but the gap stays visible in the numbering.
    QString Notes(long tesNr) {
        QStringList notes;
        for (int n = 1; n <= 6; ++n) {
            const QString text = raw.FetchString(
                QStringLiteral("select NOTIZ1 from TESNOTIZ where TESNR = %1 and NOTIZNR = %2")
                    .arg(QString::number(tesNr), QString::number(n)));
            if (!text.isEmpty())
                notes << QStringLiteral("%1/%2").arg(QString::number(n), text);
        }
        return notes.join(QLatin1Char(' '));
    }
    // The whole text of a note: its four parts.
    QString NoteText(long tesNr, int notizNr) {
        // A note is spread over four columns, and a collected note can be longer than the first of
        // them. Comparing NOTIZ1 alone would miss its end.
        QString text;
        for (const char* part : {"NOTIZ1", "NOTIZ2", "NOTIZ3", "NOTIZ4"})
            text += StripBlanked(raw.FetchString(
                QStringLiteral("select %1 from TESNOTIZ where TESNR = %2 and NOTIZNR = %3")
                    .arg(QString::fromLatin1(part), QString::number(tesNr),
                         QString::number(notizNr))));
        return text;
    }
    // What a merge of 2 and 7 into 1 may change: the addresses of the groups, the communication
    // entries 1, 2 and 4 and the street of 1, and the notes of 1.
    QString State() {
        // One string for everything a merge may touch, so that a single comparison before and
        // after proves that a refused merge changed nothing.
        QStringList notes;
        for (int n = 1; n <= 4; ++n)
            if (const QString text = NoteText(1, n); !text.isEmpty())
                notes << QStringLiteral("%1/%2").arg(QString::number(n), text);
        // All values go into one call of arg, which fills the places at once. With chained calls a
        // note containing "%1" would be taken for a place to fill.
        return QStringLiteral("addresses %1; 1: %2/%3/%4/%5; notes %6")
            .arg(QString::number(Addresses()),
                 StripBlanked(Value("select KOMM1 from TESKOMM where TESNR = 1")),
                 StripBlanked(Value("select KOMM2 from TESKOMM where TESNR = 1")),
                 StripBlanked(Value("select KOMM4 from TESKOMM where TESNR = 1")),
                 StripBlanked(Value("select STRASSE from ADRESSEN where TESNR = 1")),
                 notes.join(QLatin1Char(' ')));
    }
    int Addresses() {
        // The groups use the numbers 1 to 8, so the count is 8 before a merge and falls by one for
        // each duplicate merged.
        return Value(QStringLiteral("select count(*) from ADRESSEN where TESNR <= 8")).toInt();
    }
};

TEST_P(DlgDublettenTest, AMethodListsItsCandidatesAndACandidateItsDuplicates) {
    // The figure before the tab is the number of other addresses in the candidate's group: four of
    // them by town give 3 each, and five by name, with MUELLER3 added, give 4. The lines follow
    // the code, not the address number, which is why 7 and 8 stand before 4 and 5.
    const struct {
        int method;
        QStringList candidates;
        QList<uint32_t> numbers;
        QStringList duplicates; // of the first candidate
        QList<uint32_t> duplicateNumbers;
    } cases[] = {
        {kByTown,
         {"3\tMUELLER1  Hans Müller", "3\tMUELLER2  Hans Müller", "3\tMUELLER4  Hans Müller",
          "3\tMUELLER5  Hans Müller", "1\tSCHMIDT1 Schmidt GmbH Eva Schmidt",
          "1\tSCHMIDT2 Schmidt GmbH Eva Schmidt"},
         {1, 2, 7, 8, 4, 5},
         {"MUELLER2   Hans Müller", "MUELLER4   Hans Müller", "MUELLER5   Hans Müller"},
         {2, 7, 8}},
        {kByName,
         {"4\tMUELLER1  Hans Müller", "4\tMUELLER2  Hans Müller", "4\tMUELLER3  Hans Müller",
          "4\tMUELLER4  Hans Müller", "4\tMUELLER5  Hans Müller",
          "1\tSCHMIDT1 Schmidt GmbH Eva Schmidt", "1\tSCHMIDT2 Schmidt GmbH Eva Schmidt"},
         {1, 2, 3, 7, 8, 4, 5},
         {"MUELLER2   Hans Müller", "MUELLER3   Hans Müller", "MUELLER4   Hans Müller",
          "MUELLER5   Hans Müller"},
         {2, 3, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The document double lives through both cases and counts on, so its counters start again
        // for each.
        dupDoc.refreshes = 0;
        dupDoc.reports.clear();
        CDlgDubletten dialog;
        dialog.m_pDoc = &dupDoc;
        QStringList candidates, duplicates;
        QList<uint32_t> numbers, duplicateNumbers;
        QString tip, tipBefore;
        int tipRow = 0;
        // Preset to true, so that the check for false at the end cannot pass without the script
        // having read the button.
        bool mergeEnabled = true;
        CDialogScript script;
        script.Do([&](CTesDialog&) { tipBefore = dialog.CandidateTip()->Text(); })
            .Select(IDC_METHODE, c.method)
            .Do([&](CTesDialog& d) {
                // The lines and the numbers are taken in the same step, since they are parallel:
                // entry n of one belongs to entry n of the other.
                candidates = Lines(d, IDC_TREFFER);
                numbers = dialog.CandidateNumbers();
            })
            .Select(IDC_TREFFER, 0)
            .Do([&](CTesDialog& d) {
                duplicates = Lines(d, IDC_KANDIDATEN);
                duplicateNumbers = dialog.DuplicateNumbers();
                tip = dialog.CandidateTip()->Text();
                tipRow = dialog.CandidateTip()->Row();
                mergeEnabled = d.IsDlgItemEnabled(IDOK);
            })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_EQ(candidates, c.candidates);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(duplicates, c.duplicates);
        EXPECT_EQ(duplicateNumbers, c.duplicateNumbers);
        // The selection runs before and after the search; the report follows the candidate.
        EXPECT_EQ(dupDoc.refreshes, 2);
        // One report for the whole run: choosing candidate 1 calls it, the search does not.
        EXPECT_EQ(dupDoc.reports, (QList<long>{1}));
        // Until a candidate is chosen the tip shows a general text; afterwards it belongs to the
        // chosen row.
        EXPECT_EQ(tipBefore, Msg(454));
        EXPECT_EQ(tip, CreatedText(1));
        EXPECT_EQ(tipRow, 0);
        // A candidate alone is not enough for a merge; at least one duplicate has to be marked.
        EXPECT_FALSE(mergeEnabled);
    }
}

TEST_P(DlgDublettenTest, MergingTheMarkedDuplicatesTakesTheGroupOffTheCandidates) {
    // The numbers are chosen to collide. Note 1 of address 2 meets a taken number and moves to 3,
    // which then is no longer free for note 3 of address 7, so that one becomes 4.
    AddNote(1, 1, QStringLiteral("kept-1"));
    AddNote(1, 2, QStringLiteral("kept-2"));
    AddNote(2, 1, QStringLiteral("dup2-1"));
    AddNote(7, 3, QStringLiteral("dup7-1"));
    // Read before the merge, because address 7 no longer exists afterwards.
    const QString createdText7 = CreatedText(7);
    // Only the closing message needs an answer: nothing in these duplicates conflicts with the
    // kept address, so no question comes before it.
    services.messages.Answer(IDOK);
    CDlgDubletten dialog;
    dialog.m_pDoc = &dupDoc;
    QList<bool> merge;
    QString duplicateTip;
    QList<uint32_t> after, nextDuplicates;
    int listedAfter = 0;
    bool running = false;
    // Called at three points, with nothing marked, with two lines marked and after the merge, and
    // so gives the three values compared below.
    const auto mergeState = [&](CTesDialog& d) { merge << d.IsDlgItemEnabled(IDOK); };
    // The steps also fix the order of the reports: 1 for the candidate, 2 and 7 as they are
    // marked, 1 again after the merge and 4 for the candidate chosen last.
    CDialogScript script;
    // Addresses 2 and 7 are marked; 8, listed too, is not.
    script.Select(IDC_METHODE, kByTown)
        .Select(IDC_TREFFER, 0)
        .Do(mergeState)
        .Do(Toggle(0))
        .Do(Toggle(1))
        .Do(mergeState)
        .Do([&](CTesDialog&) { duplicateTip = dialog.DuplicateTip()->Text(); })
        .Press(IDOK)
        .Do([&](CTesDialog& d) {
            // Merging must leave the dialog open, so that the user can go on with the next group.
            running = dialog.IsRunning();
            after = dialog.CandidateNumbers();
            listedAfter = dialog.ListedCandidate();
            mergeState(d);
        })
        // The line that moved up lists its own duplicates.
        .Select(IDC_TREFFER, 0)
        .Do([&](CTesDialog&) { nextDuplicates = dialog.DuplicateNumbers(); })
        .Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    EXPECT_TRUE(running);
    EXPECT_EQ(merge, (QList<bool>{false, true, false}));
    // The tip follows the line marked last, which is address 7.
    EXPECT_EQ(duplicateTip, createdText7);
    // After the merge the report shows the kept address, not a duplicate that is gone.
    EXPECT_EQ(dupDoc.reports, (QList<long>{1, 2, 7, 1, 4}));
    // The kept address has the duplicates' notes after its own; the duplicates are gone.
    EXPECT_EQ(Notes(1), QStringLiteral("1/kept-1 2/kept-2 3/dup2-1 4/dup7-1"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from ADRESSEN where TESNR in (2, 7)")), "0");
    EXPECT_EQ(Value(QStringLiteral("select count(*) from TESNOTIZ where TESNR in (2, 7)")), "0");
    // Listed with the others but not marked, so it has to survive.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from ADRESSEN where TESNR = 8")), "1");
    // Address 8 still exists and would still match 1, yet the whole group leaves the list once it
    // has been merged.
    EXPECT_EQ(after, (QList<uint32_t>{4, 5}));
    // No candidate is listed until the user chooses one again, so the duplicates of a merged group
    // cannot be acted on.
    EXPECT_EQ(listedAfter, -1);
    EXPECT_EQ(nextDuplicates, (QList<uint32_t>{5}));
    // Two refreshes come from the search and the third from the merge.
    EXPECT_EQ(dupDoc.refreshes, 3);
    // What the merge did.
    EXPECT_EQ(
        Shown(),
        QStringList{"Zusammengeführte Dubletten: 2 (in MUELLER1), Einträge in der Notiz: 0."});
}

// Kept 1 and the duplicates 2 and 7: 2 gives its empty telefax entry and keeps its telephone
// (its e-mail is the kept one's), 7 keeps its street, its telefax (2's now) and its e-mail.
TEST_P(DlgDublettenTest, ValuesThatDoNotFitAreAskedForAndKeptInANote) {
    // Two entries are less plain than they look. The telefax shown as kept came from address 2,
    // which filled the empty entry first, so the one of address 7 no longer fits. The street
    // counts as not fitting although the kept address has none, shown as a dash.
    const QString deQuestion = QStringLiteral(
        "Diese Einträge der Dubletten passen nicht in die Adresse MUELLER1 (Hans Müller), die "
        "dort schon anderes enthält:\n\n"
        "Telefon: 089 1111 (behalten) / 089 2222 (MUELLER2)\n"
        "Straße: – (behalten) / Hauptstr. 7 (MUELLER4)\n"
        "Telefax: 089 2229 (behalten) / 089 7779 (MUELLER4)\n"
        "E-Mail: hans@mueller.de (behalten) / h.mueller@web.de (MUELLER4)\n\n"
        "Sie werden in einer Notiz der Adresse aufbewahrt. Zusammenführen?");
    // One line for each entry of the question, without the kept value. These four lines are the
    // count of 4 in the closing message.
    const QString deNote = QStringLiteral("Beim Zusammenführen der Dubletten nicht übernommen:\r\n"
                                          "Telefon: 089 2222 (aus MUELLER2)\r\n"
                                          "Straße: Hauptstr. 7 (aus MUELLER4)\r\n"
                                          "Telefax: 089 7779 (aus MUELLER4)\r\n"
                                          "E-Mail: h.mueller@web.de (aus MUELLER4)");
    // The answers are used up in the order the messages appear: first the question, then the
    // closing message, or in the last case the messages about the failed insert.
    const struct {
        const char* name;
        int language;
        QList<int> answers;
        bool refuseTheNote; // the stock refuses the note's insert
        bool merged;
        QString question;
        QString note;
        QString done; // what the merge did
    } cases[] = {
        {"yes",
         1,
         {IDYES, IDOK},
         false,
         true,
         deQuestion,
         deNote,
         "Zusammengeführte Dubletten: 2 (in MUELLER1), Einträge in der Notiz: 4."},
        {"yes in English",
         2,
         {IDYES, IDOK},
         false,
         true,
         "These entries of the duplicates do not fit into the address MUELLER1 (Hans Müller), "
         "which already holds something else there:\n\n"
         "Telefon: 089 1111 (kept) / 089 2222 (MUELLER2)\n"
         "Street: – (kept) / Hauptstr. 7 (MUELLER4)\n"
         "Telefax: 089 2229 (kept) / 089 7779 (MUELLER4)\n"
         "E-Mail: hans@mueller.de (kept) / h.mueller@web.de (MUELLER4)\n\n"
         "They will be kept in a note of that address. Merge?",
         "Not taken over when the duplicates were merged:\r\n"
         "Telefon: 089 2222 (from MUELLER2)\r\n"
         "Street: Hauptstr. 7 (from MUELLER4)\r\n"
         "Telefax: 089 7779 (from MUELLER4)\r\n"
         "E-Mail: h.mueller@web.de (from MUELLER4)",
         "Duplicates merged: 2 (into MUELLER1), entries kept in the note: 4."},
        {"no", 1, {IDNO}, false, false, deQuestion, QString(), QString()},
        // The failed insert is reported by its table object, then the merge's refusal.
        {"the note refused",
         1,
         {IDYES, IDNO, IDNO, IDNO, IDNO, IDOK},
         true,
         false,
         deQuestion,
         QString(),
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the stock, so the tables are built anew in between.
        TearDown();
        SetUp();
        // A fatal failure inside SetUp returns only from SetUp; without this check the case would
        // go on with a half-built stock.
        ASSERT_FALSE(HasFatalFailure());
        SetLanguage(c.language);
        AddNote(1, 1, QStringLiteral("kept-1"));
        AddNote(2, 1, QStringLiteral("dup2-1"));
        // The e-mail of address 2 is made equal to the kept one and so must not be asked about,
        // while the telephone numbers differ. Address 1 gets no telefax, which leaves room for
        // exactly one.
        Exec(QStringLiteral("update TESKOMM set KOMM1 = '089 1111', KOMM4 = 'hans@mueller.de' "
                            "where TESNR = 1"));
        Exec(QStringLiteral("update TESKOMM set KOMM1 = '089 2222', KOMM2 = '089 2229', KOMM4 = "
                            "'hans@mueller.de' where TESNR = 2"));
        Exec(QStringLiteral("update TESKOMM set KOMM2 = '089 7779', KOMM4 = 'h.mueller@web.de' "
                            "where TESNR = 7"));
        Exec(QStringLiteral("update ADRESSEN set STRASSE = 'Hauptstr. 7' where TESNR = 7"));
        // Codes as the numbering stores them, aligned to the right of their column: the texts
        // name them without the blanks.
        for (const int tesNr : {1, 2, 7}) {
            // The stored code is trimmed and padded on the left to 18 characters: "MUELLER1" gets
            // ten blanks in front. A text that used the column as it is would show them.
            const QString code = StripBlanked(
                Value(QStringLiteral("select ADRESSE from ADRESSEN where TESNR = %1").arg(tesNr)));
            Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1' where TESNR = %2")
                     .arg(code.trimmed().rightJustified(18), QString::number(tesNr)));
        }
        if (c.refuseTheNote) {
            // Address 8 holds a note of the same text, and the stock takes a text only once.
            AddNote(8, 1, deNote);
            // Created only after address 8 has the note, so that the index itself can be built and
            // the merge's insert of the same text is the first to break it.
            Exec(QStringLiteral("create unique index NOTE_TEXT_ONCE on TESNOTIZ (NOTIZ1)"));
        }
        // Taken after all preparation, so a difference later can only come from the merge.
        const QString before = State();
        for (const int answer : c.answers)
            services.messages.Answer(answer);
        CDlgDubletten dialog;
        dialog.m_pDoc = &dupDoc;
        QList<uint32_t> candidates;
        CDialogScript script;
        script.Select(IDC_METHODE, kByTown)
            .Select(IDC_TREFFER, 0)
            .Do(Toggle(0))
            .Do(Toggle(1))
            .Press(IDOK)
            .Do([&](CTesDialog&) { candidates = dialog.CandidateNumbers(); })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        // Asserted, since the next lines read the first message.
        ASSERT_FALSE(Shown().isEmpty());
        EXPECT_EQ(Shown().first(), c.question);
        EXPECT_EQ(services.messages.Shown().first().buttons, MessageButtons::YesNo);
        if (c.merged) {
            EXPECT_EQ(Shown(), (QStringList{c.question, c.done}));
            // Two of eight addresses are gone. The street after the last slash stays empty,
            // because the one of address 7 went into the note. The note of address 2 became number
            // 2, so the collected note is number 3.
            EXPECT_EQ(State(), QStringLiteral("addresses 6; 1: 089 1111/089 2229/hans@mueller.de/"
                                              "; notes 1/kept-1 2/dup2-1 3/") +
                                   c.note);
            EXPECT_EQ(candidates, (QList<uint32_t>{4, 5}));
        } else {
            // Holds for the answer no and for the refused note alike: when the last insert fails,
            // the telefax and the note already moved have to be taken back too.
            EXPECT_EQ(State(), before);
            // The group stays on the list, so the user can try again.
            EXPECT_EQ(candidates, (QList<uint32_t>{1, 2, 7, 8, 4, 5}));
        }
        if (c.refuseTheNote) {
            // Only the last message is compared here; the ones before it come from the table
            // object that reported the failed insert.
            EXPECT_EQ(Shown().last(), Msg(1141));
        }
        // Clears the shown messages and any answers left, which would otherwise be counted in the
        // next case.
        services.messages = TestMessageBox();
    }
}

// A user whom privacy hides fields from: the question masks them as the sheet does and shows
// dates as dates; a duplicate whose hidden value would have to go into the note stays whole,
// and the note holds only what he may see.
TEST_P(DlgDublettenTest, AValueTheUserMayNotSeeStaysWithItsDuplicateAndOutOfTheNote) {
    // Names the entry that holds the duplicate back, but shows the mask in place of its value.
    const QString withheld = QStringLiteral(
        "Diese Dubletten enthalten Einträge, die Sie wegen des Datenschutzes nicht sehen dürfen "
        "und die nicht in die Adresse MUELLER1 passen. Sie bleiben unverändert bestehen und "
        "werden nicht zusammengeführt; ihre Einträge kommen in keine Notiz:\n\n"
        "Telefon: ** DATENSCHUTZ ** (aus MUELLER2)");
    // In the first case one of two marked duplicates can be merged, so a question follows and 7
    // addresses remain. In the second nothing can be merged: there is only a message to confirm,
    // and all 8 stay.
    const struct {
        const char* name;
        QList<int> toggled; // duplicate lines marked: 0 is MUELLER2, 1 MUELLER4
        QList<int> answers;
        QList<QString> shown;
        int addresses;
        QString note; // of the kept address after its own
    } cases[] = {
        {"one left out",
         {0, 1},
         {IDYES, IDOK},
         {withheld + QStringLiteral(
                         "\n\nDiese Einträge der Dubletten passen nicht in die Adresse MUELLER1 "
                         "(Hans Müller), die dort schon anderes enthält:\n\n"
                         "Geburtstag: 19.07.1967 (behalten) / 02.02.1980 (MUELLER4)\n"
                         "E-Mail: ** DATENSCHUTZ ** (behalten) / h.mueller@web.de (MUELLER4)\n\n"
                         "Sie werden in einer Notiz der Adresse aufbewahrt. Zusammenführen?"),
          QStringLiteral("Zusammengeführte Dubletten: 1 (in MUELLER1), Einträge in der Notiz: 2.\n"
                         "Nicht zusammengeführt (Einträge unter Datenschutz): MUELLER2")},
         7,
         QStringLiteral("Beim Zusammenführen der Dubletten nicht übernommen:\r\n"
                        "Geburtstag: 02.02.1980 (aus MUELLER4)\r\n"
                        "E-Mail: h.mueller@web.de (aus MUELLER4)")},
        {"none left",
         {0},
         {IDOK},
         {QStringLiteral(
              "Keine der markierten Dubletten kann von Ihnen zusammengeführt werden. Ein "
              "Benutzer mit Freigabe dieser Einträge kann es.\n\n") +
          withheld},
         8,
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        AddNote(1, 1, QStringLiteral("kept-1"));
        AddNote(2, 1, QStringLiteral("dup2-1"));
        // Dates are stored as year, month and day: '19670719' has to appear as 19.07.1967. The
        // date of address 2 differs from the kept one as well, but no expected text names it.
        Exec("update ADRESSEN set DATUM1 = '19670719' where TESNR = 1");
        Exec("update ADRESSEN set DATUM1 = '99991231' where TESNR = 2");
        Exec("update ADRESSEN set DATUM1 = '19800202' where TESNR = 7");
        // Entry n of TESKOMM is field 200 + n in the list of hidden fields below, so KOMM1 is 201,
        // KOMM2 is 202 and KOMM4 is 204.
        Exec("update TESKOMM set KOMM1 = '089 1111', KOMM4 = 'hans@mueller.de' where TESNR = 1");
        Exec("update TESKOMM set KOMM1 = '089 2222', KOMM2 = '089 2229' where TESNR = 2");
        Exec("update TESKOMM set KOMM2 = '089 7779', KOMM4 = 'h.mueller@web.de' where TESNR = 7");
        // The kept address's e-mail and the first duplicate's phone are hidden from the user, and
        // the second one's fax, which goes into the kept address's empty entry once the first
        // one stays out.
        dupDoc.hidden = {{1, 204}, {2, 201}, {7, 202}};
        for (const int answer : c.answers)
            services.messages.Answer(answer);
        CDlgDubletten dialog;
        dialog.m_pDoc = &dupDoc;
        CDialogScript script;
        // Put together in parts, because the number of lines to mark differs between the cases.
        script.Select(IDC_METHODE, kByTown).Select(IDC_TREFFER, 0);
        for (const int line : c.toggled)
            script.Do(Toggle(line));
        script.Press(IDOK).Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        // Compared as a whole, so an extra question in the case without a merge would be noticed.
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Addresses(), c.addresses);
        // The duplicate left out keeps its note and phone; nothing of it is in the kept one.
        EXPECT_EQ(Notes(2), QStringLiteral("1/dup2-1"));
        // The stock must still hold the real number; the mask belongs to the display alone.
        EXPECT_EQ(StripBlanked(Value("select KOMM1 from TESKOMM where TESNR = 2")), "089 2222");
        // The collected note is number 2 here, because the note of address 2 did not move over and
        // number 1 is the kept address's own.
        EXPECT_EQ(NoteText(1, 2), c.note);
        EXPECT_FALSE(NoteText(1, 2).contains("089 2222"));
        // A hidden value blocks a merge only if it would need the note. The telefax of address 7
        // is hidden too, but it fits into the empty entry, so it is carried over without being
        // shown.
        EXPECT_EQ(StripBlanked(Value("select KOMM2 from TESKOMM where TESNR = 1")),
                  c.addresses == 7 ? "089 7779" : "");
        services.messages = TestMessageBox();
    }
}

TEST_P(DlgDublettenTest, ADuplicateHeldMeanwhileRefusesTheWholeMerge) {
    // All three addresses get a note, so that a partly done merge would show as a note that moved.
    AddNote(1, 1, QStringLiteral("kept-1"));
    AddNote(2, 1, QStringLiteral("dup2-1"));
    AddNote(7, 1, QStringLiteral("dup7-1"));
    services.messages.Answer(IDOK);
    CDlgDubletten dialog;
    dialog.m_pDoc = &dupDoc;
    QList<uint32_t> candidates, duplicates;
    bool mergeEnabled = false;
    CDialogScript script;
    script.Select(IDC_METHODE, kByTown)
        .Select(IDC_TREFFER, 0)
        .Do(Toggle(0))
        .Do(Toggle(1))
        .Do([&](CTesDialog&) {
            // Address 7 is taken by another user after it was marked, so the dialog can only
            // notice it during the merge. It is the second of the two, which makes the test cover
            // a refusal after address 2 has had its turn.
            Exec(QStringLiteral("update ADRESSEN set SEMAPHORE = 'MOB7Tina' where TESNR = 7"));
        })
        .Press(IDOK)
        .Do([&](CTesDialog& d) {
            candidates = dialog.CandidateNumbers();
            duplicates = dialog.DuplicateNumbers();
            mergeEnabled = d.IsDlgItemEnabled(IDOK);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    // The message names the duplicate and the one who holds it, so the user knows whom to ask.
    EXPECT_EQ(Shown(), (QStringList{CTextTable::Format(
                           Msg(1137), {QStringLiteral("MUELLER4"), QStringLiteral("Hans"),
                                       QStringLiteral("Müller"), QStringLiteral("MOB7Tina")})}));
    EXPECT_EQ(Addresses(), 8);
    EXPECT_EQ(Notes(1), QStringLiteral("1/kept-1"));
    // Address 2 was free, but it must stay as well: the marked duplicates are merged together or
    // not at all.
    EXPECT_EQ(Notes(2), QStringLiteral("1/dup2-1"));
    EXPECT_EQ(candidates, (QList<uint32_t>{1, 2, 7, 8, 4, 5}));
    // The list of duplicates is left as it was and the button stays enabled, so the merge can be
    // repeated without searching again.
    EXPECT_EQ(duplicates, (QList<uint32_t>{2, 7, 8}));
    EXPECT_TRUE(mergeEnabled);
    // Both refreshes belong to the search; a refused merge adds none.
    EXPECT_EQ(dupDoc.refreshes, 2);
}

TEST_P(DlgDublettenTest, MethodZeroSearchesNothingAndCancelKeepsTheCandidatesFound) {
    CDlgDubletten dialog;
    dialog.m_pDoc = &dupDoc;
    QList<int> counts;
    QList<int> refreshes;
    // Notes the number of candidates and the refreshes together, so the two lists compared below
    // match step by step.
    const auto state = [&](CTesDialog&) {
        counts << int(dialog.CandidateNumbers().size());
        refreshes << dupDoc.refreshes;
    };
    // Clicks the progress window's cancel button as soon as it is there.
    const auto cancelSoon = [](CTesDialog& d) {
        // The progress window opens inside the step that chooses the method, and the script cannot
        // go on until the search ends. The click therefore has to come from a timer started
        // beforehand, which runs in the window's own event loop.
        auto* poll = new QTimer(&d);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            // The dialog itself is modal too and may be the active one at first, so the object
            // name decides whether the progress window is there yet.
            QWidget* top = QApplication::activeModalWidget();
            if (!top || top->objectName() != QLatin1String("tesProgressWindow"))
                return;
            if (auto* button = top->findChild<QAbstractButton*>())
                button->click();
            // Deleted later and not at once, because the timer is still sending the signal that
            // called this function.
            poll->deleteLater();
        });
        // An interval of 0 fires whenever the event loop has nothing else to do, so the click
        // comes as early as possible.
        poll->start(0);
    };
    CDialogScript script;
    // Method 0 is chosen twice: at the start, where the list stays empty, and after a search,
    // where the six candidates found must remain.
    script.Select(IDC_METHODE, 0)
        .Do(state)
        .Select(IDC_METHODE, kByTown)
        .Do(state)
        .Select(IDC_METHODE, 0)
        .Do(state)
        .Do(cancelSoon)
        .Select(IDC_METHODE, kByName)
        .Do(state)
        .Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    // Cancelled at once, the search keeps the first candidate it read.
    EXPECT_EQ(counts, (QList<int>{0, 6, 6, 1}));
    // The cancelled search adds two like a complete one, so the selection is also run again after
    // a cancel.
    EXPECT_EQ(refreshes, (QList<int>{0, 2, 2, 4}));
    // The candidates can still be read after the dialog has closed, since they belong to the
    // dialog object.
    EXPECT_EQ(dialog.CandidateNumbers(), (QList<uint32_t>{1}));
}

TEST_P(DlgDublettenTest, TextsAndHelpInTheUsersLanguage) {
    // The order of the texts is the order in which the script collects them below.
    const struct {
        int language;
        QStringList texts;
    } cases[] = {
        {1,
         {"Dublettensuche", "Potentielle Treffer:", "Potentielle Kandidaten:", "Prüfmethode",
          "Zusammenführen", "Abbrechen", "keine Dublettensuche", "Vorname-Name-Ort",
          "Vorname-Name-Strasse"}},
        {2,
         {"Multiple Entries Search", "Potential hits:", "Possible multiples:", "Search method",
          "Merge", "Cancel", "no search for multiples", "Firstname-Lastname-City",
          "Firstname-Lastname-Street"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialog is created, so it opens in the language of the case.
        SetLanguage(c.language);
        services.help = TestHelp();
        CDlgDubletten dialog;
        dialog.m_pDoc = &dupDoc;
        QStringList shown;
        int items = 0;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                auto* methods = d.Item<CTesComboBox>(IDC_METHODE);
                // Five methods with the indexes 0 to 4; the last one is read by its index below.
                items = methods->GetCount();
                // The text of the current method is read before any choice is made, so it also
                // proves that the dialog opens with method 0, which searches nothing.
                shown = {d.GetWindowText(),
                         d.GetDlgItemText(IDC_TREFFER_LABEL),
                         d.GetDlgItemText(IDC_KANDIDATEN_LABEL),
                         d.GetDlgItemText(IDC_METHODE_LABEL),
                         d.GetDlgItemText(IDOK),
                         d.GetDlgItemText(IDCANCEL),
                         methods->GetLBText(methods->GetCurSel()),
                         methods->GetLBText(kByTown),
                         methods->GetLBText(4)};
            })
            .Key(0, Qt::Key_F1)
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_EQ(shown, c.texts);
        EXPECT_EQ(items, 5);
        // Exactly one topic for one key press; asserted because the next lines read the first
        // entry.
        ASSERT_EQ(services.help.Topics().size(), 1);
        // Help files count from 0 and languages from 1, so German opens file 0 and English file 1.
        EXPECT_EQ(services.help.Topics().first().fileNumber, c.language - 1);
        EXPECT_TRUE(services.help.Topics().first().topic.endsWith("avdsuche.htm"))
            << services.help.Topics().first().topic.toStdString();
    }
}

// Without this the parameterised tests above would be compiled but not run.
TES_DB_TEST_SUITE(DlgDublettenTest);

} // namespace DlgDublettenTestLocal
