/*
 * Runs an import in two steps, a test run and then the import itself, on one CImportRun, and lists
 * the protocol lines as they arrive. OnInitDialog makes the dialog the view of m_protocol, hands
 * the registered engines to the run and opens it. During a step CRunning keeps m_running set and
 * the event filter installed, while Pump keeps the window painted and turns a held Ctrl into a
 * cancel. After each step the run itself tells which buttons may be used.
 */
#include "DlgImportProtokoll.h"

#include "ExDatabase.h"
#include "TextTable.h"
#include "import/ImportRun.h"
#include "import/ImportSettings.h"
#include "logon/IOLogIn.h"
#include "templates/ImportProtokollTemplate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

namespace DlgImportProtokollLocal {

using namespace ImportProtokollTemplate;

enum DlgText {
    kTxtCaption = 105,
    kTxtNote = 106,
    kTxtCtrl = 107,
    kTxtTestRun = 108,
    kTxtImport = 109,
    kTxtClose = 110,
};

enum DlgMsg { kMsgColumn = 580 };

// While an engine runs: its lines are painted, and Ctrl stops it.
class CRunning {
public:
    CRunning(QObject* filter, bool* running) : m_filter(filter), m_running(running) {
        *m_running = true;
        // Installed on the application rather than on the dialog, so that Ctrl is seen whichever
        // of its windows receives the key.
        qApp->installEventFilter(m_filter);
    }
    // Undoes both on leaving the scope, also when the engine ends with an exception; otherwise the
    // dialog would stay busy and refuse every further start.
    ~CRunning() {
        qApp->removeEventFilter(m_filter);
        *m_running = false;
    }

private:
    QObject* m_filter;
    bool* m_running;
};

// How often a running engine lets the dialog repaint and read the Ctrl key.
constexpr qint64 kPumpMs = 40;

} // namespace DlgImportProtokollLocal

CDlgImportProtokoll::CDlgImportProtokoll(QWidget* parent)
    : CImportDialog(ImportProtokollTemplate::kTemplate, parent) {
    using namespace ImportProtokollTemplate;
    MapNotify(IDC_PRUEFLAUF, Notify::Clicked, &CDlgImportProtokoll::OnPrueflauf);
    MapNotify(IDC_IMPORTIEREN, Notify::Clicked, &CDlgImportProtokoll::OnImportieren);
}

CDlgImportProtokoll::~CDlgImportProtokoll() {
    // The members are destroyed after this body. With the view detached first, no line reported
    // during that time can reach a dialog that is already half gone.
    m_protocol.SetView(nullptr);
}

