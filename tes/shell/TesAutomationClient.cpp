#include "TesAutomationClient.h"

#include "DialogResults.h"
#include "DlgAdressSuche.h"
#include "DlgUeberblick.h"
#include "LogIn.h"
#include "OdbcResult.h"
#include "TesCommands.h"
#include "filters/Auswertung.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOBerFilter.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

using namespace TesCommands;

namespace TesAutomationClientLocal {

// The main window makes way while a picking dialog is open and comes back as it was: the
// outside program's user sees the dialog, and afterwards his own windows as he left them.
class AsideWhileOpen {
public:
    explicit AsideWhileOpen(QWidget* window) : m_window(window) {
        if (!m_window || !m_window->isVisible())
            return;
        m_state = m_window->windowState();
        m_restore = true;
        m_window->showMinimized();
    }
    ~AsideWhileOpen() {
        if (!m_restore || !m_window)
            return;
        m_window->setWindowState(m_state);
        m_window->show();
    }
    AsideWhileOpen(const AsideWhileOpen&) = delete;
    AsideWhileOpen& operator=(const AsideWhileOpen&) = delete;

private:
    QPointer<QWidget> m_window;
    Qt::WindowStates m_state;
    bool m_restore = false;
};

// The format an output without a choice runs, and the kind it runs in.
const QString kDefaultOutputFormat = QStringLiteral("INTERNES AF");
const QString kDefaultOutputKind = QStringLiteral("C");

// The kinds of UncheckFilterMenus.
constexpr int kSearchMenu = 0, kRangeMenu = 2, kAttrMenu = 3;

// The Ausgabe submenu of an output kind letter; 0 for any other text.
int OutputBaseOfKind(const QString& kind) {
    if (kind == QLatin1String("C"))
        return ID_ZWISCHENABLAGE_BASE;
    if (kind == QLatin1String("E"))
        return ID_ETIKETT_BASE;
    if (kind == QLatin1String("D"))
        return ID_DATEI_BASE;
    return 0;
}

// The owner of the first stored filter of the name among those the user may see, when it is
// the one asked for: the user's own or a global one. -1 otherwise.
bool FindOwnedFilter(CStoredSettingsTable& table, const CLogIn& login, const QString& name,
                     bool own, int32_t* owner) {
    QList<uint32_t> owners;
    QStringList names;
    // An incomplete list is no answer: the table has reported its error.
    if (!OdbcResult::NoData(table.FilteredList(login, &owners, &names)))
        return false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (StripBlanked(names[i]) != name)
            continue;
        // Only the first row of the name counts, even when a later one would pass.
        const int32_t found = int32_t(owners.value(i));
        if (found != (own ? login.UserNr : -1))
            return false;
        *owner = found;
        return true;
    }
    return false;
}

// Puts the filter into the first free slot of the kind (its number 1 to 5, 0 when none is
// free), or makes it the only one (1).
long PutIntoSlots(CAuswertung& evaluation, const CAuswertung::Slots& kind, int32_t owner,
                  const QString& name, bool add) {
    if (!add) {
        evaluation.SetOnly(kind, owner, name);
        return 1;
    }
    for (size_t i = 0; i < kind.size(); ++i) {
        if (!StripBlanked(evaluation.*kind[i].name).isEmpty())
            continue;
        evaluation.*kind[i].owner = owner;
        evaluation.*kind[i].name = name;
        return long(i + 1);
    }
    return 0;
}

// The shared slots hold filters of the other kind than a search (0) or range (1) filter.
// Empty slots take either kind, which they are then read as.
bool OtherKindInForce(const CAuswertung& evaluation, int filterArt) {
    if (evaluation.FILTERART != (filterArt == 0 ? 1 : 0))
        return false;
    const CAuswertung::Slots& kind = CAuswertung::kFilterSlots;
    return std::any_of(kind.begin(), kind.end(), [&](const CAuswertung::SlotFields& slot) {
        return !StripBlanked(evaluation.*slot.name).isEmpty();
    });
}

} // namespace TesAutomationClientLocal

using namespace TesAutomationClientLocal;

bool CTesAutomationClient::AnzeigenListe() {
    if (!m_doc.IsLoggedOn() || !m_doc.ListModel())
        return false;
    CDlgUeberblick dialog;
    dialog.m_pDoc = &m_pick;
    const AsideWhileOpen aside(m_doc.MainWindow());
    return dialog.DoModal() == IDOK;
}

bool CTesAutomationClient::AnzeigenSuchmaske() {
    if (!m_doc.IsLoggedOn() || !m_doc.LogIn() || !m_doc.IOLogIn())
        return false;
    CDlgAdressSuche dialog;
    dialog.m_pDoc = &m_pick;
    const AsideWhileOpen aside(m_doc.MainWindow());
    return dialog.DoModal() == IDOK;
}

bool CTesAutomationClient::SetzeAusgabeformat(const QString& name, const QString& kind) {
    const QString chosenKind = kind.toUpper();
    if (!m_doc.IsLoggedOn())
        return false;
    const int base = OutputBaseOfKind(chosenKind);
    if (base == 0 || m_doc.OutputFormatId(base, name) == 0)
        return false;
    m_strAusgabeformat = name;
    m_strAusgabeart = chosenKind;
    return true;
}

