/*
 * Works out the base set that a newly chosen overview list shows.
 */
#include "ListViewState.h"

#include <cstdlib>

int CListViewState::ChooseOverview(bool indented, int baseSet) {
    m_bIndented = indented;
    const bool listedSet = baseSet <= -2;
    return std::abs(indented && !listedSet ? baseSet : m_nRememberedBaseSet);
}
