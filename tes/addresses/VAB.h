#pragma once
// The special-data page "VAB-Daten": masked fields kept for one customer's own figures, labelled
// with the stock's field names 178 to 199.

#include "SpecialDataPage.h"

class CVAB : public CSpecialDataPage {
    Q_OBJECT
public:
    explicit CVAB(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnReload() override;
    QString EditCaption() const override { return Msg(420); }
    QString NewCaption() const override { return Msg(m_bReloaded ? 529 : 528); }
};
