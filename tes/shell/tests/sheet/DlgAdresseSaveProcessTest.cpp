// Users saving at once, each in a program of his own on the same database: of two who loaded
// one address the later save is refused with both versions on the clipboard and the earlier
// one stands; several programs saving different addresses all at once each get every save in.
// The programs are synchronised by their input and output lines only.

#include "TesTestSupport.h"

#include "SheetProcess.h"
#include "address/IOAdressen.h"

#include <memory>

namespace DlgAdresseSaveProcessTestLocal {

struct Saved {
    QString result, clipboard, messages;
};

Saved ExpectSave(SheetProcess& process) {
    Saved saved;
    saved.result = process.Expect(QStringLiteral("saved"));
    saved.clipboard = process.Expect(QStringLiteral("clipboard"));
    saved.messages = process.Expect(QStringLiteral("messages"));
    return saved;
}

} // namespace DlgAdresseSaveProcessTestLocal

using namespace DlgAdresseSaveProcessTestLocal;

class SheetSaveProcessTest : public TesProgramTest {
protected:
    // A program of the same user logged on, its sheet open on the address.
    std::unique_ptr<SheetProcess> Launch(long tesNr) {
        auto process = std::make_unique<SheetProcess>(StartString(1));
        EXPECT_EQ(process->Expect(QStringLiteral("ready")), QStringLiteral("1"));
        process->Send(QStringLiteral("load %1").arg(tesNr));
        EXPECT_EQ(process->Expect(QStringLiteral("loaded")), QString::number(tesNr));
        return process;
    }
    QString StoredName(long tesNr) {
        return Value(QStringLiteral("select NAME from ADRESSEN where TESNR = %1")
                         .arg(QString::number(tesNr)))
            .trimmed();
    }
};

TEST_P(SheetSaveProcessTest, OfTwoProgramsOnOneAddressTheLaterSaveIsRefused) {
    auto first = Launch(5);
    auto second = Launch(5);
    first->Send(QStringLiteral("set NAME Erster"));
    first->Send(QStringLiteral("save"));
    const Saved earlier = ExpectSave(*first);
    EXPECT_EQ(earlier.result, QStringLiteral("1")) << earlier.messages.toStdString();
    second->Send(QStringLiteral("set NAME Zweiter"));
    second->Send(QStringLiteral("save"));
    const Saved later = ExpectSave(*second);

    EXPECT_EQ(later.result, QStringLiteral("0"));
    // The stored version (with the first program's name) and the one that was to be written.
    const qsizetype stored =
        later.clipboard.indexOf(QStringLiteral("Diese Adresse wurde geändert:"));
    const qsizetype refused =
        later.clipboard.indexOf(QStringLiteral("Diese Adresse steht zum schreiben bereit:"));
    EXPECT_GE(stored, 0) << later.clipboard.toStdString();
    EXPECT_GT(refused, stored);
    EXPECT_GT(later.clipboard.indexOf(QStringLiteral("Erster")), stored);
    EXPECT_GT(later.clipboard.indexOf(QStringLiteral("Zweiter")), refused);
    EXPECT_TRUE(later.messages.contains(QStringLiteral("nicht gespeichert")))
        << later.messages.toStdString();
    EXPECT_EQ(StoredName(5), QStringLiteral("Erster"));
}

TEST_P(SheetSaveProcessTest, ProgramsSavingDifferentAddressesAtOnceGetEverySaveIn) {
    constexpr int kPrograms = 4;
    constexpr int kEach = 5;
    std::vector<std::unique_ptr<SheetProcess>> programs;
    for (int p = 0; p < kPrograms; ++p)
        programs.push_back(Launch(p * kEach + 1));
    // Every program gets its whole work at once, so that they all write together.
    for (int p = 0; p < kPrograms; ++p) {
        for (int i = 1; i <= kEach; ++i) {
            const int tesNr = p * kEach + i;
            programs[size_t(p)]->Send(QStringLiteral("load %1").arg(tesNr));
            programs[size_t(p)]->Send(QStringLiteral("set NAME Lauf-%1").arg(tesNr));
            programs[size_t(p)]->Send(QStringLiteral("save"));
        }
    }
    for (int p = 0; p < kPrograms; ++p) {
        for (int i = 1; i <= kEach; ++i) {
            const int tesNr = p * kEach + i;
            SCOPED_TRACE(tesNr);
            EXPECT_EQ(programs[size_t(p)]->Expect(QStringLiteral("loaded")),
                      QString::number(tesNr));
            const Saved saved = ExpectSave(*programs[size_t(p)]);
            EXPECT_EQ(saved.result, QStringLiteral("1")) << saved.messages.toStdString();
        }
    }
    for (int tesNr = 1; tesNr <= kPrograms * kEach; ++tesNr)
        EXPECT_EQ(StoredName(tesNr), QStringLiteral("Lauf-%1").arg(tesNr));
}

TES_DB_TEST_SUITE(SheetSaveProcessTest);
