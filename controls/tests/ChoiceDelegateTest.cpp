// The choice of a grid cell shows the word and keeps the code, offers what the owner gives
// for that very cell, and reads the text table's "word\tcode" lists.

#include "ChoiceDelegate.h"

#include <QComboBox>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each line is cut at its tab into word and code. "frei" has no tab and so serves as both, the
// empty line after it yields no entry, and "Aus\tn" counts although no line feed ends it.
TEST(ChoiceDelegate, ParsesWordAndCodeLists) {
    const struct {
        const char* list;
        CChoiceDelegate::Choices expected;
    } cases[] = {
        {"<leer>\t0\nAnrede\t1\n", {{"<leer>", "0"}, {"Anrede", "1"}}},
        {"Einblenden\tj\nAus\tn", {{"Einblenden", "j"}, {"Aus", "n"}}},
        {"frei\n\n", {{"frei", "frei"}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CChoiceDelegate::Parse(QString::fromUtf8(c.list)), c.expected) << c.list;
    EXPECT_EQ(CChoiceDelegate::WordOf(cases[1].expected, "n"), "Aus");
    // A code that no entry carries comes back as its own word, so an unknown "x" is shown rather
    // than lost.
    EXPECT_EQ(CChoiceDelegate::WordOf(cases[1].expected, "x"), "x");
}

TEST(ChoiceDelegate, EditsACellWithTheChoicesOfItsRowAndStoresTheCode) {
    QTableWidget grid(2, 1);
    const CChoiceDelegate::Choices first{{"<leer>", "0"}, {"Anrede", "1"}, {"Vorname", "8"}};
    const CChoiceDelegate::Choices second{{"<leer>", "0"}, {"Nachname", "6"}};
    // The lambda holds both lists by reference and picks one by row. The grid is the delegate's
    // parent and frees it, since setting it for a column passes no ownership.
    auto* delegate = new CChoiceDelegate(
        [&](const QModelIndex& index) { return index.row() == 0 ? first : second; }, {}, &grid);
    grid.setItemDelegateForColumn(0, delegate);
    for (int row = 0; row < 2; ++row)
        grid.setItem(row, 0, new QTableWidgetItem);
    QAbstractItemModel* model = grid.model();
    // Only row 0 gets a code, so the loop below meets one cell with a code and one without.
    CChoiceDelegate::SetCode(model, model->index(0, 0), first, "8");
    EXPECT_EQ(grid.item(0, 0)->text(), "Vorname");

    const struct {
        int row;
        QStringList offered;
        int chosen;
        const char* code;
        const char* word;
    } cases[] = {
        {0, {"<leer>", "Anrede", "Vorname"}, 1, "1", "Anrede"},
        {1, {"<leer>", "Nachname"}, 1, "6", "Nachname"},
    };
    for (const auto& c : cases) {
        const QModelIndex index = model->index(c.row, 0);
        // Called directly, createEditor leaves the widget to the caller, so the pointer deletes it
        // at the end of each pass, while the viewport still exists.
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid.viewport(), {}, index));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(combo, nullptr);
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        EXPECT_EQ(offered, c.offered) << c.row;
        delegate->setEditorData(combo, index);
        // The cell's code is the editor's start; a cell without one starts at the first entry.
        EXPECT_EQ(combo->currentIndex(), c.row == 0 ? 2 : 0) << c.row;
        // Position 1 is chosen in both rows but must store "1" in row 0 and "6" in row 1, which
        // shows that the code comes from the row's own list.
        combo->setCurrentIndex(c.chosen);
        delegate->setModelData(combo, model, index);
        EXPECT_EQ(index.data(CChoiceDelegate::CodeRole).toString(), c.code) << c.row;
        EXPECT_EQ(index.data().toString(), c.word) << c.row;
    }

    // An owner that takes the code itself decides what the cell shows.
    QString taken;
    CChoiceDelegate owned([&](const QModelIndex&) { return second; },
                          [&](const QModelIndex&, const QString& code) { taken = code; }, &grid);
    std::unique_ptr<QWidget> editor(owned.createEditor(grid.viewport(), {}, model->index(1, 0)));
    static_cast<QComboBox*>(editor.get())->setCurrentIndex(0);
    // The code "0" goes to the callback alone. The cell still shows "Nachname" from the loop
    // above, where "<leer>" would stand had the delegate written it.
    owned.setModelData(editor.get(), model, model->index(1, 0));
    EXPECT_EQ(taken, "0");
    EXPECT_EQ(grid.item(1, 0)->text(), "Nachname");
}

} // namespace
