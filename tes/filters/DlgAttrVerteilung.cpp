// The attribute distribution dialog: the tree of the attributes, the two answers and the run.

#include "DlgAttrVerteilung.h"

#include "AttributeTreeCtrl.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "PoolDocument.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/Attribut.h"
#include "address/IOAttribute.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QStyle>

namespace DlgAttrVerteilungLocal {

// Images: 0 an attribute, 1 a once-only one, 4 a selected group, 5 a group.
constexpr int kOnceOnlyImage = 1, kGroupSelectedImage = 4, kGroupImage = 5;

} // namespace DlgAttrVerteilungLocal

// Only the tree and the three buttons are mapped here; IDOK gets no handler of its own and is left
// to CTesDialog.
CDlgAttrVerteilung::CDlgAttrVerteilung(QWidget* parent)
    : CTesDialog(AttrVerteilungTemplate::kTemplate, parent) {
    MapNotify(IDC_ATTRIBUTE, Notify::SelChange, &CDlgAttrVerteilung::OnSelChanged);
    MapNotify(IDC_ZUWEISEN, Notify::Clicked, &CDlgAttrVerteilung::OnZuweisen);
    MapNotify(IDC_WEGNEHMEN, Notify::Clicked, &CDlgAttrVerteilung::OnWegnehmen);
    MapNotify(IDC_AUSFUEHREN, Notify::Clicked, &CDlgAttrVerteilung::OnAusfuehren);
}

CDlgAttrVerteilung::~CDlgAttrVerteilung() = default;

CTesTreeCtrl* CDlgAttrVerteilung::Tree() const {
    return Item<CTesTreeCtrl>(IDC_ATTRIBUTE);
}

