#pragma once
// Extends one attribute by another: every address and attribute filter that refers to the
// extended attribute refers to the chosen one too. It runs inside the attributes editor, whose
// table lock covers it, and stays open for further extensions.

#include "PresetdeskDialog.h"
#include "address/Attribut.h"

#include <QList>
#include <cstdint>

class CIOAttribute;

class CDlgAttributErweitern : public CPresetdeskDialog {
    Q_OBJECT
public:
    CDlgAttributErweitern(const CAttribut& attribute, CIOAttribute* pIO, QWidget* parent = nullptr);

    void OnSelChange();
    void OnErweitern();
    // The numbers of the attributes listed, in list order.
    const QList<int32_t>& Numbers() const { return m_numbers; }

protected:
    bool OnInitDialog() override;

private:
    CAttribut m_attribute;
    CIOAttribute* m_pIO;
    QList<int32_t> m_numbers;
};
