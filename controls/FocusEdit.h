#pragma once
// Edit that shows a red frame while it has the keyboard focus, so the field being typed into
// stands out on a crowded page.

#include <QLineEdit>

class CFocusEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFocusEdit(QWidget* parent = nullptr);

    static QColor FrameColor(); // red

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
