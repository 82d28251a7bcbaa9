/*
 * Applies evaluations, stored layouts and filters to the address list and keeps the combo box and
 * the menus in step with them. A menu choice changes the working evaluation and passes it to
 * ApplyEvaluation, which reads the rows and then either applies the stored layout that the
 * evaluation names or sets up the columns in effect. The layout exists twice: as the filters'
 * record and as the working copy m_listLayout, with TakeLayout and CollectLayout moving it between
 * them. The combo lists the evaluations, a separator and the layouts, so positions are computed
 * from the number of evaluations.
 */
#include "TesLayouts.h"

#include "AddressListModel.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "LogFontQt.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "SheetDocument.h"
#include "TesBerichtView.h"
#include "TesCommands.h"
#include "TesView.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/AdressCache.h"
#include "admin/IOUEinst.h"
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
#include "logon/IOLogIn.h"
#include "output/IOAFormate.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QSignalBlocker>
#include <QSplitter>

#include <array>
#include <cstdlib>

using namespace TesCommands;

CTesLayouts::CTesLayouts(std::unique_ptr<CLayoutsHost> host) : m_pHost(std::move(host)) {}

CTesLayouts::~CTesLayouts() = default;

namespace TesLayoutsLocal {

// The layout every user has when he stores none: the address number (hidden), the address
// code, field 5 and the fields 71 and 73.
const char* const kBuiltInSlots[] = {"001000", "002000", "005000", "071000", "073000"};
// Goes with kBuiltInSlots index by index: "001000" gets width 0 and "073000" gets 300. Slots past
// the end of this table get 0 in SelectStartLayout.
constexpr int kBuiltInWidths[] = {0, 100, 200, 250, 300};
// Its report shows the current address at once: the DIN 5008 block and all address fields on
// the left, the communication entries, attributes and notes on the right.
const char* const kBuiltInReportLeft = "12000000";
const char* const kBuiltInReportRight = "34500000";

constexpr int kComboSeparatorLength = 66;
constexpr int kDefaultSplit = 50;

// The first pane's share in whole percent, rounded down: sizes 300 and 500 give 30000 / 800 = 37.
// Two panes without any size would divide by zero, so they count as the even split, as does a
// missing splitter.
int SplitPercent(QSplitter* splitter) {
    if (!splitter || splitter->count() < 2)
        return kDefaultSplit;
    const QList<int> sizes = splitter->sizes();
    const int sum = std::abs(sizes.value(0)) + std::abs(sizes.value(1));
    if (sum == 0)
        return kDefaultSplit;
    return std::abs(sizes.value(0)) * 100 / sum;
}

// The submenus of "Filtern" by the kinds of UncheckFilterMenus.
int BaseOfKind(int kind) {
    // Kind 4 has no submenu here and falls to 0 like an unknown number.
    switch (kind) {
    case 0:
        return ID_SUCHFILTER_BASE;
    case 1:
        return ID_SORTFILTER_BASE;
    case 2:
        return ID_BERFILTER_BASE;
    case 3:
        return ID_ATTRFILTER_BASE;
    case 5:
        return ID_AUSWERTUNG_BASE;
    default:
        return 0;
    }
}

} // namespace TesLayoutsLocal

// Whether the evaluation's output is a layout of the table (not the built-in one).
bool CTesLayouts::NamesStoredLayout(const CAuswertung& evaluation) {
    // The reserved name is what SetUnsavedLayoutOutput writes after a column change. Such an
    // evaluation fails this test, so ApplyEvaluation keeps the columns in effect instead of
    // looking for a stored layout.
    return evaluation.OUTUSERNR != 0 &&
           StripBlanked(evaluation.OUTNAME) != CSheetDocument::kInternal;
}

// Reads the address numbers that the evaluation selects into the cache and fits the grid's row
// count and marks to them. The columns are left to the caller. When the logon or one of the
// filters is missing, the list stays as it is.
void CTesLayouts::RunSelection(CAuswertung& evaluation) {
    if (!m_pHost->IsLoggedOn() || !m_pHost->Cache() || !m_filters.IOEvaluations() ||
        !m_filters.SortFilter() || !m_filters.RangeFilter() || !m_filters.SearchFilter() ||
        !m_filters.AttrFilter())
        return;
    const QString sql =
        m_filters.BuildSelectSQL(m_pHost->LogIn(), evaluation, m_pHost->AddressKindNames());
    // The marks stay on the addresses that the list still shows, whatever their new rows; a
    // mark on a row of other addresses would make an output take the wrong ones.
    const QList<uint32_t> marked = m_pHost->ListModel().MarkedIds(m_pHost->Cache()->Ids());
    // The marks belong to rows, and this read changes which address a row holds. That is why they
    // were turned into address numbers before it.
    const int rows = m_pHost->Cache()->ReadIds(sql);
    m_pHost->SetRowCount(rows);
    // The logon left an administrator's counts to this list: a read of the whole stock gives
    // them (none read may as well be a failed read, so that is counted).
    if (CIOLogIn* logon = m_pHost->IOLogIn(); logon && logon->CountsOpen()) {
        const bool escape = m_pHost->LogIn()->EscapeBackslash == 1;
        // The row count serves as the total only when the statement reads the whole table and gave
        // rows; in each other case -1 is passed.
        logon->SettleCounts(rows > 0 && CAdressCache::ListsWholeTable(sql, escape) ? rows : -1);
    }
    // The old marks go before the new row count is set, then the addresses are marked at their new
    // rows. An address marked in row 7 that now stands in row 2 is marked in row 2; one that has
    // left the list loses its mark.
    m_pHost->ListModel().ClearMarks();
    m_pHost->ListModel().SetRowCount(rows);
    m_pHost->ListModel().MarkIds(m_pHost->Cache()->Ids(), marked);
}

