#include "FTesInfo.h"

CFTesInfo::CFTesInfo(QWidget* parent) : CPaneFrame(QStringLiteral("InfoToolBar"), parent) {}

CFTesInfo::~CFTesInfo() = default;

void CFTesInfo::SetDoc(CTesDoc* doc, CLogIn* login, CIOLogIn* ioLogin) {
    m_pDoc = doc;
    m_pLogIn = login;
    m_pIOLogIn = ioLogin;
}

void CFTesInfo::CreateEventView() {
    // The event list's place: empty until the event view lists the address's events in it.
    CreateView();
}

void CFTesInfo::DestroyEventView() {
    DestroyView();
}

void CFTesInfo::RefreshEvents(long) {}

void CFTesInfo::ResetSameButtons() {}
