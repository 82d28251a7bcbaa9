/*
 * Edits a cell through a combo box whose entries show words and carry codes. Opening the editor
 * asks for the cell's choices and selects the one with the stored code; a pick is committed at
 * once and ends in setModelData, which hands the code to the owner's function or writes code and
 * word into the model.
 */
#include "ChoiceDelegate.h"

#include <QComboBox>

CChoiceDelegate::CChoiceDelegate(ChoicesOf choicesOf, Store store, QObject* parent)
    : QStyledItemDelegate(parent), m_choicesOf(std::move(choicesOf)), m_store(std::move(store)) {}

CChoiceDelegate::Choices CChoiceDelegate::Parse(const QString& list) {
    Choices choices;
    for (const QString& line : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only the first tab divides the line: "Herr\t1" gives the word "Herr" and the code "1".
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            choices.append({line, line});
        else
            choices.append({line.left(tab), line.mid(tab + 1)});
    }
    return choices;
}

QString CChoiceDelegate::WordOf(const Choices& choices, const QString& code) {
    for (const Choice& choice : choices) {
        if (choice.second == code)
            return choice.first;
    }
    return code;
}

void CChoiceDelegate::SetCode(QAbstractItemModel* model, const QModelIndex& index,
                              const Choices& choices, const QString& code) {
    model->setData(index, code, CodeRole);
    model->setData(index, WordOf(choices, code), Qt::DisplayRole);
}

QWidget* CChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const {
    auto* combo = new QComboBox(parent);
    for (const Choice& choice : m_choicesOf(index))
        combo->addItem(choice.first, choice.second);
    // The choice is taken as soon as it is made, not when the cell is left.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        // createEditor is const, but emitting the signal needs a non-const object.
        auto* self = const_cast<CChoiceDelegate*>(this);
        emit self->commitData(combo);
    });
    return combo;
}

void CChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // findData gives -1 for a code that is not among the choices; the first one is then selected.
    combo->setCurrentIndex(qMax(0, combo->findData(index.data(CodeRole))));
}

void CChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    if (combo->currentIndex() < 0)
        return;
    const QString code = combo->currentData().toString();
    // With a store function the model is not touched here, so updating the cell is up to the
    // owner.
    if (m_store)
        m_store(index, code);
    else
        SetCode(model, index, m_choicesOf(index), code);
}
