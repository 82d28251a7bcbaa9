// The address page between its controls and the sheet's working record: showing the loaded
// address with its variants and links, the two persons in one set of fields, storing the page
// back, and preparing the page for a new address.

#include "Anschrift.h"

#include "DlgAdresse.h"
#include "DlgAdresseSaveChecks.h"
#include "DlgNummerAenderung.h"
#include "DlgVerknuepfungen.h"
#include "FocusComboBox.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Notizen.h"
#include "Services.h"
#include "SheetDocument.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "history/IOVerknuepfungen.h"
#include "logon/IOLogIn.h"
#include "recognition/AdressTextRecognizer.h"
#include "templates/AnschriftTemplate.h"

#include <QDateTime>
#include <QPushButton>

#include <vector>

namespace AnschriftRecordLocal {

using enum AnschriftTemplate::Ids::Control;

// The person controls in the order of CAnschrift::PersonField.
constexpr int kPersonControls[CAnschrift::PersonFields] = {IDC_BANREDE,  IDC_ANREDE,  IDC_BERUF,
                                                           IDC_POSITION, IDC_TITEL,   IDC_TITEL2,
                                                           IDC_NAME,     IDC_VORNAME, IDC_ZUSATZ};

// A text field of the record and its control.
struct TextField {
    int id;
    // Reading goes straight to this member, storing goes through the setter below.
    QString CAdresse::*field;
    bool (*set)(CAdresse&, const QString&);
};

// A record setter as a plain function, so that the tables hold no member-function pointers.
#define ANSCHRIFT_SETTER(Setter) [](CAdresse& a, const QString& v) { return a.Set##Setter(v); }

// FillFromRecord, StoreToRecord and ShownValues all run over this table, so a field added here is
// shown, stored and compared together. ClearControls has its own list of ids and needs the field
// as well. The person fields are not here, because their controls serve two record fields each.
const TextField kTexts[] = {
    {IDC_FIRMA, &CAdresse::FIRMA, ANSCHRIFT_SETTER(Firma)},
    {IDC_FIRMA2, &CAdresse::FIRMA2, ANSCHRIFT_SETTER(Firma2)},
    {IDC_FIRMA3, &CAdresse::FIRMA3, ANSCHRIFT_SETTER(Firma3)},
    {IDC_ABTEILUNG, &CAdresse::ABTEILUNG, ANSCHRIFT_SETTER(Abteilung)},
    {IDC_GEBAEUDE, &CAdresse::GEBAEUDE, ANSCHRIFT_SETTER(Gebaeude)},
    {IDC_LANDKENNUNG, &CAdresse::LANDKENNUNG, ANSCHRIFT_SETTER(Landkennung)},
    {IDC_STRASSE, &CAdresse::STRASSE, ANSCHRIFT_SETTER(Strasse)},
    {IDC_STRZUSATZ, &CAdresse::STRZUSATZ, ANSCHRIFT_SETTER(StrZusatz)},
    {IDC_PLZ, &CAdresse::PLZ, ANSCHRIFT_SETTER(PLZ)},
    {IDC_ORT, &CAdresse::ORT, ANSCHRIFT_SETTER(Ort)},
    {IDC_POSTFACH, &CAdresse::POSTFACH, ANSCHRIFT_SETTER(Postfach)},
    {IDC_PPLZ, &CAdresse::PPLZ, ANSCHRIFT_SETTER(PPLZ)},
    {IDC_PFORT, &CAdresse::PFORT, ANSCHRIFT_SETTER(PFOrt)},
    {IDC_LAND, &CAdresse::LAND, ANSCHRIFT_SETTER(Land)},
    {IDC_GPLZ, &CAdresse::GPLZ, ANSCHRIFT_SETTER(GPLZ)},
    {IDC_GKORT, &CAdresse::GKORT, ANSCHRIFT_SETTER(GKOrt)},
    {IDC_STAAT, &CAdresse::STAAT, ANSCHRIFT_SETTER(Staat)},
};

// One control's field for person 1 and for person 2. The names mislead for the titles: TITEL and
// TITEL2 are the two titles of person 1, TITEL21 and TITEL22 those of person 2. The table must
// keep the order of kPersonControls, since both are read with the same index.
struct PersonPair {
    QString CAdresse::*first;
    bool (*setFirst)(CAdresse&, const QString&);
    QString CAdresse::*second;
    bool (*setSecond)(CAdresse&, const QString&);
};

// By CAnschrift::PersonField.
const PersonPair kPersons[CAnschrift::PersonFields] = {
    {&CAdresse::BANREDE, ANSCHRIFT_SETTER(BAnrede), &CAdresse::BANREDE2,
     ANSCHRIFT_SETTER(BAnrede2)},
    {&CAdresse::ANREDE, ANSCHRIFT_SETTER(Anrede), &CAdresse::ANREDE2, ANSCHRIFT_SETTER(Anrede2)},
    {&CAdresse::BERUF, ANSCHRIFT_SETTER(Beruf), &CAdresse::BERUF2, ANSCHRIFT_SETTER(Beruf2)},
    {&CAdresse::POSITION, ANSCHRIFT_SETTER(Position), &CAdresse::POSITION2,
     ANSCHRIFT_SETTER(Position2)},
    {&CAdresse::TITEL, ANSCHRIFT_SETTER(Titel), &CAdresse::TITEL21, ANSCHRIFT_SETTER(Titel21)},
    {&CAdresse::TITEL2, ANSCHRIFT_SETTER(Titel2), &CAdresse::TITEL22, ANSCHRIFT_SETTER(Titel22)},
    {&CAdresse::NAME, ANSCHRIFT_SETTER(Name), &CAdresse::NAME2, ANSCHRIFT_SETTER(Name2)},
    {&CAdresse::VORNAME, ANSCHRIFT_SETTER(Vorname), &CAdresse::VORNAME2,
     ANSCHRIFT_SETTER(Vorname2)},
    {&CAdresse::ZUSATZ, ANSCHRIFT_SETTER(Zusatz), &CAdresse::ZUSATZ2, ANSCHRIFT_SETTER(Zusatz2)},
};

#undef ANSCHRIFT_SETTER

} // namespace AnschriftRecordLocal

