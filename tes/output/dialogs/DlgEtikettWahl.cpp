/*
 * Fills a list with label definitions from the database, keeps the one the user picks together
 * with a copies count, and on OK writes both to the label preview. m_labelNumbers links a list row
 * to its record by index, so rows and numbers are added in step. A click, a double click or a move
 * of the selection reads the record afresh into m_Etikett and sets the copies back to 1. The
 * preview stays untouched until the copies count has passed its range check.
 */
#include "DlgEtikettWahl.h"

#include "LabelPreview.h"
#include "LabelRows.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OutputDialogDocument.h"
#include "Services.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "output/IOEtiketten.h"
#include "templates/EtikettWahlTemplate.h"

#include <QFontMetrics>
#include <QTreeWidgetItem>

#include <cmath>
#include <cstdlib>

namespace {

// The text of a copies count that is no number or out of range, by language.
constexpr const char* kRangeMessage[] = {"Geben Sie eine ganze Zahl zwischen %d und %d ein.",
                                         "Please enter an integer between %d and %d."};

// Rounds a * b / c to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c) {
    // Working in double keeps a * b from overflowing int, and a zero divisor gives -1. With a =
    // -13, b = 72 and c = 96 the quotient is -9.75 and the result -10.
    return c == 0 ? -1 : int(std::lround(double(a) * b / c));
}

} // namespace

CDlgEtikettWahl::CDlgEtikettWahl(QWidget* parent)
    : CTesDialog(EtikettWahlTemplate::kTemplate, parent) {
    MapNotify(IDC_LISTE, Notify::Clicked, &CDlgEtikettWahl::OnClick);
    MapNotify(IDC_LISTE, Notify::DoubleClicked, &CDlgEtikettWahl::OnDblClick);
    MapNotify(IDC_LISTE, Notify::SelChange, &CDlgEtikettWahl::OnSelChange);
}

CDlgEtikettWahl::~CDlgEtikettWahl() = default;

QStringList CDlgEtikettWahl::RowTexts(const CEtikett& label, int dpiY) {
    const QString size = LabelRows::SizeText(label.XBREITE, label.YBREITE);
    const QString layout =
        LabelRows::LayoutText(label.ENDLOS == -1, label.ANZSPALTEN, label.ZEILENPROSEITE);
    // A positive height is the cell height; either way the size shown is positive.
    const int points = std::abs(MulDiv(label.LFHEIGHT, 72, dpiY));
    // One pass: a "%" in the face name stays text.
    const QString font =
        QStringLiteral(" %1 %2 Pt.").arg(label.LFFACENAME, QString::number(points));
    // Each text goes into the column of its index, so this order has to match the columns table in
    // FillList.
    return {size, layout, label.BEZ, label.PRINTER, font};
}

int CDlgEtikettWahl::ImageOf(const CEtikett& label) {
    // The number -1 stands for "continuous" in ENDLOS but for "shared" in USERNR. In an
    // administrator's list another user's label therefore also gets the image of an own one.
    return LabelRows::ImageOf(label.ENDLOS == -1, label.USERNR != -1);
}

bool CDlgEtikettWahl::OnInitDialog() {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (texts) {
        SetWindowText(texts->GetDlgText6(36));
        SetDlgItemText(IDC_KOPIEN_TEXT, CTextTable::ToWidgetCaption(texts->GetDlgText6(37)));
        SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(texts->GetDlgText6(38)));
        SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(texts->GetDlgText6(39)));
    }
    // Has to exist before FillList runs, which otherwise leaves the list without rows.
    if (m_pIOLogIn)
        m_pIOEtiketten = std::make_unique<CIOEtiketten>(m_pIOLogIn->GetDB1());
    // Until a row is chosen, OK hands over only the copies and leaves the preview's definition
    // alone.
    m_bChosen = false;
    m_nKopien = 1;
    CTesDialog::OnInitDialog();
    FillList();
    const int helpFile = m_pLogIn && m_pLogIn->UserNr != 0 ? m_pLogIn->Sprache - 1 : 0;
    SetHelpTopic(helpFile, QStringLiteral("::/avause.htm"));
    return false;
}

