// The attribute filter dialog: set-up, the three trees and moving between them, the two pairs
// of options, applying, the archive and the report.

#include "DlgAttrFilter.h"

#include "AttributeTreeCtrl.h"
#include "Clipboard.h"
#include "DlgArchiv.h"
#include "FilterDocument.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "TreeCtrlEx.h"
#include "address/Attribut.h"
#include "address/IOAttribute.h"
#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"
#include "filters/IOAttrFilter.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace DlgAttrFilterLocal {

// Images of the shared image list: 0 to 3 attributes (+1 once-only, +2 below the user's
// level), 4 a selected group, 5 a group.
constexpr int kGroupSelectedImage = 4, kGroupImage = 5;

// One character per attribute in m_strFlags, at the attribute's number minus one: number 12 sits
// at position 11. The character says which of the three trees shows the attribute, and the record
// stores the same characters.
constexpr QChar kAvailable = u'0', kRequired = u'1', kExcluded = u'2';

// A flag column as 250 characters: one blank reads as empty, a short one is filled with "0".
QString FlagColumn(const QString& column) {
    // The last argument also cuts a column that is too long. Both columns must come out at exactly
    // this length, because ReadRecord joins them and an attribute's number gives its position in
    // the joined string.
    return StripBlanked(column).leftJustified(CIOAttribute::FlagsPerColumn, QLatin1Char('0'), true);
}

} // namespace DlgAttrFilterLocal

using namespace DlgAttrFilterLocal;

// Ties the controls to their handlers. The three trees share OnSelChanged and pass themselves in,
// since the step differs only in the button it enables. Double clicks are not mapped here; they
// come through eventFilter.
CDlgAttrFilter::CDlgAttrFilter(QWidget* parent)
    : CTesDialog(AttrFilterTemplate::kTemplate, parent) {
    MapNotify(IDC_MIT, Notify::Clicked, &CDlgAttrFilter::OnMit);
    MapNotify(IDC_OHNE, Notify::Clicked, &CDlgAttrFilter::OnOhne);
    MapNotify(IDC_MIT_ZURUECK, Notify::Clicked, &CDlgAttrFilter::OnMitZurueck);
    MapNotify(IDC_OHNE_ZURUECK, Notify::Clicked, &CDlgAttrFilter::OnOhneZurueck);
    MapNotify(IDC_ALLE_MIT, Notify::Clicked, &CDlgAttrFilter::OnAlleMit);
    MapNotify(IDC_EINES_MIT, Notify::Clicked, &CDlgAttrFilter::OnEinesMit);
    MapNotify(IDC_EINES_OHNE, Notify::Clicked, &CDlgAttrFilter::OnEinesOhne);
    MapNotify(IDC_GRUPPE_OHNE, Notify::Clicked, &CDlgAttrFilter::OnGruppeOhne);
    MapNotify(IDC_BAEUME_OFFEN, Notify::Clicked, &CDlgAttrFilter::OnBaeumeOffen);
    MapNotify(IDC_FILTERN, Notify::Clicked, &CDlgAttrFilter::OnFiltern);
    MapNotify(IDC_ARCHIV, Notify::Clicked, &CDlgAttrFilter::OnArchiv);
    MapNotify(IDC_BERICHT, Notify::Clicked, &CDlgAttrFilter::OnBericht);
    MapNotify(IDC_VERFUEGBAR, Notify::SelChange, [this] { OnSelChanged(Verfuegbar()); });
    MapNotify(IDC_MIT_BAUM, Notify::SelChange, [this] { OnSelChanged(MitBaum()); });
    MapNotify(IDC_OHNE_BAUM, Notify::SelChange, [this] { OnSelChanged(OhneBaum()); });
}

CDlgAttrFilter::~CDlgAttrFilter() = default;

// Makes every tree view of the template a CTreeCtrlEx, the type under which Verfuegbar, MitBaum
// and OhneBaum fetch them. All other controls are left to the base class.
QWidget* CDlgAttrFilter::CreateControl(const ControlTemplate& control) {
    if (control.kind == ControlKind::TreeView)
        return new CTreeCtrlEx(false, true, this);
    return CTesDialog::CreateControl(control);
}

CTreeCtrlEx* CDlgAttrFilter::Verfuegbar() const {
    return Item<CTreeCtrlEx>(IDC_VERFUEGBAR);
}

CTreeCtrlEx* CDlgAttrFilter::MitBaum() const {
    return Item<CTreeCtrlEx>(IDC_MIT_BAUM);
}

