/*
 * Adds the same gift to a list of marked addresses. OnInitDialog opens the tables and calls
 * FillLists, which loads campaigns, articles and senders; if one of them is empty, the dialog ends
 * before the user can enter something. OnOK turns the three selected positions back into record
 * numbers through m_aktionen, m_artikel and m_absender, stores one gift per address and reports
 * the outcome. These lists must therefore keep the order of the combo box entries.
 */
#include "DlgGeschenkAktion.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/IOGVAktionen.h"
#include "address/IOGVArtikel.h"
#include "address/IOGVTesArtikel.h"
#include "address/IOPellform.h"
#include "logon/IOLogIn.h"
#include "templates/GeschenkAktionTemplate.h"

#include <QDate>

namespace DlgGeschenkAktionLocal {

constexpr int kNoCampaign = 616;
constexpr int kNoSender = 617;
constexpr int kNoArticle = 618;
constexpr int kAdded = 427;

// The quantity edit takes digits only; nine of them always fit the integer column.
constexpr int kMengeDigits = 9;

// Telling how many gifts were not stored has no number in the text table.
QString NotStoredText(int language, int notStored, int total) {
    // Both numbers are put in by one call of arg: with 2 failures among 5 addresses the German
    // text begins "2 von 5 Geschenken".
    const QString text =
        language == 2
            ? QStringLiteral("%1 of %2 gifts could not be added to the gift administration.")
            : QStringLiteral("%1 von %2 Geschenken konnten nicht in die Geschenkeverwaltung "
                             "aufgenommen werden.");
    return text.arg(QString::number(notStored), QString::number(total));
}

} // namespace DlgGeschenkAktionLocal

using namespace DlgGeschenkAktionLocal;

CDlgGeschenkAktion::CDlgGeschenkAktion(QWidget* parent)
    : CTesDialog(GeschenkAktionTemplate::kTemplate, parent) {}

// Defined here because the header only declares the classes held by the unique_ptr members, and
// deleting them needs the complete types.
CDlgGeschenkAktion::~CDlgGeschenkAktion() = default;

QString CDlgGeschenkAktion::Msg(int number) const {
    return m_pTexts ? m_pTexts->GetMsgText(number) : QString();
}

void CDlgGeschenkAktion::SetTexts() {
    if (!m_pTexts)
        return;
    const auto text = [this](int number) {
        return CTextTable::ToWidgetCaption(m_pTexts->GetDlgText6(number));
    };
    SetWindowText(m_pTexts->GetDlgText6(176));
    SetDlgItemText(IDC_AKTION_BOX, text(177));
    SetDlgItemText(IDC_AKTION_TEXT, text(178));
    SetDlgItemText(IDC_ARTIKEL_BOX, text(179));
    SetDlgItemText(IDC_ARTIKEL_TEXT, text(180));
    SetDlgItemText(IDC_ABSENDER_BOX, text(181));
    SetDlgItemText(IDC_ABSENDER_TEXT, text(182));
    SetDlgItemText(IDC_HINWEIS, text(183));
    SetDlgItemText(IDOK, text(184));
}

bool CDlgGeschenkAktion::FillLists() {
    // Shows the reason and returns false, so that a caller can tell and leave in one statement.
    const auto refuse = [this](int number) {
        CServices::Messages().Show(Msg(number), MessageButtons::Ok, MessageIcon::Information);
        return false;
    };
    auto* aktionen = Item<CTesComboBox>(IDC_AKTION);
    auto* artikel = Item<CTesComboBox>(IDC_ARTIKEL);
    auto* absender = Item<CTesComboBox>(IDC_ABSENDER);
    // Emptied before filling, so that position 0 of a box belongs to position 0 of its number
    // list.
    aktionen->ResetContent();
    artikel->ResetContent();
    absender->ResetContent();

    // Only the campaigns running today; their names are read one by one.
    m_pAktionen->List(&m_aktionen, m_strToday);
    for (const uint32_t nr : m_aktionen) {
        // A fresh record for each campaign keeps the name of the previous one from being shown
        // again. An entry is added for each number, because skipping one would shift the positions
        // that OnOK relies on.
        CGVAktion aktion;
        m_pAktionen->Read(int(nr), &aktion);
        aktionen->AddString(StripBlanked(aktion.Bez));
    }
    if (m_aktionen.isEmpty())
        return refuse(kNoCampaign);
    aktionen->SetCurSel(0);

    QStringList names;
    m_pArtikel->List(&m_artikel, &names);
    for (const QString& name : names)
        artikel->AddString(name);
    if (m_artikel.isEmpty())
        return refuse(kNoArticle);
    artikel->SetCurSel(0);

    // Without a login no senders are read; m_absender stays empty and the dialog is refused with
    // the sender message below.
    if (m_pLogIn)
        m_pPellform->ListFor(*m_pLogIn, &m_absender, &names, false);
    for (const QString& name : names)
        absender->AddString(name);
    if (m_absender.isEmpty())
        return refuse(kNoSender);
    absender->SetCurSel(0);
    return true;
}

