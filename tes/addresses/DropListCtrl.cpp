/*
 * Takes drags over the document list and turns what is dropped into documents of the page. Until
 * RegisterDropTarget has set the target's list pointer, each drag and drop is ignored. After that
 * the events go to m_DropTarget, while OnDropFiles and AddStoredMails pass files and stored mails
 * on to m_pObjekte and do nothing without it.
 */
#include "DropListCtrl.h"

#include "Objekte.h"
#include "WaitCursor.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>

CDropListCtrl::CDropListCtrl(QWidget* parent) : CTesListCtrl(true, true, false, true, parent) {}

void CDropListCtrl::RegisterDropTarget() {
    m_DropTarget.m_pList = this;
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

void CDropListCtrl::OnDropFiles(const QList<QUrl>& urls) {
    CWaitCursor wait;
    if (!m_pObjekte)
        return;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        // A folder is no document.
        const QFileInfo info(url.toLocalFile());
        if (info.isDir())
            continue;
        QString folder;
        QString file;
        CObjekte::SplitPath(info.absoluteFilePath(), &folder, &file);
        m_pObjekte->StoreDocument(QStringLiteral("N"), folder, file);
    }
}

void CDropListCtrl::AddStoredMails() {
    CWaitCursor wait;
    if (!m_pObjekte)
        return;
    // Path and name at the same index belong together; if the lists differ in length, the surplus
    // is left out.
    for (qsizetype i = 0; i < m_aAblageDatei.size() && i < m_aAblagePfad.size(); ++i) {
        m_pObjekte->StoreDocument(QStringLiteral("NT"), m_aAblagePfad.at(i), m_aAblageDatei.at(i));
        // The two parts are joined without a separator, so the stored path must already end with
        // one.
        m_pObjekte->RecordFile(m_aAblagePfad.at(i) + m_aAblageDatei.at(i), QStringLiteral("NT"));
    }
}

void CDropListCtrl::dragEnterEvent(QDragEnterEvent* event) {
    if (!m_DropTarget.m_pList || !CMailDropTarget::Accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    const Qt::DropAction action = m_DropTarget.OnDragEnter(event->modifiers());
    // The target's wish counts only if the drag source allows it; a wished move from a source that
    // offers copying alone becomes a copy.
    event->setDropAction(event->possibleActions() & action ? action : Qt::CopyAction);
    event->accept();
}

void CDropListCtrl::dragMoveEvent(QDragMoveEvent* event) {
    if (!m_DropTarget.m_pList || !CMailDropTarget::Accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(m_DropTarget.OnDragOver());
    event->accept();
}

void CDropListCtrl::dragLeaveEvent(QDragLeaveEvent* event) {
    m_DropTarget.OnDragLeave();
    event->accept();
}

void CDropListCtrl::dropEvent(QDropEvent* event) {
    if (!m_DropTarget.m_pList) {
        event->ignore();
        return;
    }
    // Always a copy: the source keeps its file or mail.
    event->setDropAction(Qt::CopyAction);
    if (m_DropTarget.OnDrop(event->mimeData()))
        event->accept();
    else
        event->ignore();
}

void CDropListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    CTesListCtrl::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !itemAt(event->position().toPoint()))
        emit EmptyAreaClicked();
}