// Selects the row that matches exactly, case included. A text the list lacks goes into the edit
// line if there is one: with a row "Dr.", the text "Dr." selects it, while "dr." selects nothing
// and stands as typed text. Otherwise the combo shows no choice.
void CAnschrift::SetComboText(int id, const QString& text) {
    CFocusComboBox* combo = Combo(id);
    if (!combo)
        return;
    const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An empty text means no choice, even if the list has an empty row. The index is set before
    // the text, because changing the index replaces the edit line.
    combo->setCurrentIndex(text.isEmpty() ? -1 : at);
    if (combo->isEditable() && (at < 0 || text.isEmpty()))
        combo->setEditText(text);
}

void CAnschrift::ReadPersonControls(std::array<QString, PersonFields>& buffer) const {
    for (int i = 0; i < PersonFields; ++i)
        buffer[i] = Text(AnschriftRecordLocal::kPersonControls[i]);
}

void CAnschrift::WritePersonControls(const std::array<QString, PersonFields>& buffer) {
    for (int i = 0; i < PersonFields; ++i) {
        // The first name is written as plain text, while the other person controls are combos that
        // also need their row selected.
        if (AnschriftRecordLocal::kPersonControls[i] == IDC_VORNAME)
            SetDlgItemText(IDC_VORNAME, buffer[i]);
        else
            SetComboText(AnschriftRecordLocal::kPersonControls[i], buffer[i]);
    }
}

