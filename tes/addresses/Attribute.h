#pragma once
// The address sheet's attributes page: the attributes the address carries and those it may get.

#include "AddressSheetPage.h"

class CAttribute : public CAddressSheetPage {
    Q_OBJECT
public:
    explicit CAttribute(QWidget* parent = nullptr);

protected:
    void FillControls() override;
    void StoreControls() override;
    QString EditCaption() const override;
    QString HelpTopic() const override { return QStringLiteral("::/avattr.htm"); }
};