// Makes the evaluation's selection the content of the list: rows first, then the columns, since
// these are laid out for the rows just read. Outside the logon start it also reloads the menus,
// which refills the combo with nothing selected; a caller that wants an entry shown or checked has
// to set it afterwards.
void CTesLayouts::ApplyEvaluation(CAuswertung& evaluation) {
    if (!m_pHost->IsLoggedOn() || m_pHost->WasLoggedOff())
        return;
    if (m_pHost->InfoFrame())
        m_pHost->InfoFrame()->ResetSameButtons();
    CWaitCursor wait;
    m_pHost->ClearCurrentRowMark();
    m_pHost->ListModel().ClearInteriors();

    RunSelection(evaluation);

    // OUTART 1 means that the output is a layout; OUTUSERNR and OUTNAME then say whose and which.
    if (evaluation.OUTART == 1 && NamesStoredLayout(evaluation)) {
        const QString name = StripBlanked(evaluation.OUTNAME);
        qsizetype found = -1;
        for (qsizetype i = 0; i < m_savedItems.Layouts().names.size(); ++i) {
            // The owners are kept unsigned but are signed in the evaluation. Cast back, 4294967295
            // becomes -1 and matches an owner of -1.
            if (int32_t(m_savedItems.Layouts().owners.value(i)) == evaluation.OUTUSERNR &&
                CSavedItemLists::ItemName(m_savedItems.Layouts().names[i]) == name) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            // Layouts follow the evaluations and one separator in the combo: with 3 evaluations
            // the layout at index 2 stands at 3 + 1 + 2 = 6. The entry must be selected before
            // ApplyDisplayLayout, which applies no layout while the combo has no selection.
            const int position = int(m_savedItems.Evaluations().names.size() + 1 + found);
            // The layout is applied whatever the combo showed before.
            SelectComboEntry(position);
            // Applied, the layout has set up the columns for the new rows and redrawn the list.
            if (!ApplyDisplayLayout(position)) {
                m_pHost->SetupListColumns();
                m_pHost->ListModel().Redraw();
            }
        } else {
            // The columns in effect, for the new rows (at the logon they are set up only here).
            m_pHost->SetupListColumns();
            m_pHost->ListModel().Redraw();
        }
    } else {
        // An evaluation whose output is an output format only selects here: running the
        // format belongs to the output commands, which are asked for by the user.
        m_pHost->SetupListColumns();
        m_pHost->ListModel().Redraw();
    }

    // Without a stored sort filter in the evaluation no column counts as sorted any longer.
    if (evaluation.SORTUSERNR == 0 ||
        StripBlanked(evaluation.SORTNAME) == CSheetDocument::kInternal)
        m_pHost->ForgetSortedColumn();

    if (!m_bLogonStart)
        ReloadFilterMenus();
    if (m_pHost->InfoFrame() && !m_bLogonStart)
        m_pHost->InfoFrame()->RefreshEvents(-1);
}

