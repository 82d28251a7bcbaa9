#include "TesDoc.h"

#include "AddressListModel.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "LogFontQt.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "TesBerichtView.h"
#include "TesCommands.h"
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

namespace TesDocLayoutsLocal {

// The layout every user has when he stores none: the address number (hidden), the address
// code, field 5 and the fields 71 and 73.
const char* const kBuiltInSlots[] = {"001000", "002000", "005000", "071000", "073000"};
constexpr int kBuiltInWidths[] = {0, 100, 200, 250, 300};
// Its report shows the current address at once: the DIN 5008 block and all address fields on
// the left, the communication entries, attributes and notes on the right.
const char* const kBuiltInReportLeft = "12000000";
const char* const kBuiltInReportRight = "34500000";

constexpr int kComboSeparatorLength = 66;
constexpr int kDefaultSplit = 50;

int SplitPercent(QSplitter* splitter) {
    if (!splitter || splitter->count() < 2)
        return kDefaultSplit;
    const QList<int> sizes = splitter->sizes();
    const int sum = std::abs(sizes.value(0)) + std::abs(sizes.value(1));
    if (sum == 0)
        return kDefaultSplit;
    return std::abs(sizes.value(0)) * 100 / sum;
}

} // namespace TesDocLayoutsLocal

void CTesDoc::RunSelection(CAuswertung& evaluation) {
    if (!m_bLoggedOn || !m_pLogon->Cache() || !m_filters.IOEvaluations() ||
        !m_filters.SortFilter() || !m_filters.RangeFilter() || !m_filters.SearchFilter() ||
        !m_filters.AttrFilter())
        return;
    const QString sql =
        m_filters.BuildSelectSQL(m_pLogIn.get(), evaluation, m_pFormatterDocument->kindNames);
    m_nRowCount = m_pLogon->Cache()->ReadIds(sql);
    // A mark names a row, and the rows now hold other addresses: a later output command must
    // not take them for the ones the user marked.
    m_pListModel->ClearMarks();
}

void CTesDoc::ApplyEvaluation(CAuswertung& evaluation) {
    if (!m_bLoggedOn || WasLoggedOff())
        return;
    if (m_pInfoFrame)
        m_pInfoFrame->ResetSameButtons();
    CWaitCursor wait;
    ClearCurrentRowMark();
    m_pListModel->ClearInteriors();

    RunSelection(evaluation);

    const bool stored = evaluation.OUTUSERNR != 0 && StripBlanked(evaluation.OUTNAME) != kInternal;
    if (evaluation.OUTART == 1 && stored) {
        const QString name = StripBlanked(evaluation.OUTNAME);
        qsizetype found = -1;
        for (qsizetype i = 0; i < m_savedItems.Layouts().names.size(); ++i) {
            if (int32_t(m_savedItems.Layouts().owners.value(i)) == evaluation.OUTUSERNR &&
                CSavedItemLists::ItemName(m_savedItems.Layouts().names[i]) == name) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            const int position = int(m_savedItems.Evaluations().names.size() + 1 + found);
            // The layout is applied whatever the combo showed before.
            SelectComboEntry(position);
            ApplyDisplayLayout(position);
            SetupListColumns();
            m_pListModel->Redraw();
        } else {
            m_pListModel->SetRowCount(m_nRowCount);
        }
    } else {
        // An evaluation whose output is an output format only selects here: running the
        // format belongs to the output commands, which are asked for by the user.
        SetupListColumns();
        m_pListModel->Redraw();
    }

    if (evaluation.SORTUSERNR == 0 || StripBlanked(evaluation.SORTNAME) == kInternal)
        m_nSortedColumn = 0;

    if (!m_bFilterMenusRead)
        ReloadFilterMenus();
    if (m_pInfoFrame)
        m_pInfoFrame->RefreshEvents(-1);
}

