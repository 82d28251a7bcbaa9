#pragma once
// One pane of the main window's status bar: its pane width wide, or as wide as a longer text;
// narrower when the window is, so that no text keeps the window from being made smaller.

#include <QLabel>

class CStatusPane : public QLabel {
    Q_OBJECT
public:
    // Width 0: as wide as the text (the message pane, which takes the rest of the bar).
    explicit CStatusPane(int width, QWidget* parent = nullptr);
    ~CStatusPane() override;

    int PaneWidth() const { return m_width; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_width;
};
