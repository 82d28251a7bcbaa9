#include "Kommunikation.h"

#include "templates/KommunikationTemplate.h"

CKommunikation::CKommunikation(QWidget* parent)
    : CAddressSheetPage(KommunikationTemplate::kTemplate, parent) {}

void CKommunikation::FillControls() {}

void CKommunikation::StoreControls() {}

QString CKommunikation::EditCaption() const {
    return QString();
}