// Finds the evaluation and the layout to begin with and applies both. The layout is the one that
// the evaluation names, else the first match among the stored layouts, else the built-in one. The
// result is a position in the combo, or -1 when the evaluation that was read is not in the list or
// the logon's objects are missing.
int CTesLayouts::SelectStartLayout() {
    if (!m_pHost->IsLoggedOn() || !m_filters.IOEvaluations() || !m_filters.Evaluation() ||
        !m_filters.IOLayouts() || !m_filters.Layout())
        return -1;
    // Nothing of an earlier layout may show through: fonts and report halves are emptied, a '0'
    // being a free place in a half, and the grid loses its rows and columns.
    m_listLayout.listFont = LogFont();
    m_listLayout.reportFont = LogFont();
    m_listLayout.reportLeft = QStringLiteral("00000000");
    m_listLayout.reportRight = QStringLiteral("00000000");
    m_listLayout.reportLeftWidth = 120;
    m_pHost->ListModel().SetColCount(0);
    m_pHost->ListModel().SetRowCount(0);

    // Cleared only (owner 0 names no row, so nothing is sent): each way below reads the record
    // anew, and a read empties it first, found or not.
    m_filters.IOEvaluations()->Read(0, QString(), m_filters.Evaluation());

    // The evaluation to start with.
    const int32_t user = m_pHost->LogIn()->UserNr;
    // The profile is the name of the evaluation to start with. When it is blank, the name in text
    // 632 is looked for instead, and name stays empty, so that no layout is sought by it below.
    const QString profile = StripBlanked(m_pHost->LogIn()->Profil);
    QString name = profile;
    int notedPosition = -1;
    bool read = false;
    if (profile.isEmpty()) {
        name.clear();
        const QString standard = m_pHost->Msg(632);
        read =
            m_filters.IOEvaluations()->ReadFirst(user, -1, standard, m_filters.Evaluation()) == 1;
    } else {
        bool globalOnly = false;
        // The profile may carry a prefix. That of text 407 restricts the search to the global
        // evaluation; that of text 578 is only cut off, and the user's own evaluation still comes
        // first.
        if (name.startsWith(m_pHost->Msg(407))) {
            name = name.mid(m_pHost->Msg(407).size());
            globalOnly = true;
        } else if (name.startsWith(m_pHost->Msg(578))) {
            name = name.mid(m_pHost->Msg(578).size());
        }
        // The user's evaluation of the name before the global one.
        read = m_filters.IOEvaluations()->ReadFirst(globalOnly ? -1 : user, -1, name,
                                                    m_filters.Evaluation()) == 1;
        // The read may have fallen back to the global evaluation, so the owner in the record
        // decides which prefix the name has in the list: text 23 for the user's own, text 18
        // otherwise.
        const bool asUser = read && !globalOnly && m_filters.Evaluation()->USERNR == user;
        if (read) {
            const QString display = (asUser ? m_pHost->Msg(23) : m_pHost->Msg(18)) + name;
            // indexOf gives -1 for a name that is not listed. The evaluation is applied all the
            // same; only the returned position is then -1.
            notedPosition = int(m_savedItems.Evaluations().names.indexOf(display));
        }
    }

    // Its layout, when it names a stored one.
    bool settled = false;
    // Both conditions must hold: the output is a layout, and that layout can still be read.
    // Otherwise a substitute is sought below.
    if (read && m_filters.Evaluation()->OUTART == 1 &&
        m_filters.IOLayouts()->Read(m_filters.Evaluation()->OUTUSERNR,
                                    StripBlanked(m_filters.Evaluation()->OUTNAME),
                                    m_filters.Layout()) == 1) {
        // The working copy has to be filled before the fonts are applied. The list keeps the font
        // that the layout brought, while the report takes the one of the font settings if a row of
        // them exists.
        TakeLayout();
        ApplyListFont(false);
        ApplyReportFont(true);
        settled = true;
    }

    int result = -1;
    if (settled) {
        result = notedPosition;
    } else {
        // The order is the preference: the user's layout named like the evaluation, the global one
        // of that name, then the entries of text 24 and text 19. Without a name only the last two
        // are tried.
        QStringList wanted;
        if (!name.isEmpty())
            wanted << m_pHost->Msg(23) + name << m_pHost->Msg(18) + name;
        wanted << m_pHost->Msg(24) << m_pHost->Msg(19);
        qsizetype found = -1;
        for (const QString& display : wanted) {
            found = m_savedItems.Layouts().names.indexOf(display);
            if (found >= 0)
                break;
        }
        const int evaluations = int(m_savedItems.Evaluations().names.size());
        const int32_t owner = found >= 0 ? int32_t(m_savedItems.Layouts().owners.value(found)) : 0;
        const QString layoutName =
            found >= 0 ? CSavedItemLists::ItemName(m_savedItems.Layouts().names[found]) : QString();
        // A layout deleted since the list was read is no match.
        if (found >= 0 && m_filters.IOLayouts()->Read(owner, layoutName, m_filters.Layout()) == 1) {
            TakeLayout();
            // The evaluation now names the layout found, so the ApplyEvaluation at the end takes
            // it for the evaluation's own.
            m_filters.Evaluation()->OUTART = 1;
            m_filters.Evaluation()->OUTUSERNR = owner;
            m_filters.Evaluation()->SetOutName(layoutName);
            result = evaluations + 1 + int(found);
            // Selected first, because ApplyDisplayLayout leaves the layout alone while the combo
            // shows no entry.
            SelectComboEntry(result);
            // The evaluation below applies a stored layout itself, once its rows are read.
            if (!NamesStoredLayout(*m_filters.Evaluation()))
                ApplyDisplayLayout(result);
        } else {
            // Only the first five slots are filled. The rest become "000000", the empty slot at
            // which CListColumns::Read stops, so no column of a former layout remains.
            for (int i = 0; i < CListLayout::kSlots; ++i) {
                m_listLayout.columnSlots[size_t(i)] =
                    i < int(std::size(TesLayoutsLocal::kBuiltInSlots))
                        ? QString::fromLatin1(TesLayoutsLocal::kBuiltInSlots[i])
                        : QStringLiteral("000000");
                m_listLayout.columnWidths[size_t(i)] =
                    i < int(std::size(TesLayoutsLocal::kBuiltInWidths))
                        ? TesLayoutsLocal::kBuiltInWidths[i]
                        : 0;
            }
            const LogFont titleFont =
                CLogFontQt::FromQFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
            m_listLayout.listFont = titleFont;
            m_listLayout.reportFont = titleFont;
            // Nor does the colour of a former logon's layout stay.
            m_listLayout.listColor = Qt::black;
            m_listLayout.reportColor = Qt::black;
            m_listLayout.reportLeft = QString::fromLatin1(TesLayoutsLocal::kBuiltInReportLeft);
            m_listLayout.reportRight = QString::fromLatin1(TesLayoutsLocal::kBuiltInReportRight);
            // Owner 0 and the reserved name mark the record as a layout that is not stored in the
            // table.
            m_filters.Layout()->USERNR = 0;
            m_filters.Layout()->BEZ = CSheetDocument::kInternal;
            // The record is filled from the working copy before the fonts are applied, since
            // ApplyListFont and ApplyReportFont take the colours from the record and would
            // otherwise bring back those it held before.
            CollectLayout();
            SelectComboEntry(-1);
            ApplyListFont(false);
            ApplyReportFont(true);
            // This is the separator's position: with 3 evaluations at 0 to 2 it is 3, which stands
            // for neither an evaluation nor a stored layout.
            result = evaluations;
        }
    }

    m_pHost->ForgetSortedColumn();
    m_pHost->SetCurrentRow(0);
    // Noted before the evaluation is applied, as the base set that the logon started with.
    m_nStartBaseSet = m_filters.Evaluation()->FILTERART;
    // The columns are set up once, by the evaluation, when its selection has given the rows:
    // set up here they would be laid out on an empty list and again a moment later.
    ApplyEvaluation(*m_filters.Evaluation());
    return result;
}

