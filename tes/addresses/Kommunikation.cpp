// The communication page: the kinds and the entries of the address, choosing a kind or an
// entry, the checks of numbers of dialling kinds, and the page's activation in each mode.

#include "Kommunikation.h"

#include "DlgAdresse.h"
#include "Locale.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "PhoneNumber.h"
#include "Services.h"
#include "SheetDocument.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "address/Adresse.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"
#include "lookup/IOKommMedien.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <utility>

namespace KommunikationLocal {

enum Right { RightEditKomm = 74, RightLocalKomm = 75, RightBracketForm = 167 };
// Entry n of an address has the field code 200 + n, so the entries 1 to 25 are the codes 201 to
// 225.
inline constexpr int kFirstField = 200;
inline constexpr int kCanadaDialCode = 1;

QIcon ArrowIcon(const char* theme, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(theme),
                            QApplication::style()->standardIcon(fallback));
}

} // namespace KommunikationLocal

CKommunikation::CKommunikation(QWidget* parent)
    : CAddressSheetPage(KommunikationTemplate::kTemplate, parent) {
    MapNotify(IDC_LISTE, Notify::SelChange, [this] { OnSelchangeListe(); });
    MapNotify(IDC_MEDIUM, Notify::SelEndOk, [this] { OnSelendokMedium(); });
    MapNotify(IDC_NUMMER, Notify::Changed, [this] { OnChangeNummer(); });
    MapNotify(IDC_EINFUEGEN, Notify::Clicked, [this] { OnEinfuegen(); });
    MapNotify(IDC_LOESCHEN, Notify::Clicked, [this] { OnLoeschen(); });
}

// This text is both what the user sees and the sign in m_strEintrag that an entry is hidden.
// StoreEntries and EditableEntry compare with it, so a hidden entry is neither written back nor
// edited.
const QString& CKommunikation::ProtectedText() {
    static const QString text = QStringLiteral("** DATENSCHUTZ **");
    return text;
}

QString CKommunikation::DlgText(int number) const {
    return m_pDoc && m_pDoc->Texts() ? m_pDoc->Texts()->GetDlgText6(number) : QString();
}

void CKommunikation::SetButtonText(int id, const QString& text) {
    SetDlgItemText(id, CTextTable::ToWidgetCaption(text));
}

