#pragma once
// A pane of the main window's splitter with a toolbar on top and a view below it: the frames of
// the report and of the contact history's events.

#include <QWidget>

class QToolBar;

class CPaneFrame : public QWidget {
    Q_OBJECT
public:
    CPaneFrame(const QString& toolBarName, QWidget* parent = nullptr);
    ~CPaneFrame() override;

    QToolBar* ToolBar() const { return m_toolBar; }
    void ShowToolBar(bool show);

protected:
    // Puts the view below the toolbar (an empty page while the pane has no view of its own);
    // a second call keeps the first view.
    void CreateView(QWidget* view = nullptr);
    void DestroyView();
    QWidget* View() const { return m_view; }

private:
    QToolBar* m_toolBar = nullptr;
    QWidget* m_view = nullptr;
};
