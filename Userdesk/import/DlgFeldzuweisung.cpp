/*
 * Lets the user assign each source field of an import to an address field, to the attributes or to
 * the notes. m_arrZuordnung holds a code for each source field, and m_arrBelegung holds the source
 * field for each address field, or -1; the two have to change together. The dialog starts from the
 * assignment stored in the filter or, without a usable one, from an automatic proposal. After that
 * the buttons change both arrays and the lists, mostly through Release and Assign, and FillSources
 * redraws the source list. The filter is written only when OnOK accepts the result.
 */
#include "DlgFeldzuweisung.h"

#include "TextTable.h"
#include "import/FieldAssignment.h"
#include "import/ImportSettings.h"
#include "templates/FeldzuweisungTemplate.h"

#include <QApplication>
#include <QStyle>

namespace DlgFeldzuweisungLocal {

using namespace FeldzuweisungTemplate;

enum DlgText { kTxtCaption = 101, kTxtResetAll = 102, kTxtApply = 103, kTxtCancel = 104 };

enum DlgMsg {
    kMsgTesFields = 123,
    kMsgAttributes = 179,
    kMsgImportFields = 423,
    kMsgNotes = 540,
    // Takes two values, the highest number of fields and how many there are beyond it.
    kMsgTooMany = 604,
};

// The images of a source field's state.
enum Image { kNone = 0, kAddress = 1, kAttributes = 2, kNotes = 3 };

// Turns an assignment code into an index of the image list built in OnInitDialog. Code 0 is
// already an address field, so the test is for zero or more, and the special codes have to be
// negative.
int ImageOf(int code) {
    return code >= 0                             ? kAddress
           : code == CImportSettings::Attributes ? kAttributes
           : code == CImportSettings::Notes      ? kNotes
                                                 : kNone;
}

} // namespace DlgFeldzuweisungLocal

CDlgFeldzuweisung::CDlgFeldzuweisung(QWidget* parent)
    : CImportDialog(FeldzuweisungTemplate::kTemplate, parent) {
    using namespace FeldzuweisungTemplate;
    MapNotify(IDC_QUELLFELDER, Notify::Clicked, &CDlgFeldzuweisung::OnClickQuelle);
    // A double click on a source field does the same as the button that adds it to the attributes.
    MapNotify(IDC_QUELLFELDER, Notify::DoubleClicked, &CDlgFeldzuweisung::OnAttributZu);
    MapNotify(IDC_ZIELFELDER, Notify::Clicked, &CDlgFeldzuweisung::OnClickZiel);
    MapNotify(IDC_ATTRIBUTE, Notify::Clicked, &CDlgFeldzuweisung::OnClickAttribut);
    MapNotify(IDC_NOTIZEN, Notify::Clicked, &CDlgFeldzuweisung::OnClickNotiz);
    MapNotify(IDC_FELD_ZU, Notify::Clicked, &CDlgFeldzuweisung::OnFeldZu);
    MapNotify(IDC_FELD_WEG, Notify::Clicked, &CDlgFeldzuweisung::OnFeldWeg);
    MapNotify(IDC_ATTRIBUT_ZU, Notify::Clicked, &CDlgFeldzuweisung::OnAttributZu);
    MapNotify(IDC_ATTRIBUT_WEG, Notify::Clicked, &CDlgFeldzuweisung::OnAttributWeg);
    MapNotify(IDC_NOTIZ_ZU, Notify::Clicked, &CDlgFeldzuweisung::OnNotizZu);
    MapNotify(IDC_NOTIZ_WEG, Notify::Clicked, &CDlgFeldzuweisung::OnNotizWeg);
    MapNotify(IDC_ALLES_ZURUECK, Notify::Clicked, &CDlgFeldzuweisung::ResetAll);
}

