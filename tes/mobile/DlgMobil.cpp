#include "DlgMobil.h"

#include "DsnEnumerator.h"
#include "FileDialog.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OdbcResult.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "templates/MobilTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DlgMobilLocal {

using namespace MobilTemplate;

enum DlgText6 {
    kTxtCancel = 254,
    kTxtStatusFrame = 255,
    kTxtStatusOut = 256,
    kTxtChoicesFound = 257,
    kTxtChoicesNotFound = 258,
    kTxtStatusNone = 260,
    kTxtCheckOutNote = 261,
    kTxtCheckOutWarning = 262,
    kTxtCheckedOut = 263,
    kTxtCreate = 264,
    kTxtSynchronise = 265,
    kTxtDiscard = 266,
    kTxtLogOff = 267,
    kTxtNoteFrame = 268,
    kTxtBrowse = 270,
    kTxtProgressFrame = 271,
};

enum DlgText4 {
    kTxtPath = 182,
    kTxtSchemeName = 215,        // + scheme
    kTxtSchemeDescription = 220, // + scheme
};

enum Msg {
    kMsgDiscard = 899,
    kMsgCopyOut = 900,
    kMsgReport = 914,
    kMsgFileFilter = 1134,
};

constexpr int kMenuCaption = 129;

// The check-out time while a copy is out, else empty.
QString CheckedOutAt(const CLogIn& login) {
    QString text = login.MobilInUse2;
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

} // namespace DlgMobilLocal

using namespace DlgMobilLocal;

CDlgMobil::CDlgMobil(QWidget* parent) : CTesDialog(MobilTemplate::kTemplate, parent) {
    MapNotify(IDC_DURCHSUCHEN, Notify::Clicked, &CDlgMobil::OnBrowse);
    MapNotify(IDC_VERWERFEN, Notify::Clicked, &CDlgMobil::OnDiscard);
    m_chooseFile = [this](const QString& proposal, const QStringList& filters) {
        CFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("db"));
        dialog.setNameFilters(filters);
        dialog.setDirectory(ProposedFolder());
        dialog.selectFile(proposal);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
}

CDlgMobil::~CDlgMobil() = default;

QString CDlgMobil::ProposedFileName(const QString& mobileKey) {
    return mobileKey + QStringLiteral(".db");
}

QString CDlgMobil::ProposedFolder() {
    // A missing folder would leave the dialog in the program's working folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool CDlgMobil::DataSourceFound(const QString& name) {
    CDsnEnumerator dsns;
    for (QString dsn = dsns.First(CDsnEnumerator::All); OdbcResult::Success(dsns.LastReturnCode());
         dsn = dsns.Next())
        if (dsn == name)
            return true;
    return false;
}

CTextTable* CDlgMobil::Texts() const {
    return m_pDoc ? m_pDoc->Texts() : nullptr;
}