// The flag keeps ApplyEvaluation from reloading the menus and refreshing the events during the
// start. It must be taken back before any later choice, or the menus would no longer follow.
int CTesLayouts::SelectStartLayoutAtLogon() {
    m_bLogonStart = true;
    const int startEntry = SelectStartLayout();
    m_bLogonStart = false;
    return startEntry;
}

// Applies the combo entry at this position. True only when a stored layout was applied, with
// columns set up and list redrawn; on false ApplyEvaluation does both itself. An evaluation's
// entry also gives false, because it is passed on to ChooseEvaluation.
bool CTesLayouts::ApplyDisplayLayout(int position) {
    if (!m_pHost->IsLoggedOn() || position < 0 || position >= m_savedItems.ComboList().size())
        return false;
    const int evaluations = int(m_savedItems.Evaluations().names.size());
    if (position < evaluations) {
        // Menu ids start one above their base, so position 0 is ID_AUSWERTUNG_BASE + 1.
        ChooseEvaluation(ID_AUSWERTUNG_BASE + 1 + position);
        // Applying the evaluation has refilled the combo without a selection, so the entry is
        // selected again.
        SelectComboEntry(position);
        return false;
    }
    QComboBox* combo = m_pHost->Frame() ? m_pHost->Frame()->LayoutCombo() : nullptr;
    // A combo without a selection means that no layout is chosen; only the address sheet then
    // follows the current address.
    if (combo && combo->currentIndex() < 0) {
        m_pHost->RetargetAddressSheet(m_pHost->CurrentTesNr());
        return false;
    }
    // With 3 evaluations position 4 is layout 0, and the separator at position 3 gives -1, which
    // the next test turns away.
    const int i = position - evaluations - 1;
    if (i < 0 || i >= m_savedItems.Layouts().names.size() || !m_filters.IOLayouts() ||
        !m_filters.Layout())
        return false;

    const int32_t owner = int32_t(m_savedItems.Layouts().owners.value(i));
    const QString name = CSavedItemLists::ItemName(m_savedItems.Layouts().names[i]);
    // A layout deleted since the list was read leaves the list as it is.
    CDarstellung layout;
    // Read into a local record, because a read empties its record first: a failed one would
    // otherwise wipe the layout in force.
    if (m_filters.IOLayouts()->Read(owner, name, &layout) != 1)
        return false;
    CAddressListModel& grid = m_pHost->ListModel();
    // The sorted column belongs to the old columns, so its colour goes before the new ones are
    // taken over.
    m_pHost->ClearSortedColumn();
    *m_filters.Layout() = layout;
    TakeLayout();
    if (m_filters.Evaluation()) {
        // The evaluation notes the layout as its output, so the next ApplyEvaluation applies the
        // same one again.
        m_filters.Evaluation()->OUTART = 1;
        m_filters.Evaluation()->SetOutName(name);
        m_filters.Evaluation()->OUTUSERNR = owner;
    }
    // The grid stays locked while style, font and columns change one after the other, and is
    // redrawn once at the end. The style is reset before ApplyListFont sets the layout's font and
    // colour.
    grid.SetLocked(true);
    grid.ResetStandardStyle();
    if (m_pHost->Frame() && m_pHost->Frame()->InnerSplitter()) {
        // Rows of the older table have no split; they get the even one.
        int split = m_filters.Layout()->FENSTERTEILER;
        if (split < 1 || split > 100)
            split = TesLayoutsLocal::kDefaultSplit;
        QWidget* client = m_pHost->Frame()->centralWidget();
        // Whole hundredths of the width: 1250 pixels give a unit of 12, and a split of 30 gives
        // 360 and 840. The splitter spreads the 50 pixels left over in proportion.
        const int unit = (client ? client->width() : m_pHost->Frame()->width()) / 100;
        m_pHost->Frame()->InnerSplitter()->setSizes({unit * split, unit * (100 - split)});
    }
    ApplyListFont(false);
    m_pHost->SetupListColumns();
    SelectComboEntry(position);
    ApplyReportFont(false);
    m_pHost->RetargetAddressSheet(m_pHost->CurrentTesNr());
    grid.SetLocked(false);
    grid.Redraw();
    return true;
}

