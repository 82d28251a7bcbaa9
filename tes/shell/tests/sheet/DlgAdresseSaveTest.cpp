// Saving the address sheet on every backend: a change with its companion rows and the user log,
// a new address with its number and code, a variant, the mandatory fields of the group, the
// duplicate warning, the contact history of attribute changes, a write that fails part way
// (nothing of it stays) and a change that someone else stored after the sheet loaded the
// address (refused, both versions on the clipboard).

#include "TesTestSupport.h"

#include "DlgAdresse.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "address/IOAdressen.h"
#include "address/IOAdressenColumns.h"
#include "format/AdressFormatierer.h"
#include "history/IOInfoData.h"
#include "logon/IOLogIn.h"

namespace DlgAdresseSaveTestLocal {

// The boxes a failed insert shows: the connection's report of the statement, then the save's.
constexpr int kFailureBoxes = 2;

// One whole attribute column with no flag set; Open writes it as ATTRNR2, and the variant test
// expects it as ATTRNR1 when attributes may not be taken over.
const QString kZeros = QString(CAdresse::AttributesPerColumn, QLatin1Char('0'));

// Flags of the first attributes followed by zeros up to 500.
QString Flags(const QString& head) {
    // The position in the string is the attribute number counted from 1: Flags("01") is attribute
    // 2 alone, an empty head is no attribute at all. The head must not be longer than
    // AttributeCount, because the difference is the length of the padding.
    return head + QString(CAdresse::AttributeCount - head.size(), QLatin1Char('0'));
}

} // namespace DlgAdresseSaveTestLocal

using namespace DlgAdresseSaveTestLocal;

// The tests drive the real program: they log on, open a sheet, change its record or m_changes
// directly as the pages would, call SaveAddress and then compare what is stored, what the sheet
// holds and which boxes were shown. Answers to boxes are queued before the call that shows them.
// Stored, SetRight and the opening helpers work on the running document and need LogOn first,
// while Exec works on the database without it.
class SheetSaveTest : public TesProgramTest {
protected:
    // A failed ASSERT leaves only this helper, not the calling test. The posted events are run so
    // that the test goes on from a settled program.
    void LogOn(int userNr = 1) {
        Start(StartString(userNr));
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
        RunPostedEvents();
    }
    // The sheet on address n as a click in the list and "Anschrift" open it; the address
    // carries no attribute (none warns on opening).
    CDlgAdresse* Open(long tesNr, const QString& attrNr1 = QString()) {
        // Written before the sheet loads the address. The same update after the load would count
        // as a change by someone else and make the save refuse, as the conflict test shows for
        // TESATTR.
        Exec(QStringLiteral("update TESATTR set ATTRNR1 = '%1', ATTRNR2 = '%2' where TESNR = %3")
                 .arg(Flags(attrNr1).left(CAdresse::AttributesPerColumn), kZeros,
                      QString::number(tesNr)));
        // The list position decides which address OnAnschrift opens, so the move comes first; the
        // sheet is fetched only after the posted events have run.
        Doc().List().MoveToAddress(tesNr, 0);
        Doc().OnAnschrift();
        RunPostedEvents();
        CDlgAdresse* sheet = Doc().SheetHost().AddressSheet();
        // EXPECT does not stop anything, so a null sheet is still returned; the callers check it
        // with ASSERT_TRUE before they use it.
        EXPECT_TRUE(sheet && sheet->m_pAdresse->TESNR == tesNr);
        return sheet;
    }
    CDlgAdresse* OpenNew() {
        Doc().OnAdresseNeu();
        RunPostedEvents();
        CDlgAdresse* sheet = Doc().SheetHost().AddressSheet();
        EXPECT_TRUE(sheet && sheet->m_nMode == CDlgAdresse::ModeNew);
        return sheet;
    }
    // Reads the address anew through the program's own connection into a separate record, so that
    // the result shows the database and not the sheet's memory.
    CAdresse Stored(long tesNr) {
        CAdresse record;
        CIOAdressen(Doc().IOLogIn()->GetDB1()).Read(tesNr, &record);
        return record;
    }
    int Count(const QString& sql) { return Value(sql).toInt(); }
    // The sheet kept a refused save's input: leaving it asks, and the answer drops it.
    void DropOnLeaving() { services.messages.Answer(IDNO); }
    // Funktionen is indexed by the number of the right itself, unlike Felder, where a field code n
    // stands at position n - 1. Only the logged-on user in memory is changed.
    void SetRight(int n, bool on) {
        Doc().LogIn()->Funktionen[n] = on ? QLatin1Char('1') : QLatin1Char('0');
    }
    // The text of the box that ends a failed save, put together from five messages in the order in
    // which they appear.
    static QString Lines294() { return Msg(294) + Msg(79) + Msg(80) + Msg(81) + Msg(773); }
};