bool CDlgMobil::OnInitDialog() {
    CTesDialog::OnInitDialog();
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    if (!login || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_bNoCopy = CheckedOutAt(*login).isEmpty();
    m_bDsnFound = false;
    if (!m_bNoCopy) {
        CServices::Messages().Show(Texts()->GetMsgText(kMsgCopyOut));
        m_bDsnFound = DataSourceFound(login->GetMobilSemaphore());
    }
    EnableDlgItem(IDC_DURCHSUCHEN, m_bNoCopy);
    EnableDlgItem(IDC_VERWERFEN, !m_bNoCopy);
    EnableDlgItem(IDOK, !m_bNoCopy && m_bDsnFound);
    SetHelpTopic(Texts()->GetLanguage() - 1, QStringLiteral("::/avmobil.htm"));
    UpdateTexts();
    return true;
}

void CDlgMobil::UpdateTexts() {
    CTextTable* t = Texts();
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    if (!t || !login)
        return;
    auto caption = [t](int number) { return CTextTable::ToWidgetCaption(t->GetDlgText6(number)); };
    SetWindowText(t->GetMenuText(kMenuCaption));
    SetDlgItemText(IDC_STATUS_RAHMEN, caption(kTxtStatusFrame));
    SetDlgItemText(IDC_DURCHSUCHEN, caption(kTxtBrowse));
    SetDlgItemText(IDC_FORTSCHRITT, QString());
    SetDlgItemText(IDC_FORTSCHRITT_RAHMEN, caption(kTxtProgressFrame));
    SetDlgItemText(IDC_VERWERFEN, caption(kTxtDiscard));
    SetDlgItemText(IDC_HINWEIS_RAHMEN, caption(kTxtNoteFrame));

    const int scheme = login->MobilSchema;
    const QString name = t->GetDlgText4(kTxtSchemeName + scheme);
    const QString description = t->GetDlgText4(kTxtSchemeDescription + scheme);
    if (m_bNoCopy) {
        SetDlgItemText(IDOK, caption(kTxtCreate));
        SetDlgItemText(IDCANCEL, caption(kTxtCancel));
        SetDlgItemText(IDC_STATUS,
                       CTextTable::Format(t->GetDlgText6(kTxtStatusNone), {name, description}));
        SetDlgItemText(IDC_HINWEIS, t->GetDlgText6(kTxtCheckOutNote) + QStringLiteral("\n\n") +
                                        t->GetDlgText6(kTxtCheckOutWarning));
    } else {
        ShowDlgItem(IDC_DURCHSUCHEN, false);
        SetDlgItemText(IDOK, caption(kTxtSynchronise));
        SetDlgItemText(IDCANCEL, caption(kTxtLogOff));
        SetDlgItemText(IDC_STATUS,
                       CTextTable::Format(t->GetDlgText6(kTxtStatusOut),
                                          {name, description, login->GetMobilSemaphore(),
                                           QString::number(login->MobilAnzahl)}));
        SetDlgItemText(IDC_HINWEIS,
                       t->GetDlgText6(m_bDsnFound ? kTxtChoicesFound : kTxtChoicesNotFound));
    }
}

void CDlgMobil::OnBrowse() {
    CTextTable* t = Texts();
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    if (!t || !login || !m_bNoCopy)
        return;
    m_strPath = m_chooseFile(ProposedFileName(login->GetMobilSemaphore()),
                             CTextTable::ToQtFileFilters(t->GetMsgText(kMsgFileFilter)));
    SetDlgItemText(IDC_PFAD, CTextTable::Format(t->GetDlgText4(kTxtPath), {m_strPath}));
    EnableDlgItem(IDOK, !m_strPath.isEmpty());
}

void CDlgMobil::ShowProgress(const QString& name) {
    // The pattern is the same in both languages.
    SetProgressLine(name + QStringLiteral(" werden exportiert..."));
}

void CDlgMobil::AddressStep(const QString& line) {
    SetProgressLine(line);
}

void CDlgMobil::SetProgressLine(const QString& text) {
    SetDlgItemText(IDC_FORTSCHRITT, text);
    // The run holds the event loop: the line is painted now or never.
    if (QWidget* line = GetDlgItem(IDC_FORTSCHRITT); line && line->isVisible())
        line->repaint();
}

void CDlgMobil::OnOK() {
    if (!m_pDoc || !IsDlgItemEnabled(IDOK))
        return;
    if (m_bNoCopy)
        CheckOut();
    else
        CheckIn();
}

void CDlgMobil::CheckOut() {
    if (m_strPath.isEmpty())
        return;
    CMobilDocument::RunResult result;
    {
        CWaitCursor wait;
        result = m_pDoc->CheckOut(m_strPath, this);
    }
    if (result == CMobilDocument::RunResult::Done) {
        CServices::Messages().Show(Texts()->GetDlgText6(kTxtCheckedOut));
        // The copy is out now: the user works on it from here on.
        m_bNoCopy = false;
        OnCancel();
        return;
    }
    EndDialog(IDOK);
}

void CDlgMobil::CheckIn() {
    CMobilDocument::RunResult result;
    {
        CWaitCursor wait;
        result = m_pDoc->CheckIn(this);
    }
    m_bNoCopy = false;
    // Also when the copy stays out: the report says what came in and what did not.
    if (result == CMobilDocument::RunResult::Done || result == CMobilDocument::RunResult::Kept)
        CServices::Messages().Show(Texts()->GetMsgText(kMsgReport));
    EndDialog(IDOK);
}

void CDlgMobil::OnDiscard() {
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    if (!login || m_bNoCopy)
        return;
    const QString question =
        CTextTable::Format(Texts()->GetMsgText(kMsgDiscard), {CheckedOutAt(*login)});
    if (CServices::Messages().Show(question, MessageButtons::YesNo, MessageIcon::Question) != IDYES)
        return;
    {
        CWaitCursor wait;
        m_pDoc->Discard();
    }
    EndDialog(IDOK);
}

void CDlgMobil::OnCancel() {
    if (!m_bNoCopy && m_pDoc)
        m_pDoc->Logout();
    EndDialog(IDCANCEL);
}
