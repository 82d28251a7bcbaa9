#pragma once
// The label preview window: the label view of the red addresses in the chosen label output
// format, with its menu (printer, print, close; another label, the font), a window of its own
// that Escape and the window manager close. While it is open
// the main window is hidden and follows it in place and size, so that closing the preview
// shows the main window where the preview was.

#include "LabelPreview.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CLabelTexts;
class COutputHost;
class CTesOutput;
class CTesLabelView;
class QAction;

class CFEtiPreview : public QMainWindow, public CLabelPreview {
    Q_OBJECT
public:
    // The format is the menu text of the chosen label output format; the red addresses are
    // taken from the list now. "Drucken..." is the output's command.
    CFEtiPreview(COutputHost& host, CTesOutput& output, QWidget* mainWindow,
                 const QString& formatName);
    ~CFEtiPreview() override;

    CTesLabelView* View() const { return m_view; }
    const QList<uint32_t>& MarkedNumbers() const { return m_marked; }
    QPrinter* Printer() { return &m_printer; }

    // Lays the labels out afresh on the view's printer; the title names the printer.
    void CalcLabelLayout();
    // "Drucker einstellen...": the printer dialog on the view's printer.
    void OnFilePrintSetup();
    // "Drucken...": the print dialog, then every sheet; false when nothing was printed.
    bool PrintLabels();
    // "Etikett auswählen...": another label definition and the copies.
    void OnChooseLabel();
    // "Schriftart ändern...": the font of the labels until the next layout; a font without a
    // family changes nothing.
    void OnChangeFont();

    // The label chooser's view of the preview.
    CEtikett& LabelDefinition() override;
    void SetCopies(int copies) override;

    // Runs the print dialog; tests answer it. True to print.
    std::function<bool(QPrinter* printer)> m_runPrintDialog;
    // Runs the font dialog on a font; tests answer it. True with the chosen font.
    std::function<bool(QFont* font)> m_chooseFont;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    QString Msg(int number) const;
    void FollowWithMainWindow();

    COutputHost& m_host;
    CTesOutput& m_output;
    QPointer<QWidget> m_mainWindow;
    QString m_formatName;
    QList<uint32_t> m_marked;
    std::unique_ptr<CLabelTexts> m_texts;
    CTesLabelView* m_view = nullptr;
    QPrinter m_printer{QPrinter::HighResolution};
};
