/*
 * Builds the report view and its seven switches on demand, once SetDoc has supplied a document,
 * and takes them down again. A mouse press on a switch passes eventFilter first, which notes the
 * half in m_lastClickLeft; the action's signal then calls OnSection, which changes the document's
 * layout and shows the same address again.
 */
#include "FTesBericht.h"

#include "TesBerichtView.h"
#include "TextTable.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

namespace FTesBerichtLocal {

// The switches' tips, German and English, for the sections 1 to 7.
const struct {
    // Entry i belongs to section i + 1, the same order as m_sections.
    const char* de;
    const char* en;
} kSectionTips[] = {
    {"Darstellung nach DIN 5008", "Address block by DIN 5008"},
    {"Alle Anschriftsfelder", "All address fields"},
    {"Komm-Daten", "Communication data"},
    {"Zugewiesene Attribute", "Assigned attributes"},
    {"Alle Notizen", "All notes"},
    {"Alle 'Bank etc.'-Felder", "All 'Bank etc.' fields"},
    {"Alle Objekte", "All objects"},
};

// A switch's face: its section's number on a page, split down the middle, for the two halves
// of the report the button puts the section into.
QIcon SectionIcon(int digit) {
    QPixmap pixmap(32, 16);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 29, 13);
    painter.drawLine(16, 2, 16, 13);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(40, 110, 200));
    // The two fields are 15 pixels wide, x 1 to 15 and 16 to 30, and meet at the dividing line.
    painter.drawText(QRect(1, 1, 15, 13), Qt::AlignCenter, QString::number(digit));
    painter.drawText(QRect(16, 1, 15, 13), Qt::AlignCenter, QString::number(digit));
    return QIcon(pixmap);
}

} // namespace FTesBerichtLocal

using namespace FTesBerichtLocal;

CFTesBericht::CFTesBericht(QWidget* parent) : CPaneFrame(QStringLiteral("ReportToolBar"), parent) {}

CFTesBericht::~CFTesBericht() = default;

void CFTesBericht::CreateReportView() {
    // A second call does nothing, so the switches are not added twice.
    if (m_pView || !m_pDoc)
        return;
    m_pView = new CTesBerichtView(m_pDoc, this);
    CreateView(m_pView);
    m_pView->OnInitialUpdate();
    for (int digit = 1; digit <= 7; ++digit) {
        QAction* action = ToolBar()->addAction(SectionIcon(digit), QString());
        action->setCheckable(true);
        // The digit is captured by value, but m_lastClickLeft is read at the moment of the click.
        connect(action, &QAction::triggered, this,
                [this, digit] { OnSection(digit, m_lastClickLeft); });
        // An action does not report where it was clicked, so the filter watches its button.
        if (QWidget* button = ToolBar()->widgetForAction(action))
            button->installEventFilter(this);
        m_sections << action;
    }
    // The actions were added without text; this fills in text and tip once the list is complete.
    RelabelSections();
}

void CFTesBericht::DestroyReportView() {
    // Deleting an action also takes its button off the toolbar.
    for (QAction* action : std::as_const(m_sections))
        delete action;
    m_sections.clear();
    // Cleared before DestroyView, so that HasReportView and ShowReport no longer count on the view
    // while it goes.
    m_pView = nullptr;
    DestroyView();
}

void CFTesBericht::ShowReport(long tesNr) {
    if (m_pView)
        m_pView->ShowReport(tesNr);
}

// Null for a digit out of range, and for any digit before CreateReportView.
QAction* CFTesBericht::SectionAction(int digit) const {
    return digit >= 1 && digit <= m_sections.size() ? m_sections.at(digit - 1) : nullptr;
}

// setChecked does not emit triggered, so this does not run OnSection.
void CFTesBericht::SetSectionPressed(int digit, bool pressed) {
    if (QAction* action = SectionAction(digit))
        action->setChecked(pressed);
}

// Language 2 is English; any other, or a missing document or text table, gives German.
void CFTesBericht::RelabelSections() {
    const bool english =
        m_pDoc && m_pDoc->ReportTexts() && m_pDoc->ReportTexts()->GetLanguage() == 2;
    for (int i = 0; i < m_sections.size(); ++i) {
        const QString tip = QString::fromUtf8(english ? kSectionTips[i].en : kSectionTips[i].de);
        m_sections.at(i)->setText(tip);
        m_sections.at(i)->setToolTip(tip);
    }
}

void CFTesBericht::OnSection(int digit, bool leftHalf) {
    if (!m_pDoc)
        return;
    m_pDoc->ToggleReportSection(digit, leftHalf);
    ShowReport(m_pView ? m_pView->ReportTesNr() : 0);
}

bool CFTesBericht::eventFilter(QObject* watched, QEvent* event) {
    // The half of the button that was clicked says the half of the report.
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* button = qobject_cast<QWidget*>(watched)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // In a button 40 wide, x 19 is left and x 20 is right. A trigger without a mouse press
            // uses the half of the last press, at first the left.
            m_lastClickLeft = mouse->position().x() < button->width() / 2;
        }
    }
    // Passed on, so that the button still gets its click.
    return CPaneFrame::eventFilter(watched, event);
}
