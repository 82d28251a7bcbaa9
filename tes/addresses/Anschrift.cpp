// The address page: its controls and set-up, activation and deactivation in each mode of the
// sheet, the keys, and moving between addresses and modes.

#include "Anschrift.h"

#include "AddressListModel.h"
#include "DlgAdresse.h"
#include "ExDatabase.h"
#include "FocusComboBox.h"
#include "FocusEdit.h"
#include "KeyComboBox.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "SheetDocument.h"
#include "SheetInputLock.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "WaitCursor.h"
#include "address/IOAdressen.h"
#include "format/SalutationProtocol.h"
#include "history/IOVerknuepfungen.h"
#include "logon/IOLogIn.h"
#include "recognition/AdressTextRecognizer.h"
#include "templates/AnschriftTemplate.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace AnschriftLocal {

using enum AnschriftTemplate::Ids::Control;

struct IconEntry {
    int number;
    const char* theme;
    QStyle::StandardPixmap fallback;
};

// The pictures of the page's buttons: a desktop theme icon where the desktop has one.
constexpr IconEntry kIcons[] = {
    {143, "edit-find", QStyle::SP_FileDialogContentsView},
    {144, "document-edit", QStyle::SP_FileDialogDetailedView},
    {145, "edit-copy", QStyle::SP_FileDialogNewFolder},
    {146, "go-previous", QStyle::SP_ArrowLeft},
    {147, "go-next", QStyle::SP_ArrowRight},
    {163, "go-next", QStyle::SP_ArrowRight},
    {164, "go-previous", QStyle::SP_ArrowLeft},
    {165, "go-last", QStyle::SP_MediaSkipForward},
    {166, "go-first", QStyle::SP_MediaSkipBackward},
    {193, "x-office-address-book", QStyle::SP_FileDialogInfoView},
    {268, "insert-link", QStyle::SP_DirLinkIcon},
    {269, "insert-link", QStyle::SP_DirLinkIcon},
    {270, "view-list-details", QStyle::SP_FileDialogListView},
    {271, "view-list-text", QStyle::SP_FileDialogListView},
};

// The fallback picture is fetched first because QIcon::fromTheme returns it when the theme has no
// icon of that name. A number outside the table gives a null icon.
QIcon IconOf(int number) {
    for (const IconEntry& icon : kIcons) {
        if (icon.number == number) {
            const QIcon fallback = QApplication::style()->standardIcon(icon.fallback);
            return QIcon::fromTheme(QString::fromLatin1(icon.theme), fallback);
        }
    }
    return QIcon();
}

// Text limits of the fields: the widths of their columns.
constexpr std::pair<int, int> kLimits[] = {
    {IDC_ADRESSE, CAdresse::ADRESSEWidth},
    {IDC_FIRMA, CAdresse::FIRMAWidth},
    {IDC_FIRMA2, CAdresse::FIRMA2Width},
    {IDC_FIRMA3, CAdresse::FIRMA3Width},
    {IDC_ABTEILUNG, CAdresse::ABTEILUNGWidth},
    {IDC_GEBAEUDE, CAdresse::GEBAEUDEWidth},
    {IDC_BANREDE, CAdresse::BANREDEWidth},
    {IDC_ANREDE, CAdresse::ANREDEWidth},
    {IDC_BERUF, CAdresse::BERUFWidth},
    {IDC_POSITION, CAdresse::POSITIONWidth},
    {IDC_TITEL, CAdresse::TITELWidth},
    {IDC_TITEL2, CAdresse::TITEL2Width},
    {IDC_VORNAME, CAdresse::VORNAMEWidth},
    {IDC_NAME, CAdresse::NAMEWidth},
    {IDC_ZUSATZ, CAdresse::ZUSATZWidth},
    {IDC_LANDKENNUNG, CAdresse::LANDKENNUNGWidth},
    {IDC_LAND, CAdresse::LANDWidth},
    {IDC_STAAT, CAdresse::STAATWidth},
    {IDC_STRASSE, CAdresse::STRASSEWidth},
    {IDC_PLZ, CAdresse::PLZWidth},
    {IDC_ORT, CAdresse::ORTWidth},
    {IDC_STRZUSATZ, CAdresse::STRZUSATZWidth},
    {IDC_POSTFACH, CAdresse::POSTFACHWidth},
    {IDC_PPLZ, CAdresse::PPLZWidth},
    {IDC_PFORT, CAdresse::PFORTWidth},
    {IDC_GPLZ, CAdresse::GPLZWidth},
    {IDC_GKORT, CAdresse::GKORTWidth},
};

} // namespace AnschriftLocal

CAnschrift::CAnschrift(QWidget* parent) : CTesPropertyPage(AnschriftTemplate::kTemplate, parent) {
    MapHandlers();
}

