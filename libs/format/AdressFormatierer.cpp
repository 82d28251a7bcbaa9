#include "format/AdressFormatierer.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "TextTable.h"
#include "format/FormatterDocument.h"
#include "format/SalutationProtocol.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "lookup/IOZusaetze.h"
#include "postal/IOLandDaten.h"

#include <utility>

namespace {

const QString kAllowed = QStringLiteral("j");

} // namespace

CAdressFormatierer::CAdressFormatierer(CExDatabase* pDB1, CExDatabase* pDB3)
    : m_pDB1(pDB1), m_pTexts(pDB1 ? pDB1->m_pTexts : nullptr),
      m_pProtocol(std::make_unique<CSalutationProtocol>()), m_pLand(std::make_unique<CLandDaten>()),
      m_pLandTable(std::make_unique<CIOLandDaten>(pDB3, nullptr)), m_pListsSource(pDB1),
      m_pCountriesSource(pDB3) {
    // The entries past the end stand for a position or title that is not in its table.
    for (QStringList& permissions : m_PositionPermissions)
        permissions.append(kAllowed);
    m_TitleStatus.append(1);

    m_pProtocol->Fill();
}

void CAdressFormatierer::ReadLookupLists() const {
    if (!m_pListsSource)
        return;
    CExDatabase* pDB1 = std::exchange(m_pListsSource, nullptr);
    // A rule, title or suffix that cannot be read is left out: its lists stay aligned.
    // Each table is read in one statement: a stock's defaults hold some sixty of these rows.
    CIOBAnreden rules(pDB1);
    QList<CBAnrede> ruleRows;
    rules.ReadAll(&ruleRows);
    for (const CBAnrede& rule : std::as_const(ruleRows)) {
        m_RuleTexts.append(rule.BABez);
        m_RuleKeys.append(rule.BANr);
        const int orders[RuleParts] = {rule.Anrede,     rule.Vorname,    rule.Nachname,
                                       rule.Position,   rule.Kurztitel1, rule.Langtitel1,
                                       rule.Kurztitel2, rule.Langtitel2};
        for (int part = 0; part < RuleParts; ++part)
            m_RuleOrders[part].append(orders[part]);
    }

    // The reader empties the position lists before it fills them.
    CIOPositionen positions(pDB1);
    QStringList createUser, createDate, modifyUser, modifyDate;
    positions.BulkRead(&m_PositionKeys, &m_PositionTexts, &m_PositionInflected,
                       &m_PositionPermissions[MitVorname], &m_PositionPermissions[MitNachname],
                       &m_PositionPermissions[MitKurztitel1], &m_PositionPermissions[MitLangtitel1],
                       &m_PositionPermissions[MitKurztitel2], &m_PositionPermissions[MitLangtitel2],
                       &createUser, &createDate, &modifyUser, &modifyDate);

    // The titles' rows go before the entry for a title not in the table.
    m_TitleStatus.removeLast();
    CIOTitel titles(pDB1);
    QList<CTitel> titleRows;
    titles.ReadAll(&titleRows);
    for (const CTitel& title : std::as_const(titleRows)) {
        m_TitleKeys.append(title.TitelNr);
        m_TitleStatus.append(title.TitelStatus);
        m_ShortTitles.append(title.TitelKurzBez);
        m_LongTitles.append(title.TitelLangBez);
    }

    CIOZusaetze suffixes(pDB1);
    QList<CZusatz> suffixRows;
    suffixes.ReadAll(&suffixRows);
    for (const CZusatz& suffix : std::as_const(suffixRows)) {
        m_SuffixKeys.append(suffix.ZusatzNr);
        m_SuffixTexts.append(suffix.ZusatzBez);
        m_SuffixSeparators.append(suffix.GetrenntMit);
    }
    for (QStringList& permissions : m_PositionPermissions)
        permissions.append(kAllowed);
    m_TitleStatus.append(1);
}

CIOLandDaten& CAdressFormatierer::CountryTable() {
    if (m_pCountriesSource) {
        m_pCountriesSource = nullptr;
        m_pLandTable->BulkLoad();
    }
    return *m_pLandTable;
}

CAdressFormatierer::~CAdressFormatierer() = default;

QString CAdressFormatierer::Message(int number) const {
    return m_pTexts ? m_pTexts->GetMsgText(number) : QString();
}

void CAdressFormatierer::ShowMessage(int number) const {
    CIODBInfo::ShowMessage(Message(number));
}

int CAdressFormatierer::PositionIndex(const QString& position) const {
    ReadLookupLists();
    const qsizetype index = m_PositionTexts.indexOf(position);
    return int(index < 0 ? m_PositionTexts.size() : index);
}

bool CAdressFormatierer::PositionAllows(int index, PositionPermission permission) const {
    ReadLookupLists();
    return m_PositionPermissions[permission].value(index, kAllowed) == kAllowed;
}

int CAdressFormatierer::GetMarkedAddressNumbers(QList<uint32_t>& numbers) const {
    numbers.clear();
    if (!m_pDoc)
        return 0;
    const QList<uint32_t>& selection = m_pDoc->AddressSelection();
    for (int row : m_pDoc->SelectedListRows()) {
        if (row >= 1 && row <= selection.size())
            numbers.append(selection.at(row - 1));
    }
    return int(numbers.size());
}
