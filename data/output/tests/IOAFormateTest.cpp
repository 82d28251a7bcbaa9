// Output formats on every backend: definitions stored in pieces and read back whole, the
// lock, the lists by kind and the new-format preparation.

#include "output/IOAFormate.h"
#include "testing/DefinitionCases.h"
#include "testing/LookupTestFixture.h"

#include <gtest/gtest.h>

namespace {

// The tables as the schema creates them: a column type that dropped trailing blanks would
// show in the definitions read back.
class IOAFormateTest : public LookupTest {
protected:
    // A fatal failure in the base SetUp only leaves that function, so it must be asked for here
    // before the login and the database are used.
    void SetUp() override {
        LookupTest::SetUp();
        if (HasFatalFailure())
            return;
        // Add with its check, Modify and Delete write only while the lock on AUSFORMATE carries
        // the user's name. Each test therefore starts as the holder, and the tests of refusal
        // overwrite it.
        SetLockHolder("AUSFORMATE", login.GetVollerName());
        io = std::make_unique<CIOAFormate>(db.get(), &login);
    }

    // A new format of the logged-on user with the definition.
    CAFormat Format(const QString& name, const QString& definition) {
        // The empty answer of MakeNew means that the name was not cut, so names passed here may
        // have at most 20 characters. The two "n" flags and label number -1 keep the format out of
        // the clipboard, file and label lists; ListsByKind sets them anew where it needs a kind.
        CAFormat format;
        EXPECT_EQ(io->MakeNew(&format, name, &login), QString());
        format.SetFormatBeschreibung(QStringLiteral("Adressliste für Müller"));
        format.SetFormatClipboard(QStringLiteral("n"));
        format.SetFormatDatei(QStringLiteral("n"));
        format.SetFormatLabelNr(-1);
        format.SetPLZPriority(QStringLiteral("SPG"));
        format.SetDefinition(definition);
        return format;
    }

    // However many pieces a definition has, Read2 must hand it back as one joined text in a list
    // of one entry. value(0) gives an empty text for an empty list, so a failed read shows up as a
    // failed comparison and not as an access outside the list.
    QString Stored(const QString& name) {
        CAFormat read;
        EXPECT_EQ(io->Read2(name, &read), 0);
        EXPECT_EQ(read.Definition.size(), 1);
        return read.Definition.value(0);
    }

    // The name is quoted because some tests use apostrophes. It is put in by a single arg call, so
    // a name that itself contains "%1" is not filled a second time.
    int PieceCount(const QString& name) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM AFCHOP WHERE FORMATBEZ = '%1'")
                         .arg(db->Quote(name)))
            .toInt();
    }

    std::unique_ptr<CIOAFormate> io;
};

// `length` characters of tokens with an apostrophe on each side of every piece boundary.
QString Definition(int length) {
    // The tokens carry a tab and a character of two UTF-8 bytes, so a piece counted in bytes
    // instead of characters would be cut at the wrong place.
    QString text;
    while (text.size() < length)
        text += QStringLiteral("Straße\t");
    text.truncate(length);
    // For boundary 250 the apostrophes go to indexes 249 and 250, the last character of one piece
    // and the first of the next. Quoting the whole text before cutting it could split a doubled
    // apostrophe here and break the statement.
    for (int boundary = 250; boundary <= length; boundary += 250) {
        text[boundary - 1] = QLatin1Char('\'');
        // When the length is a multiple of 250 the last boundary equals it, for example 500, and
        // index 500 lies behind the last character.
        if (boundary < length)
            text[boundary] = QLatin1Char('\'');
    }
    return text;
}

TEST_P(IOAFormateTest, DefinitionsAreStoredInPiecesAndReadBackWhole) {
    // A piece holds 250 characters: 500 fill two exactly without an empty third, 501 need a third
    // for one character, and 2500 use all ten that are allowed.
    const struct {
        int length;
        int pieces;
    } cases[] = {{250, 1}, {500, 2}, {501, 3}, {2500, 10}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const QString name = QStringLiteral("Länge %1").arg(c.length);
        const QString definition = Definition(c.length);
        CAFormat format = Format(name, definition);
        ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
        EXPECT_EQ(format.Definition.value(0), definition); // the record keeps its text
        EXPECT_EQ(PieceCount(name), c.pieces);
        EXPECT_EQ(Stored(name), definition);
    }
    EXPECT_TRUE(services.messages.Texts().isEmpty());
}

