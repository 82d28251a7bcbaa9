#pragma once
// The gifts of one campaign that runs today: a row per gift with its date, recipient,
// quantity, article, sender and position. The chosen gift's article, quantity and sender are
// changed or the gift deleted; the campaign's recipients become the main window's address list.

#include "GeschenkeDocument.h"
#include "TesDialog.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class CAdresse;
class CExDatabase;
class CGVAktion;
class CGVArtikel;
struct CGVGiftRow;
class CGVTesArtikel;
class CIOAdressen;
class CIOGVAktionen;
class CIOGVArtikel;
class CIOGVTesArtikel;
class CIOPellform;
class CLogIn;
class CTextTable;

class CDlgGeschenke : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_LISTE = 1221,
        IDC_AKTION_LABEL = 1367,
        IDC_AKTION = 1148,
        IDC_MENGE = 1144,
        IDC_ARTIKEL = 1146,
        IDC_ABSENDER = 1261,
        IDC_ADRESSENLISTE = 1153,
        IDC_AENDERN = 1173,
        IDC_LOESCHEN = 1262,
    };
    // The columns of the list.
    enum { ColDatum, ColEmpfaenger, ColMenge, ColArtikel, ColAbsender, ColIndex, ColCount };

    explicit CDlgGeschenke(QWidget* parent = nullptr);
    ~CDlgGeschenke() override;

    // Set by the opener before DoModal: its document, its login and the first connection of
    // its logon.
    CGeschenkeDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CExDatabase* m_pDB = nullptr;

    // The FILTERART of the recipients of a campaign, as the address-selection statement reads
    // it.
    static int CampaignFilterArt(int aktionNr) { return -3 - 10 * aktionNr; }

    // What the dialog lists: campaigns, articles and senders in the order of their boxes, the
    // gifts in the order of the rows, the sort code and the chosen row (-1: none).
    const QList<uint32_t>& Campaigns() const { return m_campaigns; }
    const QList<uint32_t>& Articles() const { return m_articles; }
    const QList<uint32_t>& Senders() const { return m_senders; }
    const QList<uint32_t>& Gifts() const { return m_gifts; }
    int SortCode() const { return m_nSort; }
    int ChosenRow() const { return m_nChosen; }

    // A click on the header of column c (from 0).
    void OnColumnClick(int column);

protected:
    bool OnInitDialog() override;

private:
    void FillList();
    // Columns 2 to 4 of the row: quantity, article and sender.
    void SetGiftColumns(int row, int menge, const QString& artikel, const QString& sender);
    static QString RecipientText(const CGVGiftRow& row);
    QString SenderText(const QString& name, const QString& vorname, const QString& titel) const;
    void UpdateAendern();
    void OnListClicked();
    void OnAendern();
    void OnLoeschen();
    void OnAktionSelChange();
    void OnAdressenliste();
    CTextTable* Texts() const;

    std::unique_ptr<CIOAdressen> m_pAdressen;
    std::unique_ptr<CIOGVAktionen> m_pAktionen;
    std::unique_ptr<CIOGVArtikel> m_pArtikel;
    std::unique_ptr<CIOPellform> m_pPellform;
    std::unique_ptr<CIOGVTesArtikel> m_pTesArtikel;
    std::unique_ptr<CAdresse> m_pAdresse;
    std::unique_ptr<CGVAktion> m_pAktion;
    std::unique_ptr<CGVArtikel> m_pArtikelRecord;
    std::unique_ptr<CGVTesArtikel> m_pGift;

    QList<uint32_t> m_campaigns;
    QList<uint32_t> m_articles;
    QList<uint32_t> m_senders;
    QList<uint32_t> m_gifts;
    QString m_today;
    int m_nSort = 0;
    bool m_bAscending = true;
    int m_nChosen = -1;
};
