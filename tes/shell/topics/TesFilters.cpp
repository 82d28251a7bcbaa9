/*
 * Holds a logon's working records and the table objects that fill them, and hands them together to
 * the builder of the selection statement. Create has to run before ReadDefaults, which uses the
 * objects without a test; after Reset the accessors give null until the next Create.
 */
#include "TesFilters.h"

#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"
#include "filters/BerFilter.h"
#include "filters/Darstellung.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"

CTesFilters::CTesFilters() = default;

CTesFilters::~CTesFilters() = default;

// The records start as constructed; values come with ReadDefaults or a later read. A second call
// replaces every object, so a pointer taken from an accessor before it no longer holds.
void CTesFilters::Create(CExDatabase* db) {
    m_pDarstellung = std::make_unique<CDarstellung>();
    m_pIODarstellungen = std::make_unique<CIODarstellungen>(db);
    m_pAuswertung = std::make_unique<CAuswertung>();
    m_pIOAuswertungen = std::make_unique<CIOAuswertungen>(db);
    m_pSortFilter = std::make_unique<CSortFilter>();
    m_pIOSortFilter = std::make_unique<CIOSortFilter>(db);
    m_pBerFilter = std::make_unique<CBerFilter>();
    m_pIOBerFilter = std::make_unique<CIOBerFilter>(db);
    m_pSuchFilter = std::make_unique<CSuchFilter>();
    m_pIOSuchFilter = std::make_unique<CIOSuchFilter>(db);
    m_pAttrFilter = std::make_unique<CAttrFilter>();
    m_pIOAttrFilter = std::make_unique<CIOAttrFilter>(db);
}

void CTesFilters::Reset() {
    m_pDarstellung.reset();
    m_pIODarstellungen.reset();
    m_pAuswertung.reset();
    m_pIOAuswertungen.reset();
    m_pSortFilter.reset();
    m_pIOSortFilter.reset();
    m_pBerFilter.reset();
    m_pIOBerFilter.reset();
    m_pSuchFilter.reset();
    m_pIOSuchFilter.reset();
    m_pAttrFilter.reset();
    m_pIOAttrFilter.reset();
}

// Each read fills its record in place, so pointers to the records stay valid.
void CTesFilters::ReadDefaults() {
    m_pIODarstellungen->Read(0, QString(), m_pDarstellung.get());
    m_pIOAuswertungen->Read(0, QString(), m_pAuswertung.get());
    m_pIOSortFilter->Read(0, QString(), m_pSortFilter.get());
    m_pIOBerFilter->Read(0, QString(), m_pBerFilter.get());
    m_pIOSuchFilter->Read(0, QString(), m_pSuchFilter.get());
    m_pIOAttrFilter->Read(0, QString(), m_pAttrFilter.get());
}

QString CTesFilters::BuildSelectSQL(CLogIn* login, const CAuswertung& evaluation,
                                    const QStringList& kindNames) const {
    // Outside a logon the result is an empty statement. The evaluation comes from the caller, so
    // only the objects used below are tested, not the own evaluation record.
    if (!m_pIOAuswertungen || !m_pSortFilter || !m_pBerFilter || !m_pSuchFilter || !m_pAttrFilter)
        return {};
    return m_pIOAuswertungen->BuildSelectSQL(login, evaluation, kindNames, *m_pSortFilter,
                                             *m_pBerFilter, *m_pSuchFilter, *m_pAttrFilter);
}