// Saves the same sheet twice. The first save changes the address together with communication, bank
// and attributes, which lie in tables of their own; the second shows that the sheet's comparison
// state has moved on to what was stored.
TEST_P(SheetSaveTest, AChangeIsStoredWithItsCompanionRowsAndTheSheetHoldsWhatWasStored) {
    Exec(QStringLiteral("update ADMININFO set LOGONOFF = 'j'"));
    LogOn();
    CDlgAdresse* sheet = Open(5, QStringLiteral("1"));
    ASSERT_TRUE(sheet);
    CAdresse& record = *sheet->m_pAdresse;
    // The apostrophe would end a quoted SQL text, so this name also shows that such input reaches
    // the database unchanged.
    record.NAME = QStringLiteral("Neumann-O'Brien");
    record.KOMM2 = QStringLiteral("neumann@example.org");
    record.BANK1 = QStringLiteral("Sparkasse Hamm");
    // The address was loaded with attribute 1; these flags take it away and set attribute 2.
    // Attribute changes are handed to the save through m_changes, not through the record.
    sheet->m_changes.attrFlags = Flags(QStringLiteral("01"));

    EXPECT_TRUE(sheet->SaveAddress()) << Shown().join('|').toStdString();

    const CAdresse stored = Stored(5);
    EXPECT_EQ(stored.NAME, QStringLiteral("Neumann-O'Brien"));
    EXPECT_EQ(stored.KOMM2, QStringLiteral("neumann@example.org"));
    EXPECT_EQ(stored.BANK1, QStringLiteral("Sparkasse Hamm"));
    EXPECT_EQ(stored.ATTRNR1, Flags(QStringLiteral("01")).left(250));
    // Counted before the second save, so the one row belongs to the first.
    EXPECT_EQ(Count("select count(*) from USERLOG where LOGACTION = 'M' and TESNR = 5"), 1);
    EXPECT_FALSE(sheet->IsModified());
    EXPECT_EQ(sheet->m_nTesNr, 5);
    // The loaded state must follow the save. If it stayed at the old values, the next save would
    // find the stored version different from the loaded one and refuse it.
    EXPECT_EQ(sheet->m_changes.loadedAttrFlags, Flags(QStringLiteral("01")));
    EXPECT_EQ(sheet->m_loaded.NAME, stored.NAME);
    // A second save of the sheet is no conflict with its own first one.
    record.NAME = QStringLiteral("Neumann");
    EXPECT_TRUE(sheet->SaveAddress()) << Shown().join('|').toStdString();
    EXPECT_EQ(Stored(5).NAME, QStringLiteral("Neumann"));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// The name serves both as trace text and as NAME of the new address, so a stored record can be
// told apart from those of the other cases.
struct NewCodeCase {
    const char* name;
    const char* entered;
    long tesNr;
    const char* stored; // numbers right-aligned in 18
    bool toldAnother;   // message 295: the entered code belongs to another address
};

// The cases build on each other in one database. Code "5" is taken, so the user is told and the
// address gets 31, its own number; the empty code then becomes 32, one more than the code before;
// "ABC" is free and is stored as entered, without the padding that numbers get.
TEST_P(SheetSaveTest, ANewAddressGetsTheNextNumberAndAFreeCode) {
    // In this order: each new address is the newest, from whose code the next one counts.
    const NewCodeCase cases[] = {
        {"code of address 5", "5", 31, "                31", true},
        {"empty code", "", 32, "                32", false},
        {"free code of letters", "ABC", 33, "ABC", false},
    };
    LogOn();
    for (const NewCodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgAdresse* sheet = OpenNew();
        ASSERT_TRUE(sheet);
        CAdresse& record = *sheet->m_pAdresse;
        // Clears what the sheet filled in by itself, so that only the fields set below reach the
        // save. TESNR 0 is the state of an address that has no number yet.
        record.Reset();
        record.TESNR = 0;
        record.ADRESSE = QString::fromLatin1(c.entered);
        record.VORNAME = QStringLiteral("Neue");
        record.NAME = QString::fromLatin1(c.name);
        const int rows = Doc().List().RowCount();
        // Shown collects the boxes of the whole test; the count taken here lets the check below
        // look only at those of this case.
        const qsizetype shown = Shown().size();
        if (c.toldAnother)
            services.messages.Answer(IDOK);

        EXPECT_TRUE(sheet->SaveAddress()) << Shown().join('|').toStdString();

        const CAdresse stored = Stored(c.tesNr);
        EXPECT_EQ(stored.NAME, QString::fromLatin1(c.name));
        EXPECT_EQ(stored.ADRESSE, QString::fromLatin1(c.stored));
        EXPECT_EQ(StripBlanked(stored.CREATEUSER), QStringLiteral("Martina Müller"));
        // Date and time as 14 digits, year first: 20260102030405 is 02.01.2026 03:04:05.
        EXPECT_EQ(stored.CREATEDATE.size(), 14);
        EXPECT_EQ(Doc().List().RowCount(), rows + 1);
        // After a new address the record carries the assigned number, but the sheet's own m_nTesNr
        // stays 0. A variant differs here: there the sheet takes on the new number.
        EXPECT_EQ(sheet->m_nTesNr, 0);
        EXPECT_EQ(sheet->m_pAdresse->TESNR, c.tesNr);
        EXPECT_EQ(Shown().mid(shown), c.toldAnother ? QStringList{Msg(295)} : QStringList{});
    }
}

// The refusal leaves the sheet usable: the same sheet is saved again after a single entry was
// added, and then exactly one row is added.
TEST_P(SheetSaveTest, AnAddressOfNothingButTheSheetsDefaultsIsNotStored) {
    LogOn();
    CDlgAdresse* sheet = OpenNew();
    ASSERT_TRUE(sheet);
    const int addresses = Count("select count(*) from ADRESSEN");
    // Country, kind and level as the sheet fills them in; the code comes with the save.
    services.messages.Answer(IDOK);
    EXPECT_FALSE(sheet->SaveAddress());
    EXPECT_EQ(Shown().last(), Msg(1088));
    EXPECT_EQ(Count("select count(*) from ADRESSEN"), addresses);

    // One entry of communication is an address.
    sheet->m_pAdresse->SetKomm(4, QStringLiteral("neu@example.org"));
    EXPECT_TRUE(sheet->SaveAddress()) << Shown().join('|').toStdString();
    EXPECT_EQ(Count("select count(*) from ADRESSEN"), addresses + 1);
}

// tesNr is the number the variant is expected to get. As the variants are numbered one after the
// other, the cases depend on their order.
struct VariantCase {
    const char* name;
    long from, tesNr;
    bool kommRight, attrRight, localRight;
};

// Rights 163, 164 and 165 decide whether communication, attributes and LOKAL go along into the
// variant. The two cases switch all three off and all three on, each from an address of its own.
TEST_P(SheetSaveTest, AVariantIsANewAddressWithTheCodeAndWhatTheRightsLetItTake) {
    const VariantCase cases[] = {
        {"no rights", 7, 31, false, false, false},
        {"all rights", 8, 32, true, true, true},
    };
    LogOn();
    // KOMM3 is of a private kind and the user holds no release for it.
    Doc().LogIn()->Admin = 0;
    Doc().LogIn()->Datenschutz = 1;
    // Both lists are only ever grown, up to index 225, so that entries from the logon stay and the
    // flag set below has a place.
    if (Doc().Logon().m_fieldFlags.size() <= 225)
        Doc().Logon().m_fieldFlags.resize(226);
    if (Doc().Logon().m_fieldCaptions.size() <= 225)
        Doc().Logon().m_fieldCaptions.resize(226);
    Doc().Logon().m_fieldFlags[203] = 1;
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetRight(163, c.kommRight);
        SetRight(164, c.attrRight);
        SetRight(165, c.localRight);
        const QString from = QString::number(c.from);
        // Gives the original values that a plain copy would carry over. That the variant ends up
        // with other dates, and without the right also with LOKAL 0, is then the work of the save
        // and not of empty data.
        Exec("update ADRESSEN set LOKAL = 1, DATUM1 = '20200101' where TESNR = " + from);
        Exec("update TESKOMM set KOMM1 = 'eins', KOMM3 = 'privat' where TESNR = " + from);
        CDlgAdresse* sheet = Open(c.from, QStringLiteral("1"));
        ASSERT_TRUE(sheet);
        const CAdresse before = Stored(c.from);
        // The sheet was opened on the original as for a change; switching the mode is what makes
        // the save insert a new address instead of updating this one.
        sheet->m_nMode = CDlgAdresse::ModeVariant;
        sheet->m_pAdresse->VORNAME = QStringLiteral("Zweite");
        const int rows = Doc().List().RowCount();

        EXPECT_TRUE(sheet->SaveAddress()) << Shown().join('|').toStdString();

        const CAdresse variant = Stored(c.tesNr);
        const CAdresse original = Stored(c.from);
        EXPECT_EQ(variant.VORNAME, QStringLiteral("Zweite"));
        EXPECT_EQ(variant.ADRESSE, original.ADRESSE);
        // All four dates start anew at 99991231, even DATUM1, which is 20200101 in the original.
        for (const QString* date :
             {&variant.DATUM1, &variant.DATUM2, &variant.DATUM3, &variant.DATUM4})
            EXPECT_EQ(*date, QStringLiteral("99991231"));
        EXPECT_EQ(variant.KOMM1, c.kommRight ? QStringLiteral("eins") : QString());
        // Stays empty in both cases: the right to take communication along does not cover an entry
        // the user has no release for, while KOMM1 comes with the right alone.
        EXPECT_EQ(variant.KOMM3, QString());
        EXPECT_EQ(variant.LOKAL, c.localRight ? 1 : 0);
        EXPECT_EQ(variant.ATTRNR1, c.attrRight ? Flags(QStringLiteral("1")).left(250) : kZeros);
        EXPECT_EQ(StripBlanked(variant.CREATEUSER), QStringLiteral("Martina Müller"));
        // The address it was made from is as it was, and the sheet no longer holds its lock.
        EXPECT_EQ(original.VORNAME, before.VORNAME);
        EXPECT_EQ(original.DATUM1, QStringLiteral("20200101"));
        EXPECT_EQ(original.KOMM3, QStringLiteral("privat"));
        EXPECT_TRUE(StripBlanked(original.SEMAPHORE).trimmed().isEmpty())
            << original.SEMAPHORE.toStdString();
        // The sheet now stands on the variant, both in its current and in its loaded number.
        EXPECT_EQ(sheet->m_nTesNr, c.tesNr);
        EXPECT_EQ(sheet->m_nLoadedTesNr, c.tesNr);
        EXPECT_EQ(Doc().List().RowCount(), rows + 1);
    }
}

