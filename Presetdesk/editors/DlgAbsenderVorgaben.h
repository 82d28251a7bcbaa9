#pragma once
// The defaults row of the office product's senders (PELLFORM, user -1): the company's base
// address, found by its address code, and what every new sender starts with. The dialog holds
// the PELLFORM lock from opening to closing and writes once, on Übernehmen; a new base address
// replaces every sender, after a question.

#include "PresetdeskDialog.h"
#include "address/Pellform.h"

#include <memory>

class CIOAdressen;
class CIOPellform;

class CDlgAbsenderVorgaben : public CPresetdeskDialog {
    Q_OBJECT
public:
    explicit CDlgAbsenderVorgaben(QWidget* parent = nullptr);
    ~CDlgAbsenderVorgaben() override;

    // Leaving the address-number field.
    void OnKillFocusAdressNr();
    // The base address chosen last; 0 for none.
    int ChosenTesNr() const { return m_nTesNr; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetTexts();
    void ShowAddress(const CAdresse& adresse);

    std::unique_ptr<CIOPellform> m_io;
    std::unique_ptr<CIOAdressen> m_adressen;
    CPellform m_record;
    int m_nTesNr = 0;
    bool m_bLocked = false;
};
