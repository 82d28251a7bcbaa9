/*
 * Manages the user log: switching logging on or off, showing the log's time span and size,
 * exporting it, emptying it and checking it for addresses whose code changed. OnInitDialog takes
 * the log's lock and done gives it back, so the handlers run while it is held. The switch state is
 * kept in m_info and is written through m_infos, while the log rows are reached through m_logs.
 * CheckReport works purely on the row lists that OnPruefen has read and returns text for the
 * clipboard.
 */
#include "DlgLogdateien.h"

#include "Clipboard.h"
#include "ExDatabase.h"
#include "FileDialog.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "admin/IOAdminInfos.h"
#include "admin/IOUserLogs.h"
#include "logon/IOLogIn.h"
#include "templates/LogdateienTemplate.h"

namespace {
namespace DlgLogdateienLocal {

using namespace LogdateienTemplate;

// Texts of the user-management dialog category.
enum DlgText {
    kTxtCaption = 141,
    kTxtLogFrame = 142,
    kTxtSwitch = 143,
    kTxtExport = 144,
    kTxtReset = 145,
    kTxtStatisticsFrame = 146,
    kTxtSpan = 147,
    kTxtFrom = 148,
    kTxtTo = 149,
    kTxtCountLabel = 150,
    kTxtCount = 151,
    kTxtClose = 152,
    kTxtCheck = 226,
};

// Messages.
enum DlgMsg {
    // Some of these serve as captions or parts of a line rather than as message boxes: ShowSwitch
    // labels the button with them, and ShowStatistics puts two of them before the dates.
    kMsgSwitchOff = 200,
    kMsgDataOnClipboard = 305,
    kMsgSwitchOn = 347,
    kMsgNoEntries = 452,
    kMsgSaveFirst = 501,
    kMsgTo = 240,
    kMsgFilter = 648,
    kMsgFrom = 670,
};

} // namespace DlgLogdateienLocal
} // namespace

CDlgLogdateien::CDlgLogdateien(QWidget* parent)
    : CUserdeskDialog(LogdateienTemplate::kTemplate, "::/udlogs.htm", parent) {
    using namespace DlgLogdateienLocal;
    MapNotify(IDC_AUSSCHALTEN, Notify::Clicked, &CDlgLogdateien::OnAusschalten);
    MapNotify(IDC_EXPORTIEREN, Notify::Clicked, [this] { OnExportieren(); });
    MapNotify(IDC_ZURUECKSETZEN, Notify::Clicked, &CDlgLogdateien::OnZuruecksetzen);
    MapNotify(IDC_PRUEFEN, Notify::Clicked, &CDlgLogdateien::OnPruefen);
    // Returns the chosen path, or an empty string when the dialog is cancelled, which
    // OnExportieren takes as "not exported". The default suffix makes a name typed without an
    // extension end in .txt.
    m_chooseFile = [this](const QString& proposed, const QStringList& filters) {
        CFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setNameFilters(filters);
        dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    };
}

CDlgLogdateien::~CDlgLogdateien() = default;