// Shows an entry without applying it: the blocker holds back the combo's signals. A position
// outside the combo clears the selection.
void CTesLayouts::SelectComboEntry(int position) {
    QComboBox* combo = m_pHost->Frame() ? m_pHost->Frame()->LayoutCombo() : nullptr;
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
}

// Builds the combo's texts from the saved lists and leaves nothing selected. ComboList is filled
// even without a window, since ApplyDisplayLayout checks its position against that list.
void CTesLayouts::FillLayoutCombo() {
    m_savedItems.ComboList().clear();
    const QString evaluationMark =
        m_pHost->Texts() ? m_pHost->Texts()->GetDlgText6(215) : QString();
    const QString layoutMark = m_pHost->Texts() ? m_pHost->Texts()->GetDlgText6(216) : QString();
    for (const QString& display : m_savedItems.Evaluations().names)
        m_savedItems.ComboList() << evaluationMark + QLatin1Char(' ') +
                                        CSavedItemLists::ItemName(display);
    // The separator is added even when there are no evaluations, so the first layout always stands
    // at the number of evaluations plus one; with none that is position 1.
    m_savedItems.ComboList() << QString(TesLayoutsLocal::kComboSeparatorLength, QLatin1Char('-'));
    for (const QString& display : m_savedItems.Layouts().names)
        m_savedItems.ComboList() << layoutMark + QLatin1Char(' ') +
                                        CSavedItemLists::ItemName(display);

    QComboBox* combo = m_pHost->Frame() ? m_pHost->Frame()->LayoutCombo() : nullptr;
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->setEnabled(true);
    combo->clear();
    combo->addItems(m_savedItems.ComboList());
    combo->setCurrentIndex(-1);
}

// Keeps the selection by position and not by name, so it fits only while the order of the saved
// lists is unchanged.
void CTesLayouts::RefillLayoutCombo() {
    QComboBox* combo = m_pHost->Frame() ? m_pHost->Frame()->LayoutCombo() : nullptr;
    const int selected = combo ? combo->currentIndex() : -1;
    FillLayoutCombo();
    if (combo && selected >= 0 && selected < combo->count())
        combo->setCurrentIndex(selected);
}

// Writes the working copy into the layout record, together with the window's present division in
// percent.
void CTesLayouts::CollectLayout() {
    if (!m_filters.Layout())
        return;
    m_listLayout.CollectInto(*m_filters.Layout(),
                             TesLayoutsLocal::SplitPercent(
                                 m_pHost->Frame() ? m_pHost->Frame()->InnerSplitter() : nullptr));
}

// The opposite of CollectLayout: the record goes into the working copy, and changes there that
// were not collected are lost.
void CTesLayouts::TakeLayout() {
    if (!m_filters.Layout())
        return;
    m_listLayout.Take(*m_filters.Layout());
}

namespace TesLayoutsLocal {

// The user's row of the per-user settings, else the global one; false when neither exists.
bool ReadFontSettings(CIOLogIn* ioLogIn, CLogIn* login, CUEinst* settings) {
    if (!ioLogIn || !login)
        return false;
    // While the program starts, the rows the logon read moments ago.
    if (const CIOLogIn::KeptSettings* kept = ioLogIn->LogonSettings()) {
        // The logon's answer is final, even when it found neither row: the table is not asked
        // again.
        if (kept->userFound || kept->globalFound)
            *settings = kept->userFound ? kept->user : kept->global;
        return kept->userFound || kept->globalFound;
    }
    CIOUEinst table(ioLogIn->GetDB1(), login);
    // The global row is read only when the user has no row of his own.
    return table.Read(login->UserNr, settings) || table.Read(CUEinst::GlobalRow, settings);
}

} // namespace TesLayoutsLocal

// Gives the grid the list's font and colour. With fromSettings the font of the settings replaces
// the layout's, if a row exists; without one the layout's font stays. The colour comes from the
// layout record either way.
void CTesLayouts::ApplyListFont(bool fromSettings) {
    CUEinst settings;
    if (fromSettings && m_pHost->IsLoggedOn() &&
        TesLayoutsLocal::ReadFontSettings(m_pHost->IOLogIn(), m_pHost->LogIn(), &settings)) {
        // Emptied first, so that no attribute of the layout's font mixes with that of the
        // settings.
        m_listLayout.listFont = LogFont();
        CIOUEinst::RowToLogFonts(settings, &m_listLayout.listFont, nullptr);
    }
    if (m_filters.Layout())
        m_listLayout.listColor = CLogFontQt::ToQColor(m_filters.Layout()->LFCOLOR);
    m_pHost->ListModel().SetStandardFont(CLogFontQt::ToQFont(m_listLayout.listFont));
    m_pHost->ListModel().SetTextColour(m_listLayout.listColor);
}

