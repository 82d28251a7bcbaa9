#pragma once
// "Telefonwahl": the telephone numbers of the address of the list row in hand, by the
// communication kinds that are dialled; the chosen one is dialled, entered in the call log and
// recorded in the address's contact history. A number protected for the user is shown but
// never dialled.

#include "TesDialog.h"

#include <memory>

class CDialDocument;
class CIOLogIn;
class CLogIn;

class CDlgTelefonwahl : public CTesDialog {
    Q_OBJECT
public:
    enum { IDC_NUMMERN = 1145 };
    // The contact-history event of a dialled number.
    static constexpr int kDialEvent = 1;

    explicit CDlgTelefonwahl(QWidget* parent = nullptr);
    ~CDlgTelefonwahl() override;

    CDialDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

    // The number of the row last clicked; empty before.
    QString m_strNummer;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillList();
    bool TakeHitRow();
    void OnClick();
    void OnDblClick();
};
