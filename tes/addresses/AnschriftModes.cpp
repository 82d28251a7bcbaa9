// The address page by sheet mode, address kind and user rights: which controls are shown and
// enabled, the kinds of the salutation protocol and the salutation reference, and the change
// handlers of single fields.

#include "Anschrift.h"

#include "DlgAdresse.h"
#include "DlgAnredeTitel.h"
#include "FocusComboBox.h"
#include "LogIn.h"
#include "SheetDocument.h"
#include "SheetLookups.h"
#include "TextTrim.h"
#include "admin/RightsStrings.h"
#include "format/SalutationProtocol.h"
#include "templates/AnschriftTemplate.h"

#include <QPushButton>

namespace AnschriftModesLocal {

using enum AnschriftTemplate::Ids::Control;

// The controls that the group's field rights govern, with their field codes. The person
// controls go by the codes of person 1 whichever person they show.
constexpr std::pair<int, int> kFieldRights[] = {
    {IDC_ART, 3},          {IDC_STUFE, 4},     {IDC_FIRMA, 5},      {IDC_FIRMA2, 6},
    {IDC_FIRMA3, 7},       {IDC_ABTEILUNG, 8}, {IDC_GEBAEUDE, 9},   {IDC_BANREDE, 10},
    {IDC_ANREDE, 12},      {IDC_BERUF, 14},    {IDC_POSITION, 15},  {IDC_TITEL, 17},
    {IDC_TITEL2, 18},      {IDC_VORNAME, 19},  {IDC_NAME, 20},      {IDC_ZUSATZ, 21},
    {IDC_LANDKENNUNG, 22}, {IDC_LAND, 23},     {IDC_STAAT, 24},     {IDC_STRASSE, 25},
    {IDC_PLZ, 27},         {IDC_ORT, 29},      {IDC_STRZUSATZ, 31}, {IDC_POSTFACH, 32},
    {IDC_PPLZ, 33},        {IDC_PFORT, 34},    {IDC_GPLZ, 35},      {IDC_GKORT, 36},
};

// ApplyKindLayout hides these 13 controls for the kinds 1 to 4. The last four, IDC_PPLZ to
// IDC_GKORT, also depend on the country: ShowAllFields does not bring them back, so after a
// private kind it takes ApplyCountryLayout to show them again.
constexpr int kPrivatePerson[] = {
    IDC_FIRMA,     IDC_FIRMA2,   IDC_FIRMA3, IDC_ABTEILUNG, IDC_GEBAEUDE, IDC_POSITION, IDC_ZUSATZ,
    IDC_STRZUSATZ, IDC_POSTFACH, IDC_PPLZ,   IDC_PFORT,     IDC_GPLZ,     IDC_GKORT};

// The labels and the fields they name: a label goes when all its fields are hidden.
struct LabelFields {
    int label;
    std::initializer_list<int> fields;
};
// A group's label stays as long as one of its fields is shown. For a private person IDC_POSITION
// is hidden, yet IDC_LABEL_POSITION remains because the two titles beside it are still there;
// IDC_LABEL_FIRMA goes with its single field.
const LabelFields kLabels[] = {
    {IDC_LABEL_FIRMA, {IDC_FIRMA}},
    {IDC_LABEL_FIRMA2, {IDC_FIRMA2}},
    {IDC_LABEL_FIRMA3, {IDC_FIRMA3}},
    {IDC_LABEL_ABTEILUNG, {IDC_ABTEILUNG, IDC_GEBAEUDE}},
    {IDC_LABEL_ANREDE, {IDC_BANREDE, IDC_ANREDE, IDC_BERUF}},
    {IDC_LABEL_POSITION, {IDC_POSITION, IDC_TITEL, IDC_TITEL2}},
    {IDC_LABEL_NAME, {IDC_VORNAME, IDC_NAME, IDC_ZUSATZ}},
    {IDC_LABEL_STRASSE, {IDC_STRASSE, IDC_PLZ, IDC_ORT}},
    {IDC_LABEL_STRZUSATZ, {IDC_STRZUSATZ}},
    {IDC_LABEL_POSTFACH, {IDC_POSTFACH, IDC_PPLZ, IDC_PFORT}},
    {IDC_LABEL_GROSSKUNDE, {IDC_GPLZ, IDC_GKORT}},
};

} // namespace AnschriftModesLocal

// Without a login, or with a code of 0 or less, nothing counts as locked.
bool CAnschrift::IsFieldLocked(int code) const {
    return m_pLogIn && code > 0 &&
           CRightsStrings::GetFieldRight(m_pLogIn->Felder, code) ==
               CRightsStrings::FieldRight::Locked;
}

