/*
 * Shows and stores an address's bank details, dates, amounts and ID numbers, with tables tying
 * each control to its record field, field code and label. On activation the record is copied into
 * the controls and each control is enabled by mode and field right; StoreToRecord takes the
 * entries back. Dates carry privacy marks kept in the sheet's changes, which must be computed
 * before the dates are filled, because they decide what is shown and what may be stored. Filling
 * runs with the sheet's tracking off, so it does not count as editing. Leaving a bank code looks
 * up the bank's name.
 */
#include "Banketc.h"

#include "Amount.h"
#include "DateTimeEditCtrl.h"
#include "DlgAdresse.h"
#include "FocusEdit.h"
#include "LogIn.h"
#include "MaskEdit.h"
#include "SheetDocument.h"
#include "TextLimit.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "TextWidth.h"
#include "address/Adresse.h"
#include "admin/RightsStrings.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"
#include "postal/IOBLZ.h"
#include "templates/BanketcTemplate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace BanketcLocal {

using enum BanketcTemplate::Control;

// The field code of the first date is 45.
constexpr int kFirstDateCode = 45;
// The stored form of "no date". FillFromRecord recognises its displayed form, 31.12.9999, and
// shows an empty picker instead.
const QString kNoDate = QStringLiteral("99991231");
// Compared with the formatter's text to tell a withheld date from a value that merely is no date.
const QString kProtectedText = QStringLiteral("** DATENSCHUTZ **");

// The masked edits of the amounts: seven places before the comma, two after it.
const QString kAmountMask = QStringLiteral("#000000,00");
// Prompt, start value and kAmountWidth must agree with the mask: 7 places + comma + 2 places = 10
// characters.
const QString kAmountPrompt = QStringLiteral("_______,__");
const QString kAmountStart = QStringLiteral("0000000,00");
constexpr int kAmountWidth = 10;

// A text is read straight through the field pointer but written through the setter, which can
// refuse a value.
struct TextField {
    int id;
    QString CAdresse::*field;
    bool (CAdresse::*set)(const QString&);
    int width;
};

const TextField kTexts[] = {
    {IDC_FILIALEVON, &CAdresse::FILIALEVON, &CAdresse::SetFilialeVon, CAdresse::FILIALEVONWidth},
    {IDC_SONSTIGES, &CAdresse::SONSTIGES, &CAdresse::SetSonstiges, CAdresse::SONSTIGESWidth},
    {IDC_BANK1, &CAdresse::BANK1, &CAdresse::SetBank1, CAdresse::BANK1Width},
    {IDC_KONTO1, &CAdresse::KONTO1, &CAdresse::SetKonto1, CAdresse::KONTO1Width},
    {IDC_BLZ1, &CAdresse::BLZ1, &CAdresse::SetBLZ1, CAdresse::BLZ1Width},
    {IDC_BANK2, &CAdresse::BANK2, &CAdresse::SetBank2, CAdresse::BANK2Width},
    {IDC_KONTO2, &CAdresse::KONTO2, &CAdresse::SetKonto2, CAdresse::KONTO2Width},
    {IDC_BLZ2, &CAdresse::BLZ2, &CAdresse::SetBLZ2, CAdresse::BLZ2Width},
    {IDC_IDNUMMERF, &CAdresse::IDNUMMERF, &CAdresse::SetIdNummerF, CAdresse::IDNUMMERFWidth},
    {IDC_IDNUMMERV, &CAdresse::IDNUMMERV, &CAdresse::SetIdNummerV, CAdresse::IDNUMMERVWidth},
};

// Amounts are held as whole hundredths, so 250 stands for 2,50.
struct AmountField {
    int id;
    int32_t CAdresse::*field;
};

const AmountField kAmounts[] = {
    {IDC_SKONTOF, &CAdresse::SKONTOF}, {IDC_SKONTOV, &CAdresse::SKONTOV},
    {IDC_RABATTF, &CAdresse::RABATTF}, {IDC_RABATTV, &CAdresse::RABATTV},
    {IDC_ZIELF, &CAdresse::ZIELF},     {IDC_ZIELV, &CAdresse::ZIELV},
};

