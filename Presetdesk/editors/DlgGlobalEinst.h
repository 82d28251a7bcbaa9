#pragma once
// The global user settings (UEINST row -1, which every user without settings of his own takes
// over): the list and report fonts with their colours, the mail transport with the server,
// the SMTP user and the password (kept protected in the companion row -2), the service
// parameters of faxes, SMS and WAP messages, and the storage path. The dialog holds the UEINST
// lock from opening to closing and writes both rows once, on Beenden; the password is never
// shown: left empty it keeps the stored one.

#include "PresetdeskDialog.h"
#include "admin/MailAccount.h"
#include "admin/UEinst.h"
#include "output/LogFont.h"

#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>

class CIOUEinst;

class CDlgGlobalEinst : public CPresetdeskDialog {
    Q_OBJECT
public:
    explicit CDlgGlobalEinst(QWidget* parent = nullptr);
    ~CDlgGlobalEinst() override;

    void OnListenAendern();
    void OnBerichteAendern();
    void OnTransport();

    // The font choice; the font-and-colour dialog unless a test sets another. True when a
    // font was chosen.
    std::function<bool(QWidget* parent, LogFont* font, int32_t* color)> m_chooseFont;

    const CUEinst& Row() const { return m_row; }
    bool HoldsLock() const { return m_bLocked; }

    // A storage path the dialog accepts: empty, or an existing folder ending in "/" (or in
    // "\", as older settings wrote it).
    static bool ValidPath(const QString& path);

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetTexts();
    void ShowServiceText(const QString& browser);
    void ShowFont(int preview, int size, const LogFont& font, int points);
    void ChangeFont(bool report);
    // The password to store: protected, or the kept one; false (with a message) when it cannot
    // be protected or is too long.
    bool StoredPassword(QString* stored);

    std::unique_ptr<CIOUEinst> m_io;
    CUEinst m_row;
    CMailAccount m_account;
    LogFont m_listFont;
    LogFont m_reportFont;
    QFont m_listPreview;
    QFont m_reportPreview;
    double m_dpi = 96.0;
    bool m_bExisted = false;
    bool m_bLocked = false;
    bool m_bKeyMade = false;
};
