/*
 * Shows progress in a dialog that remembers its place and, when modal, blocks the main window.
 * CProgressPopup is the owner's handle: it holds at most one CProgressPopupWindow and passes calls
 * on to it. The window does its setup in the constructor and undoes it in the destructor, so its
 * lifetime is what keeps the main window disabled. Both classes share the main window set through
 * SetMainWindow; until that is called, a modal popup has nothing to disable.
 */
#include "ProgressPopup.h"

#include "Profile.h"
#include "Services.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The QPointer turns null when the window is deleted, so MainWindow() never returns a dangling
// pointer.
QPointer<QWidget>& MainWindowRef() {
    static QPointer<QWidget> window;
    return window;
}

const QString kSettings = QStringLiteral("Settings");

} // namespace

// --- CProgressPopupWindow ------------------------------------------------------------------

CProgressPopupWindow::CProgressPopupWindow(const QString& title, bool modal, const Options& options)
    : QtProgressWindow(title, modal),
      m_owner(options.owner ? options.owner : CProgressPopup::MainWindow()),
      m_keepPosition(options.keepPosition) {
    QDialog* dialog = Dialog();
    // The first push button found in the dialog is taken as the cancel button.
    if (auto* button = dialog->findChild<QPushButton*>())
        button->setText(options.buttonText);
    SetLines(options.lines);
    // The size must be settled before RestorePosition, which centres by the dialog's rectangle.
    dialog->adjustSize();
    // Owned, not parented: the popup stays above its owner, while the service keeps the
    // dialog's lifetime.
    if (m_owner && m_owner->window()->windowHandle()) {
        // windowHandle() is null until the native window exists, so it is created first.
        dialog->createWinId();
        dialog->windowHandle()->setTransientParent(m_owner->window()->windowHandle());
    }
    // A main window that something else disabled already stays disabled after this popup.
    QWidget* main = CProgressPopup::MainWindow();
    if (modal && main && main->isEnabled()) {
        main->setEnabled(false);
        // Remembered only when this popup did the disabling; the destructor enables nothing else.
        m_disabled = main;
    }
    dialog->setEnabled(true);
    RestorePosition();
}

// The base class is destroyed after this body, so the dialog still exists while its position is
// read and the main window is enabled again. m_disabled is null if the main window was deleted
// meanwhile.
CProgressPopupWindow::~CProgressPopupWindow() {
    if (m_keepPosition && !SavePosition())
        qWarning("progress popup: position not saved");
    if (m_disabled)
        m_disabled->setEnabled(true);
}

void CProgressPopupWindow::RestorePosition() {
    QDialog* dialog = Dialog();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the rectangle is empty: it contains no saved point and is not valid, so the
    // dialog is not moved at all.
    const QRect area = screen ? screen->geometry() : QRect();
    if (m_keepPosition) {
        const CProfile& profile = CServices::Profile();
        // Missing entries read as -1, which lies outside a screen starting at 0,0, so the first
        // run centres the dialog.
        const QPoint saved(profile.GetProfileInt(kSettings, QStringLiteral("X"), -1),
                           profile.GetProfileInt(kSettings, QStringLiteral("Y"), -1));
        // A position saved under another screen resolution may lie off the screen now.
        if (area.contains(saved)) {
            dialog->move(saved);
            return;
        }
    }
    if (area.isValid())
        dialog->move(area.center() - dialog->rect().center());
}

bool CProgressPopupWindow::SavePosition() {
    // The frame's corner is what move() expects, so saving and restoring does not shift the window
    // by its title bar.
    const QPoint at = Dialog()->frameGeometry().topLeft();
    CProfile& profile = CServices::Profile();
    // Both values are written before the results are combined, so a refused X does not keep Y from
    // being tried.
    const bool x = profile.WriteProfileInt(kSettings, QStringLiteral("X"), at.x());
    const bool y = profile.WriteProfileInt(kSettings, QStringLiteral("Y"), at.y());
    return x && y;
}

