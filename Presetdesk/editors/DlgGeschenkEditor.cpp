/*
 * Runs the common part of an editor that lists named rows and adds, changes or deletes them, while
 * derived classes supply the table access and the two value fields. Opening calls Open, then Lock,
 * sets up the columns, and calls PrepareFields before the first fill. A click stores the row in
 * m_nClicked and has the derived class load its record; the buttons then act on that state. After
 * each add, change or delete call FillList rebuilds the list and resets the state. m_keys runs
 * parallel to the list lines.
 */
#include "DlgGeschenkEditor.h"

#include "MessageBox.h"
#include "Services.h"
#include "TesListCtrl.h"
#include "templates/GeschenkTemplates.h"

#include <QFontMetrics>
#include <QTreeWidgetItem>

namespace {

constexpr int kMsgGiftReallyDo = 78;

// Only the front is trimmed: "  Ball " becomes "Ball ", and a text of nothing but blanks becomes
// empty, which OnNeu and OnAendern turn down.
QString WithoutLeadingSpace(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

} // namespace

namespace GT = GeschenkTemplates;

CDlgGeschenkEditor::CDlgGeschenkEditor(const DialogTemplate& dialogTemplate,
                                       const EditorTexts& texts, QWidget* parent)
    : CPresetdeskDialog(dialogTemplate, "::/pdgv.htm", parent), m_texts(texts) {
    // The click is turned into a row number here; without a current item it becomes -1, which
    // OnClickList takes as a click beside the rows.
    MapNotify(GT::IDC_LISTE, Notify::Clicked, [this] {
        auto* list = Item<CTesListCtrl>(GT::IDC_LISTE);
        QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
        OnClickList(item ? list->indexOfTopLevelItem(item) : -1);
    });
    MapNotify(GT::IDC_NAME, Notify::Changed, &CDlgGeschenkEditor::OnChangeName);
    MapNotify(GT::IDC_NEU, Notify::Clicked, &CDlgGeschenkEditor::OnNeu);
    MapNotify(GT::IDC_AENDERN, Notify::Clicked, &CDlgGeschenkEditor::OnAendern);
    MapNotify(GT::IDC_LOESCHEN, Notify::Clicked, &CDlgGeschenkEditor::OnLoeschen);
}

bool CDlgGeschenkEditor::OnInitDialog() {
    CTesDialog::OnInitDialog();
    // Open stands last because it works on the connection tested first; Lock below in turn needs
    // what Open has set up.
    if (!DB1() || !m_pLogIn || !Texts() || !Open()) {
        EndDialog(IDCANCEL);
        return false;
    }
    // The lock has told the user who holds the table.
    if (Lock() != 1) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_bLocked = true;
    SetCaptions(m_texts.caption, {{GT::IDC_NEU, m_texts.neu},
                                  {GT::IDC_AENDERN, m_texts.aendern},
                                  {GT::IDC_LOESCHEN, m_texts.loeschen},
                                  {IDCANCEL, m_texts.abbrechen}});
    auto* list = Item<CTesListCtrl>(GT::IDC_LISTE);
    list->setRootIsDecorated(false);
    list->SetWhiteBackground();
    // A column is at least as wide as its title.
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < 3; ++i) {
        const Column& column = m_texts.columns[i];
        const QString title = Msg(column.message);
        // The 16 pixels are added to the title only: a title 70 pixels wide in a column of 76
        // gives 86, one of 40 leaves it at 76.
        list->InsertColumn(i, title, qMax(column.width, metrics.horizontalAdvance(title) + 16),
                           column.align);
    }
    LimitText(GT::IDC_NAME, kNameLimit);
    // The opening call has to come before FillList, which calls PrepareFields again for the empty
    // state and counts on the fields being set up.
    PrepareFields(true);
    FillList();
    GotoDlgCtrl(GT::IDC_NAME);
    return false;
}

