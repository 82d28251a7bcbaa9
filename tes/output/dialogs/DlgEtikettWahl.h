#pragma once
// "Etikett für Ausdruck wählen": the label definitions the user may print on (all of them for
// an administrator, else the shared ones and his own) and the copies per address, for the
// open label preview. OK hands the chosen definition and the copies to the preview; the
// preview then lays its sheet out again.

#include "TesDialog.h"
#include "output/Etikett.h"

#include <QList>

#include <cstdint>
#include <memory>

class CIOEtiketten;
class CIOLogIn;
class CLabelPreview;
class CLogIn;
class COutputDialogDocument;

class CDlgEtikettWahl : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_LISTE = 1234,
        IDC_KOPIEN = 1144,
        IDC_KOPIEN_TEXT = 1367,
    };
    enum { MinKopien = 1, MaxKopien = 100 };
    // Images of the list: shared sheet, shared continuous, own sheet, own continuous.
    enum { Continuous = 1, Own = 2 };

    explicit CDlgEtikettWahl(QWidget* parent = nullptr);
    ~CDlgEtikettWahl() override;

    COutputDialogDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    CLabelPreview* m_pFrame = nullptr;
    int32_t m_nKopien = 1;

    // The texts of one list row, columns 0 to 4; `dpiY` converts the font height to points.
    static QStringList RowTexts(const CEtikett& label, int dpiY);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    static int ImageOf(const CEtikett& label);
    void FillList();
    // The row the user picked, or -1.
    int SelectedRow() const;
    // Reads the label of the row for the logged-on user and makes it the choice.
    void ChooseRow(int row, bool showTip);
    void OnClick();
    void OnDblClick();
    void OnSelChange();
    void ShowCopies(int copies);

    CEtikett m_Etikett;
    std::unique_ptr<CIOEtiketten> m_pIOEtiketten;
    QList<uint32_t> m_labelNumbers; // the label number of each row
    bool m_bChosen = false;
    bool m_bFilling = false;
};
