/*
 * Keeps the senders that belong to the variants of one base address: existing ones are listed, the
 * remaining addresses are candidates. m_current and m_address hold the record on show, filled by a
 * choice in either list, and the buttons work on them after TakeFields has copied the controls
 * back. The lists on screen run parallel to m_senders, m_candidates and m_userNrs, so a line
 * number serves as an index and both sides must change together. After a write FillSenders reads
 * the table again, and FillCandidates depends on its result. The table lock lasts from
 * OnInitDialog to done.
 */
#include "DlgAbsenderdaten.h"

#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesComboBox.h"
#include "TesCommonStruct.h"
#include "TesListBox.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/IOAdressen.h"
#include "address/IOPellform.h"
#include "admin/IOAdminUser.h"
#include "templates/AbsenderdatenTemplate.h"

namespace {

namespace absender {

using namespace AbsenderdatenTemplate;

enum DlgText {
    kTxtCaption = 114,
    kTxtAbsender = 115,
    kTxtAdressNr = 116,
    kTxtVorlagen = 117,
    kTxtBrief = 118,
    kTxtKBrief = 119,
    kTxtFax = 120,
    kTxtSBrief = 121,
    kTxtMem = 122,
    kTxtUZ = 123,
    kTxtPIN = 124,
    kTxtGestaltung = 125,
    kTxtDeutsch = 126,
    kTxtAlternativ = 127,
    kTxtGruss = 128,
    kTxtKandidaten = 129,
    kTxtAbteilung = 130,
    kTxtGebaeude = 131,
    kTxtBenutzer = 132,
    kTxtPos = 133,
    kTxtAbt = 134,
    kTxtRoom = 135,
    kTxtUebernehmen = 136,
    kTxtAendern = 137,
    kTxtLoeschen = 138,
    kTxtAbbrechen = 139,
    kTxtErzeugenFrame = 249,
    kTxtErklaerung = 250,
    kTxtErzeugen = 251,
};

// kMsgNoUser is not a message but the first entry of the user box; kMsgNoBase is shown before the
// dialog closes for want of a base address.
enum Message {
    kMsgNoUser = 91,
    kMsgNoBase = 615,
};

// The fourteen fields and their columns.
struct Field {
    int id;
    QString CPellform::*column;
    int width;
};
// ShowRecord, TakeFields and the length limits share this table. The direct-dial setting is not in
// it, because it has no control here and is taken from the defaults row.
const Field kFields[] = {
    {IDC_UZ, &CPellform::uz, CPellform::uzWidth},
    {IDC_PIN, &CPellform::pin, CPellform::pinWidth},
    {IDC_ROOM, &CPellform::room, CPellform::roomWidth},
    {IDC_GRUSS, &CPellform::gruss, CPellform::grussWidth},
    {IDC_GRUSSA, &CPellform::grussa, CPellform::grussaWidth},
    {IDC_POS, &CPellform::pos, CPellform::posWidth},
    {IDC_POSA, &CPellform::posa, CPellform::posaWidth},
    {IDC_ABT, &CPellform::abt, CPellform::abtWidth},
    {IDC_ABTA, &CPellform::abta, CPellform::abtaWidth},
    {IDC_BRIEF, &CPellform::brief, CPellform::briefWidth},
    {IDC_KBRIEF, &CPellform::kbrief, CPellform::kbriefWidth},
    {IDC_SBRIEF, &CPellform::sbrief, CPellform::sbriefWidth},
    {IDC_FAX, &CPellform::fax, CPellform::faxWidth},
    {IDC_MEM, &CPellform::mem, CPellform::memWidth},
};
constexpr int kNameWidth = CPellform::nameWidth;

// Double blanks left by empty parts become one (twice, as three blanks need), the ends trimmed.
QString Collapsed(QString text) {
    // With neither title nor first name, "Muster,   - Einkauf" has three blanks in a row. The
    // first pass leaves two, the second one: "Muster, - Einkauf".
    for (int pass = 0; pass < 2; ++pass)
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text.trimmed();
}

QString Plain(const QString& value) {
    return StripBlanked(value).trimmed();
}

// How often the part can be removed from the text: occurrences that do not overlap.
int Occurrences(const QString& text, const QString& part) {
    // An empty part would be found at the same position again and again, and the loop below would
    // not end.
    if (part.isEmpty())
        return 0;
    int count = 0;
    // The search goes on behind the last find, so "aa" counts once in "aaa".
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

} // namespace absender

} // namespace

CDlgAbsenderdaten::CDlgAbsenderdaten(QWidget* parent)
    : CPresetdeskDialog(AbsenderdatenTemplate::kTemplate, "::/pdpform.htm", parent) {
    using namespace absender;
    // The two selection handlers decide which record is current; the buttons then act on that
    // record, except IDC_ERZEUGEN, which goes through all candidates.
    MapNotify(IDC_ABSENDER, Notify::SelChange, &CDlgAbsenderdaten::OnSelChangeAbsender);
    MapNotify(IDC_KANDIDATEN, Notify::SelChange, &CDlgAbsenderdaten::OnSelChangeKandidaten);
    MapNotify(IDC_UEBERNEHMEN, Notify::Clicked, &CDlgAbsenderdaten::OnUebernehmen);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgAbsenderdaten::OnAendern);
    MapNotify(IDC_LOESCHEN, Notify::Clicked, &CDlgAbsenderdaten::OnLoeschen);
    MapNotify(IDC_ERZEUGEN, Notify::Clicked, &CDlgAbsenderdaten::OnErzeugen);
}

