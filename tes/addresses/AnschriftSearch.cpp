// The address page's main buttons: saving in edit and new mode, the search of the search form
// and the quick search, and saving the shown address as a new variant.

#include "Anschrift.h"

#include "Attribute.h"
#include "DlgAdresse.h"
#include "DlgLinkListe.h"
#include "DlgVerknuepfungen.h"
#include "ExDatabase.h"
#include "FocusComboBox.h"
#include "KeyComboBox.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "SheetDocument.h"
#include "TextTable.h"
#include "TextTrim.h"
#include "WaitCursor.h"
#include "address/IOAdressen.h"
#include "filters/Auswertung.h"
#include "filters/IOSuchFilter.h"
#include "filters/SuchFilter.h"
#include "history/IOAdressenVoll.h"
#include "logon/IOLogIn.h"
#include "templates/AnschriftTemplate.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace AnschriftSearchLocal {

using enum AnschriftTemplate::Ids::Control;

// The form fields that take part in the search filter's criteria, in their order.
struct Criterion {
    int id;
    // The number CollectCriteria adds to m_searchFields for this control, so it ends up as the
    // field number in the search filter.
    int code;
    // Goes only into the criteria of the filter. BuildCondition does not look at it and searches
    // every text field of its own table with like.
    char compare; // 'L' equal, 'A' anywhere, 'I' contained
};
// The order decides what reaches the filter: OnMakeList fills ten slots from the front, so with
// more filled fields the later entries of this table drop out.
constexpr Criterion kCriteria[] = {
    {IDC_ADRESSE, 2, 'L'},  {IDC_FIRMA, 5, 'A'},        {IDC_ABTEILUNG, 8, 'I'},
    {IDC_GEBAEUDE, 9, 'I'}, {IDC_BANREDE, 10, 'I'},     {IDC_ANREDE, 12, 'I'},
    {IDC_BERUF, 14, 'I'},   {IDC_POSITION, 15, 'I'},    {IDC_TITEL, 17, 'I'},
    {IDC_TITEL2, 18, 'I'},  {IDC_VORNAME, 19, 'A'},     {IDC_NAME, 20, 'A'},
    {IDC_ZUSATZ, 21, 'I'},  {IDC_LANDKENNUNG, 22, 'I'}, {IDC_LAND, 23, 'I'},
    {IDC_STAAT, 24, 'I'},   {IDC_STRASSE, 25, 'I'},     {IDC_PLZ, 27, 'A'},
    {IDC_ORT, 29, 'A'},     {IDC_STRZUSATZ, 31, 'I'},   {IDC_POSTFACH, 32, 'I'},
};

// The like clauses of the form after the code and level clauses, in their order: the field
// and the columns it is searched in.
struct LikeClause {
    int id;
    std::initializer_list<const char*> columns;
    bool lowerCaseOr; // the columns are joined by " or " (the title pair) instead of " OR "
};
// The arrays behind the column lists live as long as this table because they are bound in its
// initializer. A list assigned to an entry later from a temporary would dangle.
const LikeClause kLikeClauses[] = {
    {IDC_FIRMA, {"Firma", "Firma2", "Firma3"}, false},
    {IDC_ABTEILUNG, {"Abteilung"}, false},
    {IDC_GEBAEUDE, {"Gebaeude"}, false},
    {IDC_BANREDE, {"BAnrede"}, false},
    {IDC_ANREDE, {"Anrede"}, false},
    {IDC_BERUF, {"Beruf"}, false},
    {IDC_POSITION, {"Position"}, false},
    {IDC_TITEL, {"Titel", "Titel2"}, true},
    {IDC_VORNAME, {"Vorname"}, false},
    {IDC_NAME, {"Name"}, false},
    {IDC_ZUSATZ, {"Zusatz"}, false},
    {IDC_LANDKENNUNG, {"Landkennung"}, false},
    {IDC_LAND, {"Land"}, false},
    {IDC_STAAT, {"Staat"}, false},
    {IDC_STRASSE, {"Strasse"}, false},
    {IDC_PLZ, {"plz", "pplz", "gplz"}, false},
    {IDC_ORT, {"ort", "pfort", "gkort"}, false},
    {IDC_STRZUSATZ, {"Strzusatz"}, false},
    {IDC_POSTFACH, {"Postfach"}, false},
};

} // namespace AnschriftSearchLocal

