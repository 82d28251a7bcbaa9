#pragma once
// The address sheet's bank page: bank data, dates, discounts, payment terms and tax numbers.

#include "AddressSheetPage.h"

class CBanketc : public CAddressSheetPage {
    Q_OBJECT
public:
    explicit CBanketc(QWidget* parent = nullptr);

protected:
    void FillControls() override;
    void StoreControls() override;
    QString EditCaption() const override;
    QString HelpTopic() const override { return QStringLiteral("::/avbank.htm"); }
};
