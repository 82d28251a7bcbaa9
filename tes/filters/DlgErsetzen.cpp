// The search-and-replace dialog: the offered fields, composing the rules, and the run.

#include "DlgErsetzen.h"

#include "FilterFields.h"
#include "FocusComboBox.h"
#include "Locale.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "PoolDocument.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/Adresse.h"
#include "admin/IOFeldnamen.h"
#include "filters/IOSuchenErsetzen.h"
#include "logon/IOLogIn.h"

#include <QDate>
#include <QRegularExpression>

namespace DlgErsetzenLocal {

// ShowRule offers the levels 1 to 6 as choices, and AddRule presets the highest of them.
constexpr int kLevels = 6;
// The contact-history event of a run.
constexpr int kReplaceEvent = 0;

// This is a range test, so it holds only while the four date codes are consecutive. The answer
// picks the preset in AddRule, and in OnAendern the normalising and the whole-field manner.
bool IsDateField(int field) {
    return field >= AdressFieldCode::Datum1 && field <= AdressFieldCode::Datum4;
}
// Every code from SkontoF to RabattV counts as an amount, so a field code placed between them
// would be formatted with two decimals too.
bool IsAmountField(int field) {
    return field >= AdressFieldCode::SkontoF && field <= AdressFieldCode::RabattV;
}
bool IsTermField(int field) {
    return field == AdressFieldCode::ZielF || field == AdressFieldCode::ZielV;
}

// An amount with two decimals and a comma; the leading number of the text, none reads as 0.
QString Amount(const QString& text) {
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    // The pattern is anchored at the start, so a text with a word before its number reads as 0 and
    // gives "0,00". A number may begin with its decimal sign: ",5" gives "0,50".
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(number);
    QString formatted =
        QString::number(match.hasMatch() ? match.captured(0).toDouble() : 0.0, 'f', 2);
    formatted.replace(QLatin1Char('.'), QLatin1Char(','));
    return formatted;
}

} // namespace DlgErsetzenLocal

// The rule list reports both clicks and selection changes to OnRuleClicked, so a rule is loaded
// when it is reached by keyboard and also when the row already selected is clicked again.
CDlgErsetzen::CDlgErsetzen(QWidget* parent) : CTesDialog(ErsetzenTemplate::kTemplate, parent) {
    MapNotify(IDC_FELDER, Notify::SelChange, &CDlgErsetzen::OnFieldSelChange);
    MapNotify(IDC_FELDER, Notify::DoubleClicked, &CDlgErsetzen::AddRule);
    MapNotify(IDC_HINZU, Notify::Clicked, &CDlgErsetzen::OnHinzu);
    MapNotify(IDC_WEG, Notify::Clicked, &CDlgErsetzen::OnWeg);
    MapNotify(IDC_REGELN, Notify::Clicked, &CDlgErsetzen::OnRuleClicked);
    MapNotify(IDC_REGELN, Notify::SelChange, &CDlgErsetzen::OnRuleClicked);
    MapNotify(IDC_AENDERN, Notify::Clicked, &CDlgErsetzen::OnAendern);
    MapNotify(IDC_ALLES_ERSETZEN, Notify::Clicked, &CDlgErsetzen::OnAllesErsetzen);
}

// Defined here because the header only forward-declares CIOFeldnamen, and the unique_ptr needs the
// complete type to delete it.
CDlgErsetzen::~CDlgErsetzen() = default;

// Combo boxes must be built as CFocusComboBox because Box() fetches them as that type; other
// controls are left to the base class.
QWidget* CDlgErsetzen::CreateControl(const ControlTemplate& control) {
    if (control.kind == ControlKind::ComboBox)
        return new CFocusComboBox(!(control.style & Ctl::DropDownList), false, this);
    return CTesDialog::CreateControl(control);
}

CTesListBox* CDlgErsetzen::Fields() const {
    return Item<CTesListBox>(IDC_FELDER);
}

CTesListCtrl* CDlgErsetzen::Rules() const {
    return Item<CTesListCtrl>(IDC_REGELN);
}

CFocusComboBox* CDlgErsetzen::Box(int id) const {
    return Item<CFocusComboBox>(id);
}