// Shows the sheet's address from the start. Tracking is off for the whole time, so that filling
// the controls is not taken for the user's typing; each exit after this point must turn it on
// again.
void CAnschrift::Refresh() {
    if (!m_pSheet || !IsBuilt())
        return;
    CDlgAdresse& sheet = *m_pSheet;
    sheet.SetTracking(false);
    // The level for a sheet without a stored address; FillFromRecord replaces it with the record's
    // own.
    Combo(IDC_STUFE)->SetCurSel(5);
    if (sheet.m_nTesNr > 0)
        FillFromRecord();
    // By text, since the record's country code has just been written into the combo and may be one
    // the list does not have.
    ApplyCountryLayout(1);
    ApplyKindLayout();
    // The tip of the two stepping buttons says who made and changed the address, and why it
    // may not be changed (in the mark's colour).
    for (int id : {IDC_VORHERIGE, IDC_NAECHSTE}) {
        SetToolTip(id, sheet.m_strInfo);
        if (QWidget* w = GetDlgItem(id)) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::ToolTipText,
                             sheet.m_markColor.isValid() ? sheet.m_markColor : QColor(Qt::black));
            w->setPalette(palette);
        }
    }
    // After the filling, because it looks at the company and title texts to decide which further
    // fields open.
    ApplyDependentEnabling();
    Combo(IDC_POSITION)->EnableTypeAhead(m_pDoc->IsFunctionAllowed(106));
    if (StripBlanked(sheet.m_pAdresse->ADRESSE).isEmpty())
        sheet.SetModifiedFlag(false);
    sheet.SetTracking(true);
}

// The names are appended to the list of IDC_NAME, so the caller must have emptied it, or a second
// call would show the variants twice. FillFromRecord does so.
void CAnschrift::FillVariantsAndLinks() {
    CDlgAdresse& sheet = *m_pSheet;
    CAdresse& record = *sheet.m_pAdresse;
    QStringList names;
    CIOAdressen(m_pIOLogIn->GetDB1()).ListVarianten(m_pLogIn, record, &m_variants, &names);
    Combo(IDC_NAME)->addItems(names);

    CDlgVerknuepfungen::ListLinked({m_pLinks.get(), int32_t(record.TESNR), QString(),
                                    &m_linkNumbers, &m_linkComments, &m_linkTexts});
    EnableDlgItem(IDC_VERKNUEPFUNGEN, !m_linkTexts.isEmpty());
    SetToolTip(IDC_VERKNUEPFUNGEN,
               CTextTable::Format(Msg(1038), {QString::number(m_linkNumbers.size())}));
}

// The order of the steps matters. The variants come before the person texts, because emptying
// IDC_NAME would wipe the name; the towns come after country and postcode, which they are looked
// up by; the kind comes last, because a protocol kind overrides the salutations.
int CAnschrift::FillFromRecord() {
    if (!m_pSheet || !IsBuilt())
        return 1;
    CDlgAdresse& sheet = *m_pSheet;
    CAdresse& record = *sheet.m_pAdresse;
    // A right-aligned numeric code shows without its leading blanks.
    QString code = StripBlanked(record.ADRESSE);
    while (code.startsWith(QLatin1Char(' ')))
        code.remove(0, 1);
    SetDlgItemText(IDC_ADRESSE, code);

    Combo(IDC_NAME)->clear();
    m_variants.clear();
    EnableDlgItem(IDC_VERKNUEPFUNGEN, false);
    // A new address has neither variants nor links to read, even when it began as a copy.
    if (sheet.m_nTesNr > 0 &&
        (sheet.m_nMode == CDlgAdresse::ModeEdit || sheet.m_nMode == CDlgAdresse::ModeSearch))
        FillVariantsAndLinks();

    // A level of -1 (the search form's) selects nothing.
    Combo(IDC_STUFE)->SetCurSel(record.STUFE >= 0 && record.STUFE <= 5 ? record.STUFE : -1);
    CheckDlgButton(IDC_STATUS, record.STATUS != 0);
    CheckDlgButton(IDC_LOKAL, record.LOKAL != 0);
    CheckDlgButton(IDC_PRIVAT, record.PRIVAT != 0);
    for (const AnschriftRecordLocal::TextField& text : AnschriftRecordLocal::kTexts) {
        const QString value = StripBlanked(record.*text.field);
        // The table mixes plain edit fields and combos, and a combo must have its row selected as
        // well as its text set.
        if (qobject_cast<CFocusComboBox*>(GetDlgItem(text.id)))
            SetComboText(text.id, value);
        else
            SetDlgItemText(text.id, value);
    }
    // Each call reads country, postcode and town back from the controls filled above and keeps the
    // town as the first row.
    ListTownsForPostcode(IDC_PLZ, IDC_ORT);
    ListTownsForPostcode(IDC_GPLZ, IDC_GKORT);
    ListTownsForPostcode(IDC_PPLZ, IDC_PFORT);

    // The radios are set directly and not through ShowPerson, which would first save the texts of
    // the address shown before. Both person buffers are read anew from the record instead.
    CheckDlgButton(IDC_PERSON1, 1);
    CheckDlgButton(IDC_PERSON2, 0);
    LoadPersonTexts();
    WritePersonControls(m_person1);
    // Must follow WritePersonControls: for a protocol kind it puts the protocol's salutation and
    // letter salutation in place of the record's.
    FillKindList();
    return 1;
}

