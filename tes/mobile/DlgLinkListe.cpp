#include "DlgLinkListe.h"

#include "Services.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "templates/LinkListeTemplate.h"

namespace DlgLinkListeLocal {

// Code, firm, "name, first name", street and "country postcode town", in pixels.
constexpr int kWidths[] = {70, 200, 100, 100, 130};

} // namespace DlgLinkListeLocal

CDlgLinkListe::CDlgLinkListe(QWidget* parent) : CTesDialog(LinkListeTemplate::kTemplate, parent) {
    MapNotify(IDC_LINKS, Notify::DoubleClicked, &CDlgLinkListe::OnDoubleClicked);
}

bool CDlgLinkListe::OnInitDialog() {
    CTesDialog::OnInitDialog();
    auto* view = Item<CTesListCtrl>(IDC_LINKS);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    view->setPalette(palette);
    view->setRootIsDecorated(false);
    for (int c = 0; c < int(std::size(DlgLinkListeLocal::kWidths)); ++c)
        view->InsertColumn(c, QString(), DlgLinkListeLocal::kWidths[c]);
    {
        CWaitCursor wait;
        QList<QStringList> rows;
        CDlgVerknuepfungen::ListLinked(m_links, &rows);
        const QStringList comments = m_links.comments ? *m_links.comments : QStringList();
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList& columns = rows.at(r);
            // A numeric code is stored right-aligned; it shows as the user typed it.
            view->InsertItem(r, columns.value(0).trimmed());
            for (int c = 1; c < columns.size(); ++c)
                view->SetItemText(r, c, columns.at(c));
            // The comment of the link is the tip of its whole row.
            if (QTreeWidgetItem* item = view->topLevelItem(r)) {
                for (int c = 0; c < view->columnCount(); ++c)
                    item->setToolTip(c, comments.value(r));
            }
        }
    }
    const int language = m_pTexts ? m_pTexts->GetLanguage() : CServices::Language();
    if (m_pTexts)
        SetWindowText(m_pTexts->GetMsgText(1039));
    SetHelpTopic(language - 1, QStringLiteral("::/avlink.htm"));
    m_nResult = -1;
    return true;
}

void CDlgLinkListe::OnDoubleClicked() {
    auto* view = Item<CTesListCtrl>(IDC_LINKS);
    QTreeWidgetItem* item = view ? view->currentItem() : nullptr;
    const int row = item ? view->indexOfTopLevelItem(item) : -1;
    if (row < 0 || !m_links.numbers || row >= m_links.numbers->size())
        return;
    m_nResult = m_links.numbers->at(row);
    EndDialog(0);
}