// Joins one clause per filled field with AND; empty fields add nothing, so an empty form without a
// chosen level gives an empty string, which OnSpeichern takes as "no search". With UPPER as case
// function, % as wildcard and "Bau" folded to "BAU", the department field gives UPPER(Abteilung)
// like '%BAU%'.
QString CAnschrift::BuildCondition() {
    CExDatabase* db = m_pIOLogIn->GetDB1();
    const QString caseFunction = StripBlanked(m_pLogIn->UpperFunc);
    const QString wildcard = StripBlanked(m_pLogIn->LikeWildcard).isEmpty()
                                 ? QStringLiteral("%")
                                 : StripBlanked(m_pLogIn->LikeWildcard);
    QStringList clauses;
    QString code = Text(IDC_ADRESSE);
    if (!code.isEmpty()) {
        // The code is compared with "=" and not with like, so a purely numeric entry must first be
        // brought into its aligned form. CollectCriteria does the same for the filter.
        if (IsPlainNumber(code))
            code = AlignAddressCode(code, 0);
        clauses << QStringLiteral("Adresse = '%1'").arg(db->Quote(code));
    }
    // The combo index itself is the level value. Index 0 is a real level and gives "Stufe = 0";
    // only -1, no selection, leaves the clause out.
    const int level = Combo(IDC_STUFE)->currentIndex();
    if (level >= 0)
        clauses << QStringLiteral("Stufe = %1").arg(QString::number(level));
    for (const AnschriftSearchLocal::LikeClause& like : AnschriftSearchLocal::kLikeClauses) {
        const QString text = Text(like.id);
        if (text.isEmpty())
            continue;
        // The typed text is folded by ToDBCase while the column is wrapped in the case function.
        // Both must fold the same way, or the like finds nothing.
        const QString pattern = db->Quote(wildcard + m_pLogIn->ToDBCase(text) + wildcard);
        QStringList parts;
        // All three values go into one arg call, which does not scan inserted text again, so a
        // pattern such as %1% is not taken for a placeholder. An empty case function leaves
        // (Firma), which is still valid SQL.
        for (const char* column : like.columns)
            parts << QStringLiteral("%1(%2) like '%3'")
                         .arg(caseFunction, QString::fromLatin1(column), pattern);
        // Several columns need the parentheses because AND binds tighter than OR. Without them a
        // hit in the second or third column would bypass the clauses of the other fields.
        if (parts.size() == 1)
            clauses << parts.first();
        else
            clauses << QLatin1Char('(') +
                           parts.join(like.lowerCaseOr ? QStringLiteral(" or ")
                                                       : QStringLiteral(" OR ")) +
                           QLatin1Char(')');
    }
    return clauses.join(QStringLiteral(" AND "));
}

// Builds three parallel sequences in which position i describes the same criterion. "Bau" as
// company and "Ulm" as town give the fields 5 and 29, the texts "Bau" and "Ulm" and the comparison
// string "AA".
void CAnschrift::CollectCriteria() {
    m_searchFields.clear();
    m_searchTexts.clear();
    m_searchCompare.clear();
    for (const AnschriftSearchLocal::Criterion& criterion : AnschriftSearchLocal::kCriteria) {
        QString text = Text(criterion.id);
        if (text.isEmpty())
            continue;
        if (criterion.id == IDC_ADRESSE && IsPlainNumber(text.trimmed()))
            text = AlignAddressCode(text.trimmed(), 0);
        m_searchFields << criterion.code;
        m_searchTexts << text;
        // Exactly one letter per criterion, since OnMakeList picks the comparison of criterion i
        // with mid(i, 1).
        m_searchCompare += QLatin1Char(criterion.compare);
    }
}

