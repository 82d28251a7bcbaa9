#pragma once
// What the two special-data pages share: masked fields kept for one customer's own figures and
// codes, and plain fields. The fields belong to no column: the pages follow the sheet's protocol
// (modes, rights, captions, saving the sheet) but neither fill them from the address nor store
// them into it. A new address starts the fields afresh.

#include "AddressSheetPage.h"

#include <span>

class CMaskEdit;

class CSpecialDataPage : public CAddressSheetPage {
    Q_OBJECT
public:
    struct MaskedField {
        int id;
        const char* mask;
        const char* prompt;
        const char* start;
    };

    CSpecialDataPage(const DialogTemplate& dialogTemplate, std::span<const MaskedField> masked,
                     std::span<const int> plain, QWidget* parent = nullptr);

    // The fields with their masks, as the page starts.
    void SetInitialTexts();

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void FillControls() override;
    void StoreControls() override {}
    void EnableControls() override;
    QString HelpTopic() const override { return QStringLiteral("::/avobj.htm"); }
    // What a new address's fields show beyond their starting texts.
    virtual void OnReload() {}
    void SetMaskText(int id, const QString& text);

    // The last activation in new mode started the fields afresh.
    bool m_bReloaded = false;

private:
    bool IsMasked(int id) const;

    std::span<const MaskedField> m_masked;
    std::span<const int> m_plain;
};
