/*
 * Shows the gifts of one campaign in a sortable list and lets the user change or delete the chosen
 * one. OnInitDialog fills the article, sender and campaign boxes, then FillList reads the rows of
 * the selected campaign. A click on a row loads its gift into m_pGift and sets m_nChosen, and
 * changing and deleting work on that pair. m_gifts, m_articles, m_senders and m_campaigns hold the
 * record numbers behind the visible positions, so list and control must be altered together.
 * Reloading drops the choice.
 */
#include "DlgGeschenke.h"

#include "LogIn.h"
#include "Services.h"
#include "TesComboBox.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/Adresse.h"
#include "address/GVAktion.h"
#include "address/GVArtikel.h"
#include "address/GVTesArtikel.h"
#include "address/IOAdressen.h"
#include "address/IOGVAktionen.h"
#include "address/IOGVArtikel.h"
#include "address/IOGVTesArtikel.h"
#include "address/IOPellform.h"
#include "templates/GeschenkeTemplate.h"

#include <QDate>
#include <QHeaderView>
#include <QRegularExpression>

#include <cstdlib>

namespace DlgGeschenkeLocal {

struct Column {
    int message; // the title's message, 0: "Index"
    int width;   // in pixels
    Qt::Alignment align;
};
// In the order of the list's columns: date, recipient, quantity, article, sender and index. The
// position is used as column number both when the columns are inserted and when the quantity cells
// are aligned.
constexpr Column kColumns[] = {
    {271, 62, Qt::AlignLeft},  {401, 220, Qt::AlignLeft}, {173, 45, Qt::AlignRight},
    {175, 185, Qt::AlignLeft}, {402, 158, Qt::AlignLeft}, {0, 62, Qt::AlignLeft},
};

// "YYYYMMDD" as "DD.MM.YYYY"; anything else as "??.??.????".
QString ShownDate(const QString& datum) {
    // Only the length is checked, not the digits: "20260112" becomes "12.01.2026", while an empty
    // date gives the question marks.
    if (datum.size() != 8)
        return QStringLiteral("??.??.????");
    return datum.mid(6, 2) + QLatin1Char('.') + datum.mid(4, 2) + QLatin1Char('.') + datum.left(4);
}

} // namespace DlgGeschenkeLocal

using namespace DlgGeschenkeLocal;

CDlgGeschenke::CDlgGeschenke(QWidget* parent) : CTesDialog(GeschenkeTemplate::kTemplate, parent) {
    MapNotify(IDC_LISTE, Notify::Clicked, &CDlgGeschenke::OnListClicked);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgGeschenke::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgGeschenke::OnLoeschen);
    MapNotify(IDC_ADRESSENLISTE, Notify::Clicked, &CDlgGeschenke::OnAdressenliste);
    MapNotify(IDC_AKTION, Notify::SelChange, &CDlgGeschenke::OnAktionSelChange);
    // Article, sender and quantity share one handler, because the change button depends on the
    // three together.
    MapNotify(IDC_ARTIKEL, Notify::SelChange, &CDlgGeschenke::UpdateAendern);
    MapNotify(IDC_ABSENDER, Notify::SelChange, &CDlgGeschenke::UpdateAendern);
    MapNotify(IDC_MENGE, Notify::Changed, &CDlgGeschenke::UpdateAendern);
}

CDlgGeschenke::~CDlgGeschenke() = default;

CTextTable* CDlgGeschenke::Texts() const {
    return m_pDoc ? m_pDoc->Texts() : nullptr;
}