CAnschrift::~CAnschrift() = default;

// Has to run before OnInitDialog, which uses m_pSheet and m_pDoc without a null check. The page
// keeps plain pointers and deletes none of the four objects, so they must outlive its use of them.
void CAnschrift::Attach(CDlgAdresse* sheet, CSheetDocument* doc, CLogIn* login, CIOLogIn* ioLogin) {
    m_pSheet = sheet;
    m_pDoc = doc;
    m_pLogIn = login;
    m_pIOLogIn = ioLogin;
}

QString CAnschrift::Msg(int number) const {
    return m_pDoc && m_pDoc->Texts() ? m_pDoc->Texts()->GetMsgText(number) : QString();
}

CFocusComboBox* CAnschrift::Combo(int id) const {
    return Item<CFocusComboBox>(id);
}

QPushButton* CAnschrift::Button(int id) const {
    return Item<QPushButton>(id);
}

QString CAnschrift::Text(int id) const {
    return GetDlgItemText(id);
}

void CAnschrift::SetIcon(int id, int number) {
    SetButtonIcon(id, AnschriftLocal::IconOf(number));
    if (QWidget* w = GetDlgItem(id))
        w->setProperty("tesIcon", number);
}

void CAnschrift::SetTitleText(const QString& text) {
    if (m_pSheet)
        m_pSheet->SetTitle(text + m_pSheet->m_strMark);
}

// Called by handlers that may have changed something. ShowsChange compares the page with the
// values taken by TakeShownValues, so a handler that fires without a new value sets no mark. The
// call does not take a mark back either: once the old values stand there again, it does nothing.
void CAnschrift::MarkChanged() {
    if (m_pSheet && ShowsChange())
        m_pSheet->SetAnschriftModified(Button(IDC_SPEICHERN), Button(IDC_VARIANTE));
}

bool CAnschrift::ShowsChange() const {
    return IsBuilt() && ShownValues() != m_shownValues;
}

void CAnschrift::TakeShownValues() {
    if (IsBuilt())
        m_shownValues = ShownValues();
}

// Single-line edit fields and combo boxes get the CFocus classes; multi-line edits and the
// remaining kinds are left to the base class. Combo() fetches its controls as CFocusComboBox, and
// callers rely on methods of that class such as EnableTypeAhead, so the combos have to be built as
// one here.
QWidget* CAnschrift::CreateControl(const ControlTemplate& control) {
    if (control.kind == ControlKind::Edit && !(control.style & Ctl::MultiLine)) {
        auto* edit = new CFocusEdit(this);
        edit->setFrame(control.style & (Ctl::Border | Ctl::ClientEdge));
        return edit;
    }
    if (control.kind == ControlKind::ComboBox) {
        auto* combo = new CFocusComboBox(!(control.style & Ctl::DropDownList),
                                         control.style & Ctl::Sort, this);
        if (control.style & Ctl::Simple) {
            // An edit field with a list and no drop-down button; the list never opens by itself.
            combo->SetNoDropDown(this);
            combo->setStyleSheet(
                QStringLiteral("QComboBox { border: 1px solid palette(mid); padding: 1px 2px; }"
                               "QComboBox::drop-down { width: 0px; border: none; }"
                               "QComboBox::down-arrow { image: none; width: 0px; height: 0px; }"));
        }
        return combo;
    }
    return CTesPropertyPage::CreateControl(control);
}