// These two arrays run in step: one index gives the picker, the record field, the mark and, added
// to kFirstDateCode, the field code.
const int kDatePickers[CBanketc::Dates] = {IDC_DATUM1, IDC_DATUM2, IDC_DATUM3, IDC_DATUM4};
QString CAdresse::*const kDateFields[CBanketc::Dates] = {&CAdresse::DATUM1, &CAdresse::DATUM2,
                                                         &CAdresse::DATUM3, &CAdresse::DATUM4};

// One code serves two lookups: the caption in the sheet's field names and the user's right on the
// field.
struct Coded {
    int id;
    int code;
    int label;
};

// Every field of the page with its field code (right and caption) and its label. Here
// FILIALEVON is field 37 and SONSTIGES field 38, as the stock's captions name them.
const Coded kCodes[] = {
    {IDC_BANK1, 39, IDC_LABEL_BANK1},
    {IDC_KONTO1, 40, IDC_LABEL_KONTO1},
    {IDC_BLZ1, 41, IDC_LABEL_BLZ1},
    {IDC_BANK2, 42, IDC_LABEL_BANK2},
    {IDC_KONTO2, 43, IDC_LABEL_KONTO2},
    {IDC_BLZ2, 44, IDC_LABEL_BLZ2},
    {IDC_DATUM1, 45, IDC_LABEL_DATUM1},
    {IDC_DATUM2, 46, IDC_LABEL_DATUM2},
    {IDC_DATUM3, 47, IDC_LABEL_DATUM3},
    {IDC_DATUM4, 48, IDC_LABEL_DATUM4},
    {IDC_SKONTOF, 49, IDC_LABEL_SKONTOF},
    {IDC_SKONTOV, 50, IDC_LABEL_SKONTOV},
    {IDC_RABATTF, 51, IDC_LABEL_RABATTF},
    {IDC_RABATTV, 52, IDC_LABEL_RABATTV},
    {IDC_IDNUMMERF, 53, IDC_LABEL_IDNUMMERF},
    {IDC_ZIELF, 54, IDC_LABEL_ZIELF},
    {IDC_ZIELV, 55, IDC_LABEL_ZIELV},
    {IDC_IDNUMMERV, 82, IDC_LABEL_IDNUMMERV},
    {IDC_FILIALEVON, 37, IDC_LABEL_FILIALEVON},
    {IDC_SONSTIGES, 38, IDC_LABEL_SONSTIGES},
};

// Lets CreateControl tell masked amount edits from plain text edits, which have the same control
// kind in the template.
bool IsAmount(int id) {
    for (const AmountField& amount : kAmounts) {
        if (amount.id == id)
            return true;
    }
    return false;
}

QIcon ArrowIcon(bool next) {
    const QIcon fallback =
        QApplication::style()->standardIcon(next ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft);
    return QIcon::fromTheme(next ? QStringLiteral("go-next") : QStringLiteral("go-previous"),
                            fallback);
}

} // namespace BanketcLocal

CBanketc::CBanketc(QWidget* parent) : CAddressSheetPage(BanketcTemplate::kTemplate, parent) {
    using namespace BanketcLocal;
    for (const Coded& field : kCodes) {
        // The id is captured by value because the handler outlives the loop. Each change is
        // reported first, and the length note then concerns the two bank names only.
        MapNotify(field.id, Notify::Changed, [this, id = field.id] {
            Changed();
            // A bank name is taken whole (the bank-code table's may be longer) and stored cut
            // to its column: typing past that is told.
            auto* edit = id == IDC_BANK1 || id == IDC_BANK2 ? Item<QLineEdit>(id) : nullptr;
            if (edit && CodePointCount(edit->text()) > CAdresse::BANK1Width)
                CTextLimit::ShowNote(edit, CAdresse::BANK1Width);
        });
    }
    // The lookup waits until the code field loses the focus, so half-typed codes are not searched
    // for.
    MapNotify(IDC_BLZ1, Notify::KillFocus, [this] { LookUpBank(1); });
    MapNotify(IDC_BLZ2, Notify::KillFocus, [this] { LookUpBank(2); });
}

