#include "UserdeskApp.h"

#include "MainFrame.h"
#include "UserdeskDoc.h"

#include "AboutDlg.h"

// The resources of a static library are only linked in when something names them; outside
// any namespace, as the initialiser's declaration must be.
static void InitUserdeskResources() {
    Q_INIT_RESOURCE(userdesk);
}

CUserdeskApp::CUserdeskApp(const QString& startString) : TCommandApp(startString) {}

CUserdeskApp::~CUserdeskApp() = default;

QPixmap CUserdeskApp::CompanyPicture() {
    static const bool once = (InitUserdeskResources(), true);
    Q_UNUSED(once);
    return CAboutDlg::CompanyPicture(QStringLiteral(":/userdesk/firma.png"));
}