void CAnschrift::LoadPersonTexts() {
    const CAdresse& record = *m_pSheet->m_pAdresse;
    for (int i = 0; i < PersonFields; ++i) {
        m_person1[i] = StripBlanked(record.*AnschriftRecordLocal::kPersons[i].first);
        m_person2[i] = StripBlanked(record.*AnschriftRecordLocal::kPersons[i].second);
    }
}

// Swaps the person in the shared controls: what they show is saved for the other person, then the
// wanted one is written. Call it only when the shown person really changes. With person 1 shown,
// ShowPerson(2) saves the controls to m_person1 and shows m_person2; ShowPerson(1) at that moment
// would overwrite m_person2 with person 1.
void CAnschrift::ShowPerson(int person) {
    if (person == 1) {
        ReadPersonControls(m_person2);
        WritePersonControls(m_person1);
    } else {
        ReadPersonControls(m_person1);
        WritePersonControls(m_person2);
    }
}

// A number counts only if writing it out again gives the same text: "42" does, while "007" comes
// back as "7" and "+5" as "5", so these stay texts. An empty code or one too large for 64 bits
// fails the conversion.
bool CAnschrift::IsPlainNumber(const QString& code) {
    bool ok = false;
    const qlonglong value = code.toLongLong(&ok);
    return ok && QString::number(value) == code;
}

// Leading blanks are taken off first, so a code already aligned comes out the same. A code as long
// as the code width or longer is not cut.
QString CAnschrift::AlignAddressCode(const QString& code, int keepLeft) {
    QString aligned = code;
    while (aligned.startsWith(QLatin1Char(' ')))
        aligned.remove(0, 1);
    if (!keepLeft)
        aligned = aligned.rightJustified(CIOAdressen::CodeWidth, QLatin1Char(' '));
    return aligned;
}

