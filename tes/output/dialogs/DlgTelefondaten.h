#pragma once
// "Telefonprotokoll": the calls of the logon, outgoing and incoming, oldest first, with the
// user, the address called or calling, start, end and number. Nothing can be done with them;
// they are not stored.

#include "TesDialog.h"

class CDialDocument;
class CIOLogIn;
class CLogIn;

class CDlgTelefondaten : public CTesDialog {
    Q_OBJECT
public:
    enum { IDC_ANRUFE = 1234, IDC_HINWEIS = 1367, IDC_HINWEIS_TEXT = 1368 };

    explicit CDlgTelefondaten(QWidget* parent = nullptr);
    ~CDlgTelefondaten() override;

    CDialDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

protected:
    bool OnInitDialog() override;

private:
    void FillList();
};
