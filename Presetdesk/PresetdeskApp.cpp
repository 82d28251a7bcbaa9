#include "PresetdeskApp.h"

#include "MainFrame.h"
#include "PresetdeskDoc.h"

#include "AboutDlg.h"

// The resources of a static library are only linked in when something names them; outside
// any namespace, as the initialiser's declaration must be.
static void InitPresetdeskResources() {
    Q_INIT_RESOURCE(presetdesk);
}

CPresetdeskApp::CPresetdeskApp(const QString& startString) : TCommandApp(startString) {}

CPresetdeskApp::~CPresetdeskApp() = default;

QPixmap CPresetdeskApp::CompanyPicture() {
    static const bool once = (InitPresetdeskResources(), true);
    Q_UNUSED(once);
    return CAboutDlg::CompanyPicture(QStringLiteral(":/presetdesk/firma.png"));
}
