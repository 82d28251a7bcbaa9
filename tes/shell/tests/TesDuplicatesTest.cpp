// The duplicate search in the main program on every backend: Ctrl+D with function right 156,
// and a merge through the dialog that the list and the report follow.

#include "TesTestSupport.h"

#include "DialogScript.h"
#include "FTesBericht.h"
#include "TesBerichtView.h"
#include "TesCommands.h"
#include "TesDialog.h"
#include "TesListBox.h"
#include "templates/DublettenTemplate.h"

#include <QAction>
#include <QKeySequence>

#include <algorithm>

namespace TesDuplicatesTestLocal {

using namespace TesCommands;

class TesDuplicatesTest : public TesProgramTest {
protected:
    // The captions of the fields and the privacy of the communication kinds come with them.
    bool WithFieldNames() const override { return true; }
};

TEST_P(TesDuplicatesTest, CtrlDNeedsFunctionRight156) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        const int groupNr = FixtureBuilder::Users()[0].groupNr;
        QString functions = FixtureBuilder::GroupFunctions(groupNr);
        functions[156] = allowed ? QLatin1Char('1') : QLatin1Char('0');
        Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = %2")
                 .arg(functions, QString::number(groupNr)));
        LogOnUser(1);
        Frame().Menus()->Update();
        QAction* action = Frame().Menus()->Action(ID_DUBLETTEN);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->isEnabled(), allowed);
        EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        EndProgram();
    }
}

TEST_P(TesDuplicatesTest, AMergeLeavesTheDuplicateOutOfTheList) {
    LogOnUser(1);
    const QList<uint32_t> rows = Rows();
    ASSERT_GE(rows.size(), 3);
    // The two first rows become one person; the lower number sorts first.
    const uint32_t first = std::min(rows[0], rows[1]), second = std::max(rows[0], rows[1]);
    Exec(QStringLiteral("update ADRESSEN set VORNAME = '', NAME = ''"));
    for (const auto& [tesNr, code] : {std::pair{first, "DUP1"}, std::pair{second, "DUP2"}})
        Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1', VORNAME = 'Hans', NAME = "
                            "'Dublette' where TESNR = %2")
                 .arg(QLatin1String(code), QString::number(tesNr)));

    using namespace DublettenTemplate;
    long reported = 0;
    int template_ = 0;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { template_ = d.Template().id; })
        .Select(IDC_METHODE, 1)
        .Select(IDC_TREFFER, 0)
        .Do([&](CTesDialog&) { reported = Frame().ReportFrame()->ReportView()->ReportTesNr(); })
        .Do([](CTesDialog& d) {
            d.Item<CTesListBox>(IDC_KANDIDATEN)->setCurrentRow(0, QItemSelectionModel::Toggle);
        })
        .Press(IDOK)
        .Press(IDCANCEL);
    // The generated addresses differ in more than their names: the merge asks before it keeps
    // the duplicate's other values in a note, and tells what it did.
    services.messages.Answer(IDYES);
    services.messages.Answer(IDOK);
    EXPECT_EQ(script.RunWhile([&] { Frame().Menus()->Trigger(ID_DUBLETTEN); }).result, IDCANCEL);
    EXPECT_EQ(template_, 249);
    EXPECT_EQ(reported, long(first));
    EXPECT_TRUE(Rows().contains(first));
    EXPECT_FALSE(Rows().contains(second));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from ADRESSEN where TESNR = %1")
                        .arg(QString::number(second))),
              "0");
    ASSERT_EQ(Shown().size(), 2) << Shown().join('|').toStdString();
    EXPECT_TRUE(Shown()[1].startsWith(QStringLiteral("Zusammengeführte Dubletten: 1 ")))
        << Shown()[1].toStdString();
    // The report showed the duplicate last; it follows it into the kept address.
    EXPECT_EQ(Frame().ReportFrame()->ReportView()->ReportTesNr(), long(first));
}

