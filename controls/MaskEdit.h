#pragma once
// Edit with a character mask: each position accepts only the characters its mask character
// allows, typing overwrites, literals such as "." and ":" come by themselves, and backspace
// puts the position's prompt back. Date mode and time mode add digit limits for day.month
// and hours:minutes. Without m_bUseMask it is a plain edit.
//
// The owner sets the members after construction, and the control's text to match m_str.

#include <QLineEdit>

class CMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CMaskEdit(QWidget* parent = nullptr);
    ~CMaskEdit() override;

    bool m_bUseMask = false;
    bool m_bDate = false;
    bool m_bTime = false;
    QString m_str;        // the text as the mask sees it
    QString m_strMask;    // one mask character per position
    QString m_strLiteral; // "_" where the user types, the literal character elsewhere
    QString m_strValid;   // accepted at every position
    QString m_strRestore; // per position, what backspace puts back
    QString m_strHours = QStringLiteral("47");
    QString m_strMinutes = QStringLiteral("59");
    bool m_bSending = false;

    // What a typed character does (WM_CHAR); backspace is '\b'.
    void OnChar(QChar c);
    // What a key does before it becomes a character; false when the key was swallowed.
    bool OnKeyDown(int key);

protected:
    bool CheckChar(QChar c);
    void SendChar(QChar c);
    // The refusal sound; tests count it.
    virtual void Beep();

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QChar StoredAt(int pos) const;
    void Store(int pos, QChar c);
    bool DigitAllowed(int pos, QChar c) const;
};

// Declared for the dialogs that name them; they add nothing to the masked edit.
class CDateEdit : public CMaskEdit {
    Q_OBJECT
public:
    using CMaskEdit::CMaskEdit;
};

class CTimeEdit : public CMaskEdit {
    Q_OBJECT
public:
    using CMaskEdit::CMaskEdit;
};
