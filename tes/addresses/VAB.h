#pragma once
// The special-data page "VAB-Daten": masked fields kept for one customer's own figures. The
// fields belong to no column: the page follows the sheet's protocol (modes, rights, captions,
// saving the sheet) but neither fills them from the address nor stores them into it.

#include "AddressSheetPage.h"

class CVAB : public CAddressSheetPage {
    Q_OBJECT
public:
    explicit CVAB(QWidget* parent = nullptr);

    // The fields with their masks, as the page starts.
    void SetInitialTexts();

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void FillControls() override;
    void StoreControls() override {}
    void EnableControls() override;
    QString EditCaption() const override { return Msg(420); }
    QString NewCaption() const override { return Msg(m_bReloaded ? 529 : 528); }
    QString HelpTopic() const override { return QStringLiteral("::/avobj.htm"); }

private:
    // The last activation in new mode started the fields afresh.
    bool m_bReloaded = false;
};
