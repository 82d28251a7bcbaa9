// The address page's lists: salutations, titles, positions and the other lookup lists, the
// country code and name kept in step with the country's postal fields, and the towns of a
// postcode.

#include "Anschrift.h"

#include "DlgAdresse.h"
#include "FocusComboBox.h"
#include "LogIn.h"
#include "SheetDocument.h"
#include "SheetLookups.h"
#include "TextTrim.h"
#include "logon/IOLogIn.h"
#include "postal/IOPLZ.h"
#include "templates/AnschriftTemplate.h"

#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace AnschriftLookupsLocal {

// The combos of each list, in the order the page fills them; a list is read again as one of
// its combos opens.
struct ListCombos {
    CSheetLookups::List list;
    QList<int> ids;
};
const QList<ListCombos>& ListsOfCombos() {
    using List = CSheetLookups::List;
    static const QList<ListCombos> lists = {
        {List::LetterSalutations, {CAnschrift::IDC_BANREDE}},
        {List::Salutations, {CAnschrift::IDC_ANREDE}},
        {List::Positions, {CAnschrift::IDC_POSITION}},
        {List::Professions, {CAnschrift::IDC_BERUF}},
        {List::Titles, {CAnschrift::IDC_TITEL, CAnschrift::IDC_TITEL2}},
        {List::Additions, {CAnschrift::IDC_ZUSATZ}},
        {List::Countries, {CAnschrift::IDC_LANDKENNUNG, CAnschrift::IDC_LAND}}};
    return lists;
}

// What a combo offers; codes in code order, names in name order.
QStringList ItemsOf(const CSheetLookups& lookups, int combo) {
    switch (combo) {
    case CAnschrift::IDC_BANREDE:
        return CSheetLookups::Names(lookups.letterSalutations);
    case CAnschrift::IDC_ANREDE:
        return lookups.SalutationNames();
    case CAnschrift::IDC_POSITION:
        return CSheetLookups::Names(lookups.positions);
    case CAnschrift::IDC_BERUF:
        return CSheetLookups::Names(lookups.professions);
    case CAnschrift::IDC_TITEL:
    case CAnschrift::IDC_TITEL2:
        return lookups.TitleShortForms();
    case CAnschrift::IDC_ZUSATZ:
        return CSheetLookups::Names(lookups.additions);
    case CAnschrift::IDC_LANDKENNUNG:
        return lookups.CountryLayoutKeys();
    default:
        return lookups.CountryNames();
    }
}

