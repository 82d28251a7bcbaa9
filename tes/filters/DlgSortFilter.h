#pragma once
// "Sortierfilter erstellen": up to five fields by which the address list is ordered, and the
// direction of the whole order (the sign of the first field). Every choice goes into the
// working sort filter at once; "Sortieren" makes it the sort filter of the current evaluation.

#include "FilterFields.h"
#include "TesDialog.h"

#include <QList>

#include <memory>

class CAuswertung;
class CFilterDocument;
class CIOLogIn;
class CIOSortFilter;
class CLogIn;
class CSortFilter;

class CDlgSortFilter : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_GRUPPE = 1367,
        IDC_LABEL1 = 1368, // to IDC_LABEL1 + 4
        IDC_KRITERIUM1 = 1008,
        IDC_KRITERIUM2 = 1009,
        IDC_KRITERIUM3 = 1010,
        IDC_KRITERIUM4 = 1011,
        IDC_KRITERIUM5 = 1012,
        IDC_AUFSTEIGEND = 1013,
        IDC_ABSTEIGEND = 1014,
        IDC_SORTIEREN = 1015,
        IDC_ZURUECKSETZEN = 1016,
        IDC_ARCHIV = 1243,
        IDC_BERICHT = 1437,
    };
    enum { Criteria = 5 };

    explicit CDlgSortFilter(QWidget* parent = nullptr);
    ~CDlgSortFilter() override;

    CFilterDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    CSortFilter* m_pSortFilter = nullptr;
    CAuswertung* m_pAuswertung = nullptr;
    bool m_bApply = false;

protected:
    bool OnInitDialog() override;

private:
    int32_t* Criterion(int index) const;
    // The first row that stands for the field's absolute value; row 0 when none does.
    int RowOf(int32_t field) const;
    void ShowRecord();
    void OnCriterion(int id);
    void OnAufsteigend();
    void OnAbsteigend();
    void OnSortieren();
    void OnArchiv();
    void OnBericht();

    CFilterFields m_fields;
    QList<uint32_t> m_rowFields; // field number of each combo row; row 0 is no sorting
    std::unique_ptr<CIOSortFilter> m_pIO;
    std::unique_ptr<CSortFilter> m_pOwnRecord;
};
