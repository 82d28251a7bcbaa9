#pragma once
// The evaluation, the display layout and the working sort, range, search and attribute
// filters of a logon, with the table objects that read and store each kind. They exist only
// between a logon and its logoff; before and after, every record below is null.

#include <QString>
#include <QStringList>

#include <memory>

class CAttrFilter;
class CAuswertung;
class CBerFilter;
class CDarstellung;
class CExDatabase;
class CIOAttrFilter;
class CIOAuswertungen;
class CIOBerFilter;
class CIODarstellungen;
class CIOSortFilter;
class CIOSuchFilter;
class CLogIn;
class CSortFilter;
class CSuchFilter;

class CTesFilters {
public:
    CTesFilters();
    ~CTesFilters();
    CTesFilters(const CTesFilters&) = delete;
    CTesFilters& operator=(const CTesFilters&) = delete;

    // The records and their table objects over the logon's first connection.
    void Create(CExDatabase* db);
    void Reset();
    // No layout, evaluation or filter in force: each record as its table object reads owner 0.
    void ReadDefaults();

    CAuswertung* Evaluation() const { return m_pAuswertung.get(); }
    CDarstellung* Layout() const { return m_pDarstellung.get(); }
    CSortFilter* SortFilter() const { return m_pSortFilter.get(); }
    CBerFilter* RangeFilter() const { return m_pBerFilter.get(); }
    // The working search filter: the one an evaluation names by owner -2 and "***INTERNAL***".
    CSuchFilter* SearchFilter() const { return m_pSuchFilter.get(); }
    CAttrFilter* AttrFilter() const { return m_pAttrFilter.get(); }
    CIOAuswertungen* IOEvaluations() const { return m_pIOAuswertungen.get(); }
    CIODarstellungen* IOLayouts() const { return m_pIODarstellungen.get(); }
    CIOSortFilter* IOSortFilter() const { return m_pIOSortFilter.get(); }
    CIOBerFilter* IORangeFilter() const { return m_pIOBerFilter.get(); }
    CIOSuchFilter* IOSearchFilter() const { return m_pIOSuchFilter.get(); }
    CIOAttrFilter* IOAttrFilter() const { return m_pIOAttrFilter.get(); }

    // The address-selection statement of the evaluation under the working filters.
    QString BuildSelectSQL(CLogIn* login, const CAuswertung& evaluation,
                           const QStringList& kindNames) const;

private:
    std::unique_ptr<CDarstellung> m_pDarstellung;
    std::unique_ptr<CIODarstellungen> m_pIODarstellungen;
    std::unique_ptr<CAuswertung> m_pAuswertung;
    std::unique_ptr<CIOAuswertungen> m_pIOAuswertungen;
    std::unique_ptr<CSortFilter> m_pSortFilter;
    std::unique_ptr<CIOSortFilter> m_pIOSortFilter;
    std::unique_ptr<CBerFilter> m_pBerFilter;
    std::unique_ptr<CIOBerFilter> m_pIOBerFilter;
    std::unique_ptr<CSuchFilter> m_pSuchFilter;
    std::unique_ptr<CIOSuchFilter> m_pIOSuchFilter;
    std::unique_ptr<CAttrFilter> m_pAttrFilter;
    std::unique_ptr<CIOAttrFilter> m_pIOAttrFilter;
};
