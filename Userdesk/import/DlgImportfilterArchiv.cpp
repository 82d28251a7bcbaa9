/*
 * Asks for an archive name and returns it in m_strName. The button for archiving follows the text
 * through OnNameChanged, and OnOK applies the same test once more before it stores the name and
 * closes.
 */
#include "DlgImportfilterArchiv.h"

#include "TextTable.h"
#include "filters/ImportFilter.h"
#include "templates/ImportfilterArchivTemplate.h"

namespace DlgImportfilterArchivLocal {

using namespace ImportfilterArchivTemplate;

enum DlgMsg { kMsgCaption = 1170, kMsgLabel = 1171, kMsgArchive = 1172, kMsgCancel = 1173 };

// Removes blanks at the front only: "  A b " becomes "A b ", with the last blank kept.
QString WithoutLeadingBlanks(QString text) {
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

} // namespace DlgImportfilterArchivLocal

CDlgImportfilterArchiv::CDlgImportfilterArchiv(QWidget* parent)
    : CImportDialog(ImportfilterArchivTemplate::kTemplate, parent) {
    MapNotify(ImportfilterArchivTemplate::IDC_NAME, Notify::Changed,
              &CDlgImportfilterArchiv::OnNameChanged);
}

bool CDlgImportfilterArchiv::OnInitDialog() {
    using namespace DlgImportfilterArchivLocal;
    CImportDialog::OnInitDialog();
    if (!Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    SetWindowText(Msg(kMsgCaption));
    SetDlgItemText(IDC_LABEL, Msg(kMsgLabel));
    SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(Msg(kMsgArchive)));
    SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(Msg(kMsgCancel)));
    LimitText(IDC_NAME, CImportFilter::NAMEWidth);
    // The preset name is cut to the width allowed for typing, so a longer one cannot exceed the
    // width of NAME.
    SetDlgItemText(IDC_NAME, m_strName.left(CImportFilter::NAMEWidth));
    OnNameChanged();
    return true;
}

void CDlgImportfilterArchiv::OnNameChanged() {
    using namespace DlgImportfilterArchivLocal;
    EnableDlgItem(IDOK, !WithoutLeadingBlanks(GetDlgItemText(IDC_NAME)).isEmpty());
}

void CDlgImportfilterArchiv::OnOK() {
    using namespace DlgImportfilterArchivLocal;
    const QString name = WithoutLeadingBlanks(GetDlgItemText(IDC_NAME));
    // A name of blanks alone leaves the dialog open and m_strName unchanged, even if OK is reached
    // without the button.
    if (name.isEmpty())
        return;
    m_strName = name;
    EndDialog(IDOK);
}
