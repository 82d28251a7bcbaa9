#pragma once
// The address sheet's communication page: the 25 communication entries of the address.

#include "AddressSheetPage.h"

class CKommunikation : public CAddressSheetPage {
    Q_OBJECT
public:
    explicit CKommunikation(QWidget* parent = nullptr);

protected:
    void FillControls() override;
    void StoreControls() override;
    QString EditCaption() const override;
    QString HelpTopic() const override { return QStringLiteral("::/avkomm.htm"); }
};
