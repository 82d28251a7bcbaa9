#include "DataExchange.h"

#include "TesComboBox.h"
#include "TesDialog.h"
#include "TesListBox.h"
#include "TextWidth.h"

#include <QRadioButton>

QWidget* CDataExchange::PrepareCtrl(int id) {
    m_lastId = id;
    return m_pDlgWnd->GetDlgItem(id);
}

void CDataExchange::Fail() {
    if (m_failed)
        return;
    m_failed = true;
    m_failedId = m_lastId;
    if (m_bSaveAndValidate && m_lastId)
        m_pDlgWnd->GotoDlgCtrl(m_lastId);
}

void DDX_Text(CDataExchange* pDX, int id, QString& value) {
    if (pDX->Failed() || !pDX->PrepareCtrl(id))
        return;
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(id);
    else
        pDX->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    if (pDX->Failed() || !pDX->PrepareCtrl(id))
        return;
    if (pDX->m_bSaveAndValidate) {
        bool ok = false;
        const int v = pDX->m_pDlgWnd->GetDlgItemText(id).trimmed().toInt(&ok);
        if (!ok) {
            pDX->Fail();
            return;
        }
        value = v;
    } else {
        pDX->m_pDlgWnd->SetDlgItemText(id, QString::number(value));
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    if (pDX->Failed() || !pDX->PrepareCtrl(id))
        return;
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->IsDlgButtonChecked(id);
    else
        pDX->m_pDlgWnd->CheckDlgButton(id, value);
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    if (pDX->Failed() || !pDX->PrepareCtrl(id))
        return;
    CTesDialog* dlg = pDX->m_pDlgWnd;
    // The radio buttons of the group that begins with id, in template order.
    QList<QRadioButton*> radios;
    const auto controls = dlg->Template().controls;
    bool inGroup = false;
    for (const ControlTemplate& c : controls) {
        if (c.id == id) {
            inGroup = true;
        } else if (inGroup && (c.style & Ctl::Group)) {
            break;
        }
        if (inGroup && c.kind == ControlKind::RadioButton)
            if (auto* r = dlg->Item<QRadioButton>(c.id))
                radios.append(r);
    }
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked())
                value = i;
    } else {
        for (int i = 0; i < radios.size(); ++i)
            radios[i]->setChecked(i == value);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    if (pDX->Failed() || !pDX->PrepareCtrl(id))
        return;
    auto* combo = pDX->m_pDlgWnd->Item<CTesComboBox>(id);
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

namespace {
void ComboString(CDataExchange* pDX, int id, QString& value, bool exact) {
    if (pDX->Failed() || !pDX->PrepareCtrl(id))
        return;
    auto* combo = pDX->m_pDlgWnd->Item<CTesComboBox>(id);
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = combo->GetWindowText();
        return;
    }
    const int found = exact ? combo->FindStringExact(-1, value) : combo->FindString(-1, value);
    if (found >= 0)
        combo->SetCurSel(found);
    else if (combo->isEditable())
        combo->SetWindowText(value);
}
} // namespace

void DDX_CBString(CDataExchange* pDX, int id, QString& value) {
    ComboString(pDX, id, value, false);
}

void DDX_CBStringExact(CDataExchange* pDX, int id, QString& value) {
    ComboString(pDX, id, value, true);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index) {
    if (pDX->Failed() || !pDX->PrepareCtrl(id))
        return;
    auto* list = pDX->m_pDlgWnd->Item<CTesListBox>(id);
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, int id, QString& value) {
    if (pDX->Failed() || !pDX->PrepareCtrl(id))
        return;
    auto* list = pDX->m_pDlgWnd->Item<CTesListBox>(id);
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int sel = list->GetCurSel();
        value = sel >= 0 ? list->GetText(sel) : QString();
    } else {
        list->SelectString(-1, value);
    }
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars) {
    if (pDX->Failed())
        return;
    if (pDX->m_bSaveAndValidate) {
        if (CodePointCount(value) > maxChars)
            pDX->Fail();
    } else if (pDX->LastId()) {
        pDX->m_pDlgWnd->LimitText(pDX->LastId(), maxChars);
    }
}