bool CDlgLogdateien::OnInitDialog() {
    CTesDialog::OnInitDialog();
    CExDatabase* db = DB1();
    if (!db || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_logs = std::make_unique<CIOUserLogs>(db, m_pLogIn);
    m_infos = std::make_unique<CIOAdminInfos>(db, m_pLogIn);
    // Must come before ShowSwitch and ShowStatistics, which replace some of the captions set here
    // with current values.
    SetTexts();

    // The lock routine has said why when it refuses.
    if (m_logs->Lock(Me()) != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_bLocked = true;

    m_infos->Read(&m_info);
    ShowSwitch();
    ShowStatistics();
    return true;
}

void CDlgLogdateien::SetTexts() {
    using namespace DlgLogdateienLocal;
    SetCaptions(kTxtCaption, {{IDC_LOGDATEI_FRAME, kTxtLogFrame},
                              {IDC_AUSSCHALTEN, kTxtSwitch},
                              {IDC_EXPORTIEREN, kTxtExport},
                              {IDC_ZURUECKSETZEN, kTxtReset},
                              {IDC_PRUEFEN, kTxtCheck},
                              {IDC_STATISTIK_FRAME, kTxtStatisticsFrame},
                              {IDC_LAUFZEIT_LABEL, kTxtSpan},
                              {IDC_VON, kTxtFrom},
                              {IDC_BIS, kTxtTo},
                              {IDC_ANZAHL_LABEL, kTxtCountLabel},
                              {IDC_ANZAHL, kTxtCount},
                              {IDOK, kTxtClose}});
}

void CDlgLogdateien::ShowSwitch() {
    using namespace DlgLogdateienLocal;
    // The button names the action, not the state: while logging is on it offers to switch it off.
    SetDlgItemText(IDC_AUSSCHALTEN, CTextTable::ToWidgetCaption(
                                        Msg(m_info.IsLoggingOn() ? kMsgSwitchOff : kMsgSwitchOn)));
}

void CDlgLogdateien::ShowStatistics() {
    using namespace DlgLogdateienLocal;
    // Oldest first: the first and the last stamp are the span, also of a single row.
    QStringList dates;
    m_logs->List1(&dates);
    // The two date fields are blanked explicitly, since they would otherwise keep their captions
    // from SetTexts or the span of a log that has just been emptied. The return also keeps first()
    // and last() from running on an empty list.
    if (dates.isEmpty()) {
        SetDlgItemText(IDC_ANZAHL, Msg(kMsgNoEntries));
        SetDlgItemText(IDC_VON, QString());
        SetDlgItemText(IDC_BIS, QString());
        return;
    }
    SetDlgItemText(IDC_VON, Msg(kMsgFrom) + TimeStamp::Shown(dates.first()));
    SetDlgItemText(IDC_BIS, Msg(kMsgTo) + TimeStamp::Shown(dates.last()));
    SetDlgItemText(IDC_ANZAHL, QString::number(dates.size()));
}

void CDlgLogdateien::OnAusschalten() {
    // Kept so that the whole record can be put back if Modify does not return 1. The button then
    // shows the old state again.
    const CAdminInfo former = m_info;
    m_info.LogOnOff = m_info.IsLoggingOn() ? QStringLiteral("n") : QStringLiteral("j");
    // A switch that was not stored keeps showing what holds.
    if (m_infos->Modify(m_info) != 1)
        m_info = former;
    ShowSwitch();
}

bool CDlgLogdateien::OnExportieren() {
    using namespace DlgLogdateienLocal;
    const QString path =
        m_chooseFile(QStringLiteral("teslog.txt"), CTextTable::ToQtFileFilters(Msg(kMsgFilter)));
    if (path.isEmpty())
        return false;
    // m_log is shared with OnZuruecksetzen, so the current user is entered before each use. The
    // result is true only for a return of 1, and emptying the log relies on that.
    m_log.SetCreateUser(Me());
    return m_logs->Export(path, &m_log) == 1;
}

void CDlgLogdateien::OnZuruecksetzen() {
    using namespace DlgLogdateienLocal;
    // Three ways on from here: "Yes" exports first and empties only if that succeeded, "No"
    // empties at once, and Cancel leaves the log untouched.
    const int answer = CServices::Messages().Show(Msg(kMsgSaveFirst), MessageButtons::YesNoCancel,
                                                  MessageIcon::Question);
    if (answer == IDCANCEL)
        return;
    // The log is kept when it was to be saved and is not: a cancelled or failed export.
    if (answer == IDYES && !OnExportieren())
        return;
    m_log.SetCreateUser(Me());
    m_logs->DeleteAll(&m_log);
    // What is stored now: an empty log, or the log as it was when emptying was refused.
    ShowStatistics();
}

// Pairs a row with a later row of the same TesNr that carries a different Adresse. If rows 1 and 3
// have TesNr 7 with codes "A" and "B" and row 2 has TesNr 9, the report holds rows 1 and 3
// followed by a blank line. Each row starts at most one pair, because the search ends at the first
// match that decides it.
QString CDlgLogdateien::CheckReport(const LogRows& log) {
    QString report =
        QStringLiteral("Zeile\tLogNr\tLogAction\tTesNr\tAdresse\tAnschrift\tUser\tDatum\n");
    // The columns are separate lists; the shorter of these two bounds the rows that are looked at.
    const int rows = int(qMin(log.logNrs.size(), log.dates.size()));
    const auto line = [&log](const QString& mark, int row) {
        return CTextTable::Format(QStringLiteral("%s%d\t%d\t%s\t%d\t%s\t%s\t%s\t%s\n"),
                                  {mark, QString::number(row + 1), QString::number(log.logNrs[row]),
                                   log.actions[row], QString::number(int32_t(log.tesNrs[row])),
                                   log.adressen[row], log.anschriften[row], log.users[row],
                                   log.dates[row]});
    };
    const auto action = [&log](int row) { return StripBlanked(log.actions[row]); };
    for (int i = 0; i + 1 < rows; ++i) {
        // The number is read as signed, so values above the int32_t range count as negative and
        // are skipped like 0. A row with action "D" starts no pair, though it can still be the
        // later row of one.
        if (int32_t(log.tesNrs[i]) <= 0 || action(i) == QLatin1String("D"))
            continue;
        for (int j = i + 1; j < rows; ++j) {
            if (log.tesNrs[j] != log.tesNrs[i])
                continue;
            // An equal code ends the search, so a change further down is found when the loop
            // reaches that later row. The test comes before the one for the postal address, so a
            // matching row without an address ends it too.
            if (log.adressen[j] == log.adressen[i])
                break;
            // A later row without its postal address names no other address.
            if (StripBlanked(log.anschriften[j]).isEmpty())
                continue;
            // Only an "R" directly followed by an "M" of the same TesNr qualifies; with any row in
            // between, the pair is reported without the mark.
            const bool replaced =
                action(i) == QLatin1String("R") && action(j) == QLatin1String("M") && j == i + 1;
            // The mark goes before the row number of both lines, as in "!4" and "!5".
            const QString mark = replaced ? QStringLiteral("!") : QString();
            report += line(mark, i) + line(mark, j) + QLatin1Char('\n');
            break;
        }
    }
    return report;
}

void CDlgLogdateien::OnPruefen() {
    using namespace DlgLogdateienLocal;
    LogRows log;
    m_logs->List2(&log.logNrs, &log.actions, &log.tesNrs, &log.adressen, &log.anschriften,
                  &log.users, &log.dates);
    // Without any pair the clipboard receives just the heading line, and the message appears all
    // the same.
    CServices::Clipboard().SetText(CheckReport(log), true);
    CServices::Messages().Show(Msg(kMsgDataOnClipboard));
}

void CDlgLogdateien::done(int result) {
    // The flag is set only after Lock succeeded, so a dialog that ended early does not touch
    // m_logs, which may not exist then. Clearing it keeps a repeated call from unlocking twice.
    if (m_bLocked) {
        m_logs->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
