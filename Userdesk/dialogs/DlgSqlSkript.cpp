#include "DlgSqlSkript.h"

#include "DatenTxt.h"
#include "ExDatabase.h"
#include "FileDialog.h"
#include "HeldDatabaseFiles.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "logon/IOLogIn.h"
#include "templates/SqlSkriptTemplate.h"

#include <QFile>

namespace DlgSqlSkriptLocal {

using namespace SqlSkriptTemplate;

enum DlgText {
    kTxtCaption = 186,
    kTxtWarning = 187,
    kTxtFrame = 188,
    kTxtProgress = 189,
    kTxtChoose = 190,
    kTxtRun = 191,
    kTxtCancel = 192,
    kTxtLineDone = 240,
    kTxtLineFailed = 241,
    kTxtReportDone = 242,
    kTxtLineDoneOne = 246,
    kTxtReportDoneOne = 247,
    kTxtLineRead = 248,
    kTxtLineReadOne = 249,
    kTxtReport = 285,
};

// The rows of a query that the report shows; the count names all of them.
constexpr int kShownRows = 1000;

enum DlgMsg {
    kMsgAllFiles = 149,
    kMsgCannotOpen = 299,
    kMsgExecuted = 1019,
};

// The driver's message on one line of the report.
QString OneLine(const OdbcError& error) {
    QString text = error.message.simplified();
    if (!error.state.isEmpty())
        text += QStringLiteral(" (SQLState: %1)").arg(error.state);
    return text;
}

} // namespace DlgSqlSkriptLocal