QWidget* CBanketc::CreateControl(const ControlTemplate& control) {
    using namespace BanketcLocal;
    if (control.kind == ControlKind::Custom)
        return CDateTimeEditCtrl::FromTemplate(control, this);
    // This test has to stand before the general one for edits, which would otherwise give the
    // amounts a plain CFocusEdit.
    if (control.kind == ControlKind::Edit && IsAmount(control.id)) {
        auto* edit = new CMaskEdit(this);
        edit->setFrame(true);
        return edit;
    }
    if (control.kind == ControlKind::Edit) {
        auto* edit = new CFocusEdit(this);
        edit->setFrame(true);
        return edit;
    }
    return CAddressSheetPage::CreateControl(control);
}

CDateTimeEditCtrl* CBanketc::DatePicker(int date) const {
    using namespace BanketcLocal;
    // A date index outside 0 to Dates - 1 gives null instead of reading past the table.
    return date >= 0 && date < Dates ? Item<CDateTimeEditCtrl>(kDatePickers[date]) : nullptr;
}

CMaskEdit* CBanketc::AmountEdit(int id) const {
    return Item<CMaskEdit>(id);
}

bool CBanketc::OnInitDialog() {
    using namespace BanketcLocal;
    CAddressSheetPage::OnInitDialog();
    if (!m_pSheet)
        return true;
    CDlgAdresse& sheet = *m_pSheet;
    // Stays off on return from this method; OnSetActive switches it on again once the page is
    // filled.
    sheet.SetTracking(false);

    // Labels keep their template text while the field names are not known.
    for (const Coded& field : kCodes) {
        const QString caption = StripBlanked(sheet.m_fieldCaptions.value(field.code));
        if (!caption.isEmpty())
            SetDlgItemText(field.label, caption + QLatin1Char(':'));
    }
    for (const AmountField& amount : kAmounts) {
        CMaskEdit* edit = AmountEdit(amount.id);
        edit->m_strMask = kAmountMask;
        edit->m_strLiteral = kAmountPrompt;
        edit->m_bUseMask = true;
        edit->m_bDate = false;
        edit->m_bTime = false;
        // The edit's own string and the visible text are set to the same value, as SetAmount does
        // too, so the two do not drift apart.
        edit->m_str = kAmountStart;
        edit->setText(kAmountStart);
    }
    CDateTimeEditCtrl::SetFormat(QStringLiteral("dd.MM.yyy"));
    // Texts longer than their columns cannot be typed; a bank name from the bank-code table
    // may be longer and is cut when stored.
    for (const TextField& text : kTexts) {
        // The bank names are left unlimited here; the handler in the constructor warns about their
        // length and StoreToRecord cuts them.
        if (text.id != IDC_BANK1 && text.id != IDC_BANK2)
            LimitText(text.id, text.width);
    }
    SetGroupTexts();
    SetButtonIcon(IDC_VORHERIGE, ArrowIcon(false));
    SetButtonIcon(IDC_NAECHSTE, ArrowIcon(true));
    for (int id : {int(IDC_VORHERIGE), int(IDC_NAECHSTE)}) {
        if (QWidget* w = GetDlgItem(id))
            w->setProperty("tesIcon", id == IDC_VORHERIGE ? 146 : 147);
    }
    SetToolTip(IDC_VORHERIGE, sheet.m_strInfo);
    SetToolTip(IDC_NAECHSTE, sheet.m_strInfo);
    // The marks stay while they belong to the address shown; anything else means "not yet".
    if (sheet.m_changes.privacyDates.size() != Dates)
        sheet.m_changes.privacyDates = QList<int>(5, 0);
    // Tracking comes back with the activation that follows: showing the page for the first
    // time is no change.
    return true;
}

// Without a text table the group titles and the save button keep their template texts.
void CBanketc::SetGroupTexts() {
    if (!m_pDoc || !m_pDoc->Texts())
        return;
    CTextTable* texts = m_pDoc->Texts();
    SetDlgItemText(IDC_GRUPPE_BANK1, texts->GetDlgText6(12));
    SetDlgItemText(IDC_GRUPPE_BANK2, texts->GetDlgText6(13));
    SetDlgItemText(IDC_GRUPPE_DATUM, texts->GetDlgText6(14));
    SetDlgItemText(IDC_GRUPPE_SONSTIGES, texts->GetDlgText6(15));
    SetDlgItemText(IDC_SPEICHERN, CTextTable::ToWidgetCaption(texts->GetDlgText6(16)));
}

