#pragma once
// "Adressensuche" for outside programs: up to ten criteria over 21 address fields are run as
// one unsaved search filter; the user clicks an address of the result and takes it over with
// "Übernehmen". The address becomes the document's recipient and, when the main list shows
// it, the list's only red row.

#include "TesDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CAdresse;
class CIOAdressen;
class CIOFeldnamen;
class CIOSuchFilter;
class CPickDocument;
class CSuchFilter;
class CTesListCtrl;
class QTreeWidgetItem;

class CDlgAdressSuche : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_ERGEBNIS = 1145,
        IDC_SUCHEN = 1300,
        IDC_ADRESSE = 1082,
        IDC_FIRMA = 1087,
        IDC_ABTEILUNG = 1090,
        IDC_GEBAEUDE = 1091,
        IDC_BANREDE = 1094,
        IDC_ANREDE = 1095,
        IDC_BERUF = 1096,
        IDC_POSITION = 1100,
        IDC_TITEL = 1101,
        IDC_TITEL2 = 1102,
        IDC_VORNAME = 1097,
        IDC_NAME = 1098,
        IDC_ZUSATZ = 1105,
        IDC_LANDKENNUNG = 1099,
        IDC_LAND = 1103,
        IDC_STAAT = 1104,
        IDC_STRASSE = 1107,
        IDC_PLZ = 1109,
        IDC_ORT = 1108,
        IDC_POSTFACH = 1111,
        IDC_STRZUSATZ = 1110,
    };
    // A search filter holds this many criteria.
    static constexpr int kMaxCriteria = 10;

    // One criterion edit: its field code, comparison code and the longest text it takes.
    struct Criterion {
        int edit;
        int field;
        const char* how;
        int limit;
    };
    // In the order the criteria are collected.
    static const QList<Criterion>& Criteria();

    explicit CDlgAdressSuche(QWidget* parent = nullptr);
    ~CDlgAdressSuche() override;

    // Set by the opener before DoModal.
    CPickDocument* m_pDoc = nullptr;

    // The criteria of the last search: field codes, texts and comparison codes.
    const QList<int>& SearchedFields() const { return m_arrFeldNr; }
    const QStringList& SearchedTexts() const { return m_arrKrit; }
    const QStringList& SearchedWays() const { return m_arrWie; }
    // The address numbers of the result list, one per row.
    const QList<uint32_t>& ResultNumbers() const { return m_arrTesNr; }
    // The address the last click in the result list loaded (TESNR 0: none).
    const CAdresse* Picked() const { return m_pAdresse.get(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSuchen();
    // A click anywhere in the result list, at that point of its viewport.
    void OnClickResultList(const QPoint& pos);
    void SetTexts();
    void SetRowCaptions();
    void SetupResultList();
    // Fills the search filter with the collected criteria; false when one does not fit.
    bool FillSearchFilter();
    // The numbers of the visible addresses that pass the search filter, in the database's
    // order; the last return code.
    int ListTesNr();
    void FillResultList();
    // Empties the picked address.
    void ForgetPicked();
    QString Msg(int number) const;
    CTesListCtrl* ResultList() const;

    QList<int> m_arrFeldNr;
    QStringList m_arrKrit;
    QStringList m_arrWie;
    QList<uint32_t> m_arrTesNr;
    QStringList m_arrFeldKurz;

    std::unique_ptr<CAdresse> m_pAdresse;
    std::unique_ptr<CSuchFilter> m_pSuchFilter;
    std::unique_ptr<CIOSuchFilter> m_pIOSuchFilter;
    std::unique_ptr<CIOFeldnamen> m_pIOFeldnamen;
    std::unique_ptr<CIOAdressen> m_pIOAdressen;
    // The row whose address the list's tip shows.
    QTreeWidgetItem* m_pTipItem = nullptr;
};
