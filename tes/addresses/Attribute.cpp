#include "Attribute.h"

#include "templates/AttributeTemplate.h"

CAttribute::CAttribute(QWidget* parent) : CAddressSheetPage(AttributeTemplate::kTemplate, parent) {}

void CAttribute::FillControls() {}

void CAttribute::StoreControls() {}

QString CAttribute::EditCaption() const {
    return QString();
}