bool CTesAutomationClient::Ausgeben() {
    QString name = m_strAusgabeformat;
    QString kind = m_strAusgabeart;
    if (name.isEmpty()) {
        name = kDefaultOutputFormat;
        kind = kDefaultOutputKind;
    } else if (kind.isEmpty()) {
        kind = kDefaultOutputKind;
    }
    if (!m_doc.IsLoggedOn())
        return false;
    const int base = OutputBaseOfKind(kind);
    const int id = base == 0 ? 0 : m_doc.OutputFormatId(base, name);
    if (id == 0)
        return false;
    // The menu's command with its state and right, as the user would choose it; the command
    // tells the user of its own problems.
    const CommandItem* found = Find(id);
    const CCommandMenus::State state =
        m_doc.CommandState(found ? *found : CommandItem{CommandItem::Command, id});
    if (!state.enabled || !state.allowed)
        return false;
    m_doc.OnCommand(id);
    // An administrator's logoff, found by the command, stops it before it runs.
    return m_doc.IsLoggedOn();
}

QString CTesAutomationClient::HoleAdressenstamm() {
    if (!m_doc.IsLoggedOn() || !m_doc.LogIn())
        return QString();
    return StripBlanked(m_doc.LogIn()->DSN);
}

long CTesAutomationClient::SetzeSortierfilter(const QString& name, bool own, bool reset) {
    if (!m_doc.IsLoggedOn() || !m_doc.IOSortFilter() || !m_doc.Evaluation())
        return -1;
    int32_t owner = 0;
    if (!FindOwnedFilter(*m_doc.IOSortFilter(), *m_doc.LogIn(), name, own, &owner))
        return -1;
    // The sort filters' submenu: usable while it is.
    if (!m_doc.CommandState({CommandItem::Command, ID_SORTFILTER_BASE + 1}).enabled)
        return 0;
    if (reset) {
        m_doc.Evaluation()->Clear(CAuswertung::kFilterSlots);
        m_doc.Evaluation()->Clear(CAuswertung::kAttrSlots);
        m_doc.UncheckFilterMenus(kSearchMenu);
        m_doc.UncheckFilterMenus(kRangeMenu);
        m_doc.UncheckFilterMenus(kAttrMenu);
    }
    m_doc.Evaluation()->SORTUSERNR = owner;
    m_doc.Evaluation()->SORTNAME = name;
    return 1;
}

long CTesAutomationClient::SetzeSuchfilter(const QString& name, bool own, bool reset, bool add) {
    if (!m_doc.IsLoggedOn() || !m_doc.IOSearchFilter() || !m_doc.Evaluation())
        return -1;
    int32_t owner = 0;
    if (!FindOwnedFilter(*m_doc.IOSearchFilter(), *m_doc.LogIn(), name, own, &owner))
        return -1;
    // Not while range filters are in force, nor where the menu offers no search filter (the
    // collection pool's list).
    if (OtherKindInForce(*m_doc.Evaluation(), 0) ||
        !m_doc.CommandState({CommandItem::Command, ID_SUCHFILTER_BASE + 1}).enabled)
        return 0;
    const bool switching = m_doc.Evaluation()->FILTERART == 1;
    const long result =
        PutIntoSlots(*m_doc.Evaluation(), CAuswertung::kFilterSlots, owner, name, add);
    if (!add || (switching && result > 0))
        m_doc.Evaluation()->FILTERART = 0;
    if (reset) {
        m_doc.Evaluation()->Clear(CAuswertung::kAttrSlots);
        m_doc.UncheckFilterMenus(kRangeMenu);
        m_doc.UncheckFilterMenus(kAttrMenu);
    }
    return result;
}

long CTesAutomationClient::SetzeBereichsfilter(const QString& name, bool own, bool reset,
                                               bool add) {
    if (!m_doc.IsLoggedOn() || !m_doc.IORangeFilter() || !m_doc.Evaluation())
        return -1;
    int32_t owner = 0;
    if (!FindOwnedFilter(*m_doc.IORangeFilter(), *m_doc.LogIn(), name, own, &owner))
        return -1;
    if (OtherKindInForce(*m_doc.Evaluation(), 1) ||
        !m_doc.CommandState({CommandItem::Command, ID_BERFILTER_BASE + 1}).enabled)
        return 0;
    const bool switching = m_doc.Evaluation()->FILTERART == 0;
    const long result =
        PutIntoSlots(*m_doc.Evaluation(), CAuswertung::kFilterSlots, owner, name, add);
    if (!add || (switching && result > 0))
        m_doc.Evaluation()->FILTERART = 1;
    if (reset) {
        m_doc.Evaluation()->Clear(CAuswertung::kAttrSlots);
        m_doc.UncheckFilterMenus(kSearchMenu);
        m_doc.UncheckFilterMenus(kAttrMenu);
    }
    return result;
}

long CTesAutomationClient::SetzeAttributsfilter(const QString& name, bool own, bool reset,
                                                bool add) {
    if (!m_doc.IsLoggedOn() || !m_doc.IOAttrFilter() || !m_doc.Evaluation())
        return -1;
    int32_t owner = 0;
    if (!FindOwnedFilter(*m_doc.IOAttrFilter(), *m_doc.LogIn(), name, own, &owner))
        return -1;
    if (!m_doc.CommandState({CommandItem::Command, ID_ATTRFILTER_BASE + 1}).enabled)
        return 0;
    const long result =
        PutIntoSlots(*m_doc.Evaluation(), CAuswertung::kAttrSlots, owner, name, add);
    if (reset) {
        m_doc.Evaluation()->Clear(CAuswertung::kFilterSlots);
        m_doc.UncheckFilterMenus(kSearchMenu);
        m_doc.UncheckFilterMenus(kRangeMenu);
    }
    return result;
}

bool CTesAutomationClient::Filtern() {
    if (!m_doc.IsLoggedOn() || !m_doc.Evaluation())
        return true;
    // No stored layout and no output format of the evaluation's own.
    m_doc.Evaluation()->OUTART = 1;
    m_doc.Evaluation()->OUTUSERNR = 0;
    m_doc.ApplyEvaluation(*m_doc.Evaluation());
    return true;
}
