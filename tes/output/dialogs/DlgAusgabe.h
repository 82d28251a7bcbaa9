#pragma once
// "Ausgabe der Daten an:": where the marked addresses formatted by one output format go, to
// labels, a file or the clipboard. Only the targets the format allows can be pressed; the
// caller reads the target from m_nResult unless the dialog was cancelled.

#include "TesDialog.h"

#include <cstdint>

class CIOLogIn;
class CLogIn;
class COutputDialogDocument;

class CDlgAusgabe : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_ETIKETT = 1227,
        IDC_DATEI = 1228,
        IDC_ZWISCHENABLAGE = 1229,
    };
    // Values of m_nResult.
    enum { NoTarget = -1, Zwischenablage = 0, Datei = 1, Etikett = 2 };

    explicit CDlgAusgabe(QWidget* parent = nullptr);

    COutputDialogDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    // The command id of the format's menu item and the format's name.
    int m_nID = 0;
    QString m_strFormat;
    int32_t m_nResult = NoTarget;

protected:
    bool OnInitDialog() override;
    // The dialog has no OK button: Enter without a focused button chooses nothing.
    void OnOK() override {}

private:
    void Choose(int32_t target);
};
