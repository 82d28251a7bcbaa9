#include "DlgImportDatenquelle.h"

#include "TextTable.h"
#include "WaitCursor.h"
#include "import/ImportSettings.h"
#include "templates/ImportDatenquelleTemplate.h"

#include <optional>

namespace DlgImportDatenquelleLocal {

using namespace ImportDatenquelleTemplate;

enum DlgText {
    kTxtCaption = 91,
    kTxtSource = 92,
    kTxtHeader = 93,
    kTxtCharset = 94,
    kTxtRecordSeparator = 95,
    kTxtFieldSeparator = 96,
    kTxtApostrophe = 97,
    kTxtQuotation = 98,
    kTxtApply = 99,
    kTxtCancel = 100,
};

enum DlgMsg {
    kMsgAnsi = 171,
    kMsgCannotOpen = 302,
    kMsgNoStructure = 304,
    kMsgField = 384,
    kMsgComma = 456,
    kMsgNewLine = 532,
    kMsgSemicolon = 593,
    kMsgTab = 642,
    kMsgLine = 969,
    kMsgUtf8 = 1175,
    // "Zeile <n>, <field>: ... die Zeile wird übersprungen."
    kMsgUnclosedLine = 1180,
    kMsgLineNumber = 1183,
    // "<field>: ein Anführungszeichen wird im Feld geöffnet und nicht geschlossen, ..."
    kMsgUnclosedField = 1570,
    kMsgQuoteSpansLines = 1571,
    kMsgUsualCount = 1572,
    // "<read> von <all> Datensätzen werden gelesen, <skipped> übersprungen:"
    kMsgRecordsSkipped = 1574,
};

constexpr int kPreviewRows = 15;

bool SameFields(const QList<CTextImportReader::Record>& a,
                const QList<CTextImportReader::Record>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).fields != b.at(i).fields)
            return false;
    return true;
}
constexpr int kColumnWidth = 100;

// A cell of the preview on one line: a line break of a quoted field shows as a blank.
QString OneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace DlgImportDatenquelleLocal

CDlgImportDatenquelle::CDlgImportDatenquelle(QWidget* parent)
    : CImportDialog(ImportDatenquelleTemplate::kTemplate, parent) {
    using namespace ImportDatenquelleTemplate;
    MapNotify(IDC_KOPFZEILE, Notify::Clicked, &CDlgImportDatenquelle::OnKopfzeile);
    MapNotify(IDC_HOCHKOMMA, Notify::Clicked, &CDlgImportDatenquelle::OnHochkomma);
    MapNotify(IDC_ANFUEHRUNG, Notify::Clicked, &CDlgImportDatenquelle::OnAnfuehrung);
    MapNotify(IDC_ZEICHENSATZ, Notify::SelChange, &CDlgImportDatenquelle::OnZeichensatz);
    MapNotify(IDC_FELDTRENNER, Notify::SelChange, &CDlgImportDatenquelle::OnFeldtrenner);
}