// code is the field's number in the rights, kind is the value put into ART, and column is the
// database column that is left empty.
struct MandatoryCase {
    const char* name;
    int code;
    int kind;
    const char* column;
    bool refused;
};

// Marks one field as mandatory at a time and saves with it empty. Whether an empty field is
// refused also depends on the kind of address: FIRMA is demanded for ART 0 but not for ART 1,
// STRZUSATZ for ART 5 but not for ART 1.
TEST_P(SheetSaveTest, AnEmptyMandatoryFieldIsNamedAndNothingIsWritten) {
    const MandatoryCase cases[] = {
        {"name", 20, 1, "NAME", true},
        {"street addition of a private person", 31, 1, "STRZUSATZ", false},
        {"street addition of an extreme address", 31, 5, "STRZUSATZ", true},
        {"company of a private person", 5, 1, "FIRMA", false},
        {"company of a company", 5, 0, "FIRMA", true},
        {"discount 0 counts as empty", 49, 1, "SKONTOF", true},
        {"code 37 is SONSTIGES", 37, 1, "SONSTIGES", true},
        {"code 38 is FILIALEVON", 38, 1, "FILIALEVON", true},
    };
    LogOn();
    CDlgAdresse* sheet = Open(5);
    ASSERT_TRUE(sheet);
    // The captions are indexed by the field code itself; the highest code used here is 49, so 100
    // entries are enough.
    if (sheet->m_fieldCaptions.size() < 100)
        sheet->m_fieldCaptions.resize(100);
    const QString rights = Doc().LogIn()->Felder;
    for (const MandatoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each case, because a case that is not refused stores a new name.
        const QString name = Stored(5).NAME;
        sheet->m_fieldCaptions[c.code] = QStringLiteral("Feld %1").arg(c.code);
        // Each case marks its field in a fresh copy of the rights from the logon, so mandatory
        // fields do not add up from case to case. Code 20 is the character at index 19, and '2'
        // makes it mandatory.
        QString mandatory = rights;
        mandatory[c.code - 1] = QLatin1Char('2');
        Doc().LogIn()->Felder = mandatory;
        CAdresse& record = *sheet->m_pAdresse;
        record.ART = c.kind;
        // The other field of the pair holds a value: only the one asked for is empty.
        record.SONSTIGES = QStringLiteral("x");
        record.FILIALEVON = QStringLiteral("y");
        record.SKONTOF = 300;
        record.NAME = QStringLiteral("Geprüft");
        // Empty as a page leaves it: one blank in a text, 0 in a number.
        const AdressenColumns::Field field =
            AdressenColumns::FieldOf(QString::fromLatin1(c.column));
        // FieldOf gives pointers to members of the record; number is set for a numeric column,
        // otherwise text is used. This lets the table name its fields by column.
        if (field.number)
            record.*field.number = 0;
        else
            record.*field.text = QStringLiteral(" ");
        const int before = int(Shown().size());
        if (c.refused)
            services.messages.Answer(IDOK);

        EXPECT_EQ(sheet->SaveAddress(), !c.refused);

        const QStringList shown = Shown().mid(before);
        if (c.refused) {
            // The message is followed by one line with the caption of the missing field, for
            // example "Feld 20" for the name.
            EXPECT_EQ(shown, QStringList{Msg(819) + QStringLiteral("Feld %1\n").arg(c.code)});
            EXPECT_EQ(Stored(5).NAME, name);
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
            EXPECT_EQ(Stored(5).NAME, QStringLiteral("Geprüft"));
        }
        Doc().LogIn()->Felder = rights;
    }
}

