/*
 * Shows the document's address list in a dialog of its own, while the rows, marks and filters stay
 * with the document. The filter buttons share RunFilter, which calls a document handler through a
 * member pointer and then repaints the grid. The document must be set before the controls are
 * built, because CreateControl asks it for the grid.
 */
#include "DlgUeberblick.h"

#include "LogIn.h"
#include "PickDocument.h"
#include "templates/UeberblickTemplate.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>

CDlgUeberblick::CDlgUeberblick(QWidget* parent)
    : CTesDialog(UeberblickTemplate::kTemplate, parent) {
    // It stands in for the minimised main window: kept above the caller's windows where the
    // window system allows it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    MapNotify(IDC_SORTIERFILTER, Notify::Clicked,
              [this] { RunFilter(&CPickDocument::OnSortierfilterVerwalten); });
    MapNotify(IDC_BEREICHSFILTER, Notify::Clicked,
              [this] { RunFilter(&CPickDocument::OnBereichsfilterVerwalten); });
    MapNotify(IDC_ATTRIBUTSFILTER, Notify::Clicked,
              [this] { RunFilter(&CPickDocument::OnAttributsfilterVerwalten); });
    MapNotify(IDC_SUCHFILTER, Notify::Clicked,
              [this] { RunFilter(&CPickDocument::OnSuchfilterVerwalten); });
}

CDlgUeberblick::~CDlgUeberblick() = default;

QWidget* CDlgUeberblick::CreateControl(const ControlTemplate& control) {
    if (control.id == IDC_GRID && control.kind == ControlKind::Custom)
        return m_pDoc ? m_pDoc->CreateOverviewGrid(this) : nullptr;
    return CTesDialog::CreateControl(control);
}

bool CDlgUeberblick::OnInitDialog() {
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    SetHelpTopic(login ? login->Sprache - 1 : 0, QStringLiteral("::/avuf.htm"));
    return CTesDialog::OnInitDialog();
}

void CDlgUeberblick::RunFilter(void (CPickDocument::*handler)()) {
    if (!m_pDoc)
        return;
    (m_pDoc->*handler)();
    RedrawGrid();
}

void CDlgUeberblick::RedrawGrid() {
    if (QWidget* grid = Grid())
        grid->update();
    // A scroll area paints its contents on the viewport, so updating the widget alone would not
    // redraw the rows. The cast also copes with a null grid.
    if (auto* view = qobject_cast<QAbstractScrollArea*>(Grid()))
        view->viewport()->update();
}

void CDlgUeberblick::keyPressEvent(QKeyEvent* event) {
    // Delete unmarks every row of the list, here and in the main window; nothing is deleted.
    if (event->key() == Qt::Key_Delete && m_pDoc) {
        m_pDoc->ClearListMarks();
        RedrawGrid();
    }
    // Delete is passed on like any other key.
    CTesDialog::keyPressEvent(event);
}

void CDlgUeberblick::OnOK() {
    if (!m_pDoc) {
        EndDialog(IDCANCEL);
        return;
    }
    const long count = m_pDoc->ErfrageTesNrListe(true);
    // Nothing marked: as if cancelled.
    if (count < 1) {
        EndDialog(IDCANCEL);
        return;
    }
    // The count doubles as the position of the last entry: with three marked addresses, entry 3 is
    // loaded. This is why a count below 1 has to be turned away first.
    m_pDoc->LeseAdresse(m_pDoc->EntnehmeTesNrListe(count));
    EndDialog(IDOK);
}
