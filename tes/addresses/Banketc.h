#pragma once
// The address sheet's bank page: two bank accounts with the bank name looked up by its code,
// the four dates of the address (hidden where privacy protects them), discounts, rebates and
// payment terms in hundredths, the two VAT numbers and the two free fields.

#include "AddressSheetPage.h"
#include "templates/BanketcTemplate.h"

#include <array>

class CDateTimeEditCtrl;
class CMaskEdit;

class CBanketc : public CAddressSheetPage {
    Q_OBJECT
public:
    // The page's controls by their names.
    using enum BanketcTemplate::Control;
    enum { Dates = 4 };

    explicit CBanketc(QWidget* parent = nullptr);

    bool OnSetActive() override;

    // Computes the date privacy marks when the loaded address has none yet, then shows it.
    void Refresh();
    void FillFromRecord();
    // The controls into the working record; nothing of a local address of another user
    // without function 95, nothing while the page is read-only.
    void StoreToRecord();
    // Empty fields for a new address.
    // Every field empty, no date, no amount.
    void EmptyFields();
    void ClearFields();
    void EnableFields(bool readOnly);
    void SetGroupTexts();
    // The bank name of bank code 1 or 2 from the bank-code table, when it knows the code.
    void LookUpBank(int bank);

    CDateTimeEditCtrl* DatePicker(int date) const;
    CMaskEdit* AmountEdit(int id) const;

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void FillControls() override;
    void StoreControls() override { StoreToRecord(); }
    void EnableControls() override;
    QString EditCaption() const override { return Msg(208); }
    QString NewCaption() const override { return Msg(525); }
    QString HelpTopic() const override { return QStringLiteral("::/avbank.htm"); }

private:
    // The page shows a loaded address (or the new one being prepared).
    bool ShowsAddress() const;
    // Whether the page accepts input in the sheet's mode and with the user's rights.
    bool ReadOnlyByMode() const;
    // Privacy mark of date 0 to 3: 1 when the date was empty as loaded, so never protected.
    int Mark(int date) const;
    bool Protected(int date) const;
    void SetAmount(int id, int32_t hundredths);
    // Pickers that show a protected date stay disabled.
    void DisableProtectedDates();

    // The text each picker got from the record: a picker left as it was changes nothing.
    std::array<QString, Dates> m_shownDates;
};