// mine is entered in the sheet, while first and second overwrite two stored addresses.
struct DuplicateCase {
    const char* name;
    // The new address, then the two that are stored: first name, name, town, company, street.
    QStringList mine, first, second;
    // In order: same name, same name and town, then same name with company and with street. They
    // are texts because they are filled into the message.
    QStringList counts; // empty: no warning
};

// First name and name must both agree before anything counts. In the second case "Eberz" shares
// town, company and street and still adds nothing; the one "Ebert" gives name 1, town 0 (Soest),
// company 1 and street 1. The warning only informs: the address is stored in every case.
TEST_P(SheetSaveTest, ANewAddressLikeOthersIsStoredWithTheCountsOfTheFourKinds) {
    const DuplicateCase cases[] = {
        {"name twice, once in the town",
         {"Dora", "Dupont", "Hamm", "Acme", "Weg 1"},
         {"Dora", "Dupont", "Hamm", "B", "Pfad 2"},
         {"Dora", "Dupont", "Soest", "C", "Pfad 3"},
         {"2", "1", "0", "0"}},
        {"name once with company and street",
         {"Erna", "Ebert", "Hamm", "Acme", "Weg 1"},
         {"Erna", "Ebert", "Soest", "Acme", "Weg 1"},
         {"Erna", "Eberz", "Hamm", "Acme", "Weg 1"},
         {"1", "0", "1", "1"}},
        {"no name alike",
         {"Fritz", "Fuchs", "Hamm", "Acme", "Weg 1"},
         {"Fritz", "Fux", "Hamm", "Acme", "Weg 1"},
         {"Franz", "Fuchs", "Hamm", "Acme", "Weg 1"},
         {}},
    };
    LogOn();
    // Each case uses up two stored addresses, 1 and 2, then 3 and 4, then 5 and 6, while the new
    // ones are numbered from 31. Rows left from earlier cases carry other names and so do not
    // disturb the counts.
    long stock = 1;
    long tesNr = 31;
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QStringList& a : {c.first, c.second})
            Exec(QStringLiteral("update ADRESSEN set VORNAME = '%1', NAME = '%2', ORT = '%3', "
                                "FIRMA = '%4', STRASSE = '%5' where TESNR = %6")
                     .arg(a[0], a[1], a[2], a[3], a[4], QString::number(stock++)));
        CDlgAdresse* sheet = OpenNew();
        ASSERT_TRUE(sheet);
        CAdresse& record = *sheet->m_pAdresse;
        record.Reset();
        record.TESNR = 0;
        record.VORNAME = c.mine[0];
        record.NAME = c.mine[1];
        record.ORT = c.mine[2];
        record.FIRMA = c.mine[3];
        record.STRASSE = c.mine[4];
        const qsizetype shown = Shown().size();
        if (!c.counts.isEmpty())
            services.messages.Answer(IDOK);

        EXPECT_TRUE(sheet->SaveAddress());

        EXPECT_EQ(Stored(tesNr++).NAME, c.mine[1]);
        EXPECT_EQ(Shown().mid(shown),
                  c.counts.isEmpty() ? QStringList{} : QStringList{Msg(805, c.counts)});
    }
}

