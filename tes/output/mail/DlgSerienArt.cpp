/*
 * Lets the user pick a channel and a communication kind for a serial message. Each channel choice
 * refills the list with the kinds that fit it and disables OK, and a click on a row enables it
 * again. m_rowKinds runs parallel to the list rows and turns the hit row back into a kind number
 * on OK. The caller sets m_pDoc before the dialog opens and reads the result members after IDOK.
 */
#include "DlgSerienArt.h"

#include "MailDocument.h"
#include "MailSetting.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "lookup/IOKommMedien.h"
#include "templates/SerienArtTemplate.h"

#include <QTreeWidgetItem>

namespace DlgSerienArtLocal {

// Radio button by channel code.
constexpr int kChannelButtons[] = {CDlgSerienArt::IDC_EMAIL, CDlgSerienArt::IDC_FAX,
                                   CDlgSerienArt::IDC_SMS, CDlgSerienArt::IDC_WAP,
                                   CDlgSerienArt::IDC_STANDARD};

// The rights of the contact history.
constexpr int kHistoryAllowed = 153;
// With the history allowed, this right ticks the box at the start.
constexpr int kHistoryPreset = 154;
// This right leaves the tick to the user; without it the box is locked.
constexpr int kHistoryOptional = 155;

} // namespace DlgSerienArtLocal

CDlgSerienArt::CDlgSerienArt(QWidget* parent) : CTesDialog(SerienArtTemplate::kTemplate, parent) {
    using namespace DlgSerienArtLocal;
    // The array index is the channel code, so the order of kChannelButtons must match the codes.
    // The lambda captures the channel by value, since the loop variable is gone when a button is
    // clicked.
    for (int channel = 0; channel < int(std::size(kChannelButtons)); ++channel)
        MapNotify(kChannelButtons[channel], Notify::Clicked,
                  [this, channel] { SelectChannel(channel); });
    MapNotify(IDC_MEDIEN, Notify::Clicked, &CDlgSerienArt::OnClick);
    MapNotify(IDC_MEDIEN, Notify::DoubleClicked, &CDlgSerienArt::OnDblClick);
}

CDlgSerienArt::~CDlgSerienArt() = default;

// Names are compared without regard to case, by containment: with "mail" as the search word,
// "E-Mail privat" fits e-mail and the standard channel. An unknown channel fits nothing.
bool CDlgSerienArt::KindFits(int channel, const CKommMedium& kind, const QString& mailName,
                             const QString& faxName) {
    const QString name = kind.KommBez.toLower();
    switch (channel) {
    case CMailSetting::Email:
    case CMailSetting::Standard:
        return name.contains(mailName.toLower());
    case CMailSetting::Fax:
        return name.contains(faxName.toLower()) && kind.KommStatus == 1;
    case CMailSetting::Sms:
    case CMailSetting::Wap:
        return kind.KommStatus == 1;
    default:
        return false;
    }
}

