#pragma once
// What the main window shows of the list besides the collection pool: the plain or the indented
// overview list, the base set that an overview list goes back to, and the checked division of
// the window into list and report.

class CListViewState {
public:
    // The indented overview list is chosen.
    bool Indented() const { return m_bIndented; }
    // The checked division command of the main window; 0 until one is chosen.
    int Division() const { return m_nDivision; }
    void SetDivision(int id) { m_nDivision = id; }
    // The collection pool is chosen over the base set in force (FILTERART), which is remembered
    // whatever it is, the pool's own (-1) too: an overview list then takes its absolute value.
    void EnterPool(int baseSet) {
        m_bIndented = false;
        m_nRememberedBaseSet = baseSet;
    }
    // The follow-ups or a campaign's recipients are shown instead of the base set in force.
    void RememberBaseSet(int baseSet) { m_nRememberedBaseSet = baseSet; }
    // An overview list is chosen while the base set is in force: the base set it shows. The
    // follow-ups (-2) and a campaign's recipients (below -2) are left like the pool, for the
    // base set kept before.
    int ChooseOverview(bool indented, int baseSet);

private:
    bool m_bIndented = false;
    // FILTERART of the evaluation when the collection pool or a campaign's recipients were last
    // shown instead of a base set.
    int m_nRememberedBaseSet = 0;
    int m_nDivision = 0;
};