// The address is loaded with attribute 3 and saved with 1 and 2. The two that were added are
// expected in one entry of type 26, the one taken away in an entry of type 27.
TEST_P(SheetSaveTest, AttributeChangesGoToTheContactHistoryByName) {
    LogOn();
    CDlgAdresse* sheet = Open(5, QStringLiteral("001"));
    ASSERT_TRUE(sheet);
    sheet->m_changes.attrFlags = Flags(QStringLiteral("11"));
    EXPECT_TRUE(sheet->SaveAddress()) << Shown().join('|').toStdString();

    // Numbers and names are parallel lists: the position of a number in one is the position of its
    // name in the other. The number asked for must exist, since a position of -1 is no valid
    // index.
    const auto nameOf = [this](int nr) {
        return Doc().Logon().Lookups().AttributeNames().at(
            Doc().Logon().Lookups().AttributeNumbers().indexOf(nr));
    };
    EXPECT_EQ(Value("select DETAILS from INFODATA where TESNR = 5 and TYPE = 26"),
              QStringLiteral("'%1', '%2', ").arg(nameOf(1), nameOf(2)));
    EXPECT_EQ(Value("select DETAILS from INFODATA where TESNR = 5 and TYPE = 27"),
              QStringLiteral("'%1', ").arg(nameOf(3)));
    // One entry for each direction of change, not one for each attribute.
    EXPECT_EQ(Count("select count(*) from INFODATA"), 2);
}