// Typing and choosing from a list are separate notifications and can have separate handlers: for
// IDC_NAME, Changed goes to OnFieldChange while SelChange goes to OnSelChangeName, which may load
// another address. The same control can therefore appear in several of the groups below, and a new
// field needs an entry for each way its value can change.
void CAnschrift::MapHandlers() {
    MapNotify(IDC_SPEICHERN, Notify::Clicked, &CAnschrift::OnSpeichern);
    MapNotify(IDC_VARIANTE, Notify::Clicked, &CAnschrift::OnVariante);
    MapNotify(IDC_EINZELSUCHE, Notify::Clicked, &CAnschrift::OnEinzelsuche);
    MapNotify(IDC_AKTUELLE_ADRESSE, Notify::Clicked, &CAnschrift::OnAktuelleAdresseAendern);
    MapNotify(IDC_NEUE_ADRESSE, Notify::Clicked, &CAnschrift::OnNeueAdresseVorgeben);
    MapNotify(IDC_VORHERIGE, Notify::Clicked, &CAnschrift::OnVorherige);
    MapNotify(IDC_NAECHSTE, Notify::Clicked, &CAnschrift::OnNaechste);
    MapNotify(IDC_PERSON1, Notify::Clicked, &CAnschrift::OnPerson1);
    MapNotify(IDC_PERSON2, Notify::Clicked, &CAnschrift::OnPerson2);
    MapNotify(IDC_ANREDE_REFERENZ, Notify::Clicked, &CAnschrift::OnSalutationReference);
    MapNotify(IDC_VERKNUEPFEN, Notify::Clicked, &CAnschrift::OnLinks);
    MapNotify(IDC_VERKNUEPFUNGEN, Notify::Clicked, &CAnschrift::OnLinkList);
    MapNotify(IDC_TREFFERLISTE, Notify::Clicked, &CAnschrift::OnMakeList);

    MapNotify(IDC_ADRESSE, Notify::Changed, &CAnschrift::OnChangeAdresse);
    MapNotify(IDC_ADRESSE, Notify::KillFocus, &CAnschrift::OnKillFocusAdresse);
    MapNotify(IDC_ART, Notify::SelChange, &CAnschrift::OnSelChangeArt);
    MapNotify(IDC_FIRMA, Notify::Changed, &CAnschrift::OnChangeFirma);
    MapNotify(IDC_FIRMA2, Notify::Changed, &CAnschrift::OnChangeFirma2);
    for (int id : {IDC_BANREDE, IDC_ANREDE, IDC_BERUF, IDC_POSITION, IDC_EDIT1117, IDC_EDIT1118,
                   IDC_EDIT1119})
        MapNotify(id, Notify::Changed, &CAnschrift::OnEditChange);
    MapNotify(IDC_ANREDE, Notify::SelChange, &CAnschrift::OnSelChangeAnrede);
    MapNotify(IDC_TITEL, Notify::SelChange, &CAnschrift::OnSelChangeTitel);
    MapNotify(IDC_NAME, Notify::SelChange, &CAnschrift::OnSelChangeName);

    for (int id : {IDC_FIRMA3, IDC_ABTEILUNG, IDC_GEBAEUDE, IDC_VORNAME, IDC_STAAT, IDC_STRASSE,
                   IDC_PLZ, IDC_STRZUSATZ, IDC_POSTFACH, IDC_PPLZ, IDC_GPLZ, IDC_NAME})
        MapNotify(id, Notify::Changed, &CAnschrift::OnFieldChange);
    for (int id : {IDC_LOKAL, IDC_PRIVAT, IDC_STATUS})
        MapNotify(id, Notify::Clicked, &CAnschrift::OnFieldChange);
    for (int id : {IDC_STUFE, IDC_ABTEILUNG, IDC_BANREDE, IDC_BERUF, IDC_POSITION, IDC_TITEL2,
                   IDC_ZUSATZ, IDC_ORT, IDC_PFORT, IDC_GKORT})
        MapNotify(id, Notify::SelChange, &CAnschrift::OnFieldChange);
    for (int id : {IDC_TITEL, IDC_TITEL2, IDC_ZUSATZ, IDC_ORT, IDC_PFORT, IDC_GKORT})
        MapNotify(id, Notify::Changed, &CAnschrift::OnComboEditChange);

    MapNotify(IDC_LAND, Notify::SelChange, &CAnschrift::OnLandSelChange);
    MapNotify(IDC_LAND, Notify::Changed, &CAnschrift::OnCountryCodeChange);
    for (Notify code : {Notify::SelChange, Notify::Changed, Notify::KillFocus})
        MapNotify(IDC_LANDKENNUNG, code, &CAnschrift::OnCountryCodeChange);

    // The returned lambda copies both ids, since it outlives this call. Leaving the postcode and
    // entering its town field both run ListTownsForPostcode, so the towns are looked up whichever
    // of the two happens.
    const auto towns = [this](int postcode, int town) {
        return [this, postcode, town] { ListTownsForPostcode(postcode, town); };
    };
    MapNotify(IDC_PLZ, Notify::KillFocus, towns(IDC_PLZ, IDC_ORT));
    MapNotify(IDC_ORT, Notify::SetFocus, towns(IDC_PLZ, IDC_ORT));
    MapNotify(IDC_PPLZ, Notify::KillFocus, towns(IDC_PPLZ, IDC_PFORT));
    MapNotify(IDC_PFORT, Notify::SetFocus, towns(IDC_PPLZ, IDC_PFORT));
    MapNotify(IDC_GPLZ, Notify::KillFocus, towns(IDC_GPLZ, IDC_GKORT));
    MapNotify(IDC_GKORT, Notify::SetFocus, towns(IDC_GPLZ, IDC_GKORT));
}

