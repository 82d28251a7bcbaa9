/*
 * Lets the user pick one attribute from a list and has CIOAttribute extend the dialog's own
 * attribute by it. OnInitDialog fills the list box and m_numbers together, so a list row is also
 * the index into m_numbers. Selecting a row enables the button; pressing it runs the extension and
 * clears the selection for the next one. The IO object belongs to the caller and must outlive the
 * dialog.
 */
#include "DlgAttributErweitern.h"

#include "TesCommonStruct.h"
#include "TesListBox.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/IOAttribute.h"
#include "templates/AttributeTemplate.h"

#include <QListWidgetItem>

CDlgAttributErweitern::CDlgAttributErweitern(const CAttribut& attribute, CIOAttribute* pIO,
                                             QWidget* parent)
    : CPresetdeskDialog(AttributeTemplate::kExtend, "::/pdattr.htm", parent),
      m_attribute(attribute), m_pIO(pIO) {
    using namespace AttributeTemplate;
    MapNotify(IDC_ATTRIBUTE, Notify::SelChange, &CDlgAttributErweitern::OnSelChange);
    MapNotify(IDC_ERWEITERN_JETZT, Notify::Clicked, &CDlgAttributErweitern::OnErweitern);
}

bool CDlgAttributErweitern::OnInitDialog() {
    using namespace AttributeTemplate;
    CTesDialog::OnInitDialog();
    if (!m_pIO || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    SetCaptions(243, {{IDC_ERWEITERN_JETZT, 245}, {IDCANCEL, 246}});
    SetDlgItemText(IDC_ERWEITERT, StripBlanked(m_attribute.AttrBez) + Msg(84));
    auto* list = Item<CTesListBox>(IDC_ATTRIBUTE);
    QList<int32_t> numbers, levels, onceOnly;
    QStringList names;
    m_pIO->List1(&numbers, &names, &levels, &onceOnly);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // The attribute cannot extend itself.
        if (numbers.at(i) == m_attribute.ATTRNR)
            continue;
        // Name and number are added together after the skip above, so row n of the list stays
        // entry n of m_numbers.
        list->AddString(StripBlanked(names.at(i)));
        m_numbers << numbers.at(i);
    }
    EnableDlgItem(IDC_ERWEITERN_JETZT, false);
    return true;
}

void CDlgAttributErweitern::OnSelChange() {
    using namespace AttributeTemplate;
    auto* list = Item<CTesListBox>(IDC_ATTRIBUTE);
    const int row = list->GetCurSel();
    if (row < 0 || row >= m_numbers.size())
        return;
    // A record of its own: the editor's still holds the attribute its form shows.
    CAttribut chosen;
    m_pIO->Read(m_numbers.at(row), &chosen);
    if (QListWidgetItem* item = list->item(row))
        item->setToolTip(m_pIO->CreatedText(chosen, true));
    EnableDlgItem(IDC_ERWEITERN_JETZT, true);
    GotoDlgCtrl(IDC_ATTRIBUTE);
}

void CDlgAttributErweitern::OnErweitern() {
    using namespace AttributeTemplate;
    auto* list = Item<CTesListBox>(IDC_ATTRIBUTE);
    const int row = list->GetCurSel();
    if (row < 0 || row >= m_numbers.size())
        return;
    {
        const CWaitCursor wait;
        CAttribut extended;
        // m_attribute is the copy taken when the dialog was built; Expand gets the record as
        // stored now, which matters after an earlier extension in the same session.
        m_pIO->Read(m_attribute.ATTRNR, &extended);
        m_pIO->Expand(extended, m_pLogIn, m_numbers.at(row), CIOAttribute::ExpandOnto, nullptr);
    }
    EnableDlgItem(IDC_ERWEITERN_JETZT, false);
    // Without a selected row the range check above turns a further call away until the user picks
    // again.
    list->SetCurSel(-1);
}
