/*
 * Paints the company picture centred on white and passes control to the document's logon on the
 * first update.
 */
#include "program/CompanyPictureView.h"

#include "program/ProgramDoc.h"

#include <QPainter>

CCompanyPictureView::CCompanyPictureView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole area itself.
    setAutoFillBackground(false);
}

void CCompanyPictureView::OnInitialUpdate(const QPixmap& picture, CProgramDoc* doc) {
    if (m_picture.isNull())
        m_picture = picture;
    update();
    if (doc)
        doc->OnAnmelden();
}

void CCompanyPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_picture.isNull())
        return;
    // Centred; a picture larger than the view is cut at its edges.
    const QSize size = m_picture.deviceIndependentSize().toSize();
    // A picture 1000 wide in a view of 800 gets x = -100, so each side loses 100.
    const int x = (width() - size.width()) / 2;
    const int y = (height() - size.height()) / 2;
    painter.drawPixmap(x, y, m_picture);
}
