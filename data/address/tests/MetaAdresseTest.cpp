// The address with its notes, documents and links: copies that own their children, and the
// note texts read and written by index.

#include "address/MetaAdresse.h"

#include "LogIn.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Builds a note whose fourth part is a lone blank, which GetNotizText reads as empty. The creator
// is Ute Alt and not the Anna Admin who logs in below, so that a rewrite that changed the creator
// would show.
std::unique_ptr<CNotiz> Note(int nr, const QString& n1, const QString& n2 = QString(),
                             const QString& n3 = QString()) {
    auto note = std::make_unique<CNotiz>();
    note->NOTIZNR = nr;
    note->NOTIZ1 = n1;
    note->NOTIZ2 = n2;
    note->NOTIZ3 = n3;
    note->NOTIZ4 = QStringLiteral(" ");
    note->CreateUser = QStringLiteral("Ute Alt");
    return note;
}

TEST(MetaAdresse, ACopyOwnsCopiesOfTheChildren) {
    auto original = std::make_unique<CMetaAdresse>();
    original->TESNR = 4;
    original->NAME = QStringLiteral("Weiß");
    original->m_Notizen.push_back(Note(1, QStringLiteral("eins")));
    original->m_Dokumente.push_back(std::make_unique<CDokument>());
    original->m_Dokumente.back()->FILENAME = QStringLiteral("brief.odt");
    original->m_TesLinks.push_back(std::make_unique<CTesLink>());
    original->m_TesLinks.back()->LTESNR = 9;
    original->m_nWork2 = 3;
    // Reading note 0 makes it the current note, so both copies are taken from an address that has
    // one.
    original->GetNotizText(0);

    CMetaAdresse assigned;
    // The target already holds a note. Assignment has to replace it: one note is expected
    // afterwards, not two.
    assigned.m_Notizen.push_back(Note(8, QStringLiteral("weg")));
    assigned = *original;
    CMetaAdresse copied(*original);
    // Freed first: under AddressSanitizer a shared child would be used after its free below.
    original.reset();

    for (CMetaAdresse* copy : {&assigned, &copied}) {
        EXPECT_EQ(copy->TESNR, 4);
        EXPECT_EQ(copy->NAME, "Weiß");
        EXPECT_EQ(copy->m_nWork2, 3);
        ASSERT_EQ(copy->m_Notizen.size(), 1u);
        // This read selects note 0 of the copy, so the pointer compared next has to be the copy's
        // own element.
        EXPECT_EQ(copy->GetNotizText(0), "eins");
        EXPECT_EQ(copy->CurrentNotiz(), copy->m_Notizen[0].get());
        ASSERT_EQ(copy->m_Dokumente.size(), 1u);
        EXPECT_EQ(copy->m_Dokumente[0]->FILENAME, "brief.odt");
        ASSERT_EQ(copy->m_TesLinks.size(), 1u);
        EXPECT_EQ(copy->m_TesLinks[0]->LTESNR, 9);
    }
    EXPECT_NE(assigned.m_Notizen[0].get(), copied.m_Notizen[0].get());
    // The write goes through without a login. It changes the second copy, while the first still
    // reads its old text.
    copied.SetNotizText(nullptr, 0, QStringLiteral("geändert"));
    EXPECT_EQ(assigned.GetNotizText(0), "eins");
}

TEST(MetaAdresse, NoteTextsAreReadJoinedAndWrittenInFourParts) {
    CLogIn login;
    login.SetVollerName(QStringLiteral("Anna Admin"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString odd = QStringLiteral("L'Aquila \\ ´ Größe");
    // Each case starts with two notes, so indexes 0 and 1 rewrite in place while -1 and 5 both
    // append at index 2. A text is cut every 250 characters: 300 give 250 and 50, and of 1004 the
    // last four are lost.
    const struct {
        const char* what;
        int index;
        QString text;
        size_t notes;      // notes afterwards
        int stored;        // the index of the note written
        QStringList parts; // NOTIZ1 to NOTIZ4 afterwards
    } cases[] = {
        {"a new note", -1, odd, 3, 2, {odd, "", "", ""}},
        {"past the end", 5, "x", 3, 2, {"x", "", "", ""}},
        {"300 characters empty the third part",
         0,
         QString(300, 'a'),
         2,
         0,
         {QString(250, 'a'), QString(50, 'a'), "", ""}},
        {"past 1000 characters dropped",
         1,
         QString(1000, 'b') + "rest",
         2,
         1,
         {QString(250, 'b'), QString(250, 'b'), QString(250, 'b'), QString(250, 'b')}},
    };
    for (const auto& c : cases) {
        CMetaAdresse meta;
        meta.TESNR = 12;
        // The third part is filled so that the 300 character case can show it being cleared.
        meta.m_Notizen.push_back(Note(1, "eins", "zwei", "drei"));
        meta.m_Notizen.push_back(Note(2, "vier"));
        meta.SetNotizText(&login, c.index, c.text);
        // Stops here on a wrong count, because the index used next could lie outside the list.
        ASSERT_EQ(meta.m_Notizen.size(), c.notes) << c.what;
        const CNotiz& n = *meta.m_Notizen[size_t(c.stored)];
        EXPECT_EQ(QStringList({n.NOTIZ1, n.NOTIZ2, n.NOTIZ3, n.NOTIZ4}), c.parts) << c.what;
        EXPECT_EQ(n.ModifyUser, "Anna Admin") << c.what;
        EXPECT_EQ(n.ModifyDate.size(), 19) << c.what;
        // Three notes mean that one was appended, and only then do the defaults of a new note
        // apply.
        if (c.notes == 3) {
            EXPECT_EQ(n.NOTIZNR, -1);
            EXPECT_EQ(n.TESNR, 12);
            EXPECT_EQ(n.STUFE, 5);
            EXPECT_EQ(n.PRIVAT, 0);
            EXPECT_EQ(n.WVUSERNR, 0);
            EXPECT_EQ(n.TAGDATUM, today);
            EXPECT_EQ(n.VORLAGE, "99991231");
            EXPECT_EQ(n.WVENDE, "99991231");
            EXPECT_EQ(n.CreateUser, "Anna Admin");
            EXPECT_EQ(n.CreateDate, n.ModifyDate);
        } else {
            // A rewrite stamps the modifying user but keeps the creator.
            EXPECT_EQ(n.CreateUser, "Ute Alt") << c.what;
        }
    }

    CMetaAdresse meta;
    meta.m_Notizen.push_back(Note(1, "eins", "zwei", "drei"));
    meta.m_Notizen.push_back(Note(2, odd));
    EXPECT_EQ(meta.GetNotizText(0), "einszweidrei"); // the blank fourth part reads empty
    EXPECT_EQ(meta.GetNotizText(1), odd);
    EXPECT_EQ(meta.CurrentNotiz()->NOTIZNR, 2);
    // Index 2 is one past the end: the text is empty and the current note stays the one read
    // before.
    EXPECT_TRUE(meta.GetNotizText(2).isEmpty());
    EXPECT_EQ(meta.CurrentNotiz()->NOTIZNR, 2);
    EXPECT_TRUE(meta.IsNotizText(0, "einszweidrei"));
    EXPECT_FALSE(meta.IsNotizText(0, "EINSZWEIDREI"));
    // An index outside the list matches no text, not even an empty one.
    EXPECT_FALSE(meta.IsNotizText(-1, ""));
}

} // namespace
