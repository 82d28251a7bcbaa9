#pragma once
// What the application of every program of the system holds and does alike: the start string,
// the text table every text comes from (German first, with Qt's own texts), the splash and the
// look, the endpoint through which a second start brings the running program forward, the main
// window's placement kept in the profile, and the making and ending of document and frame. Each
// program adds its own document and frame.

#include "WindowPlacement.h"

#include <QObject>
#include <QString>

#include <memory>

class CInstanceServer;
class CProgramDoc;
class CTextTable;
class QPixmap;
class QWidget;

class CProgramApp : public QObject {
    Q_OBJECT
public:
    // The start string is the program's command line: data source, profile, user.
    explicit CProgramApp(const QString& startString);
    ~CProgramApp() override;

    // The stored placement applied to the main window and kept as the one to write back.
    void LoadWindowPlacement();
    // The frame hands its placement over when it closes; while it is open, the current one.
    void SaveWindowPlacement();
    void SetWindowPlacementData(const WindowPlacement& placement);
    const WindowPlacement& StoredPlacement() const { return m_placement; }

    CTextTable* Texts() const { return m_texts.get(); }
    // The other programs are started from this folder; empty: beside this program.
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
    const QString& ProgramFolder() const { return m_programFolder; }
    bool SplashShown() const { return m_splashShown; }

protected:
    // The main window whose placement is kept and which a second start brings forward; null
    // while there is none.
    virtual QWidget* MainWindow() const = 0;

    // Icon theme and the text table in German.
    void PrepareTexts();
    // The splash with the company picture; only a start without a start string shows it
    // (another program of the system starts this one with one).
    void ShowSplashUnlessStarted(const QPixmap& picture);
    // The splash, then the look kept in the profile.
    void ShowSplashAndLook(const QPixmap& picture);
    // The program's document (from the start string) and its frame; neither stays when the
    // frame cannot be made.
    template <class Doc, class Frame, class App>
    bool MakeDocumentAndFrame(App* app, std::unique_ptr<Doc>& doc, std::unique_ptr<Frame>& frame) {
        doc = std::make_unique<Doc>(app, Texts(), m_startString);
        frame = std::make_unique<Frame>(app, doc.get());
        if (!frame->OnCreate()) {
            doc.reset();
            frame.reset();
            return false;
        }
        doc->SetFrame(frame.get());
        return true;
    }
    // At the end: the document logs off, the window placement is written and a second start
    // finds nobody any more. The program lets its document, frame and texts go after.
    void EndProgram(CProgramDoc* doc);
    // Another program of the system brings the running instance forward.
    void ListenForSecondStart();
    void EndTexts();
    void EndSecondStart();

    QString m_startString;
    QString m_programFolder;

private:
    std::unique_ptr<CTextTable> m_texts;
    std::unique_ptr<CInstanceServer> m_instance;
    WindowPlacement m_placement;
    bool m_havePlacement = false;
    bool m_splashShown = false;
};
