/*
 * Shows the marked addresses as labels and prints them from one QPrinter, m_printer. The
 * constructor collects the address numbers and label texts, hands both to the view, lays the
 * labels out and hides the main window last. Choosing another printer or label sets or clears the
 * view's printer name and then runs CalcLabelLayout, which also renews the title. Moving, resizing
 * and closing pass this window's place back to the hidden main window.
 */
#include "FEtiPreview.h"

#include "DialogResults.h"
#include "DlgEtikettWahl.h"
#include "Help.h"
#include "LabelTexts.h"
#include "LogFontQt.h"
#include "LogIn.h"
#include "PrintDialog.h"
#include "Services.h"
#include "TesCommands.h"
#include "TesLabelView.h"
#include "TesOutput.h"
#include "TextTable.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"

#include <QCloseEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenuBar>

namespace FEtiPreviewLocal {

// Captions: the window, and the title that names the label's printer.
constexpr int kCaption = 731, kPrinterTitle = 734;
// The menu's texts.
// The name of a print job and of its PDF file: "Etiketten".
constexpr int kDocumentName = 370;
constexpr int kFileMenu = 96, kPrinterSetup = 97, kPrint = 99, kClose = 100, kLabelMenu = 101,
              kChooseLabel = 102, kChangeFont = 103;
const QString kHelpTopic = QStringLiteral("avause.htm");

} // namespace FEtiPreviewLocal

using namespace FEtiPreviewLocal;

CFEtiPreview::CFEtiPreview(COutputHost& host, CTesOutput& output, QWidget* mainWindow,
                           const QString& formatName)
    : QMainWindow(nullptr), m_host(host), m_output(output), m_mainWindow(mainWindow),
      m_formatName(formatName) {
    // Closing deletes the object, so it has to be created with new, and a plain pointer to it is
    // invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Stands only until CalcLabelLayout, further down, sets the title with the printer's name.
    setWindowTitle(Msg(kCaption));
    // A window of its own with the window manager's frame, in the main window's place; a
    // maximised main window makes it maximised rather than as large as the screen, which
    // would push its title bar off the top.
    setWindowFlags(Qt::Window);
    if (mainWindow) {
        if (mainWindow->isMaximized())
            setWindowState(Qt::WindowMaximized);
        else
            setGeometry(mainWindow->geometry());
    }
    m_view = new CTesLabelView(this);
    setCentralWidget(m_view);
    CreateMenus();

    CAdressFormatierer* formatter = host.Formatter();
    // The numbers are collected once, so marks changed later do not reach an open preview. Without
    // a formatter the list stays empty.
    if (formatter)
        formatter->GetMarkedAddressNumbers(m_marked);
    // Texts and history share this database and get null without a logon; the layout uses GetDB2
    // instead.
    CExDatabase* db = host.IOLogIn() ? host.IOLogIn()->GetDB1() : nullptr;
    m_texts = std::make_unique<CLabelTexts>(formatter, db, host.LogIn());
    m_texts->Load(formatName, host.LogIn() ? host.LogIn()->UserNr : 0);
    // The view gets a plain pointer, while m_texts keeps the ownership.
    m_view->SetTexts(m_texts.get());
    m_view->SetMarked(m_marked);
    m_view->SetHistory(host.LogIn(), db, host.CurrentProcess());
    CalcLabelLayout();
    if (m_mainWindow)
        m_mainWindow->hide();
}

// Defined here because unique_ptr needs the complete CLabelTexts, which the header only declares.
// The members go before the child widgets, so m_texts is gone by the time the view is destroyed.
CFEtiPreview::~CFEtiPreview() = default;

// Gives an empty string when there is no text table.
QString CFEtiPreview::Msg(int number) const {
    return m_host.Texts() ? m_host.Texts()->GetMsgText(number) : QString();
}

void CFEtiPreview::CreateMenus() {
    CTextTable* texts = m_host.Texts();
    const auto text = [texts](int number) {
        return texts ? TesCommands::Text(*texts, TesCommands::kMenuTexts, number) : QString();
    };
    QMenu* file = menuBar()->addMenu(text(kFileMenu));
    file->addAction(text(kPrinterSetup), this, &CFEtiPreview::OnFilePrintSetup);
    // Printing starts at the output object, not directly at PrintLabels, so m_output must outlive
    // this window.
    file->addAction(text(kPrint), this, [this] { m_output.OnEtikettenDrucken(); });
    file->addSeparator();
    file->addAction(text(kClose), this, &QWidget::close);
    QMenu* label = menuBar()->addMenu(text(kLabelMenu));
    label->addAction(text(kChooseLabel), this, &CFEtiPreview::OnChooseLabel);
    label->addAction(text(kChangeFont), this, &CFEtiPreview::OnChangeFont);
}