// Runs once as a change and once as a new address, because the write begins with an update in one
// and an insert in the other. In both, the database must look as before and the sheet must still
// hold everything that was entered.
TEST_P(SheetSaveTest, AWriteThatFailsPartWayLeavesTheStoredDataAsItWasAndKeepsTheInput) {
    LogOn();
    for (const int mode : {int(CDlgAdresse::ModeEdit), int(CDlgAdresse::ModeNew)}) {
        SCOPED_TRACE(mode);
        // The sheet of the first round still holds its unsaved input, so opening the new one asks;
        // the answer has to be waiting before OpenNew is called.
        if (mode == CDlgAdresse::ModeNew)
            DropOnLeaving();
        CDlgAdresse* sheet = mode == CDlgAdresse::ModeEdit ? Open(5) : OpenNew();
        ASSERT_TRUE(sheet);
        if (mode == CDlgAdresse::ModeNew) {
            sheet->m_pAdresse->Reset();
            sheet->m_pAdresse->TESNR = 0;
        }
        // 5 for the change and 0 for the new address. A failed save must not leave a number in the
        // record that was never stored.
        const long tesNr = sheet->m_pAdresse->TESNR;
        const int rows = Doc().List().RowCount();
        const int notes = Count("select count(*) from TESNOTIZ");
        const CAdresse before = Stored(5);
        sheet->m_pAdresse->NAME = QStringLiteral("Ungespeichert");
        sheet->m_changes.attrFlags = Flags(QStringLiteral("1"));
        // The second note takes the number of the first: its insert fails after the address
        // and the first note were written.
        CDlgAdresse::PendingNote note;
        note.state = QStringLiteral("N");
        note.note.NOTIZNR = 900;
        note.note.NOTIZ1 = QStringLiteral("erste");
        sheet->m_changes.notes = {note, note};
        const qsizetype shown = Shown().size();
        for (int i = 0; i < kFailureBoxes; ++i)
            services.messages.Answer(IDOK);

        EXPECT_FALSE(sheet->SaveAddress());

        const QStringList boxes = Shown().mid(shown);
        ASSERT_FALSE(boxes.isEmpty());
        // Only the last box is compared in full; the connection's own report of the failed
        // statement comes before it.
        EXPECT_EQ(boxes.last(), Lines294()) << boxes.join('|').toStdString();
        EXPECT_EQ(Count("select count(*) from TESNOTIZ"), notes);
        EXPECT_EQ(Stored(5).NAME, before.NAME);
        EXPECT_EQ(Stored(5).ATTRNR1, before.ATTRNR1);
        // The stock of the test database. In the second round this shows that the new address,
        // already inserted when the note failed, is gone again.
        EXPECT_EQ(Count("select count(*) from ADRESSEN"), 30);
        EXPECT_EQ(Doc().List().RowCount(), rows);
        EXPECT_TRUE(sheet->IsModified());
        EXPECT_EQ(sheet->m_pAdresse->NAME, QStringLiteral("Ungespeichert"));
        EXPECT_EQ(sheet->m_pAdresse->TESNR, tesNr);
        EXPECT_EQ(sheet->m_changes.notes.size(), 2);
    }
    // The last sheet still has unsaved input when the test ends, so the question on leaving needs
    // its answer here.
    DropOnLeaving();
}

