#pragma once
// Fills an OpenDocument spreadsheet (or spreadsheet template) with rows of text, as a paste
// at cell A1 of its first sheet would: row r, column c of the data overwrites that cell and
// takes its style; every other cell stays. The result is a spreadsheet document without the
// template's macros and event bindings, so that nothing in it runs when it is opened.

#include <QList>
#include <QString>
#include <QStringList>

namespace OdsWorkbook {

extern const QString kSpreadsheetType;         // "application/vnd.oasis.opendocument.spreadsheet"
extern const QString kSpreadsheetTemplateType; // "...spreadsheet-template"

// The file names a template may have: .ods and .ots, in any letter case.
bool IsSpreadsheetFile(const QString& path);

// Reads the template, fills it and writes the document to `target`; an empty template path
// fills a new spreadsheet of one empty sheet. *error names the reason of a false answer (a
// missing or damaged file, no spreadsheet, no sheet, a failed write).
bool Fill(const QString& templatePath, const QList<QStringList>& rows, const QString& target,
          QString* error);

// Lines of tab-separated cells, as the clipboard holds them, as rows.
QList<QStringList> RowsOfLines(const QStringList& lines);

} // namespace OdsWorkbook
