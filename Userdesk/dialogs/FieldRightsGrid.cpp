#include "FieldRightsGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace fieldrightsgrid {

const QColor kCaptionBackground(180, 220, 255);
constexpr int ValueRole = Qt::UserRole;

// Offers the grid's words in a drop-down list and stores the chosen word's value.
class CChoiceDelegate : public QStyledItemDelegate {
public:
    explicit CChoiceDelegate(CFieldRightsGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        for (const auto& choice : m_grid->Choices())
            combo->addItem(choice.first, choice.second);
        // The choice is taken as soon as it is made, not when the cell is left.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            auto* self = const_cast<CChoiceDelegate*>(this);
            emit self->commitData(combo);
        });
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        combo->setCurrentIndex(qMax(0, combo->findData(index.data(ValueRole))));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        if (combo->currentIndex() < 0)
            return;
        m_grid->SetValue(index.row(), combo->currentData().toString());
        Q_UNUSED(model);
    }

private:
    CFieldRightsGrid* m_grid;
};

} // namespace fieldrightsgrid

CFieldRightsGrid::CFieldRightsGrid(int rows, QWidget* parent) : QTableWidget(rows, 2, parent) {
    setHorizontalHeaderLabels({QString(), QString()});
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setItemDelegateForColumn(ValueColumn, new fieldrightsgrid::CChoiceDelegate(this));
    ClearRows();
}

void CFieldRightsGrid::SetChoices(const QString& choices) {
    m_choices.clear();
    for (const QString& line : choices.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            m_choices.append({line, line});
        else
            m_choices.append({line.left(tab), line.mid(tab + 1)});
    }
    // The words of the rows follow the new language.
    for (int row = 0; row < rowCount(); ++row) {
        if (!Caption(row).isEmpty())
            SetValue(row, Value(row));
    }
}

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
    for (const auto& choice : m_choices) {
        if (choice.second == value)
            return choice.first;
    }
    return value;
}

void CFieldRightsGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    FitColumns();
}

void CFieldRightsGrid::FitColumns() {
    const int width = viewport()->width();
    const int caption = width * CaptionShare / WidthShares;
    setColumnWidth(CaptionColumn, caption);
    setColumnWidth(ValueColumn, qMax(1, width - caption));
}
