/*
 * Keeps for each row a stored code under ValueRole and shows the matching word as the cell's text.
 * A row becomes usable through SetCaption, and only then does SetValue accept a code, so captions
 * have to be set before values. Choices made in the editor come back through the same SetValue,
 * which keeps code and word in step. m_choices is the one word list shared by all rows.
 */
#include "FieldRightsGrid.h"

#include "ChoiceDelegate.h"

#include <QHeaderView>

namespace fieldrightsgrid {

const QColor kCaptionBackground(180, 220, 255);
constexpr int ValueRole = CChoiceDelegate::CodeRole;

} // namespace fieldrightsgrid

CFieldRightsGrid::CFieldRightsGrid(int rows, QWidget* parent) : QTableWidget(rows, 2, parent) {
    setHorizontalHeaderLabels({QString(), QString()});
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the width left for the two columns does not depend on how many rows there
    // are.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    // The delegate asks for m_choices through a function, so a list set later by SetChoices is
    // used without a new delegate.
    setItemDelegateForColumn(
        ValueColumn, new CChoiceDelegate([this](const QModelIndex&) { return m_choices; },
                                         [this](const QModelIndex& index, const QString& code) {
                                             SetValue(index.row(), code);
                                         },
                                         this));
    // Creates the cells; without them SetCaption and SetValue find no item and return without
    // effect.
    ClearRows();
}

void CFieldRightsGrid::SetChoices(const QString& choices) {
    m_choices = CChoiceDelegate::Parse(choices);
    // The words of the rows follow the new language.
    for (int row = 0; row < rowCount(); ++row) {
        // Writes the same code again, which leaves the setting as it was and only looks up its
        // word anew.
        if (!Caption(row).isEmpty())
            SetValue(row, Value(row));
    }
}

// Replaces the items instead of clearing them. The table deletes the old ones, so no item pointer
// may be kept across this call.
void CFieldRightsGrid::ClearRows() {
    for (int row = 0; row < rowCount(); ++row) {
        auto* caption = new QTableWidgetItem;
        caption->setFlags(Qt::ItemIsEnabled);
        setItem(row, CaptionColumn, caption);
        auto* value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsEnabled);
        setItem(row, ValueColumn, value);
    }
}

void CFieldRightsGrid::SetCaption(int row, const QString& caption) {
    QTableWidgetItem* cell = item(row, CaptionColumn);
    QTableWidgetItem* value = item(row, ValueColumn);
    if (!cell || !value)
        return;
    cell->setText(caption);
    // Losing the caption also drops the code and the editable flag, so an empty row never holds a
    // setting. Changing one caption to another keeps the row's code.
    if (caption.isEmpty()) {
        cell->setData(Qt::BackgroundRole, QVariant());
        value->setFlags(Qt::ItemIsEnabled);
        value->setText(QString());
        value->setData(fieldrightsgrid::ValueRole, QVariant());
    } else {
        cell->setBackground(fieldrightsgrid::kCaptionBackground);
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
}

QString CFieldRightsGrid::Caption(int row) const {
    const QTableWidgetItem* cell = item(row, CaptionColumn);
    return cell ? cell->text() : QString();
}

void CFieldRightsGrid::SetValue(int row, const QString& value) {
    QTableWidgetItem* cell = item(row, ValueColumn);
    // A code for a row without a caption is dropped, not remembered for a caption set later.
    if (!cell || Caption(row).isEmpty())
        return;
    cell->setData(fieldrightsgrid::ValueRole, value);
    cell->setText(WordOf(value));
}

QString CFieldRightsGrid::Value(int row) const {
    const QTableWidgetItem* cell = item(row, ValueColumn);
    return cell ? cell->data(fieldrightsgrid::ValueRole).toString() : QString();
}

QString CFieldRightsGrid::WordOf(const QString& value) const {
    return CChoiceDelegate::WordOf(m_choices, value);
}

void CFieldRightsGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    FitColumns();
}

void CFieldRightsGrid::FitColumns() {
    const int width = viewport()->width();
    // Multiplied before dividing, as 181 / 363 alone is 0 in integers. A width of 400 gives the
    // caption 199, and the value column takes the remaining 201, so rounding leaves no gap.
    const int caption = width * CaptionShare / WidthShares;
    setColumnWidth(CaptionColumn, caption);
    setColumnWidth(ValueColumn, qMax(1, width - caption));
}