bool CDlgFeldzuweisung::OnInitDialog() {
    using namespace DlgFeldzuweisungLocal;
    CImportDialog::OnInitDialog();
    // Everything below reads the import and the texts, so without either of them the dialog ends
    // as cancelled.
    if (!m_pImport || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    QStyle* s = QApplication::style();
    // The order has to match the Image enum, whose values are used as indexes: 0 for unassigned, 1
    // for an address field, 2 for attributes, 3 for notes.
    const QList<QIcon> images{s->standardIcon(QStyle::SP_DialogNoButton),
                              s->standardIcon(QStyle::SP_ArrowRight),
                              s->standardIcon(QStyle::SP_FileDialogListView),
                              s->standardIcon(QStyle::SP_FileDialogContentsView)};
    for (int id : {IDC_QUELLFELDER, IDC_ZIELFELDER, IDC_ATTRIBUTE, IDC_NOTIZEN}) {
        Item<CTesListCtrl>(id)->SetImageList(images);
        Item<CTesListCtrl>(id)->SetWhiteBackground();
    }
    // The columns come before the rows, because LoadStored and AutoAssign already write into
    // columns 1 and 2 of the target list.
    Item<CTesListCtrl>(IDC_QUELLFELDER)->InsertColumn(0, Msg(kMsgImportFields), 230);
    CTesListCtrl& targets = *Item<CTesListCtrl>(IDC_ZIELFELDER);
    targets.InsertColumn(0, Msg(kMsgTesFields), 104);
    targets.InsertColumn(1, QStringLiteral("<->"), 32, Qt::AlignHCenter);
    targets.InsertColumn(2, Msg(kMsgImportFields), 104);
    Item<CTesListCtrl>(IDC_ATTRIBUTE)->InsertColumn(0, Msg(kMsgAttributes), 240);
    Item<CTesListCtrl>(IDC_NOTIZEN)->InsertColumn(0, Msg(kMsgNotes), 240);
    if (!LoadStored())
        AutoAssign();
    SetTexts();
    return true;
}

void CDlgFeldzuweisung::SetTexts() {
    using namespace DlgFeldzuweisungLocal;
    SetCaptions(kTxtCaption,
                {{IDC_ALLES_ZURUECK, kTxtResetAll}, {IDOK, kTxtApply}, {IDCANCEL, kTxtCancel}});
}

// Empties every assignment on screen and in the arrays, and sizes both arrays to the current field
// lists. LoadStored and AutoAssign start with it, and the reset button calls it directly. The
// stored assignment stays until OnOK.
void CDlgFeldzuweisung::ResetAll() {
    using namespace DlgFeldzuweisungLocal;
    Item<CTesListCtrl>(IDC_ATTRIBUTE)->DeleteAllItems();
    Item<CTesListCtrl>(IDC_NOTIZEN)->DeleteAllItems();
    m_nAttribut = m_nNotiz = m_nZiel = -1;
    const QStringList& captions = m_pImport->m_arrZielFeldNamen;
    m_arrBelegung = QList<int>(captions.size(), -1);
    CTesListCtrl& targets = *Item<CTesListCtrl>(IDC_ZIELFELDER);
    targets.DeleteAllItems();
    for (int i = 0; i < captions.size(); ++i) {
        targets.InsertItem(i, captions.at(i));
        targets.SetItemText(i, 1, QStringLiteral("<->"));
    }
    EnableDlgItem(IDC_FELD_ZU, false);
    EnableDlgItem(IDC_FELD_WEG, false);
    // Has to be set before FillSources, which takes each row's image from it.
    m_arrZuordnung = QList<int>(m_pImport->m_arrQuellFelder.size(), CImportSettings::None);
    FillSources();
}

// Rebuilds the source list from m_arrZuordnung. The selection is lost with the old rows, so
// m_nQuelle goes back to -1 and the three buttons that need a source field are disabled until the
// next click.
void CDlgFeldzuweisung::FillSources() {
    using namespace DlgFeldzuweisungLocal;
    CTesListCtrl& list = *Item<CTesListCtrl>(IDC_QUELLFELDER);
    // Kept because m_nQuelle is reset below. After an assignment of row 12 the new list scrolls
    // back to row 12, though it is no longer selected.
    const int top = m_nQuelle;
    list.DeleteAllItems();
    const QStringList& names = m_pImport->m_arrQuellFelder;
    for (int i = 0; i < names.size(); ++i)
        list.InsertItem(i, names.at(i), ImageOf(m_arrZuordnung.value(i, CImportSettings::None)));
    if (top >= 0 && top < list.GetItemCount())
        list.scrollToItem(list.topLevelItem(top));
    m_nQuelle = -1;
    for (int id : {IDC_FELD_ZU, IDC_ATTRIBUT_ZU, IDC_NOTIZ_ZU})
        EnableDlgItem(id, false);
}

// Restores the assignment from the filter's string, one character per source field. Returns false
// when the string is too short; everything is then already reset, and OnInitDialog falls back on
// AutoAssign.
bool CDlgFeldzuweisung::LoadStored() {
    using namespace DlgFeldzuweisungLocal;
    ResetAll();
    const QString& encoded = m_pImport->m_pFilter->FELDZUORDNUNGEN;
    if (encoded.size() < CImportSettings::AssignmentLength)
        return false;
    const QStringList& names = m_pImport->m_arrQuellFelder;
    // The length check above makes every index below AssignmentLength readable. Source fields
    // beyond it stay unassigned.
    for (int i = 0; i < names.size() && i < CImportSettings::AssignmentLength; ++i) {
        const int byte = encoded.at(i).unicode();
        // Address fields are stored one higher than their index, because 0 means unassigned: 1 is
        // field 0 and 5 is field 4. The values 253 to 255 are taken by notes, attributes and
        // unassigned.
        const int code = byte == 253                ? CImportSettings::Notes
                         : byte == 254              ? CImportSettings::Attributes
                         : byte == 255 || byte == 0 ? CImportSettings::None
                                                    : byte - 1;
        // A stored field that the list of address fields no longer has stays unassigned.
        m_arrZuordnung[i] = code < m_arrBelegung.size() ? code : CImportSettings::None;
    }
    FillSources();
    CTesListCtrl& targets = *Item<CTesListCtrl>(IDC_ZIELFELDER);
    for (int i = 0; i < m_arrZuordnung.size(); ++i) {
        const int code = m_arrZuordnung.at(i);
        if (code >= 0) {
            m_arrBelegung[code] = i;
            targets.SetItemText(code, 2, names.at(i));
        } else if (code == CImportSettings::Attributes) {
            Item<CTesListCtrl>(IDC_ATTRIBUTE)->InsertItem(-1, names.at(i), kAttributes);
        } else if (code == CImportSettings::Notes) {
            Item<CTesListCtrl>(IDC_NOTIZEN)->InsertItem(-1, names.at(i), kNotes);
        }
    }
    return true;
}

// Replaces all assignments with the proposal, which holds a target index for each source field. A
// proposal of 2, -1, 0 puts source 0 on target 2 and source 2 on target 0, and leaves source 1
// unassigned. Attributes and notes are not filled here.
void CDlgFeldzuweisung::AutoAssign() {
    using namespace DlgFeldzuweisungLocal;
    ResetAll();
    const QList<int> proposal =
        FieldAssignment::AutoAssign(m_pImport->m_arrZielFeldNamen, m_pImport->m_arrQuellFelder);
    CTesListCtrl& targets = *Item<CTesListCtrl>(IDC_ZIELFELDER);
    for (int i = 0; i < proposal.size() && i < m_arrZuordnung.size(); ++i) {
        const int target = proposal.at(i);
        if (target < 0 || target >= m_arrBelegung.size())
            continue;
        m_arrZuordnung[i] = target;
        m_arrBelegung[target] = i;
        targets.SetItemText(target, 2, m_pImport->m_arrQuellFelder.at(i));
    }
    FillSources();
}

// Assigning to an address field needs a source and a target selected, whereas attributes and notes
// need just the source.
void CDlgFeldzuweisung::OnClickQuelle() {
    using namespace DlgFeldzuweisungLocal;
    m_nQuelle = Item<CTesListCtrl>(IDC_QUELLFELDER)->GetNextSelected(-1);
    const bool selected = m_nQuelle >= 0;
    EnableDlgItem(IDC_FELD_ZU, selected && m_nZiel >= 0);
    EnableDlgItem(IDC_ATTRIBUT_ZU, selected);
    EnableDlgItem(IDC_NOTIZ_ZU, selected);
}

void CDlgFeldzuweisung::OnClickZiel() {
    using namespace DlgFeldzuweisungLocal;
    m_nZiel = Item<CTesListCtrl>(IDC_ZIELFELDER)->GetNextSelected(-1);
    // Only a target that holds a source field can be cleared. The default of -1 covers an index
    // outside the array.
    EnableDlgItem(IDC_FELD_WEG, m_nZiel >= 0 && m_arrBelegung.value(m_nZiel, -1) >= 0);
    EnableDlgItem(IDC_FELD_ZU, m_nZiel >= 0 && m_nQuelle >= 0);
}

void CDlgFeldzuweisung::OnClickAttribut() {
    m_nAttribut = Item<CTesListCtrl>(FeldzuweisungTemplate::IDC_ATTRIBUTE)->GetNextSelected(-1);
    EnableDlgItem(FeldzuweisungTemplate::IDC_FELD_ZU, m_nZiel >= 0 && m_nQuelle >= 0);
}

void CDlgFeldzuweisung::OnClickNotiz() {
    m_nNotiz = Item<CTesListCtrl>(FeldzuweisungTemplate::IDC_NOTIZEN)->GetNextSelected(-1);
    EnableDlgItem(FeldzuweisungTemplate::IDC_FELD_ZU, m_nZiel >= 0 && m_nQuelle >= 0);
}

// Takes a source field out of wherever it is assigned, on screen and in the arrays. An index out
// of range reads as unassigned and changes nothing. The source list is not redrawn here, so the
// caller has to end with FillSources, directly or through Assign.
void CDlgFeldzuweisung::Release(int source) {
    using namespace DlgFeldzuweisungLocal;
    const int code = m_arrZuordnung.value(source, CImportSettings::None);
    const QString name = m_pImport->m_arrQuellFelder.value(source);
    if (code >= 0) {
        m_arrBelegung[code] = -1;
        Item<CTesListCtrl>(IDC_ZIELFELDER)->SetItemText(code, 2, QString());
    } else if (code == CImportSettings::Attributes || code == CImportSettings::Notes) {
        CTesListCtrl& list =
            *Item<CTesListCtrl>(code == CImportSettings::Attributes ? IDC_ATTRIBUTE : IDC_NOTIZEN);
        // The attribute and note lists hold names without an index, so the row is found by its
        // text. The loop stops at the first match, as one source field accounts for one row.
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == name) {
                list.DeleteItem(row);
                break;
            }
    }
    if (source >= 0 && source < m_arrZuordnung.size())
        m_arrZuordnung[source] = CImportSettings::None;
}