CDlgAbsenderdaten::~CDlgAbsenderdaten() = default;

QString CDlgAbsenderdaten::SenderName(const CAdresse& a) {
    using namespace absender;
    const QString name =
        Collapsed(QStringLiteral("%1, %2 %3 - %4")
                      .arg(Plain(a.NAME), Plain(a.TITEL), Plain(a.VORNAME), Plain(a.ABTEILUNG)));
    // The long form reads "Muster, Dr. Erika - Einkauf". When it exceeds the column, the title and
    // the blanks around the separators go, giving "Muster,Erika-Einkauf", and only what is still
    // too long is cut off.
    if (name.size() <= kNameWidth)
        return name;
    return Collapsed(
               QStringLiteral("%1,%2-%3").arg(Plain(a.NAME), Plain(a.VORNAME), Plain(a.ABTEILUNG)))
        .left(kNameWidth);
}

QString CDlgAbsenderdaten::CandidateText(const CAdresse& a) {
    using namespace absender;
    const QString text =
        Collapsed(QStringLiteral("%1, %2 %3").arg(Plain(a.NAME), Plain(a.TITEL), Plain(a.VORNAME)));
    // With all three parts empty only the comma is left after collapsing. The empty result tells
    // FillCandidates to leave the address out.
    return text == QLatin1String(",") ? QString() : text;
}

bool CDlgAbsenderdaten::NamesUser(const QString& fullName, const QString& name,
                                  const QString& vorname) {
    // Both names must occur exactly once, matching case, anywhere in the full name. "Max Maxen" is
    // not matched by last name "Maxen" and first name "Max", since "Max" is found twice. An empty
    // name counts as 0 and so never matches.
    return absender::Occurrences(fullName, name) == 1 &&
           absender::Occurrences(fullName, vorname) == 1;
}

