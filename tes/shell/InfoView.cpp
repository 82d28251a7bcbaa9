/*
 * Lists contact-history events and keeps the details of the chosen one. Refresh and ShowSearch
 * read lines from the history table, Fill turns them into rows, and SelectRow(-1) then resets the
 * choice. Every choice, by the user or through SelectRow, ends in OnItemChanged, which reads the
 * event with its process, builds the tip and emits SelectionChanged. Row numbers index
 * m_eventNumbers and m_eventUsers, so the rows must stay in the order in which Fill added them.
 */
#include "InfoView.h"

#include "CommandMenus.h"
#include "InfoEventTypes.h"
#include "OdbcResult.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "history/IOAkten.h"
#include "history/IOInfoData.h"
#include "history/IOVorgaenge.h"

#include <QHeaderView>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace InfoViewLocal {

// Text 262 and 266 of the defaults program's dialog texts: "Vorgang", "Persönlicher Vorgang".
constexpr int kProcessText = 262;
constexpr int kPersonalText = 266;
// Rows alternate between these backgrounds.
const QColor kEvenRow(0xE6, 0xFA, 0xFA);
const QColor kOddRow(0xFA, 0xFA, 0xFA);

} // namespace InfoViewLocal

using namespace InfoViewLocal;

CInfoView::CInfoView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new CTesListCtrl(true, true, false, true, this);
    m_list->setObjectName(QStringLiteral("InfoList"));
    m_list->setProperty("tesControlId", int(IDC_LIST));
    // The images are in the order of the event types, so Fill can pass a line's type directly as
    // its image index.
    m_list->SetImageList(Images());
    m_list->setIconSize(QSize(16, 16));
    m_list->header()->setSectionsClickable(false);
    // The row backgrounds are fixed light colours, so the text is fixed to black too; a light text
    // colour from a dark desktop theme would be hard to read on them.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_list->setPalette(palette);
    layout->addWidget(m_list);
    setFocusProxy(m_list);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CInfoView::OnItemChanged);
}

CInfoView::~CInfoView() = default;

QList<QIcon> CInfoView::Images() {
    QList<QIcon> images;
    for (const char* name : InfoEventTypes::kTypeIcons)
        images << CCommandMenus::Icon(QString::fromLatin1(name));
    return images;
}

// Deletes the rows along with the columns, so the events must be listed again afterwards. Without
// a text table the columns still appear, with empty captions.
void CInfoView::SetupColumns() {
    CTextTable* texts = m_tables.texts;
    auto msg = [texts](int number) { return texts ? texts->GetMsgText(number) : QString(); };
    m_list->DeleteAllItems();
    m_list->setColumnCount(0);
    m_list->InsertColumn(ColType, msg(973), 40);
    // At least as wide as a date and time in the list's font.
    const int dateWidth =
        m_list->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 16;
    // 120 is the lower limit: a measured text of 90 pixels gives 106 and the column gets 120,
    // while one of 130 gives 146 and is used as it is.
    m_list->InsertColumn(ColDate, msg(974), qMax(120, dateWidth));
    m_list->InsertColumn(ColUser, msg(975), 150);
    m_list->InsertColumn(ColProcess, texts ? texts->GetDlgText5(kProcessText) : QString(), 120);
    m_list->InsertColumn(ColRemark, msg(976), 3000);
}

int CInfoView::RowCount() const {
    return m_list->GetItemCount();
}

// Replaces all rows and both parallel lists together. The selection members are left as they were,
// so a caller has to follow with SelectRow(-1), as Refresh and ShowSearch do.
void CInfoView::Fill(const QList<CInfoDataLine>& lines) {
    // Keeps OnItemChanged from running while the rows and the two number lists don't match yet.
    const QSignalBlocker quiet(m_list);
    m_list->DeleteAllItems();
    m_eventNumbers.clear();
    m_eventUsers.clear();
    for (const CInfoDataLine& line : lines) {
        const int row = m_list->InsertItem(-1, QString(), line.type);
        m_list->SetItemText(row, ColDate, line.date);
        m_list->SetItemText(row, ColUser, line.user);
        m_list->SetItemText(row, ColProcess, line.process);
        m_list->SetItemText(row, ColRemark, line.text);
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        for (int c = 0; c < ColumnCount; ++c)
            item->setBackground(c, row % 2 == 0 ? kEvenRow : kOddRow);
        m_eventNumbers << line.nr;
        m_eventUsers << line.userNr;
    }
}

// The address number is kept because OnItemChanged needs it for the personal text. Without a
// history table the list is emptied and the result is 0.
int CInfoView::Refresh(long tesNr, int user, int process, const QList<int>& hiddenTypes) {
    m_nTesNr = tesNr;
    QList<CInfoDataLine> lines;
    int result = 0;
    if (m_tables.history) {
        result = m_tables.history->List(&lines, int(tesNr), user, process, hiddenTypes);
        // A failed list shows nothing rather than part of it.
        if (!OdbcResult::NoData(result) && !OdbcResult::Succeeded(result))
            lines.clear();
    }
    Fill(lines);
    SelectRow(-1);
    return result;
}

