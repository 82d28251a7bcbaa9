#pragma once
// The special-data page "KOJ-Daten": masked fields kept for one customer's own codes. The
// fields belong to no column: the page follows the sheet's protocol (modes, rights, captions,
// saving the sheet) but neither fills them from the address nor stores them into it.

#include "AddressSheetPage.h"

class CKOJ : public CAddressSheetPage {
    Q_OBJECT
public:
    explicit CKOJ(QWidget* parent = nullptr);

    // The fields with their masks, as the page starts.
    void SetInitialTexts();

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void FillControls() override;
    void StoreControls() override {}
    void EnableControls() override;
    QString EditCaption() const override { return Msg(236); }
    QString NewCaption() const override { return Msg(m_bReloaded ? 527 : 526); }
    QString HelpTopic() const override { return QStringLiteral("::/avobj.htm"); }

private:
    bool m_bReloaded = false;
};
