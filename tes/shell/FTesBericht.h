#pragma once
// The pane beside the list that shows the report of the current address, with its toolbar of
// seven section switches: a switch takes its section out of the report, or puts it into the
// half of the report on whose side of the button it was clicked.

#include "BerichtDocument.h"
#include "PaneFrame.h"
#include "SheetDocument.h"

#include <QList>

class CTesBerichtView;
class QAction;

// The document as the pane sees it: the report view's questions, and a section switched in or
// out of the report layout in force.
class CReportPaneDocument : public CBerichtDocument {
public:
    virtual void ToggleReportSection(int digit, bool leftHalf) = 0;
};

class CFTesBericht : public CPaneFrame, public CSheetReportFrame {
    Q_OBJECT
public:
    explicit CFTesBericht(QWidget* parent = nullptr);
    ~CFTesBericht() override;

    void SetDoc(CReportPaneDocument* doc) { m_pDoc = doc; }
    // Creates the report view and the section switches; DestroyReportView lets them go.
    void CreateReportView();
    void DestroyReportView();
    bool HasReportView() const override { return m_pView != nullptr; }
    CTesBerichtView* ReportView() const { return m_pView; }
    // Shows the report of the address (0: none).
    void ShowReport(long tesNr) override;
    // The switch of section digit 1 to 7 pressed or released.
    void SetSectionPressed(int digit, bool pressed);
    QAction* SectionAction(int digit) const;
    // The texts of the switches in the user's language.
    void RelabelSections();
    // A switch clicked in the left or the right half of its button.
    void OnSection(int digit, bool leftHalf);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CReportPaneDocument* m_pDoc = nullptr;
    CTesBerichtView* m_pView = nullptr;
    QList<QAction*> m_sections;
    bool m_lastClickLeft = true;
};
