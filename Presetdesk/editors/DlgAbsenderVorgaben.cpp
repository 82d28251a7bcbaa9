/*
 * Loads the defaults row once into m_record and keeps it as the state before editing. m_nTesNr
 * follows the address code whenever that field loses the focus, and OnOK accepts nothing but a
 * positive value. OnOK then builds a new row from m_record and the controls and compares the two
 * base addresses to choose between a plain insert and the replacement of all senders. The lock
 * taken in OnInitDialog is given back in done, with m_bLocked telling whether there is one.
 */
#include "DlgAbsenderVorgaben.h"

#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"
#include "address/IOAdressen.h"
#include "address/IOPellform.h"
#include "templates/AbsenderVorgabenTemplate.h"

namespace {

namespace vorgaben {

using namespace AbsenderVorgabenTemplate;

enum DlgText {
    kTxtCaption = 94,
    kTxtAnschrift = 95,
    kTxtAdressNr = 96,
    kTxtVorlagen = 97,
    kTxtBrief = 98,
    kTxtKBrief = 99,
    kTxtFax = 100,
    kTxtSBrief = 101,
    kTxtMem = 102,
    kTxtAbsender = 103,
    kTxtUZ = 104,
    kTxtPIN = 105,
    kTxtGestaltung = 106,
    kTxtDeutsch = 107,
    kTxtAlternativ = 108,
    kTxtGruss = 109,
    kTxtMedien = 110,
    kTxtDurchwahl = 111,
    kTxtUebernehmen = 112,
    kTxtAbbrechen = 113,
};

// The first text fills the address panel when a code is not found; the other four are joined in
// OnOK into a single question.
enum Message {
    kMsgUnknown = 68,
    kMsgGifts = 72,
    kMsgReplaced = 599,
    kMsgSenders = 252,
    kMsgReally = 500,
};

// The nine text fields and their columns, in the order the row keeps them.
struct Field {
    int id;
    QString CPellform::*column;
    int width;
};
// Loading, length limits and saving all loop over this table, so the three cannot drift apart. The
// member pointer lets the same entry read from m_record and write to the new row.
const Field kFields[] = {
    {IDC_UZ, &CPellform::uz, CPellform::uzWidth},
    {IDC_PIN, &CPellform::pin, CPellform::pinWidth},
    {IDC_GRUSS, &CPellform::gruss, CPellform::grussWidth},
    {IDC_GRUSSA, &CPellform::grussa, CPellform::grussaWidth},
    {IDC_BRIEF, &CPellform::brief, CPellform::briefWidth},
    {IDC_KBRIEF, &CPellform::kbrief, CPellform::kbriefWidth},
    {IDC_SBRIEF, &CPellform::sbrief, CPellform::sbriefWidth},
    {IDC_FAX, &CPellform::fax, CPellform::faxWidth},
    {IDC_MEM, &CPellform::mem, CPellform::memWidth},
};
// The code is a column of the address, not of the sender row, so its width comes from there.
constexpr int kCodeWidth = CAdresse::ADRESSEWidth;
const QString kTable = QStringLiteral("PELLFORM");

} // namespace vorgaben

} // namespace

CDlgAbsenderVorgaben::CDlgAbsenderVorgaben(QWidget* parent)
    : CPresetdeskDialog(AbsenderVorgabenTemplate::kTemplate, "::/pdpform.htm", parent) {
    // The lookup reads the database, so it runs on leaving the field and not on each keystroke.
    MapNotify(vorgaben::IDC_ADRESSNR, Notify::KillFocus,
              &CDlgAbsenderVorgaben::OnKillFocusAdressNr);
}

CDlgAbsenderVorgaben::~CDlgAbsenderVorgaben() = default;

bool CDlgAbsenderVorgaben::OnInitDialog() {
    using namespace vorgaben;
    CTesDialog::OnInitDialog();
    // m_bLocked is still false on this way out, so done will not try to release a lock through an
    // m_io that does not exist yet.
    if (!DB1() || !m_pLogIn || !Texts()) {
        EndDialog(0);
        return false;
    }
    m_io = std::make_unique<CIOPellform>(DB1());
    m_adressen = std::make_unique<CIOAdressen>(DB1());
    // The lock has told the user who holds the table.
    if (m_io->Lock(Me()) != 1) {
        EndDialog(0);
        return false;
    }
    m_bLocked = true;
    SetTexts();
    LimitText(IDC_ADRESSNR, kCodeWidth);
    for (const Field& f : kFields)
        LimitText(f.id, f.width);
    // Stays off until an address code has been looked up; OnKillFocusAdressNr is what switches it
    // on.
    EnableDlgItem(IDOK, false);

    // Without a defaults row the record stays empty.
    m_io->Read(-1, &m_record);
    m_nTesNr = m_record.tesnr;
    SetDlgItemText(IDC_ADRESSNR, StripBlanked(m_record.address->ADRESSE).trimmed());
    ShowAddress(*m_record.address);
    for (const Field& f : kFields)
        SetDlgItemText(f.id, StripBlanked(m_record.*f.column));
    CheckDlgButton(IDC_DURCHWAHL, m_record.durchwahl == 1 ? 1 : 0);
    // Starting in the address field means that going on to another field runs the lookup, even
    // when only a text is to be changed.
    GotoDlgCtrl(IDC_ADRESSNR);
    return false;
}

