#pragma once
// The field grid of the groups dialog: a header row and a fixed number of rows of two columns,
// the field's caption on light blue and its setting, chosen from a list of words that each
// stand for a stored value ("kann\t1\nmuss\t2\ngesperrt\t3"). Rows without a caption are
// empty and take no setting.

#include <QList>
#include <QPair>
#include <QString>
#include <QTableWidget>

class CFieldRightsGrid : public QTableWidget {
    Q_OBJECT
public:
    enum { CaptionColumn = 0, ValueColumn = 1 };
    // The caption column takes this share of the width (of 363).
    enum { CaptionShare = 181, WidthShares = 363 };

    CFieldRightsGrid(int rows, QWidget* parent = nullptr);

    // Lines of "word\tvalue", the choice of every row with a caption.
    void SetChoices(const QString& choices);
    const QList<QPair<QString, QString>>& Choices() const { return m_choices; }

    // Rows count from 0 here.
    void SetCaption(int row, const QString& caption);
    QString Caption(int row) const;
    // The stored value of a row ("1", "2", "3"); shows the value's word, the value itself when
    // no choice has it. Ignored for a row without a caption.
    void SetValue(int row, const QString& value);
    QString Value(int row) const;
    // The word shown for the value.
    QString WordOf(const QString& value) const;
    // Empties every row.
    void ClearRows();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();

    QList<QPair<QString, QString>> m_choices;
};
