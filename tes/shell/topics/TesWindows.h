#pragma once
// The windows the document works with: the main window, its list view, and the report and
// info panes while a logon has them attached. The windows are made and owned by the frame;
// the document only knows them, and the view tells it when it goes.

class CFTesBericht;
class CFTesInfo;
class CIOLogIn;
class CLogIn;
class CMainFrame;
class CReportPaneDocument;
class CTesDoc;
class CTesView;
class QWidget;

class CTesWindows {
public:
    // The frame is also the window that modal progress popups own.
    void SetFrame(CMainFrame* frame);
    CMainFrame* Frame() const { return m_pFrame; }
    // The main window, which makes way while a pick dialog is open.
    QWidget* MainWindow() const;
    void SetListView(CTesView* view) { m_pView = view; }
    CTesView* ListView() const { return m_pView; }
    // The frame's list view, when it has one, becomes the list's view.
    void FindListView();
    CFTesBericht* ReportFrame() const { return m_pReportFrame; }
    CFTesInfo* InfoFrame() const { return m_pInfoFrame; }
    // The frame's report pane shows the report of the document given, with its tool bar;
    // false when the frame has none.
    bool AttachReportFrame(CReportPaneDocument* document);
    // The frame's info pane shows the events of the logon, with its tool bar.
    void AttachInfoFrame(CTesDoc* doc, CLogIn* logIn, CIOLogIn* ioLogIn);
    // At logoff, once the panes have put their views away.
    void DetachReportFrame() { m_pReportFrame = nullptr; }
    void DetachInfoFrame() { m_pInfoFrame = nullptr; }

private:
    CMainFrame* m_pFrame = nullptr;
    CTesView* m_pView = nullptr;
    CFTesBericht* m_pReportFrame = nullptr;
    CFTesInfo* m_pInfoFrame = nullptr;
};