// Works like ApplyListFont for the report, but needs a logon in any case. Font and colour are kept
// in the working copy even when no report view is open.
void CTesLayouts::ApplyReportFont(bool fromSettings) {
    if (!m_pHost->IsLoggedOn())
        return;
    CUEinst settings;
    if (fromSettings &&
        TesLayoutsLocal::ReadFontSettings(m_pHost->IOLogIn(), m_pHost->LogIn(), &settings)) {
        m_listLayout.reportFont = LogFont();
        CIOUEinst::RowToLogFonts(settings, nullptr, &m_listLayout.reportFont);
    }
    if (m_filters.Layout())
        m_listLayout.reportColor = CLogFontQt::ToQColor(m_filters.Layout()->BFCOLOR);
    // The report view reads colour and column width from the document when it shows a report;
    // the font is its own, for the screen and its prints.
    if (CTesBerichtView* view =
            m_pHost->ReportFrame() ? m_pHost->ReportFrame()->ReportView() : nullptr) {
        // A font without a face name is not passed on; the view keeps the one it has.
        if (!m_listLayout.reportFont.lfFaceName.trimmed().isEmpty())
            view->SetReportFont(CLogFontQt::ToQFont(m_listLayout.reportFont));
    }
}

// The order of this list is a contract: AddFilterMenuLists queues its statements in it and
// ReloadFilterMenus takes the results back in it. Null tables are left out on both sides alike.
QList<QPair<CStoredSettingsTable*, int>> CTesLayouts::FilterMenuTables() {
    QList<QPair<CStoredSettingsTable*, int>> tables;
    const auto add = [&tables](CStoredSettingsTable* table, int baseId) {
        if (table)
            tables.append({table, baseId});
    };
    add(m_filters.IOSearchFilter(), ID_SUCHFILTER_BASE);
    add(m_filters.IOSortFilter(), ID_SORTFILTER_BASE);
    add(m_filters.IORangeFilter(), ID_BERFILTER_BASE);
    add(m_filters.IOAttrFilter(), ID_ATTRFILTER_BASE);
    add(m_filters.IOLayouts(), ID_DARSTELLUNG_BASE);
    add(m_filters.IOEvaluations(), ID_AUSWERTUNG_BASE);
    return tables;
}

// Queues the menus' lists in a shared batch and returns the index of its first one, which the
// caller hands to ReloadFilterMenus once the batch is read. In a batch that already holds 2 lists,
// six tables take 2 to 7 and the output formats take 8.
int CTesLayouts::AddFilterMenuLists(CListBatch& batch) {
    const int first = int(batch.Size());
    if (!m_pHost->IsLoggedOn() || !m_pHost->LogIn())
        return first;
    for (const auto& [table, baseId] : FilterMenuTables())
        batch.Add(table->NamesList(*m_pHost->LogIn()));
    if (m_pHost->OutputFormatTable())
        batch.Add(m_pHost->OutputFormatTable()->KindsList());
    return first;
}

// Fills all saved lists anew, either from the results of a batch, beginning at index first, or
// with statements of its own. The names and owners held before are dropped, and so is the combo's
// selection.
void CTesLayouts::ReloadFilterMenus(const CListBatch* read, int first) {
    if (!m_pHost->IsLoggedOn() || !m_pHost->LogIn())
        return;
    CWaitCursor wait;
    const CLogIn& login = *m_pHost->LogIn();
    // The six lists of saved settings from one statement.
    QList<QPair<CStoredSettingsTable*, CStoredSettingsTable::Names>> lists;
    for (const auto& [table, baseId] : FilterMenuTables()) {
        CSavedItemLists::Items& items = *m_savedItems.Of(baseId);
        items = CSavedItemLists::Items();
        // Pointers into the saved items are handed on here, so these items may not be moved or
        // replaced until the names have been taken.
        lists.append({table, {&items.owners, &items.names}});
    }
    if (read) {
        // Each table uses up one result, so that first then points to the output formats, which
        // were queued last.
        for (const auto& [table, names] : lists)
            table->TakeNames(login, read->Rows(first++), names);
    } else {
        CStoredSettingsTable::ListNamesOf(login, lists);
    }
    // The output formats' five lists from one read of their table.
    std::array<QStringList, CIOAFormate::Kinds> formats;
    // Without the table the five lists stay empty, and the menus below are emptied with them.
    if (m_pHost->OutputFormatTable()) {
        if (read)
            CIOAFormate::TakeKinds(read->Rows(first), &formats);
        else
            m_pHost->OutputFormatTable()->ListKinds(&formats);
    }
    const std::pair<int, int> kinds[] = {{ID_AUSGABEFORMAT_BASE, 0},
                                         {ID_ZWISCHENABLAGE_BASE, 1},
                                         {ID_DATEI_BASE, 2},
                                         {ID_ETIKETT_BASE, 3}};
    for (const auto& [baseId, kind] : kinds) {
        // Kinds 0 to 3 each have a menu; the fifth list, formats[4], goes to the host as the link
        // formats.
        CSavedItemLists::Items& items = *m_savedItems.Of(baseId);
        items = CSavedItemLists::Items();
        items.names = formats[kind];
    }
    if (m_pHost->OutputFormatTable())
        m_pHost->SetLinkFormatNames(formats[4]);
    // The submenus are built from these lists whenever they open.
    FillLayoutCombo();
}

