/*
 * Pairs users with printers for one label sheet and writes each pairing straight through
 * CIOPrinter. OnInitDialog creates m_io, fills the printer list once and calls FillLists, which
 * loads the two user lists together with the numbers in m_without and m_assigned. OnAssign and
 * OnRemove turn the selected lines into user numbers by position, write them, and call FillLists
 * again, so that lines and numbers match before the next click.
 */
#include "DlgEtikettDrucker.h"

#include "TesListBox.h"
#include "output/IOPrinter.h"
#include "output/Printer.h"
#include "templates/EtikettDruckerTemplate.h"

namespace {

namespace drucker {

using namespace EtikettDruckerTemplate;

const QLatin1String kArrow(" -> ");

} // namespace drucker

} // namespace

CDlgEtikettDrucker::CDlgEtikettDrucker(QWidget* parent)
    : CPresetdeskDialog(EtikettDruckerTemplate::kTemplate, "::/pdeti.htm", parent) {
    using namespace drucker;
    MapNotify(IDC_ZUWEISEN, Notify::Clicked, &CDlgEtikettDrucker::OnAssign);
    MapNotify(IDC_ENTFERNEN, Notify::Clicked, &CDlgEtikettDrucker::OnRemove);
}

CDlgEtikettDrucker::~CDlgEtikettDrucker() = default;

bool CDlgEtikettDrucker::OnInitDialog() {
    using namespace drucker;
    CTesDialog::OnInitDialog();
    if (!DB1() || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_io = std::make_unique<CIOPrinter>(DB1());
    SetTabStops(IDC_ZUGEWIESEN, {122, 145});
    // Only printers: the line that lets the user choose when printing is no printer.
    QStringList printers;
    if (m_io->ListInstalledPrinters(&printers))
        printers.removeFirst();
    auto* list = Item<CTesListBox>(IDC_DRUCKER);
    list->ResetContent();
    for (const QString& line : printers)
        list->AddString(line);
    // With no printer to offer nothing is selected, and OnAssign then returns on the negative
    // index.
    list->SetCurSel(list->GetCount() > 0 ? 0 : -1);
    SetCaptions(230, {{IDC_L_DRUCKER, 231},
                      {IDC_L_OHNE, 232},
                      {IDC_ZUWEISEN, 233},
                      {IDC_L_ZUGEWIESEN, 234},
                      {IDC_ENTFERNEN, 237},
                      {IDC_HINWEIS, 235},
                      {IDC_HINWEIS_TEXT, 236}});
    // Has to come before FillLists: for a sheet numbered -1 the lists are read under that same
    // number, so leftover rows would show up as assignments.
    m_io->DeleteUnassigned();
    FillLists();
    return true;
}

void CDlgEtikettDrucker::FillLists() {
    using namespace drucker;
    QStringList names;
    m_io->ListUsersWithoutPrinter(m_nLabelNr, &names, &m_without);
    auto* without = Item<CTesListBox>(IDC_OHNE);
    without->ResetContent();
    for (const QString& name : names)
        without->AddString(StripBlanked(name));
    QStringList lines;
    m_io->ListUsersAndPrintersOfLabel(m_nLabelNr, &lines, &m_assigned);
    auto* assigned = Item<CTesListBox>(IDC_ZUGEWIESEN);
    assigned->ResetContent();
    for (const QString& line : lines)
        assigned->AddString(line);
}

void CDlgEtikettDrucker::OnAssign() {
    using namespace drucker;
    const QList<int> users = Item<CTesListBox>(IDC_OHNE)->GetSelItems().mid(0, kMaxSelected);
    auto* printers = Item<CTesListBox>(IDC_DRUCKER);
    const int printer = printers->GetCurSel();
    if (users.isEmpty() || printer < 0)
        return;
    const QString line = printers->GetText(printer);
    // One record serves all selected users; only USERNR changes between the calls of Add.
    CPrinter row;
    row.LABELNR = m_nLabelNr;
    // Cuts "name -> port" down to the name. Without an arrow indexOf gives -1, and left(-1) keeps
    // the whole line.
    row.PRINTER = line.left(line.indexOf(kArrow));
    row.DEVICE = QStringLiteral("0");
    row.PORT = QStringLiteral("0");
    for (int index : users) {
        if (index >= m_without.size())
            continue;
        row.USERNR = int32_t(m_without.at(index));
        m_io->Add(row);
    }
    FillLists();
}

void CDlgEtikettDrucker::OnRemove() {
    using namespace drucker;
    const QList<int> lines = Item<CTesListBox>(IDC_ZUGEWIESEN)->GetSelItems().mid(0, kMaxSelected);
    // Only sheet and user are filled in for the deletion; printer, device and port stay as
    // CPrinter creates them.
    CPrinter row;
    row.LABELNR = m_nLabelNr;
    for (int index : lines) {
        if (index >= m_assigned.size())
            continue;
        row.USERNR = int32_t(m_assigned.at(index));
        m_io->DeleteUserPrinter(row);
    }
    FillLists();
}

// m_io is still null when OnInitDialog gave up early. A sheet numbered -1 is not copied, since its
// rows already lie under -1.
void CDlgEtikettDrucker::done(int result) {
    // A "Neu" made from this sheet takes its printers along.
    if (m_io && m_nLabelNr >= 1)
        m_io->CopyPrintersOfLabel(m_nLabelNr);
    m_io.reset();
    CTesDialog::done(result);
}
