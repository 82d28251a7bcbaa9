// The communication page: telephone numbers checked and regrouped, and the page driven through
// its controls on every backend: the kinds and entries listed, a kind chosen, a number inserted,
// changed and deleted and saved with the address, and entries the user may not see kept as they
// are.

#include "SheetTestSupport.h"

#include "DlgAdresse.h"
#include "Kommunikation.h"
#include "PhoneNumber.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "address/Adresse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace KommunikationTestLocal {

struct NumberCase {
    const char* number;
    bool bracketForm;
    QList<int> messages;
    const char* regrouped; // with the bracket form, when the number passes
};

} // namespace KommunikationTestLocal

TEST(PhoneNumberTest, ChecksRefuseWhatTheFormForbidsAndRegroupPairsFromTheRight) {
    using namespace PhoneNumber;
    const KommunikationTestLocal::NumberCase cases[] = {
        {"+49 (89) 12345-678", true, {}, "+49(89) 1 23 45-6 78"},
        {"+39 (02) 123456", true, {}, "+39(02) 12 34 56"},
        {"+49(89)12", true, {}, "+49(89) 12"},
        // The pairs of the number and of its extension are counted apart.
        {"+49 (211) 555-99", true, {}, "+49(211) 5 55-99"},
        {"+49 (89) 1234-56", true, {}, "+49(89) 12 34-56"},
        {"+49 (89) 123-4", true, {}, "+49(89) 1 23-4"},
        {"+49 (089) 12345", true, {MsgAreaCodeWithZero}, nullptr},
        {"49 (89) 123", true, {MsgPlusMissing}, nullptr},
        {"+49+ (89) 123", true, {MsgPlusMissing}, nullptr},
        {"+49 89 123", true, {MsgOpeningBracketMissing, MsgClosingBracketMissing}, nullptr},
        {"+49 (89) 12-345-6", true, {MsgSeveralDashes}, nullptr},
        {"+49-89 (123)", true, {MsgDashInAreaCode}, nullptr},
        {"+49 (89) 123 x", true, {MsgIllegalCharacters}, nullptr},
        // Every failed check speaks, in order, and illegal characters only once.
        {"49 ((89) 1-2-3 ab",
         true,
         {MsgPlusMissing, MsgOpeningBracketMissing, MsgSeveralDashes, MsgIllegalCharacters},
         nullptr},
        {"+49 89 12345-678", false, {}, nullptr},
        {"+49 (89) 123", false, {MsgNoBrackets, MsgNoBrackets}, nullptr},
        // Without brackets a dash anywhere after them passes.
        {"+49-89 123", false, {}, nullptr},
    };
    for (const KommunikationTestLocal::NumberCase& c : cases) {
        const QString number = QString::fromLatin1(c.number);
        EXPECT_EQ(Check(number, c.bracketForm), c.messages) << c.number;
        if (c.regrouped) {
            EXPECT_EQ(Regroup(number), QString::fromLatin1(c.regrouped)) << c.number;
        }
    }
    // Not international: only the blanks go.
    EXPECT_EQ(Regroup(QStringLiteral("089 1234")), QStringLiteral("0891234"));
    EXPECT_EQ(Regroup(QString()), QString());
    // Regrouping may not make the entry longer than it can be stored.
    const QString longest = QStringLiteral("+49 (89) ") + QString(140, QLatin1Char('1'));
    EXPECT_EQ(Regroup(longest), longest);

    EXPECT_EQ(CountryPrefix(49, true), QStringLiteral("+49("));
    EXPECT_EQ(CountryPrefix(39, true), QStringLiteral("+39(0"));
    EXPECT_EQ(CountryPrefix(39, false), QStringLiteral("+39 0"));
    EXPECT_EQ(CountryPrefix(0, false), QStringLiteral("+0 "));
}

class KommunikationTest : public SheetTest {
protected:
    enum {
        IdEinfuegen = 2,
        IdLoeschen = 3,
        IdListe = 1093,
        IdMedium = 1094,
        IdNummer = 1095,
        IdSpeichern = 1187,
        IdLabelNummer = 1269,
    };