bool CDlgGeschenke::OnInitDialog() {
    CTesDialog::OnInitDialog();
    CWaitCursor wait;
    m_pAdressen = std::make_unique<CIOAdressen>(m_pDB);
    m_pAktionen = std::make_unique<CIOGVAktionen>(m_pDB);
    m_pArtikel = std::make_unique<CIOGVArtikel>(m_pDB);
    m_pPellform = std::make_unique<CIOPellform>(m_pDB);
    m_pTesArtikel = std::make_unique<CIOGVTesArtikel>(m_pDB);
    m_pAdresse = std::make_unique<CAdresse>();
    m_pAktion = std::make_unique<CGVAktion>();
    m_pArtikelRecord = std::make_unique<CGVArtikel>();
    m_pGift = std::make_unique<CGVTesArtikel>();

    CTextTable* texts = Texts();
    if (texts) {
        SetWindowText(texts->GetDlgText6(88));
        // The first pair is spelled out so that the element type can be deduced, and the cast to
        // int keeps it from becoming a pair of an enumeration type.
        for (auto [id, number] : {std::pair{int(IDC_AKTION_LABEL), 89},
                                  {int(IDC_ADRESSENLISTE), 90},
                                  {int(IDC_AENDERN), 91},
                                  {int(IDC_LOESCHEN), 92},
                                  {1, 93}})
            SetDlgItemText(id, CTextTable::ToWidgetCaption(texts->GetDlgText6(number)));
    }
    const int language = texts ? texts->GetLanguage() : CServices::Language();
    SetHelpTopic(language - 1, QStringLiteral("::/avgv.htm"));

    auto* view = Item<CTesListCtrl>(IDC_LISTE);
    view->setRootIsDecorated(false);
    for (int c = 0; c < ColCount; ++c) {
        const Column& column = kColumns[c];
        const QString title = column.message == 0 || !texts ? QStringLiteral("Index")
                                                            : texts->GetMsgText(column.message);
        // The widths are pixels of a font with the average character width 6; they grow with
        // the dialog's font as its controls do.
        view->InsertColumn(c, title, column.width * Units().BaseX() / 6, column.align);
    }
    view->header()->setSectionsClickable(true);
    connect(view->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnColumnClick(column); });

    // Articles and senders by name, none selected.
    auto* articles = Item<CTesComboBox>(IDC_ARTIKEL);
    // m_articles is filled first and the box follows its order, so a position in the box is also
    // the position of the article's number.
    m_pArtikel->ListNr(&m_articles);
    for (uint32_t nr : m_articles) {
        m_pArtikel->Read(int(nr), m_pArtikelRecord.get());
        articles->AddString(m_pArtikelRecord->Bez.trimmed());
    }
    articles->SetCurSel(-1);
    auto* senders = Item<CTesComboBox>(IDC_ABSENDER);
    QStringList senderNames;
    // Without a login the sender box stays empty, nothing can be selected in it, and UpdateAendern
    // keeps the change button off.
    if (m_pLogIn)
        m_pPellform->ListFor(*m_pLogIn, &m_senders, &senderNames, false);
    for (const QString& name : senderNames)
        senders->AddString(name.trimmed());
    senders->SetCurSel(-1);

    // The campaigns that run today, the first one selected.
    m_today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    auto* campaigns = Item<CTesComboBox>(IDC_AKTION);
    m_pAktionen->List(&m_campaigns, m_today);
    {
        // Filling and selecting would otherwise run OnAktionSelChange, and the list would be read
        // before the sort order is set; FillList is called once at the end instead.
        const QSignalBlocker quiet(campaigns);
        for (uint32_t nr : m_campaigns) {
            m_pAktionen->Read(int(nr), m_pAktion.get());
            campaigns->AddString(m_pAktion->Bez.trimmed());
        }
        campaigns->SetCurSel(m_campaigns.isEmpty() ? -1 : 0);
    }
    // Without a campaign there are no recipients to list.
    EnableDlgItem(IDC_ADRESSENLISTE, !m_campaigns.isEmpty());
    // 0 stands for no column, so the first click on a header, whichever it is, sorts ascending.
    m_nSort = 0;
    m_bAscending = true;
    FillList();
    return true;
}

