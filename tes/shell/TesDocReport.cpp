// The report pane's document: the report view's questions answered from the logon, the layout
// in force and the info window, and the pane's section switches.

#include "TesDoc.h"
#include "TesDocTopics.h"

#include "FTesBericht.h"
#include "FTesInfo.h"
#include "StatusPanes.h"
#include "logon/IOLogIn.h"

// Passes the report view's questions on to the parts of the document that hold the answers. It
// keeps no copies, so each answer is the state at the time of the call, and it holds the document
// by reference, so the document must outlive it. In the other direction it carries the view's
// changes to the layout and the status panes. The info and report windows may be absent; calls
// meant for them then do nothing.
class CTesReportDocument : public CReportPaneDocument {
public:
    explicit CTesReportDocument(CTesDoc& doc) : m_doc(doc) {}

    bool IsReportLoggedOn() const override { return m_doc.IsLoggedOn(); }
    CLogIn* ReportLogIn() const override { return m_doc.LogIn(); }
    // Null as long as the document has no IOLogIn.
    CExDatabase* ReportDatabase() const override {
        return m_doc.IOLogIn() ? m_doc.IOLogIn()->GetDB1() : nullptr;
    }
    CAdressFormatierer* ReportFormatter() const override { return m_doc.Logon().Formatter(); }
    CTextTable* ReportTexts() const override { return m_doc.Texts(); }
    QString ReportLeft() const override { return m_doc.Layouts().ListLayout().reportLeft; }
    QString ReportRight() const override { return m_doc.Layouts().ListLayout().reportRight; }
    int ReportColumnWidth() const override { return m_doc.Layouts().ListLayout().reportLeftWidth; }
    // Writes the same layout field that ReportColumnWidth() reads, so the width belongs to the
    // layout in force.
    void SetReportColumnWidth(int width) override {
        m_doc.Layouts().ListLayout().reportLeftWidth = width;
    }
    // Both pointers must be set; earlier contents of the lists are replaced, not extended.
    void ReportAttributes(QList<int32_t>* numbers, QStringList* names) const override {
        *numbers = m_doc.Logon().Lookups().AttributeNumbers();
        *names = m_doc.Logon().Lookups().AttributeNames();
    }
    CInfoData* ReportContactHistory() const override { return m_doc.Logon().InfoData(); }
    bool HasReportInfoFrame() const override { return m_doc.Windows().InfoFrame() != nullptr; }
    void RefreshReportEvents() override {
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(m_doc.List().CurrentTesNr());
    }
    void SetReportStatusMessage(int number) override {
        // Zero and negative numbers clear the status text.
        if (number > 0)
            m_doc.StatusPanes().SetMessage(number);
        else
            m_doc.StatusPanes().SetText(QString());
    }
    // Only shows a switch's state on the pane; changing the section itself is left to
    // ToggleReportSection(), which goes to the layouts.
    void SetReportSectionPressed(int digit, bool pressed) override {
        if (CFTesBericht* report = m_doc.Windows().ReportFrame())
            report->SetSectionPressed(digit, pressed);
    }
    void ToggleReportSection(int digit, bool leftHalf) override {
        m_doc.Layouts().ToggleReportSection(digit, leftHalf);
    }

private:
    CTesDoc& m_doc;
};

// The caller owns the result and sees only the base class.
std::unique_ptr<CReportPaneDocument> MakeTesReportDocument(CTesDoc& doc) {
    return std::make_unique<CTesReportDocument>(doc);
}