CTreeCtrlEx* CDlgAttrFilter::OhneBaum() const {
    return Item<CTreeCtrlEx>(IDC_OHNE_BAUM);
}

// Empty without a document or a text table, so callers need no check of their own.
QString CDlgAttrFilter::Msg(int number) const {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

// --- Opening ---------------------------------------------------------------------------------

bool CDlgAttrFilter::OnInitDialog() {
    CTesDialog::OnInitDialog();
    SetTexts();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    m_pIO = std::make_unique<CIOAttrFilter>(db);
    m_pIOAttribute = std::make_unique<CIOAttribute>(db);
    m_pAttribut = std::make_unique<CAttribut>();
    // Fills four parallel lists: the same index gives number, level, once-only mark and name of
    // one attribute. Without a database they stay empty, and so do the trees.
    if (db)
        m_pIOAttribute->BulkList(&m_attrNumbers, &m_attrLevels, &m_attrOnceOnly, &m_attrNames);
    BuildImages();
    // Qt delivers the mouse events of a scrolling view to its viewport, so the filter has to sit
    // there and not on the tree itself.
    for (CTreeCtrlEx* tree : {Verfuegbar(), MitBaum(), OhneBaum()})
        tree->viewport()->installEventFilter(this);
    // Has to be set before FillTrees, which reads this check to decide whether groups are inserted
    // expanded. ReadRecord likewise comes first because the trees and the radio buttons show what
    // it loads.
    CheckDlgButton(IDC_BAEUME_OFFEN, 0);
    ReadRecord();
    FillTrees();
    SetRadios();
    // Stays false until OnFiltern sets it; closing the dialog by OnOK leaves it so.
    m_bApply = false;
    EnableDlgItem(IDC_ARCHIV, m_pDoc && m_pDoc->IsFunctionAllowed(130));
    // Sprache counts from 1 and the help index from 0, so language 2 gives 1. Without a login the
    // index is 0.
    SetHelpTopic(m_pLogIn ? m_pLogIn->Sprache - 1 : 0, QStringLiteral("::/avattrf.htm"));
    return true;
}

// Replaces the template's captions with those of the text table; without a table the template's
// own remain. The window title is set as it comes, while the control captions pass through
// ToWidgetCaption first.
void CDlgAttrFilter::SetTexts() {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (!texts)
        return;
    const struct {
        int id;
        int text;
    } labels[] = {
        {IDC_BOX_VERFUEGBAR, 273},
        {IDC_LABEL_MUSS, 275},
        {IDC_ALLE_MIT, 276},
        {IDC_EINES_MIT, 277},
        {IDC_LABEL_MIT_ENDE, 278},
        {IDC_MIT, 279},
        {IDC_OHNE, 280},
        {IDC_LABEL_DARF, 281},
        {IDC_EINES_OHNE, 282},
        {IDC_GRUPPE_OHNE, 283},
        {IDC_LABEL_OHNE_ENDE, 278},
        {IDC_BOX_EINSCHRAENKEN, 274},
        {IDC_FILTERN, 284},
        {IDC_ZURUECKSETZEN, 285},
        {IDC_ARCHIV, 286},
        {IDOK, 287},
    };
    SetWindowText(texts->GetDlgText6(272));
    for (const auto& label : labels)
        SetDlgItemText(label.id, CTextTable::ToWidgetCaption(texts->GetDlgText6(label.text)));
    SetDlgItemText(IDC_BAEUME_OFFEN, CTextTable::ToWidgetCaption(texts->GetMsgText(1015)));
    SetDlgItemText(IDC_BERICHT, CTextTable::ToWidgetCaption(texts->GetMsgText(968)));
}

// The order of the list is fixed: the attribute images come first, at 0 to 3, then the open and
// the closed folder, which have to land on kGroupSelectedImage and kGroupImage. An image added in
// between would shift both.
void CDlgAttrFilter::BuildImages() {
    QStyle* style = QApplication::style();
    m_images = CAttributeTreeCtrl::AttributeTags();
    m_images << QIcon::fromTheme(QStringLiteral("folder-open"),
                                 style->standardIcon(QStyle::SP_DirOpenIcon))
             << QIcon::fromTheme(QStringLiteral("folder"),
                                 style->standardIcon(QStyle::SP_DirClosedIcon));
    for (CTreeCtrlEx* tree : {Verfuegbar(), MitBaum(), OhneBaum()})
        tree->SetImageList(m_images);
}

// --- The record ------------------------------------------------------------------------------

void CDlgAttrFilter::ReadRecord() {
    // Without a record every attribute counts as available, and the two options keep their present
    // values.
    if (!m_pAttrFilter) {
        m_strFlags = QString(CIOAttribute::MaxAttributes, kAvailable);
        return;
    }
    m_strFlags = FlagColumn(m_pAttrFilter->ATTRNR1) + FlagColumn(m_pAttrFilter->ATTRNR2);
    m_nAndMit = m_pAttrFilter->ANDMIT;
    m_nAndOhne = m_pAttrFilter->ANDOHNE;
}

// The reverse of ReadRecord: the joined flags are split at FlagsPerColumn. With 250 per column,
// attribute 250 is the last character of ATTRNR1 and attribute 251 the first of ATTRNR2. Without a
// record nothing is written.
void CDlgAttrFilter::WriteRecord() {
    if (!m_pAttrFilter)
        return;
    m_pAttrFilter->ANDMIT = m_nAndMit;
    m_pAttrFilter->ANDOHNE = m_nAndOhne;
    m_pAttrFilter->ATTRNR1 = m_strFlags.left(CIOAttribute::FlagsPerColumn);
    m_pAttrFilter->ATTRNR2 = m_strFlags.mid(CIOAttribute::FlagsPerColumn);
}

// Exactly one button of each pair ends up checked. Any stored value other than 1 counts as the
// second choice, so an unexpected number still gives a valid display.
void CDlgAttrFilter::SetRadios() {
    CheckDlgButton(IDC_ALLE_MIT, m_nAndMit == 1 ? 1 : 0);
    CheckDlgButton(IDC_EINES_MIT, m_nAndMit == 1 ? 0 : 1);
    CheckDlgButton(IDC_GRUPPE_OHNE, m_nAndOhne == 1 ? 1 : 0);
    CheckDlgButton(IDC_EINES_OHNE, m_nAndOhne == 1 ? 0 : 1);
}

// --- The trees -------------------------------------------------------------------------------

int CDlgAttrFilter::Image(int index) const {
    // The two marks add up: a once-only attribute of level 2 gets image 3 for a user of level 3,
    // and image 1 for a user of level 2. Without a login only the once-only mark counts.
    int image = m_attrOnceOnly.value(index) == 1 ? 1 : 0;
    if (m_pLogIn && m_attrLevels.value(index) < m_pLogIn->Stufe)
        image += 2;
    return image;
}

// Gives the index into the parallel lists, or -1 for no item, a group or an unusable number.
// FillTrees hands over the index plus one, so an item holding 7 means index 6, and an item without
// data reads as 0 and falls out as -1. The range check on the number lets callers use it as a
// position in m_strFlags directly.
int CDlgAttrFilter::IndexOfItem(const QTreeWidgetItem* item) const {
    if (!item || item->childCount() > 0)
        return -1;
    const int index = int(item->data(0, Qt::UserRole).toLongLong()) - 1;
    if (index < 0 || index >= m_attrNumbers.size())
        return -1;
    const int number = m_attrNumbers.at(index);
    return number >= 1 && number <= CIOAttribute::MaxAttributes ? index : -1;
}

// Rebuilds all three trees from m_strFlags, which alone decides where an attribute stands. Every
// item is deleted, so no item pointer may be kept across a call. The selection goes with the
// items, which is why the four move buttons are disabled first; OnSelChanged enables them again.
void CDlgAttrFilter::FillTrees() {
    for (int id : {IDC_MIT, IDC_OHNE, IDC_MIT_ZURUECK, IDC_OHNE_ZURUECK})
        EnableDlgItem(id, false);
    // Clearing and filling can report selection changes; the flag makes OnSelChanged ignore them
    // while the trees are only half built.
    m_bFilling = true;
    setUpdatesEnabled(false);
    for (CTreeCtrlEx* tree : {Verfuegbar(), MitBaum(), OhneBaum()})
        tree->DeleteAllItems();
    const bool expand = IsDlgButtonChecked(IDC_BAEUME_OFFEN) == 1;
    CAttributeTreeCtrl available(Verfuegbar()), required(MitBaum()), excluded(OhneBaum());
    for (int i = 0; i < m_attrNumbers.size(); ++i) {
        const int number = m_attrNumbers.at(i);
        if (number < 1 || number > CIOAttribute::MaxAttributes)
            continue;
        const QChar flag = m_strFlags.at(number - 1);
        // An attribute with any other flag character appears in no tree. Its flag stays untouched
        // in m_strFlags and goes back to the record as it was read.
        CAttributeTreeCtrl* tree = flag == kAvailable  ? &available
                                   : flag == kRequired ? &required
                                   : flag == kExcluded ? &excluded
                                                       : nullptr;
        if (!tree)
            continue;
        tree->InsertAttribute(*m_pIOAttribute, m_attrNames.value(i), Image(i), kGroupSelectedImage,
                              kGroupImage, expand, qint64(i + 1));
    }
    setUpdatesEnabled(true);
    m_bFilling = false;
}

void CDlgAttrFilter::OnSelChanged(CTreeCtrlEx* tree) {
    if (m_bFilling || !tree)
        return;
    // The tree's own current item, not the one under the pointer: the keyboard moves it too.
    // The caret alone (the tree taking the focus) offers nothing.
    QTreeWidgetItem* item = tree->currentItem();
    if (!item || !item->isSelected())
        return;
    // A group has no index and ends the step here. Buttons enabled by an earlier selection stay
    // enabled, which does no harm to the flags because MoveSelected skips groups.
    const int index = IndexOfItem(item);
    if (index < 0)
        return;
    // The tip is fetched only when an attribute is selected, one read for each selection, instead
    // of for the whole list at the start. The text is escaped because it is placed inside markup,
    // and pre-wrap keeps its line breaks.
    m_pIOAttribute->Read(m_attrNumbers.at(index), m_pAttribut.get());
    m_strTipText = m_pIOAttribute->CreatedText(*m_pAttribut, true);
    item->setToolTip(0, QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>")
                            .arg(m_strTipText.toHtmlEscaped()));
    if (tree == Verfuegbar()) {
        EnableDlgItem(IDC_MIT, true);
        EnableDlgItem(IDC_OHNE, true);
    } else {
        EnableDlgItem(tree == MitBaum() ? IDC_MIT_ZURUECK : IDC_OHNE_ZURUECK, true);
    }
}

// Sets the flag of each selected attribute; selected groups are passed over. With number 12
// selected and kRequired given, position 11 becomes "1". The trees may be rebuilt only after the
// loop, because FillTrees deletes the items that the loop steps through.
void CDlgAttrFilter::MoveSelected(CTreeCtrlEx* source, QChar flag) {
    for (QTreeWidgetItem* it = source->GetFirstSelected(); it; it = source->GetNextSelected(it)) {
        const int index = IndexOfItem(it);
        if (index >= 0)
            m_strFlags[m_attrNumbers.at(index) - 1] = flag;
    }
    FillTrees();
}

bool CDlgAttrFilter::eventFilter(QObject* watched, QEvent* event) {
    // A double click on an attribute moves the tree's selection like the button beside it.
    // The multiple-selection tree takes every press itself, so the view's own double-click
    // signal never comes.
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (CTreeCtrlEx* tree : {Verfuegbar(), MitBaum(), OhneBaum()}) {
            if (watched != tree->viewport() || mouse->button() != Qt::LeftButton)
                continue;
            // A double click on a group or on empty space moves nothing and goes on to the base
            // class.
            if (IndexOfItem(tree->itemAt(mouse->position().toPoint())) < 0)
                break;
            if (tree == Verfuegbar())
                OnMit();
            else if (tree == MitBaum())
                OnMitZurueck();
            else
                OnOhneZurueck();
            // The event ends here: the move has rebuilt the trees, so the item that was clicked no
            // longer exists.
            return true;
        }
    }
    return CTesDialog::eventFilter(watched, event);
}

