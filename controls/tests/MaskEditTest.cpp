// The masked edit: what each run of keystrokes leaves in the control, with date and time
// masks, literals that come by themselves, backspace with and without restore characters,
// and the refusals that beep or stay quiet.

#include "MaskEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

enum class MaskEditKind { None, Date, Time, Classes };

struct MaskEditKeyCase {
    const char* name;
    MaskEditKind kind;
    bool restore;
    const char* keys; // {BS} {DEL} {INS} {LEFT} {HOME} stand for those keys
    const char* text; // what the control shows afterwards
    int caret;
    int beeps;
};

namespace {

class CountingMaskEdit : public CMaskEdit {
public:
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

void Configure(CMaskEdit& edit, MaskEditKind kind, bool restore) {
    QString initial;
    switch (kind) {
    case MaskEditKind::None:
        break;
    case MaskEditKind::Date:
        edit.m_bUseMask = true;
        edit.m_bDate = true;
        edit.m_strMask = "00.00.0000";
        edit.m_strLiteral = "__.__.____";
        initial = "  .  .    ";
        break;
    case MaskEditKind::Time:
        edit.m_bUseMask = true;
        edit.m_bTime = true;
        edit.m_strMask = "00:00";
        edit.m_strLiteral = "__:__";
        initial = "  :  ";
        break;
    case MaskEditKind::Classes:
        edit.m_bUseMask = true;
        edit.m_strMask = "#9?AL&a0";
        edit.m_strValid = "*";
        break;
    }
    if (restore)
        edit.m_strRestore = initial;
    edit.m_str = initial;
    edit.setText(initial);
    edit.setCursorPosition(0);
}

void TypeKeys(QWidget& edit, const QString& keys) {
    static const struct {
        const char* name;
        Qt::Key key;
    } named[] = {{"{BS}", Qt::Key_Backspace},
                 {"{DEL}", Qt::Key_Delete},
                 {"{INS}", Qt::Key_Insert},
                 {"{LEFT}", Qt::Key_Left},
                 {"{HOME}", Qt::Key_Home}};
    for (qsizetype i = 0; i < keys.size();) {
        bool found = false;
        for (const auto& n : named) {
            const QString name = QString::fromLatin1(n.name);
            if (keys.mid(i).startsWith(name)) {
                QTest::keyClick(&edit, n.key);
                i += name.size();
                found = true;
                break;
            }
        }
        if (!found)
            QTest::keyClick(&edit, keys.at(i++).toLatin1());
    }
}

const MaskEditKeyCase kMaskEditKeyCases[] = {
    // Day.month: the first digit is 0 to 3, after a 3 only 0 or 1 follows; the month is at
    // most 12. Refused digits make no sound.
    {"DateThreeThenFive", MaskEditKind::Date, true, "35", "3 .  .    ", 1, 0},
    {"DateLiteralComesByItself", MaskEditKind::Date, true, "31", "31.  .    ", 3, 0},
    {"DateFull", MaskEditKind::Date, true, "24121999", "24.12.1999", 10, 0},
    {"DateMonthThirteen", MaskEditKind::Date, true, "2413", "24.1 .    ", 4, 0},
    {"DateFirstDigitFour", MaskEditKind::Date, true, "4", "  .  .    ", 0, 0},
    {"DateLetterBeeps", MaskEditKind::Date, true, "x", "  .  .    ", 0, 1},
    {"DatePastTheEnd", MaskEditKind::Date, true, "241219995", "24.12.1999", 10, 1},
    {"DateTypingOnLiteral", MaskEditKind::Date, true, "24{LEFT}1", "24.1 .    ", 4, 0},
    {"DateOverwrite", MaskEditKind::Date, true, "2412{HOME}1", "14.12.    ", 1, 0},
    // Backspace puts the prompt back and keeps the positions; over a literal it steps back.
    {"DateBackspaceRestores", MaskEditKind::Date, true, "24{BS}{BS}5", "25.  .    ", 3, 0},
    {"DateBackspaceWithoutRestore", MaskEditKind::Date, false, "24{BS}{BS}", "24.  .    ", 1, 0},
    {"DateBackspaceAtStartBeeps", MaskEditKind::Date, true, "{BS}", "  .  .    ", 0, 1},
    {"DateDeleteAndInsertSwallowed", MaskEditKind::Date, true, "24{HOME}{DEL}{INS}", "24.  .    ",
     0, 0},
    // Hours:minutes up to the limits 47 and 59.
    {"TimeFortyEight", MaskEditKind::Time, true, "48", "4 :  ", 1, 0},
    {"TimeHighest", MaskEditKind::Time, true, "4759", "47:59", 5, 0},
    {"TimeSixtyMinutes", MaskEditKind::Time, true, "4760", "47:0 ", 4, 0},
    {"TimeFiveHours", MaskEditKind::Time, true, "5", "  :  ", 0, 0},
    {"TimeThirtyNine", MaskEditKind::Time, true, "3959", "39:59", 5, 0},
    // One accepted character per mask class, then each class's refusal; "*" is valid
    // everywhere.
    {"ClassesAccepted", MaskEditKind::Classes, false, "+ a1Z% 7", "+ a1Z% 7", 8, 0},
    {"ClassesValidEverywhere", MaskEditKind::Classes, false, "*****", "*****", 5, 0},
    {"ClassesHashRefusesLetter", MaskEditKind::Classes, false, "a", "", 0, 1},
    {"ClassesNineRefusesSign", MaskEditKind::Classes, false, "1+", "1", 1, 1},
    {"ClassesQueryRefusesDigit", MaskEditKind::Classes, false, "1 1", "1 ", 2, 1},
    {"ClassesARefusesBlank", MaskEditKind::Classes, false, "1 a ", "1 a", 3, 1},
    {"ClassesLRefusesDigit", MaskEditKind::Classes, false, "1 a11", "1 a1", 4, 1},
    {"ClassesZeroRefusesLetter", MaskEditKind::Classes, false, "1 a1Z% x", "1 a1Z% ", 7, 1},
    // Without a mask it is a plain edit, Delete and backspace included.
    {"PlainEdit", MaskEditKind::None, false, "ab{BS}cd{HOME}{DEL}", "cd", 0, 0},
};

} // namespace

class MaskEditKeys : public ::testing::TestWithParam<MaskEditKeyCase> {};

TEST_P(MaskEditKeys, LeavesText) {
    const MaskEditKeyCase& c = GetParam();
    CountingMaskEdit edit;
    Configure(edit, c.kind, c.restore);
    TypeKeys(edit, QString::fromLatin1(c.keys));
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.text));
    EXPECT_EQ(edit.cursorPosition(), c.caret);
    EXPECT_EQ(edit.beeps, c.beeps);
    // The mask's own copy follows what the control shows.
    if (c.kind != MaskEditKind::None) {
        EXPECT_EQ(edit.m_str, edit.text());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MaskEditKeys, ::testing::ValuesIn(kMaskEditKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaskEditTest, PasteIsJudgedAsTyped) {
    CountingMaskEdit edit;
    Configure(edit, MaskEditKind::Date, true);
    QApplication::clipboard()->setText("3512x99");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // 3, then 5 refused, 1 after the 3, the dot by itself, 2 refused as month digit, x beeps,
    // then 9 refused as month digit twice.
    EXPECT_EQ(edit.text(), QString("31.  .    "));
    EXPECT_EQ(edit.beeps, 1);
    // Cutting would shift the positions.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QString("31.  .    "));
}