// Each piece is a column value of its own, so blanks at its end are at risk even where they lie in
// the middle of the definition. A piece trimmed on writing or reading would shift everything after
// it.
TEST_P(IOAFormateTest, BlanksOfADefinitionAreKept) {
    const QString cases[] = {
        QString(250, QLatin1Char('a')) + QLatin1Char(' '),       // last piece of one blank
        QString(250, QLatin1Char('a')) + QStringLiteral("  "),   // ... of two
        QString(250, QLatin1Char(' ')) + QStringLiteral("x"),    // a piece of blanks only
        QStringLiteral(" "),                                     // nothing but one blank
        QStringLiteral("  Name\t Vorname  "),                    // blanks at both ends
        QString(249, QLatin1Char('b')) + QStringLiteral(" \\ "), // backslashes too
    };
    int i = 0;
    for (const QString& definition : cases) {
        SCOPED_TRACE(i);
        const QString name = QStringLiteral("Blank %1").arg(i++);
        CAFormat format = Format(name, definition);
        ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
        EXPECT_EQ(Stored(name), definition);
    }
}

// Going from ten pieces to two must delete the other eight, because a read joins whatever pieces
// the name has and would append the old text. An empty definition leaves no piece at all, yet the
// format's row stays and reads back as an empty text.
TEST_P(IOAFormateTest, ModifyReplacesThePiecesAndRemovesTheSurplus) {
    CAFormat format = Format(QStringLiteral("Etikett"), Definition(2500));
    ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
    ASSERT_EQ(PieceCount(QStringLiteral("Etikett")), 10);

    format.SetDefinition(Definition(300));
    format.SetFormatBeschreibung(QStringLiteral("kürzer"));
    EXPECT_EQ(io->Modify(&format), 1);
    EXPECT_EQ(PieceCount(QStringLiteral("Etikett")), 2);
    EXPECT_EQ(Stored(QStringLiteral("Etikett")), Definition(300));

    format.SetDefinition(QString());
    EXPECT_EQ(io->Modify(&format), 1);
    EXPECT_EQ(PieceCount(QStringLiteral("Etikett")), 0);
    EXPECT_EQ(Stored(QStringLiteral("Etikett")), QString());

    // The description comes from the first Modify, as the second one wrote it again from the same
    // record. The creator is still the one set by MakeNew.
    CAFormat read;
    ASSERT_EQ(io->Read2(QStringLiteral("Etikett"), &read), 0);
    EXPECT_EQ(read.FORMATBESCHREIBUNG, QStringLiteral("kürzer"));
    EXPECT_EQ(read.PLZPRIORITY, QStringLiteral("SPG"));
    EXPECT_EQ(read.FORMATLABELNR, -1);
    EXPECT_EQ(read.CREATEUSER, QStringLiteral("Anna Admin"));
}

TEST_P(IOAFormateTest, WritesAreRefusedWithoutTheLockOrForATakenName) {
    CAFormat format = Format(QStringLiteral("Brief"), QStringLiteral("alt"));
    ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);

    // A taken name is refused without a message, which is why only the two lock messages are
    // expected below.
    CAFormat again = Format(QStringLiteral("Brief"), QStringLiteral("neu"));
    EXPECT_EQ(io->Add(&again, true), CIOAFormate::Refused);

    // The lock now belongs to someone else, so both checked writes must fail. Each shows message
    // 337, and both answers are laid down beforehand.
    Exec("UPDATE DBINFO SET SEMAPHORE = 'Bert Berger' WHERE TABLENAME = 'AUSFORMATE'");
    services.messages.Answer({IDOK, IDOK});
    format.SetDefinition(QStringLiteral("neu"));
    EXPECT_EQ(io->Modify(&format), 0);
    CAFormat other = Format(QStringLiteral("Fax"), QStringLiteral("x"));
    EXPECT_EQ(io->Add(&other, true), CIOAFormate::Refused);
    EXPECT_EQ(services.messages.Texts(), QStringList({Msg(337), Msg(337)}));
    // Without the check a format is written all the same.
    EXPECT_EQ(io->Add(&other, false), CIOAFormate::Written);
    // Neither the second Add under the same name nor the refused Modify has touched the stored
    // text.
    EXPECT_EQ(Stored(QStringLiteral("Brief")), QStringLiteral("alt"));
}

TEST_P(IOAFormateTest, ADefinitionOverTenPiecesIsRefusedWhole) {
    CAFormat format = Format(QStringLiteral("Lang"), Definition(300));
    ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
    services.messages.Answer({IDOK, IDOK});
    // 2501 characters would need an eleventh piece. Nothing is cut to fit: the change is refused
    // with message 753 and the two old pieces stay complete.
    format.SetDefinition(Definition(2501));
    EXPECT_EQ(io->Modify(&format), 0);
    EXPECT_EQ(Stored(QStringLiteral("Lang")), Definition(300));

    CAFormat other = Format(QStringLiteral("Länger"), Definition(2501));
    EXPECT_EQ(io->Add(&other, true), CIOAFormate::Refused);
    // The refused Add must not leave a row in AUSFORMATE, which would look like a format with an
    // empty definition.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM AUSFORMATE WHERE FORMATBEZ = 'Länger'"), "0");
    EXPECT_EQ(services.messages.Texts(), QStringList({Msg(753), Msg(753)}));
}