int CTesDoc::SelectStartLayout() {
    if (!m_bLoggedOn || !m_filters.IOEvaluations() || !m_filters.Evaluation() ||
        !m_filters.IOLayouts() || !m_filters.Layout())
        return -1;
    m_listLayout.listFont = LogFont();
    m_listLayout.reportFont = LogFont();
    m_listLayout.reportLeft = QStringLiteral("00000000");
    m_listLayout.reportRight = QStringLiteral("00000000");
    m_listLayout.reportLeftWidth = 120;
    m_pListModel->SetColCount(0);
    m_pListModel->SetRowCount(0);

    m_filters.IOEvaluations()->Read(-1, QString(), m_filters.Evaluation());

    // The evaluation to start with.
    const int32_t user = m_pLogIn->UserNr;
    const QString profile = StripBlanked(m_pLogIn->Profil);
    QString name = profile;
    int notedPosition = -1;
    bool read = false;
    if (profile.isEmpty()) {
        name.clear();
        const QString standard = Msg(632);
        read = m_filters.IOEvaluations()->Read(user, standard, m_filters.Evaluation()) == 1 ||
               m_filters.IOEvaluations()->Read(-1, standard, m_filters.Evaluation()) == 1;
    } else {
        bool globalOnly = false;
        if (name.startsWith(Msg(407))) {
            name = name.mid(Msg(407).size());
            globalOnly = true;
        } else if (name.startsWith(Msg(578))) {
            name = name.mid(Msg(578).size());
        }
        bool asUser = false;
        if (!globalOnly)
            asUser = read =
                m_filters.IOEvaluations()->Read(user, name, m_filters.Evaluation()) == 1;
        if (!read)
            read = m_filters.IOEvaluations()->Read(-1, name, m_filters.Evaluation()) == 1;
        if (read) {
            const QString display = (asUser ? Msg(23) : Msg(18)) + name;
            notedPosition = int(m_savedItems.Evaluations().names.indexOf(display));
        }
    }

    // Its layout, when it names a stored one.
    bool settled = false;
    if (read && m_filters.Evaluation()->OUTART == 1 &&
        m_filters.IOLayouts()->Read(m_filters.Evaluation()->OUTUSERNR,
                                    StripBlanked(m_filters.Evaluation()->OUTNAME),
                                    m_filters.Layout()) == 1) {
        TakeLayout();
        SetupListColumns();
        ApplyListFont(false);
        ApplyReportFont(true);
        settled = true;
    }

    int result = -1;
    if (settled) {
        result = notedPosition;
    } else {
        QStringList wanted;
        if (!name.isEmpty())
            wanted << Msg(23) + name << Msg(18) + name;
        wanted << Msg(24) << Msg(19);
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
            m_filters.Evaluation()->OUTART = 1;
            m_filters.Evaluation()->OUTUSERNR = owner;
            m_filters.Evaluation()->SetOutName(layoutName);
            result = evaluations + 1 + int(found);
            SelectComboEntry(result);
            ApplyDisplayLayout(result);
        } else {
            for (int i = 0; i < kSlots; ++i) {
                m_listLayout.columnSlots[size_t(i)] =
                    i < int(std::size(TesDocLayoutsLocal::kBuiltInSlots))
                        ? QString::fromLatin1(TesDocLayoutsLocal::kBuiltInSlots[i])
                        : QStringLiteral("000000");
                m_listLayout.columnWidths[size_t(i)] =
                    i < int(std::size(TesDocLayoutsLocal::kBuiltInWidths))
                        ? TesDocLayoutsLocal::kBuiltInWidths[i]
                        : 0;
            }
            const LogFont titleFont =
                CLogFontQt::FromQFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
            m_listLayout.listFont = titleFont;
            m_listLayout.reportFont = titleFont;
            // Nor does the colour of a former logon's layout stay.
            m_listLayout.listColor = Qt::black;
            m_listLayout.reportColor = Qt::black;
            m_listLayout.reportLeft = QString::fromLatin1(TesDocLayoutsLocal::kBuiltInReportLeft);
            m_listLayout.reportRight = QString::fromLatin1(TesDocLayoutsLocal::kBuiltInReportRight);
            m_filters.Layout()->USERNR = 0;
            m_filters.Layout()->BEZ = kInternal;
            CollectLayout();
            SelectComboEntry(-1);
            SetupListColumns();
            ApplyListFont(false);
            ApplyReportFont(true);
            result = evaluations;
        }
    }

    m_nSortedColumn = 0;
    m_nCurrentRow = 0;
    m_nStartBaseSet = m_filters.Evaluation()->FILTERART;
    ApplyEvaluation(*m_filters.Evaluation());
    return result;
}

