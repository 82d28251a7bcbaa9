#pragma once
// The user log: switching it on and off (ADMININFO.LOGONOFF), its span and number of rows,
// its export to a text file, emptying it, and the check for address rows of one number whose
// address code changed in between, put on the clipboard. The dialog holds the USERLOG table
// lock from opening to closing; emptying needs it.
//
// The log is emptied only when it is safe to lose it: after "Ja" to saving it first, only once
// the export has written the whole log.

#include "UserdeskDialog.h"
#include "admin/AdminInfo.h"
#include "admin/UserLog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class CIOAdminInfos;
class CIOUserLogs;

class CDlgLogdateien : public CUserdeskDialog {
    Q_OBJECT
public:
    explicit CDlgLogdateien(QWidget* parent = nullptr);
    ~CDlgLogdateien() override;

    // The save-file dialog of the export: the proposed name and the filters in, the chosen path
    // out, empty when the user cancels.
    std::function<QString(const QString& proposed, const QStringList& filters)> m_chooseFile;

    void OnAusschalten();
    // Whether the whole log was written to a file.
    bool OnExportieren();
    void OnZuruecksetzen();
    void OnPruefen();

    bool HoldsLock() const { return m_bLocked; }

    // The rows of the log ordered by time, one entry per row in each list.
    struct LogRows {
        QList<uint32_t> logNrs;
        QStringList actions;
        QList<uint32_t> tesNrs;
        QStringList adressen;
        QStringList anschriften;
        QStringList users;
        QStringList dates;
    };
    // The check's report: the header, then each pair of rows of one address number whose
    // address codes differ, as the clipboard gets it.
    static QString CheckReport(const LogRows& rows);

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    void ShowSwitch();
    void ShowStatistics();

    std::unique_ptr<CIOUserLogs> m_logs;
    std::unique_ptr<CIOAdminInfos> m_infos;
    CUserLog m_log; // work record: its CreateUser names the acting user
    CAdminInfo m_info;
    bool m_bLocked = false;
};
