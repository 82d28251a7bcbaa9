#include "Anschrift.h"

#include "DlgAdresse.h"
#include "templates/AnschriftTemplate.h"

#include <QComboBox>

using namespace AnschriftTemplate;

CAnschrift::CAnschrift(QWidget* parent) : CTesPropertyPage(kTemplate, parent) {}

CAnschrift::~CAnschrift() = default;

void CAnschrift::Attach(CDlgAdresse* sheet, CTesDoc* doc, CLogIn* login, CIOLogIn* ioLogin) {
    m_pSheet = sheet;
    m_pDoc = doc;
    m_pLogIn = login;
    m_pIOLogIn = ioLogin;
}

bool CAnschrift::OnInitDialog() {
    CTesPropertyPage::OnInitDialog();
    return true;
}

bool CAnschrift::OnSetActive() {
    return CTesPropertyPage::OnSetActive();
}

bool CAnschrift::OnKillActive() {
    return CTesPropertyPage::OnKillActive();
}

void CAnschrift::Refresh() {}
int CAnschrift::FillFromRecord() {
    return 1;
}
int CAnschrift::StoreToRecord(int) {
    return 0;
}
int CAnschrift::PrepareNewAddress(int) {
    return 1;
}
void CAnschrift::ClearControls() {}
void CAnschrift::SetupForMode(int) {}
void CAnschrift::ClearAddressFlags() {}

QComboBox* CAnschrift::TownCombo() const {
    return nullptr;
}
QComboBox* CAnschrift::PostBoxTownCombo() const {
    return nullptr;
}
QComboBox* CAnschrift::LargeCustomerTownCombo() const {
    return nullptr;
}
