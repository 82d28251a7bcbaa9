#pragma once
// Combo box for pages and dialogs that are worked through by keyboard: a frame while it has
// the focus, the list opens when it gets the focus (if it offers a choice), typed text chooses the
// item that begins with it, and Delete clears the choice. While type-ahead is on, typed keys never
// reach the edit part: the box is chosen from, not typed into. While it is off, what is typed goes
// into the edit part, the list open or not. In the open list typed text only moves the highlight;
// Enter or a click on an entry takes the highlighted entry, Tab or a click elsewhere takes what was
// typed and nothing else (the click lands where it was aimed), and Escape closes the list with the
// value the box had when it opened.

#include "TesComboBox.h"

#include <QColor>

class CFocusComboBox : public CTesComboBox {
    Q_OBJECT
public:
    CFocusComboBox(bool editable, bool sorted, QWidget* parent = nullptr);

    void EnableTypeAhead(bool enable) {
        m_bTypeAheadOff = !enable;
        update();
    }
    bool TypeAheadEnabled() const { return !m_bTypeAheadOff; }
    // Set by owners whose list must stay closed when the box gets the focus; only whether it
    // is set counts.
    void SetNoDropDown(const void* p) { m_pNoDropDown = p; }

    // Whether the list offers something to choose: an item at all, and in an editable box one
    // other than the text of the edit. Without it the list stays closed on the focus.
    bool HasChoice() const;

    // A new list begins a new search. The owner may fill the list anew before it shows.
    void showPopup() override;

    // Dark red while the letter jump is on, red while it is off.
    QColor FocusFrameColor() const;

    bool m_bTypeAheadOff = false;
    const void* m_pNoDropDown = nullptr;
    int m_nState = 1; // kept for the owners; the box itself does not read it
    QColor m_frameColor;

signals:
    // The list is about to open, by click, key or focus.
    void PopupOpening();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // True when the key was dealt with here and must go no further.
    bool PreTranslateKey(QKeyEvent* event);
    // Type-ahead: the typed text so far chooses the item that begins with it.
    void TypeAhead(const QString& typed);
    void ResetTypeAhead();
    // Keys for the open list of a box typed into: the edit part takes the text.
    bool ForwardToEdit(QKeyEvent* event);
    // A press outside the open list closes it and goes on to the widget under the pointer.
    bool PressOutsideList(QMouseEvent* event);
    void SelectAsUser(int index);
    // The open list's highlight, without choosing.
    void Highlight(int index);
    // The entry typed into the open list becomes the box's choice.
    void TakeTypedChoice();
    // Escape in the open list: it closes, with the value the box had when it opened.
    void CancelList();

    QString m_typed;            // what was typed since the search began
    int m_typedFrom = -1;       // the selection before it began
    bool m_typedMissed = false; // nothing begins with the typed text
    static constexpr int kNoChoice = -2;
    int m_typedChoice = kNoChoice; // what typing chose in the open list, not taken yet
    QString m_openText;            // the text when the list opened
};
