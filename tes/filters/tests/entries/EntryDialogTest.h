#pragma once
// The sort, range and search filter dialogs on every backend: the fixture's stock, the
// document double and small helpers that act on the dialogs' controls as a user would.

#include "FilterDialogTest.h"

#include "DialogScript.h"
#include "FocusComboBox.h"
#include "TesDialog.h"
#include "filters/AttrFilter.h"
#include "filters/BerFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"

#include <QTreeWidgetItem>

#include <algorithm>

class EntryDialogTest : public FilterDialogTest {
protected:
    // Clicks an item of a list view as the user would.
    static void ClickRow(CTesDialog& dialog, int id, int row) {
        auto* view = dialog.Item<CTesListCtrl>(id);
        ASSERT_TRUE(view && row < view->GetItemCount()) << row;
        QTreeWidgetItem* item = view->topLevelItem(row);
        view->setCurrentItem(item);
        emit view->itemClicked(item, 0);
    }
    // Double-clicks a row of a list box.
    static void DoubleClickRow(CTesDialog& dialog, int id, int row) {
        auto* list = dialog.Item<CTesListBox>(id);
        ASSERT_TRUE(list && row < list->GetCount()) << row;
        list->setCurrentRow(row);
        emit list->itemDoubleClicked(list->item(row));
    }
    // The row of a field caption in a list box or combo box; fails when it is not there.
    static int RowOfText(const QStringList& rows, const QString& text) {
        const int row = int(rows.indexOf(text));
        EXPECT_GE(row, 0) << text.toStdString();
        return row;
    }
    static QStringList Rows(CTesDialog& dialog, int id) {
        QStringList rows;
        if (auto* list = dialog.Item<CTesListBox>(id)) {
            for (int i = 0; i < list->GetCount(); ++i)
                rows << list->GetText(i);
        } else if (auto* combo = dialog.Item<CTesComboBox>(id)) {
            for (int i = 0; i < combo->GetCount(); ++i)
                rows << combo->GetLBText(i);
        }
        return rows;
    }
    // Every row of a list view, its columns joined by "|".
    static QStringList ViewRows(CTesDialog& dialog, int id) {
        QStringList rows;
        auto* view = dialog.Item<CTesListCtrl>(id);
        for (int r = 0; view && r < view->GetItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < view->GetColumnCount(); ++c)
                cells << view->GetItemText(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // The caption the field lists show for a field of the fixture.
    QString Caption(int field) {
        return Value(QStringLiteral("SELECT FELDKURZ FROM FELDNAMEN WHERE FELDNR = %1 AND "
                                    "LANGUAGE = 1")
                         .arg(field))
            .trimmed();
    }

    // Chooses the row of a combo box that shows the text, as the user would.
    static void Choose(CTesDialog& dialog, int id, const QString& text) {
        auto* combo = dialog.Item<CTesComboBox>(id);
        ASSERT_TRUE(combo);
        const int row = RowOfText(Rows(dialog, id), text);
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }
    // Selects the row of the field list box that shows the text.
    static void SelectText(CTesDialog& dialog, int id, const QString& text) {
        auto* list = dialog.Item<CTesListBox>(id);
        ASSERT_TRUE(list);
        list->setCurrentRow(RowOfText(Rows(dialog, id), text));
    }

    // The address numbers an evaluation selects, in the statement's order.
    QList<int32_t> Selected(const CAuswertung& selection, const CSortFilter& sort,
                            const CBerFilter& range, const CSuchFilter& search) {
        CExDatabase* db = logon->GetDB1();
        CIOAuswertungen table(db);
        const QString sql = table.BuildSelectSQL(&login, selection, doc.kindNames, sort, range,
                                                 search, CAttrFilter());
        QList<int32_t> numbers;
        EXPECT_TRUE(db->SQL_InitLongSet(sql)) << sql.toStdString();
        int32_t nr = 0;
        while (db->SQL_FetchLongSet(&nr))
            numbers << nr;
        db->SQL_CloseLongSet();
        return numbers;
    }
    // What the user sees without any filter, in number order.
    QList<int32_t> Visible() {
        CAuswertung none;
        none.FILTERART = 1;
        QList<int32_t> numbers = Selected(none, CSortFilter(), CBerFilter(), CSuchFilter());
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // One column of an address, read back with plain SQL.
    QString ColumnOf(int32_t tesnr, const QString& column) {
        return Value(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE TESNR = %2")
                         .arg(column, QString::number(tesnr)))
            .trimmed();
    }
};
