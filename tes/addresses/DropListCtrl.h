#pragma once
// The document list of the documents page: a list control that takes files and mail items
// dragged onto it (through its CMailDropTarget) and hands them to the page as new documents.

#include "MailDropTarget.h"
#include "TesListCtrl.h"

#include <QStringList>
#include <QUrl>

class CObjekte;

class CDropListCtrl : public CTesListCtrl {
    Q_OBJECT
public:
    explicit CDropListCtrl(QWidget* parent = nullptr);

    // The page that owns the list; set by the page when it is built.
    CObjekte* m_pObjekte = nullptr;
    // Folder and file name of every mail item stored during the current drop, in item order.
    QStringList m_aAblagePfad;
    QStringList m_aAblageDatei;

    CMailDropTarget& DropTarget() { return m_DropTarget; }
    // Makes the list take drops.
    void RegisterDropTarget();
    // Every local file of the list becomes a new document of the page ("N"), in order.
    void OnDropFiles(const QList<QUrl>& urls);
    // The mail items stored by the drop become new documents ("NT").
    void AddStoredMails();

signals:
    // A click on the list below its rows.
    void EmptyAreaClicked();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CMailDropTarget m_DropTarget;
};