void CAnschrift::SetLabels() {
    const QStringList& captions = m_pSheet ? m_pSheet->m_fieldCaptions : QStringList();
    // Labels keep their template text while the field names are not known.
    const auto label = [&](int id, std::initializer_list<int> codes) {
        // The codes are positions in the caption list. Codes 8 and 9 with the captions X and Y
        // give "X: / Y:"; if one of the two is empty or beyond the list, the return leaves the
        // whole label as it is rather than showing half of it.
        QStringList parts;
        for (int code : codes) {
            const QString caption = code < captions.size() ? StripBlanked(captions.at(code)) : "";
            if (caption.isEmpty())
                return;
            parts << caption + QLatin1Char(':');
        }
        SetDlgItemText(id, parts.join(QStringLiteral(" / ")));
    };
    label(IDC_LABEL_ADRESSE, {2, 3});
    label(IDC_LABEL_STUFE, {4});
    label(IDC_LABEL_FIRMA, {5});
    label(IDC_LABEL_FIRMA2, {6});
    label(IDC_LABEL_FIRMA3, {7});
    label(IDC_LABEL_ABTEILUNG, {8, 9});
    label(IDC_LABEL_ANREDE, {10, 12, 14});
    label(IDC_LABEL_POSITION, {15, 17, 18});
    label(IDC_LABEL_NAME, {19, 20, 21});
    label(IDC_LABEL_LAND, {22, 23, 24});
    label(IDC_LABEL_STRASSE, {25, 27, 29});
    label(IDC_LABEL_STRZUSATZ, {31});
    label(IDC_LABEL_POSTFACH, {32, 33, 34});
    label(IDC_LABEL_GROSSKUNDE, {35, 36});
    for (auto [id, code] : {std::pair{IDC_STATUS, 78}, {IDC_LOKAL, 79}, {IDC_PRIVAT, 80}}) {
        const QString caption = code < captions.size() ? StripBlanked(captions.at(code)) : "";
        if (!caption.isEmpty())
            SetDlgItemText(id, caption);
    }
}

// Sets the page up once: pictures, labels, lookup lists, text limits and tool tips first, then the
// field layout for the sheet's mode, then the level and kind lists. The address itself is not
// shown here; that is left to OnSetActive, which also runs at later changes of mode.
bool CAnschrift::OnInitDialog() {
    CTesPropertyPage::OnInitDialog();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    m_pLinks = std::make_unique<CIOVerknuepfungen>(m_pLogIn, db);

    SetIcon(IDC_NEUE_ADRESSE, 145);
    SetIcon(IDC_AKTUELLE_ADRESSE, 144);
    SetIcon(IDC_EINZELSUCHE, 143);
    SetIcon(IDC_TREFFERLISTE, 271);
    SetIcon(IDC_ANREDE_REFERENZ, 193);
    SetIcon(IDC_VORHERIGE, 146);
    SetIcon(IDC_NAECHSTE, 147);
    SetIcon(IDC_VERKNUEPFEN, 269);
    SetIcon(IDC_VERKNUEPFUNGEN, 270);
    if (!m_pDoc->IsFunctionAllowed(70))
        EnableDlgItem(IDC_NEUE_ADRESSE, false);

    SetLabels();
    for (int id : {IDC_EDIT1117, IDC_EDIT1118, IDC_EDIT1119, IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C,
                   IDC_COMBO1120, IDC_COMBO1114})
        ShowDlgItem(id, false);
    FillLookupLists();
    WatchLookupLists();
    for (auto [id, limit] : AnschriftLocal::kLimits)
        LimitText(id, limit);
    // The town lists open wide enough for long names, all three alike.
    if (QComboBox* town = Combo(IDC_ORT)) {
        const int width = town->view()->sizeHintForColumn(0) + 2;
        town->view()->setMinimumWidth(width);
        for (int id : {IDC_PFORT, IDC_GKORT})
            Combo(id)->view()->setMinimumWidth(width + 1);
    }

    SetToolTip(IDC_VORHERIGE, QString());
    SetToolTip(IDC_NAECHSTE, QString());
    SetToolTip(IDC_EINZELSUCHE, Msg(349));
    SetToolTip(IDC_AKTUELLE_ADRESSE, Msg(147));
    SetToolTip(IDC_NEUE_ADRESSE, Msg(150));
    SetToolTip(IDC_ART, QString());
    SetToolTip(IDC_VERKNUEPFEN, Msg(1023));
    SetToolTip(IDC_VERKNUEPFUNGEN, CTextTable::Format(Msg(1038), {QString::number(0)}));
    SetToolTip(IDC_TREFFERLISTE, Msg(1040));

    m_nFieldChange = 1;
    m_nCountryIndex = -1;
    m_nKindIndex = -1;
    SetDlgItemText(IDC_VARIANTE, Msg(738));

    SetupForMode(m_pSheet->m_nMode);
    if (m_pSheet->m_nMode != CDlgAdresse::ModeEdit) {
        ClearControls();
        m_pSheet->LoadAddress(-1);
    }

    CFocusComboBox* level = Combo(IDC_STUFE);
    level->ResetContent();
    for (int i = 1; i <= 6; ++i)
        level->AddString(QString::number(i));
    // The position counts from 0, so 5 preselects the text "6", the last of the six levels.
    level->SetCurSel(5);

    m_pProtocol = std::make_unique<CSalutationProtocol>();
    m_pProtocol->Fill();
    FillKindList();

    for (int id : {IDC_ART, IDC_STUFE, IDC_LANDKENNUNG})
        Combo(id)->EnableTypeAhead(true);
    for (int id : {IDC_ABTEILUNG, IDC_NAME, IDC_ZUSATZ, IDC_ORT, IDC_PFORT, IDC_GKORT})
        Combo(id)->EnableTypeAhead(false);
    const bool listBound = m_pDoc->IsFunctionAllowed(106);
    for (int id : {IDC_BANREDE, IDC_ANREDE, IDC_BERUF, IDC_POSITION, IDC_TITEL, IDC_TITEL2})
        Combo(id)->EnableTypeAhead(listBound);

    GotoDlgCtrl(IDC_ADRESSE);
    m_pSheet->m_bNewPrepared = false;
    EnableDlgItem(IDC_VERKNUEPFUNGEN, false);
    EnableDlgItem(IDC_TREFFERLISTE, false);
    m_bSetUp = true;
    return false;
}

