#include "UserdeskView.h"

#include "MainFrame.h"
#include "UserdeskDoc.h"

#include <QDir>
#include <QPainter>

CUserdeskView::CUserdeskView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

// The resources of a static library are only linked in when something names them; outside
// any namespace, as the initialiser's declaration must be.
static void InitUserdeskResources() {
    Q_INIT_RESOURCE(userdesk);
}

QPixmap CUserdeskView::CompanyPicture() {
    static const bool once = (InitUserdeskResources(), true);
    Q_UNUSED(once);
    QPixmap picture(QDir::current().filePath(QStringLiteral("firma.bmp")));
    if (picture.isNull())
        picture.load(QStringLiteral(":/userdesk/firma.png"));
    return picture;
}

void CUserdeskView::OnInitialUpdate(CUserdeskDoc* doc) {
    if (m_picture.isNull())
        m_picture = CompanyPicture();
    update();
    if (doc) {
        doc->SetFrame(qobject_cast<CMainFrame*>(window()));
        doc->OnAnmelden();
    }
}

void CUserdeskView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_picture.isNull())
        return;
    // Centred; a picture larger than the view is cut at its edges.
    const QSize size = m_picture.deviceIndependentSize().toSize();
    const int x = (width() - size.width()) / 2;
    const int y = (height() - size.height()) / 2;
    painter.drawPixmap(x, y, m_picture);
}