bool CDlgAbsenderdaten::OnInitDialog() {
    using namespace absender;
    CTesDialog::OnInitDialog();
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(0);
        return false;
    }
    CWaitCursor wait;
    m_io = std::make_unique<CIOPellform>(DB1());
    m_adressen = std::make_unique<CIOAdressen>(DB1());
    m_users = std::make_unique<CIOAdminUser>(DB1(), m_pLogIn);
    // The lock has told the user who holds the table.
    if (m_io->Lock(Me()) != 1) {
        EndDialog(0);
        return false;
    }
    m_bLocked = true;
    m_io->Read(-1, &m_defaults);
    // New senders are copies of the defaults row and candidates are variants of its address, so
    // there is nothing to work on without one. The lock is already held here, and done gives it
    // back.
    if (m_defaults.tesnr < 1) {
        CServices::Messages().Show(Msg(kMsgNoBase), MessageButtons::Ok, MessageIcon::Exclamation);
        EndDialog(0);
        return false;
    }
    // Until a line is chosen the fields show the defaults, while FillSenders keeps the three
    // buttons for a single record off.
    m_current = m_defaults;
    m_address = *m_defaults.address;
    // Has to be read before SetTexts, which puts its code into the explanation, and before
    // FillCandidates, which looks for its variants.
    m_adressen->Read(m_defaults.tesnr, &m_base);
    SetTexts();
    FillSenders();

    auto* users = Item<CTesComboBox>(IDC_BENUTZER);
    m_users->List1(&m_userNrs, &m_userNames);
    // Number 0 and the "no user" text go to the front of both lists, so that box entry, number and
    // name share one index. Searches for a real user therefore start at 1.
    m_userNrs.prepend(0);
    m_userNames.prepend(Msg(kMsgNoUser));
    for (const QString& name : m_userNames)
        users->AddString(StripBlanked(name));
    users->SetCurSel(0);

    for (const absender::Field& f : kFields)
        LimitText(f.id, f.width);
    // Comes after FillSenders, because addresses in m_senders are left out. ShowRecord follows
    // last, as it selects an entry in the user box filled above.
    FillCandidates();
    ShowRecord();
    return true;
}

void CDlgAbsenderdaten::SetTexts() {
    using namespace absender;
    SetCaptions(kTxtCaption, {{IDC_ABSENDER_FRAME, kTxtAbsender},
                              {IDC_ADRESSNR_LABEL, kTxtAdressNr},
                              {IDC_VORLAGEN_FRAME, kTxtVorlagen},
                              {IDC_BRIEF_LABEL, kTxtBrief},
                              {IDC_KBRIEF_LABEL, kTxtKBrief},
                              {IDC_FAX_LABEL, kTxtFax},
                              {IDC_SBRIEF_LABEL, kTxtSBrief},
                              {IDC_MEM_LABEL, kTxtMem},
                              {IDC_UZ_LABEL, kTxtUZ},
                              {IDC_PIN_LABEL, kTxtPIN},
                              {IDC_GESTALTUNG_FRAME, kTxtGestaltung},
                              {IDC_DEUTSCH_LABEL, kTxtDeutsch},
                              {IDC_ALTERNATIV_LABEL, kTxtAlternativ},
                              {IDC_GRUSS_LABEL, kTxtGruss},
                              {IDC_KANDIDATEN_FRAME, kTxtKandidaten},
                              {IDC_ABTEILUNG_LABEL, kTxtAbteilung},
                              {IDC_GEBAEUDE_LABEL, kTxtGebaeude},
                              {IDC_BENUTZER_LABEL, kTxtBenutzer},
                              {IDC_POS_LABEL, kTxtPos},
                              {IDC_ABT_LABEL, kTxtAbt},
                              {IDC_ROOM_LABEL, kTxtRoom},
                              {IDC_UEBERNEHMEN, kTxtUebernehmen},
                              {IDC_AENDERN, kTxtAendern},
                              {IDC_LOESCHEN, kTxtLoeschen},
                              {IDCANCEL, kTxtAbbrechen},
                              {IDC_ERZEUGEN_FRAME, kTxtErzeugenFrame},
                              {IDC_ERZEUGEN, kTxtErzeugen}});
    // The explanation has a placeholder for the code of the base address.
    SetDlgItemText(IDC_ERKLAERUNG,
                   CTextTable::Format(Text(kTxtErklaerung), {Plain(m_base.ADRESSE)}));
}