struct ConflictCase {
    const char* name;
    const char* statement; // what another user stores after the sheet loaded address %1
    bool refused;
};

// The first four cases change one table each, so address, communication, bank and attributes all
// have to be part of the comparison. INUSE is not: a renewed lock time is no change of content and
// must not block the save.
TEST_P(SheetSaveTest, AChangeStoredByAnotherUserAfterTheLoadIsNotOverwritten) {
    const ConflictCase cases[] = {
        {"name", "update ADRESSEN set NAME = 'Fremd' where TESNR = %1", true},
        {"communication entry", "update TESKOMM set KOMM5 = 'fremd' where TESNR = %1", true},
        {"bank", "update TESBANK set BANK2 = 'Fremdbank' where TESNR = %1", true},
        {"attributes", "update TESATTR set ATTRNR2 = '1' where TESNR = %1", true},
        {"lock time only", "update ADRESSEN set INUSE = '01.01.2026 00:00:00' where TESNR = %1",
         false},
    };
    LogOn();
    // Each case works on the next address, from 5 on, so that none meets the changes of the one
    // before.
    long tesNr = 5;
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString nr = QString::number(tesNr);
        CDlgAdresse* sheet = Open(tesNr);
        ASSERT_TRUE(sheet);
        Exec(QString::fromLatin1(c.statement).arg(nr));
        // The refusal names who stored the change and when, so the foreign statement needs these
        // two fields as well.
        if (c.refused)
            Exec(QStringLiteral("update ADRESSEN set MODIFYUSER = 'Jürgen Schäfer', MODIFYDATE = "
                                "'20260102030405' where TESNR = ") +
                 nr);
        // Taken after the foreign change and before the save: this is the version that has to
        // survive.
        const CAdresse theirs = Stored(tesNr);
        sheet->m_pAdresse->NAME = QStringLiteral("Meins");
        const qsizetype shown = Shown().size();
        // A known text, so that a save without conflict can be shown to leave the clipboard alone.
        services.clipboard.SetText(QStringLiteral("vorher"));
        if (c.refused)
            services.messages.Answer(IDOK);

        EXPECT_EQ(sheet->SaveAddress(), !c.refused);

        const CAdresse now = Stored(tesNr);
        // Moved on before the branch below, because the accepted case leaves the loop body early.
        ++tesNr;
        if (!c.refused) {
            EXPECT_EQ(now.NAME, QStringLiteral("Meins"));
            EXPECT_EQ(services.clipboard.Text(), QStringLiteral("vorher"));
            continue;
        }
        EXPECT_EQ(Shown().mid(shown),
                  QStringList{QStringLiteral(
                      "Diese Adresse wurde von 'Jürgen Schäfer' am 02.01.2026 03:04:05 "
                      "geändert, nachdem Sie sie geöffnet haben.\nIhre Änderungen wurden nicht "
                      "gespeichert; sie werden weiter angezeigt.\nBeide Fassungen stehen in der "
                      "Zwischenablage.")});
        EXPECT_EQ(now.NAME, theirs.NAME);
        EXPECT_EQ(now.KOMM5, theirs.KOMM5);
        EXPECT_EQ(now.BANK2, theirs.BANK2);
        EXPECT_EQ(now.ATTRNR2, theirs.ATTRNR2);
        const QString clip = services.clipboard.Text();
        EXPECT_TRUE(clip.startsWith(
            QStringLiteral("Write Dump:\n\n\nDiese Adresse wurde geändert:\n%1 %1 ").arg(nr)))
            << clip.toStdString();
        // The stored version comes first and the refused one after it, so the user's own name has
        // to be found behind this heading.
        const qsizetype mine = clip.indexOf(
            QStringLiteral("Diese Adresse steht zum schreiben bereit:\n%1 %1 ").arg(nr));
        EXPECT_GT(mine, 0);
        EXPECT_GT(clip.indexOf(QStringLiteral("Meins")), mine);
        // This third part belongs only to a save with unequal address numbers, which the next test
        // covers.
        EXPECT_FALSE(clip.contains(QStringLiteral("wäre überschrieben")));
        EXPECT_TRUE(sheet->IsModified());
        EXPECT_EQ(sheet->m_pAdresse->NAME, QStringLiteral("Meins"));
    }
}