// With name "Meier", first name "Peter", no title and the address "  Hauptstr. 1" the result is "
// Meier, Peter (Hauptstr. 1)". The blanks before the address are removed, the double blank left by
// the missing title is reduced, and the one in front stays when there is no company.
QString CDlgGeschenke::RecipientText(const CGVGiftRow& r) {
    static const QRegularExpression leadingBlanks(QStringLiteral("^ +"));
    QString text =
        QStringLiteral("%1 %2, %3 %4 (%5)")
            .arg(r.firma, r.name, r.vorname, r.titel, QString(r.adresse).remove(leadingBlanks));
    // One pass: four blanks become two.
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

QString CDlgGeschenke::SenderText(const QString& name, const QString& vorname,
                                  const QString& titel) const {
    // An empty first name gives "Meier,  Dr.", which the replacements turn into "Meier, Dr."; two
    // passes bring up to four blanks down to one.
    QString text = QStringLiteral("%1, %2 %3").arg(name, vorname, titel);
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    // No name: no sender, also for STESNR 0, which no address has.
    if (text.startsWith(QLatin1Char(',')))
        return Texts() ? Texts()->GetMsgText(87) : QString();
    return text;
}

// Writes the cells that can change after a gift was edited. FillList and OnAendern both go through
// here, so a changed row looks like a freshly read one. The row must already exist.
void CDlgGeschenke::SetGiftColumns(int row, int menge, const QString& artikel,
                                   const QString& sender) {
    auto* view = Item<CTesListCtrl>(IDC_LISTE);
    view->SetItemText(row, ColMenge, QString::number(menge));
    // The list control aligns the title of a column only; its cells follow here.
    if (QTreeWidgetItem* item = view->topLevelItem(row))
        item->setTextAlignment(ColMenge, kColumns[ColMenge].align | Qt::AlignVCenter);
    view->SetItemText(row, ColArtikel, artikel.trimmed());
    view->SetItemText(row, ColAbsender, sender);
}

void CDlgGeschenke::FillList() {
    auto* campaigns = Item<CTesComboBox>(IDC_AKTION);
    const int selected = campaigns->GetCurSel();
    // Without a selected campaign the list is left as it is and only the choice below is reset.
    if (selected >= 0 && selected < m_campaigns.size()) {
        CWaitCursor wait;
        auto* view = Item<CTesListCtrl>(IDC_LISTE);
        view->DeleteAllItems();
        QList<CGVGiftRow> rows;
        // The sort order goes along to the query; the rows are shown in the order in which they
        // come back.
        m_pTesArtikel->ListRows(int(m_campaigns.at(selected)), m_nSort, &rows);
        m_gifts.clear();
        m_gifts.reserve(rows.size());
        int row = 0;
        for (const CGVGiftRow& r : std::as_const(rows)) {
            // Appended in step with InsertItem, so that m_gifts.at(row) is the gift number of the
            // visible row.
            m_gifts.append(uint32_t(r.gift.Nr));
            view->InsertItem(row, ShownDate(r.gift.datum));
            view->SetItemText(row, ColEmpfaenger, RecipientText(r));
            SetGiftColumns(row, r.gift.menge, r.artikel,
                           SenderText(r.senderName, r.senderVorname, r.senderTitel));
            view->SetItemText(row, ColIndex, QString::number(row + 1));
            ++row;
        }
    }
    // The chosen position belonged to the old rows; after a reload a row has to be clicked again
    // before it can be changed or deleted.
    m_nChosen = -1;
    EnableDlgItem(IDC_AENDERN, false);
}

void CDlgGeschenke::OnColumnClick(int column) {
    // The sort code is the column number plus one, with a minus sign for descending, since column
    // 0 could not carry a sign. Clicking column 2 gives 3, a second click -3, a third 3 again, and
    // another column starts ascending.
    const int code = column + 1;
    if (std::abs(m_nSort) != code)
        m_bAscending = true;
    else
        m_bAscending = !m_bAscending;
    m_nSort = m_bAscending ? code : -code;
    FillList();
}

void CDlgGeschenke::OnListClicked() {
    auto* view = Item<CTesListCtrl>(IDC_LISTE);
    QTreeWidgetItem* item = view->currentItem();
    // Without a current item the row is -1, and the check below leaves the earlier choice in
    // place.
    const int row = item ? view->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= m_gifts.size())
        return;
    m_nChosen = row;
    // Read from the database again, since the list holds only the gift's number and shown texts;
    // OnAendern and OnLoeschen use this record.
    m_pTesArtikel->Read(int(m_gifts.at(row)), m_pGift.get());
    SetDlgItemText(IDC_MENGE, QString::number(m_pGift->menge));
    if (const int index = int(m_articles.indexOf(uint32_t(m_pGift->artnr))); index >= 0)
        Item<CTesComboBox>(IDC_ARTIKEL)->SetCurSel(index);
    if (const int index = int(m_senders.indexOf(uint32_t(m_pGift->stesnr))); index >= 0)
        Item<CTesComboBox>(IDC_ABSENDER)->SetCurSel(index);
    // Called directly as well, because the boxes and the quantity may keep their former values and
    // then report no change.
    UpdateAendern();
}

