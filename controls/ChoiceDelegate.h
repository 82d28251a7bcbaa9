#pragma once
// A drop-down list in a grid cell that shows words and stores codes: the choice lists are
// lines of "word\tcode" (the text table's form), and a cell keeps its code in CodeRole and
// shows the code's word. The owner gives the choices per cell, so that a row can offer only
// what its other cells leave free; it can also take the chosen code itself.

#include <QList>
#include <QPair>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class CChoiceDelegate : public QStyledItemDelegate {
public:
    using Choice = QPair<QString, QString>; // the word shown, the code stored
    using Choices = QList<Choice>;
    using ChoicesOf = std::function<Choices(const QModelIndex&)>;
    using Store = std::function<void(const QModelIndex&, const QString& code)>;
    enum { CodeRole = Qt::UserRole };

    // choicesOf is asked every time a cell is edited. Without `store` the chosen code goes
    // into the cell (CodeRole) with its word.
    CChoiceDelegate(ChoicesOf choicesOf, Store store, QObject* parent);

    // Lines of "word\tcode", ended or separated by line feeds; a line without a tab is its own
    // code.
    static Choices Parse(const QString& list);
    // The word of the code; the code itself when no choice has it.
    static QString WordOf(const Choices& choices, const QString& code);
    // Puts the code and its word into a cell of the model.
    static void SetCode(QAbstractItemModel* model, const QModelIndex& index, const Choices& choices,
                        const QString& code);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    ChoicesOf m_choicesOf;
    Store m_store;
};