void CDlgGeschenkEditor::FillList() {
    auto* list = Item<CTesListCtrl>(GT::IDC_LISTE);
    list->DeleteAllItems();
    m_keys.clear();
    QList<uint32_t> keys;
    ListKeys(&keys);
    for (uint32_t key : keys) {
        QStringList columns;
        // A row deleted since the keys were read has no line.
        if (!ReadRow(int(key), &columns))
            continue;
        const int line = list->InsertItem(-1, columns.value(0));
        list->SetItemText(line, 1, columns.value(1));
        list->SetItemText(line, 2, columns.value(2));
        // The key is added only after its line, so a skipped row leaves no gap and m_keys.at(line)
        // belongs to that line.
        m_keys << key;
    }
    SetDlgItemText(GT::IDC_NAME, QString());
    PrepareFields(false);
    // Both marks of the clicked row are dropped, since its line number and record may no longer
    // fit the new list.
    m_nClicked = -1;
    m_bHasRecord = false;
    // Clearing the name has just enabled "Neu" again through its change notification.
    EnableDlgItem(GT::IDC_AENDERN, false);
    EnableDlgItem(GT::IDC_LOESCHEN, false);
    EnableDlgItem(GT::IDC_NEU, false);
    EntryTaken();
}

void CDlgGeschenkEditor::OnChangeName() {
    // Blanks count as text here; "Neu" then does nothing.
    EnableDlgItem(GT::IDC_NEU, !GetDlgItemText(GT::IDC_NAME).isEmpty());
}

void CDlgGeschenkEditor::OnClickList(int row) {
    auto* list = Item<CTesListCtrl>(GT::IDC_LISTE);
    // A line with an empty name is treated like a click beside the rows.
    if (row < 0 || row >= m_keys.size() || list->GetItemText(row, 0).isEmpty()) {
        // "Löschen" keeps the row clicked before.
        m_nClicked = -1;
        EnableDlgItem(GT::IDC_AENDERN, false);
        return;
    }
    m_nClicked = row;
    m_bHasRecord = true;
    // The derived class loads its record here; ModifyTyped and DeleteClicked later work on that
    // record and get no key of their own.
    ShowClicked(int(m_keys.at(row)));
    EnableDlgItem(GT::IDC_AENDERN, true);
    EnableDlgItem(GT::IDC_LOESCHEN, true);
    EnableDlgItem(GT::IDC_NEU, true);
    EntryTaken();
}

QString CDlgGeschenkEditor::TypedName() const {
    return WithoutLeadingSpace(GetDlgItemText(GT::IDC_NAME));
}

int CDlgGeschenkEditor::RowOfName(const QString& name) const {
    const auto* list = Item<CTesListCtrl>(GT::IDC_LISTE);
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// Only moves the selection to the row. m_nClicked and the loaded record stay, so a following
// "Ändern" still means the row clicked before.
void CDlgGeschenkEditor::Highlight(int row) {
    auto* list = Item<CTesListCtrl>(GT::IDC_LISTE);
    list->clearSelection();
    list->SetSelected(row, true);
    list->setCurrentItem(list->topLevelItem(row));
    list->scrollToItem(list->topLevelItem(row));
}

void CDlgGeschenkEditor::OnNeu() {
    const QString name = TypedName();
    if (name.isEmpty())
        return;
    // A second row of the same name is not made; the first one is shown.
    if (const int existing = RowOfName(name); existing >= 0) {
        Highlight(existing);
        return;
    }
    AddTyped(name);
    FillList();
}

void CDlgGeschenkEditor::OnAendern() {
    if (m_nClicked < 0 || !m_bHasRecord)
        return;
    // No row gets an empty name.
    const QString name = TypedName();
    if (name.isEmpty())
        return;
    // Finding the clicked row itself is no clash, so "ball" can become "Ball" and the values can
    // change under the same name.
    if (const int existing = RowOfName(name); existing >= 0 && existing != m_nClicked) {
        Highlight(existing);
        return;
    }
    ModifyTyped(name);
    FillList();
}

void CDlgGeschenkEditor::OnLoeschen() {
    // The test is on the loaded record and not on m_nClicked, which a click beside the rows sets
    // to -1 while the record stays.
    if (!m_bHasRecord)
        return;
    if (CServices::Messages().Show(Msg(m_texts.askDelete) + Msg(kMsgGiftReallyDo),
                                   MessageButtons::YesNo, MessageIcon::Question, 0, true) != IDYES)
        return;
    DeleteClicked();
    FillList();
}

void CDlgGeschenkEditor::done(int result) {
    // An editor that closed before it gained the lock has nothing to release, and the cleared flag
    // keeps a second call from unlocking again.
    if (m_bLocked) {
        Unlock();
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
