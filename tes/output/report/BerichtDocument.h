#pragma once
// What the report view asks of the document that owns it: the logon's objects, the report
// layout of the display layout in force, the document's attribute list, the contact history
// with the info window's process, the status bar and the section buttons of the report
// frame. The main program's document implements it; the tests give a plain one.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CAdressFormatierer;
class CExDatabase;
class CInfoData;
class CLogIn;
class CTextTable;

class CBerichtDocument {
public:
    virtual ~CBerichtDocument() = default;

    // A user is logged on; the objects below exist only then (null otherwise).
    virtual bool IsReportLoggedOn() const = 0;
    virtual CLogIn* ReportLogIn() const = 0;
    // The login procedure's first connection.
    virtual CExDatabase* ReportDatabase() const = 0;
    // The document's formatter; its document gives the field names, the kind names, the
    // rights and the info window's process.
    virtual CAdressFormatierer* ReportFormatter() const = 0;
    virtual CTextTable* ReportTexts() const = 0;

    // BLINKS and BRECHTS of the display layout in force, and BREITELINKS, the width of every
    // report column.
    virtual QString ReportLeft() const = 0;
    virtual QString ReportRight() const = 0;
    virtual int ReportColumnWidth() const = 0;
    virtual void SetReportColumnWidth(int width) = 0;

    // The attribute list the document loaded at logon (numbers and names of one order); empty
    // lets the report read the attribute table itself.
    virtual void ReportAttributes(QList<int32_t>* numbers, QStringList* names) const = 0;

    // The contact history and whether the info window is there to show it; null or false
    // records no event for a print.
    virtual CInfoData* ReportContactHistory() const = 0;
    virtual bool HasReportInfoFrame() const = 0;
    // The info window shows the events of the document's current address again.
    virtual void RefreshReportEvents() = 0;

    // Message `number` in the first pane of the status bar; 0 empties the pane.
    virtual void SetReportStatusMessage(int number) = 0;
    // The report frame's button of section `digit` (1 to 7) pressed or released.
    virtual void SetReportSectionPressed(int digit, bool pressed) = 0;
};