// Renews the list of one output menu only. The numbers match the pairs in ReloadFilterMenus and
// have to change together with them; any other base id is ignored.
void CTesLayouts::ReloadOutputFormats(int baseId) {
    int kind = -1;
    switch (baseId) {
    case ID_ETIKETT_BASE:
        kind = 3;
        break;
    case ID_DATEI_BASE:
        kind = 2;
        break;
    case ID_ZWISCHENABLAGE_BASE:
        kind = 1;
        break;
    case ID_AUSGABEFORMAT_BASE:
        kind = 0;
        break;
    default:
        return;
    }
    // The list is emptied before the test, so without a logon it ends up empty.
    CSavedItemLists::Items* items = m_savedItems.Of(baseId);
    *items = CSavedItemLists::Items();
    if (m_pHost->IsLoggedOn() && m_pHost->OutputFormatTable())
        m_pHost->OutputFormatTable()->List(&items->names, kind);
}

const QStringList& CTesLayouts::SavedItemNames(int baseId) const {
    return m_savedItems.Names(baseId);
}

const QList<uint32_t>& CTesLayouts::SavedItemOwners(int baseId) const {
    return m_savedItems.Owners(baseId);
}

QString CTesLayouts::CheckedSavedItem(int baseId) const {
    return m_savedItems.Checked(baseId);
}

// Takes the check marks off the submenu of one kind, or off all five for -1. Any other number,
// such as 4, does nothing.
void CTesLayouts::UncheckFilterMenus(int kind) {
    const int kinds[] = {0, 1, 2, 3, 5};
    for (int k : kinds) {
        if (kind == -1 || kind == k)
            m_savedItems.Uncheck(TesLayoutsLocal::BaseOfKind(k));
    }
}

// The chosen filter becomes the only one in the evaluation's filter slots. The evaluation's own
// menu is unchecked too (kind 5), because the selection no longer matches a stored evaluation.
void CTesLayouts::ChooseSearchFilter(int id) {
    int32_t owner = 0;
    QString name;
    if (!m_filters.Evaluation() || !m_savedItems.At(ID_SUCHFILTER_BASE, id, &owner, &name))
        return;
    m_filters.Evaluation()->SetOnly(CAuswertung::kFilterSlots, owner, name);
    // Search and range filters share the same slots; FILTERART says which kind they hold, 0 here
    // and 1 in ChooseRangeFilter.
    m_filters.Evaluation()->FILTERART = 0;
    UncheckFilterMenus(0);
    UncheckFilterMenus(5);
    ApplyEvaluation(*m_filters.Evaluation());
}

// Only the order changes: the filter and attribute slots of the evaluation stay in force.
void CTesLayouts::ChooseSortFilter(int id) {
    int32_t owner = 0;
    QString name;
    if (!m_filters.Evaluation() || !m_savedItems.At(ID_SORTFILTER_BASE, id, &owner, &name))
        return;
    m_filters.Evaluation()->SORTNAME = name;
    m_filters.Evaluation()->SORTUSERNR = owner;
    UncheckFilterMenus(1);
    UncheckFilterMenus(5);
    // The order is the filter's now, not the one of a header click.
    m_pHost->ClearSortedColumn();
    ApplyEvaluation(*m_filters.Evaluation());
}

void CTesLayouts::ChooseRangeFilter(int id) {
    int32_t owner = 0;
    QString name;
    if (!m_filters.Evaluation() || !m_savedItems.At(ID_BERFILTER_BASE, id, &owner, &name))
        return;
    m_filters.Evaluation()->SetOnly(CAuswertung::kFilterSlots, owner, name);
    m_filters.Evaluation()->FILTERART = 1;
    UncheckFilterMenus(2);
    UncheckFilterMenus(5);
    ApplyEvaluation(*m_filters.Evaluation());
    // Checked after ApplyEvaluation, whose reload of the menus replaces this list's items.
    m_savedItems.Check(ID_BERFILTER_BASE, id);
}

// Attribute filters have slots of their own, so a search or range filter chosen before stays in
// force, and FILTERART is not touched.
void CTesLayouts::ChooseAttrFilter(int id) {
    int32_t owner = 0;
    QString name;
    if (!m_filters.Evaluation() || !m_savedItems.At(ID_ATTRFILTER_BASE, id, &owner, &name))
        return;
    m_filters.Evaluation()->SetOnly(CAuswertung::kAttrSlots, owner, name);
    UncheckFilterMenus(3);
    UncheckFilterMenus(5);
    m_savedItems.Check(ID_ATTRFILTER_BASE, id);
    ApplyEvaluation(*m_filters.Evaluation());
}

// The stored evaluation is read over the working one, so filters chosen one by one before are
// gone. Its menu entry is checked last, when the lists have been reloaded.
void CTesLayouts::ChooseEvaluation(int id) {
    int32_t owner = 0;
    QString name;
    if (!m_filters.IOEvaluations() || !m_filters.Evaluation() ||
        !m_savedItems.At(ID_AUSWERTUNG_BASE, id, &owner, &name))
        return;
    m_filters.IOEvaluations()->Read(owner, name, m_filters.Evaluation());
    ApplyEvaluation(*m_filters.Evaluation());
    UncheckFilterMenus(5);
    m_savedItems.Check(ID_AUSWERTUNG_BASE, id);
}

