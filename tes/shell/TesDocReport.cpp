// The report pane's document: the report view's questions answered from the logon, the layout
// in force and the info window, and the pane's section switches.

#include "TesDoc.h"
#include "TesDocTopics.h"

#include "FTesBericht.h"
#include "FTesInfo.h"
#include "logon/IOLogIn.h"

class CTesReportDocument : public CReportPaneDocument {
public:
    explicit CTesReportDocument(CTesDoc& doc) : m_doc(doc) {}

    bool IsReportLoggedOn() const override { return m_doc.IsLoggedOn(); }
    CLogIn* ReportLogIn() const override { return m_doc.LogIn(); }
    CExDatabase* ReportDatabase() const override {
        return m_doc.IOLogIn() ? m_doc.IOLogIn()->GetDB1() : nullptr;
    }
    CAdressFormatierer* ReportFormatter() const override { return m_doc.Formatter(); }
    CTextTable* ReportTexts() const override { return m_doc.Texts(); }
    QString ReportLeft() const override { return m_doc.Layouts().ListLayout().reportLeft; }
    QString ReportRight() const override { return m_doc.Layouts().ListLayout().reportRight; }
    int ReportColumnWidth() const override { return m_doc.Layouts().ListLayout().reportLeftWidth; }
    void SetReportColumnWidth(int width) override {
        m_doc.Layouts().ListLayout().reportLeftWidth = width;
    }
    void ReportAttributes(QList<int32_t>* numbers, QStringList* names) const override {
        *numbers = m_doc.Lookups().AttributeNumbers();
        *names = m_doc.Lookups().AttributeNames();
    }
    CInfoData* ReportContactHistory() const override { return m_doc.InfoData(); }
    bool HasReportInfoFrame() const override { return m_doc.InfoFrame() != nullptr; }
    void RefreshReportEvents() override {
        if (CFTesInfo* info = m_doc.InfoFrame())
            info->RefreshEvents(m_doc.CurrentTesNr());
    }
    void SetReportStatusMessage(int number) override { m_doc.SetStatusMessage(number); }
    void SetReportSectionPressed(int digit, bool pressed) override {
        if (CFTesBericht* report = m_doc.ReportFrame())
            report->SetSectionPressed(digit, pressed);
    }
    void ToggleReportSection(int digit, bool leftHalf) override {
        m_doc.Layouts().ToggleReportSection(digit, leftHalf);
    }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CReportPaneDocument> MakeTesReportDocument(CTesDoc& doc) {
    return std::make_unique<CTesReportDocument>(doc);
}
