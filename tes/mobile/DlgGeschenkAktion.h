#pragma once
// Gives every red-marked address of the list a gift: the user chooses a campaign running today,
// an article with its quantity and a sender, and "Übernehmen" adds one gift per address under
// the next free gift number. The gifts are adjusted one by one in the gift management later.
// Without a campaign running today, an article or a sender the dialog tells so and ends at once.

#include "TesDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CIOGVAktionen;
class CIOGVArtikel;
class CIOGVTesArtikel;
class CIOLogIn;
class CIOPellform;
class CLogIn;
class CTextTable;

class CDlgGeschenkAktion : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_AKTION_BOX = 1367,
        IDC_AKTION_TEXT = 1368,
        IDC_AKTION = 1221,
        IDC_ARTIKEL_BOX = 1369,
        IDC_ARTIKEL_TEXT = 1370,
        IDC_ARTIKEL = 1146,
        IDC_MENGE = 1144,
        IDC_ABSENDER_BOX = 1371,
        IDC_ABSENDER_TEXT = 1372,
        IDC_ABSENDER = 1222,
        IDC_HINWEIS = 1373,
    };

    explicit CDlgGeschenkAktion(QWidget* parent = nullptr);
    ~CDlgGeschenkAktion() override;

    // Set by the caller before DoModal. The texts give the language of the dialog and its help.
    CTextTable* m_pTexts = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr; // every statement goes to its first connection
    // The red-marked addresses, in the list's order; the caller's, read only.
    const QList<int32_t>* m_pMarked = nullptr;

    // The gifts "Übernehmen" could not store.
    int NotStored() const { return m_notStored; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Fills the three lists; false after the message of the first one that stays empty.
    bool FillLists();
    void SetTexts();
    QString Msg(int number) const;

    std::unique_ptr<CIOGVAktionen> m_pAktionen;
    std::unique_ptr<CIOGVArtikel> m_pArtikel;
    std::unique_ptr<CIOPellform> m_pPellform;
    std::unique_ptr<CIOGVTesArtikel> m_pGeschenke;
    // The numbers behind the entries of the three lists, in their order.
    QList<uint32_t> m_aktionen;
    QList<uint32_t> m_artikel;
    QList<uint32_t> m_absender;
    QString m_strToday; // "%Y%m%d"
    int m_notStored = 0;
};
