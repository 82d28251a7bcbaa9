#pragma once
// The captions of the fields in use, in the administrator's language: a caption and a short
// caption per field, changed or put back to the delivered ones. The dialog holds the FELDNAMEN
// lock from opening to closing; two fields of one language cannot share a caption.

#include "PresetdeskDialog.h"
#include "admin/Feldname.h"

#include <QList>
#include <cstdint>
#include <memory>

class CIOFeldnamen;

class CDlgFeldnamen : public CPresetdeskDialog {
    Q_OBJECT
public:
    explicit CDlgFeldnamen(QWidget* parent = nullptr);
    ~CDlgFeldnamen() override;

    void OnSelChange();
    void OnAendern();
    void OnOriginal();

    // The field numbers in list order.
    const QList<uint32_t>& Fields() const { return m_fields; }
    bool HoldsLock() const { return m_bLocked; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    void FillList();
    // The selected line's row read afresh; false when no line is selected or it has no row.
    bool ReadSelected();

    std::unique_ptr<CIOFeldnamen> m_io;
    CFeldname m_record;
    QList<uint32_t> m_fields;
    int m_nLanguage = 1;
    int m_nTipLine = -1;
    bool m_bLocked = false;
};