void CDlgEtikettWahl::FillList() {
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    // While this is set, OnSelChange ignores the selection made below, so showing the preview's
    // present label does not count as a choice.
    m_bFilling = true;
    list->DeleteAllItems();
    list->setIconSize(QSize(16, 16));
    list->SetImageList(LabelRows::KindIcons());
    list->SetWhiteBackground();

    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    const auto title = [texts](int number) {
        return texts ? texts->GetMsgText(number) : QString();
    };
    // Columns are added only while there are none, so filling the list again does not double them.
    if (list->GetColumnCount() == 0) {
        const struct {
            int text;
            int width;
            Qt::Alignment alignment;
        } columns[] = {{174, 120, Qt::AlignLeft},
                       {630, 50, Qt::AlignHCenter},
                       {235, 150, Qt::AlignLeft},
                       {339, 160, Qt::AlignLeft},
                       {591, 150, Qt::AlignLeft}};
        // A column is at least as wide as its title ("Spalten/Zeilen" does not fit 50 pixels).
        const QFontMetrics metrics(list->font());
        for (int i = 0; i < int(std::size(columns)); ++i) {
            const QString text = title(columns[i].text);
            // The 16 pixels are a margin: a title 60 pixels wide turns the 50 pixel column into
            // one of 76.
            list->InsertColumn(i, text,
                               qMax(columns[i].width, metrics.horizontalAdvance(text) + 16),
                               columns[i].alignment);
        }
    }

    m_labelNumbers.clear();
    if (m_pIOEtiketten && m_pLogIn) {
        QList<uint32_t> numbers;
        if (m_pLogIn->Admin)
            m_pIOEtiketten->ListIdsAll(&numbers);
        else
            m_pIOEtiketten->ListIds(&numbers, m_pLogIn->UserNr);
        const int dpiY = logicalDpiY();
        // One record serves all rounds. Comparing LABELNR with the number asked for also rejects
        // values left over from the round before.
        CEtikett label;
        for (uint32_t number : numbers) {
            m_pIOEtiketten->ReadLabel(int(number), &label);
            // A definition deleted since the list was read has no row.
            if (label.LABELNR != int32_t(number))
                continue;
            const int row = list->InsertItem(-1, QString(), ImageOf(label));
            const QStringList cells = RowTexts(label, dpiY);
            for (int column = 0; column < cells.size(); ++column)
                list->SetItemText(row, column, cells[column]);
            if (QTreeWidgetItem* item = list->topLevelItem(row))
                item->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
            // Appended only when a row was inserted, which keeps a number's index equal to its row
            // even after a skipped definition.
            m_labelNumbers << number;
        }
    }

    // A label that is not in the list gives -1, and then no row is selected.
    const int current =
        m_pFrame ? int(m_labelNumbers.indexOf(uint32_t(m_pFrame->LabelDefinition().LABELNR))) : -1;
    if (current >= 0) {
        list->SetSelected(current, true);
        list->scrollToItem(list->topLevelItem(current));
    }
    list->setFocus();
    m_bFilling = false;
    ShowCopies(1);
}

void CDlgEtikettWahl::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_KOPIEN, m_nKopien);
    if (!pDX->m_bSaveAndValidate)
        return;
    // A text that is no number is caught by the failed id, a number outside 1 to 100 by the
    // comparisons.
    if (pDX->FailedId() == IDC_KOPIEN || m_nKopien < MinKopien || m_nKopien > MaxKopien) {
        CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
        // The comparison yields the index into kRangeMessage: language 2 gives 1, the English
        // text, any other gives 0. The text table's language goes before that of the logon.
        const int language = (texts ? texts->GetLanguage() : m_pLogIn ? m_pLogIn->Sprache : 1) == 2;
        CServices::Messages().Show(
            CTextTable::Format(QString::fromUtf8(kRangeMessage[language]),
                               {QString::number(MinKopien), QString::number(MaxKopien)}),
            MessageButtons::Ok, MessageIcon::Exclamation);
        // OnOK relies on this failure to keep the dialog open and the preview unchanged.
        pDX->Fail();
    }
}

void CDlgEtikettWahl::OnOK() {
    if (!UpdateData(true))
        return;
    if (m_pFrame) {
        if (m_bChosen)
            m_pFrame->LabelDefinition() = m_Etikett;
        m_pFrame->SetCopies(m_nKopien);
    }
    EndDialog(IDOK);
}

int CDlgEtikettWahl::SelectedRow() const {
    const int row = Item<CTesListCtrl>(IDC_LISTE)->GetNextSelected(-1);
    // A row without a label number counts as no row, so ChooseRow can use the result as an index
    // after testing only for a negative value.
    return row >= 0 && row < m_labelNumbers.size() ? row : -1;
}

void CDlgEtikettWahl::ChooseRow(int row, bool showTip) {
    if (row < 0 || !m_pIOEtiketten)
        return;
    const uint32_t number = m_labelNumbers[row];
    // Read into a local record first, so that a failed read cannot damage the choice already held
    // in m_Etikett.
    CEtikett label;
    m_pIOEtiketten->Read(int(number), &label, m_pLogIn ? m_pLogIn->UserNr : -1);
    // Deleted meanwhile: the choice stays as it was.
    if (label.LABELNR != int32_t(number))
        return;
    m_Etikett = label;
    m_bChosen = true;
    // A copies count typed before the label was picked is replaced by 1.
    ShowCopies(1);
    if (!showTip)
        return;
    auto* list = Item<CTesListCtrl>(IDC_LISTE);
    const QString tip = m_pIOEtiketten->CreatedText(m_Etikett);
    // The tip belongs to the clicked row only.
    list->SetRowTip(row, tip);
}

void CDlgEtikettWahl::OnClick() {
    ChooseRow(SelectedRow(), true);
}

void CDlgEtikettWahl::OnDblClick() {
    ChooseRow(SelectedRow(), true);
    // ChooseRow returns early when no row is selected or the label is gone; the count is set to 1
    // in that case too before OnOK reads it.
    ShowCopies(1);
    OnOK();
}

// Moving the selection with the keys chooses the label as a click does, so that OK applies
// what the list shows.
void CDlgEtikettWahl::OnSelChange() {
    if (!m_bFilling)
        ChooseRow(SelectedRow(), false);
}

void CDlgEtikettWahl::ShowCopies(int copies) {
    // Member and field are set together because OnOK reads the count back from the field.
    m_nKopien = copies;
    SetDlgItemInt(IDC_KOPIEN, copies);
}