bool CKommunikation::OnInitDialog() {
    using namespace KommunikationLocal;
    CAddressSheetPage::OnInitDialog();
    SetTabStops(IDC_LISTE, {100});
    FillMedien();
    if (m_pDoc && m_pDoc->Texts()) {
        SetDlgItemText(IDC_HINWEIS, DlgText(3));
        SetDlgItemText(IDC_HINWEIS_TEXT, DlgText(4));
        SetDlgItemText(IDC_LABEL_MEDIUM, DlgText(5));
        SetDlgItemText(IDC_LABEL_NUMMER, DlgText(6));
        SetButtonText(IDC_SPEICHERN, DlgText(8));
        SetButtonText(IDC_EINFUEGEN, DlgText(10));
        SetButtonText(IDC_LOESCHEN, DlgText(11));
    }
    if (m_pSheet) {
        SetToolTip(IDC_VORHERIGE, m_pSheet->m_strInfo);
        SetToolTip(IDC_NAECHSTE, m_pSheet->m_strInfo);
    }
    EnableDlgItem(IDC_SPEICHERN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    SetButtonIcon(IDC_VORHERIGE, ArrowIcon("go-previous", QStyle::SP_ArrowLeft));
    SetButtonIcon(IDC_NAECHSTE, ArrowIcon("go-next", QStyle::SP_ArrowRight));
    LimitText(IDC_NUMMER, PhoneNumber::kMaxLength);
    return true;
}

// Row i of the box, m_aMedienNr[i] and m_aMedienStatus[i] describe the same kind, and the handlers
// use the box's selection as index into both lists. All three must be filled together and in the
// same order.
void CKommunikation::FillMedien() {
    m_aMedienNr.clear();
    m_aMedienStatus.clear();
    auto* box = Item<CTesComboBox>(IDC_MEDIUM);
    if (!box || !m_pIOLogIn)
        return;
    box->ResetContent();
    CIOKommMedien kinds(m_pIOLogIn->GetDB1());
    QList<uint32_t> numbers;
    kinds.ListIds(&numbers);
    CKommMedium kind;
    for (const uint32_t n : numbers) {
        if (m_aMedienNr.size() == CAdresse::KommCount)
            break;
        // Only kinds 1 to 25 have an entry in the address.
        if (n < 1 || n > uint32_t(CAdresse::KommCount))
            continue;
        kinds.Read(int(n), &kind);
        m_aMedienNr << n;
        m_aMedienStatus << uint32_t(kind.KommStatus);
        box->AddString(StripBlanked(kind.KommBez));
    }
    box->SetCurSel(-1);
}

// Rebuilds the rows as caption, tab, entry, in the order of the kinds. OnSelchangeListe and
// OnSelendokMedium take the rows apart again at the tab and match the caption with the name in the
// box, so a change of this form must be made there too. The number field and the chosen kind are
// reset as well; whoever needs them must read them before the call.
void CKommunikation::FillListe() {
    auto* list = Item<CTesListBox>(IDC_LISTE);
    if (!list)
        return;
    list->ResetContent();
    for (const uint32_t n : m_aMedienNr) {
        const QString& entry = m_strEintrag[n];
        if (TrimmedStart(entry).isEmpty())
            continue;
        QString caption =
            m_pDoc ? m_pDoc->FieldCaptions().value(KommunikationLocal::kFirstField + int(n))
                   : QString();
        if (caption.isEmpty())
            caption = CTextTable::Format(Msg(658), {QString::number(n)});
        list->AddString(caption + QLatin1Char('\t') + entry);
    }
    SetDlgItemText(IDC_NUMMER, QString());
    if (auto* box = Item<CTesComboBox>(IDC_MEDIUM))
        box->SetCurSel(-1);
    if (m_pDoc && m_pDoc->Texts())
        SetButtonText(IDC_SPEICHERN, DlgText(8));
}

// Copies the record's entries to m_strEintrag, with the marker in place of hidden ones. Sheet and
// record must exist; Refresh checks that.
void CKommunikation::LoadEntries() {
    using namespace KommunikationLocal;
    CAdresse& record = *m_pSheet->m_pAdresse;
    QList<int>& privacy = m_pSheet->m_changes.privacyKomm;
    // Marked once per loaded address: an entry that was empty and private when it was loaded is
    // the user's to fill, and is shown as typed. So is everything of an address not stored yet:
    // the user typed or pasted it himself.
    if (privacy.size() != CAdresse::KommCount) {
        // A list of the right length means that the marks of this address are already made. If
        // entry 3 is empty and protected now, privacy[2] becomes 1, and the entry stays visible on
        // later refreshes although the user has filled it by then. Making the marks anew each time
        // would hide his own input from him.
        privacy = QList<int>(CAdresse::KommCount, 0);
        const bool unsaved = record.TESNR <= 0;
        for (int n = 1; n <= CAdresse::KommCount; ++n) {
            if ((unsaved || record.GetKomm(n).isEmpty()) && m_pDoc &&
                m_pDoc->GetSchutz(kFirstField + n, record) != 0)
                privacy[n - 1] = 1;
        }
    }
    CAdressFormatierer* formatter = m_pDoc ? m_pDoc->Formatter() : nullptr;
    for (int n = 1; n <= CAdresse::KommCount; ++n) {
        // The page edits the entry as stored; the formatter only decides whether it is hidden,
        // so that its display form of a number never finds its way back into the record.
        const bool hidden =
            privacy[n - 1] != 1 && formatter &&
            formatter->GetFieldTextEx(record, kFirstField + n, true) == ProtectedText();
        m_strEintrag[n] = hidden ? ProtectedText() : record.GetKomm(n);
    }
}

// The entries must be loaded before the list is filled, because FillListe reads m_strEintrag and
// not the record. The check for a missing record comes before tracking is switched off, so no
// return leaves it off.
void CKommunikation::Refresh() {
    if (!m_pSheet || !m_pSheet->m_pAdresse)
        return;
    m_pSheet->SetTracking(false);
    LoadEntries();
    SetToolTip(IDC_VORHERIGE, m_pSheet->m_strInfo);
    SetToolTip(IDC_NAECHSTE, m_pSheet->m_strInfo);
    FillListe();
    EnableDlgItem(IDC_VORHERIGE, true);
    EnableDlgItem(IDC_NAECHSTE, true);
    EnableDlgItem(IDC_LOESCHEN, false);
    m_pSheet->SetTracking(true);
}

// Writes all entries back to the working record, not just the one last edited. Hidden ones are
// left out, since writing them would replace the stored number with the marker text. Without a
// document or formatter nothing is written.
void CKommunikation::StoreEntries() {
    if (!m_pSheet || !m_pSheet->m_pAdresse || !m_pDoc || !m_pDoc->Formatter())
        return;
    for (int n = 1; n <= CAdresse::KommCount; ++n) {
        if (m_strEintrag[n] != ProtectedText())
            m_pDoc->Formatter()->SetFieldText(*m_pSheet->m_pAdresse,
                                              KommunikationLocal::kFirstField + n, m_strEintrag[n]);
    }
}

// A new address is refilled only on request through m_bRefill, a search only once it has a result
// with a number, and the other modes whenever an address is loaded.
void CKommunikation::FillControls() {
    const CDlgAdresse& sheet = *m_pSheet;
    switch (sheet.m_nMode) {
    case CDlgAdresse::ModeNew:
        if (m_bRefill)
            Refresh();
        break;
    case CDlgAdresse::ModeSearch:
        if (sheet.m_bSearchResults && sheet.m_nTesNr > 0)
            Refresh();
        break;
    default:
        if (sheet.m_nTesNr > 0)
            Refresh();
        break;
    }
}

void CKommunikation::EnableControls() {
    using namespace KommunikationLocal;
    const int mode = m_pSheet->m_nMode;
    // A new address is not locked even without the right to edit communication, whereas a search
    // is locked whatever the rights. MayEdit builds on this flag, so it also governs the insert
    // and delete buttons later on.
    m_bLocked = mode == CDlgAdresse::ModeSearch ||
                (mode != CDlgAdresse::ModeNew && !Allowed(RightEditKomm));
    EnableDlgItem(IDC_LOESCHEN, !m_bLocked);
    EnableDlgItem(IDC_EINFUEGEN, !m_bLocked);
    EnableDlgItem(IDC_MEDIUM, !m_bLocked);
    EnableDlgItem(IDC_SPEICHERN, !m_bLocked && m_pSheet->IsModified());
}

bool CKommunikation::OnSetActive() {
    using namespace KommunikationLocal;
    if (!m_pSheet)
        return true;
    CDlgAdresse& sheet = *m_pSheet;
    // The search form leaves the sheet's title as it is, and so does a new address without the
    // right to enter communication.
    const QString title = sheet.windowTitle();
    const bool result = CAddressSheetPage::OnSetActive();
    const int mode = sheet.m_nMode;
    if (mode == CDlgAdresse::ModeSearch ||
        (mode == CDlgAdresse::ModeNew && !Allowed(RightEditKomm)))
        sheet.SetTitle(title);
    // Browsing needs a stored address: in a search that is a found one, and a new address has none
    // to browse from.
    const bool browse = mode == CDlgAdresse::ModeSearch
                            ? sheet.m_bSearchResults && sheet.m_nTesNr > 0
                            : mode != CDlgAdresse::ModeNew;
    EnableDlgItem(IDC_VORHERIGE, browse);
    EnableDlgItem(IDC_NAECHSTE, browse);
    // Insert and delete stay off until a row or a kind has been chosen; the selection handlers
    // switch them on.
    EnableDlgItem(IDC_EINFUEGEN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    if (m_bLocked)
        EnableDlgItem(IDC_SPEICHERN, false);
    return result;
}

// An address marked local needs its own right in addition to a page that is neither locked nor
// read-only.
bool CKommunikation::MayEdit() const {
    if (!m_pSheet || m_pSheet->m_bReadOnly || m_bLocked)
        return false;
    return !m_pSheet->m_bLocal || Allowed(KommunikationLocal::RightLocalKomm);
}

// Shows the chosen row in the number field and selects its kind in the box. The buttons are
// switched off first and come back on only at the end, so a caption that the box does not know
// leaves them off.
void CKommunikation::OnSelchangeListe() {
    auto* list = Item<CTesListBox>(IDC_LISTE);
    auto* box = Item<CTesComboBox>(IDC_MEDIUM);
    const int row = list ? list->GetCurSel() : -1;
    if (row < 0 || !box)
        return;
    const QString text = list->GetText(row);
    // The first tab divides the row; a further tab would remain part of the number.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString name = tab < 0 ? text : text.left(tab);
    const QString number = tab < 0 ? QString() : text.mid(tab + 1);
    const int kind = box->FindStringExact(-1, name);
    SetButtonText(IDC_EINFUEGEN, Msg(346));
    EnableDlgItem(IDC_EINFUEGEN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    EnableDlgItem(IDC_NUMMER, true);
    if (number == ProtectedText()) {
        SetDlgItemText(IDC_NUMMER, number);
        EnableDlgItem(IDC_NUMMER, false);
        // Putting the marker into the field sends a change notification, which can switch the
        // insert button on, so it is switched off once more.
        EnableDlgItem(IDC_EINFUEGEN, false);
        return;
    }
    if (kind < 0)
        return;
    box->SetCurSel(kind);
    SetDlgItemText(IDC_NUMMER, number);
    SetButtonText(IDC_EINFUEGEN, DlgText(10));
    EnableDlgItem(IDC_LOESCHEN, MayEdit());
    EnableDlgItem(IDC_EINFUEGEN, MayEdit());
}

// Fills the number field for the kind chosen in the box, by the first case that fits: the entry
// the address already has, a number the user typed before, the country's prefix for a dialling
// kind, or nothing.
void CKommunikation::OnSelendokMedium() {
    using namespace KommunikationLocal;
    auto* list = Item<CTesListBox>(IDC_LISTE);
    auto* box = Item<CTesComboBox>(IDC_MEDIUM);
    const int kind = box ? box->GetCurSel() : -1;
    if (kind < 0 || kind >= m_aMedienNr.size() || !list)
        return;
    const QString name = box->GetLBText(kind);
    // A number the user typed goes to a kind chosen now that has no entry yet instead of being
    // emptied; a kind with an entry shows that entry.
    const QString typed = TypedNumber();
    SetButtonText(IDC_EINFUEGEN, DlgText(9));
    SetDlgItemText(IDC_NUMMER, QString());
    int row = -1;
    // The tab belongs to the comparison so that the whole name must match: the kind "Telefon" does
    // not find a row that begins with "Telefon 2".
    const QString prefix = name + QLatin1Char('\t');
    for (int i = 0; i < list->GetCount() && row < 0; ++i) {
        if (list->GetText(i).startsWith(prefix, Qt::CaseInsensitive))
            row = i;
    }
    list->SetCurSel(-1);
    EnableDlgItem(IDC_EINFUEGEN, false);
    EnableDlgItem(IDC_LOESCHEN, false);
    EnableDlgItem(IDC_NUMMER, true);
    if (row >= 0) {
        list->SetCurSel(row);
        const QString number = list->GetText(row).mid(prefix.size());
        if (number == ProtectedText()) {
            EnableDlgItem(IDC_NUMMER, false);
            return;
        }
        SetDlgItemText(IDC_NUMMER, number);
        SetButtonText(IDC_EINFUEGEN, DlgText(10));
        EnableDlgItem(IDC_LOESCHEN, MayEdit());
        EnableDlgItem(IDC_EINFUEGEN, MayEdit());
    }
    SetDlgItemText(IDC_LABEL_NUMMER, DlgText(6));
    // Status 1 marks a dialling kind, whose numbers get the prefix here and are checked in
    // TakeNumber.
    const bool dialling = m_aMedienStatus.value(kind) == 1;
    const bool bracketForm = Allowed(RightBracketForm);
    if (dialling)
        SetDlgItemText(IDC_LABEL_NUMMER, bracketForm ? DlgText(7) : Msg(1066));
    if (row >= 0)
        return;
    if (!typed.isEmpty()) {
        SetDlgItemText(IDC_NUMMER, typed);
        // Still the user's: a further kind takes it too.
        Item<QLineEdit>(IDC_NUMMER)->setModified(true);
        return;
    }
    if (!dialling)
        return;
    // Setting the text enables the insert button through the change notification.
    const QString offered = CountryPrefix(bracketForm);
    SetDlgItemText(IDC_NUMMER, offered);
    // Kept for OnChangeNummer, which needs it to tell what the user typed behind the prefix.
    m_strOfferedPrefix = offered;
}

// Finds the dial code through the first of the login's locales whose country equals the address's
// country code. Without a login, a record or a matching locale the code stays 0, and PhoneNumber
// decides what prefix that gives.
QString CKommunikation::CountryPrefix(bool bracketForm) const {
    using namespace KommunikationLocal;
    int code = 0;
    if (m_pLogIn && m_pSheet && m_pSheet->m_pAdresse) {
        const QString country = StripBlanked(m_pSheet->m_pAdresse->LANDKENNUNG);
        const ILocale& locale = CServices::Locale();
        for (const uint32_t id : m_pLogIn->Locales) {
            if (locale.LocaleCountry(id) != country)
                continue;
            // Canada gets the fixed code 1 and the locale is not asked for it.
            code = country == QLatin1String("CAN") ? kCanadaDialCode : locale.LocaleDialCode(id);
            break;
        }
    }
    return PhoneNumber::CountryPrefix(code, bracketForm);
}

void CKommunikation::OnChangeNummer() {
    // A whole international number typed or pasted behind the offered prefix ("+" or "00"
    // first) takes the prefix's place instead of being appended to it.
    if (!m_strOfferedPrefix.isEmpty()) {
        // The remembered prefix is emptied before the field is set below, since that calls this
        // handler again; the inner call then finds no prefix and just updates the insert button.
        // If +49 was offered, +490 leaves "0" behind it and the prefix stays remembered; +4900
        // leaves "00", and the field becomes 00; +4908 leaves "08", so the text stays and the
        // prefix is forgotten.
        const QString prefix = std::exchange(m_strOfferedPrefix, QString());
        const QString typed = GetDlgItemText(IDC_NUMMER);
        const QString behind = typed.startsWith(prefix) ? typed.mid(prefix.size()) : QString();
        if (behind.startsWith(QLatin1Char('+')) || behind.startsWith(QLatin1String("00"))) {
            SetDlgItemText(IDC_NUMMER, behind);
            // Setting the text cleared the flag, but the number is the user's, and TypedNumber
            // would not see it otherwise.
            Item<QLineEdit>(IDC_NUMMER)->setModified(true);
            return;
        }
        // Still untouched, or a first zero that may begin "00".
        if (typed == prefix || behind == QLatin1String("0"))
            m_strOfferedPrefix = prefix;
    }
    EnableDlgItem(IDC_EINFUEGEN, MayEdit() && !GetDlgItemText(IDC_NUMMER).isEmpty());
}

// Gives the number of the entry behind the chosen kind, from 1 up, or -1 if no kind is chosen, the
// user may not edit or the entry is hidden. The box row is only an index: with the kinds 2, 5 and
// 7 listed, row 1 means entry 5.
int CKommunikation::EditableEntry() const {
    auto* box = Item<CTesComboBox>(IDC_MEDIUM);
    const int kind = box ? box->GetCurSel() : -1;
    if (kind < 0 || kind >= m_aMedienNr.size() || !MayEdit())
        return -1;
    const uint32_t n = m_aMedienNr.at(kind);
    return m_strEintrag[n] == ProtectedText() ? -1 : int(n);
}

void CKommunikation::OnEinfuegen() {
    TakeNumber();
}

// Moves the number field's text into the chosen entry and on into the record. False means that the
// check refused the number, which then stays in the field for correction; having no editable entry
// is no failure and gives true.
bool CKommunikation::TakeNumber() {
    const int entry = EditableEntry();
    if (entry < 0)
        return true;
    const uint32_t n = uint32_t(entry);
    const int kind = Item<CTesComboBox>(IDC_MEDIUM)->GetCurSel();
    QString number = GetDlgItemText(IDC_NUMMER);
    if (m_aMedienStatus.value(kind) == 1) {
        const bool bracketForm = Allowed(KommunikationLocal::RightBracketForm);
        QString refusal;
        // All objections are gathered first, so that the user sees them in one message.
        for (const int message : PhoneNumber::Check(number, bracketForm))
            refusal += Msg(message);
        if (!refusal.isEmpty()) {
            CServices::Messages().Show(refusal, MessageButtons::Ok);
            return false;
        }
        // Regrouping comes after the check, so it works on a number that has passed, and the
        // regrouped form is what is stored.
        if (bracketForm)
            number = PhoneNumber::Regroup(number);
    }
    m_strEintrag[n] = number;
    StoreEntries();
    FillListe();
    EnableDlgItem(IDC_EINFUEGEN, false);
    Changed();
    return true;
}

// Gives the entry that the typed number would go to, or -1 if there is nothing to take. With "123"
// stored, "123" in the field gives -1 and "1234" gives the entry. Text of blanks alone also gives
// -1, so emptying the field does not delete the entry.
int CKommunikation::TypedEntry() const {
    // What the page offered itself (the stored entry, the country's prefix of a dialling kind)
    // is no input.
    const int entry = EditableEntry();
    if (entry < 0 || !IsDlgItemEnabled(IDC_NUMMER))
        return -1;
    const QString typed = GetDlgItemText(IDC_NUMMER);
    const int kind = Item<CTesComboBox>(IDC_MEDIUM)->GetCurSel();
    QString offered = m_strEintrag[size_t(entry)];
    // The prefix is worked out again the same way as when it was offered, so an untouched one
    // compares equal.
    if (offered.isEmpty() && m_aMedienStatus.value(kind) == 1)
        offered = CountryPrefix(Allowed(KommunikationLocal::RightBracketForm));
    return typed.trimmed().isEmpty() || typed == offered ? -1 : entry;
}

QString CKommunikation::TypedNumber() const {
    // Only the user's edits set the modified flag; every text the page puts there clears it.
    auto* edit = Item<QLineEdit>(IDC_NUMMER);
    return edit && edit->isModified() && !edit->text().trimmed().isEmpty() ? edit->text()
                                                                           : QString();
}

bool CKommunikation::HoldsUntakenInput() const {
    if (TypedEntry() >= 0)
        return true;
    // A number typed before a kind was chosen has no entry to go to yet, and is still input.
    auto* box = Item<CTesComboBox>(IDC_MEDIUM);
    return box && box->GetCurSel() < 0 && MayEdit() && IsDlgItemEnabled(IDC_NUMMER) &&
           !TypedNumber().isEmpty();
}

// With nothing pending the result is true at once; false means that the number was refused and is
// still in the field.
bool CKommunikation::TakePendingInput() {
    // A number typed but not inserted yet: another page or the save button must not lose it.
    return TypedEntry() < 0 || TakeNumber();
}

bool CKommunikation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == GetDlgItem(IDC_NUMMER)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries the keypad modifier, which is therefore disregarded;
        // with Ctrl, Shift or Alt the key goes on to the base class. It does so too while the
        // insert button is off.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == 0 &&
            IsDlgItemEnabled(IDC_EINFUEGEN)) {
            OnEinfuegen();
            // The key ends here, so that the dialog does not act on Enter as well.
            return true;
        }
    }
    return CAddressSheetPage::eventFilter(watched, event);
}

void CKommunikation::OnLoeschen() {
    // The entry is determined before FillListe, which resets the chosen kind. An emptied entry
    // gets no row in the list, and StoreEntries then empties it in the record too.
    const int entry = EditableEntry();
    if (entry < 0)
        return;
    const uint32_t n = uint32_t(entry);
    m_strEintrag[n].clear();
    FillListe();
    StoreEntries();
    EnableDlgItem(IDC_LOESCHEN, false);
    Changed();
}