void CTesDoc::ApplyDisplayLayout(int position) {
    if (!m_bLoggedOn || position < 0 || position >= m_savedItems.ComboList().size())
        return;
    const int evaluations = int(m_savedItems.Evaluations().names.size());
    if (position < evaluations) {
        OnAuswertung(TesCommands::ID_AUSWERTUNG_BASE + 1 + position);
        SelectComboEntry(position);
        return;
    }
    QComboBox* combo = m_pFrame ? m_pFrame->LayoutCombo() : nullptr;
    if (combo && combo->currentIndex() < 0) {
        RetargetAddressSheet(m_nCurrentTesNr);
        return;
    }
    const int i = position - evaluations - 1;
    if (i < 0 || i >= m_savedItems.Layouts().names.size() || !m_filters.IOLayouts() ||
        !m_filters.Layout())
        return;

    const int32_t owner = int32_t(m_savedItems.Layouts().owners.value(i));
    const QString name = CSavedItemLists::ItemName(m_savedItems.Layouts().names[i]);
    // A layout deleted since the list was read leaves the list as it is.
    CDarstellung layout;
    if (m_filters.IOLayouts()->Read(owner, name, &layout) != 1)
        return;
    CAddressListModel& grid = *m_pListModel;
    if (m_nSortedColumn >= 2 && m_nSortedColumn <= m_nColumns)
        grid.SetColumnInterior(m_nSortedColumn, Qt::white);
    m_nSortedColumn = 0;
    *m_filters.Layout() = layout;
    TakeLayout();
    if (m_filters.Evaluation()) {
        m_filters.Evaluation()->OUTART = 1;
        m_filters.Evaluation()->SetOutName(name);
        m_filters.Evaluation()->OUTUSERNR = owner;
    }
    grid.SetLocked(true);
    grid.ResetStandardStyle();
    if (m_pFrame && m_pFrame->InnerSplitter()) {
        // Rows of the older table have no split; they get the even one.
        int split = m_filters.Layout()->FENSTERTEILER;
        if (split < 1 || split > 100)
            split = TesDocLayoutsLocal::kDefaultSplit;
        QWidget* client = m_pFrame->centralWidget();
        const int unit = (client ? client->width() : m_pFrame->width()) / 100;
        m_pFrame->InnerSplitter()->setSizes({unit * split, unit * (100 - split)});
    }
    ApplyListFont(false);
    SetupListColumns();
    SelectComboEntry(position);
    ApplyReportFont(false);
    RetargetAddressSheet(m_nCurrentTesNr);
    grid.SetLocked(false);
    grid.Redraw();
}

void CTesDoc::SelectComboEntry(int position) {
    QComboBox* combo = m_pFrame ? m_pFrame->LayoutCombo() : nullptr;
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
}

void CTesDoc::FillLayoutCombo() {
    m_savedItems.ComboList().clear();
    const QString evaluationMark = m_pTexts ? m_pTexts->GetDlgText6(215) : QString();
    const QString layoutMark = m_pTexts ? m_pTexts->GetDlgText6(216) : QString();
    for (const QString& display : m_savedItems.Evaluations().names)
        m_savedItems.ComboList() << evaluationMark + QLatin1Char(' ') +
                                        CSavedItemLists::ItemName(display);
    m_savedItems.ComboList() << QString(TesDocLayoutsLocal::kComboSeparatorLength,
                                        QLatin1Char('-'));
    for (const QString& display : m_savedItems.Layouts().names)
        m_savedItems.ComboList() << layoutMark + QLatin1Char(' ') +
                                        CSavedItemLists::ItemName(display);

    QComboBox* combo = m_pFrame ? m_pFrame->LayoutCombo() : nullptr;
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->setEnabled(true);
    combo->clear();
    combo->addItems(m_savedItems.ComboList());
    combo->setCurrentIndex(-1);
}

void CTesDoc::CollectLayout() {
    if (!m_filters.Layout())
        return;
    m_listLayout.CollectInto(
        *m_filters.Layout(),
        TesDocLayoutsLocal::SplitPercent(m_pFrame ? m_pFrame->InnerSplitter() : nullptr));
}

void CTesDoc::TakeLayout() {
    if (!m_filters.Layout())
        return;
    m_listLayout.Take(*m_filters.Layout());
}

namespace TesDocLayoutsLocal {

// The user's row of the per-user settings, else the global one; false when neither exists.
bool ReadFontSettings(CIOLogIn* ioLogIn, CLogIn* login, CUEinst* settings) {
    if (!ioLogIn || !login)
        return false;
    // While the program starts, the rows the logon read moments ago.
    if (const CIOLogIn::KeptSettings* kept = ioLogIn->LogonSettings()) {
        if (kept->userFound || kept->globalFound)
            *settings = kept->userFound ? kept->user : kept->global;
        return kept->userFound || kept->globalFound;
    }
    CIOUEinst table(ioLogIn->GetDB1(), login);
    return table.Read(login->UserNr, settings) || table.Read(CUEinst::GlobalRow, settings);
}

} // namespace TesDocLayoutsLocal

void CTesDoc::ApplyListFont(bool fromSettings) {
    CUEinst settings;
    if (fromSettings && m_bLoggedOn &&
        TesDocLayoutsLocal::ReadFontSettings(m_pIOLogIn.get(), m_pLogIn.get(), &settings)) {
        m_listLayout.listFont = LogFont();
        CIOUEinst::RowToLogFonts(settings, &m_listLayout.listFont, nullptr);
    }
    if (m_filters.Layout())
        m_listLayout.listColor = CLogFontQt::ToQColor(m_filters.Layout()->LFCOLOR);
    m_pListModel->SetStandardFont(CLogFontQt::ToQFont(m_listLayout.listFont));
    m_pListModel->SetTextColour(m_listLayout.listColor);
}

