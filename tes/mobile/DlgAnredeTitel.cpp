/*
 * Builds a tree from the salutation protocol and keeps the number and letter salutation of the
 * selected entry. OnInitDialog creates the table, lets FillTable load it and has FillTree turn its
 * parallel lists into nodes, each entry carrying its protocol number as item data and its
 * salutation as tool tip. OnSelChange reads both back from the item, so the tree is the link
 * between table and result. The table must exist before the tree is filled, and the result is
 * reset after that.
 */
#include "DlgAnredeTitel.h"

#include "Services.h"
#include "TextTable.h"
#include "format/FormatText.h"
#include "format/SalutationProtocol.h"
#include "templates/AnredeTitelTemplate.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>

namespace DlgAnredeTitelLocal {

// Caption and buttons have no numbers in the text table: German and English are kept here.
struct Words {
    const char* caption;
    const char* apply;
    const char* cancel;
};
constexpr Words kGerman{"Anreden und Titel nach Protokoll", "Übernehmen", "Abbrechen"};
constexpr Words kEnglish{"Forms of address by protocol", "Apply", "Cancel"};

// The example person of the tree and the tips.
const QString kTitle = QStringLiteral("Dr.");
const QString kFirstName = QStringLiteral("Peter");
const QString kFirstNameWoman = QStringLiteral("Ruru");
const QString kSurname = QStringLiteral("Meier");
const QString kWoman = QStringLiteral("Frau");

// Turns an address template into a sample line by replacing its placeholders. With id 12, title
// "X" and template "[AT][VN][NN]" the line reads "12 X: Dr. Peter Meier" apart from the blanks
// around the parts; for a woman the first name is Ruru.
QString EntryText(quint32 id, const QString& title, QString address, bool woman) {
    QString text = QStringLiteral("%1 %2: %3").arg(QString::number(id), title, address);
    const QString blank = QStringLiteral(" ");
    // Only the opening part of this mark and of "[POS" is taken out here; what follows it stays in
    // the line. The closing bracket is turned into a blank below, which must come after the
    // complete placeholders were replaced, as their search texts contain it.
    text.remove(QStringLiteral("[FF"));
    text.replace(QStringLiteral("[AT]"), blank + kTitle + blank);
    text.replace(QStringLiteral("[VN]"), blank + (woman ? kFirstNameWoman : kFirstName) + blank);
    text.replace(QStringLiteral("[NN]"), blank + kSurname + blank);
    text.replace(QStringLiteral("[POS"), blank);
    text.replace(QLatin1Char(']'), QLatin1Char(' '));
    formattext::CollapseBlanks(text, 3);
    return text;
}

// The entry image with a red mark in its lower right corner, so that the entries of women
// stand out whatever icon theme there is.
QIcon MarkedIcon(const QIcon& base) {
    QPixmap pixmap = base.pixmap(16, 16);
    // An icon without a picture gives a null pixmap, on which QPainter cannot draw; a transparent
    // one takes its place, so the mark still shows.
    if (pixmap.isNull()) {
        pixmap = QPixmap(16, 16);
        pixmap.fill(Qt::transparent);
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(200, 40, 60));
    // The circle ends at 8.5 + 7 = 15.5, and half the pen's width brings it to 16, just inside the
    // picture.
    painter.drawEllipse(QRectF(8.5, 8.5, 7, 7));
    painter.end();
    return QIcon(pixmap);
}

} // namespace DlgAnredeTitelLocal

using namespace DlgAnredeTitelLocal;

CDlgAnredeTitel::CDlgAnredeTitel(QWidget* parent)
    : CTesDialog(AnredeTitelTemplate::kTemplate, parent) {
    MapNotify(IDC_PROTOKOLL, Notify::SelChange, &CDlgAnredeTitel::OnSelChange);
    // The reference is the same in every language: help file 0.
    SetHelpTopic(0, QStringLiteral("::/avprotk.htm"));
}

// Defined here because the header only declares CSalutationProtocol, and the unique_ptr needs the
// complete type to delete it.
CDlgAnredeTitel::~CDlgAnredeTitel() = default;

bool CDlgAnredeTitel::FillTable(CSalutationProtocol& table) {
    return table.Fill();
}