void CFEtiPreview::OnChangeFont() {
    QFont font = m_view->LabelFont();
    // A set m_chooseFont replaces the dialog; otherwise the lambda runs at once and returns
    // whether the user confirmed.
    const bool chosen = m_chooseFont ? m_chooseFont(&font) : [&] {
        bool ok = false;
        font = QFontDialog::getFont(&ok, font, this);
        return ok;
    }();
    if (!chosen || font.family().trimmed().isEmpty())
        return;
    // The font dialog offers no colour, so the view's present one is passed along unchanged.
    m_view->SetLabelFont(CLogFontQt::FromQFont(font), CLogFontQt::FromQColor(m_view->LabelColor()));
}

void CFEtiPreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // The help of the program's language; German before anyone logged on.
        const int language = m_host.LogIn() ? qMax(0, m_host.LogIn()->Sprache - 1) : 0;
        // Sprache counts from 1, the help's languages from 0: 2 becomes 1, and an unset 0 would
        // become -1 but is raised to 0.
        CServices::Help().ShowTopic(language, kHelpTopic);
        return;
    }
    // Only Escape without modifiers closes; close() goes through closeEvent, which brings the main
    // window back.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CFEtiPreview::CalcLabelLayout() {
    CExDatabase* db = m_host.IOLogIn() ? m_host.IOLogIn()->GetDB2() : nullptr;
    m_view->CalcLabelLayout(&m_printer, db);
    // Read after the layout, because OnChooseLabel empties the printer name just before it.
    setWindowTitle(Msg(kPrinterTitle) + m_view->PrinterName());
}

void CFEtiPreview::OnFilePrintSetup() {
    if (m_runPrintDialog ? !m_runPrintDialog(&m_printer)
                         : !PrintDialog::Run(m_printer, this, Msg(kDocumentName)))
        return;
    // The name has to be set before the layout, so that the printer from the dialog is the one
    // laid out for. A cancelled dialog leaves both untouched.
    m_view->SetPrinterName(m_printer.printerName());
    CalcLabelLayout();
}

bool CFEtiPreview::PrintLabels() {
    if (m_runPrintDialog) {
        if (!m_runPrintDialog(&m_printer))
            return false;
    } else if (!PrintDialog::Run(m_printer, this, Msg(kDocumentName),
                                 QAbstractPrintDialog::PrintShowPageSize)) {
        return false;
    }
    // The event list is refreshed even when this gives 0 sheets; only the result tells the two
    // cases apart.
    const int sheets = m_view->PrintLabels(&m_printer);
    m_host.RefreshEvents();
    return sheets > 0;
}

void CFEtiPreview::OnChooseLabel() {
    CDlgEtikettWahl dialog(this);
    dialog.m_pDoc = m_host.OutputDialogDocument();
    dialog.m_pLogIn = m_host.LogIn();
    dialog.m_pIOLogIn = m_host.IOLogIn();
    // Through this pointer the dialog works on LabelDefinition and SetCopies of this window.
    dialog.m_pFrame = this;
    if (dialog.DoModal() == IDOK) {
        // The chosen label's own printer applies.
        m_view->SetPrinterName(QString());
        CalcLabelLayout();
    }
    // Repaints after a cancelled dialog too.
    m_view->viewport()->update();
}

// The reference points into m_texts, which the constructor sets and nothing replaces, so it holds
// as long as the window does.
CEtikett& CFEtiPreview::LabelDefinition() {
    return m_texts->Label();
}

void CFEtiPreview::SetCopies(int copies) {
    m_view->SetCopies(copies);
}

// Acts only while the main window is hidden, so the constructor's own setGeometry does not move
// it. m_mainWindow turns null by itself if that window is destroyed first.
void CFEtiPreview::FollowWithMainWindow() {
    // A maximised main window stays so.
    if (m_mainWindow && !m_mainWindow->isVisible() && !m_mainWindow->isMaximized() &&
        !isMaximized())
        m_mainWindow->setGeometry(geometry());
}

void CFEtiPreview::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FollowWithMainWindow();
}

void CFEtiPreview::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FollowWithMainWindow();
}

void CFEtiPreview::closeEvent(QCloseEvent* event) {
    // Must come before show(): once the main window is visible, FollowWithMainWindow does nothing
    // and the last place would be lost.
    FollowWithMainWindow();
    if (m_mainWindow)
        m_mainWindow->show();
    QMainWindow::closeEvent(event);
}
