#pragma once
// The start-up splash (dialog 160): a picture that closes itself after 10 seconds, or at once
// on any key or mouse button, and always ends with 0.

#include "TesDialog.h"

#include <QPixmap>
#include <QTimer>

class CTimedInfoDlg : public CTesDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 160;
    static constexpr int kPicture = 1000;
    static constexpr int kTimerMs = 10000;

    explicit CTimedInfoDlg(QWidget* parent = nullptr);
    ~CTimedInfoDlg() override;

    // The picture shown; without one the dialog draws the program's name and version.
    void SetPicture(const QPixmap& picture) { m_picture = picture; }
    // The closing timer (tests fire it).
    const QTimer& Timer() const { return m_timer; }

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Close();
    QPixmap DefaultPicture(const QSize& size) const;

    QTimer m_timer;
    QPixmap m_picture;
};