// A field right can take a control away but not open it: with enable false the control is disabled
// whatever the right says, with true the lock still wins.
void CAnschrift::EnableByRight(int id, int code, bool enable) {
    EnableDlgItem(id, enable && !IsFieldLocked(code));
}

// Lays a common ground first (fields shown, rights applied, saving off), then lets the mode change
// it. The order matters: the search form disables controls that the rights have just enabled, and
// applying the rights afterwards would open them again. A mode without a case keeps the common
// ground.
void CAnschrift::SetupForMode(int mode) {
    if (!IsBuilt())
        return;
    CDlgAdresse& sheet = *m_pSheet;
    ShowAllFields();
    Combo(IDC_NAME)->clear();
    for (auto [id, code] : AnschriftModesLocal::kFieldRights)
        EnableByRight(id, code);
    QPushButton* save = Button(IDC_SPEICHERN);
    // Edit and new mode leave the button off until something has changed; the search form turns it
    // on at once further down.
    save->setEnabled(false);
    save->setDefault(true);

    switch (mode) {
    case CDlgAdresse::ModeEdit:
        Combo(IDC_ART)->SetCurSel(5);
        SetIcon(IDC_VERKNUEPFEN, 269);
        SetIcon(IDC_VERKNUEPFUNGEN, 270);
        SetIcon(IDC_VORHERIGE, 146);
        SetIcon(IDC_NAECHSTE, 147);
        SetDlgItemText(IDC_SPEICHERN, Msg(735));
        // A variant needs an address that is already stored, so without a record or with the
        // number 0 of a new address the button is off.
        EnableDlgItem(IDC_VARIANTE, sheet.m_pAdresse && sheet.m_pAdresse->TESNR >= 1);
        EnableDlgItem(IDC_VERKNUEPFEN, m_pDoc->IsFunctionAllowed(162));
        // Off until FillVariantsAndLinks has found links for the address.
        EnableDlgItem(IDC_VERKNUEPFUNGEN, false);
        EnableDlgItem(IDC_VORHERIGE, true);
        EnableDlgItem(IDC_NAECHSTE, true);
        break;
    case CDlgAdresse::ModeNew:
        Combo(IDC_ART)->SetCurSel(5);
        Combo(IDC_STUFE)->SetCurSel(5);
        SetIcon(IDC_VERKNUEPFEN, 268);
        SetDlgItemText(IDC_SPEICHERN, Msg(735));
        for (int id : {IDC_VARIANTE, IDC_VORHERIGE, IDC_NAECHSTE, IDC_VERKNUEPFUNGEN})
            EnableDlgItem(id, false);
        EnableDlgItem(IDC_STATUS, true);
        break;
    case CDlgAdresse::ModeSearch:
        Combo(IDC_ART)->SetCurSel(5);
        for (int id : {IDC_ART, IDC_STATUS, IDC_PRIVAT, IDC_LOKAL, IDC_FIRMA2, IDC_FIRMA3, IDC_PPLZ,
                       IDC_PFORT, IDC_GPLZ, IDC_GKORT})
            EnableDlgItem(id, false);
        Combo(IDC_STUFE)->SetCurSel(-1);
        // FillLookupLists preselects the user's own country; the search starts without one, so
        // both the chosen row and the text are emptied.
        Combo(IDC_LANDKENNUNG)->SetCurSel(-1);
        Combo(IDC_LANDKENNUNG)->setEditText(QString());
        SetIcon(IDC_VERKNUEPFEN, 268);
        SetIcon(IDC_NAECHSTE, 165);
        SetDlgItemText(IDC_SPEICHERN, Msg(736));
        save->setEnabled(true);
        EnableDlgItem(IDC_VARIANTE, false);
        EnableDlgItem(IDC_VORHERIGE, true);
        EnableDlgItem(IDC_NAECHSTE, true);
        sheet.m_bSearchResults = false;
        GotoDlgCtrl(IDC_FIRMA);
        EnableDlgItem(IDC_VERKNUEPFUNGEN, false);
        break;
    default:
        break;
    }
    sheet.m_nPrevMode = mode;
}

