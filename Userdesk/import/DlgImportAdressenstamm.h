#pragma once
// The data groups of the import of another stock and the rules for entries and address
// numbers that exist already. A group that needs another one is enabled only while that one
// is chosen: user data need the user groups, the address data the address itself, and both
// the attributes and the communication media of the defaults.

#include "ImportDialog.h"

class CDlgImportAdressenstamm : public CImportDialog {
    Q_OBJECT
public:
    explicit CDlgImportAdressenstamm(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetTexts();
    bool On(int id) const { return IsDlgButtonChecked(id) == 1; }
    void Set(int id, bool value, bool enable = true);
    void RuleAttribute();
    void RuleKommMedien();
    void RuleBenutzerdaten();
    void RuleBenutzergruppen();
    void RuleFilter(int id);
    void RuleAnschrift();
};