bool CDlgImportProtokoll::OnInitDialog() {
    using namespace DlgImportProtokollLocal;
    CImportDialog::OnInitDialog();
    if (!m_pImport || !m_pLogIn || !DB1() || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    CTesListCtrl& list = *Item<CTesListCtrl>(IDC_PROTOKOLL);
    QStyle* s = QApplication::style();
    // The position in this list is the image number a protocol line carries: 0 shows no icon, 1
    // the tick, 2 the cross, 3 the information and 4 the warning sign. Another order would change
    // the icons of the lines.
    list.SetImageList({QIcon(), s->standardIcon(QStyle::SP_DialogApplyButton),
                       s->standardIcon(QStyle::SP_DialogCancelButton),
                       s->standardIcon(QStyle::SP_FileDialogInfoView),
                       s->standardIcon(QStyle::SP_MessageBoxWarning)});
    list.SetWhiteBackground();
    list.InsertColumn(0, Msg(kMsgColumn), 1000);
    // Attached before the run is opened, so that lines written while opening already appear in the
    // list.
    m_protocol.SetView(this);

    CImportContext context;
    context.settings = m_pImport;
    context.protocol = &m_protocol;
    context.login = m_pLogIn;
    context.current = DB1();
    context.source = m_pImport->m_pQuellDB.get();
    context.texts = Texts();
    m_run = std::make_unique<CImportRun>(context, m_strProtokollOrdner);
    // The run gets its engines here, before Open. An engine registered later lands only in
    // m_engines and does not reach this run.
    for (auto it = m_engines.cbegin(); it != m_engines.cend(); ++it)
        m_run->SetEngine(it.key(), it.value());
    if (!m_run->Open()) {
        EndDialog(IDCANCEL);
        return false;
    }
    // At first only the test run can be started; its outcome decides about the other two buttons
    // in OnPrueflauf.
    EnableDlgItem(IDC_BEENDEN, false);
    EnableDlgItem(IDC_IMPORTIEREN, false);
    EnableDlgItem(IDC_PRUEFLAUF, true);
    SetTexts();
    return true;
}

void CDlgImportProtokoll::SetTexts() {
    using namespace DlgImportProtokollLocal;
    SetCaptions(kTxtCaption, {{IDC_HINWEIS, kTxtNote},
                              {IDC_HINWEIS_TEXT, kTxtCtrl},
                              {IDC_PRUEFLAUF, kTxtTestRun},
                              {IDC_IMPORTIEREN, kTxtImport},
                              {IDC_BEENDEN, kTxtClose}});
}

void CDlgImportProtokoll::OnPrueflauf() {
    using namespace DlgImportProtokollLocal;
    if (!m_run || m_running)
        return;
    {
        // The inner block ends the running state before the buttons are set, so they come free
        // only when a new step would be accepted.
        CRunning running(this, &m_running);
        m_run->TestRun();
    }
    EnableDlgItem(IDC_BEENDEN, m_run->CloseEnabled());
    EnableDlgItem(IDC_IMPORTIEREN, m_run->ImportEnabled());
}

void CDlgImportProtokoll::OnImportieren() {
    using namespace DlgImportProtokollLocal;
    if (!m_run || m_running)
        return;
    {
        CRunning running(this, &m_running);
        m_run->Import();
    }
    EnableDlgItem(IDC_IMPORTIEREN, m_run->ImportEnabled());
}

void CDlgImportProtokoll::ShowLine(int row, int index) {
    using namespace DlgImportProtokollLocal;
    CTesListCtrl& list = *Item<CTesListCtrl>(IDC_PROTOKOLL);
    const CImportProtocol::Line& line = m_protocol.Lines().at(index);
    list.SetItemText(row, 0, line.text);
    list.SetItemImage(row, line.image);
}

void CDlgImportProtokoll::LineAdded(int index) {
    using namespace DlgImportProtokollLocal;
    CTesListCtrl& list = *Item<CTesListCtrl>(IDC_PROTOKOLL);
    const CImportProtocol::Line& line = m_protocol.Lines().at(index);
    const int row = list.InsertItem(-1, line.text, line.image);
    if (QTreeWidgetItem* item = list.topLevelItem(row))
        list.scrollToItem(item);
}

// Uses the line's index as its row. This holds as long as the lines arrive in order through
// LineAdded, which appends one row for each.
void CDlgImportProtokoll::LineChanged(int index) {
    ShowLine(index, index);
}

// The first call finds no valid clock and pumps at once. After that, calls 10 or 39 ms later
// return immediately, and one after 40 ms pumps again.
void CDlgImportProtokoll::Pump() {
    // Engines pump before every record: repainting the list and asking the X server for the
    // keyboard each time cost many times the record's own work, so both come at screen pace.
    if (m_pumpClock.isValid() && m_pumpClock.elapsed() < DlgImportProtokollLocal::kPumpMs)
        return;
    // Restarted before the events are processed, so that a nested call made from one of them
    // normally returns at once instead of pumping again.
    m_pumpClock.start();
    // Repaints and timers, but no clicks or typing while the engine runs; Ctrl is read from
    // the keyboard's state as well, since its key event may have gone to another window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)
        m_protocol.Cancel();
}

// Swallows Ctrl only while an engine runs; other events, and Ctrl at other times, go on to the
// base class.
bool CDlgImportProtokoll::eventFilter(QObject* watched, QEvent* event) {
    if (m_running && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
        m_protocol.Cancel();
        return true;
    }
    return CImportDialog::eventFilter(watched, event);
}