void CDlgAbsenderdaten::FillSenders() {
    using namespace absender;
    auto* list = Item<CTesListBox>(IDC_ABSENDER);
    list->ResetContent();
    QStringList names;
    // Names are added in the order of m_senders, so the selected line leads straight to the
    // address number.
    m_io->ListAll(&m_senders, &names);
    for (const QString& name : names)
        list->AddString(StripBlanked(name));
    // Refilling drops the selection, so the buttons wait for a new choice.
    EnableDlgItem(IDC_UEBERNEHMEN, false);
    EnableDlgItem(IDC_AENDERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
}

void CDlgAbsenderdaten::FillCandidates() {
    using namespace absender;
    auto* box = Item<CTesComboBox>(IDC_KANDIDATEN);
    box->ResetContent();
    m_candidates.clear();
    QList<uint32_t> variants;
    m_adressen->ListVariantenDefault(m_pLogIn, m_base, &variants);
    // Entry 0 stands for the base address itself.
    for (int i = 1; i < variants.size(); ++i) {
        const uint32_t tesNr = variants.at(i);
        CAdresse adresse;
        // An address that is a sender already, or cannot be read, gets neither a box entry nor a
        // number; skipping both keeps the indexes equal.
        if (m_senders.contains(tesNr) || !m_adressen->Read(long(tesNr), &adresse))
            continue;
        const QString text = CandidateText(adresse);
        if (text.isEmpty())
            continue;
        box->AddString(text);
        m_candidates << tesNr;
    }
    // With no candidates left, -1 stands for no selection.
    box->SetCurSel(box->GetCount() > 0 ? 0 : -1);
}

void CDlgAbsenderdaten::ShowRecord() {
    using namespace absender;
    for (const absender::Field& f : kFields)
        SetDlgItemText(f.id, StripBlanked(m_current.*f.column));
    SetDlgItemText(IDC_ADRESSNR, Plain(m_address.ADRESSE));
    SetDlgItemText(IDC_ABTEILUNG, Plain(m_address.ABTEILUNG));
    SetDlgItemText(IDC_GEBAEUDE, Plain(m_address.GEBAEUDE));
    // An unknown user gives -1 and the "no user" entry 0, and both select entry 0. The -1 of the
    // defaults row becomes 4294967295 in the conversion, so it normally ends there too.
    const qsizetype user = m_userNrs.indexOf(uint32_t(m_current.usernr));
    Item<CTesComboBox>(IDC_BENUTZER)->SetCurSel(user > 0 ? int(user) : 0);
}

int CDlgAbsenderdaten::ChosenUser() const {
    const int entry = Item<CTesComboBox>(absender::IDC_BENUTZER)->GetCurSel();
    // No selection (-1) and entry 0 both mean no user and return 0.
    return entry > 0 && entry < m_userNrs.size() ? int(m_userNrs.at(entry)) : 0;
}

CPellform CDlgAbsenderdaten::NewSender(const CAdresse& adresse) const {
    using namespace absender;
    // Starts as a copy of the defaults, so greetings, templates and the other shared columns carry
    // over before the address-specific ones are replaced. abta and posa are emptied because the
    // address has only one department and one position to offer, and the values of the defaults
    // row would not fit this sender.
    CPellform record = m_defaults;
    record.SetAdresse(adresse);
    record.abt = Plain(adresse.ABTEILUNG);
    record.abta.clear();
    record.pos = Plain(adresse.POSITION);
    record.posa.clear();
    record.tesnr = adresse.TESNR;
    record.usernr = ChosenUser();
    record.name = SenderName(adresse);
    return record;
}

void CDlgAbsenderdaten::TakeFields() {
    using namespace absender;
    // Overwrites m_current only in the columns that have a control; the address number and the
    // name stay as they were read or built.
    for (const absender::Field& f : kFields)
        m_current.*f.column = GetDlgItemText(f.id).left(f.width);
    m_current.durchwahl = m_defaults.durchwahl == 1 ? 1 : 0;
    m_current.usernr = ChosenUser();
}

void CDlgAbsenderdaten::OnSelChangeAbsender() {
    using namespace absender;
    const int line = Item<CTesListBox>(IDC_ABSENDER)->GetCurSel();
    if (line < 0 || line >= m_senders.size())
        return;
    m_io->Read(int32_t(m_senders.at(line)), &m_current);
    // Both the sender row and its address must be there before the buttons come on.
    const bool read = m_current.tesnr > 0 && m_adressen->Read(m_current.tesnr, &m_address);
    EnableDlgItem(IDC_UEBERNEHMEN, read);
    EnableDlgItem(IDC_AENDERN, read);
    EnableDlgItem(IDC_LOESCHEN, read);
    ShowRecord();
}

void CDlgAbsenderdaten::OnSelChangeKandidaten() {
    using namespace absender;
    const int entry = Item<CTesComboBox>(IDC_KANDIDATEN)->GetCurSel();
    if (entry < 0 || entry >= m_candidates.size())
        return;
    // A candidate has no row yet, so it can be taken over but not changed or deleted.
    EnableDlgItem(IDC_UEBERNEHMEN, true);
    EnableDlgItem(IDC_AENDERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    // Only one of the two lists may stand for the current record.
    Item<CTesListBox>(IDC_ABSENDER)->SetCurSel(-1);
    // NewSender takes the user now chosen in the box, so that choice survives the change of
    // candidate.
    if (m_adressen->Read(long(m_candidates.at(entry)), &m_address))
        m_current = NewSender(m_address);
    ShowRecord();
}

void CDlgAbsenderdaten::OnUebernehmen() {
    using namespace absender;
    if (m_current.tesnr <= 0)
        return;
    TakeFields();
    m_io->Insert(*m_pLogIn, m_current);
    // Reading the senders again shows whether the row was really written; the test below relies on
    // that and not on the result of Insert.
    FillSenders();
    // The candidate goes only when it is now a sender: not after a refused write, nor when a
    // listed sender was replaced.
    const qsizetype entry = m_candidates.indexOf(uint32_t(m_current.tesnr));
    if (entry >= 0 && m_senders.contains(uint32_t(m_current.tesnr))) {
        // The entry goes from the box and from m_candidates at the same index; removing it from
        // one alone would make later choices pick the wrong address.
        Item<CTesComboBox>(IDC_KANDIDATEN)->DeleteString(int(entry));
        m_candidates.removeAt(entry);
    }
}

void CDlgAbsenderdaten::OnAendern() {
    if (m_current.tesnr <= 0)
        return;
    TakeFields();
    m_io->Add(*m_pLogIn, m_current);
    FillSenders();
    // Shows the values as they were cut to their column widths and taken over.
    ShowRecord();
}

void CDlgAbsenderdaten::OnLoeschen() {
    // Only a listed sender's row, never the defaults row.
    if (m_current.tesnr <= 0 || m_current.usernr == -1)
        return;
    // The last argument limits the deletion to this sender; the defaults dialog passes true there
    // to remove them all.
    m_io->Delete(*m_pLogIn, m_current, false);
    FillSenders();
    // The address has no sender now, so it can come back as a candidate.
    FillCandidates();
    ShowRecord();
}

void CDlgAbsenderdaten::OnErzeugen() {
    using namespace absender;
    CWaitCursor wait;
    // Working copies, because users are struck off as they are assigned while the box still needs
    // the full lists.
    QList<uint32_t> userNrs = m_userNrs;
    QStringList userNames = m_userNames;
    // A candidate that cannot be read is passed over and the run goes on with the next.
    for (uint32_t tesNr : QList<uint32_t>(m_candidates)) {
        CAdresse adresse;
        if (!m_adressen->Read(long(tesNr), &adresse))
            continue;
        // The user from the box is set first; a match by name below replaces it.
        CPellform record = NewSender(adresse);
        const QString name = Plain(adresse.NAME);
        const QString vorname = Plain(adresse.VORNAME);
        if (!name.isEmpty() && !vorname.isEmpty()) {
            // First name before last name: Erika Muster gets "em", replacing the sign copied from
            // the defaults. Without both names the copied one stays.
            record.uz = (vorname.left(1) + name.left(1)).toLower();
            // Each user becomes the sender of one address at most.
            for (int i = 1; i < userNrs.size(); ++i) {
                if (NamesUser(StripBlanked(userNames.at(i)), name, vorname)) {
                    record.usernr = int32_t(userNrs.at(i));
                    // Number and name leave together to keep the indexes equal, and the loop stops
                    // at once because the positions behind them have moved.
                    userNrs.removeAt(i);
                    userNames.removeAt(i);
                    break;
                }
            }
        }
        m_io->Insert(*m_pLogIn, record);
    }
    // The senders first, then the candidates: what is still offered afterwards are the addresses
    // for which no row was written.
    FillSenders();
    FillCandidates();
}

void CDlgAbsenderdaten::done(int result) {
    // On the early exits before the lock the flag is false, so m_io is not touched.
    if (m_bLocked) {
        m_io->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