bool CDlgSerienArt::OnInitDialog() {
    using namespace DlgSerienArtLocal;
    // Without a document or database the reader stays null, and the list then remains empty.
    if (m_pDoc && m_pDoc->Database())
        m_pIOKommMedien = std::make_unique<CIOKommMedien>(m_pDoc->Database());
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (texts) {
        const auto caption = [texts](int n) {
            return CTextTable::ToWidgetCaption(texts->GetDlgText6(n));
        };
        SetWindowText(texts->GetDlgText6(217));
        SetDlgItemText(IDOK, caption(218));
        SetDlgItemText(IDCANCEL, caption(219));
        SetDlgItemText(IDC_STANDARD, caption(220));
        SetDlgItemText(IDC_EMAIL, caption(221));
        SetDlgItemText(IDC_FAX, caption(222));
        SetDlgItemText(IDC_SMS, caption(223));
        SetDlgItemText(IDC_WAP, caption(224));
        SetDlgItemText(IDC_ART_RAHMEN, caption(225));
        SetDlgItemText(IDC_HINWEIS_RAHMEN, caption(226));
        SetDlgItemText(IDC_HINWEIS, texts->GetDlgText6(227));
        SetDlgItemText(IDC_HISTORIE, CTextTable::ToWidgetCaption(texts->GetMsgText(925)));
    }
    auto* list = Item<CTesListCtrl>(IDC_MEDIEN);
    list->SetWhiteBackground();
    // The column is added only if the list has none, so it cannot appear twice.
    if (list->GetColumnCount() == 0)
        list->InsertColumn(0, texts ? texts->GetDlgText6(228) : QString(), 192, Qt::AlignLeft);

    EnableDlgItem(IDC_STANDARD);
    EnableDlgItem(IDC_EMAIL);
    // Fax, SMS and WAP can be chosen only if the document has an address prefix or suffix for the
    // channel. E-mail and standard need neither.
    for (int channel = CMailSetting::Fax; channel <= CMailSetting::Wap; ++channel)
        EnableDlgItem(kChannelButtons[channel],
                      m_pDoc && (!m_pDoc->AddressPrefix(channel).isEmpty() ||
                                 !m_pDoc->AddressSuffix(channel).isEmpty()));
    SelectChannel(CMailSetting::Standard);

    const auto allowed = [this](int n) { return m_pDoc && m_pDoc->IsFunctionAllowed(n); };
    bool checked = false;
    // With 153 alone the box is checked and locked; with 153 and 155 it starts unchecked and can
    // be changed; adding 154 starts it checked. Without 153 it is unchecked and locked.
    if (allowed(kHistoryAllowed))
        checked = allowed(kHistoryPreset) || !allowed(kHistoryOptional);
    CheckDlgButton(IDC_HISTORIE, checked ? 1 : 0);
    // Without "nicht erzwingen" the history is enforced: checked and locked.
    EnableDlgItem(IDC_HISTORIE, allowed(kHistoryAllowed) && allowed(kHistoryOptional));
    EnableDlgItem(IDOK, false);
    SetHelpTopic(m_pDoc ? m_pDoc->HelpFile() : 0, QStringLiteral("::/avemail.htm"));
    CTesDialog::OnInitDialog();
    return true;
}

// Sets all radio buttons itself, so exactly the chosen one is on, and then rebuilds the list. The
// old hit row is dropped because its index would point to another kind in the new list.
void CDlgSerienArt::SelectChannel(int channel) {
    using namespace DlgSerienArtLocal;
    for (int i = 0; i < int(std::size(kChannelButtons)); ++i)
        CheckDlgButton(kChannelButtons[i], i == channel ? 1 : 0);
    m_nArt = channel;
    auto* list = Item<CTesListCtrl>(IDC_MEDIEN);
    list->DeleteAllItems();
    m_rowKinds.clear();
    m_nHitRow = -1;
    if (m_pIOKommMedien) {
        CTextTable* texts = m_pDoc->Texts();
        const QString mailName = texts ? texts->GetMsgText(820) : QStringLiteral("mail");
        const QString faxName = texts ? texts->GetMsgText(750) : QStringLiteral("Fax");
        QStringList names;
        m_allKinds.clear();
        m_pIOKommMedien->List(&m_allKinds, &names);
        for (uint32_t number : m_allKinds) {
            const int read = m_pIOKommMedien->Read(int(number), &m_KommMedium);
            // 1: a name cut to its width, still the kind's row.
            if ((read != 0 && read != 1) || !KindFits(channel, m_KommMedium, mailName, faxName))
                continue;
            // Row and number are appended together; a row without its number would shift every
            // later kind.
            list->InsertItem(-1, m_KommMedium.KommBez);
            m_rowKinds << number;
        }
    }
    EnableDlgItem(IDOK, false);
}

// The current item alone is not enough, as an item can be current without being selected. Returns
// -1 when nothing is selected.
int CDlgSerienArt::HitRow() const {
    auto* list = Item<CTesListCtrl>(IDC_MEDIEN);
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

void CDlgSerienArt::OnClick() {
    const int row = HitRow();
    if (row < 0)
        return;
    m_nHitRow = row;
    EnableDlgItem(IDOK);
}

// Goes through OnClick first, so a double click on a row selects it and confirms at once.
void CDlgSerienArt::OnDblClick() {
    OnClick();
    if (m_nHitRow >= 0)
        OnOK();
}

// Does nothing without a hit row, so the dialog stays open until a kind is chosen.
void CDlgSerienArt::OnOK() {
    if (m_nHitRow < 0)
        return;
    m_nKommNr = m_nHitRow < m_rowKinds.size() ? int(m_rowKinds[m_nHitRow]) : -1;
    // m_KommMedium served as the buffer while the list was filled and holds the last kind read, so
    // the chosen one is read again.
    if (m_pIOKommMedien && m_nKommNr > 0)
        m_pIOKommMedien->Read(m_nKommNr, &m_KommMedium);
    m_nHistorie = IsDlgButtonChecked(IDC_HISTORIE) ? 1 : 0;
    EndDialog(IDOK);
}
