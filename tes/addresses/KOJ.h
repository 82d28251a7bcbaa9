#pragma once
// The special-data page "KOJ-Daten": masked fields kept for one customer's own codes.

#include "SpecialDataPage.h"

class CKOJ : public CSpecialDataPage {
    Q_OBJECT
public:
    explicit CKOJ(QWidget* parent = nullptr);

protected:
    void OnReload() override;
    QString EditCaption() const override { return Msg(236); }
    QString NewCaption() const override { return Msg(m_bReloaded ? 527 : 526); }
};