CDlgSqlSkript::CDlgSqlSkript(QWidget* parent) : CTesDialog(SqlSkriptTemplate::kTemplate, parent) {
    MapNotify(SqlSkriptTemplate::IDC_DATEI_SUCHEN, Notify::Clicked, &CDlgSqlSkript::OnDateiSuchen);
    m_chooseFile = [](QWidget* owner, const QStringList& filters) {
        CFileDialog dialog(owner);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
}

CDlgSqlSkript::~CDlgSqlSkript() = default;

QString CDlgSqlSkript::DlgText(int number) const {
    CTextTable* texts = m_pIOLogIn ? m_pIOLogIn->GetTexts() : nullptr;
    return texts ? texts->GetDlgText4(number) : QString();
}

QString CDlgSqlSkript::Msg(int number) const {
    CTextTable* texts = m_pIOLogIn ? m_pIOLogIn->GetTexts() : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

bool CDlgSqlSkript::OnInitDialog() {
    CTesDialog::OnInitDialog();
    if (!m_pLogIn || !m_pIOLogIn || !m_pIOLogIn->GetDB1() || !m_pIOLogIn->GetTexts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    SetTexts();
    EnableDlgItem(IDOK, false);
    return true;
}

void CDlgSqlSkript::SetTexts() {
    using namespace DlgSqlSkriptLocal;
    auto caption = [this](int number) { return CTextTable::ToWidgetCaption(DlgText(number)); };
    SetWindowText(DlgText(kTxtCaption));
    SetDlgItemText(IDC_WARNUNG, DlgText(kTxtWarning));
    SetDlgItemText(IDC_AUSFUEHRUNG, DlgText(kTxtFrame));
    SetDlgItemText(IDC_BERICHT_LABEL, DlgText(kTxtReport));
    SetDlgItemText(IDC_DATEI_SUCHEN, caption(kTxtChoose));
    SetDlgItemText(IDOK, caption(kTxtRun));
    SetDlgItemText(IDCANCEL, caption(kTxtCancel));
}

QStringList CDlgSqlSkript::SplitLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end closes the last line; it opens none.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

void CDlgSqlSkript::OnDateiSuchen() {
    using namespace DlgSqlSkriptLocal;
    const QString path = m_chooseFile
                             ? m_chooseFile(this, CTextTable::ToQtFileFilters(Msg(kMsgAllFiles)))
                             : QString();
    if (path.isEmpty())
        return;
    m_path.clear();
    m_lines.clear();
    // The whole file is read before anything runs: a script that cannot be read to its end
    // runs no line at all. The stock's own file is no script and is not opened (see
    // HeldDatabaseFiles::Contains).
    QFile file(path);
    QByteArray bytes;
    const bool read = !HeldDatabaseFiles::Contains(path) && file.open(QIODevice::ReadOnly) &&
                      (bytes = file.readAll(), true) && file.error() == QFileDevice::NoError;
    if (!read) {
        CServices::Messages().Show(Msg(kMsgCannotOpen), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        EndDialog(IDCANCEL);
        return;
    }
    m_path = path;
    m_lines = SplitLines(DatenTxt::Decode(bytes));
    const bool english = m_pLogIn && m_pLogIn->Sprache == 2;
    const QString frame = english ? QStringLiteral("%s of %s") : QStringLiteral("%s von %s");
    SetDlgItemText(IDC_AUSFUEHRUNG, CTextTable::Format(frame, {DlgText(kTxtFrame), path}));
    SetDlgItemText(IDC_FORTSCHRITT, QString());
    // The report of an earlier script is not this one's.
    SetDlgItemText(IDC_BERICHT, QString());
    EnableDlgItem(IDOK, true);
}

void CDlgSqlSkript::OnOK() {
    using namespace DlgSqlSkriptLocal;
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    if (!db || !IsDlgItemEnabled(IDOK))
        return;
    m_report.clear();
    int failed = 0;
    {
        CWaitCursor wait;
        // A line that fails is the script's fault: the report names it with the driver's
        // message, and no box asks to mail it to the makers.
        const CExDatabase::FailuresToCaller failures(db);
        const QString progress = DlgText(kTxtProgress);
        for (int i = 0; i < m_lines.size(); ++i) {
            const QString number = QString::number(i + 1);
            db->TakeLastReport();
            // Autocommit: each line is committed on its own, and a failed one undoes only
            // itself, on PostgreSQL too.
            int32_t count = -1;
            bool query = false;
            QList<QStringList> rows;
            if (db->SQL_ExecuteAny(m_lines[i], &count, &query, &rows, kShownRows,
                                   QStringLiteral("ExDatabase::SQL_Execute"))) {
                // A query's rows follow its line, one a line, their columns after a tab each.
                if (query)
                    m_report << (count == 1 ? CTextTable::Format(DlgText(kTxtLineReadOne), {number})
                                            : CTextTable::Format(DlgText(kTxtLineRead),
                                                                 {number, QString::number(count)}));
                else
                    m_report << (count == 1 ? CTextTable::Format(DlgText(kTxtLineDoneOne), {number})
                                            : CTextTable::Format(DlgText(kTxtLineDone),
                                                                 {number, QString::number(count)}));
                for (const QStringList& row : rows)
                    m_report << QLatin1Char('\t') + row.join(QLatin1Char('\t'));
            } else {
                ++failed;
                m_report << CTextTable::Format(DlgText(kTxtLineFailed),
                                               {number, OneLine(db->TakeLastReport())});
            }
            SetDlgItemText(IDC_FORTSCHRITT, CTextTable::Format(progress, {number}));
            // Painted at once: the run keeps the event loop waiting until its end.
            if (QWidget* line = GetDlgItem(IDC_FORTSCHRITT))
                line->repaint();
        }
    }
    db->CopyListToClipboard(m_report);
    // Shown in the dialog too: the clipboard is easily overwritten, and a query's rows are
    // what its line was run for.
    SetDlgItemText(IDC_BERICHT, m_report.join(QLatin1Char('\n')));
    EnableDlgItem(IDOK, false);
    const QString summary =
        m_lines.size() == 1
            ? CTextTable::Format(DlgText(kTxtReportDoneOne), {QString::number(failed)})
            : CTextTable::Format(DlgText(kTxtReportDone),
                                 {QString::number(m_lines.size()), QString::number(failed)});
    CServices::Messages().Show(Msg(kMsgExecuted) + QStringLiteral("\n\n") + summary,
                               MessageButtons::Ok,
                               failed ? MessageIcon::Exclamation : MessageIcon::Information);
}

bool CDlgSqlSkript::OnHelpInfo() {
    const int file = m_pLogIn ? qMax(0, m_pLogIn->Sprache - 1) : 0;
    ShowHelpTopic(file, QStringLiteral("::/udsqlimp.htm"));
    return true;
}
