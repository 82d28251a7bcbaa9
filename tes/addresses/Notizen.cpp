#include "Notizen.h"

#include "templates/NotizenTemplate.h"

CNotizen::CNotizen(QWidget* parent) : CAddressSheetPage(NotizenTemplate::kTemplate, parent) {}

void CNotizen::FillControls() {}

void CNotizen::StoreControls() {}

QString CNotizen::EditCaption() const {
    return QString();
}