QString CDlgErsetzen::Msg(int number) const {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

// Yields an empty text for a code outside the loaded captions, which is the case for all codes
// when there was no connection to load them from.
QString CDlgErsetzen::Caption(int field) const {
    return field >= 0 && field < m_captions.size() ? m_captions.at(field) : QString();
}

// --- Opening ---------------------------------------------------------------------------------

bool CDlgErsetzen::OnInitDialog() {
    CTesDialog::OnInitDialog();
    SetTexts();
    CExDatabase* db = m_pIOLogIn ? m_pIOLogIn->GetDB1() : nullptr;
    m_pFeldnamen = std::make_unique<CIOFeldnamen>(db);
    // Without a connection both lists stay empty, and FillFields then offers no field at all.
    if (db) {
        // ListFields also reports these seven values through pointers; they are not used further
        // here.
        int email = 0, internet = 0, telephone = 0, fax = 0, sms = 0, wap = 0, mobile = 0;
        CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
        m_pFeldnamen->ListFields(db, texts ? texts->GetLanguage() : 1, m_captions, m_usages, &email,
                                 &internet, &telephone, &fax, &sms, &wap, &mobile);
    }
    // Needs the captions and usages loaded just above.
    FillFields();

    CTesListCtrl* rules = Rules();
    // The column order must match Redraw, which writes the field caption, search text, replacement
    // and manner into columns 0 to 3.
    const struct {
        int title;
        int width;
    } columns[] = {{383, 94}, {636, 102}, {357, 102}, {691, 62}};
    for (int i = 0; i < 4; ++i)
        rules->InsertColumn(i, Msg(columns[i].title), columns[i].width);
    for (int id : {IDC_SUCHEN, IDC_ERSETZEN}) {
        Box(id)->LimitText(TextLimit);
        Box(id)->SetNoDropDown(this);
    }
    // The order of the two entries carries their meaning: OnAendern and ShowRule take index 0 as
    // "L" and index 1 as "I".
    CFocusComboBox* manner = Box(IDC_WIE);
    manner->ResetContent();
    manner->AddString(Msg(373));
    manner->AddString(Msg(429));
    manner->SetCurSel(0);
    // With no rules yet this just sets the opening state, in which the add, remove, change and run
    // buttons are all disabled.
    Redraw();
    m_nCurrent = -1;
    // Sprache counts from 1 and the help files from 0; without a login the first one is used.
    SetHelpTopic(m_pLogIn ? m_pLogIn->Sprache - 1 : 0, QStringLiteral("::/avsue.htm"));
    return true;
}

void CDlgErsetzen::SetTexts() {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (!texts)
        return;
    const struct {
        int id;
        int text;
    } labels[] = {
        {IDC_LABEL_FELDER, 139}, {IDC_LABEL_SUCHEN, 140}, {IDC_LABEL_ERSETZEN, 141},
        {IDC_LABEL_WIE, 142},    {IDC_AENDERN, 143},      {IDC_ALLES_ERSETZEN, 144},
        {IDCANCEL, 145},
    };
    SetWindowText(texts->GetDlgText6(138));
    for (const auto& label : labels)
        SetDlgItemText(label.id, CTextTable::ToWidgetCaption(texts->GetDlgText6(label.text)));
}

void CDlgErsetzen::FillFields() {
    CTesListBox* fields = Fields();
    fields->ResetContent();
    // Skipped fields make the row differ from the field code, so the map records the code of each
    // row added. If field 0 is skipped and field 1 offered, row 0 stands for field 1. Both must
    // grow together, and the list box must keep the order of insertion.
    m_fieldMap.clear();
    const QString rights = m_pLogIn ? m_pLogIn->Felder : QString();
    for (int field = 0; field <= CFilterFields::MaxField && field < m_captions.size(); ++field) {
        const QString caption = StripBlanked(m_captions.at(field));
        // Only what the user may change: never the number, the audit columns or a locked field.
        if (caption.isEmpty() ||
            !CIOSuchenErsetzen::MayReplace(field, m_usages.value(field), rights))
            continue;
        fields->AddString(caption);
        m_fieldMap << field;
    }
}

// --- The rules -------------------------------------------------------------------------------

void CDlgErsetzen::Redraw() {
    // Rebuilds the list from the four parallel rule lists and puts the buttons back to the state
    // without a selection. It does not touch m_nCurrent; that is left to the callers.
    CTesListCtrl* rules = Rules();
    rules->DeleteAllItems();
    // The index advances only past a rule that is kept. Removing one moves its successor to the
    // same index, which must be looked at next. A rule with field 0 is dropped, and from all four
    // lists at once so that they stay parallel.
    for (int i = 0; i < m_ruleFields.size();) {
        if (m_ruleFields.at(i) == 0) {
            m_ruleFields.removeAt(i);
            m_ruleManners.removeAt(i);
            m_ruleSearches.removeAt(i);
            m_ruleReplacements.removeAt(i);
            continue;
        }
        const int row = rules->InsertItem(i, StripBlanked(Caption(m_ruleFields.at(i))));
        rules->SetItemText(row, 1, m_ruleSearches.at(i));
        rules->SetItemText(row, 2, m_ruleReplacements.at(i));
        rules->SetItemText(row, 3, Msg(m_ruleManners.at(i) == QLatin1String("I") ? 429 : 373));
        ++i;
    }
    // Rebuilding loses the selected row, so the buttons that act on a rule stay off until one is
    // chosen again.
    EnableDlgItem(IDC_WEG, false);
    EnableDlgItem(IDC_AENDERN, false);
    Fields()->SetCurSel(-1);
    Box(IDC_WIE)->SetCurSel(0);
    EnableDlgItem(IDC_HINZU, false);
    // A run needs at least one rule.
    EnableDlgItem(IDC_ALLES_ERSETZEN, !m_ruleFields.isEmpty());
}

void CDlgErsetzen::OnFieldSelChange() {
    EnableDlgItem(IDC_HINZU, m_ruleFields.size() < MaxRules);
}

void CDlgErsetzen::OnHinzu() {
    AddRule();
}

void CDlgErsetzen::AddRule() {
    // The selection has to be read before Redraw, which clears it.
    const int row = Fields()->GetCurSel();
    // Ten rules at most, by the button and by a double click alike.
    if (row < 0 || row >= m_fieldMap.size() || m_ruleFields.size() >= MaxRules)
        return;
    const int field = m_fieldMap.at(row);
    QString preset;
    // Levels start with "6", kinds with a text from the message table and dates with today's date;
    // other fields start empty. The same preset serves as search text and as replacement.
    if (field == LevelField)
        preset = QString::number(DlgErsetzenLocal::kLevels);
    else if (field == KindField)
        preset = Msg(391);
    else if (DlgErsetzenLocal::IsDateField(field))
        preset = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // One entry goes into each of the four lists, since a rule is identified only by its shared
    // index.
    m_ruleFields << field;
    m_ruleManners << QStringLiteral("L");
    m_ruleSearches << preset;
    m_ruleReplacements << preset;
    Redraw();
    // Taken after Redraw, which may have dropped rules. The steps that follow must come after it
    // as well, because it disables the change button and resets the manner box.
    const int index = int(m_ruleFields.size()) - 1;
    ShowRule(index);
    Rules()->SetSelected(index, true);
    GotoDlgCtrl(IDC_SUCHEN);
    EnableDlgItem(IDC_AENDERN, true);
    m_nCurrent = index;
}

void CDlgErsetzen::ShowRule(int index) {
    if (index < 0 || index >= m_ruleFields.size())
        return;
    const int field = m_ruleFields.at(index);
    CFocusComboBox* search = Box(IDC_SUCHEN);
    CFocusComboBox* replacement = Box(IDC_ERSETZEN);
    // Both boxes are emptied first, as the previous rule may have left the choices of another kind
    // of field in them.
    for (CFocusComboBox* box : {search, replacement}) {
        box->ResetContent();
        box->EnableTypeAhead(false);
    }
    // Stays empty for other fields, which are then typed freely with type-ahead switched off.
    QStringList choices;
    if (field == LevelField) {
        for (int level = 1; level <= DlgErsetzenLocal::kLevels; ++level)
            choices << QString::number(level);
    } else if (field == KindField && m_pDoc) {
        choices = m_pDoc->AddressKindNames();
    }
    for (CFocusComboBox* box : {search, replacement}) {
        for (const QString& choice : choices)
            box->AddString(choice);
        box->EnableTypeAhead(!choices.isEmpty());
    }
    search->SetWindowText(m_ruleSearches.at(index));
    replacement->SetWindowText(m_ruleReplacements.at(index));
    // Where there are choices, the entry that equals the stored text is also selected, so that box
    // text and selection agree.
    if (!choices.isEmpty()) {
        search->SetCurSel(search->FindStringExact(-1, m_ruleSearches.at(index)));
        replacement->SetCurSel(replacement->FindStringExact(-1, m_ruleReplacements.at(index)));
    }
    Box(IDC_WIE)->SetCurSel(m_ruleManners.at(index) == QLatin1String("I") ? 1 : 0);
}

void CDlgErsetzen::OnRuleClicked() {
    const int row = Rules()->GetNextSelected(-1);
    // Stored before the range check, so with nothing selected it becomes -1 and OnWeg and
    // OnAendern do nothing.
    m_nCurrent = row;
    if (row < 0 || row >= m_ruleFields.size())
        return;
    ShowRule(row);
    EnableDlgItem(IDC_WEG, true);
    EnableDlgItem(IDC_AENDERN, true);
}

void CDlgErsetzen::OnWeg() {
    if (m_nCurrent < 0 || m_nCurrent >= m_ruleFields.size())
        return;
    // The same index leaves all four lists; later rules move up by one, which is why m_nCurrent is
    // reset afterwards.
    m_ruleFields.removeAt(m_nCurrent);
    m_ruleManners.removeAt(m_nCurrent);
    m_ruleSearches.removeAt(m_nCurrent);
    m_ruleReplacements.removeAt(m_nCurrent);
    m_nCurrent = -1;
    Redraw();
}

void CDlgErsetzen::OnAendern() {
    using namespace AdressFieldCode;
    if (m_nCurrent < 0 || m_nCurrent >= m_ruleFields.size())
        return;
    // Search text and replacement are held in one list so that both go through the same
    // normalising.
    QStringList texts = {Box(IDC_SUCHEN)->GetWindowText(), Box(IDC_ERSETZEN)->GetWindowText()};
    QString manner = Box(IDC_WIE)->GetCurSel() == 1 ? QStringLiteral("I") : QStringLiteral("L");
    const int field = m_ruleFields.at(m_nCurrent);
    const QString picture = CServices::Locale().DateFormat();
    // The second bank's fields are texts like the first's: only the four dates read as dates.
    for (QString& text : texts) {
        // The field decides the form: dates follow the locale's picture, terms become whole
        // numbers and amounts get two decimals, so "3" is stored as "3,00". Other fields keep the
        // text as typed.
        if (DlgErsetzenLocal::IsDateField(field))
            text = CFilterFields::NormaliseDate(text, picture);
        else if (DlgErsetzenLocal::IsTermField(field))
            text = CFilterFields::NormaliseWholeNumber(text);
        else if (DlgErsetzenLocal::IsAmountField(field))
            text = DlgErsetzenLocal::Amount(text);
    }
    // A number, a date, the code, the kind and the level are replaced as a whole.
    if (!AdresseTextFieldOf(field) || DlgErsetzenLocal::IsDateField(field) || field == Adresse)
        manner = QStringLiteral("L");
    // Overwrites the rule in place, so it keeps its position in the list.
    m_ruleSearches[m_nCurrent] = texts.at(0);
    m_ruleReplacements[m_nCurrent] = texts.at(1);
    m_ruleManners[m_nCurrent] = manner;
    // The boxes are emptied because Redraw leaves no rule selected; a rule must be picked again to
    // be edited further.
    Box(IDC_SUCHEN)->SetWindowText(QString());
    Box(IDC_ERSETZEN)->SetWindowText(QString());
    Redraw();
}

// --- The run ---------------------------------------------------------------------------------

void CDlgErsetzen::OnAllesErsetzen() {
    if (!m_pDoc || !m_pLogIn || !m_pIOLogIn)
        return;
    const QList<uint32_t> list = m_pDoc->ListNumbers();
    if (list.isEmpty()) {
        CServices::Messages().Show(Msg(412), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    const QStringList kinds = m_pDoc->AddressKindNames();
    const QString picture = CServices::Locale().DateFormat();
    // Turns the parallel lists into rule objects, with kind names and date picture passed along
    // for reading the texts.
    QList<CErsetzenRegel> rules;
    for (int i = 0; i < m_ruleFields.size(); ++i)
        rules << CIOSuchenErsetzen::Rule(
            m_ruleFields.at(i), m_ruleManners.at(i) == QLatin1String("I"), m_ruleSearches.at(i),
            m_ruleReplacements.at(i), kinds, picture);
    CErsetzenErgebnis result;
    {
        // The inner block ends the wait cursor before the result message appears.
        CWaitCursor wait;
        // For a field of an address the document decides, through the callback, whether it is
        // protected.
        CIOSuchenErsetzen(m_pIOLogIn->GetDB1())
            .Replace(
                m_pLogIn, list, rules,
                [this](int field, const CAdresse& address) {
                    return m_pDoc->IsProtected(field, address);
                },
                &result);
        // The event tells of the addresses the run really changed.
        if (!result.changed.isEmpty())
            m_pDoc->AddEvent(result.changed, m_pDoc->CurrentProcess(),
                             DlgErsetzenLocal::kReplaceEvent, QString());
    }
    // The counts are the changed addresses and the whole list, for example 3 of 20.
    QString text = CTextTable::Format(
        Msg(368), {QString::number(result.changed.size()), QString::number(list.size())});
    // Addresses held open and those the user may not change are the ones others keep from him.
    const int kept = result.held + result.refused;
    // The finished first text is put into the second message as an argument, so both appear in one
    // box.
    if (kept > 0)
        text = CTextTable::Format(Msg(57), {text, QString::number(kept)});
    CServices::Messages().Show(text, MessageButtons::Ok, MessageIcon::Information);
    m_pDoc->RefreshList();
}