void CDlgGeschenke::UpdateAendern() {
    // A row must be chosen, an article and a sender selected and the quantity not empty. Only
    // emptiness is tested here; the number itself is read in OnAendern.
    const bool ready = m_nChosen >= 0 && Item<CTesComboBox>(IDC_ARTIKEL)->GetCurSel() >= 0 &&
                       Item<CTesComboBox>(IDC_ABSENDER)->GetCurSel() >= 0 &&
                       !GetDlgItemText(IDC_MENGE).isEmpty();
    EnableDlgItem(IDC_AENDERN, ready);
}

void CDlgGeschenke::OnAendern() {
    const int article = Item<CTesComboBox>(IDC_ARTIKEL)->GetCurSel();
    const int sender = Item<CTesComboBox>(IDC_ABSENDER)->GetCurSel();
    // Repeats the check behind the button, and makes sure that the positions exist in the number
    // lists before they are used as indexes.
    if (m_nChosen < 0 || article < 0 || article >= m_articles.size() || sender < 0 ||
        sender >= m_senders.size())
        return;
    // Only quantity, article and sender are replaced; the other fields keep what OnListClicked
    // read.
    m_pGift->SetMenge(GetDlgItemText(IDC_MENGE).toInt());
    m_pGift->SetArtNr(int(m_articles.at(article)));
    m_pGift->SetSTesNr(int(m_senders.at(sender)));
    m_pTesArtikel->Modify(*m_pGift);
    // The list shows names while the gift holds numbers, so the article and the sender's address
    // are read to refresh the row. It is not sorted anew and stays where it is until the next
    // FillList.
    m_pArtikel->Read(m_pGift->artnr, m_pArtikelRecord.get());
    m_pAdressen->Read(m_pGift->stesnr, m_pAdresse.get());
    const CAdresse& a = *m_pAdresse;
    SetGiftColumns(m_nChosen, m_pGift->menge, m_pArtikelRecord->Bez,
                   SenderText(a.NAME, a.VORNAME, a.TITEL));
}

void CDlgGeschenke::OnLoeschen() {
    if (m_nChosen < 0 || m_nChosen >= m_gifts.size())
        return;
    // m_pGift is the record of row m_nChosen, as both are set by the same click.
    m_pTesArtikel->Delete(*m_pGift);
    // The following rows keep their positions in the index column.
    Item<CTesListCtrl>(IDC_LISTE)->DeleteItem(m_nChosen);
    // Removed at the same position as the list row; otherwise the rows below would point to the
    // wrong gifts.
    m_gifts.removeAt(m_nChosen);
    // The next row has moved up to this position but is not in m_pGift, so it must be clicked
    // before it can be changed or deleted.
    m_nChosen = -1;
    UpdateAendern();
}

void CDlgGeschenke::OnAktionSelChange() {
    FillList();
}

void CDlgGeschenke::OnAdressenliste() {
    const int selected = Item<CTesComboBox>(IDC_AKTION)->GetCurSel();
    if (selected < 0 || selected >= m_campaigns.size())
        return;
    // The selected campaign's number is turned into a filter kind for the document; without a
    // document the dialog just closes.
    if (m_pDoc)
        m_pDoc->ApplyFilterArt(CampaignFilterArt(int(m_campaigns.at(selected))));
    EndDialog(IDOK);
}