void CDlgAttrFilter::OnMit() {
    MoveSelected(Verfuegbar(), kRequired);
}

void CDlgAttrFilter::OnOhne() {
    MoveSelected(Verfuegbar(), kExcluded);
}

void CDlgAttrFilter::OnMitZurueck() {
    MoveSelected(MitBaum(), kAvailable);
}

void CDlgAttrFilter::OnOhneZurueck() {
    MoveSelected(OhneBaum(), kAvailable);
}

void CDlgAttrFilter::OnBaeumeOffen() {
    // The check is flipped before the rebuild, because FillTrees takes the expansion from it.
    // Nothing is moved, but the selection is lost.
    CheckDlgButton(IDC_BAEUME_OFFEN, IsDlgButtonChecked(IDC_BAEUME_OFFEN) == 1 ? 0 : 1);
    FillTrees();
}

// --- The options -----------------------------------------------------------------------------

void CDlgAttrFilter::OnAlleMit() {
    // The clicked button's state decides and its partner gets the opposite, so clearing one sets
    // the other. m_nAndMit is 1 when all required attributes must match and 0 when one is enough.
    const int all = IsDlgButtonChecked(IDC_ALLE_MIT);
    CheckDlgButton(IDC_EINES_MIT, all ? 0 : 1);
    m_nAndMit = all ? 1 : 0;
}

