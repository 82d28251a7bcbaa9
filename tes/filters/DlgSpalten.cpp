// The column settings: the field list, inserting a column, changing or removing one.

#include "DlgSpalten.h"

#include "DrawListBox.h"
#include "FilterDocument.h"
#include "LogIn.h"
#include "TextTable.h"

#include <QPushButton>

CDlgSpalten::CDlgSpalten(QWidget* parent) : CTesDialog(SpaltenTemplate::kTemplate, parent) {
    MapNotify(IDC_EINFUEGEN, Notify::Clicked, &CDlgSpalten::OnOK);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgSpalten::OnAendern);
}

QWidget* CDlgSpalten::CreateControl(const ControlTemplate& control) {
    if (control.id == IDC_FELDER)
        return new CDrawListBox(CTesListBox::Selection::Single, false, false, this);
    return CTesDialog::CreateControl(control);
}

CDrawListBox* CDlgSpalten::Felder() const {
    return Item<CDrawListBox>(IDC_FELDER);
}

// Builds the text stored for a column: the field number in three digits, then three zeros, so
// field 42 gives "042000". OnInitDialog reads the field back from the first three characters,
// which works only while field numbers stay below 1000.
QString CDlgSpalten::Slot(int field) {
    return QString::asprintf("%03d%03d", field, 0);
}

// Skips a field without a caption. Some callers put a blank in front, so a missing caption arrives
// as "" or as " ". The field number is stored only when the list box took the row, which keeps
// each index in m_fieldMap equal to its row.
void CDlgSpalten::AddRow(const QString& text, uint32_t colour, int field) {
    if (text.isEmpty() || text == QLatin1String(" "))
        return;
    if (Felder()->AddItem(text, colour) >= 0)
        m_fieldMap.append(field);
}

bool CDlgSpalten::OnInitDialog() {
    CTesDialog::OnInitDialog();
    SetHelpTopic(m_pLogIn ? m_pLogIn->Sprache - 1 : 0, QStringLiteral("::/avwahl.htm"));
    // No button stands for Enter: it is the dialog's OK, which inserts, also while "Einfügen"
    // is disabled.
    for (int id : {int(IDC_EINFUEGEN), int(IDC_AENDERN), int(IDCANCEL)}) {
        if (auto* button = Item<QPushButton>(id))
            button->setAutoDefault(false);
    }
    if (!m_pDoc)
        return true;
    CTextTable* texts = m_pDoc->Texts();
    if (texts) {
        SetWindowText(texts->GetDlgText6(125));
        SetDlgItemText(IDC_EINFUEGEN, CTextTable::ToWidgetCaption(texts->GetDlgText6(126)));
        SetDlgItemText(IDC_AENDERN, CTextTable::ToWidgetCaption(texts->GetDlgText6(127)));
        SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(texts->GetDlgText6(128)));
    }
    // Row 0 is always the removal.
    Felder()->AddItem(texts ? texts->GetMsgText(15) : QString(), kRemoveColour);
    // The field loops start at 1, so 0 is free to stand for the removal here.
    m_fieldMap.append(0);

    const QStringList& captions = m_pDoc->FieldCaptions();
    const QStringList& usages = m_pDoc->FieldUsages();
    const QString blank = QStringLiteral(" ");
    // The list fields first, then every field by its kind.
    for (int field = 1; field < 750; ++field) {
        if (usages.value(field).startsWith(QLatin1Char('l')))
            AddRow(blank + captions.value(field), kListColour, field);
    }
    for (int field = 1; field < 750; ++field) {
        const QString caption = captions.value(field);
        // at(0) must not be called on an empty string, so a field without a usage is mapped to the
        // zero character and ends up among the plain ones.
        switch (usages.value(field).isEmpty() ? u'\0' : usages.value(field).at(0).unicode()) {
        case u'a':
            AddRow(caption, kOtherColour, field);
            break;
        case u'k':
            AddRow(blank + caption, kCommColour, field);
            break;
        case u'x':
            AddRow(caption, kSpecialColour, field);
            break;
        // The first loop has listed these already; without this case they would fall to the
        // default and appear twice.
        case u'l':
            break;
        default:
            AddRow(blank + caption, kPlainColour, field);
            break;
        }
    }

    // Preselects the field that the clicked column shows now: "042000" gives 42, whose row is then
    // looked up. An empty slot gives 0, which finds the removal row, and an unlisted field gives
    // -1; the test for a row above 0 leaves both unselected.
    const int column = m_pDoc->ClickedColumn();
    if (column >= 1 && column <= CFilterDocument::kColumnSlots) {
        const int field = m_pDoc->ColumnSlots()[size_t(column - 1)].left(3).toInt();
        const int row = m_fieldMap.indexOf(field);
        if (row > 0)
            Felder()->SetCurSel(row);
    }
    EnableDlgItem(IDC_EINFUEGEN, m_pDoc->ColumnCount() < CFilterDocument::kColumnSlots);
    return true;
}

int CDlgSpalten::SelectedField() const {
    const int row = Felder() ? Felder()->GetCurSel() : -1;
    return row >= 0 ? m_fieldMap.value(row) : 0;
}

void CDlgSpalten::OnOK() {
    const int field = SelectedField();
    if (m_pDoc && field != 0) {
        const int n = m_pDoc->ColumnCount();
        const int c = m_pDoc->ClickedColumn();
        // The right-clicked column lies within the list or just behind its end.
        if (n < CFilterDocument::kColumnSlots && c >= 1 && c <= n + 1) {
            auto& columns = m_pDoc->ColumnSlots();
            auto& widths = m_pDoc->ColumnWidths();
            // Runs from the end backwards so that no slot is overwritten before it has been
            // copied. With n = 4 and c = 2, index 3 goes to 4, 2 to 3 and 1 to 2, which frees
            // index 1 for the new column. With c = n + 1 nothing moves.
            for (int i = n; i >= c; --i) {
                columns[size_t(i)] = columns[size_t(i - 1)];
                widths[size_t(i)] = widths[size_t(i - 1)];
            }
            columns[size_t(c - 1)] = Slot(field);
            // The width found here belongs to the column that has just moved on, so the new one
            // must not keep it.
            widths[size_t(c - 1)] = -1;
            // The columns have moved: none is sorted any more.
            m_pDoc->ClearSortedColumn();
        }
    }
    EndDialog(0);
}

void CDlgSpalten::OnAendern() {
    if (m_pDoc) {
        const int field = SelectedField();
        const int c = m_pDoc->ClickedColumn();
        // The document finds the clicked column itself when it removes it; a change only
        // overwrites the slot, so the other columns stay where they are.
        if (field == 0) {
            m_pDoc->OnSpalteEntfernen();
        } else if (c >= 1 && c <= CFilterDocument::kColumnSlots) {
            m_pDoc->ColumnSlots()[size_t(c - 1)] = Slot(field);
            m_pDoc->ColumnWidths()[size_t(c - 1)] = -1;
        }
    }
    EndDialog(0);
}