// The main window is not enabled here; under a modal popup it stays disabled until the popup is
// destroyed.
void CProgressPopupWindow::OnCancelled() {
    // The work stops at the owner's next look at Cancelled(); the user is back at the main
    // window at once.
    if (QWidget* main = CProgressPopup::MainWindow()) {
        main->raise();
        main->activateWindow();
    }
}

// --- CProgressPopup ------------------------------------------------------------------------

CProgressPopup::CProgressPopup() = default;

CProgressPopup::CProgressPopup(QWidget* parent, const QString& title, bool smooth) {
    // Create ignores an empty title, so this assignment is what lets an empty one replace the
    // default.
    m_strTitle = title;
    if (!Create(parent, title, smooth))
        qWarning("progress popup: not created");
}

CProgressPopup::~CProgressPopup() {
    Destroy();
}

void CProgressPopup::SetMainWindow(QWidget* window) {
    MainWindowRef() = window;
}

QWidget* CProgressPopup::MainWindow() {
    return MainWindowRef().data();
}

// The public members are copied into the options here, so changing them later affects only the
// next window. An empty title keeps m_strTitle.
bool CProgressPopup::Create(QWidget* parent, const QString& title, bool smooth) {
    // Qt's bar draws the same under either flag.
    Q_UNUSED(smooth);
    if (m_window)
        return false;
    if (!title.isEmpty())
        m_strTitle = title;
    CProgressPopupWindow::Options options;
    options.owner = parent;
    options.buttonText = m_strButtonText;
    options.lines = m_nLines;
    options.keepPosition = m_bKeepPosition;
    // Clears the result kept from an earlier window.
    m_bCancelled = false;
    m_window = std::make_unique<CProgressPopupWindow>(m_strTitle, m_bModal, options);
    m_window->Show();
    return true;
}

// With a modal window already open this returns true and leaves it unchanged, the title included.
bool CProgressPopup::CreateModal(const QString& title, bool smooth) {
    if (m_window && !m_bModal)
        return false; // a modeless window cannot become modal afterwards
    // Set before Create, which reads it to build the window.
    m_bModal = true;
    if (!m_window && !Create(MainWindow(), title, smooth)) {
        m_bModal = false;
        return false;
    }
    return true;
}

void CProgressPopup::SetRange(int lower, int upper, int step) {
    if (m_window)
        m_window->SetRange(lower, upper, step);
}

int CProgressPopup::SetPos(int pos) {
    return m_window ? m_window->SetPos(pos) : 0;
}

int CProgressPopup::StepIt() {
    return m_window ? m_window->StepIt() : 0;
}

void CProgressPopup::SetText(const QString& text) {
    if (m_window)
        m_window->SetText(text);
}

void CProgressPopup::Show() {
    if (m_window)
        m_window->Show();
}

void CProgressPopup::Hide() {
    if (m_window)
        m_window->Hide();
}

void CProgressPopup::PumpMessages(bool escapeAllowed) {
    if (m_window)
        m_window->PumpMessages(escapeAllowed);
}

void CProgressPopup::Destroy() {
    if (!m_window)
        return;
    // Taken before the window goes, so Cancelled() still answers afterwards. A second Destroy
    // returns above and keeps the value.
    m_bCancelled = m_window->Cancelled();
    m_window.reset();
    // The next plain Create then makes a modeless window.
    m_bModal = false;
}

bool CProgressPopup::Cancelled() const {
    return m_window ? m_window->Cancelled() : m_bCancelled;
}

// --- CProgressPopupFactory -----------------------------------------------------------------

std::unique_ptr<CProgressWindow> CProgressPopupFactory::Create(const QString& title, bool modal) {
    // Default options mean the main window as owner, four lines and a kept position. The caller
    // owns the window, and unlike CProgressPopup::Create no Show() is called here.
    return std::make_unique<CProgressPopupWindow>(title, modal, CProgressPopupWindow::Options{});
}
