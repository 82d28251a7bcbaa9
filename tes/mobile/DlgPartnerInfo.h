#pragma once
// The printed handbook the protocol of formal salutations comes from: its cover, its
// publisher's postal address and telephone numbers, a button that writes a mail to the
// publisher and one that opens the publisher's trial offer in the browser.
//
// What it shows is the deployment's, each an environment variable or else a value of the
// profile's section [Reference], else the text of the user's language (a "\n" in a setting
// breaks the line):
//   caption              TES_REFERENCE_CAPTION       Caption
//   postal address       TES_REFERENCE_PUBLISHER     Publisher
//   telephone numbers    TES_REFERENCE_PHONE         Phone
//   trial offer button   TES_REFERENCE_TRIAL_TEXT    TrialText
//   mail address         TES_REFERENCE_MAIL          MailAddress
//   trial offer page     TES_REFERENCE_TRIAL_PAGE    TrialPage   (http or https only)
//   cover picture file   TES_REFERENCE_PICTURE       Picture
// A mail address or page that cannot be used falls back to the shipped one.

#include "TesDialog.h"

class CTextTable;

class CDlgPartnerInfo : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDD = 203,
        IDC_BILD = 1490,
        IDC_HINWEIS = 1491,
        IDC_ANSCHRIFT = 1492,
        IDC_TELEFON = 1493,
        IDC_EMAIL = 1494,
        IDC_PROBEEXEMPLAR = 1495,
    };

    explicit CDlgPartnerInfo(QWidget* parent = nullptr);
    ~CDlgPartnerInfo() override;

    // Set by the caller before DoModal: gives the language of the texts; without it the
    // language of the services.
    CTextTable* m_pTexts = nullptr;

    // What the two buttons open, as the deployment sets them.
    static QString MailAddress();
    static QString TrialPage();

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    void OnEmail();
    void OnProbeexemplar();
    void ShowCover(const QString& title);
};