// Gives an empty string when there is no document or no text table, so callers need no check of
// their own.
QString CDlgAttrVerteilung::Msg(int number) const {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

// The order counts: the attribute lists and the images must be in place before FillTree builds the
// items from them. m_pAttribut is created here too, so Selected() and OnAusfuehren may be used
// only after this has run.
bool CDlgAttrVerteilung::OnInitDialog() {
    CTesDialog::OnInitDialog();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    m_pIOAttribute = std::make_unique<CIOAttribute>(db);
    m_pAttribut = std::make_unique<CAttribut>();
    // Without a connection the four lists stay empty and the tree shows nothing.
    if (db)
        m_pIOAttribute->List1(&m_attrNumbers, &m_attrNames, &m_attrLevels, &m_attrOnceOnly);
    QStyle* style = QApplication::style();
    // The two folder icons are appended behind the attribute tags, open folder first. The image
    // numbers 4 and 5 therefore hold only as long as AttributeTags() delivers exactly four icons.
    m_images = CAttributeTreeCtrl::AttributeTags();
    m_images << QIcon::fromTheme(QStringLiteral("folder-open"),
                                 style->standardIcon(QStyle::SP_DirOpenIcon))
             << QIcon::fromTheme(QStringLiteral("folder"),
                                 style->standardIcon(QStyle::SP_DirClosedIcon));
    Tree()->SetImageList(m_images);
    SetTexts();
    FillTree();
    // Giving is preselected, and the run stays disabled until OnSelChanged has read an attribute.
    CheckDlgButton(IDC_ZUWEISEN, 1);
    CheckDlgButton(IDC_WEGNEHMEN, 0);
    EnableDlgItem(IDC_AUSFUEHREN, false);
    SetHelpTopic(m_pLogIn ? m_pLogIn->Sprache - 1 : 0, QStringLiteral("::/avattrv.htm"));
    return true;
}

void CDlgAttrVerteilung::SetTexts() {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (!texts)
        return;
    const struct {
        int id;
        int text;
    } labels[] = {{IDC_BOX_ATTRIBUTE, 54}, {IDC_FRAGE, 55},      {IDC_ZUWEISEN, 56},
                  {IDC_WEGNEHMEN, 57},     {IDC_AUSFUEHREN, 58}, {IDOK, 59}};
    SetWindowText(texts->GetDlgText6(53));
    for (const auto& label : labels)
        SetDlgItemText(label.id, CTextTable::ToWidgetCaption(texts->GetDlgText6(label.text)));
}

// m_bFilling keeps OnSelChanged from reading records for selection changes raised while the items
// are deleted and inserted.
void CDlgAttrVerteilung::FillTree() {
    m_bFilling = true;
    CTesTreeCtrl* tree = Tree();
    tree->setUpdatesEnabled(false);
    tree->DeleteAllItems();
    CAttributeTreeCtrl attributes(tree);
    for (int i = 0; i < m_attrNumbers.size(); ++i) {
        // With a user level of 3, an attribute of level 2 is skipped and one of level 3 is shown.
        // A level missing from its list counts as 0.
        const int number = m_attrNumbers.at(i);
        // An attribute below the user's level is not his to hand out.
        if (number < 1 || number > CIOAttribute::MaxAttributes ||
            (m_pLogIn && m_attrLevels.value(i) < m_pLogIn->Stufe))
            continue;
        const int image = m_attrOnceOnly.value(i) == 1 ? DlgAttrVerteilungLocal::kOnceOnlyImage : 0;
        // The item carries the list place plus one, because skipped rows make tree and list
        // positions differ. The third list entry is stored as 3 and read back as index 2; 0
        // remains the sign of an item without an attribute.
        attributes.InsertAttribute(*m_pIOAttribute, m_attrNames.value(i), image,
                                   DlgAttrVerteilungLocal::kGroupSelectedImage,
                                   DlgAttrVerteilungLocal::kGroupImage, false, qint64(i + 1));
    }
    tree->setUpdatesEnabled(true);
    m_bFilling = false;
}

// The run is disabled first, so every early return below leaves it disabled.
void CDlgAttrVerteilung::OnSelChanged() {
    EnableDlgItem(IDC_AUSFUEHREN, false);
    if (m_bFilling)
        return;
    // The tree's own current item: the keyboard moves it as well as the mouse. The caret alone
    // (the tree taking the focus) chooses nothing.
    QTreeWidgetItem* item = Tree()->currentItem();
    if (!item || !item->isSelected() || item->childCount() > 0)
        return;
    // An item without data yields 0 and so index -1, which the range check rejects.
    const int index = int(item->data(0, Qt::UserRole).toLongLong()) - 1;
    if (index < 0 || index >= m_attrNumbers.size())
        return;
    m_pIOAttribute->Read(m_attrNumbers.at(index), m_pAttribut.get());
    m_strTipText = m_pIOAttribute->CreatedText(*m_pAttribut, true);
    // The text is escaped because the tip is rich text: a "<" in it would otherwise be read as
    // markup. The pre-wrap style keeps its line breaks.
    item->setToolTip(0, QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>")
                            .arg(m_strTipText.toHtmlEscaped()));
    EnableDlgItem(IDC_AUSFUEHREN, m_pAttribut->ATTRNR > 0);
}

// The two boxes are kept opposite by hand: whatever state the clicked one has, the other gets the
// reverse.
void CDlgAttrVerteilung::OnZuweisen() {
    CheckDlgButton(IDC_WEGNEHMEN, IsDlgButtonChecked(IDC_ZUWEISEN) ? 0 : 1);
}

void CDlgAttrVerteilung::OnWegnehmen() {
    CheckDlgButton(IDC_ZUWEISEN, IsDlgButtonChecked(IDC_WEGNEHMEN) ? 0 : 1);
}

void CDlgAttrVerteilung::OnAusfuehren() {
    if (!m_pDoc || !m_pLogIn || !m_pIOLogIn || m_pAttribut->ATTRNR < 1)
        return;
    // The direction is read from the "take away" box alone, which is enough because the two
    // handlers above keep the boxes opposite.
    const bool give = IsDlgButtonChecked(IDC_WEGNEHMEN) != 1;
    CIOAttribute::Distribution done;
    bool written = false;
    {
        // The block limits the wait cursor to the write and the event, so it has ended before the
        // message box opens.
        CWaitCursor wait;
        written =
            CIOAttribute(m_pIOLogIn->GetDB3()).Distribute(*m_pAttribut, m_pLogIn, give, &done);
        // The event is recorded only after a successful write and only for the addresses that
        // really changed, under the attribute's name.
        if (written && !done.changed.isEmpty())
            m_pDoc->AddEvent(done.changed, -1, give ? AssignEvent : RemoveEvent,
                             StripBlanked(m_pAttribut->AttrBez));
    }
    // A failed write has been reported by the connection and the commit; nothing is claimed.
    if (!written)
        return;
    QString text = Msg(give ? 257 : 258);
    // When some addresses were held, message 57 wraps the plain result text and adds their number;
    // otherwise the result text stands alone.
    if (done.held > 0)
        text = CTextTable::Format(Msg(57), {text, QString::number(done.held)});
    CServices::Messages().Show(text, MessageButtons::Ok, MessageIcon::Information);
}
