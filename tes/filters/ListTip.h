#pragma once
// The tip of a list box that shows what a selected line stands for: a text in one colour,
// shown while the pointer rests on that line, hidden after 15 seconds, at most 350 pixels
// wide (longer lines wrap). The note search, the follow-up list and the duplicate search use
// it; a text given for no line stands for the whole list.

#include <QColor>
#include <QObject>
#include <QString>

class CTesListBox;

class CListTip : public QObject {
public:
    static constexpr int kMaxWidth = 350;
    static constexpr int kShowMs = 15000;

    // The tip belongs to the list and is empty until a line is given.
    explicit CListTip(CTesListBox* list);

    // The tip now stands for that line (-1: anywhere on the list); an empty text shows
    // nothing.
    void SetTip(int row, const QString& text);
    // Lines wider than this wrap.
    void SetMaxWidth(int pixels) { m_maxWidth = pixels; }
    // The colour keeps until it is set again.
    void SetColor(const QColor& color) { m_color = color; }
    void Clear();

    QString Text() const { return m_text; }
    QColor Color() const { return m_color; }
    int Row() const { return m_row; }
    // The tip as the list shows it: rich text in its colour.
    QString Html() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTesListBox* m_list;
    QString m_text;
    QColor m_color = Qt::black;
    int m_row = -1;
    int m_maxWidth = kMaxWidth;
};