// The starting point of every kind layout. IDC_PPLZ, IDC_PFORT, IDC_GPLZ and IDC_GKORT are left
// out on purpose of the country switches: showing them here would undo what ApplyCountryLayout hid
// for a country without such postcodes.
void CAnschrift::ShowAllFields() {
    for (int id :
         {IDC_ART,     IDC_FIRMA,    IDC_FIRMA2,  IDC_FIRMA3,   IDC_ABTEILUNG, IDC_GEBAEUDE,
          IDC_BANREDE, IDC_ANREDE,   IDC_BERUF,   IDC_POSITION, IDC_TITEL,     IDC_TITEL2,
          IDC_VORNAME, IDC_NAME,     IDC_ZUSATZ,  IDC_STRASSE,  IDC_STRZUSATZ, IDC_PLZ,
          IDC_ORT,     IDC_POSTFACH, IDC_PERSON1, IDC_PERSON2})
        ShowDlgItem(id, true);
    SetDlgItemText(IDC_PERSON1, QStringLiteral("1"));
    SetDlgItemText(IDC_PERSON2, QStringLiteral("2"));
    SetDlgItemText(IDC_PERSONGRUPPE, Msg(565));
    // The radios always tell which person the shared fields show.
    if (IsDlgButtonChecked(IDC_PERSON2) == 1)
        ShowPerson(1);
    // The radios turn after the fields. ShowPerson(1) first saves the controls as person 2 and is
    // called just when person 2 is shown; with person 1 in the controls it would copy that person
    // over the second one.
    CheckDlgButton(IDC_PERSON1, 1);
    CheckDlgButton(IDC_PERSON2, 0);
}

void CAnschrift::SyncLabels() {
    for (const AnschriftModesLocal::LabelFields& label : AnschriftModesLocal::kLabels) {
        bool shown = false;
        for (int id : label.fields) {
            // isHidden tells whether the field itself was hidden. isVisible would also be false
            // while the page is not on screen, and the labels would then vanish with it.
            const QWidget* field = GetDlgItem(id);
            shown = shown || (field && !field->isHidden());
        }
        ShowDlgItem(label.label, shown);
    }
}

// Begins from ShowAllFields and then hides, so the result does not depend on the kind shown
// before. Kind 2 loses the 13 private-person controls and IDC_BERUF but keeps the person radios;
// kind 5 loses just the radios; kind 0, -1 or 6 loses IDC_STRZUSATZ and the radios. As a side
// effect person 1 is shown again.
int CAnschrift::ApplyKindLayout() {
    if (!IsBuilt())
        return 0;
    const int kind = Combo(IDC_ART)->currentIndex();
    ShowAllFields();
    bool twoPersons = false;
    const auto hide = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            ShowDlgItem(id, false);
    };
    switch (kind) {
    case 1: // a private person
    case 2: // a married couple
    case 3: // a family
    case 4: // a household of two
        for (int id : AnschriftModesLocal::kPrivatePerson)
            ShowDlgItem(id, false);
        if (kind == 2 || kind == 3)
            hide({IDC_BERUF});
        // Kinds 2 and 4 hold two persons; a family is entered as one, although it hides IDC_BERUF
        // like a couple.
        twoPersons = kind == 2 || kind == 4;
        break;
    case 5: // everything
        break;
    default: // a company, no kind or a protocol kind
        hide({IDC_STRZUSATZ});
        break;
    }
    if (!twoPersons) {
        hide({IDC_PERSON1, IDC_PERSON2});
        SetDlgItemText(IDC_PERSON1, QString());
        SetDlgItemText(IDC_PERSON2, QString());
        SetDlgItemText(IDC_PERSONGRUPPE, Msg(564));
    }
    m_nKindIndex = kind;
    // Comes last, because the labels are worked out from the fields hidden above.
    SyncLabels();
    return 0;
}