void CTesLayouts::ChooseLayout(int id) {
    const qsizetype i = id - (ID_DARSTELLUNG_BASE + 1);
    if (i < 0 || i >= m_savedItems.Layouts().names.size())
        return;
    // A name that is listed twice applies its first entry.
    const qsizetype first = m_savedItems.Layouts().names.indexOf(m_savedItems.Layouts().names[i]);
    // The position is that of the first entry with this name, and the check mark below goes to the
    // same one: if entries 2 and 5 have equal names, choosing 5 applies 2.
    const int position = int(m_savedItems.Evaluations().names.size() + 1 + first);
    SelectComboEntry(position);
    ApplyDisplayLayout(position);
    m_savedItems.SetChecked(ID_DARSTELLUNG_BASE, m_savedItems.Layouts().names[first]);
    UncheckFilterMenus(5);
}

// Back to the list without filters, with the check marks taken off all five submenus.
void CTesLayouts::SwitchFiltersOff() {
    if (!m_filters.IOEvaluations() || !m_filters.Evaluation())
        return;
    // No stored evaluation has owner 0: the read leaves the plain defaults.
    m_filters.IOEvaluations()->Read(0, QString(), m_filters.Evaluation());
    ApplyEvaluation(*m_filters.Evaluation());
    UncheckFilterMenus(-1);
}

// Applies a layout known by owner and name, as if it were picked in the combo. Without a match in
// the saved list nothing happens.
void CTesLayouts::ApplyStoredLayout(int32_t owner, const QString& name) {
    for (qsizetype i = 0; i < m_savedItems.Layouts().names.size(); ++i) {
        if (int32_t(m_savedItems.Layouts().owners.value(i)) == owner &&
            CSavedItemLists::ItemName(m_savedItems.Layouts().names[i]) == name) {
            const int position = int(m_savedItems.Evaluations().names.size() + 1 + i);
            SelectComboEntry(position);
            ApplyDisplayLayout(position);
            return;
        }
    }
}

// Puts a change of the column slots into effect. From then on the list matches no stored layout:
// the combo loses its selection, and the evaluation gets the reserved output name, so later
// selections keep these columns.
void CTesLayouts::ApplyColumnChange() {
    if (!m_pHost->IsLoggedOn())
        return;
    if (m_pHost->Cache())
        m_pHost->Cache()->Invalidate();
    m_pHost->SetupListColumns();
    m_pHost->ListModel().SetLocked(false);
    m_pHost->ListModel().Redraw();
    SelectComboEntry(-1);
    SetUnsavedLayoutOutput();
}

// Marks the output as the layout in effect, which no row of the table holds; NamesStoredLayout
// then answers false.
void CTesLayouts::SetUnsavedLayoutOutput() {
    if (!m_filters.Evaluation())
        return;
    m_filters.Evaluation()->OUTART = 1;
    m_filters.Evaluation()->OUTNAME = CSheetDocument::kInternal;
    m_filters.Evaluation()->OUTUSERNR = CSheetDocument::kInternalUser;
}

// Takes the widths that the user has dragged in the view into the working copy and the grid's
// parameters.
void CTesLayouts::TakeListLayout() {
    CTesView* view = m_pHost->ListView();
    if (!m_pHost->IsLoggedOn() || !view)
        return;
    CAddressListModel& grid = m_pHost->ListModel();
    grid.SetLocked(true);
    // Grid columns count from 1, view columns and slots from 0. The second limit keeps the index
    // within the slots of the working copy.
    for (int c = 1; c <= m_pHost->ColumnCount() && c <= CListLayout::kSlots; ++c) {
        // A hidden column is stored as width 0, not with the width it had when last shown.
        const int width = view->isColumnHidden(c - 1) ? 0 : view->columnWidth(c - 1);
        m_listLayout.columnWidths[size_t(c - 1)] = width;
        grid.SetColumnWidth(c, width);
    }
    grid.SetLocked(false);
}

// Takes the section out of whichever half shows it, or else puts it into the half asked for.
// Digits from 1 up are sections; 0 would be mistaken for a free place.
void CTesLayouts::ToggleReportSection(int digit, bool leftHalf) {
    const QChar d = QChar(u'0' + digit);
    const auto remove = [d](QString& text) {
        if (!text.contains(d))
            return false;
        // Later sections move up and a free place is added at the end: "34500000" without 4
        // becomes "35000000".
        text.remove(d);
        text += QLatin1Char('0');
        return true;
    };
    // The right half is searched only when the left one does not have the section.
    if (!remove(m_listLayout.reportLeft) && !remove(m_listLayout.reportRight)) {
        QString& half = leftHalf ? m_listLayout.reportLeft : m_listLayout.reportRight;
        // The first free place takes the digit: 3 turns "12000000" into "12300000". A half without
        // a free place stays as it is.
        const qsizetype free = half.indexOf(QLatin1Char('0'));
        if (free >= 0)
            half[free] = d;
    }
    // The report no longer matches a stored layout.
    if (QComboBox* combo = m_pHost->Frame() ? m_pHost->Frame()->LayoutCombo() : nullptr)
        combo->setCurrentIndex(-1);
}
