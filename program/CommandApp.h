#pragma once
// The application of a program with one document and a command-table frame showing the company
// picture: text table, splash, look, document and frame, the window placement kept in the
// profile. Each program names its document, frame and picture.

#include "program/ProgramApp.h"

#include <QPixmap>

#include <memory>

class CCommandFrame;
class CProgramDoc;

class CCommandApp : public CProgramApp {
    Q_OBJECT
public:
    explicit CCommandApp(const QString& startString);
    ~CCommandApp() override;

    // Text table, splash (empty start string only), look, frame and view; the view's first
    // update logs on. False when the frame could not be made.
    bool InitInstance();
    // Writes the window placement and lets the text table go.
    int ExitInstance();

protected:
    QWidget* MainWindow() const override;
    // The program's company picture for splash and view.
    virtual QPixmap Picture() const = 0;
    // The program's document and frame, made with MakeDocumentAndFrame and handed over to
    // Adopt; false when the frame could not be made.
    virtual bool CreateDocumentAndFrame() = 0;
    void Adopt(std::unique_ptr<CProgramDoc> doc, std::unique_ptr<CCommandFrame> frame);

    CProgramDoc* ProgramDocument() const { return m_doc.get(); }
    CCommandFrame* CommandFrame() const { return m_frame.get(); }

private:
    std::unique_ptr<CProgramDoc> m_doc;
    std::unique_ptr<CCommandFrame> m_frame;
};

// The application of one such program, App itself: its document and frame made by the skeleton
// and reached with their own types. The document and frame must be complete where App's
// constructor is defined.
template <class App, class DocType, class FrameType> class TCommandApp : public CCommandApp {
public:
    explicit TCommandApp(const QString& startString) : CCommandApp(startString) {}

    DocType* Doc() const { return static_cast<DocType*>(ProgramDocument()); }
    FrameType* Frame() const { return static_cast<FrameType*>(CommandFrame()); }

protected:
    bool CreateDocumentAndFrame() override {
        std::unique_ptr<DocType> doc;
        std::unique_ptr<FrameType> frame;
        if (!MakeDocumentAndFrame(static_cast<App*>(this), doc, frame))
            return false;
        Adopt(std::move(doc), std::move(frame));
        return true;
    }
};