// Opens the fields that make sense only once another one is filled: IDC_FIRMA opens the second
// company line, department and building, IDC_FIRMA2 opens the third line. It reads the texts from
// the controls, so they must be filled before the call. A record and a login must be present.
int CAnschrift::ApplyDependentEnabling() {
    if (!IsBuilt())
        return 1;
    // Without this function the four fields stay as SetupForMode left them.
    if (m_pDoc->IsFunctionAllowed(101)) {
        const bool firma = !Text(IDC_FIRMA).isEmpty();
        EnableByRight(IDC_FIRMA2, 6, firma);
        EnableByRight(IDC_FIRMA3, 7, !Text(IDC_FIRMA2).isEmpty());
        EnableByRight(IDC_ABTEILUNG, 8, firma);
        EnableByRight(IDC_GEBAEUDE, 9, firma);
    }
    if (m_pDoc->IsFunctionAllowed(102))
        EnableByRight(IDC_TITEL2, 18, !Text(IDC_TITEL).isEmpty());

    // "persönlich" for everyone who may change the address; "lokal" and "privat" for its creator
    // and the administrators.
    EnableDlgItem(IDC_LOKAL, false);
    EnableDlgItem(IDC_PRIVAT, false);
    const QString creator = StripBlanked(m_pSheet->m_pAdresse->CREATEUSER);
    if (m_pLogIn->Admin) {
        for (int id : {IDC_LOKAL, IDC_PRIVAT, IDC_STATUS})
            EnableDlgItem(id, true);
    } else if (!creator.isEmpty() && creator != m_pLogIn->GetVollerName()) {
        // Another user's address: the two creator's switches stay off as set above.
        EnableDlgItem(IDC_STATUS, true);
    } else {
        // An address without a creator's name is treated like the user's own.
        for (int id : {IDC_LOKAL, IDC_PRIVAT, IDC_STATUS})
            EnableDlgItem(id, true);
    }
    return 1;
}

// Rebuilds the kind list from the record, which drops a protocol title inserted by an earlier
// call. For a protocol kind it adds the title as a seventh row and fixes both salutations; for a
// plain kind it gives them back to the user.
void CAnschrift::FillKindList() {
    if (!IsBuilt())
        return;
    CFocusComboBox* kinds = Combo(IDC_ART);
    const int art = m_pSheet->m_pAdresse ? m_pSheet->m_pAdresse->ART : 0;
    kinds->ResetContent();
    // ART 7 and above stands for a protocol entry whose id is ART - 6: ART 9 is entry 3, while ART
    // 5 gives -1 and takes the plain branch. OnSalutationReference and StoreToRecord add the same
    // 6, so the three must change together.
    m_nKindId = art - 6;
    for (const QString& name : m_pDoc->AddressKindNames())
        kinds->AddString(name);
    kinds->SetCurSel(art >= 0 && art < kinds->count() ? art : -1);
    SetToolTip(IDC_ART, QString());
    const bool listBound = m_pDoc->IsFunctionAllowed(106);
    if (m_nKindId < 1) {
        // A protocol kind shown before may have disabled the two salutations, so they are opened
        // again as far as the field rights allow.
        EnableByRight(IDC_BANREDE, 10);
        EnableByRight(IDC_ANREDE, 12);
        Combo(IDC_BANREDE)->EnableTypeAhead(listBound);
        Combo(IDC_ANREDE)->EnableTypeAhead(listBound);
        return;
    }
    // The id is at least 1 here, so the unsigned cast keeps its value. Without a protocol, or with
    // an id it does not know, the salutations stay as they are.
    const int at = m_pProtocol ? m_pProtocol->FindId(quint32(m_nKindId)) : -1;
    if (at < 0)
        return;
    // The title is not in the list yet, but that makes no difference: a selection of -1 and one of
    // 6 get the same layout.
    ApplyKindLayout();
    const QString title = m_pProtocol->m_Titles.value(at);
    kinds->InsertString(6, title);
    kinds->SetCurSel(6);
    SetToolTip(IDC_ART, title);
    // Salutation and letter salutation are the protocol's for this kind.
    Combo(IDC_BANREDE)->EnableTypeAhead(false);
    Combo(IDC_ANREDE)->EnableTypeAhead(false);
    // The protocol's salutation must be exactly "Frau"; any other text, an empty one included,
    // gives "Herr".
    const bool female = m_pProtocol->m_Salutations.value(at) == QLatin1String("Frau");
    SetComboText(IDC_ANREDE, female ? QStringLiteral("Frau") : QStringLiteral("Herr"));
    SetComboText(IDC_BANREDE, m_pProtocol->m_LetterTemplates.value(at));
    // Disabled outright, not by field right: the next plain kind opens them again through the
    // branch above.
    EnableDlgItem(IDC_BANREDE, false);
    EnableDlgItem(IDC_ANREDE, false);
}