void CDlgAttrFilter::OnEinesMit() {
    // Works through the partner: with IDC_EINES_MIT checked, IDC_ALLE_MIT is cleared and m_nAndMit
    // becomes 0. OnEinesOhne does the same for the excluded pair.
    CheckDlgButton(IDC_ALLE_MIT, IsDlgButtonChecked(IDC_EINES_MIT) ? 0 : 1);
    m_nAndMit = IsDlgButtonChecked(IDC_ALLE_MIT) ? 1 : 0;
}

void CDlgAttrFilter::OnGruppeOhne() {
    const int group = IsDlgButtonChecked(IDC_GRUPPE_OHNE);
    CheckDlgButton(IDC_EINES_OHNE, group ? 0 : 1);
    m_nAndOhne = group ? 1 : 0;
}

void CDlgAttrFilter::OnEinesOhne() {
    CheckDlgButton(IDC_GRUPPE_OHNE, IsDlgButtonChecked(IDC_EINES_OHNE) ? 0 : 1);
    m_nAndOhne = IsDlgButtonChecked(IDC_GRUPPE_OHNE) ? 1 : 0;
}

// --- Applying, archive, report ---------------------------------------------------------------

void CDlgAttrFilter::OnFiltern() {
    // Brings the trees' state into the caller's record, even when there is no evaluation to
    // update.
    WriteRecord();
    if (CAuswertung* e = m_pAuswertung) {
        // The reset has to come before SetOnly, so that the attribute entry made there is not
        // cleared again.
        if (IsDlgButtonChecked(IDC_ZURUECKSETZEN)) {
            e->Clear(CAuswertung::kFilterSlots);
            if (m_pDoc) {
                m_pDoc->UncheckFilterMenus(0);
                m_pDoc->UncheckFilterMenus(2);
            }
        }
        e->SetOnly(CAuswertung::kAttrSlots, CAuswertung::kInternalOwner,
                   CAuswertung::kInternalName);
    }
    // Marks the close as an apply; the result 0 also differs from the IDOK of OnOK.
    m_bApply = true;
    EndDialog(0);
}

