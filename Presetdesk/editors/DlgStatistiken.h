#pragma once
// The gift statistics (dialog 178): one campaign chosen from the list of campaigns by name,
// and three evaluations of it put on the clipboard as tab-separated text: who gave to whom
// (every sender record with gifts in the campaign), who received from whom (every recipient of
// the campaign), and the articles with their costs. The dialog only reads. Without any
// campaign the evaluations have nothing to work on and stay disabled.

#include "PresetdeskDialog.h"

#include "address/GVAktion.h"

#include <QList>
#include <cstdint>
#include <memory>

class CIOGVAktionen;
class CIOGVTesArtikel;
class CIOPellform;

class CDlgStatistiken : public CPresetdeskDialog {
    Q_OBJECT
public:
    explicit CDlgStatistiken(QWidget* parent = nullptr);
    ~CDlgStatistiken() override;

    void OnSelchangeAktion();
    void OnArtikelKosten();
    void OnWerAnWen();
    void OnWerVonWem();

    const CGVAktion& Aktion() const { return m_aktion; }

protected:
    bool OnInitDialog() override;

private:
    // Message 305 once the text is on the clipboard whole; a failed statement or lines left
    // out have been reported instead.
    void Done(int result);

    std::unique_ptr<CIOGVAktionen> m_aktionen;
    std::unique_ptr<CIOGVTesArtikel> m_gifts;
    std::unique_ptr<CIOPellform> m_senders;
    CGVAktion m_aktion;        // the chosen campaign
    QList<uint32_t> m_numbers; // the campaigns in combo order
};
