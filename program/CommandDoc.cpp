/*
 * Links the document to its command-table frame by mapping pane numbers to session texts and by
 * pushing the locked look and the pane texts into the frame on a refresh.
 */
#include "program/CommandDoc.h"

#include "program/CommandFrame.h"

CProgramFrame* CCommandDoc::ProgramFrame() const {
    return m_pFrame;
}

QString CCommandDoc::PaneText(int pane) const {
    switch (pane) {
    case CCommandFrame::DataSourcePane:
        return SessionPaneText(SessionPane::DataSource);
    case CCommandFrame::UserIdPane:
        return SessionPaneText(SessionPane::UserId);
    case CCommandFrame::UserNamePane:
        return SessionPaneText(SessionPane::UserName);
    default:
        return QString();
    }
}

void CCommandDoc::RefreshFrame() {
    // Null until SetFrame is called.
    if (!m_pFrame)
        return;
    m_pFrame->Menus()->SetLockedLook(LockedCommandLook());
    m_pFrame->UpdatePanes();
}