// Moves a source field to a new place; the index must be valid. Releasing it first keeps it in one
// place at a time: source 3 moving from target 5 to target 2 sets m_arrBelegung[5] to -1, then
// m_arrZuordnung[3] to 2 and m_arrBelegung[2] to 3. Whether the target is free is for the caller
// to settle.
void CDlgFeldzuweisung::Assign(int source, int code) {
    using namespace DlgFeldzuweisungLocal;
    Release(source);
    m_arrZuordnung[source] = code;
    const QString name = m_pImport->m_arrQuellFelder.at(source);
    if (code >= 0) {
        m_arrBelegung[code] = source;
        Item<CTesListCtrl>(IDC_ZIELFELDER)->SetItemText(code, 2, name);
    } else {
        Item<CTesListCtrl>(code == CImportSettings::Attributes ? IDC_ATTRIBUTE : IDC_NOTIZEN)
            ->InsertItem(-1, name, ImageOf(code));
    }
    // Comes last, since it draws the new code's image and clears m_nQuelle.
    FillSources();
}

void CDlgFeldzuweisung::OnFeldZu() {
    if (m_nZiel < 0 || m_nZiel >= m_arrBelegung.size() || m_nQuelle < 0 ||
        m_nQuelle >= m_arrZuordnung.size())
        return;
    // An address field takes one source field. The one it held is released first, or it would keep
    // a code for a target that now belongs to another.
    const int before = m_arrBelegung.at(m_nZiel);
    if (before >= 0)
        Release(before);
    Assign(m_nQuelle, m_nZiel);
}

