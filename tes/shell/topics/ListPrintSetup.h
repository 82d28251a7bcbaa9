#pragma once
// "Seitenlayout einrichten..." and "Druckereinrichtung..." of the address list: the page
// layout and the printer that the list prints with, kept by the list's view; the report's view
// takes the page layout too.

#include <QString>

#include <functional>

class CTesBerichtView;
class CTesView;
class QPageLayout;
class QPrinter;
class QWidget;

class CListPrintSetup {
public:
    // The page set-up dialog on a copy of the list's layout; the layout taken on acceptance and
    // written as the default when the user asks so. The report gets the layout either way.
    void EditPageLayout(CTesView& list, CTesBerichtView* report, QWidget* parent);
    // The print dialog as the printer set-up; the printer and its paper taken on acceptance.
    void EditPrinter(CTesView& list, QWidget* parent, const QString& jobName);

    // In place of the dialogs where set (the tests'): true when the user accepted.
    std::function<bool(QPageLayout& layout, bool& saveAsDefault)> m_runPageSetup;
    std::function<bool(QPrinter& printer)> m_runPrinterSetup;
};
