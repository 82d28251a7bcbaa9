#pragma once
// The address sheet's documents page: the files linked to the address.

#include "AddressSheetPage.h"

class CObjekte : public CAddressSheetPage {
    Q_OBJECT
public:
    explicit CObjekte(QWidget* parent = nullptr);

protected:
    void FillControls() override;
    void StoreControls() override;
    QString EditCaption() const override;
    QString HelpTopic() const override { return QStringLiteral("::/avobj.htm"); }
};
