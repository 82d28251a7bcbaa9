/*
 * Puts one picture label into a dialog and ends that dialog from two sources, the timer and the
 * user's input, which both go through Close(). CreateControl() makes the label, OnInitDialog()
 * fills it and starts the timer, and eventFilter() checks the events of the dialog's widgets while
 * it runs. A caller's picture has to be set before these steps, since they read it and a later
 * SetPicture() does not touch the label.
 */
#include "TimedInfoDlg.h"

#include "MessageBox.h"
#include "Services.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

const ControlTemplate kTimedInfoControls[] = {
    {CTimedInfoDlg::kPicture, ControlKind::Custom, "", 0, 0, 240, 140, 0},
};

const DialogTemplate kTimedInfoTemplate = {
    CTimedInfoDlg::IDD, "", "Tahoma", 8, 240, 140, Dlg::Popup | Dlg::ModalFrame | Dlg::CenterDialog,
    kTimedInfoControls};

// The second press of a quick double click comes as its own event type, so it is listed too. The
// three mouse types carry a QMouseEvent, which the cast relies on. Side buttons and the wheel
// leave the splash open.
bool EndsSplash(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
        const auto button = static_cast<const QMouseEvent*>(event)->button();
        return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    }
    default:
        return false;
    }
}

} // namespace

CTimedInfoDlg::CTimedInfoDlg(QWidget* parent) : CTesDialog(kTimedInfoTemplate, parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &CTimedInfoDlg::Close);
}

CTimedInfoDlg::~CTimedInfoDlg() = default;

QWidget* CTimedInfoDlg::CreateControl(const ControlTemplate& control) {
    if (control.id != kPicture)
        return CTesDialog::CreateControl(control);
    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    // Only a caller's picture is stretched; the default one is drawn in the label's size.
    picture->setScaledContents(!m_picture.isNull());
    return picture;
}

bool CTimedInfoDlg::OnInitDialog() {
    if (auto* picture = Item<QLabel>(kPicture))
        picture->setPixmap(m_picture.isNull() ? DefaultPicture(picture->size()) : m_picture);
    m_timer.start();
    // Without the timer the splash still ends on a key or click.
    if (!m_timer.isActive())
        CServices::Messages().Show(QStringLiteral("Timer not set!"));
    return true;
}

bool CTimedInfoDlg::eventFilter(QObject* watched, QEvent* event) {
    // Every key and button of the user ends the splash, whichever of its widgets gets it.
    if (IsRunning() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && EndsSplash(event)) {
        Close();
        return true;
    }
    return CTesDialog::eventFilter(watched, event);
}

// Once the dialog has ended, IsRunning() keeps a further call from ending it twice.
void CTimedInfoDlg::Close() {
    m_timer.stop();
    if (IsRunning())
        EndDialog(0);
}

QPixmap CTimedInfoDlg::DefaultPicture(const QSize& size) const {
    // A painter cannot work on an empty pixmap, hence the fixed size when the label has none.
    QPixmap pixmap(size.isEmpty() ? QSize(360, 230) : size);
    QPainter painter(&pixmap);
    QLinearGradient shade(0, 0, 0, pixmap.height());
    shade.setColorAt(0, QColor(0, 51, 102));
    shade.setColorAt(1, QColor(0, 102, 170));
    painter.fillRect(pixmap.rect(), shade);
    painter.setPen(Qt::white);
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 2.5);
    title.setBold(true);
    painter.setFont(title);
    // With a height of 230 the name sits at the bottom of rows 0 to 152, and the version starts at
    // row 160.
    const QRect upper(0, 0, pixmap.width(), pixmap.height() * 2 / 3);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom,
                     QApplication::applicationDisplayName());
    painter.setFont(font());
    const QRect lower(0, upper.bottom() + 8, pixmap.width(), pixmap.height() - upper.height());
    painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, QApplication::applicationVersion());
    return pixmap;
}
