#pragma once
// Asks what to do after the address number on the postal page was changed to one that another
// address already has, or of an address that has variants, or both. The dialog only collects
// the answer; the address sheet carries it out.

#include "TesDialog.h"

#include <cstdint>

class CDlgNummerAenderung : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_BELEGT_FRAGE = 1272,
        IDC_VARIANTE = 1273,       // make the address a variant of the one with the number
        IDC_FREIE_NUMMER = 1274,   // give the address a free number instead
        IDC_LOESEN = 1275,         // take the address out of its variant group
        IDC_ALLE_VARIANTEN = 1276, // change the number of all variants too
        IDC_VARIANTE_BOX = 1277,
        IDC_BELEGT_BOX = 1278,
        IDC_VARIANTE_FRAGE = 1271,
    };
    enum Fall {
        NummerBelegt = 1, // the number is taken; the address has no other variants
        HatVarianten = 2, // the number is free; the address has other variants
        BelegtUndVarianten = 3,
    };

    explicit CDlgNummerAenderung(QWidget* parent = nullptr);

    // Set by the caller before DoModal: 1, 2 or 3 (Fall).
    int32_t m_nFall = BelegtUndVarianten;
    // Read by the caller afterwards, however the dialog was closed: 10 when the address becomes
    // a variant of the existing one (else it gets a free number), plus 1 when all its variants
    // take the new number too (else it leaves its group).
    int32_t m_nAntwort = 0;

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void KeepOpposite(int clicked, int partner);
};