void CTesDoc::ApplyReportFont(bool fromSettings) {
    if (!m_bLoggedOn)
        return;
    CUEinst settings;
    if (fromSettings &&
        TesDocLayoutsLocal::ReadFontSettings(m_pIOLogIn.get(), m_pLogIn.get(), &settings)) {
        m_listLayout.reportFont = LogFont();
        CIOUEinst::RowToLogFonts(settings, nullptr, &m_listLayout.reportFont);
    }
    if (m_filters.Layout())
        m_listLayout.reportColor = CLogFontQt::ToQColor(m_filters.Layout()->BFCOLOR);
    // The report view reads colour and column width from the document when it shows a report;
    // the font is its own, for the screen and its prints.
    if (CTesBerichtView* view = m_pReportFrame ? m_pReportFrame->ReportView() : nullptr) {
        if (!m_listLayout.reportFont.lfFaceName.trimmed().isEmpty())
            view->SetReportFont(CLogFontQt::ToQFont(m_listLayout.reportFont));
    }
}

void CTesDoc::ReloadFilterMenus() {
    if (!m_bLoggedOn || !m_pLogIn)
        return;
    CWaitCursor wait;
    // The six lists of saved settings from one statement.
    QList<QPair<CStoredSettingsTable*, CStoredSettingsTable::Names>> lists;
    const auto list = [this, &lists](CStoredSettingsTable* table, int baseId) {
        CSavedItemLists::Items& items = *m_savedItems.Of(baseId);
        items = CSavedItemLists::Items();
        if (table)
            lists.append({table, {&items.owners, &items.names}});
    };
    list(m_filters.IOSearchFilter(), TesCommands::ID_SUCHFILTER_BASE);
    list(m_filters.IOSortFilter(), TesCommands::ID_SORTFILTER_BASE);
    list(m_filters.IORangeFilter(), TesCommands::ID_BERFILTER_BASE);
    list(m_filters.IOAttrFilter(), TesCommands::ID_ATTRFILTER_BASE);
    list(m_filters.IOLayouts(), TesCommands::ID_DARSTELLUNG_BASE);
    list(m_filters.IOEvaluations(), TesCommands::ID_AUSWERTUNG_BASE);
    CStoredSettingsTable::ListNamesOf(*m_pLogIn, lists);
    // The output formats' five lists from one read of their table.
    std::array<QStringList, CIOAFormate::Kinds> formats;
    if (m_pLogon->OutputFormats())
        m_pLogon->OutputFormats()->ListKinds(&formats);
    const std::pair<int, int> kinds[] = {{TesCommands::ID_AUSGABEFORMAT_BASE, 0},
                                         {TesCommands::ID_ZWISCHENABLAGE_BASE, 1},
                                         {TesCommands::ID_DATEI_BASE, 2},
                                         {TesCommands::ID_ETIKETT_BASE, 3}};
    for (const auto& [baseId, kind] : kinds) {
        CSavedItemLists::Items& items = *m_savedItems.Of(baseId);
        items = CSavedItemLists::Items();
        items.names = formats[kind];
    }
    if (m_pLogon->OutputFormats())
        m_pLogon->Lookups().linkFormatNames = formats[4];
    // The submenus are built from these lists whenever they open.
    FillLayoutCombo();
}

void CTesDoc::ReloadOutputFormats(int baseId) {
    int kind = -1;
    switch (baseId) {
    case TesCommands::ID_ETIKETT_BASE:
        kind = 3;
        break;
    case TesCommands::ID_DATEI_BASE:
        kind = 2;
        break;
    case TesCommands::ID_ZWISCHENABLAGE_BASE:
        kind = 1;
        break;
    case TesCommands::ID_AUSGABEFORMAT_BASE:
        kind = 0;
        break;
    default:
        return;
    }
    CSavedItemLists::Items* items = m_savedItems.Of(baseId);
    *items = CSavedItemLists::Items();
    if (m_bLoggedOn && m_pLogon->OutputFormats())
        m_pLogon->OutputFormats()->List(&items->names, kind);
}

const QStringList& CTesDoc::SavedItemNames(int baseId) const {
    return m_savedItems.Names(baseId);
}

const QList<uint32_t>& CTesDoc::SavedItemOwners(int baseId) const {
    return m_savedItems.Owners(baseId);
}