// Takes the page into the working record; nothing is written to the database for this address
// here. Returns 0, with the record untouched, when the page may not be stored, and 1 otherwise.
int CAnschrift::StoreToRecord(int tesNr) {
    if (!m_pSheet || !IsBuilt())
        return 0;
    CDlgAdresse& sheet = *m_pSheet;
    // The number 0 is that of an address not stored yet and is accepted just in new mode; a
    // negative one, as on an emptied sheet, is refused.
    if (tesNr < 0 || (tesNr == 0 && sheet.m_nMode != CDlgAdresse::ModeNew) || sheet.m_bLocal)
        return 0;
    CAdresse& record = *sheet.m_pAdresse;
    record.TESNR = tesNr;

    QString code = Text(IDC_ADRESSE);
    // The page shows a numeric code without its leading blanks. It is aligned again before the
    // comparison below, or an unchanged number would look like a changed code.
    if (IsPlainNumber(code))
        code = AlignAddressCode(code, 0);
    // A stored code changed to another one may be taken, or shared by variants: the code
    // change decides what the address and its variants get.
    const QString stored = TrimmedEnd(StripBlanked(record.ADRESSE));
    if (sheet.m_nMode == CDlgAdresse::ModeEdit && !code.isEmpty() && !stored.isEmpty() &&
        TrimmedEnd(code) != stored)
        ChangeAddressCode(code);
    else
        record.SetAdresse(code);

    const int kind = Combo(IDC_ART)->currentIndex();
    // The reverse of FillKindList: no choice gives 0, the rows 0 to 5 are the kinds themselves,
    // and row 6 is the protocol entry. With m_nKindId 3 it becomes ART 9.
    record.ART = kind < 0 ? 0 : kind < 6 ? kind : m_nKindId + 6;
    const int level = Combo(IDC_STUFE)->currentIndex();
    // A page without a chosen level is stored with level 5.
    record.STUFE = level >= 0 && level <= 5 ? level : 5;
    record.LOKAL = IsDlgButtonChecked(IDC_LOKAL) == 1 ? 1 : 0;
    record.PRIVAT = IsDlgButtonChecked(IDC_PRIVAT) == 1 ? 1 : 0;
    record.STATUS = IsDlgButtonChecked(IDC_STATUS) == 1 ? 1 : 0;

    // The person shown is taken from the controls; both persons go into the record.
    if (IsDlgButtonChecked(IDC_PERSON1) == 1)
        ReadPersonControls(m_person1);
    else
        ReadPersonControls(m_person2);
    for (int i = 0; i < PersonFields; ++i) {
        AnschriftRecordLocal::kPersons[i].setFirst(record, m_person1[i]);
        AnschriftRecordLocal::kPersons[i].setSecond(record, m_person2[i]);
    }

    for (const AnschriftRecordLocal::TextField& text : AnschriftRecordLocal::kTexts)
        text.set(record, Text(text.id));
    // After the loop, which has just stored the empty code: an address without a country gets the
    // user's own.
    if (Text(IDC_LANDKENNUNG).isEmpty() && m_pLogIn)
        record.SetLandkennung(StripBlanked(m_pLogIn->Landkennung));

    record.SetModifyUser(m_pLogIn ? m_pLogIn->GetVollerName() : QString());
    record.SetModifyDate(
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    return 1;
}

// Lists what the page holds as texts in a fixed order, so that two such lists can be compared to
// find a change. Kind and level go in by row, the switches by their state.
QStringList CAnschrift::ShownValues() const {
    QStringList values{Text(IDC_ADRESSE), QString::number(Combo(IDC_ART)->currentIndex()),
                       QString::number(Combo(IDC_STUFE)->currentIndex())};
    for (int id : {IDC_STATUS, IDC_LOKAL, IDC_PRIVAT})
        values << QString::number(IsDlgButtonChecked(id));
    for (const AnschriftRecordLocal::TextField& text : AnschriftRecordLocal::kTexts)
        values << Text(text.id);
    // Showing the other person changes no value.
    std::array<QString, PersonFields> first = m_person1;
    // Works on copies, so asking for the values leaves the page's buffers alone. The controls are
    // newer than the buffer of the person shown, hence they replace that copy before both are
    // listed.
    std::array<QString, PersonFields> second = m_person2;
    ReadPersonControls(IsDlgButtonChecked(IDC_PERSON2) == 1 ? second : first);
    for (const auto* person : {&first, &second})
        values << QStringList(person->begin(), person->end());
    return values;
}

// Empties the texts, but not the kind, the level, the switches, the country code or the two person
// buffers; these get their values when the page is filled again.
void CAnschrift::ClearControls() {
    if (!IsBuilt())
        return;
    for (int id : {IDC_ADRESSE, IDC_FIRMA, IDC_FIRMA2, IDC_FIRMA3, IDC_ABTEILUNG, IDC_GEBAEUDE,
                   IDC_VORNAME, IDC_LAND, IDC_STAAT, IDC_ZUSATZ, IDC_STRASSE, IDC_ORT, IDC_PLZ,
                   IDC_STRZUSATZ, IDC_POSTFACH, IDC_PFORT, IDC_PPLZ, IDC_GKORT, IDC_GPLZ}) {
        if (qobject_cast<CFocusComboBox*>(GetDlgItem(id)))
            SetComboText(id, QString());
        else
            SetDlgItemText(id, QString());
    }
    for (int id :
         {IDC_BANREDE, IDC_ANREDE, IDC_BERUF, IDC_POSITION, IDC_TITEL, IDC_TITEL2, IDC_NAME})
        SetComboText(id, QString());
    // Setting an empty text above leaves the rows in place; the variants of the former address are
    // removed here, together with their numbers.
    Combo(IDC_NAME)->clear();
    m_variants.clear();
}

void CAnschrift::ClearAddressFlags() {
    m_nJumpFailed = 0;
    m_variants.clear();
    m_linkNumbers.clear();
    m_linkTexts.clear();
    m_linkComments.clear();
}

// Prepares the page for an address not stored yet: with clear set an empty or recognised one,
// without it a copy of the address shown. Without function 70 the page stays as it is and just the
// closing steps run. Tracking is off at first, so that the preparation does not count as a change.
int CAnschrift::PrepareNewAddress(int clear) {
    CDlgAdresse& sheet = *m_pSheet;
    sheet.SetTracking(false);
    // True when the new address is to be read from the clipboard. Then the recognised country
    // holds, and the user's default is not put over it.
    const bool zurodEzad = m_pDoc->ReadsClipboardAddress();
    if (m_pDoc->IsFunctionAllowed(70)) {
        SetTitleText(Msg(523));
        SetDlgItemText(IDC_SPEICHERN, Msg(735));
        // The other pages refill from the record when they are next shown.
        sheet.RequestRefill();
        if (clear) {
            ClearControls();
            sheet.LoadAddress(-1);
            SetupForMode(sheet.m_nMode);
        }
        if (zurodEzad) {
            // Made at the first use and kept for later addresses. It is given the sheet's record
            // once, so the sheet must go on using the same record object.
            if (!m_pRecognizer) {
                m_pDoc->SetStatusText(Msg(970));
                m_pRecognizer = std::make_unique<CAdressTextRecognizer>(m_pIOLogIn->GetDB1(),
                                                                        m_pLogIn, sheet.m_pAdresse);
            }
            m_pRecognizer->RecognizeClipboard();
            // The lines no field took become a note of the new address, saved with it.
            if (!m_pRecognizer->m_noteText.isEmpty() && m_pDoc->IsFunctionAllowed(84))
                sheet.m_changes.notes.append(
                    {QStringLiteral("N"),
                     CNotizen::NewNote(m_pRecognizer->m_noteText,
                                       m_pLogIn ? m_pLogIn->GetVollerName() : QString())});
            // A block without a name (a company alone, or a name the rules missed) is filled
            // in all the same; the status line tells the user to look at the names.
            m_pDoc->SetStatusText(m_pRecognizer->m_nameRecognised ? QString() : Msg(1160));
            // Showing the recognised address counts as typing it; a clipboard that gave nothing
            // leaves an empty sheet, which closes without asking.
            if (DlgAdresseSaveChecks::HasContent(*sheet.m_pAdresse) ||
                !m_pRecognizer->m_noteText.isEmpty()) {
                sheet.SetTracking(true);
                EnableDlgItem(IDC_SPEICHERN, true);
            }
        }
        // After the recognition, so that the page shows what was found. This also reloads both
        // person buffers, which ClearControls leaves as they were.
        if (clear) {
            FillFromRecord();
            if (zurodEzad)
                ApplyCountryLayout(1);
        }
        CAdresse& record = *sheet.m_pAdresse;
        if (sheet.m_nMode == CDlgAdresse::ModeNew && !clear) {
            // A copy starts without dates and without the entries protected for this user.
            for (auto set : {&CAdresse::SetDatum1, &CAdresse::SetDatum2, &CAdresse::SetDatum3,
                             &CAdresse::SetDatum4})
                (record.*set)(QStringLiteral("99991231"));
            if (CAdressFormatierer* formatter = m_pDoc->Formatter()) {
                // The 25 codes from 201 to 225 are asked one by one, and a field protected for
                // this user is emptied in the copy.
                for (int code = 201; code <= 225; ++code) {
                    if (m_pDoc->GetSchutz(code, record))
                        formatter->SetFieldText(record, code, QString());
                }
            }
        }
        ApplyKindLayout();
        ApplyDependentEnabling();
        // The default is -1 when the user's country is not in the list; the page then keeps the
        // country it has. A copy keeps the country of its original.
        if (clear && !zurodEzad && m_nDefaultCountry >= 0) {
            Combo(IDC_LANDKENNUNG)->SetCurSel(m_nDefaultCountry);
            ApplyCountryLayout(0);
        }
        // Must come after FillFromRecord, which writes the record's code into this control. A copy
        // thus gets a proposed code of its own in place of the original's.
        SetDlgItemText(IDC_ADRESSE, sheet.m_pIOAdressen->FindNewAdresse(QStringLiteral("1"), true));
        GotoDlgCtrl(IDC_ADRESSE);
        // One '0' for each attribute. Flags already present are kept.
        if (sheet.m_changes.attrFlags.isEmpty())
            sheet.m_changes.attrFlags = QString(CAdresse::AttributeCount, QLatin1Char('0'));
    }
    sheet.SetTracking(true);
    // Decides the button last, whatever was set above: a recognised address shown with tracking on
    // can leave it enabled, an empty page does not.
    EnableDlgItem(IDC_SPEICHERN, sheet.IsModified());
    sheet.m_bNewPrepared = false;
    // Emptying the page left the sheet on number -1, for which a save takes nothing of the
    // page: the new address is the record's number (0), whether the sheet was just opened or
    // goes on after a save.
    sheet.m_nTesNr = sheet.m_pAdresse->TESNR;
    return 1;
}

// Null until the page is built, so the caller must check; the same holds for the two methods
// below.
QComboBox* CAnschrift::TownCombo() const {
    return IsBuilt() ? Combo(IDC_ORT) : nullptr;
}

QComboBox* CAnschrift::PostBoxTownCombo() const {
    return IsBuilt() ? Combo(IDC_PFORT) : nullptr;
}

QComboBox* CAnschrift::LargeCustomerTownCombo() const {
    return IsBuilt() ? Combo(IDC_GKORT) : nullptr;
}

// --- A changed code of a stored address --------------------------------------------------------

int CAnschrift::AskCodeChange(int fall) {
    // If an answer function is set, it replies in place of the dialog. It must give the same
    // two-digit answer that ChangeAddressCode takes apart.
    if (m_codeChangeAnswer)
        return m_codeChangeAnswer(fall);
    CDlgNummerAenderung dialog(this);
    dialog.m_nFall = fall;
    dialog.DoModal();
    return dialog.m_nAntwort;
}

// Gives the record its new code and settles what becomes of the code's present owner and of the
// address's variants. The record itself is changed in memory only and saved by the caller;
// variants that move along are written to the database here. Returns 1 on every path, also when
// the user takes nothing along.
int CAnschrift::ChangeAddressCode(const QString& code) {
    if (!m_pSheet || !m_pSheet->m_pIOAdressen || m_pSheet->GetActivePage() != this)
        return 1;
    CDlgAdresse& sheet = *m_pSheet;
    CAdresse& record = *sheet.m_pAdresse;
    CIOAdressen& addresses = *sheet.m_pIOAdressen;

    // The owner and the variants are asked for before SetAdresse, while the record still has its
    // old code; afterwards the old group could no longer be told from the record.
    const int owner = addresses.FindOrgTesNr(code);
    QList<uint32_t> group;
    addresses.ListVarianten(m_pLogIn, record, &group, nullptr);
    record.SetAdresse(code);
    // The group includes the address itself as its first entry, so one entry means no variants,
    // and the loop below starts at 1.
    const bool variants = group.size() > 1;
    // A free code and no variants: nothing to decide, so the user is not asked.
    if (!variants && owner == 0)
        return 1;
    const int fall = !variants    ? CDlgNummerAenderung::NummerBelegt
                     : owner == 0 ? CDlgNummerAenderung::HatVarianten
                                  : CDlgNummerAenderung::BelegtUndVarianten;
    const int choice = AskCodeChange(fall);
    // The tens digit tells whether to join the address that has the code, the units digit whether
    // the variants come along. 11 means both, 10 joining alone, 1 the variants alone and 0
    // neither.
    const bool joinTaken = choice / 10 == 1;
    const bool takeVariants = choice % 10 == 1;

    // The other variants are locked before any of them is written, and stay locked until each
    // is written: a variant another user takes meanwhile cannot split the group.
    std::vector<CAdresse> others;
    bool lockable = true;
    if (takeVariants) {
        for (qsizetype i = 1; i < group.size() && lockable; ++i) {
            CAdresse other;
            // Each variant is read afresh, then locked; a failure of either ends the loop.
            if (addresses.Read(long(group.at(i)), &other) &&
                addresses.LockAdresseForUser(&other, m_pLogIn, true) == 1)
                others.push_back(other);
            else
                lockable = false;
        }
        // All or none: if one variant cannot be had, the locks already taken are given back, the
        // user is told, and the address changes its code alone.
        if (!lockable) {
            for (CAdresse& other : others)
                addresses.LockAdresseForUser(&other, m_pLogIn, false);
            others.clear();
            CServices::Messages().Show(Msg(737), MessageButtons::Ok, MessageIcon::Exclamation);
        }
    }
    const bool moveGroup = takeVariants && lockable;
    // Looks for a free code starting from the one typed, and does so just in the cases that call
    // it.
    const auto freeCode = [&] { return AlignAddressCode(addresses.FindNewAdresse(code, true), 0); };

    bool writeOthers = false;
    int othersVariante = -1; // -1: the variants keep theirs
    switch (fall) {
    case CDlgNummerAenderung::NummerBelegt:
        // The code belongs to another address. Either this one becomes a variant beside it, or it
        // gives up the typed code for a free one.
        if (joinTaken)
            record.VARIANTE = 1;
        else
            record.SetAdresse(freeCode());
        break;
    case CDlgNummerAenderung::HatVarianten:
        // The new code is free. If the whole group moves, its variant marks stay right as they
        // are; if the address leaves alone, it has no variants under the new code and gets
        // VARIANTE 0.
        if (moveGroup)
            writeOthers = true;
        else
            record.VARIANTE = 0;
        break;
    default:
        if (!joinTaken)
            record.SetAdresse(freeCode());
        // Joining the code's group makes the address a variant of the address that has it.
        if (!moveGroup || joinTaken)
            record.VARIANTE = 1;
        // With answer 11 and the locks held, the address keeps the typed code with VARIANTE 1, and
        // the others follow to that code, also with VARIANTE 1.
        if (moveGroup) {
            writeOthers = true;
            othersVariante = 1;
        }
        break;
    }

    if (writeOthers) {
        // Taken once, so that the moved variants carry the same time of change.
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        for (CAdresse& other : others) {
            // From the record and not from the code typed, since the cases above may have replaced
            // that with a free one.
            other.SetAdresse(record.ADRESSE);
            if (othersVariante >= 0)
                other.VARIANTE = othersVariante;
            other.SetModifyUser(m_pLogIn->GetVollerName());
            other.SetModifyDate(stamp);
            addresses.Modify(other, m_pLogIn);
        }
    }
    // Unlocked after the last variant is written. The list is empty when no variants were taken or
    // the locking failed, so nothing is unlocked twice.
    for (CAdresse& other : others)
        addresses.LockAdresseForUser(&other, m_pLogIn, false);
    return 1;
}