// A new address counts as shown although it may have no number yet. The other modes need a TESNR
// above 0, and search mode needs results as well.
bool CBanketc::ShowsAddress() const {
    if (!m_pSheet || !m_pSheet->m_pAdresse)
        return false;
    switch (m_pSheet->m_nMode) {
    case CDlgAdresse::ModeNew:
        return true;
    case CDlgAdresse::ModeSearch:
        return m_pSheet->m_bSearchResults && m_pSheet->m_pAdresse->TESNR > 0;
    default:
        return m_pSheet->m_pAdresse->TESNR > 0;
    }
}

// Function 94 is required in both writing modes, and edit mode also respects the sheet's read-only
// state. Search and any other mode are read-only, as is a page without a sheet.
bool CBanketc::ReadOnlyByMode() const {
    if (!m_pSheet)
        return true;
    switch (m_pSheet->m_nMode) {
    case CDlgAdresse::ModeEdit:
        // An address another user holds stays as it is as well.
        return !Allowed(94) || m_pSheet->m_bReadOnly;
    case CDlgAdresse::ModeNew:
        return !Allowed(94);
    default:
        return true;
    }
}

// A list of another length than Dates means the marks are not computed yet and reads as 0. Mark 1
// says the date was empty when the address was loaded: such a date is exempt from protection, so
// what the user enters there stays visible, editable and storable.
int CBanketc::Mark(int date) const {
    const QList<int>& marks = m_pSheet->m_changes.privacyDates;
    return marks.size() == Dates ? marks.at(date) : 0;
}

bool CBanketc::Protected(int date) const {
    using namespace BanketcLocal;
    // DATUM3, for example, has index 2 and is asked for as field 45 + 2 = 47.
    return m_pDoc && m_pDoc->GetSchutz(kFirstDateCode + date, *m_pSheet->m_pAdresse) != 0;
}

void CBanketc::Refresh() {
    if (!m_pSheet)
        return;
    CDlgAdresse& sheet = *m_pSheet;
    // The former state is put back rather than simply switching tracking on, so a refresh inside a
    // longer untracked step does not end it.
    const bool tracking = sheet.IsTracking();
    sheet.SetTracking(false);
    FillControls();
    SetToolTip(IDC_VORHERIGE, sheet.m_strInfo);
    SetToolTip(IDC_NAECHSTE, sheet.m_strInfo);
    sheet.SetTracking(tracking);
}

void CBanketc::FillControls() {
    using namespace BanketcLocal;
    if (!ShowsAddress()) {
        // A search form without hits shows nothing of the last address.
        EmptyFields();
        return;
    }
    CDlgAdresse& sheet = *m_pSheet;
    // The marks are computed once per loaded address; loading makes them five zeros again.
    if (sheet.m_changes.privacyDates.size() != Dates) {
        sheet.m_changes.privacyDates = QList<int>(Dates, 0);
        CAdressFormatierer* formatter = m_pDoc ? m_pDoc->Formatter() : nullptr;
        for (int i = 0; i < Dates; ++i) {
            // Asked with false as the last argument, unlike the unmarked dates in FillFromRecord.
            // An empty result sets the mark; without a formatter every date therefore gets it.
            const QString text =
                formatter ? formatter->GetFieldTextEx(*sheet.m_pAdresse, kFirstDateCode + i, false)
                          : QString();
            if (text.isEmpty())
                sheet.m_changes.privacyDates[i] = 1;
        }
    }
    FillFromRecord();
}

void CBanketc::FillFromRecord() {
    using namespace BanketcLocal;
    CAdresse& record = *m_pSheet->m_pAdresse;
    for (const TextField& text : kTexts)
        SetDlgItemText(text.id, StripBlanked(record.*text.field));
    CAdressFormatierer* formatter = m_pDoc ? m_pDoc->Formatter() : nullptr;
    // Each date ends in one of three states: a real date, the privacy text, or none. The length
    // test and the strict pattern keep any other formatter text from being taken for a date.
    for (int i = 0; i < Dates; ++i) {
        CDateTimeEditCtrl* picker = DatePicker(i);
        const QString text =
            formatter ? formatter->GetFieldTextEx(record, kFirstDateCode + i, Mark(i) != 1)
                      : QString();
        const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (text.size() == 10 && text != QLatin1String("31.12.9999") && date.isValid())
            picker->SetTime(date);
        else if (text == kProtectedText)
            picker->setText(kProtectedText);
        else
            // A stored value that is no date shows as none, not as the last address's date.
            picker->SetTime();
        // Read back from the picker, not from the formatter, because StoreToRecord compares it
        // with the picker's text to see whether the user touched the date.
        m_shownDates[i] = picker->text();
    }
    for (const AmountField& amount : kAmounts)
        SetAmount(amount.id, record.*amount.field);
}