int CInfoView::ShowSearch(const QString& text, int user, int process,
                          const QList<int>& hiddenTypes) {
    QList<CInfoDataLine> lines;
    int result = 0;
    if (m_tables.history) {
        result = m_tables.history->Search(&lines, text, user, process, hiddenTypes);
        // "No data" is not a failure: the list is then simply empty. Other unsuccessful results
        // drop whatever lines were already read.
        if (!OdbcResult::NoData(result) && !OdbcResult::Succeeded(result))
            lines.clear();
    }
    Fill(lines);
    SelectRow(-1);
    return result;
}

// A row outside the list gives 0 here and -1 in EventUser, so callers may pass -1 for "no row".
int32_t CInfoView::EventNr(int row) const {
    return m_eventNumbers.value(row, 0);
}

int32_t CInfoView::EventUser(int row) const {
    return m_eventUsers.value(row, -1);
}

// A row out of range clears the selection. The list's signals are blocked while it changes, and
// OnItemChanged is then called once by hand; otherwise clearing and selecting could each trigger a
// read of the tables.
void CInfoView::SelectRow(int row) {
    {
        const QSignalBlocker quiet(m_list);
        m_list->clearSelection();
        if (row >= 0 && row < RowCount())
            m_list->SetSelected(row, true);
    }
    OnItemChanged();
}

void CInfoView::OnItemChanged() {
    // The remembered row may come from an earlier, longer listing: with row 7 remembered and 3
    // rows now present, there is no item to clear and the step is skipped.
    if (!m_strTip.isEmpty() && m_nSelectedRow >= 0 && m_nSelectedRow < RowCount()) {
        QTreeWidgetItem* old = m_list->topLevelItem(m_nSelectedRow);
        for (int c = 0; c < ColumnCount; ++c)
            old->setToolTip(c, QString());
    }
    m_nSelectedRow = m_list->GetNextSelected(-1);
    // Reset first, so that without a chosen row or a history table the getters don't return values
    // of the previous event.
    m_nSelectedUser = -1;
    m_nSelectedProcess = -1;
    m_strTip.clear();
    const int row = m_nSelectedRow;
    if (row >= 0 && row < m_eventNumbers.size() && m_tables.history) {
        CInfoData& history = *m_tables.history;
        // The row of the event's own user: events of one second share their number.
        history.SetSelectSuffix(QStringLiteral("AND USERNR = ") +
                                QString::number(m_eventUsers.at(row)));
        // The suffix has to be set before this Read, which would otherwise look up the number
        // alone. Any result but 1 counts as not read: the process becomes -1 and the comment stays
        // empty.
        const bool read = history.Read(m_eventNumbers.at(row)) == 1;
        const int32_t process = read ? history.VORGANG : -1;
        QString name;
        QString details;
        // Only a process number above 0 is looked up. For others the name stays empty, which makes
        // the tip below the bare comment.
        if (m_tables.processes && process > 0 && m_tables.processes->Read(process) == 1) {
            name = m_tables.processes->GetVorgangBez();
            details = m_tables.processes->GetDetails();
        }
        QString personal;
        if (m_tables.files && m_tables.files->ReadForAdresse(process, int32_t(m_nTesNr)) == 1)
            personal = m_tables.files->GetAkteBez();
        const QString comment = read ? history.GetKomment() : QString();
        CTextTable* texts = m_tables.texts;
        // With a name the tip has the labelled process, its details, the labelled personal text, a
        // blank line and the comment. An empty personal text still leaves its label in the tip.
        if (!name.isEmpty() && texts)
            m_strTip = CTextTable::Format(QStringLiteral("%s: %s\n%s\n%s: %s\n\n%s"),
                                          {texts->GetDlgText5(kProcessText), name, details,
                                           texts->GetDlgText5(kPersonalText), personal, comment});
        else
            m_strTip = comment;
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        for (int c = 0; c < ColumnCount; ++c)
            item->setToolTip(c, m_strTip);
        // The user comes from the listed line, not from the read, so it is set even when the event
        // could not be read.
        m_nSelectedUser = m_eventUsers.at(row);
        m_nSelectedProcess = process;
    }
    // Emitted last, when row, user, process and tip belong together, and also when nothing is
    // selected, so listeners can reset themselves.
    emit SelectionChanged();
}

// The type column is left out, since its cells hold only an icon and no text. An empty list gives
// an empty string.
QString CInfoView::ClipboardText() const {
    QString text;
    for (int row = 0; row < RowCount(); ++row)
        text += QLatin1Char('\n') + CTextTable::Format(QStringLiteral("%s\t%s\t%s\t%s"),
                                                       {m_list->GetItemText(row, ColDate),
                                                        m_list->GetItemText(row, ColUser),
                                                        m_list->GetItemText(row, ColProcess),
                                                        m_list->GetItemText(row, ColRemark)});
    return text;
}
