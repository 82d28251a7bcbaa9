#pragma once
// Data exchange between a dialog's members and its controls. Towards the controls
// (m_bSaveAndValidate false) every call sets the control; towards the members it reads the
// control, and a value that does not pass stops the exchange: the control gets the focus and
// the remaining calls do nothing.

#include <QString>

class CTesDialog;
class QWidget;

class CDataExchange {
public:
    CDataExchange(CTesDialog* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    const bool m_bSaveAndValidate;
    CTesDialog* const m_pDlgWnd;

    // The control about to be exchanged (nullptr for an unknown identifier).
    QWidget* PrepareCtrl(int id);
    void Fail();
    bool Failed() const { return m_failed; }
    int FailedId() const { return m_failedId; }
    int LastId() const { return m_lastId; }

private:
    int m_lastId = 0;
    int m_failedId = 0;
    bool m_failed = false;
};

// Text of an edit, combo box, static, button or the like.
void DDX_Text(CDataExchange* pDX, int id, QString& value);
// A whole number in an edit; a text that is no number fails.
void DDX_Text(CDataExchange* pDX, int id, int& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// id is the first radio button of a group; value is the index of the checked one, -1 none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// Towards the control an editable box takes the text, a list selects the first item that begins
// with it; towards the member the box's text.
void DDX_CBString(CDataExchange* pDX, int id, QString& value);
// As DDX_CBString, but a list selects only an item equal to the text.
void DDX_CBStringExact(CDataExchange* pDX, int id, QString& value);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
void DDX_LBString(CDataExchange* pDX, int id, QString& value);
// Towards the members: fails when the text is longer; towards the controls: limits the control.
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars);