void CBanketc::SetAmount(int id, int32_t hundredths) {
    using namespace BanketcLocal;
    CMaskEdit* edit = AmountEdit(id);
    // Right-aligned to the mask, so that the comma stands on the mask's comma.
    edit->m_str = CAmount::Format(hundredths, kAmountWidth);
    edit->setText(edit->m_str);
}

// Nothing is written unless the page is built and the mode allows changes, so a caller may use it
// at any time. Each kind of field has its own way of keeping the old value when the entry cannot
// be used.
void CBanketc::StoreToRecord() {
    using namespace BanketcLocal;
    if (!m_pSheet || !m_pSheet->m_pAdresse || !IsBuilt() || ReadOnlyByMode())
        return;
    CDlgAdresse& sheet = *m_pSheet;
    // A local address of another user takes this page's changes only with function 95.
    if (sheet.m_bLocal && !Allowed(95))
        return;
    CAdresse& record = *sheet.m_pAdresse;
    for (int i = 0; i < Dates; ++i) {
        // A protected date is passed over completely, so the privacy text in its picker never
        // reaches the record. A date with mark 1 is stored even if its field is protected.
        if (Mark(i) != 1 && Protected(i))
            continue;
        CDateTimeEditCtrl* picker = DatePicker(i);
        // Left as shown: the stored value stays exactly as it was.
        if (picker->text() == m_shownDates[i])
            continue;
        QDate date;
        // An emptied picker stores 99991231, a valid one its date as yyyyMMdd, the form in which
        // the record keeps it; anything else leaves the field alone.
        switch (picker->GetTime(&date)) {
        case CDateTimeEditCtrl::GDT_NONE:
            record.*kDateFields[i] = kNoDate;
            break;
        case CDateTimeEditCtrl::GDT_VALID:
            record.*kDateFields[i] = date.toString(QStringLiteral("yyyyMMdd"));
            break;
        default:
            // A text that shows no date changes nothing.
            break;
        }
    }
    for (const TextField& text : kTexts) {
        QString value = GetDlgItemText(text.id);
        // Only the bank names are cut to the column, since they were allowed to be longer on the
        // page.
        if (text.id == IDC_BANK1 || text.id == IDC_BANK2)
            value = value.left(text.width);
        // A too long text is refused by the record and the field keeps its value.
        (record.*text.set)(value);
    }
    for (const AmountField& amount : kAmounts) {
        // An amount that cannot be parsed yields no value and the record keeps its old one, rather
        // than becoming 0.
        if (const std::optional<int32_t> value = CAmount::Parse(AmountEdit(amount.id)->text()))
            record.*amount.field = *value;
    }
}

void CBanketc::EmptyFields() {
    using namespace BanketcLocal;
    for (const TextField& text : kTexts)
        SetDlgItemText(text.id, QString());
    for (int i = 0; i < Dates; ++i) {
        DatePicker(i)->SetTime();
        // The remembered text is cleared with the picker, so it does not hold the last address's
        // date.
        m_shownDates[i].clear();
    }
    for (const AmountField& amount : kAmounts)
        SetAmount(amount.id, 0);
}

// Five zeros are not Dates entries, so they make the next FillControls compute fresh marks.
// Storing a list of length Dates here would pass the last address's state off as computed.
void CBanketc::ClearFields() {
    using namespace BanketcLocal;
    SetCaption(NewCaption());
    EmptyFields();
    // The new address gets its own marks when it is shown.
    if (m_pSheet)
        m_pSheet->m_changes.privacyDates = QList<int>(5, 0);
}

