/*
 * Shows the stored label definitions in a three-column list and reports the selected one to
 * m_pCaller. OnInitDialog sets up the columns and calls FillList, which appends each label's
 * number to m_labels as it inserts the row, so a row index is also an index into m_labels.
 * FillList asks the caller for its current label to preselect it, and done() hands the choice back
 * through LabelChosen.
 */
#include "DlgEtikettZuweisen.h"

#include "LabelRows.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TesListCtrl.h"
#include "WaitCursor.h"
#include "output/IOEtiketten.h"
#include "templates/EtikettZuweisenTemplate.h"

#include <QTreeWidgetItem>

namespace {

namespace zuweisen {

using namespace EtikettZuweisenTemplate;

enum DlgText { kTxtCaption = 0, kTxtOk = 1, kTxtCancel = 2 };
enum Msg { kMsgKindSize = 174, kMsgColumnsRows = 630, kMsgName = 235 };

constexpr int kTextLimit = 100;

} // namespace zuweisen

} // namespace

CDlgEtikettZuweisen::CDlgEtikettZuweisen(QWidget* parent)
    : CPresetdeskDialog(EtikettZuweisenTemplate::kTemplate, "::/pdaform.htm", parent) {}

CDlgEtikettZuweisen::~CDlgEtikettZuweisen() = default;

bool CDlgEtikettZuweisen::OnInitDialog() {
    using namespace zuweisen;
    CTesDialog::OnInitDialog();
    if (!DB1() || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    CWaitCursor wait;
    m_io = std::make_unique<CIOEtiketten>(DB1());
    SetTexts();
    auto* list = Item<CTesListCtrl>(IDC_ETIKETTEN);
    list->setRootIsDecorated(false);
    list->setIconSize(QSize(16, 16));
    list->SetImageList(LabelRows::KindIcons());
    list->SetWhiteBackground();
    list->InsertColumn(0, Msg(kMsgKindSize), 150);
    list->InsertColumn(1, Msg(kMsgColumnsRows), 100, Qt::AlignHCenter);
    list->InsertColumn(2, Msg(kMsgName), 220);
    FillList();
    return true;
}

void CDlgEtikettZuweisen::SetTexts() {
    using namespace zuweisen;
    SetCaptions(kTxtCaption, {{IDOK, kTxtOk}, {IDCANCEL, kTxtCancel}});
}

void CDlgEtikettZuweisen::FillList() {
    using namespace zuweisen;
    auto* list = Item<CTesListCtrl>(IDC_ETIKETTEN);
    list->DeleteAllItems();
    m_labels.clear();
    for (const CEtikett& label : m_io->ReadAllLabels()) {
        // ENDLOS is -1 for continuous forms, and USERNR is -1 for a sheet that belongs to all
        // users; both decide the icon of the row.
        const bool continuous = label.ENDLOS == -1;
        const int row = list->InsertItem(-1, LabelRows::SizeText(label.XBREITE, label.YBREITE),
                                         LabelRows::ImageOf(continuous, label.USERNR != -1));
        list->SetItemText(
            row, 1, LabelRows::LayoutText(continuous, label.ANZSPALTEN, label.ZEILENPROSEITE));
        list->SetItemText(row, 2, StripBlanked(label.BEZ));
        if (QTreeWidgetItem* item = list->topLevelItem(row))
            item->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
        m_labels << uint32_t(label.LABELNR);
    }
    // Stays -1, with nothing preselected, when there is no caller or its label is not among those
    // read. The selection made here counts as a choice in done() even if the user never touches
    // the list.
    const int current = m_pCaller ? int(m_labels.indexOf(uint32_t(m_pCaller->CurrentLabel()))) : -1;
    if (current >= 0) {
        list->SetSelected(current, true);
        list->scrollToItem(list->topLevelItem(current));
    }
}

void CDlgEtikettZuweisen::done(int result) {
    using namespace zuweisen;
    // OK or Cancel alike: a selected row is the choice.
    const auto* list = Item<CTesListCtrl>(IDC_ETIKETTEN);
    const int row = list ? list->GetNextSelected(-1) : -1;
    // If OnInitDialog gave up before filling the list, m_labels is empty and the range check keeps
    // the caller's label. The text passed on is column 0, the size.
    if (m_pCaller && row >= 0 && row < m_labels.size())
        m_pCaller->LabelChosen(int(m_labels.at(row)), list->GetItemText(row, 0).left(kTextLimit));
    CTesDialog::done(result);
}
