#pragma once
// The pane beside the list that shows the report of the current address, with its toolbar.

#include <QWidget>

class CTesDoc;
class QToolBar;

class CFTesBericht : public QWidget {
    Q_OBJECT
public:
    explicit CFTesBericht(QWidget* parent = nullptr);
    ~CFTesBericht() override;

    void SetDoc(CTesDoc* doc) { m_pDoc = doc; }
    CTesDoc* Doc() const { return m_pDoc; }
    QToolBar* ToolBar() const { return m_toolBar; }
    void ShowToolBar(bool show);
    // Creates the report view; DestroyReportView lets it go.
    void CreateReportView();
    void DestroyReportView();
    bool HasReportView() const { return m_view != nullptr; }
    // Shows the report of the address (0: none).
    void ShowReport(long tesNr);

private:
    CTesDoc* m_pDoc = nullptr;
    QToolBar* m_toolBar = nullptr;
    QWidget* m_view = nullptr;
};