void CDlgFeldzuweisung::OnFeldWeg() {
    // The last condition makes a second press on an already cleared target do nothing.
    if (m_nZiel < 0 || m_nZiel >= m_arrBelegung.size() || m_arrBelegung.at(m_nZiel) < 0)
        return;
    Release(m_arrBelegung.at(m_nZiel));
    FillSources();
}

void CDlgFeldzuweisung::OnAttributZu() {
    // FillSources clears m_nQuelle after each change, so a double click can arrive without a
    // recorded source. The list's own selection is asked then.
    if (m_nQuelle < 0)
        m_nQuelle = Item<CTesListCtrl>(FeldzuweisungTemplate::IDC_QUELLFELDER)->GetNextSelected(-1);
    if (m_nQuelle >= 0 && m_nQuelle < m_arrZuordnung.size())
        Assign(m_nQuelle, CImportSettings::Attributes);
}

void CDlgFeldzuweisung::OnNotizZu() {
    if (m_nQuelle >= 0 && m_nQuelle < m_arrZuordnung.size())
        Assign(m_nQuelle, CImportSettings::Notes);
}

// Removes the selected row of the attribute or note list and unassigns its source field.
// m_arrBelegung needs no change, because these fields occupy no address field.
void CDlgFeldzuweisung::RemoveFrom(int listId) {
    CTesListCtrl& list = *Item<CTesListCtrl>(listId);
    const int row = list.GetNextSelected(-1);
    if (row < 0)
        return;
    // The name has to be read before the row is deleted, as it is the only link back to the source
    // field.
    const int source = int(m_pImport->m_arrQuellFelder.indexOf(list.GetItemText(row, 0)));
    if (source >= 0)
        m_arrZuordnung[source] = CImportSettings::None;
    list.DeleteItem(row);
    FillSources();
}