bool CDlgGeschenkAktion::OnInitDialog() {
    CTesDialog::OnInitDialog();
    const int language = m_pTexts ? m_pTexts->GetLanguage() : CServices::Language();
    SetHelpTopic(language - 1, QStringLiteral("::/avgv.htm"));
    bool filled = false;
    {
        CWaitCursor wait;
        CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
        m_pAktionen = std::make_unique<CIOGVAktionen>(db);
        m_pArtikel = std::make_unique<CIOGVArtikel>(db);
        m_pPellform = std::make_unique<CIOPellform>(db);
        m_pGeschenke = std::make_unique<CIOGVTesArtikel>(db);
        // Has to be set before FillLists, which asks for the campaigns of this day; OnOK later
        // uses the same string as the date of the gifts.
        m_strToday = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        // Without a database FillLists is not called, and the dialog ends without a message.
        filled = db && FillLists();
    }
    if (!filled) {
        EndDialog(0);
        return false;
    }
    SetTexts();
    LimitText(IDC_MENGE, kMengeDigits);
    // A quantity to start with, so that pressing the button at once gives one article to each
    // address.
    SetDlgItemText(IDC_MENGE, QStringLiteral("1"));
    return true;
}

void CDlgGeschenkAktion::OnOK() {
    // The positions are read once before the loop, so the gifts of one run share campaign, article
    // and sender.
    const int aktion = Item<CTesComboBox>(IDC_AKTION)->GetCurSel();
    const int artikel = Item<CTesComboBox>(IDC_ARTIKEL)->GetCurSel();
    const int absender = Item<CTesComboBox>(IDC_ABSENDER)->GetCurSel();
    // An empty quantity gives 0, as does anything the edit lets through that is no number.
    const int32_t menge = GetDlgItemText(IDC_MENGE).trimmed().toInt();
    const QList<int32_t> marked = m_pMarked ? *m_pMarked : QList<int32_t>();
    // Counted anew for this run; the caller can ask for the number through NotStored after the
    // dialog has closed.
    m_notStored = 0;
    {
        CWaitCursor wait;
        for (const int32_t tesNr : marked) {
            CGVTesArtikel gift;
            // The marked address is the recipient, the chosen sender goes into the other address
            // number.
            gift.SetETesNr(tesNr);
            gift.SetSTesNr(int32_t(m_absender.value(absender)));
            gift.SetAktionNr(int32_t(m_aktionen.value(aktion)));
            gift.SetDatum(m_strToday);
            gift.SetArtNr(int32_t(m_artikel.value(artikel)));
            gift.SetMenge(menge);
            // Each gift in its own transaction: one that fails leaves the others stored.
            if (m_pGeschenke->AddNew(&gift) <= 0)
                ++m_notStored;
        }
    }
    const int language = m_pTexts ? m_pTexts->GetLanguage() : CServices::Language();
    // The success message only when it is true; otherwise how many are missing.
    CServices::Messages().Show(
        m_notStored == 0 ? Msg(kAdded) : NotStoredText(language, m_notStored, int(marked.size())),
        MessageButtons::Ok, m_notStored == 0 ? MessageIcon::Information : MessageIcon::Exclamation);
    // Closes with IDOK even if some gifts are missing, so the button cannot be pressed a second
    // time and add the stored ones again.
    EndDialog(IDOK);
}