// Takes a salutation from the reference dialog and carries its lead lines, kind and position onto
// the page. The record's ART is set before FillKindList runs, since that reads the kind from the
// record and not from the list.
void CAnschrift::OnSalutationReference() {
    CDlgAnredeTitel dialog(this);
    dialog.m_pTexts = m_pDoc->Texts();
    dialog.DoModal();
    const int id = dialog.m_nResult;
    if (id < 1) {
        // Without a chosen entry the protocol id is dropped. If the kind list still stands on row
        // 6, StoreToRecord then writes ART 6, which FillKindList reads as no protocol kind.
        m_nKindId = 0;
        MarkChanged();
        return;
    }
    CAdresse& record = *m_pSheet->m_pAdresse;
    record.ART = id + 6;
    QString line1, line2, line3;
    m_pProtocol->GetLeadLines(quint32(id), line1, line2, line3);
    // An entry without a first lead line leaves the company fields as typed; with one, all three
    // are replaced, also by empty lines.
    if (!line1.isEmpty()) {
        SetDlgItemText(IDC_FIRMA, line1);
        SetDlgItemText(IDC_FIRMA2, line2);
        SetDlgItemText(IDC_FIRMA3, line3);
        if (!line2.isEmpty())
            EnableByRight(IDC_FIRMA2, 6);
        if (!line3.isEmpty())
            EnableByRight(IDC_FIRMA3, 7);
    }
    FillKindList();
    const QString position = m_pProtocol->GetPositionText(quint32(id));
    // Written even when empty, so that the position of an entry chosen before does not remain.
    SetComboText(IDC_POSITION, position);
    if (!position.isEmpty()) {
        EnableByRight(IDC_POSITION, 15);
        Combo(IDC_POSITION)->EnableTypeAhead(false);
    } else {
        Combo(IDC_POSITION)->EnableTypeAhead(m_pDoc->IsFunctionAllowed(106));
    }
    MarkChanged();
}

// --- Change handlers of single fields ----------------------------------------------------------

void CAnschrift::OnFieldChange() {
    MarkChanged();
}

void CAnschrift::OnComboEditChange() {
    if (m_bSetUp)
        MarkChanged();
}

void CAnschrift::OnEditChange() {
    if (m_nFieldChange)
        MarkChanged();
}

void CAnschrift::OnChangeAdresse() {
    if (!ShowsChange())
        return;
    MarkChanged();
    // A changed code cannot be saved as a variant.
    EnableDlgItem(IDC_VARIANTE, false);
}

void CAnschrift::OnSelChangeArt() {
    // The country comes first: it shows the postcode and town fields that a private kind had
    // hidden, and the kind then hides what does not suit it. ApplyCountryLayout already applies
    // the kind for a known country code; the second call covers an unknown one.
    ApplyCountryLayout(1);
    ApplyKindLayout();
    MarkChanged();
    Combo(IDC_ART)->SetCurSel(m_nKindIndex);
}

void CAnschrift::OnChangeFirma() {
    // The search form keeps the further company lines disabled, so typing a company there must not
    // open them. IDC_FIRMA3 is absent because it follows IDC_FIRMA2, not IDC_FIRMA.
    if (m_pDoc->IsFunctionAllowed(101) && m_pSheet->m_nMode != CDlgAdresse::ModeSearch) {
        const bool firma = !Text(IDC_FIRMA).isEmpty();
        EnableByRight(IDC_FIRMA2, 6, firma);
        EnableByRight(IDC_ABTEILUNG, 8, firma);
        EnableByRight(IDC_GEBAEUDE, 9, firma);
    }
    MarkChanged();
}

void CAnschrift::OnChangeFirma2() {
    if (m_pDoc->IsFunctionAllowed(101) && m_pSheet->m_nMode != CDlgAdresse::ModeSearch)
        EnableByRight(IDC_FIRMA3, 7, !Text(IDC_FIRMA2).isEmpty());
    MarkChanged();
}

void CAnschrift::OnSelChangeTitel() {
    if (m_pDoc->IsFunctionAllowed(102) && m_pSheet->m_nMode != CDlgAdresse::ModeSearch)
        EnableByRight(IDC_TITEL2, 18, Combo(IDC_TITEL)->currentIndex() >= 0);
    MarkChanged();
}

// Brings the letter salutation along with the salutation. The combo's row is used as an index into
// the salutations, so both must have the same order. A typed salutation has row -1, and then, as
// with a letter salutation not found, the present one stays.
void CAnschrift::OnSelChangeAnrede() {
    const int chosen = Combo(IDC_ANREDE)->currentIndex();
    const QList<CSheetLookups::Salutation>& salutations = m_pDoc->Lookups().salutations;
    if (chosen >= 0 && chosen < salutations.size()) {
        const int at =
            m_pDoc->Lookups().LetterSalutationIndex(salutations.at(chosen).letterSalutation);
        CFocusComboBox* letters = Combo(IDC_BANREDE);
        if (at >= 0 && at < letters->count())
            SetComboText(IDC_BANREDE, letters->itemText(at));
    }
    MarkChanged();
}