bool CDlgImportDatenquelle::OnInitDialog() {
    using namespace DlgImportDatenquelleLocal;
    CImportDialog::OnInitDialog();
    if (!m_pImport || !Texts()) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_cTrenner = QChar();
    CTesListBox& charset = *Item<CTesListBox>(IDC_ZEICHENSATZ);
    charset.AddString(Msg(kMsgAnsi));
    charset.AddString(Msg(kMsgUtf8));
    Item<CTesListBox>(IDC_SATZTRENNER)->AddString(Msg(kMsgNewLine));
    Item<CTesListBox>(IDC_SATZTRENNER)->SetCurSel(0);
    CTesListBox& separators = *Item<CTesListBox>(IDC_FELDTRENNER);
    for (QChar c : CTextImportReader::Separators())
        separators.AddString(Msg(c == QLatin1Char('\t')  ? kMsgTab
                                 : c == QLatin1Char(',') ? kMsgComma
                                                         : kMsgSemicolon));
    separators.SetCurSel(0);
    m_encoding = m_pImport->m_encoding;
    charset.SetCurSel(int(m_encoding));
    SetTexts();

    const CImportFilter& f = *m_pImport->m_pFilter;
    const QString path = StripBlanked(f.DATEI);
    if (path.isEmpty())
        return true;
    m_bKopfzeile = f.TYP == -CImportSettings::TextFile ? 1 : 0;
    m_bHochkomma = f.TEXTZEICHEN == 1 ? 1 : 0;
    m_bAnfuehrung = f.TEXTZEICHEN == 2 ? 1 : 0;
    {
        CWaitCursor wait;
        if (!m_reader.Open(path)) {
            Show(Msg(kMsgCannotOpen));
            EndDialog(IDCANCEL);
            return false;
        }
    }
    QString source = Texts()->GetDlgText4(kTxtSource);
    const qsizetype colon = source.indexOf(QLatin1Char(':'));
    SetDlgItemText(IDC_DATENQUELLE,
                   (colon >= 0 ? source.left(colon + 1) : source) + QLatin1Char(' ') + path);
    m_reader.SetEncoding(m_encoding);
    m_reader.SetDelimiter(m_bAnfuehrung  ? QChar(QLatin1Char('"'))
                          : m_bHochkomma ? QChar(QLatin1Char('\''))
                                         : QChar());
    CTextImportReader::Structure structure = m_reader.DetectSeparator();
    // A new filter names no delimiter yet, but a spreadsheet's text export puts its text
    // fields in quotation marks: a separator inside them would fail the check, and the marks
    // would be imported. When the marks change the records and their structure passes, they
    // are taken (and shown checked).
    if (!m_bHochkomma && !m_bAnfuehrung) {
        const QList<CTextImportReader::Record> plain = m_reader.Records();
        m_reader.SetDelimiter(QChar(QLatin1Char('"')));
        const CTextImportReader::Structure quoted = m_reader.DetectSeparator();
        if (quoted.passed && quoted.separators > 0 &&
            (!structure.passed || !SameFields(plain, m_reader.Records()))) {
            m_bAnfuehrung = 1;
            structure = quoted;
        } else if (!structure.passed) {
            // Both fail: the line to name is the one that differs with the quotation marks
            // honoured, not the first whose quoted separators the plain count takes for fields.
            structure = quoted;
        } else {
            m_reader.SetDelimiter(QChar());
            structure = m_reader.DetectSeparator();
        }
    }
    if (!structure.passed) {
        // The line is named with what is wrong in it, so that it can be mended in an editor: a
        // quotation that runs on into the following lines, or else its count of separators.
        const QString line = QString::number(structure.failedLine);
        const QString count = QString::number(structure.failedCount);
        const QString usual = QString::number(structure.usualCount);
        const QString lastLine = QString::number(structure.failedLastLine);
        if (structure.failedField > 0)
            Show(Msg(kMsgQuoteSpansLines, {line, QString::number(structure.failedField), lastLine,
                                           line, lastLine, count, usual, line}));
        else
            Show(Msg(kMsgNoStructure) + QLatin1Char('\n') + Msg(kMsgLine, {line, count}) +
                 QLatin1Char('\n') + Msg(kMsgUsualCount, {line, count, usual}));
        EndDialog(IDCANCEL);
        return false;
    }
    m_cTrenner = m_reader.Separator();
    separators.SetCurSel(int(CTextImportReader::Separators().indexOf(m_cTrenner)));
    FillPreview();
    return true;
}

void CDlgImportDatenquelle::SetTexts() {
    using namespace DlgImportDatenquelleLocal;
    SetCaptions(kTxtCaption, {{IDC_DATENQUELLE, kTxtSource},
                              {IDC_KOPFZEILE_LABEL, kTxtHeader},
                              {IDC_ZEICHENSATZ_LABEL, kTxtCharset},
                              {IDC_SATZTRENNER_LABEL, kTxtRecordSeparator},
                              {IDC_FELDTRENNER_LABEL, kTxtFieldSeparator},
                              {IDC_HOCHKOMMA_LABEL, kTxtApostrophe},
                              {IDC_ANFUEHRUNG_LABEL, kTxtQuotation},
                              {IDOK, kTxtApply},
                              {IDCANCEL, kTxtCancel}});
}

void CDlgImportDatenquelle::FillPreview() {
    using namespace DlgImportDatenquelleLocal;
    if (m_cTrenner.isNull())
        return;
    CTesListCtrl& list = *Item<CTesListCtrl>(IDC_VORSCHAU);
    list.DeleteAllItems();
    CheckDlgButton(IDC_KOPFZEILE, m_bKopfzeile);
    CheckDlgButton(IDC_HOCHKOMMA, m_bHochkomma);
    CheckDlgButton(IDC_ANFUEHRUNG, m_bAnfuehrung);
    const auto& records = m_reader.Records();
    int fields = 0;
    for (const auto& record : records)
        fields = qMax(fields, int(record.fields.size()));
    // A file without a separator has nothing to show.
    if (fields < 2)
        return;
    // The columns stay at least as many as before.
    m_nSpalten = qMax(m_nSpalten, fields);
    list.clear();
    list.setColumnCount(0);
    m_arrFeldnamen.clear();
    const QStringList first = records.isEmpty() ? QStringList() : records.first().fields;
    for (int i = 0; i < m_nSpalten; ++i) {
        const QString name =
            m_bKopfzeile ? OneLine(first.value(i)) : Msg(kMsgField, {QString::number(i + 1)});
        m_arrFeldnamen << name;
        list.InsertColumn(i, name, kColumnWidth);
    }
    for (qsizetype r = m_bKopfzeile ? 1 : 0; r < records.size() && r < kPreviewRows; ++r) {
        const QStringList& cells = records.at(r).fields;
        const int row = list.InsertItem(-1, OneLine(cells.value(0)));
        for (int c = 1; c < cells.size() && c < m_nSpalten; ++c)
            list.SetItemText(row, c, OneLine(cells.at(c)));
    }
    SetDlgItemText(ImportDatenquelleTemplate::IDC_HINWEIS, Note());
}