void CBanketc::EnableFields(bool readOnly) {
    using namespace BanketcLocal;
    const QString rights = m_pLogIn ? m_pLogIn->Felder : QString();
    // A field is usable when the page is writable and its own right is not Locked; one locked
    // field does not affect the others. The save button additionally needs a modified sheet.
    for (const Coded& field : kCodes) {
        const bool locked =
            CRightsStrings::GetFieldRight(rights, field.code) == CRightsStrings::FieldRight::Locked;
        EnableDlgItem(field.id, !readOnly && !locked);
    }
    EnableDlgItem(IDC_SPEICHERN, !readOnly && m_pSheet && m_pSheet->IsModified());
}

// This only ever switches pickers off, so it must run after EnableFields, which sets the state of
// every field anew. Empty pickers and dates with mark 1 stay as EnableFields left them.
void CBanketc::DisableProtectedDates() {
    if (!m_pSheet || !m_pSheet->m_pAdresse)
        return;
    for (int i = 0; i < Dates; ++i) {
        CDateTimeEditCtrl* picker = DatePicker(i);
        if (!picker->text().isEmpty() && Mark(i) != 1 && Protected(i))
            picker->setEnabled(false);
    }
}

void CBanketc::EnableControls() {
    if (!m_pSheet)
        return;
    EnableFields(ReadOnlyByMode());
    const int mode = m_pSheet->m_nMode;
    // Paging makes sense where there is a row of addresses: in edit mode, or in search mode once
    // there are results.
    const bool browse = mode == CDlgAdresse::ModeEdit ||
                        (mode == CDlgAdresse::ModeSearch && m_pSheet->m_bSearchResults);
    EnableDlgItem(IDC_VORHERIGE, browse);
    EnableDlgItem(IDC_NAECHSTE, browse);
    DisableProtectedDates();
}

// Fills first, then enables: DisableProtectedDates looks at the pickers' texts and the marks,
// which have to be those of the address now shown. Tracking is off until both are done.
bool CBanketc::OnSetActive() {
    if (!m_pSheet || !IsBuilt())
        return CTesPropertyPage::OnSetActive();
    CDlgAdresse& sheet = *m_pSheet;
    sheet.SetTracking(false);
    switch (sheet.m_nMode) {
    case CDlgAdresse::ModeEdit:
        FillControls();
        SetCaption(EditCaption());
        break;
    case CDlgAdresse::ModeNew:
        if (Allowed(94))
            SetCaption(NewCaption());
        // A new address is cleared and filled once. After that the flag is down, so leaving the
        // page and coming back keeps what was typed. ClearFields comes first, because it resets
        // the marks that FillControls then computes.
        if (m_bRefill) {
            ClearFields();
            FillControls();
            m_bRefill = false;
        }
        // A new address is under way: the address page keeps what was typed there.
        sheet.m_bNewPrepared = true;
        break;
    case CDlgAdresse::ModeSearch:
        // Without hits this empties the page, as ShowsAddress is false then.
        FillControls();
        break;
    default:
        break;
    }
    EnableControls();
    SetToolTip(IDC_VORHERIGE, sheet.m_strInfo);
    SetToolTip(IDC_NAECHSTE, sheet.m_strInfo);
    sheet.SetTracking(true);
    return CTesPropertyPage::OnSetActive();
}

// Called with 1 or 2 for the bank pair. Each early return leaves the typed name in place: no
// logon, an empty code, a code not found, or a name that is empty or already there.
void CBanketc::LookUpBank(int bank) {
    if (!m_pIOLogIn || !m_pSheet)
        return;
    const QString code = GetDlgItemText(bank == 1 ? IDC_BLZ1 : IDC_BLZ2).trimmed();
    if (code.isEmpty())
        return;
    CBLZ found;
    CIOBLZ table(m_pIOLogIn->GetDB1());
    // An unknown code leaves the name as typed.
    if (table.Read(code, &found) != 0)
        return;
    const QString name = StripBlanked(found.BANK);
    const int nameId = bank == 1 ? IDC_BANK1 : IDC_BANK2;
    // An equal name returns before SetModified, so merely passing through the code field does not
    // mark the address as changed.
    if (name.isEmpty() || name == GetDlgItemText(nameId))
        return;
    // The name is put in whole, even beyond the column's width; the cut happens in StoreToRecord.
    SetDlgItemText(nameId, name);
    m_pSheet->SetModified(SaveButton());
}
