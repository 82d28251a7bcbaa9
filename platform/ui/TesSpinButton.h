#pragma once
// Up-down arrows with a range and a position. With a buddy edit it writes the position into the
// edit and, with arrow keys, steps on Up and Down typed into the edit.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

class CTesSpinButton : public QWidget {
    Q_OBJECT
public:
    CTesSpinButton(bool horizontal, bool wrap, QWidget* parent);

    void SetRange(int lower, int upper);
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    int GetPos() const;
    int SetPos(int pos); // the previous position
    void SetBuddy(QLineEdit* buddy, bool setBuddyInt, bool arrowKeys);
    QLineEdit* GetBuddy() const { return m_buddy; }
    void Step(int delta); // as a click on an arrow: +1 up, -1 down

signals:
    void positionChanged(int pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateBuddy();

    bool m_horizontal;
    bool m_wrap;
    bool m_setBuddyInt = false;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    QPointer<QLineEdit> m_buddy;
    QObject* m_buddyObject = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
};