void CDlgAbsenderVorgaben::SetTexts() {
    using namespace vorgaben;
    SetCaptions(kTxtCaption, {{IDC_ANSCHRIFT_FRAME, kTxtAnschrift},
                              {IDC_ADRESSNR_LABEL, kTxtAdressNr},
                              {IDC_VORLAGEN_FRAME, kTxtVorlagen},
                              {IDC_BRIEF_LABEL, kTxtBrief},
                              {IDC_KBRIEF_LABEL, kTxtKBrief},
                              {IDC_FAX_LABEL, kTxtFax},
                              {IDC_SBRIEF_LABEL, kTxtSBrief},
                              {IDC_MEM_LABEL, kTxtMem},
                              {IDC_ABSENDER_FRAME, kTxtAbsender},
                              {IDC_UZ_LABEL, kTxtUZ},
                              {IDC_PIN_LABEL, kTxtPIN},
                              {IDC_GESTALTUNG_FRAME, kTxtGestaltung},
                              {IDC_DEUTSCH_LABEL, kTxtDeutsch},
                              {IDC_ALTERNATIV_LABEL, kTxtAlternativ},
                              {IDC_GRUSS_LABEL, kTxtGruss},
                              {IDC_MEDIEN_FRAME, kTxtMedien},
                              {IDC_DURCHWAHL, kTxtDurchwahl},
                              {IDOK, kTxtUebernehmen},
                              {IDCANCEL, kTxtAbbrechen}});
}

void CDlgAbsenderVorgaben::ShowAddress(const CAdresse& adresse) {
    // The three values go in with a single arg call, so a "%2" inside a company name is not taken
    // for a placeholder. An empty part leaves its line blank.
    SetDlgItemText(vorgaben::IDC_ANSCHRIFT,
                   QStringLiteral("%1\n%2\n%3")
                       .arg(StripBlanked(adresse.FIRMA), StripBlanked(adresse.STRASSE),
                            StripBlanked(adresse.ORT)));
}

void CDlgAbsenderVorgaben::OnKillFocusAdressNr() {
    using namespace vorgaben;
    if (!m_adressen)
        return;
    // Numeric codes are stored right-aligned; the lookup aligns them.
    m_nTesNr = m_adressen->FindOrgTesNr(GetDlgItemText(IDC_ADRESSNR));
    // The button follows the read and not the number alone: an address that was found but cannot
    // be read leaves it off.
    if (m_nTesNr > 0) {
        CAdresse adresse;
        const bool read = m_adressen->Read(m_nTesNr, &adresse);
        EnableDlgItem(IDOK, read);
        ShowAddress(adresse);
        return;
    }
    // The field is cleared and m_nTesNr is no longer positive, so OnOK would return without
    // writing.
    SetDlgItemText(IDC_ADRESSNR, QString());
    EnableDlgItem(IDOK, false);
    SetDlgItemText(IDC_ANSCHRIFT, Msg(kMsgUnknown));
}

void CDlgAbsenderVorgaben::OnOK() {
    using namespace vorgaben;
    if (!m_bLocked || m_nTesNr <= 0)
        return;
    // Starting from the loaded record keeps the columns that have no control here. User number -1
    // marks the row as the defaults row.
    CPellform row = m_record;
    row.usernr = -1;
    row.tesnr = m_nTesNr;
    // Cut again at the point of writing, so that the column width holds however the text got into
    // the control.
    for (const Field& f : kFields)
        row.*f.column = GetDlgItemText(f.id).left(f.width);
    row.durchwahl = IsDlgButtonChecked(IDC_DURCHWAHL) == 1 ? 1 : 0;

    // With no base address before (0), or the same one (12 and 12), nobody is asked and no sender
    // is deleted. A change from 12 to 15 brings the question, and anything but yes leaves the
    // dialog open with nothing written.
    if (m_record.tesnr != 0 && m_record.tesnr != m_nTesNr) {
        const QString question =
            Msg(kMsgReplaced) + Msg(kMsgSenders) + Msg(kMsgGifts) + Msg(kMsgReally);
        if (CServices::Messages().Show(question, MessageButtons::YesNo, MessageIcon::Question, 0,
                                       true) != IDYES)
            return;
        // Every sender goes, the defaults row comes anew: both or neither.
        CWriteTransaction transaction(DB1());
        CIODBInfo dbInfo(DB1(), kTable);
        // The order of the tests matters: nothing is deleted without a usable transaction, and the
        // insert follows only a successful delete. The two calls report success differently,
        // Delete with 1 and Insert with 0.
        const bool written = transaction.Usable() && m_io->Delete(*m_pLogIn, row, true) == 1 &&
                             m_io->Insert(*m_pLogIn, row) == 0;
        transaction.End(dbInfo, written);
    } else {
        m_io->Insert(*m_pLogIn, row);
    }
    // A refused write has been reported; the dialog closes all the same.
    EndDialog(IDOK);
}

void CDlgAbsenderVorgaben::done(int result) {
    // Only a lock that was obtained is released, and clearing the flag keeps a second call from
    // releasing it again.
    if (m_bLocked) {
        m_io->Unlock(Me());
        m_bLocked = false;
    }
    CTesDialog::done(result);
}
