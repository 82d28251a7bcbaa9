/*
 * Turns the tool-tip events of a list's viewport into one coloured tip over a chosen row, or over
 * the whole viewport when the row is negative. SetTip and Clear only store the state; the event
 * filter reads it afresh at each tool-tip event and has Html build the markup.
 */
#include "ListTip.h"

#include "TesListBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>

CListTip::CListTip(CTesListBox* list) : QObject(list), m_list(list) {
    list->viewport()->installEventFilter(this);
}

void CListTip::SetTip(int row, const QString& text) {
    m_row = row;
    m_text = text;
    // A tip already open would otherwise keep showing the previous text.
    QToolTip::hideText();
}

void CListTip::Clear() {
    SetTip(-1, QString());
}

QString CListTip::Html() const {
    if (m_text.isEmpty())
        return QString();
    // The blanks that centre the locked text and the line breaks of the address stay.
    const QString body = QStringLiteral("<span style=\"white-space:pre-wrap; color:%1\">%2</span>")
                             .arg(m_color.name(), m_text.toHtmlEscaped());
    const QFontMetrics metrics(QToolTip::font());
    int widest = 0;
    for (const QString& line : m_text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    if (widest <= m_maxWidth)
        return body;
    // Both values go into one arg call, so a "%1" inside the tip text is not taken for a
    // placeholder.
    return QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
        .arg(QString::number(m_maxWidth), body);
}

bool CListTip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    QListWidgetItem* item = m_row >= 0 ? m_list->item(m_row) : nullptr;
    // A row past the end yields no item and an empty rectangle, which contains no point, so no tip
    // appears.
    const QRect rect = item        ? m_list->visualItemRect(item)
                       : m_row < 0 ? m_list->viewport()->rect()
                                   : QRect();
    if (m_text.isEmpty() || !rect.contains(help->pos())) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(), Html(), m_list->viewport(), rect, kShowMs);
    return true;
}
