#pragma once
// The progress popup of long operations: text lines, a bar and a cancel button, modal or not.
// The owner creates it (CreateModal disables the main window), sets the range, then per item
// sets the text, steps, pumps events and stops once Cancelled() is true; Destroy (or the
// destructor) saves the position and enables the main window again.
//
// The window itself is the progress service's dialog (CProgressWindow); CProgressPopupWindow
// adds the owner window, the disabled main window and the position kept in the profile, and
// CProgressPopupFactory hands such windows to the code that asks the progress service.

#include "ProgressFactory.h"
#include "QtProgressWindow.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

class CProgressPopupWindow : public QtProgressWindow {
public:
    struct Options {
        QWidget* owner = nullptr; // null: the main window
        QString buttonText = QStringLiteral(" Abbruch ");
        int lines = 4;
        bool keepPosition = true;
    };
    CProgressPopupWindow(const QString& title, bool modal, const Options& options);
    ~CProgressPopupWindow() override;

    // The profile's "Settings" "X" and "Y" when both lie on the primary screen, else centred.
    void RestorePosition();
    bool SavePosition(); // false when the profile refused a value

protected:
    void OnCancelled() override;

private:
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_disabled; // the main window while a modal popup exists
    bool m_keepPosition;
};

class CProgressPopup {
public:
    // Defaults only; Create or CreateModal makes the window.
    CProgressPopup();
    CProgressPopup(QWidget* parent, const QString& title, bool smooth = false);
    ~CProgressPopup();
    CProgressPopup(const CProgressPopup&) = delete;
    CProgressPopup& operator=(const CProgressPopup&) = delete;

    // False when the popup already has a window.
    bool Create(QWidget* parent, const QString& title, bool smooth = false);
    // Creates the window when there is none, owned by the main window, and disables that.
    bool CreateModal(const QString& title, bool smooth = false);

    // Nothing of these happens while there is no window.
    void SetRange(int lower, int upper, int step = 1);
    int SetPos(int pos); // the previous position
    int StepIt();        // the previous position
    void SetText(const QString& text);
    void Show();
    void Hide();
    void PumpMessages(bool escapeAllowed = true);
    void Destroy();

    bool Cancelled() const;
    bool IsModal() const { return m_bModal; }
    // The window's state and dialog; null before Create and after Destroy.
    CProgressPopupWindow* Window() const { return m_window.get(); }

    // The window that modal popups own and disable; the program sets it once its frame exists.
    static void SetMainWindow(QWidget* window);
    static QWidget* MainWindow();

    // Read at Create.
    bool m_bKeepPosition = true;
    int m_nLines = 4;
    QString m_strTitle = QStringLiteral("Progress");
    QString m_strButtonText = QStringLiteral(" Abbruch ");

private:
    std::unique_ptr<CProgressPopupWindow> m_window;
    bool m_bModal = false;
    bool m_bCancelled = false;
};

// Progress windows of the service as popups that keep their position; a program installs it
// in place of the plain dialog windows.
class CProgressPopupFactory : public IProgressFactory {
public:
    std::unique_ptr<CProgressWindow> Create(const QString& title, bool modal) override;
};
