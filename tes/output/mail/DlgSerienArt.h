#pragma once
// "Serien-Emails, -Faxe, -SMS, -WAP": the channel of a serial message, the communication kind
// whose entries hold the addresses or numbers, and whether a contact-history document is to
// be made. Sends nothing and writes nothing.

#include "TesDialog.h"
#include "lookup/KommMedium.h"

#include <QList>

#include <cstdint>
#include <memory>

class CIOKommMedien;
class CIOLogIn;
class CLogIn;
class CMailDocument;

class CDlgSerienArt : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_STANDARD = 1403,
        IDC_EMAIL = 1004,
        IDC_FAX = 1405,
        IDC_SMS = 1406,
        IDC_WAP = 1407,
        IDC_MEDIEN = 1145,
        IDC_HISTORIE = 1432,
        IDC_HINWEIS_RAHMEN = 1426,
        IDC_HINWEIS = 1427,
        IDC_ART_RAHMEN = 1428,
    };

    explicit CDlgSerienArt(QWidget* parent = nullptr);
    ~CDlgSerienArt() override;

    CMailDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;

    // Results: the chosen kind (-1 none), the channel (0 to 4), the contact-history flag.
    int m_nKommNr = -1;
    int m_nArt = 4;
    int m_nHistorie = 0;

    // The kind is offered for the channel: e-mail kinds by "mail" in the name, fax kinds by
    // "fax" and the telephone status, SMS and WAP kinds by the telephone status.
    static bool KindFits(int channel, const CKommMedium& kind, const QString& mailName,
                         const QString& faxName);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SelectChannel(int channel);
    void OnClick();
    void OnDblClick();
    int HitRow() const;

    CKommMedium m_KommMedium;
    std::unique_ptr<CIOKommMedien> m_pIOKommMedien;
    QList<uint32_t> m_allKinds;
    QList<uint32_t> m_rowKinds; // the kind of each list row
    int m_nHitRow = -1;
};