// The two results differ on purpose: a missing format leaves an empty list, while a stored format
// without pieces gives a list with one empty text. In both cases nothing of the record's former
// contents survives the read.
TEST_P(IOAFormateTest, ReadOfAMissingFormatOrOneWithoutPieces) {
    CAFormat read;
    read.SetDefinition(QStringLiteral("vorher"));
    EXPECT_EQ(io->Read2(QStringLiteral("Fehlt"), &read), SQL_NO_DATA);
    EXPECT_TRUE(read.Definition.isEmpty());
    EXPECT_EQ(read.FORMATBEZ, QString());

    CAFormat format = Format(QStringLiteral("Leer"), QString());
    ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
    EXPECT_EQ(io->Read2(QStringLiteral("Leer"), &read), 0);
    EXPECT_EQ(read.Definition, QStringList({QString()}));
}

TEST_P(IOAFormateTest, ANameWithAnApostropheOrPercentSign) {
    // "%1" and "%2" are the place marks of QString::arg. A statement filled by one arg call after
    // another would replace them inside the name with later values.
    const QString names[] = {QStringLiteral("O'Neil's Liste"), QStringLiteral("100%1 %2")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        CAFormat format = Format(name, Definition(600));
        format.SetFormatBeschreibung(QStringLiteral("50%1 'x'"));
        ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
        EXPECT_EQ(format.FORMATBEZ, name); // the record keeps its plain texts
        EXPECT_EQ(Stored(name), Definition(600));
        EXPECT_EQ(PieceCount(name), 3);
        CAFormat read;
        ASSERT_EQ(io->Read2(name, &read), 0);
        EXPECT_EQ(read.FORMATBEZ, name);
        EXPECT_EQ(read.FORMATBESCHREIBUNG, QStringLiteral("50%1 'x'"));
    }
}

// Kind 0 lists everything, 1 the clipboard formats, 2 the file formats, 3 those with a label
// number, where 0 counts as one, and 4 those whose definition names a spreadsheet or web target.
// An unknown kind such as 9 lists everything as well.
TEST_P(IOAFormateTest, ListsByKind) {
    auto add = [&](const QString& name, const char* clipboard, const char* file, int label,
                   const QString& definition) {
        CAFormat format = Format(name, definition);
        format.SetFormatClipboard(QString::fromLatin1(clipboard));
        format.SetFormatDatei(QString::fromLatin1(file));
        format.SetFormatLabelNr(label);
        ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
    };
    add("Ablage", "j", "n", -1, "Name");
    add("Datei", "n", "j", -1, "Name");
    add("Etikett", "n", "n", 0, "Name");
    add("Tabelle", "n", "n", -1, "EXCEL:Mappe\tName");
    add("Web", "n", "n", -1, "https://x\thttp:y");
    // The mark starts at character 251 and so lies in the second piece. Kind 4 does not find it
    // there, as its expected list shows.
    add("Spaet", "n", "n", -1, QString(250, QLatin1Char('x')) + QStringLiteral("http:z"));

    const struct {
        int kind;
        QStringList names;
    } cases[] = {
        {0, {"Ablage", "Datei", "Etikett", "Spaet", "Tabelle", "Web"}},
        {1, {"Ablage"}},
        {2, {"Datei"}},
        {3, {"Etikett"}},
        {4, {"Tabelle", "Web"}},
        {9, {"Ablage", "Datei", "Etikett", "Spaet", "Tabelle", "Web"}},
    };
    // The five lists from one read are each kind's own list.
    std::array<QStringList, CIOAFormate::Kinds> kinds;
    // The old entries prove that each list is emptied before it is filled; the same is done for
    // List below.
    kinds.fill({"stale"});
    EXPECT_EQ(io->ListKinds(&kinds), SQL_NO_DATA);
    for (const auto& c : cases) {
        QStringList names{"stale"};
        EXPECT_EQ(io->List(&names, c.kind), SQL_NO_DATA);
        EXPECT_EQ(names, c.names) << c.kind;
        // Kind 9 has no place in the array and would index past its end.
        if (c.kind < CIOAFormate::Kinds) {
            EXPECT_EQ(kinds[size_t(c.kind)], c.names) << c.kind;
        }
    }
    QStringList all, copy;
    io->ListAll(&all, &copy);
    EXPECT_EQ(copy, all);
}

