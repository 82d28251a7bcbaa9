// "Persönliche Einstellungen..." and "Eigenschaften..." of the Datei menu.

#include "TesDoc.h"

#include "AddressListModel.h"
#include "FTesBericht.h"
#include "MainFrame.h"
#include "TesBerichtView.h"
#include "TesCalls.h"

#include "DlgEigenschaften.h"
#include "DlgPersoenlich.h"
#include "LogFontQt.h"

namespace TesDocSettingsLocal {

// The document as the personal settings see it; the lines are the document's line interface's.
class SettingsDocument : public CPersoenlichDocument {
public:
    explicit SettingsDocument(CTesDoc* doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc->Texts(); }
    const QStringList& FieldCaptions() const override { return m_doc->Logon().FieldCaptions(); }
    void ApplyDisplayFonts(const LogFont& listFont, const QColor& listColor,
                           const LogFont& reportFont, const QColor& reportColor) override {
        m_doc->Layouts().ListLayout().listFont = listFont;
        m_doc->Layouts().ListLayout().listColor = listColor;
        m_doc->Layouts().ListLayout().reportFont = reportFont;
        m_doc->Layouts().ListLayout().reportColor = reportColor;
        if (CAddressListModel* list = m_doc->List().ListModel()) {
            list->SetStandardFont(CLogFontQt::ToQFont(listFont));
            list->SetTextColour(listColor);
        }
        CFTesBericht* report = m_doc->Windows().ReportFrame();
        if (report && report->HasReportView()) {
            if (!reportFont.lfFaceName.trimmed().isEmpty())
                report->ReportView()->SetReportFont(CLogFontQt::ToQFont(reportFont));
            // The report view takes the colour from the document when it shows the report.
            report->ShowReport(m_doc->List().CurrentTesNr());
        }
    }
    void OnDin5008(int mode) override { m_doc->OnDin5008(mode); }
    bool IsTapiStarted() const override { return m_doc->Calls().IsTapiStarted(); }
    bool TapiInitialize() override { return m_doc->Calls().TapiInitialize() > 0; }
    void TapiFindLine() override { m_doc->Calls().TapiFindLine(); }
    QList<std::pair<QString, int>> Lines() const override { return m_doc->Calls().Lines(); }
    void StartCallMonitoring() override { m_doc->Calls().StartCallMonitoring(); }
    void StopCallMonitoring() override { m_doc->Calls().StopCallMonitoring(); }

private:
    CTesDoc* m_doc;
};

} // namespace TesDocSettingsLocal

void CTesDoc::OnPersoenlicheEinstellungen() {
    // OnCommand has made sure that the user is still logged on.
    if (!m_bLoggedOn)
        return;
    TesDocSettingsLocal::SettingsDocument document(this);
    CDlgPersoenlich dialog(m_pWindows->Frame());
    dialog.m_pDoc = &document;
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pIOLogIn = m_pIOLogIn.get();
    dialog.DoModal();
    // The DIN 5008 mode may have changed: the menu's check marks follow.
    RefreshFrame();
}

void CTesDoc::OnEigenschaften() {
    if (!m_bLoggedOn)
        return;
    CDlgEigenschaften dialog(m_pWindows->Frame());
    dialog.m_pTexts = m_pTexts;
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.DoModal();
}