// The sheet keeps the number of its address in more than one place. When they disagree, the save
// must write to neither address, since it can't tell which one is meant.
TEST_P(SheetSaveTest, UnequalNumbersRefuseTheSaveWithTheThirdDump) {
    LogOn();
    CDlgAdresse* sheet = Open(5);
    ASSERT_TRUE(sheet);
    const QString five = Stored(5).NAME;
    const QString six = Stored(6).NAME;
    // Only this number is changed; the warning then lists 5 6 5, with the odd one in the middle.
    sheet->m_nTesNr = 6;
    sheet->m_pAdresse->NAME = QStringLiteral("Meins");
    services.messages.Answer(IDOK);

    EXPECT_FALSE(sheet->SaveAddress());

    // ASSERT, because first() below needs a list that is not empty.
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().startsWith(QStringLiteral("Warnung: Ungleiche Adressen: 5 6 5\n")));
    EXPECT_TRUE(
        Shown().first().endsWith(QStringLiteral("Die Änderungen wurden nicht gespeichert.")));
    // The dump adds address 6, the one the differing number points to.
    EXPECT_TRUE(services.clipboard.Text().contains(
        QStringLiteral("Diese Adresse wäre überschrieben worden:\n6 6 ")));
    EXPECT_EQ(Stored(5).NAME, five);
    EXPECT_EQ(Stored(6).NAME, six);
    // The refused input is still in the sheet, so leaving it at the end of the test asks.
    DropOnLeaving();
}

TES_DB_TEST_SUITE(SheetSaveTest);