// Brings the page into line with the sheet's mode. OnEinzelsuche, OnNeueAdresseVorgeben and
// OnSelChangeName also call it directly after setting m_nMode, so it has to work on a page that is
// already active. In edit and search mode tracking is switched off before the controls are filled
// and resumed afterwards, so that the filling does not count as a change made by the user.
bool CAnschrift::OnSetActive() {
    if (!m_pSheet || !m_pSheet->m_pAdresse || !IsBuilt())
        return CTesPropertyPage::OnSetActive();
    // The page decides on its fields after the lock has given them back; the lock has the last
    // word (below).
    m_pSheet->InputLock()->Sync();
    m_nJumpFailed = 0;
    EnableDlgItem(IDC_TREFFERLISTE, false);
    CAdresse* record = m_pSheet->m_pAdresse;
    switch (m_pSheet->m_nMode) {
    case CDlgAdresse::ModeEdit: {
        m_pSheet->SetTracking(false);
        ClearControls();
        if (m_pSheet->m_nMode != m_pSheet->m_nPrevMode)
            SetupForMode(m_pSheet->m_nMode);
        Refresh();
        SetTitleText(Msg(127));
        m_pSheet->SetTracking(true);
        EnableDlgItem(IDC_VARIANTE, m_pDoc->IsFunctionAllowed(70) && record->TESNR >= 1);
        EnableDlgItem(IDC_SPEICHERN, m_pSheet->IsModified());
        // State 0 lets the warning appear. Afterwards the state takes the address number: with
        // address 4711 it becomes 4711, and returning to this page does not repeat the message
        // until the state is 0 again.
        if (m_pSheet->m_nAttrWarnState == 0 && !m_pSheet->m_strAttrWarnText.isEmpty())
            CServices::Messages().Show(m_pSheet->m_strAttrWarnText, MessageButtons::Ok);
        m_pSheet->m_nAttrWarnState = m_pSheet->m_nTesNr;
        break;
    }
    case CDlgAdresse::ModeNew:
        // A new address already begun: OnKillActive stored its entries in the record when the page
        // was left, so the page is refilled from there instead of being prepared a second time.
        if (m_pSheet->m_bNewPrepared) {
            FillFromRecord();
            ApplyCountryLayout(1);
            ApplyKindLayout();
            m_pSheet->SetTracking(true);
            EnableDlgItem(IDC_SPEICHERN, m_pSheet->IsModified());
        } else {
            CWaitCursor wait;
            PrepareNewAddress(m_nFreshRecord);
            m_nFreshRecord = 0;
            m_pSheet->SetTracking(true);
            EnableDlgItem(IDC_VARIANTE, !m_pDoc->ReadsClipboardAddress() && m_pSheet->IsModified());
            EnableDlgItem(IDC_SPEICHERN, m_pSheet->IsModified());
        }
        m_pSheet->m_bLocal = false;
        SetTitleText(Msg(523));
        break;
    case CDlgAdresse::ModeSearch:
        m_pSheet->SetTracking(false);
        if (m_pSheet->m_bSearchResults) {
            Refresh();
        } else {
            for (int id : {IDC_EDIT1117, IDC_EDIT1118, IDC_EDIT1119, IDC_RADIO_A, IDC_RADIO_B,
                           IDC_RADIO_C, IDC_COMBO1120})
                EnableDlgItem(id, true);
            SetTitleText(Msg(130));
            ClearControls();
            SetupForMode(CDlgAdresse::ModeSearch);
            ApplyKindLayout();
            // A search may ask for any of the postal fields, whatever the country.
            for (int id : {IDC_PPLZ, IDC_PFORT, IDC_GPLZ, IDC_GKORT})
                ShowDlgItem(id, true);
            m_pSheet->SetTracking(true);
            // In search mode OnSpeichern runs the search. Text waiting in the document's quick
            // search field starts it at once, which is why this comes last, when the form is laid
            // out and tracking is on.
            CKeyComboBox* quick = m_pDoc->QuickSearchCombo();
            if (quick && !quick->currentText().isEmpty())
                OnSpeichern();
        }
        m_pSheet->SetTracking(true);
        break;
    default:
        break;
    }
    m_pSheet->InputLock()->Sync();
    return CTesPropertyPage::OnSetActive();
}