// The place of the user's own country in the code list, -1 without one.
int OwnCountryIn(const CLogIn* login, CFocusComboBox* codes) {
    const QString own = login ? StripBlanked(login->Landkennung) : QString();
    return own.isEmpty() ? -1 : codes->findText(own, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace AnschriftLookupsLocal

int CAnschrift::FillLookupLists() {
    using namespace AnschriftLookupsLocal;
    const CSheetLookups& lookups = m_pDoc->Lookups();
    for (const ListCombos& entry : ListsOfCombos()) {
        for (int id : entry.ids) {
            const QStringList items = ItemsOf(lookups, id);
            CFocusComboBox* combo = Combo(id);
            combo->ResetContent();
            combo->addItems(items);
            combo->SetCurSel(items.isEmpty() ? -1 : 0);
        }
    }
    CFocusComboBox* codes = Combo(IDC_LANDKENNUNG);
    m_nDefaultCountry = OwnCountryIn(m_pLogIn, codes);
    codes->SetCurSel(m_nDefaultCountry);
    return 1;
}

void CAnschrift::WatchLookupLists() {
    for (const auto& entry : AnschriftLookupsLocal::ListsOfCombos())
        for (int id : entry.ids)
            connect(Combo(id), &CFocusComboBox::PopupOpening, this,
                    [this, id] { OfferLookupRowsAnew(id); });
}

void CAnschrift::OfferLookupRowsAnew(int id) {
    using namespace AnschriftLookupsLocal;
    const QList<ListCombos>& lists = ListsOfCombos();
    const auto entry = std::find_if(lists.begin(), lists.end(),
                                    [id](const auto& l) { return l.ids.contains(id); });
    if (!IsBuilt() || entry == lists.end())
        return;
    m_pDoc->ReadLookupList(entry->list);
    const CSheetLookups& lookups = m_pDoc->Lookups();
    for (int comboId : entry->ids) {
        CFocusComboBox* combo = Combo(comboId);
        const QStringList fresh = ItemsOf(lookups, comboId);
        QStringList held;
        for (int i = 0; i < combo->count(); ++i)
            held << combo->itemText(i);
        if (held == fresh)
            continue;
        // The user's choice or text stays, whether the table still has it or not; the page
        // hears of no change, since nothing the user sees changed.
        const QString text = combo->currentText();
        const QSignalBlocker quiet(combo);
        combo->ResetContent();
        combo->addItems(fresh);
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        if (combo->isEditable())
            combo->setEditText(text);
    }
    if (entry->list == CSheetLookups::List::Countries) {
        // The page keeps the country by its place in the code list.
        CFocusComboBox* codes = Combo(IDC_LANDKENNUNG);
        m_nCountryIndex = codes->currentIndex();
        m_nDefaultCountry = OwnCountryIn(m_pLogIn, codes);
    }
}

int CAnschrift::ApplyCountryLayout(int byText) {
    if (!IsBuilt())
        return 0;
    CFocusComboBox* codes = Combo(IDC_LANDKENNUNG);
    const QString code = codes->currentText();
    int at = byText ? codes->findText(code, Qt::MatchExactly | Qt::MatchCaseSensitive)
                    : codes->currentIndex();
    const QList<CSheetLookups::CountryLayout>& layouts = m_pDoc->Lookups().countryLayouts;
    if (at >= layouts.size())
        at = -1;
    if (at >= 0) {
        SetComboText(IDC_LAND, layouts.at(at).name);
        codes->SetCurSel(at);
        // Characters 3 to 6 tell whether the country has PO-box postcodes and towns and
        // large-customer postcodes and towns; '0' and blank both mean no.
        const QString flags = layouts.at(at).switches;
        const auto uses = [&flags](int position) {
            const QChar c = position <= flags.size() ? flags.at(position - 1) : QLatin1Char(' ');
            return c != QLatin1Char(' ') && c != QLatin1Char('0');
        };
        ShowDlgItem(IDC_PPLZ, uses(3));
        ShowDlgItem(IDC_PFORT, uses(4));
        ShowDlgItem(IDC_GPLZ, uses(5));
        ShowDlgItem(IDC_GKORT, uses(6));
        if (byText)
            ApplyKindLayout();
        SyncLabels();
    }
    const int same = at == m_nCountryIndex ? 1 : 0;
    m_nCountryIndex = at;
    return same;
}

void CAnschrift::OnLandSelChange() {
    const int chosen = Combo(IDC_LAND)->currentIndex();
    const QList<CSheetLookups::Country>& countries = m_pDoc->Lookups().countries;
    if (chosen >= 0 && chosen < countries.size()) {
        CFocusComboBox* codes = Combo(IDC_LANDKENNUNG);
        codes->SetCurSel(
            codes->findText(countries.at(chosen).key, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    ApplyCountryLayout(0);
    MarkChanged();
}

void CAnschrift::OnCountryCodeChange() {
    ApplyCountryLayout(0);
    MarkChanged();
}

void CAnschrift::ListTownsForPostcode(int postcodeId, int townId) {
    if (!IsBuilt() || !m_pDoc->IsFunctionAllowed(107))
        return;
    const QString kept = Text(townId);
    const QString country = Text(IDC_LANDKENNUNG);
    QStringList towns;
    CIOPLZ(m_pIOLogIn->GetDB1()).ListOrte(country, Text(postcodeId), &towns);
    CFocusComboBox* combo = Combo(townId);
    combo->ResetContent();
    // The town typed stays first and chosen; the known towns of the postcode follow.
    combo->addItem(kept);
    combo->addItems(towns);
    combo->setCurrentIndex(0);
    // The town stays what it was: only another value is a change.
    if (ShowsChange())
        m_pSheet->SetModified(Button(IDC_SPEICHERN));
}