// True means the caller must stop, and the user has already been told why. Callers run it before
// StoreToRecord, so a refused form leaves the record unchanged.
bool CAnschrift::PostBoxCheckFails() {
    if (!m_pDoc->IsFunctionAllowed(109))
        return false;
    const QWidget* box = GetDlgItem(IDC_POSTFACH);
    const QWidget* code = GetDlgItem(IDC_PPLZ);
    // isHidden is true only for a field that was hidden itself, not for one whose parent is not on
    // screen at the moment. A form without either field is not checked.
    if (!box || !code || box->isHidden() || code->isHidden())
        return false;
    // Both filled or both empty passes; a post box without its postcode, or the postcode without a
    // post box, fails.
    if (Text(IDC_POSTFACH).isEmpty() == Text(IDC_PPLZ).isEmpty())
        return false;
    CServices::Messages().Show(Msg(612), MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}

// One button with a meaning per mode: it runs the search in search mode and saves in new and edit
// mode. In other modes, such as ModeVariant, it does nothing.
void CAnschrift::OnSpeichern() {
    if (!m_pSheet || !IsBuilt())
        return;
    CDlgAdresse& sheet = *m_pSheet;
    CWaitCursor wait;
    switch (sheet.m_nMode) {
    case CDlgAdresse::ModeSearch: {
        // Reset before the search starts, so that the early return on a failed search does not
        // leave the sheet marked as having results.
        sheet.m_nSearchCount = 0;
        sheet.m_nResultIndex = -1;
        sheet.m_bSearchResults = false;
        QString resultText;
        int found = 0;
        CKeyComboBox* quick = m_pDoc->QuickSearchCombo();
        // Text in the quick search wins over the form, whose fields are then not read at all.
        if (quick && !quick->currentText().isEmpty()) {
            // Every text column of the address, its companions included, but the attribute
            // flags.
            QStringList columns;
            CIOAdressenVoll full(m_pLogIn, m_pIOLogIn->GetDB1(), 0, 0);
            // Columns count from ADRESSE onwards, so this depends on the order Columns() delivers.
            // ID, ADRESSE, NAME, ATTR1, all with a positive width, would leave ADRESSE and NAME.
            bool from = false;
            for (const auto& [name, width] : full.Columns()) {
                from = from || name.compare(QLatin1String("ADRESSE"), Qt::CaseInsensitive) == 0;
                if (from && width > 0 && !name.contains(QLatin1String("ATTR"), Qt::CaseInsensitive))
                    columns << name;
            }
            found = sheet.m_pIOAdressen->BuildLikeSearch(m_pLogIn, quick->currentText(), columns,
                                                         QString(), &sheet.m_searchResults,
                                                         &resultText, &m_strSearchSQL);
            // The quick search must be emptied, or the next press of the button would repeat it
            // instead of using the form.
            quick->setCurrentIndex(-1);
            quick->setEditText(QString());
            quick->setFocus();
        } else {
            // Removes the statement of an earlier quick search. With an empty form it stays empty,
            // and OnMakeList then builds a filter instead of showing the old hits.
            m_strSearchSQL.clear();
            m_strCondition = BuildCondition();
            CollectCriteria();
            // Only a notice: the search below still uses the full condition. The limit concerns
            // the filter that OnMakeList builds from the criteria.
            if (m_searchFields.size() > FilterCriteria)
                CServices::Messages().Show(Msg(748), MessageButtons::Ok, MessageIcon::Exclamation);
            EnableDlgItem(IDC_TREFFERLISTE, true);
            // An empty form finds nothing; it is no failure of the database.
            found = m_strCondition.isEmpty()
                        ? 0
                        : sheet.m_pIOAdressen->CountLikeSearch(m_pLogIn, m_strCondition, QString(),
                                                               &sheet.m_searchResults, &resultText,
                                                               &m_strSearchSQL);
            // No search call has run in this case, so the hits of the previous search have to be
            // removed here.
            if (m_strCondition.isEmpty()) {
                sheet.m_searchResults.clear();
                resultText = QStringLiteral("0/0");
            }
        }
        sheet.m_nSearchCount = found;
        // -1 marks a failed search, unlike 0 for no hits, so neither a result text nor the
        // "nothing found" message follows.
        if (found == -1)
            return;
        m_pDoc->ShowSearchResultText(Msg(395) + resultText);
        if (found > 0 && !sheet.m_searchResults.isEmpty()) {
            for (int id : {IDC_ART, IDC_STATUS, IDC_PRIVAT, IDC_LOKAL, IDC_STUFE, IDC_FIRMA2,
                           IDC_FIRMA3, IDC_PPLZ, IDC_PFORT, IDC_GPLZ, IDC_GKORT, IDC_TREFFERLISTE})
                EnableDlgItem(id, true);
            // Set before OnNaechste, which therefore starts with a result list in place and the
            // index still at -1 from the reset above.
            sheet.m_bSearchResults = true;
            EnableDlgItem(IDC_SPEICHERN, false);
            SetIcon(IDC_NAECHSTE, 163);
            OnNaechste();
        } else {
            CServices::Messages().Show(Msg(449), MessageButtons::Ok, MessageIcon::Information);
        }
        break;
    }
    case CDlgAdresse::ModeNew: {
        if (PostBoxCheckFails())
            return;
        StoreToRecord(int(sheet.m_nTesNr));
        if (sheet.SaveAddress()) {
            EnableDlgItem(IDC_SPEICHERN, sheet.IsModified());
            // Tracking is off while the program fills the fields, so that this filling does not
            // count as a change by the user. It must be switched on again in both branches.
            sheet.SetTracking(false);
            m_nFreshRecord = 1;
            PrepareNewAddress(1);
            sheet.SetTracking(true);
        } else {
            sheet.SetTracking(false);
            FillFromRecord();
            sheet.SetTracking(true);
        }
        break;
    }
    case CDlgAdresse::ModeEdit: {
        // No address is shown after a code that found none: there is nothing to save.
        if (sheet.m_nTesNr < 1 || PostBoxCheckFails())
            return;
        // Asks only when the main record (VARIANTE 0) of an address with several variants is about
        // to be saved with a name in it. Any answer but yes leaves before the record is touched.
        if (m_variants.size() > 1 && !Text(IDC_NAME).isEmpty() && sheet.m_pAdresse->VARIANTE == 0) {
            MessageRequest question;
            question.text = Msg(1047);
            question.buttons = MessageButtons::YesNo;
            question.icon = MessageIcon::Question;
            question.systemModal = true;
            if (CServices::Messages().Show(question) != IDYES)
                return;
        }
        StoreToRecord(int(sheet.m_nTesNr));
        const bool saved = sheet.SaveAddress();
        sheet.SetTracking(false);
        FillFromRecord();
        sheet.SetTracking(true);
        // Set after the refill, so the flag reflects the outcome of the save alone. After a failed
        // save the sheet stays modified.
        sheet.SetModifiedFlag(!saved);
        EnableDlgItem(IDC_SPEICHERN, sheet.IsModified());
        break;
    }
    default:
        break;
    }
}

// Turns the shown record into a variant and saves it through the same SaveAddress as the other
// modes; the mode, the variant mark and the attributes are therefore prepared before that call.
void CAnschrift::OnVariante() {
    MessageRequest question;
    question.text = Msg(700);
    question.buttons = MessageButtons::YesNo;
    question.icon = MessageIcon::Question;
    question.systemModal = true;
    if (CServices::Messages().Show(question) != IDYES)
        return;
    CDlgAdresse& sheet = *m_pSheet;
    if (sheet.m_nMode != CDlgAdresse::ModeEdit)
        return;
    CAdresse& record = *sheet.m_pAdresse;
    // The call with false before the save and the one with true after it form a pair around the
    // change. An early exit added in between would have to restore the lock and the mode.
    sheet.m_pIOAdressen->LockAdresseForUser(&record, m_pLogIn, false);
    sheet.m_nMode = CDlgAdresse::ModeVariant;
    record.VARIANTE = 1;
    sheet.Attribute()->PrepareVariantAttributes();
    StoreToRecord(int(sheet.m_nTesNr));
    record.SetSemaphore(m_pLogIn->GetVollerName());
    sheet.m_bReadOnly = false;
    sheet.SaveAddress();
    sheet.m_pIOAdressen->LockAdresseForUser(&record, m_pLogIn, true);
    Refresh();
    EnableDlgItem(IDC_SPEICHERN, sheet.IsModified());
    // The page must return to edit mode, because OnSpeichern ignores ModeVariant and MayLink
    // refuses it.
    sheet.m_nMode = CDlgAdresse::ModeEdit;
}

// --- Links and the list of hits ----------------------------------------------------------------

namespace AnschriftSearchLocal {

// The ten criteria slots of a search filter.
struct FilterSlots {
    std::array<int32_t*, 10> fields;
    std::array<QString*, 10> texts;
    std::array<QString*, 10> compares;
};

// The arrays hold pointers into f, so writing through them changes the filter itself and they must
// not outlive it. Index 0 stands for FELDNR1, KRIT1 and WIE1, index 9 for the tenth set.
FilterSlots SlotsOf(CSuchFilter& f) {
    return {{&f.FELDNR1, &f.FELDNR2, &f.FELDNR3, &f.FELDNR4, &f.FELDNR5, &f.FELDNR6, &f.FELDNR7,
             &f.FELDNR8, &f.FELDNR9, &f.FELDNR10},
            {&f.KRIT1, &f.KRIT2, &f.KRIT3, &f.KRIT4, &f.KRIT5, &f.KRIT6, &f.KRIT7, &f.KRIT8,
             &f.KRIT9, &f.KRIT10},
            {&f.WIE1, &f.WIE2, &f.WIE3, &f.WIE4, &f.WIE5, &f.WIE6, &f.WIE7, &f.WIE8, &f.WIE9,
             &f.WIE10}};
}

constexpr int kCriterionWidth = 40;

} // namespace AnschriftSearchLocal

// Guards the link functions: the pointer tests come first so that the later ones can dereference,
// and TESNR must be above 0, so links need an address that has a number.
bool CAnschrift::MayLink() const {
    return m_pSheet && IsBuilt() && m_pDoc->IsFunctionAllowed(162) &&
           m_pSheet->m_nMode == CDlgAdresse::ModeEdit && m_pSheet->m_pAdresse &&
           m_pSheet->m_pAdresse->TESNR > 0;
}

// Call only after MayLink, since the record is dereferenced unchecked. The dialogs receive
// pointers to the page's own lists, and the page keeps ownership of m_pLinks.
CDlgVerknuepfungen::PageLinks CAnschrift::PageLinks() {
    const CAdresse& record = *m_pSheet->m_pAdresse;
    return {m_pLinks.get(), int32_t(record.TESNR), StripBlanked(record.NAME),
            &m_linkNumbers, &m_linkComments,       &m_linkTexts};
}

void CAnschrift::OnLinks() {
    if (!MayLink())
        return;
    CDlgVerknuepfungen dialog(this);
    dialog.m_pTexts = m_pDoc->Texts();
    dialog.m_pLogIn = m_pLogIn;
    dialog.m_pDB = m_pIOLogIn->GetDB1();
    dialog.m_links = PageLinks();
    dialog.DoModal();
    // The dialog works on the page's lists through these pointers, so the button and the count in
    // its tooltip are brought up to date once it closes.
    EnableDlgItem(IDC_VERKNUEPFUNGEN, !m_linkTexts.isEmpty());
    SetToolTip(IDC_VERKNUEPFUNGEN,
               CTextTable::Format(Msg(1038), {QString::number(m_linkNumbers.size())}));
}

void CAnschrift::OnLinkList() {
    if (!MayLink())
        return;
    CDlgLinkListe dialog(this);
    dialog.m_pTexts = m_pDoc->Texts();
    dialog.m_links = PageLinks();
    dialog.DoModal();
    const long chosen = dialog.m_nResult;
    // Opening the linked address drops the changes of this one only when the user agrees.
    if (chosen == -1 || !m_pSheet->QueryDiscardChanges())
        return;
    CDlgAdresse& sheet = *m_pSheet;
    sheet.m_nMode = CDlgAdresse::ModeEdit;
    // The linked address does not come from the hit list, so the sheet leaves the state of showing
    // search results.
    sheet.m_bSearchResults = false;
    OnSetActive();
    // Must be noted before LoadAddress puts another address in the sheet.
    sheet.m_nPrevTesNr = sheet.m_nTesNr;
    sheet.LoadAddress(chosen);
    Refresh();
    SetTitleText(Msg(127));
    m_pDoc->MoveToAddress(sheet.m_pAdresse->TESNR, 0, 0);
}

// Shows the stored hits directly when a search statement is known; otherwise it turns the form's
// criteria into a filter and applies it as an evaluation.
void CAnschrift::OnMakeList() {
    if (!m_pSheet || !m_pDoc->IsLoggedOn())
        return;
    if (!m_strSearchSQL.isEmpty()) {
        m_pDoc->ShowAddressNumbers(m_pSheet->m_searchResults);
        return;
    }
    CSuchFilter* filter = m_pDoc->SearchFilter();
    CIOSuchFilter* filters = m_pDoc->IOSearchFilter();
    CAuswertung* evaluation = m_pDoc->Evaluation();
    if (!filter || !filters || !evaluation)
        return;
    // The working filter starts empty; the filter takes the first ten criteria of the form.
    filters->Read(0, Msg(341), filter);
    const AnschriftSearchLocal::FilterSlots filterSlots = AnschriftSearchLocal::SlotsOf(*filter);
    const QList<int> fields = FilterFields();
    const QStringList texts = FilterTexts();
    const QString compares = FilterCompare();
    // Stops at the shorter of criteria and slots: of twelve criteria, the last two are left out.
    // value and mid return empty strings beyond the end, so a shorter text or comparison list does
    // no harm. Texts are cut to 40 characters.
    for (int i = 0; i < fields.size() && i < int(filterSlots.fields.size()); ++i) {
        *filterSlots.fields[size_t(i)] = fields.at(i);
        *filterSlots.texts[size_t(i)] = texts.value(i).left(AnschriftSearchLocal::kCriterionWidth);
        *filterSlots.compares[size_t(i)] = compares.mid(i, 1);
    }

    evaluation->FILTERART = 0;
    evaluation->USERNR1 = CSheetDocument::kInternalUser;
    evaluation->NAME1 = CSheetDocument::kInternal;
    // Only the first owner is used here; the other four numbers and names are cleared so that
    // nothing from an earlier evaluation remains in the object.
    for (int32_t* owner :
         {&evaluation->USERNR2, &evaluation->USERNR3, &evaluation->USERNR4, &evaluation->USERNR5})
        *owner = 0;
    for (QString* name :
         {&evaluation->NAME2, &evaluation->NAME3, &evaluation->NAME4, &evaluation->NAME5})
        name->clear();
    m_pDoc->ApplyEvaluation(*evaluation);
}
