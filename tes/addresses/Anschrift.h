#pragma once
// The address page of the address sheet: code, kind, level and flags, the company lines, two
// persons and the postal fields of one address, in every mode of the sheet; its button saves,
// or in the search form searches.

#include "TesPropertySheet.h"

class CDlgAdresse;
class CTesDoc;
class CLogIn;
class CIOLogIn;
class QComboBox;

class CAnschrift : public CTesPropertyPage {
    Q_OBJECT
public:
    explicit CAnschrift(QWidget* parent = nullptr);
    ~CAnschrift() override;

    void Attach(CDlgAdresse* sheet, CTesDoc* doc, CLogIn* login, CIOLogIn* ioLogin);

    // Shows the sheet's loaded address.
    void Refresh();
    int FillFromRecord();
    int StoreToRecord(int tesNr);
    int PrepareNewAddress(int clear);
    void ClearControls();
    void SetupForMode(int mode);
    // The flags that belong to the address shown, cleared by every load.
    void ClearAddressFlags();

    // The town combos the save learns postcodes from (nullptr before the page is built).
    QComboBox* TownCombo() const;
    QComboBox* PostBoxTownCombo() const;
    QComboBox* LargeCustomerTownCombo() const;

    // Raised when the page must start from an empty record on its next new-mode activation.
    int m_nFreshRecord = 0;

    bool OnSetActive() override;
    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;

private:
    CDlgAdresse* m_pSheet = nullptr;
    CTesDoc* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
};
