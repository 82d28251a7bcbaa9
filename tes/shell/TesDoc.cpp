#include "TesDoc.h"

#include "AddressListModel.h"
#include "AdressFormatierer.h"
#include "LogIn.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/Attribut.h"
#include "address/IOAdressen.h"
#include "address/IOPellform.h"
#include "address/IOSammelpool.h"
#include "address/Pellform.h"
#include "address/Sammelpool.h"
#include "admin/Feldname.h"
#include "admin/IOFeldnamen.h"
#include "admin/IOUserLogs.h"
#include "admin/UserLog.h"
#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"
#include "filters/BerFilter.h"
#include "filters/Darstellung.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"
#include "history/Dokument.h"
#include "history/IOAkten.h"
#include "history/IODatenschutz.h"
#include "history/IOInfoData.h"
#include "history/IOVorgaenge.h"
#include "history/Notiz.h"
#include "logon/IOLogIn.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"

CTesDoc::CTesDoc(CTesApp* app, CTextTable* texts, const QString& startString)
    : m_pApp(app), m_pTexts(texts), m_startString(startString) {
    m_pListModel = std::make_unique<CAddressListModel>(
        [this](int row, int column) { return GetListCellText(row, column); });
}

CTesDoc::~CTesDoc() {
    Logout();
}

QString CTesDoc::Msg(int number) const {
    return m_pTexts ? m_pTexts->GetMsgText(number) : QString();
}

void CTesDoc::OnAnmelden() {}
void CTesDoc::Logout() {}
void CTesDoc::OnCloseDocument() {
    Logout();
}
bool CTesDoc::WasLoggedOff() {
    return false;
}
bool CTesDoc::IsFunctionAllowed(int, int) const {
    return false;
}
bool CTesDoc::AddSystemLocale(const QString&) {
    return true;
}
void CTesDoc::CreateTableObjects() {}
void CTesDoc::DeleteTableObjects() {}
int CTesDoc::GetSchutz(int, const CAdresse&) {
    return 0;
}
int CTesDoc::CurrentProcess() const {
    return -1;
}
QString CTesDoc::CurrentProcessName() const {
    return {};
}
QList<int> CTesDoc::SelectedListRows() const {
    return m_pListModel->MarkedRows();
}
const QList<uint32_t>& CTesDoc::AddressSelection() const {
    static const QList<uint32_t> none;
    return none;
}
void CTesDoc::SetStatusText(const QString&) const {}
void CTesDoc::SetStatusMessage(int, const QString&) const {}
