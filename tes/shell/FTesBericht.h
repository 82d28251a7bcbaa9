#pragma once
// The pane beside the list that shows the report of the current address, with its toolbar.

#include "PaneFrame.h"

class CTesDoc;

class CFTesBericht : public CPaneFrame {
    Q_OBJECT
public:
    explicit CFTesBericht(QWidget* parent = nullptr);
    ~CFTesBericht() override;

    void SetDoc(CTesDoc* doc) { m_pDoc = doc; }
    CTesDoc* Doc() const { return m_pDoc; }
    // Creates the report view; DestroyReportView lets it go.
    void CreateReportView();
    void DestroyReportView();
    bool HasReportView() const { return View() != nullptr; }
    // Shows the report of the address (0: none).
    void ShowReport(long tesNr);

private:
    CTesDoc* m_pDoc = nullptr;
};
