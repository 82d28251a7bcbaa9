/*
 * Offers three gift statistics for one action picked in a combo box. OnInitDialog fills the combo
 * and m_numbers in step and reads the first action into m_aktion; a change of selection replaces
 * it. The three button handlers pass m_aktion to m_gifts, two of them with a list of people
 * fetched first, and hand the result to Done, which decides on the closing message.
 */
#include "DlgStatistiken.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "OdbcResult.h"
#include "Services.h"
#include "TesComboBox.h"
#include "TesCommonStruct.h"
#include "address/IOGVAktionen.h"
#include "address/IOGVTesArtikel.h"
#include "address/IOPellform.h"
#include "templates/GeschenkTemplates.h"

namespace GT = GeschenkTemplates;

namespace {

constexpr int kMsgOnClipboard = 305;

} // namespace

CDlgStatistiken::CDlgStatistiken(QWidget* parent)
    : CPresetdeskDialog(GT::kStatistiken, "::/pdgv.htm", parent) {
    setObjectName(QStringLiteral("CDlgStatistiken"));
    MapNotify(GT::IDC_AKTION, Notify::SelChange, &CDlgStatistiken::OnSelchangeAktion);
    MapNotify(GT::IDC_ARTIKEL_KOSTEN, Notify::Clicked, &CDlgStatistiken::OnArtikelKosten);
    MapNotify(GT::IDC_WER_AN_WEN, Notify::Clicked, &CDlgStatistiken::OnWerAnWen);
    MapNotify(GT::IDC_WER_VON_WEM, Notify::Clicked, &CDlgStatistiken::OnWerVonWem);
}

CDlgStatistiken::~CDlgStatistiken() = default;

// Closes at once without a database, a login or the texts. The three data objects must be created
// before the combo is filled, since the list of actions comes from m_aktionen.
bool CDlgStatistiken::OnInitDialog() {
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_aktionen = std::make_unique<CIOGVAktionen>(DB1());
    m_gifts = std::make_unique<CIOGVTesArtikel>(DB1());
    m_senders = std::make_unique<CIOPellform>(DB1());
    SetCaptions(199, {{GT::IDC_HINWEIS, 200},
                      {GT::IDC_HINWEIS_TEXT, 201},
                      {GT::IDC_AKTION_LABEL, 202},
                      {GT::IDC_WER_AN_WEN, 203},
                      {GT::IDC_ARTIKEL_KOSTEN, 204},
                      {GT::IDC_WER_VON_WEM, 205},
                      {IDOK, 206}});
    auto* combo = Item<CTesComboBox>(GT::IDC_AKTION);
    combo->ResetContent();
    m_numbers.clear();
    QList<uint32_t> numbers;
    m_aktionen->List(&numbers, QString());
    for (uint32_t nr : numbers) {
        CGVAktion aktion;
        // An action that can't be read goes into neither the combo nor m_numbers. The two must
        // stay in step, because the row is used as the index: row 2 stands for m_numbers.at(2).
        if (!OdbcResult::Success(m_aktionen->Read(int(nr), &aktion)))
            continue;
        combo->AddString(StripBlanked(aktion.Bez));
        m_numbers << nr;
    }
    const bool any = !m_numbers.isEmpty();
    combo->SetCurSel(any ? 0 : -1);
    // Loads the preselected action here, so the buttons work before the user has changed the
    // selection. Without any action the buttons are disabled.
    if (any)
        m_aktionen->Read(int(m_numbers.first()), &m_aktion);
    for (int id : {GT::IDC_WER_AN_WEN, GT::IDC_WER_VON_WEM, GT::IDC_ARTIKEL_KOSTEN})
        EnableDlgItem(id, any);
    return true;
}

// With no row selected the index is -1 and m_aktion keeps the action read before.
void CDlgStatistiken::OnSelchangeAktion() {
    const int index = Item<CTesComboBox>(GT::IDC_AKTION)->GetCurSel();
    if (index >= 0 && index < m_numbers.size())
        m_aktionen->Read(int(m_numbers.at(index)), &m_aktion);
}

// A result without data counts as finished, just like success. The message still appears only if
// m_gifts reports no left-out lines, so LeftOutLines has to be asked after the statistic has run.
void CDlgStatistiken::Done(int result) {
    if ((OdbcResult::Succeeded(result) || OdbcResult::NoData(result)) &&
        m_gifts->LeftOutLines() == 0)
        CServices::Messages().Show(Msg(kMsgOnClipboard), MessageButtons::Ok,
                                   MessageIcon::Information);
}

void CDlgStatistiken::OnArtikelKosten() {
    if (m_numbers.isEmpty())
        return;
    Done(m_gifts->StatArtCost(m_aktion.AktionNr, StripBlanked(m_aktion.Bez)));
}

// The senders are listed anew for the current login at each click; numbers and names are passed on
// as two lists.
void CDlgStatistiken::OnWerAnWen() {
    if (m_numbers.isEmpty())
        return;
    QList<uint32_t> senders;
    QStringList names;
    m_senders->ListFor(*m_pLogIn, &senders, &names, false);
    Done(m_gifts->StatWhoToWhom(m_aktion.AktionNr, StripBlanked(m_aktion.Bez), senders, names));
}

// Here the people come from the chosen action itself, so the list depends on m_aktion and not on
// the login.
void CDlgStatistiken::OnWerVonWem() {
    if (m_numbers.isEmpty())
        return;
    QList<uint32_t> recipients;
    QStringList lines;
    m_gifts->List3(m_aktion.AktionNr, &recipients, &lines);
    Done(m_gifts->StatWhombyWho(m_aktion.AktionNr, StripBlanked(m_aktion.Bez), recipients, lines));
}
