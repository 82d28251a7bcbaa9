#pragma once
// The address sheet's notes page: the notes of the address with their follow-up dates.

#include "AddressSheetPage.h"

class CNotizen : public CAddressSheetPage {
    Q_OBJECT
public:
    explicit CNotizen(QWidget* parent = nullptr);

protected:
    void FillControls() override;
    void StoreControls() override;
    QString EditCaption() const override;
    QString HelpTopic() const override { return QStringLiteral("::/avnote.htm"); }
};
