#include "QtProgressWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Escape and closing the window cancel; Enter does nothing, so that a key meant for another
// window cannot end the work.
class ProgressDialog : public QDialog {
public:
    ProgressDialog(CProgressWindow& owner, const bool& escapeAllowed)
        : m_owner(owner), m_escapeAllowed(escapeAllowed) {}

    void reject() override {
        if (m_escapeAllowed)
            m_owner.Cancel();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    CProgressWindow& m_owner;
    const bool& m_escapeAllowed;
};

} // namespace

QtProgressWindow::QtProgressWindow(const QString& title, bool modal)
    : CProgressWindow(title, modal),
      m_dialog(std::make_unique<ProgressDialog>(*this, m_escapeAllowed)) {
    m_dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    m_dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_dialog->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    // Test scripts wait while such a window runs the work of a step (CDialogScript).
    m_dialog->setObjectName(QStringLiteral("tesProgressWindow"));
    m_text = new QLabel;
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_bar = new QProgressBar;
    m_bar->setTextVisible(false);
    m_cancel = new QPushButton(QStringLiteral(" Abbruch "));
    m_cancel->setAutoDefault(false);
    QObject::connect(m_cancel, &QPushButton::clicked, m_dialog.get(), [this] { Cancel(); });

    auto* row = new QHBoxLayout;
    row->addWidget(m_bar, 1);
    row->addSpacing(10);
    row->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(m_dialog.get());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(m_text);
    layout->addLayout(row);
    m_dialog->setMinimumWidth(390 + 20);
    OnStateChanged();
}

QtProgressWindow::~QtProgressWindow() = default;

void QtProgressWindow::OnShow(bool visible) {
    if (visible) {
        m_dialog->setAttribute(Qt::WA_ShowWithoutActivating, !Modal());
        m_dialog->show();
    } else {
        m_dialog->hide();
    }
}

void QtProgressWindow::OnStateChanged() {
    m_dialog->setWindowTitle(Caption());
    m_text->setText(Text());
    m_text->setMinimumHeight(QFontMetrics(m_text->font()).lineSpacing() * Lines());
    m_bar->setRange(Lower(), Upper());
    m_bar->setValue(qBound(Lower(), Pos(), Upper()));
}

void QtProgressWindow::OnPump(bool escapeAllowed) {
    if (Modal() && m_dialog->isVisible() && !m_dialog->isActiveWindow())
        m_dialog->activateWindow();
    m_escapeAllowed = escapeAllowed;
    QApplication::processEvents();
    m_escapeAllowed = true;
}