void CDlgFeldzuweisung::OnAttributWeg() {
    RemoveFrom(FeldzuweisungTemplate::IDC_ATTRIBUTE);
    // The recorded row is gone, so its index must not be kept.
    m_nAttribut = -1;
}

void CDlgFeldzuweisung::OnNotizWeg() {
    RemoveFrom(FeldzuweisungTemplate::IDC_NOTIZEN);
    m_nNotiz = -1;
}

void CDlgFeldzuweisung::OnOK() {
    using namespace DlgFeldzuweisungLocal;
    const int count = int(m_pImport->m_arrQuellFelder.size());
    // The stored string has room for AssignmentLength fields. With three more than that, the
    // message gives the limit and 3, and the dialog stays open with the filter unchanged.
    if (count > CImportSettings::AssignmentLength) {
        Show(Msg(kMsgTooMany, {QString::number(CImportSettings::AssignmentLength),
                               QString::number(count - CImportSettings::AssignmentLength)}));
        return;
    }
    // The only write to the filter, so cancelling leaves the stored assignment as it was.
    // LoadStored reads this string the next time the dialog opens with this filter.
    m_pImport->m_pFilter->FELDZUORDNUNGEN = CImportSettings::EncodeAssignment(m_arrZuordnung);
    EndDialog(IDOK);
}
