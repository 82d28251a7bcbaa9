#include "Objekte.h"

#include "templates/ObjekteTemplate.h"

CObjekte::CObjekte(QWidget* parent) : CAddressSheetPage(ObjekteTemplate::kTemplate, parent) {}

void CObjekte::FillControls() {}

void CObjekte::StoreControls() {}

QString CObjekte::EditCaption() const {
    return QString();
}