    void CreateTables() override {
        SheetTest::CreateTables();
        // The captions of the communication fields are the kinds' names.
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString()));
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddFieldNames()) << builder.LastError().toStdString();
    }

    // The address's entries: the ones given, the others empty.
    void SetEntries(int tesNr, const QMap<int, QString>& entries, const QString& country) {
        QStringList columns;
        for (int n = 1; n <= CAdresse::KommCount; ++n)
            columns << QStringLiteral("KOMM%1 = '%2'")
                           .arg(QString::number(n), entries.value(n, QStringLiteral(" ")));
        Exec(QStringLiteral("update TESKOMM set %1 where TESNR = %2")
                 .arg(columns.join(QStringLiteral(", ")), QString::number(tesNr)));
        Exec(QStringLiteral("update ADRESSEN set LANDKENNUNG = '%1' where TESNR = %2")
                 .arg(country, QString::number(tesNr)));
    }
    // A group without the bracket form of numbers.
    void WithoutBracketForm(int group) {
        QString functions = FixtureBuilder::GroupFunctions(group);
        functions[167] = QLatin1Char('0');
        Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = %2")
                 .arg(functions, QString::number(group)));
    }
    void Open(long tesNr) {
        ASSERT_TRUE(Doc().MoveToAddress(tesNr, 0));
        Doc().OnAddressPage(CDlgAdresse::PageKommunikation);
        RunPostedEvents();
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_EQ(Sheet()->GetActivePage(), Page());
    }
    CDlgAdresse* Sheet() { return Doc().AddressSheet(); }
    CKommunikation* Page() { return Sheet()->Kommunikation(); }
    CTesComboBox* Kinds() { return Page()->Item<CTesComboBox>(IdMedium); }
    CTesListBox* List() { return Page()->Item<CTesListBox>(IdListe); }
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < List()->GetCount(); ++i)
            rows << List()->GetText(i);
        return rows;
    }
    void Choose(const QString& kind) {
        const int row = Kinds()->FindStringExact(-1, kind);
        ASSERT_GE(row, 0) << kind.toStdString();
        Kinds()->setCurrentIndex(row);
        Page()->SendNotify(IdMedium, Notify::SelEndOk);
    }
    void Select(int row) {
        List()->setCurrentRow(row);
        Page()->SendNotify(IdListe, Notify::SelChange);
    }
    // Types the number as the user does, over what the edit holds.
    void Type(const QString& text) {
        auto* edit = Page()->Item<QLineEdit>(IdNummer);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    // Types key by key behind what the edit holds, as after choosing a kind.
    void TypeOn(const QString& text) {
        auto* edit = Page()->Item<QLineEdit>(IdNummer);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->end(false);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    QString Number() { return Page()->GetDlgItemText(IdNummer); }
    bool Enabled(int id) { return Page()->IsDlgItemEnabled(id); }
    void Click(int id) { Page()->SendNotify(id, Notify::Clicked); }
    QString Stored(int tesNr, int n) {
        return Value(QStringLiteral("select KOMM%1 from TESKOMM where TESNR = %2")
                         .arg(QString::number(n), QString::number(tesNr)));
    }
    QString DlgText(int n) { return Doc().Texts()->GetDlgText6(n); }
};

TEST_P(KommunikationTest, EntriesAreListedCheckedRegroupedAndSavedWithTheAddress) {
    SetEntries(5,
               {{1, QStringLiteral("+49(89) 1 23 45")},
                {2, QStringLiteral("   ")},
                {3, QStringLiteral("  +49 171 1")},
                {4, QStringLiteral("info@example.org")}},
               QStringLiteral("ITA"));
    LogOnUser(1);
    Open(5);
    QStringList kinds;
    for (int i = 0; i < Kinds()->GetCount(); ++i)
        kinds << Kinds()->GetLBText(i);
    EXPECT_EQ(kinds, QStringList({"Telefon", "Mobiltelefon", "Telefax", "E-Mail", "Internet",
                                  "Telefon privat"}));
    // By priority; blanks only are no entry, leading blanks stay.
    EXPECT_EQ(Rows(), QStringList({"Telefon\t+49(89) 1 23 45", "Mobiltelefon\t  +49 171 1",
                                   "E-Mail\tinfo@example.org"}));
    EXPECT_FALSE(Enabled(IdEinfuegen));
    EXPECT_FALSE(Enabled(IdLoeschen));
    EXPECT_TRUE(Enabled(CKommunikation::IDC_NAECHSTE));

    // A dialling kind without an entry starts with the country's prefix and shows the form.
    Choose(QStringLiteral("Telefax"));
    EXPECT_EQ(Number(), QStringLiteral("+39(0"));
    EXPECT_EQ(Page()->GetDlgItemText(IdLabelNummer), DlgText(7));
    EXPECT_TRUE(Enabled(IdEinfuegen));
    EXPECT_FALSE(Enabled(IdLoeschen));

    // A refused number leaves everything as it was.
    Type(QStringLiteral("+49 (089) 12345"));
    services.messages.Answer(IDOK);
    Click(IdEinfuegen);
    EXPECT_EQ(services.messages.Shown().last().text, Msg(PhoneNumber::MsgAreaCodeWithZero));
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_FALSE(Sheet()->IsModified());

    Type(QStringLiteral("+49 (89) 12345-678"));
    Click(IdEinfuegen);
    EXPECT_EQ(Rows().at(2), QStringLiteral("Telefax\t+49(89) 1 23 45-6 78"));
    EXPECT_EQ(Number(), QString());
    EXPECT_TRUE(Enabled(IdSpeichern));

    // An entry chosen in the list is changed or deleted.
    Select(3);
    EXPECT_EQ(Kinds()->GetCurSel(), 3);
    EXPECT_EQ(Number(), QStringLiteral("info@example.org"));
    EXPECT_EQ(Page()->GetDlgItemText(IdEinfuegen), CTextTable::ToWidgetCaption(DlgText(10)));
    ASSERT_TRUE(Enabled(IdLoeschen));
    Click(IdLoeschen);
    EXPECT_EQ(Rows().size(), 3);

    // Other kinds are taken as typed.
    Choose(QStringLiteral("Internet"));
    EXPECT_EQ(Page()->GetDlgItemText(IdLabelNummer), DlgText(6));
    EXPECT_EQ(Number(), QString());
    Type(QStringLiteral("www.example.org (neu)"));
    Click(IdEinfuegen);

    Click(IdSpeichern);
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_EQ(Stored(5, 1), QStringLiteral("+49(89) 1 23 45"));
    EXPECT_EQ(Stored(5, 2), QStringLiteral("+49(89) 1 23 45-6 78"));
    EXPECT_EQ(TrimmedEnd(Stored(5, 3)), QStringLiteral("  +49 171 1"));
    EXPECT_EQ(Stored(5, 4).trimmed(), QString());
    EXPECT_EQ(Stored(5, 5), QStringLiteral("www.example.org (neu)"));
}

TEST_P(KommunikationTest, WithoutTheBracketFormNumbersAreSetOffByBlanksAndKeptAsTyped) {
    WithoutBracketForm(1);
    SetEntries(6, {}, QStringLiteral("CAN"));
    SetEntries(7, {}, QStringLiteral("D"));
    LogOnUser(1);
    Open(6);
    Choose(QStringLiteral("Telefon"));
    EXPECT_EQ(Number(), QStringLiteral("+1 "));
    EXPECT_EQ(Page()->GetDlgItemText(IdLabelNummer), Msg(1066));

    Type(QStringLiteral("+49 (89) 123"));
    services.messages.Answer(IDOK);
    Click(IdEinfuegen);
    EXPECT_EQ(services.messages.Shown().last().text,
              Msg(PhoneNumber::MsgNoBrackets) + Msg(PhoneNumber::MsgNoBrackets));
    Type(QStringLiteral("+49 89 12345-678"));
    Click(IdEinfuegen);
    EXPECT_EQ(Rows(), QStringList({"Telefon\t+49 89 12345-678"}));
    Click(IdSpeichern);
    EXPECT_EQ(Stored(6, 1), QStringLiteral("+49 89 12345-678"));

    // No locale of the system has the address's country.
    ASSERT_TRUE(Doc().MoveToAddress(7, 0));
    Doc().RetargetAddressSheet(7);
    RunPostedEvents();
    Choose(QStringLiteral("Mobiltelefon"));
    EXPECT_EQ(Number(), QStringLiteral("+0 "));
}

TEST_P(KommunikationTest, AnEntryTheUserMayNotSeeStaysHiddenAndIsNeverWrittenBack) {
    // The clerks see private entries only where they were released to them.
    SetEntries(8, {{1, QStringLiteral("+49(30) 99 99")}, {4, QStringLiteral("alt@example.org")}},
               QStringLiteral("DEU"));
    Exec(QStringLiteral("insert into DATENSCHUTZ (NR, TESNR, FELDNR, SCHUTZ) values (3, 8, 204, "
                        "0)"));
    LogOnUser(3);
    Open(8);
    EXPECT_EQ(Rows(), QStringList({"Telefon\t** DATENSCHUTZ **", "E-Mail\talt@example.org"}));

    Select(0);
    EXPECT_EQ(Number(), CKommunikation::ProtectedText());
    EXPECT_FALSE(Enabled(IdNummer));
    EXPECT_FALSE(Enabled(IdEinfuegen));
    EXPECT_FALSE(Enabled(IdLoeschen));
    Choose(QStringLiteral("Telefon"));
    EXPECT_FALSE(Enabled(IdNummer));
    EXPECT_FALSE(Enabled(IdEinfuegen));

    // An entry that was empty and private is the user's to fill, and shows as typed.
    Choose(QStringLiteral("Telefax"));
    ASSERT_TRUE(Enabled(IdNummer));
    Type(QStringLiteral("+49 30 555"));
    Click(IdEinfuegen);
    Choose(QStringLiteral("E-Mail"));
    Type(QStringLiteral("neu@example.org"));
    Click(IdEinfuegen);
    EXPECT_EQ(Rows(), QStringList({"Telefon\t** DATENSCHUTZ **", "Telefax\t+49 30 555",
                                   "E-Mail\tneu@example.org"}));
    EXPECT_EQ(Sheet()->m_pAdresse->GetKomm(1), QStringLiteral("+49(30) 99 99"));

    Click(IdSpeichern);
    EXPECT_FALSE(Sheet()->IsModified());
    EXPECT_EQ(Stored(8, 1), QStringLiteral("+49(30) 99 99"));
    EXPECT_EQ(Stored(8, 2), QStringLiteral("+49 30 555"));
    EXPECT_EQ(Stored(8, 4), QStringLiteral("neu@example.org"));
    EXPECT_EQ(Rows().first(), QStringLiteral("Telefon\t** DATENSCHUTZ **"));
}

TEST_P(KommunikationTest, ANumberTypedButNotInsertedIsPartOfTheSave) {
    SetEntries(5, {}, QStringLiteral("DEU"));
    LogOnUser(1);
    Open(5);
    Choose(QStringLiteral("Mobiltelefon"));
    Type(QStringLiteral("+49 (171) 1"));
    Click(IdEinfuegen);
    ASSERT_TRUE(Enabled(IdSpeichern));
    // Saved while the number is still in the edit, as Enter does when the save button is the
    // default one.
    Choose(QStringLiteral("E-Mail"));
    Type(QStringLiteral("neu@example.org"));
    Click(IdSpeichern);
    EXPECT_EQ(Stored(5, 4), QStringLiteral("neu@example.org"));
    EXPECT_EQ(Stored(5, 3), QStringLiteral("+49(171) 1"));
    EXPECT_FALSE(Sheet()->IsModified());

    // A dialling number is checked as the insert button checks it: refused, nothing is saved.
    Choose(QStringLiteral("Telefax"));
    Type(QStringLiteral("+49 (089) 12345"));
    services.messages.Answer(IDOK);
    Click(IdSpeichern);
    EXPECT_EQ(services.messages.Shown().last().text, Msg(PhoneNumber::MsgAreaCodeWithZero));
    EXPECT_EQ(Stored(5, 2).trimmed(), QString());
    Type(QStringLiteral("+49 (89) 12345"));
    Click(IdSpeichern);
    EXPECT_EQ(Stored(5, 2), QStringLiteral("+49(89) 1 23 45"));

    // Another page takes it as well; the country's prefix the page offered is no input.
    Choose(QStringLiteral("Telefon"));
    EXPECT_EQ(Number(), QStringLiteral("+49("));
    Choose(QStringLiteral("Internet"));
    Type(QStringLiteral("www.example.org"));
    Sheet()->SetActivePage(CDlgAdresse::PageAnschrift);
    RunPostedEvents();
    EXPECT_EQ(Sheet()->m_pAdresse->GetKomm(5), QStringLiteral("www.example.org"));
    EXPECT_EQ(Sheet()->m_pAdresse->GetKomm(1).trimmed(), QString());
    // Closing drops the change.
    services.messages.Answer(IDNO);
}

// Typed or pasted behind the country's prefix: a whole international number takes the prefix's
// place, the rest of a number completes it.
TEST_P(KommunikationTest, AWholeNumberTypedOverThePrefixTakesItsPlace) {
    SetEntries(5, {}, QStringLiteral("DEU"));
    SetEntries(6, {}, QStringLiteral("ITA"));
    const struct {
        int tesNr;
        const char* typed;
        bool pasted; // else typed key by key
        const char* shown;
        const char* stored; // empty: refused
    } cases[] = {
        {5, "+49 (211) 555-99", false, "+49 (211) 555-99", "+49(211) 5 55-99"},
        {5, "0049 211 123456", false, "0049 211 123456", ""},
        {5, "211)123456", false, "+49(211)123456", "+49(211) 12 34 56"},
        {6, "0039 (02) 1234", false, "0039 (02) 1234", ""},
        {6, "2)123456", false, "+39(02)123456", "+39(02) 12 34 56"},
        {5, "+49 (89) 1234-56", true, "+49 (89) 1234-56", "+49(89) 12 34-56"},
    };
    LogOnUser(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open(c.tesNr);
        Choose(QStringLiteral("Telefon"));
        if (c.pasted)
            Page()->Item<QLineEdit>(IdNummer)->insert(QString::fromLatin1(c.typed));
        else
            TypeOn(QString::fromLatin1(c.typed));
        EXPECT_EQ(Number(), QString::fromLatin1(c.shown));
        const QString stored = QString::fromLatin1(c.stored);
        if (stored.isEmpty())
            services.messages.Answer(IDOK); // no leading "+"
        Click(IdEinfuegen);
        EXPECT_EQ(Rows(), stored.isEmpty() ? QStringList() : QStringList({"Telefon\t" + stored}));
        EXPECT_EQ(services.messages.Pending(), 0);
        if (stored.isEmpty())
            Page()->SetDlgItemText(IdNummer, QString());
        else {
            Select(0);
            Click(IdLoeschen);
            Click(IdSpeichern);
        }
    }
}

// What the user typed or pasted into an address not stored yet is his own: privacy hides
// nothing of it, and the entries are released to him when it is saved.
TEST_P(KommunikationTest, ANewAddressShowsItsUserWhatHeEntered) {
    LogOnUser(3);
    Doc().OnAdresseNeu();
    RunPostedEvents();
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeNew);
    // As the recognition of a pasted address fills the record.
    Sheet()->m_pAdresse->NAME = QStringLiteral("Neumann");
    Sheet()->m_pAdresse->SetKomm(1, QStringLiteral("+49(30) 12 34"));
    Sheet()->SetActivePage(CDlgAdresse::PageKommunikation);
    RunPostedEvents();
    ASSERT_EQ(Sheet()->GetActivePage(), Page());
    EXPECT_EQ(Rows(), QStringList({"Telefon\t+49(30) 12 34"}));
    Choose(QStringLiteral("E-Mail"));
    Type(QStringLiteral("neu@example.org"));
    Click(IdEinfuegen);
    EXPECT_EQ(Rows(), QStringList({"Telefon\t+49(30) 12 34", "E-Mail\tneu@example.org"}));
}

TES_DB_TEST_SUITE(KommunikationTest);
