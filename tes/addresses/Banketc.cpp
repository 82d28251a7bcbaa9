#include "Banketc.h"

#include "templates/BanketcTemplate.h"

CBanketc::CBanketc(QWidget* parent) : CAddressSheetPage(BanketcTemplate::kTemplate, parent) {}

void CBanketc::FillControls() {}

void CBanketc::StoreControls() {}

QString CBanketc::EditCaption() const {
    return QString();
}