// Writes the controls into the record before another page takes over. StoreToRecord still runs
// under the mode in which the page was filled; the switch from search to edit comes after it. From
// then on this page comes back in edit mode too, and Step follows the main list instead of the
// hits. In new mode tracking stays off until OnSetActive resumes it.
bool CAnschrift::OnKillActive() {
    if (m_pSheet && m_pSheet->m_pAdresse && IsBuilt()) {
        m_pSheet->SetTracking(false);
        StoreToRecord(int(m_pSheet->m_nTesNr));
        if (m_pSheet->m_nMode != CDlgAdresse::ModeNew)
            m_pSheet->SetTracking(true);
        // The other pages treat the hit shown as the address being edited.
        if (m_pSheet->m_nMode == CDlgAdresse::ModeSearch && m_pSheet->m_bSearchResults)
            m_pSheet->m_nMode = CDlgAdresse::ModeEdit;
    }
    return CTesPropertyPage::OnKillActive();
}

// Returning true consumes the key, so the field with the focus does not act on Page Up, Page Down
// or F3 itself. Keys of widgets outside the page go on to the base class.
bool CAnschrift::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_pSheet) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (widget && (widget == this || isAncestorOf(widget))) {
            if (key == Qt::Key_PageUp) {
                OnVorherige();
                return true;
            }
            if (key == Qt::Key_PageDown) {
                OnNaechste();
                return true;
            }
            if (key == Qt::Key_F3) {
                // The list's current row becomes a marked row as well.
                if (m_pDoc->CurrentRow() > 0)
                    m_pDoc->ListModel()->MarkRows(m_pDoc->CurrentRow(), m_pDoc->CurrentRow(), true);
                return true;
            }
        }
    }
    return CTesPropertyPage::eventFilter(watched, event);
}

// Sprache counts from 1 and the help languages from 0, so language 1 opens help 0, which also
// serves when nobody is logged on. Edit mode keeps the first topic; new and search mode replace
// it.
bool CAnschrift::OnHelpInfo() {
    const int language = m_pLogIn && m_pDoc->IsLoggedOn() ? m_pLogIn->Sprache - 1 : 0;
    QString topic = QStringLiteral("::/avan.htm");
    if (m_pSheet->m_nMode == CDlgAdresse::ModeNew)
        topic = QStringLiteral("::/avneu.htm");
    else if (m_pSheet->m_nMode == CDlgAdresse::ModeSearch)
        topic = QStringLiteral("::/avesuche.htm");
    ShowHelpTopic(language, topic);
    return true;
}

// --- Moving between addresses and modes --------------------------------------------------------

void CAnschrift::OnVorherige() {
    Step(-1);
}

void CAnschrift::OnNaechste() {
    Step(+1);
}