void CDlgAttrFilter::OnArchiv() {
    // The archive stores the caller's record, so the current moves and options must be in it
    // before the archive opens. They stay there even if the archive is cancelled.
    WriteRecord();
    CDlgArchivAttrFilter archive(this);
    archive.m_pDoc = m_pDoc;
    archive.m_pLogIn = m_pLogIn;
    archive.m_pIOLogIn = m_pIOLogIn;
    archive.m_pRecord = m_pAttrFilter;
    archive.m_pIO = m_pIO.get();
    if (archive.DoModal() == IDCANCEL)
        return;
    // Any result but a cancel may have changed the record, so the dialog takes its whole state
    // from it again. Reading comes first, since the radio buttons and trees are set from the
    // members it fills.
    ReadRecord();
    SetRadios();
    FillTrees();
}

void CDlgAttrFilter::OnBericht() {
    QString report;
    // Lists the required attributes first and then the excluded ones, each group in the order of
    // the attribute list. A required attribute named "A" gives the line "+", tab, "A". With
    // nothing chosen the text is empty, and the message still appears.
    for (const QChar flag : {kRequired, kExcluded}) {
        const QString line =
            flag == kRequired ? QStringLiteral("+\t%1\n") : QStringLiteral("-\t%1\n");
        for (int i = 0; i < m_attrNumbers.size(); ++i) {
            const int number = m_attrNumbers.at(i);
            if (number >= 1 && number <= CIOAttribute::MaxAttributes &&
                m_strFlags.at(number - 1) == flag)
                report += line.arg(m_attrNames.at(i));
        }
    }
    CServices::Clipboard().SetText(report, true);
    CServices::Messages().Show(Msg(305), MessageButtons::Ok);
}

// Closes without WriteRecord and without setting m_bApply. Moves and options changed since the
// last write by OnArchiv therefore do not reach the record.
void CDlgAttrFilter::OnOK() {
    EndDialog(IDOK);
}
