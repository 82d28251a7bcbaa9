/*
 * Maps a submenu's base id to one of ten item lists and turns command ids into entries of that
 * list. Names, Owners, At and Check go through Of, so an unknown base id yields an empty list,
 * false or no change. Check marks are kept apart from the lists, by display name.
 */
#include "SavedItemLists.h"

#include "TesCommands.h"

const CSavedItemLists::Items* CSavedItemLists::Of(int baseId) const {
    return const_cast<CSavedItemLists*>(this)->Of(baseId);
}

CSavedItemLists::Items* CSavedItemLists::Of(int baseId) {
    switch (baseId) {
    case TesCommands::ID_DARSTELLUNG_BASE:
        return &m_layouts;
    case TesCommands::ID_AUSWERTUNG_BASE:
        return &m_evaluations;
    case TesCommands::ID_SUCHFILTER_BASE:
        return &m_searchFilters;
    case TesCommands::ID_BERFILTER_BASE:
        return &m_rangeFilters;
    case TesCommands::ID_ATTRFILTER_BASE:
        return &m_attrFilters;
    case TesCommands::ID_SORTFILTER_BASE:
        return &m_sortFilters;
    case TesCommands::ID_ETIKETT_BASE:
        return &m_labelFormats;
    case TesCommands::ID_DATEI_BASE:
        return &m_fileFormats;
    case TesCommands::ID_ZWISCHENABLAGE_BASE:
        return &m_clipboardFormats;
    case TesCommands::ID_AUSGABEFORMAT_BASE:
        return &m_outputFormats;
    default:
        return nullptr;
    }
}

const QStringList& CSavedItemLists::Names(int baseId) const {
    // Static, since the caller gets a reference that must outlive the call.
    static const QStringList none;
    const Items* items = Of(baseId);
    return items ? items->names : none;
}

const QList<uint32_t>& CSavedItemLists::Owners(int baseId) const {
    static const QList<uint32_t> none;
    const Items* items = Of(baseId);
    return items ? items->owners : none;
}

bool CSavedItemLists::At(int baseId, int id, int32_t* owner, QString* name) const {
    const Items* items = Of(baseId);
    // The first item has id base + 1: base + 3 gives index 2, the base itself -1, which is
    // refused.
    const qsizetype i = id - (baseId + 1);
    if (!items || i < 0 || i >= items->names.size())
        return false;
    *owner = int32_t(items->owners.value(i));
    *name = ItemName(items->names[i]);
    return true;
}

QString CSavedItemLists::ItemName(const QString& displayName) {
    // Only the first colon cuts, and one blank after it goes: "A: B: C" becomes "B: C".
    const qsizetype colon = displayName.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return displayName;
    QString name = displayName.mid(colon + 1);
    if (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    return name;
}

void CSavedItemLists::Check(int baseId, int id) {
    const Items* items = Of(baseId);
    const qsizetype i = id - (baseId + 1);
    // Replaces the submenu's earlier mark; a name, unlike an index, still fits after the list is
    // reordered.
    if (items && i >= 0 && i < items->names.size())
        m_checked[baseId] = items->names[i];
}