// Page Up, Page Down and the two arrow buttons end here. In edit mode the main list is moved and
// the page follows it; in search mode the step goes through the sheet's own list of hits; in new
// mode nothing happens, so an address being entered stays on the page.
void CAnschrift::Step(int direction) {
    if (!m_pSheet || !IsBuilt())
        return;
    CDlgAdresse& sheet = *m_pSheet;
    if (sheet.m_nMode == CDlgAdresse::ModeEdit) {
        if (!sheet.QueryDiscardChanges())
            return;
        // Without an address shown (a code that found none) the step starts at the list's row.
        const long from = sheet.m_pAdresse->TESNR > 0 ? sheet.m_pAdresse->TESNR : -1;
        if (m_pDoc->MoveToAddress(from, direction, 0)) {
            sheet.LoadAddress(m_pDoc->CurrentTesNr());
            Refresh();
        }
        SetTitleText(Msg(127));
        return;
    }
    if (sheet.m_nMode != CDlgAdresse::ModeSearch)
        return;
    // The smaller of the counted hits and the numbers held bounds the index: with a count of 500
    // and 200 numbers, 199 is the last position and at(index) stays inside the list.
    const int count = int(qMin<qsizetype>(sheet.m_nSearchCount, sheet.m_searchResults.size()));
    if (sheet.m_bSearchResults && count > 0) {
        int index = sheet.m_nResultIndex;
        const bool moves = direction > 0 ? index < count - 1 : index > 0;
        if (moves) {
            index += direction;
            // The position moves before the load, so a hit that cannot be loaded is passed by the
            // next press instead of stopping the walk there.
            sheet.m_nResultIndex = index;
            const long hit = long(sheet.m_searchResults.at(index));
            if (sheet.LoadAddress(hit)) {
                Refresh();
                m_pDoc->SetStatusText(m_pDoc->MoveToAddress(hit, 0, 0) ? QString() : Msg(126));
                if (direction > 0)
                    SetIcon(IDC_VORHERIGE, 164);
                else
                    SetIcon(IDC_NAECHSTE, 163);
            }
        }
    }
    if (direction > 0) {
        if (sheet.m_nResultIndex >= count - 1) {
            SetIcon(IDC_NAECHSTE, 165);
            sheet.m_nResultIndex = count - 1;
        }
    } else if (sheet.m_bSearchResults && count > 0) {
        if (sheet.m_nResultIndex <= 0) {
            SetIcon(IDC_VORHERIGE, 166);
            sheet.m_nResultIndex = 0;
        }
    }
    if (sheet.m_bSearchResults)
        SetTitleText(Msg(130));
}

void CAnschrift::OnEinzelsuche() {
    if (!m_pSheet->QueryDiscardChanges())
        return;
    m_pSheet->m_nMode = CDlgAdresse::ModeSearch;
    // Dropping this flag makes OnSetActive build the empty form; left up, it would show an address
    // again.
    m_pSheet->m_bSearchResults = false;
    OnSetActive();
}

void CAnschrift::OnAktuelleAdresseAendern() {
    m_pDoc->OnAdresseAendern();
}

void CAnschrift::OnNeueAdresseVorgeben() {
    if (!m_pSheet->QueryDiscardChanges())
        return;
    CDlgAdresse& sheet = *m_pSheet;
    // The shown address stays in the database as it is: its lock goes before the record
    // forgets who holds it.
    sheet.ReleaseLock();
    // With this at 0 PrepareNewAddress is not asked for an empty record, so what is tied to the
    // old address is reset one by one below: variant number, semaphore, AMT and the read-only
    // state.
    m_nFreshRecord = 0;
    sheet.m_nMode = CDlgAdresse::ModeNew;
    sheet.m_bSearchResults = false;
    sheet.SetModifiedFlag(false);
    sheet.m_bNewPrepared = false;
    sheet.m_pAdresse->VARIANTE = 0;
    sheet.m_pAdresse->SetSemaphore(QString());
    sheet.m_pAdresse->AMT = 0;
    sheet.m_bReadOnly = false;
    EnableDlgItem(IDC_ART, true);
    OnSetActive();
}

// The positions of the combo and of m_variants match: position 0 is the shown address, a higher
// one a variant to load. A choice at position 0, or text without a list position, is an edit of
// the name instead.
void CAnschrift::OnSelChangeName() {
    CDlgAdresse& sheet = *m_pSheet;
    CFocusComboBox* names = Combo(IDC_NAME);
    int chosen = names->currentIndex();
    if (sheet.m_nMode == CDlgAdresse::ModeSearch) {
        // The hit shown becomes the address being edited, not whatever row the list is on.
        sheet.m_nTesNr = sheet.m_pAdresse->TESNR;
        sheet.m_nMode = CDlgAdresse::ModeEdit;
        sheet.m_bSearchResults = false;
        // OnSetActive refills the page and may change m_variants with it, so a copy is kept. The
        // chosen position counts only when the list is unchanged: position 2 of {10, 11, 12} means
        // 12, but in another list it could mean an unrelated address.
        const QList<uint32_t> variants = m_variants;
        OnSetActive();
        if (chosen <= 0 || chosen >= variants.size() || variants != m_variants)
            return;
        names->setCurrentIndex(chosen);
    }
    if (chosen > 0 && chosen < m_variants.size()) {
        names->hidePopup();
        sheet.m_nPrevTesNr = sheet.m_nTesNr;
        sheet.LoadAddress(long(m_variants.at(chosen)));
        Refresh();
        SetTitleText(Msg(127));
        names->setCurrentIndex(0);
        m_pDoc->MoveToAddress(sheet.m_pAdresse->TESNR, 0, 0);
        return;
    }
    const QString text = names->currentText();
    const QString first = names->count() > 0 ? names->itemText(0) : QString();
    // A typed name is written into item 0, so that position 0 still stands for the shown address
    // and keeps the new text. Equal text is left alone and sets no mark.
    if (text != first) {
        if (names->count() == 0)
            names->addItem(text);
        else
            names->setItemText(0, text);
        names->setCurrentIndex(0);
        MarkChanged();
    }
}