TEST_P(IOAFormateTest, MakeNewCutsALongName) {
    CAFormat format;
    // The number and the definition are set beforehand to show what MakeNew touches: it resets the
    // number to 0 but leaves the definition alone.
    format.SetFormatNr(5);
    format.SetDefinition(QStringLiteral("bleibt"));
    const QString name = QStringLiteral("Dreiundzwanzig Zeichen!");
    ASSERT_EQ(name.size(), 23);
    // The limit is 20 characters. Of the 23 the first 19 are kept and an asterisk marks the cut,
    // and the note gives the full name and the 3 characters in excess. The note is returned to the
    // caller, not shown.
    EXPECT_EQ(io->MakeNew(&format, name, &login),
              Msg(812, {name, QStringLiteral("3")}) + QLatin1Char('\n'));
    EXPECT_EQ(format.FORMATBEZ, name.left(19) + QLatin1Char('*'));
    EXPECT_EQ(format.FORMATNR, 0);
    EXPECT_EQ(format.Definition, QStringList({"bleibt"}));
    EXPECT_EQ(format.CREATEUSER, QStringLiteral("Anna Admin"));
    EXPECT_EQ(format.MODIFYUSER, QStringLiteral("Anna Admin"));
    EXPECT_EQ(format.CREATEDATE.size(), 19);
    // Exactly 20 characters fit, so there is neither a note nor an asterisk.
    EXPECT_EQ(io->MakeNew(&format, name.left(20), &login), QString());
    EXPECT_EQ(format.FORMATBEZ, name.left(20));
}

// The shared cases go through the whole path: cut into pieces, stored, joined, then parsed into
// sections. The stored text is compared first, so a failure tells whether storage or parsing is at
// fault.
TEST_P(IOAFormateTest, DefinitionCasesComeBackAsWritten) {
    for (const DefinitionCase& c : DefinitionCases::All()) {
        SCOPED_TRACE(c.name);
        const QString definition = c.Definition();
        CAFormat format = Format(QString::fromUtf8(c.name), definition);
        ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
        EXPECT_EQ(PieceCount(format.FORMATBEZ), c.pieces);
        const QString stored = Stored(format.FORMATBEZ);
        EXPECT_EQ(stored, definition);
        EXPECT_EQ(FormatDefinition::Read(stored, FormatDefinition::Data), c.data);
        EXPECT_EQ(FormatDefinition::Read(stored, FormatDefinition::Head), c.head);
    }
}

TEST_P(IOAFormateTest, DeleteTakesRowAndPiecesUnderTheLockOnly) {
    CAFormat format = Format(QStringLiteral("Weg"), Definition(600));
    ASSERT_EQ(io->Add(&format, true), CIOAFormate::Written);
    CAFormat other = Format(QStringLiteral("Bleibt"), Definition(300));
    ASSERT_EQ(io->Add(&other, true), CIOAFormate::Written);

    Exec("UPDATE DBINFO SET SEMAPHORE = 'Bert Berger' WHERE TABLENAME = 'AUSFORMATE'");
    services.messages.Answer(IDOK);
    EXPECT_EQ(io->Delete(format), 0);
    // 600 characters make three pieces of 250, 250 and 100, and the refused Delete must leave all
    // of them.
    EXPECT_EQ(PieceCount(QStringLiteral("Weg")), 3);
    EXPECT_EQ(services.messages.Texts(), QStringList{Msg(337)});

    SetLockHolder("AUSFORMATE", login.GetVollerName());
    EXPECT_EQ(io->Delete(format), 1);
    EXPECT_EQ(PieceCount(QStringLiteral("Weg")), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM AUSFORMATE WHERE FORMATBEZ = 'Weg'"), "0");
    // The other format shows that rows and pieces are deleted by name.
    EXPECT_EQ(Stored(QStringLiteral("Bleibt")), Definition(300));
}

TEST_P(IOAFormateTest, CreatedTextNamesTheAuthorsAndTheDescription) {
    CAFormat format;
    format.CREATEUSER = QStringLiteral("Carl Creator");
    format.CREATEDATE = QStringLiteral("01.01.2026 08:00:00");
    format.MODIFYUSER = QStringLiteral("Mia Modi");
    format.MODIFYDATE = QStringLiteral("02.01.2026 09:00:00");
    const QString authors = QStringLiteral(
        "Erstellt:     Carl Creator/01.01.2026 08:00:00\nGeändert: Mia Modi/02.01.2026 09:00:00");
    EXPECT_EQ(io->CreatedText(format), authors);
    // The flag asks for the description, but an empty one adds no blank lines either. The "%1" set
    // below must come out as plain text.
    EXPECT_EQ(io->CreatedText(format, true), authors);
    format.FORMATBESCHREIBUNG = QStringLiteral("Serienbrief 100%1");
    EXPECT_EQ(io->CreatedText(format), authors);
    EXPECT_EQ(io->CreatedText(format, true), authors + QStringLiteral("\n\nSerienbrief 100%1"));
}

TES_DB_TEST_SUITE(IOAFormateTest);

} // namespace