QList<QIcon> CDlgAnredeTitel::Images() const {
    const QIcon group =
        QIcon::fromTheme(QStringLiteral("folder"), style()->standardIcon(QStyle::SP_DirIcon));
    const QIcon entry = QIcon::fromTheme(QStringLiteral("text-x-generic"),
                                         style()->standardIcon(QStyle::SP_FileIcon));
    // The order must match ImageGruppe, ImageEintrag and ImageEintragFrau, which are used as
    // indexes into this list.
    return {group, entry, MarkedIcon(entry)};
}

bool CDlgAnredeTitel::OnInitDialog() {
    CTesDialog::OnInitDialog();
    const int language = m_pTexts ? m_pTexts->GetLanguage() : CServices::Language();
    const Words& words = language == 2 ? kEnglish : kGerman;
    SetWindowText(QString::fromUtf8(words.caption));
    SetDlgItemText(IDOK, QString::fromUtf8(words.apply));
    SetDlgItemText(IDCANCEL, QString::fromUtf8(words.cancel));

    m_table = std::make_unique<CSalutationProtocol>();
    FillTable(*m_table);
    FillTree();
    m_strTip.clear();
    m_nResult = -1;
    return true;
}

void CDlgAnredeTitel::FillTree() {
    auto* tree = Item<CTesTreeCtrl>(IDC_PROTOKOLL);
    if (!tree)
        return;
    // Keeps clearing and filling from reaching OnSelChange through the tree's signals while the
    // nodes are incomplete.
    const QSignalBlocker quiet(tree);
    // The example lines are long: the column takes their width and the tree scrolls sideways.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->DeleteAllItems();
    tree->SetImageList(Images());
    // DeleteAllItems has destroyed the nodes of an earlier run, so the pointers must not be
    // compared or used as parents any more.
    m_pCategory = m_pSubCategory = nullptr;
    const CSalutationProtocol& t = *m_table;
    const qsizetype n = t.m_Ids.size();
    QString category, subCategory;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& entryCategory = t.m_Categories.value(i);
        const QString& entrySubCategory = t.m_SubCategories.value(i);
        // A group node is opened when the name differs from that of the previous entry. Entries of
        // a group therefore have to be adjacent in the table; a category that came up again later
        // would get a second node.
        if (!m_pCategory || entryCategory != category) {
            m_pCategory = tree->InsertItem(entryCategory, ImageGruppe);
            // Forces a new subcategory node, even if the new category begins with a subcategory of
            // the same name as the last one.
            m_pSubCategory = nullptr;
        }
        if (!m_pSubCategory || entrySubCategory != subCategory)
            m_pSubCategory = tree->InsertItem(entrySubCategory, ImageGruppe, m_pCategory);
        category = entryCategory;
        subCategory = entrySubCategory;

        const quint32 id = t.m_Ids.at(i);
        // The salutation column decides on the image, the sample first name and the tip; it has to
        // equal "Frau" exactly.
        const bool woman = t.m_Salutations.value(i) == kWoman;
        QTreeWidgetItem* item = tree->InsertItem(
            EntryText(id, t.m_Titles.value(i), t.m_AddressTemplates.value(i), woman),
            woman ? ImageEintragFrau : ImageEintrag, m_pSubCategory);
        tree->SetItemData(item, id);
        // The tip of an entry: its letter salutation, shown on hovering as well.
        item->setToolTip(
            0, t.GetLetterSalutation(id, kTitle, woman ? QString() : kFirstName, kSurname));
    }
}

void CDlgAnredeTitel::OnSelChange() {
    auto* tree = Item<CTesTreeCtrl>(IDC_PROTOKOLL);
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    if (!item || !m_table)
        return;
    // Groups carry no protocol number; every entry carries its own.
    const quint32 id = quint32(tree->GetItemData(item));
    // A group's data gives 0 or a number the table does not know; either way an earlier choice is
    // dropped.
    if (id == 0 || m_table->FindId(id) < 0) {
        m_strTip.clear();
        m_nResult = -1;
        return;
    }
    m_strTip = item->toolTip(0);
    m_nResult = int(id);
}