// A clerk without the releases of some fields merges three of his addresses: the question
// masks what he may not see as the sheet does and shows dates as dates, the duplicate whose
// hidden phone does not fit stays whole, and the note holds only what he may see.
TEST_P(TesDuplicatesTest, APlainUserSeesTheMaskAndTheNoteHoldsNothingHidden) {
    const FixtureUser& clerk = FixtureBuilder::Users()[2];
    ASSERT_NE(clerk.groupNr, 1);
    Exec(QStringLiteral("update ADRESSEN set VORNAME = '', NAME = '', STUFE = 5, PRIVAT = 0, "
                        "LOKAL = 0, SEMAPHORE = ' ', EXTLOCKS = ' '"));
    LogOnUser(clerk.userNr);
    const QList<uint32_t> rows = Rows();
    ASSERT_GE(rows.size(), 3);
    QList<uint32_t> three = rows.mid(0, 3);
    std::sort(three.begin(), three.end());
    const QStringList codes = {"DUP1", "DUP2", "DUP3"};
    const QStringList birthdays = {"19670719", "99991231", "19700101"};
    for (int i = 0; i < 3; ++i) {
        const QString nr = QString::number(three[i]);
        Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1', VORNAME = 'Hans', NAME = "
                            "'Dublette', DATUM1 = '%2', DATUM2 = '99991231', DATUM3 = '99991231', "
                            "DATUM4 = '99991231' where TESNR = %3")
                 .arg(codes[i], birthdays[i], nr));
        QStringList empty;
        for (int k = 1; k <= 25; ++k)
            empty << QStringLiteral("KOMM%1 = ' '").arg(k);
        Exec(QStringLiteral("update TESKOMM set %1 where TESNR = %2").arg(empty.join(", "), nr));
    }
    // Private phones of the kept address and the first duplicate, which differ.
    Exec(QStringLiteral("update TESKOMM set KOMM6 = '0171 111' where TESNR = %1").arg(three[0]));
    Exec(QStringLiteral("update TESKOMM set KOMM6 = '0171 999' where TESNR = %1").arg(three[1]));
    // He may see both birthdays that differ, and nothing else of the private fields.
    for (const uint32_t nr : {three[0], three[2]})
        Exec(QStringLiteral("insert into DATENSCHUTZ (NR, CREATEUSER, CREATEDATE, MODIFYUSER, "
                            "MODIFYDATE, TESNR, FELDNR, SCHUTZ) values (%1, ' ', ' ', ' ', ' ', "
                            "%2, 45, 0)")
                 .arg(QString::number(clerk.userNr), QString::number(nr)));
    Exec(QStringLiteral("delete from TESNOTIZ where TESNR in (%1, %2, %3)")
             .arg(three[0])
             .arg(three[1])
             .arg(three[2]));

    using namespace DublettenTemplate;
    CDialogScript script;
    script.Select(IDC_METHODE, 1)
        .Do([&](CTesDialog& d) {
            // The kept address's line.
            auto* candidates = d.Item<CTesListBox>(IDC_TREFFER);
            for (int i = 0; i < candidates->GetCount(); ++i)
                if (candidates->GetText(i).contains("DUP1"))
                    candidates->setCurrentRow(i);
        })
        .Do([](CTesDialog& d) {
            auto* duplicates = d.Item<CTesListBox>(IDC_KANDIDATEN);
            for (int i = 0; i < duplicates->GetCount(); ++i)
                duplicates->setCurrentRow(i, QItemSelectionModel::Toggle);
        })
        .Press(IDOK)
        .Press(IDCANCEL);
    services.messages.Answer({IDYES, IDOK});
    EXPECT_EQ(script.RunWhile([&] { Frame().Menus()->Trigger(ID_DUBLETTEN); }).result, IDCANCEL);
    ASSERT_EQ(Shown().size(), 2) << Shown().join('|').toStdString();
    const QString question = Shown()[0];
    for (const char* part :
         {"Telefon privat: ** DATENSCHUTZ ** (aus DUP2)",
          "Geburtstag: 19.07.1967 (behalten) / 01.01.1970 (DUP3)", "Zusammenführen?"})
        EXPECT_TRUE(question.contains(QString::fromUtf8(part))) << part << question.toStdString();
    for (const char* hidden : {"0171 111", "0171 999", "19670719", "19700101"})
        EXPECT_FALSE(question.contains(hidden)) << hidden;
    EXPECT_TRUE(Shown()[1].contains("Nicht zusammengeführt (Einträge unter Datenschutz): DUP2"))
        << Shown()[1].toStdString();

    // DUP3 went into DUP1, DUP2 stays with its phone; the note has DUP3's birthday as a date.
    const auto count = [&](uint32_t nr) {
        return Value(QStringLiteral("select count(*) from ADRESSEN where TESNR = %1").arg(nr));
    };
    EXPECT_EQ(count(three[0]), "1");
    EXPECT_EQ(count(three[1]), "1");
    EXPECT_EQ(count(three[2]), "0");
    EXPECT_EQ(StripBlanked(Value(
                  QStringLiteral("select KOMM6 from TESKOMM where TESNR = %1").arg(three[1]))),
              "0171 999");
    QString note;
    for (const char* part : {"NOTIZ1", "NOTIZ2", "NOTIZ3", "NOTIZ4"})
        note += StripBlanked(Value(QStringLiteral("select %1 from TESNOTIZ where TESNR = %2")
                                       .arg(QLatin1String(part), QString::number(three[0]))));
    EXPECT_TRUE(note.contains("Geburtstag: 01.01.1970 (aus DUP3)")) << note.toStdString();
    for (const char* hidden : {"0171", "DATENSCHUTZ", "19700101"})
        EXPECT_FALSE(note.contains(hidden)) << hidden << note.toStdString();
}

TES_DB_TEST_SUITE(TesDuplicatesTest);

} // namespace TesDuplicatesTestLocal