QString CDlgImportDatenquelle::Note() const {
    using namespace DlgImportDatenquelleLocal;
    // The file as the import reads it: without a delimiter chosen, with the quotation mark.
    std::optional<CTextImportReader> quoted;
    if (m_reader.Delimiter().isNull()) {
        quoted = m_reader;
        quoted->SetDelimiter(QLatin1Char('"'));
    }
    const CTextImportReader& reader = quoted ? *quoted : m_reader;
    // A header line is no record; left out, it is none either.
    const bool header = m_bKopfzeile == 1;
    QList<CTextImportReader::Unclosed> unclosed = reader.UnclosedLines();
    if (header && !unclosed.isEmpty() && unclosed.first().line == 1)
        unclosed.removeFirst();
    const QList<CTextImportReader::Record>& records = reader.Records();
    const qsizetype first = header && !records.isEmpty() && records.first().line == 1 ? 1 : 0;
    const auto field = [this](int index) {
        return m_arrFeldnamen.value(index, Msg(kMsgField, {QString::number(index + 1)}));
    };
    // The lines the import leaves out, counted as it counts them, and the first of them.
    if (!unclosed.isEmpty()) {
        const qsizetype read = records.size() - first;
        return Msg(kMsgRecordsSkipped,
                   {QString::number(read), QString::number(read + unclosed.size()),
                    QString::number(unclosed.size())}) +
               QLatin1Char('\n') +
               Msg(kMsgUnclosedLine,
                   {QString::number(unclosed.first().line), field(unclosed.first().field)});
    }
    // Else the first field that the import takes with a mark it never closes.
    for (qsizetype r = first; r < records.size(); ++r) {
        const CTextImportReader::Record& record = records.at(r);
        if (!record.unclosed.isEmpty())
            return Msg(kMsgLineNumber, {QString::number(record.line)}) + QStringLiteral(", ") +
                   Msg(kMsgUnclosedField, {field(record.unclosed.first())});
    }
    return QString();
}

int CDlgImportDatenquelle::PreviewRows() const {
    return Item<CTesListCtrl>(ImportDatenquelleTemplate::IDC_VORSCHAU)->GetItemCount();
}

void CDlgImportDatenquelle::OnKopfzeile() {
    m_bKopfzeile = IsDlgButtonChecked(ImportDatenquelleTemplate::IDC_KOPFZEILE) == 1 ? 1 : 0;
    FillPreview();
}

void CDlgImportDatenquelle::OnHochkomma() {
    using namespace ImportDatenquelleTemplate;
    m_bHochkomma = IsDlgButtonChecked(IDC_HOCHKOMMA) == 1 ? 1 : 0;
    if (m_bHochkomma)
        m_bAnfuehrung = 0;
    m_reader.SetDelimiter(m_bHochkomma ? QChar(QLatin1Char('\'')) : QChar());
    FillPreview();
}

void CDlgImportDatenquelle::OnAnfuehrung() {
    using namespace ImportDatenquelleTemplate;
    m_bAnfuehrung = IsDlgButtonChecked(IDC_ANFUEHRUNG) == 1 ? 1 : 0;
    if (m_bAnfuehrung)
        m_bHochkomma = 0;
    m_reader.SetDelimiter(m_bAnfuehrung ? QChar(QLatin1Char('"')) : QChar());
    FillPreview();
}

void CDlgImportDatenquelle::OnZeichensatz() {
    const int index = Item<CTesListBox>(ImportDatenquelleTemplate::IDC_ZEICHENSATZ)->GetCurSel();
    if (index < 0)
        return;
    m_encoding = CTextImportReader::Encoding(index);
    m_reader.SetEncoding(m_encoding);
    FillPreview();
}

void CDlgImportDatenquelle::OnFeldtrenner() {
    const int index = Item<CTesListBox>(ImportDatenquelleTemplate::IDC_FELDTRENNER)->GetCurSel();
    if (index < 0 || index >= CTextImportReader::Separators().size())
        return;
    m_cTrenner = CTextImportReader::Separators().at(index);
    m_reader.SetSeparator(m_cTrenner);
    FillPreview();
}

void CDlgImportDatenquelle::OnOK() {
    m_bKopfzeile = IsDlgButtonChecked(ImportDatenquelleTemplate::IDC_KOPFZEILE) == 1 ? 1 : 0;
    EndDialog(IDOK);
}
