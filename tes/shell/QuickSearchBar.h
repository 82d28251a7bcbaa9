#pragma once
// The main toolbar: the program's buttons and, in the place of one of them, the quick-search
// box. The box is disabled until a user logs on; Enter in it runs the document's address
// search. Its drop-down list closing is reported, so the frame can give the keyboard back to
// the list.

#include <QFont>
#include <QToolBar>

class CKeyComboBox;

class CQuickSearchBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kComboId = 33147;
    static constexpr int kSeparatorId = 33146;
    static constexpr int kTextLimit = 40;

    explicit CQuickSearchBar(QWidget* parent = nullptr);
    ~CQuickSearchBar() override;

    CKeyComboBox* Combo() const { return m_combo; }
    const QFont& ComboFont() const { return m_font; }

signals:
    void DropDownClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CKeyComboBox* m_combo;
    QFont m_font;
};
