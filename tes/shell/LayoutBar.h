#pragma once
// The second toolbar of the main window: the box of evaluations and display layouts and the
// buttons of the other programs and of the maker. The document fills the box at logon and
// empties it at logoff; choosing an entry applies it. It is disabled until a user logs on.

#include <QFont>
#include <QToolBar>

class QComboBox;

class CLayoutBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kComboId = 33125;
    static constexpr int kSeparatorId = 32779;

    explicit CLayoutBar(QWidget* parent = nullptr);
    ~CLayoutBar() override;

    QComboBox* Combo() const { return m_combo; }
    const QFont& ComboFont() const { return m_font; }

signals:
    // The user chose the entry at this position of the box.
    void LayoutChosen(int position);
    void DropDownClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_combo;
    QFont m_font;
};
