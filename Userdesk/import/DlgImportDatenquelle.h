#pragma once
// The text-file source: reads the import file, checks that its records hold equally many
// separators (trying Tab, semicolon and comma), and shows its first records under the field
// names, with the header switch, the text delimiter, the character set and the separator to
// change. The wizard takes the field names, the switches, the separator and the character set.

#include "ImportDialog.h"
#include "import/TextImportReader.h"

#include <QChar>
#include <QStringList>

class CDlgImportDatenquelle : public CImportDialog {
    Q_OBJECT
public:
    explicit CDlgImportDatenquelle(QWidget* parent = nullptr);

    // The source kind the wizard gives.
    int m_nTyp = 3;

    // Results, read by the wizard after "Übernehmen".
    QStringList m_arrFeldnamen;
    int m_bKopfzeile = 0;
    int m_bHochkomma = 0;
    int m_bAnfuehrung = 0;
    QChar m_cTrenner;
    CTextImportReader::Encoding m_encoding = CTextImportReader::Encoding::Utf8;

    // The rows of the preview, as shown.
    int PreviewRows() const;
    // Under the preview: the lines the import leaves out for a quotation never closed, with
    // their count and the first of them; else the first field with a quotation mark it never
    // closes; else nothing.
    QString Note() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetTexts();
    void FillPreview();
    void OnKopfzeile();
    void OnHochkomma();
    void OnAnfuehrung();
    void OnZeichensatz();
    void OnFeldtrenner();

    CTextImportReader m_reader;
    int m_nSpalten = 0;
};