void CAnschrift::OnPerson1() {
    // The two buttons act as a pair. When person 2 is not checked, person 1 is the one shown
    // already, so the click just restores its check. Calling ShowPerson(1) in that state would put
    // the texts of person 1 into the buffer of person 2.
    if (IsDlgButtonChecked(IDC_PERSON2) != 1) {
        CheckDlgButton(IDC_PERSON1, 1);
        return;
    }
    CheckDlgButton(IDC_PERSON2, 0);
    CheckDlgButton(IDC_PERSON1, 1);
    MarkChanged();
    ShowPerson(1);
}

void CAnschrift::OnPerson2() {
    if (IsDlgButtonChecked(IDC_PERSON1) != 1) {
        CheckDlgButton(IDC_PERSON2, 1);
        return;
    }
    CheckDlgButton(IDC_PERSON1, 0);
    CheckDlgButton(IDC_PERSON2, 1);
    MarkChanged();
    ShowPerson(2);
}

// --- The jump to a typed code ----------------------------------------------------------------

bool CAnschrift::ClickingSave() const {
    if (!(QApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton)))
        return false;
    const QWidget* save = GetDlgItem(IDC_SPEICHERN);
    if (!save)
        return false;
    // A press on the button takes the focus before the code field hears that it lost it.
    return QApplication::focusWidget() == save ||
           save->rect().contains(save->mapFromGlobal(QCursor::pos()));
}

void CAnschrift::OnKillFocusAdresse() {
    // The jump belongs to edit mode. While save is being clicked, the typed code is meant for the
    // shown address; jumping would load another one before the save gets its turn.
    if (!m_pSheet || !IsBuilt() || !m_pSheet->m_pIOAdressen ||
        m_pSheet->m_nMode != CDlgAdresse::ModeEdit || ClickingSave())
        return;
    CDlgAdresse& sheet = *m_pSheet;
    // Both codes are compared without blanks around them, so a stored "   42" equals a typed "42"
    // and leaving the field untouched does not reload the address.
    const QString shown = StripBlanked(sheet.m_pAdresse->ADRESSE).trimmed();
    QString typed = Text(IDC_ADRESSE).trimmed();
    if (typed.isEmpty() || typed == shown)
        return;
    // Numeric codes are stored right-aligned, so "42" is padded on the left before the search.
    // "A42" is no number and "042" is not its own decimal form, so both are searched as typed.
    if (IsPlainNumber(typed))
        typed = AlignAddressCode(typed, 0);

    const int32_t found = sheet.m_pIOAdressen->FindVisibleByCode(*m_pLogIn, typed);
    const bool known = found > 0;
    const bool firstMiss = m_nJumpFailed == 0;

    // A found number is not enough: the load must succeed and leave exactly that address in the
    // record. If not, the code is treated as unknown and the page is emptied.
    if (known && sheet.LoadAddress(found) && sheet.m_pAdresse->TESNR == found) {
        Refresh();
        SetTitleText(Msg(127));
        m_pDoc->SetStatusText(m_pDoc->MoveToAddress(found, 0, 0) ? QString() : Msg(126));
        GotoDlgCtrl(IDC_ADRESSE);
        if (auto* edit = Item<QLineEdit>(IDC_ADRESSE)) {
            edit->selectAll();
            edit->home(true);
        }
        EnableDlgItem(IDC_VARIANTE, m_pDoc->IsFunctionAllowed(70) && sheet.m_pAdresse->TESNR > 0);
        m_nJumpFailed = 0;
        return;
    }

    m_pDoc->SetStatusText(Msg(132));
    // Tracking stays off while the page is emptied, or the clearing could count as a change; a
    // mark from before the miss is dropped too, as nothing is left to save.
    sheet.SetTracking(false);
    SetDlgItemText(IDC_ADRESSE, QString());
    sheet.SetModifiedFlag(false);
    ClearControls();
    // The address shown before is not the one on the page any more: it goes, with its lock,
    // so that no save can write the emptied page over it.
    sheet.LoadAddress(-1);
    sheet.m_pAdresse->SetAdresse(QString());
    EnableDlgItem(IDC_VARIANTE, false);
    EnableDlgItem(IDC_SPEICHERN, false);
    // The first miss brings the cursor back. A second unknown code in a row lets the focus go on,
    // so the user is not held in the field; a hit or a new activation starts the count again.
    if (firstMiss)
        GotoDlgCtrl(IDC_ADRESSE);
    m_nJumpFailed = 1;
    sheet.SetTracking(true);
}
