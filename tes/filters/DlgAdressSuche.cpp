/*
 * Searches the addresses by the filled-in edits and hands one hit to the document. OnSuchen
 * collects the edits into three parallel lists, FillSearchFilter copies them into the numbered
 * slots of m_pSuchFilter, ListTesNr turns that filter into SQL and reads the address numbers, and
 * FillResultList shows one row for each. Row and index in m_arrTesNr must stay equal, because
 * OnClickResultList uses the row to load m_pAdresse, which OnOK then passes on.
 */
#include "DlgAdressSuche.h"

#include "Cursor.h"
#include "ExDatabase.h"
#include "Locale.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OdbcResult.h"
#include "PickDocument.h"
#include "Services.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "admin/IOFeldnamen.h"
#include "filters/FilterConditions.h"
#include "filters/IOSuchFilter.h"
#include "filters/SuchFilter.h"
#include "templates/AdressSucheTemplate.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <QTreeWidgetItem>
#include <algorithm>

#include <array>
#include <functional>
#include <utility>

namespace DlgAdressSucheLocal {

// Reports the left clicks anywhere in a list's viewport, also below its rows, where the list
// itself reports none.
class ClickRelay : public QObject {
public:
    ClickRelay(QObject* parent, std::function<void(const QPoint&)> onClick)
        : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                m_onClick(mouse->position().toPoint());
        }
        // The base class answers false, so the list still receives the release after the callback
        // has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QPoint&)> m_onClick;
};

// A text that reads back as itself through "%d": the form of numeric address codes.
bool IsPlainNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // Converting back rejects what toInt accepts in another spelling: "12" passes, "012" and "+12"
    // do not. A number too large for an int fails through ok.
    return ok && QString::number(value) == text;
}

QString WithoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// The result list's columns: title message, width in pixels, alignment.
struct Column {
    int title;
    int width;
    Qt::Alignment align;
};
constexpr Column kColumns[] = {{142, 58, Qt::AlignRight}, {391, 118, Qt::AlignLeft},
                               {510, 80, Qt::AlignLeft},  {682, 60, Qt::AlignLeft},
                               {568, 43, Qt::AlignLeft},  {554, 93, Qt::AlignLeft}};

using NumberSetter = bool (CSuchFilter::*)(int32_t);
using TextSetter = bool (CSuchFilter::*)(const QString&);
// The three tables stand in slot order: criterion i goes through entry i of each, so the first one
// reaches SetFeldNr1, SetKrit1 and SetWie1. Entries left out would be null pointers, so a higher
// kMaxCriteria needs new setters in all three.
constexpr std::array<NumberSetter, CDlgAdressSuche::kMaxCriteria> kFieldSlots{
    &CSuchFilter::SetFeldNr1, &CSuchFilter::SetFeldNr2, &CSuchFilter::SetFeldNr3,
    &CSuchFilter::SetFeldNr4, &CSuchFilter::SetFeldNr5, &CSuchFilter::SetFeldNr6,
    &CSuchFilter::SetFeldNr7, &CSuchFilter::SetFeldNr8, &CSuchFilter::SetFeldNr9,
    &CSuchFilter::SetFeldNr10};
constexpr std::array<TextSetter, CDlgAdressSuche::kMaxCriteria> kTextSlots{
    &CSuchFilter::SetKrit1, &CSuchFilter::SetKrit2, &CSuchFilter::SetKrit3, &CSuchFilter::SetKrit4,
    &CSuchFilter::SetKrit5, &CSuchFilter::SetKrit6, &CSuchFilter::SetKrit7, &CSuchFilter::SetKrit8,
    &CSuchFilter::SetKrit9, &CSuchFilter::SetKrit10};
constexpr std::array<TextSetter, CDlgAdressSuche::kMaxCriteria> kWaySlots{
    &CSuchFilter::SetWie1, &CSuchFilter::SetWie2, &CSuchFilter::SetWie3, &CSuchFilter::SetWie4,
    &CSuchFilter::SetWie5, &CSuchFilter::SetWie6, &CSuchFilter::SetWie7, &CSuchFilter::SetWie8,
    &CSuchFilter::SetWie9, &CSuchFilter::SetWie10};

} // namespace DlgAdressSucheLocal

using namespace DlgAdressSucheLocal;

// The order decides the slots: with only company and town filled in, field 5 goes into slot 1 and
// field 29 into slot 2. The same field codes index m_arrFeldKurz in SetRowCaptions.
const QList<CDlgAdressSuche::Criterion>& CDlgAdressSuche::Criteria() {
    // Limit 0: none of the edit's own; every edit still takes no more than a criterion slot.
    static const QList<Criterion> criteria{
        {IDC_ADRESSE, 2, "L", CAdresse::ADRESSEWidth},
        {IDC_FIRMA, 5, "A", CAdresse::FIRMAWidth},
        {IDC_ABTEILUNG, 8, "I", CAdresse::ABTEILUNGWidth},
        {IDC_GEBAEUDE, 9, "I", CAdresse::GEBAEUDEWidth},
        {IDC_BANREDE, 10, "I", 0},
        {IDC_ANREDE, 12, "I", 0},
        {IDC_BERUF, 14, "I", 0},
        {IDC_POSITION, 15, "I", 0},
        {IDC_TITEL, 17, "I", 0},
        {IDC_TITEL2, 18, "I", 0},
        {IDC_VORNAME, 19, "A", CAdresse::VORNAMEWidth},
        {IDC_NAME, 20, "A", 0},
        {IDC_ZUSATZ, 21, "I", 0},
        {IDC_LANDKENNUNG, 22, "I", 0},
        {IDC_LAND, 23, "I", CAdresse::LANDWidth},
        {IDC_STAAT, 24, "I", CAdresse::STAATWidth},
        {IDC_STRASSE, 25, "I", CAdresse::STRASSEWidth},
        {IDC_PLZ, 27, "A", CAdresse::PLZWidth},
        {IDC_ORT, 29, "A", CAdresse::ORTWidth},
        {IDC_POSTFACH, 32, "I", CAdresse::POSTFACHWidth},
        {IDC_STRZUSATZ, 31, "I", CAdresse::STRZUSATZWidth},
    };
    return criteria;
}

CDlgAdressSuche::CDlgAdressSuche(QWidget* parent)
    : CTesDialog(AdressSucheTemplate::kTemplate, parent) {
    // It stands in for the minimised main window: kept above the caller's windows where the
    // window system allows it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    MapNotify(IDC_SUCHEN, Notify::Clicked, &CDlgAdressSuche::OnSuchen);
}

CDlgAdressSuche::~CDlgAdressSuche() = default;

QString CDlgAdressSuche::Msg(int number) const {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    return texts ? texts->GetMsgText(number) : QString();
}

CTesListCtrl* CDlgAdressSuche::ResultList() const {
    return Item<CTesListCtrl>(IDC_ERGEBNIS);
}

// Without a connection the table objects stay null and the dialog still opens; the methods that
// use them test for that. The short field names must be read before SetRowCaptions, which builds
// the captions from them.
bool CDlgAdressSuche::OnInitDialog() {
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    CExDatabase* db = m_pDoc ? m_pDoc->FirstConnection() : nullptr;
    m_pAdresse = std::make_unique<CAdresse>();
    m_pSuchFilter = std::make_unique<CSuchFilter>();
    m_arrFeldKurz.clear();
    if (db) {
        m_pIOSuchFilter = std::make_unique<CIOSuchFilter>(db);
        m_pIOFeldnamen = std::make_unique<CIOFeldnamen>(db);
        m_pIOAdressen = std::make_unique<CIOAdressen>(db);
        // A failed read has been reported by the connection; the rows then lack captions.
        m_pIOFeldnamen->List2(login ? int(login->Sprache) : 1, m_arrFeldKurz);
    }
    SetHelpTopic(login ? login->Sprache - 1 : 0, QStringLiteral("::/avesuche.htm"));

    SetTexts();
    SetRowCaptions();
    const int slot = CSuchFilter::KRIT1Width;
    for (const Criterion& c : Criteria())
        LimitText(c.edit, c.limit > 0 ? qMin(c.limit, slot) : slot);
    SetupResultList();

    EnableDlgItem(IDOK, false);
    ForgetPicked();
    return CTesDialog::OnInitDialog();
}

void CDlgAdressSuche::SetTexts() {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (!texts)
        return;
    SetWindowText(texts->GetDlgText6(84));
    const std::pair<int, int> buttons[] = {{IDC_SUCHEN, 85}, {IDOK, 86}, {IDCANCEL, 87}};
    for (const auto& [id, number] : buttons)
        SetDlgItemText(id, CTextTable::ToWidgetCaption(texts->GetDlgText6(number)));
}

void CDlgAdressSuche::SetRowCaptions() {
    // value() gives an empty string for an index past the end, so a short or empty m_arrFeldKurz
    // is no error here.
    const auto c = [this](int field) { return StripBlanked(m_arrFeldKurz.value(field)); };
    const QString slash = QStringLiteral("/");
    const QString colon = QStringLiteral(":");
    const auto three = [&](int a, int b, int d) {
        return c(a) + slash + c(b) + slash + c(d) + colon;
    };
    const std::pair<int, QString> captions[] = {
        {1157, c(2) + colon},
        {1156, c(5) + QStringLiteral("(1-3):")},
        {1161, c(8) + slash + c(9) + colon},
        {1162, three(10, 12, 14)},
        {1163, three(15, 17, 18)},
        {1164, three(19, 20, 21)},
        {1165, three(22, 23, 24)},
        {1166, three(25, 27, 29)},
        {1167, c(32) + slash + c(31) + colon},
    };
    for (const auto& [id, text] : captions)
        SetDlgItemText(id, CTextTable::ToWidgetCaption(text));
}

void CDlgAdressSuche::SetupResultList() {
    CTesListCtrl* list = ResultList();
    if (!list)
        return;
    list->SetWhiteBackground();
    // The widths are those of the small system font the list was drawn for; with ours they
    // grow in proportion to fill the list, so that titles and texts are not cut.
    int total = 0;
    for (const Column& column : kColumns)
        total += column.width;
    const int available = list->width() - list->verticalScrollBar()->sizeHint().width() - 4;
    // The widths in kColumns add up to 452 pixels. With 678 available the scale is 1.5 and the
    // first column grows from 58 to 87. A list with less room than 452 keeps scale 1.0, and so the
    // widths as drawn. Room for the vertical scroll bar has been taken off before.
    const double scale = std::max(1.0, double(available) / total);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        list->InsertColumn(i, Msg(kColumns[i].title), int(kColumns[i].width * scale),
                           kColumns[i].align);
    // The relay is a child of the list and is deleted with it. This must run only once for a list,
    // as a second relay would report each click twice.
    list->viewport()->installEventFilter(
        new ClickRelay(list, [this](const QPoint& pos) { OnClickResultList(pos); }));
}

void CDlgAdressSuche::ForgetPicked() {
    // Reading number 0 only empties the record.
    if (m_pIOAdressen)
        m_pIOAdressen->Read(0, m_pAdresse.get());
    else
        *m_pAdresse = CAdresse();
    // Number 0 is the mark for "no address" that OnOK and the users of Picked() go by, so it is
    // set whichever way the record was emptied.
    m_pAdresse->SetTesNr(0);
}

// The three criteria lists describe this search alone, even when it is turned down. More than ten
// criteria end it before m_arrTesNr is touched, so that the rows on show and their numbers stay in
// step.
void CDlgAdressSuche::OnSuchen() {
    UpdateData(true);
    m_arrFeldNr.clear();
    m_arrKrit.clear();
    m_arrWie.clear();
    for (const Criterion& c : Criteria()) {
        QString text = GetDlgItemText(c.edit);
        if (text.isEmpty())
            continue;
        // Numeric codes are stored right-aligned.
        if (c.field == 2 && IsPlainNumber(text))
            text = text.rightJustified(CIOAdressen::CodeWidth, QLatin1Char(' '));
        m_arrFeldNr << c.field;
        m_arrKrit << text;
        m_arrWie << QString::fromLatin1(c.how);
    }
    if (m_arrFeldNr.size() > kMaxCriteria) {
        CServices::Messages().Show(Msg(748), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }

    CWaitCursor wait;
    if (FillSearchFilter())
        ListTesNr();
    else
        m_arrTesNr.clear();
    FillResultList();
}

// Starting from an emptied record keeps the criteria of the last search out: after a search with
// five criteria, one with three leaves slots 4 and 5 empty. The first setter that refuses its
// value ends the loop with the record partly filled, so the caller must not search with it after
// false.
bool CDlgAdressSuche::FillSearchFilter() {
    // Owner 0 names no stored filter: the read only empties the record.
    if (m_pIOSuchFilter)
        m_pIOSuchFilter->Read(0, Msg(341), m_pSuchFilter.get());
    else
        *m_pSuchFilter = CSuchFilter();
    CSuchFilter& f = *m_pSuchFilter;
    for (int i = 0; i < m_arrFeldNr.size() && i < kMaxCriteria; ++i) {
        const size_t slot = size_t(i);
        if (!(f.*kFieldSlots[slot])(m_arrFeldNr[i]) || !(f.*kTextSlots[slot])(m_arrKrit[i]) ||
            !(f.*kWaySlots[slot])(m_arrWie[i]))
            return false;
    }
    return true;
}

int CDlgAdressSuche::ListTesNr() {
    m_arrTesNr.clear();
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    CExDatabase* db = m_pDoc ? m_pDoc->FirstConnection() : nullptr;
    if (!login || !db)
        return OdbcResult::Error();
    CConditionContext context;
    context.login = login;
    context.kinds = m_pDoc->AddressKindNames();
    context.datePicture = CServices::Locale().DateFormat();
    const CFilterCondition where = FilterConditions::SearchWhere(context, *m_pSuchFilter);
    if (where.Refused()) {
        if (CTextTable* texts = m_pDoc->Texts())
            CServices::Messages().Show(where.RefusalText(*texts), MessageButtons::Ok,
                                       MessageIcon::Exclamation);
        return OdbcResult::Error();
    }
    // A filter without a criterion finds nothing.
    if (where.sql.isEmpty())
        return 0;

    QString sql = QStringLiteral("select TESNR from ADRESSEN where ") + where.sql;
    // Only what the user may see, as in the main list.
    QString visible = StripBlanked(login->DefaultWhere).trimmed();
    // The user's condition may come with a leading "and": "and LAND = 'D'" is cut to "LAND = 'D'"
    // and joined again as " and (LAND = 'D')". The brackets hold an "or" inside it together, which
    // would otherwise let addresses through that do not match the search.
    if (visible.startsWith(QLatin1String("and "), Qt::CaseInsensitive))
        visible = visible.mid(4).trimmed();
    if (!visible.isEmpty())
        sql += QStringLiteral(" and (") + visible + QLatin1Char(')');

    OdbcCursor cursor(db);
    if (!cursor.Execute(sql, QStringLiteral("CDlgAdressSuche::ListTesNr")))
        return cursor.Code();
    int32_t tesNr = 0;
    cursor.BindInt(&tesNr);
    // Next writes each number into the bound tesNr, so it is copied into the list before the
    // following call overwrites it.
    while (OdbcCursor::IsRow(cursor.Next()))
        m_arrTesNr << uint32_t(tesNr);
    return cursor.Code();
}

void CDlgAdressSuche::FillResultList() {
    CTesListCtrl* list = ResultList();
    if (!list)
        return;
    list->DeleteAllItems();
    // The tip's row was deleted with the others; the next click would otherwise write through a
    // dangling pointer.
    m_pTipItem = nullptr;
    CAdresse address;
    for (uint32_t tesNr : m_arrTesNr) {
        // An address gone meanwhile keeps its row, with the texts of the emptied record.
        if (m_pIOAdressen)
            m_pIOAdressen->Read(long(tesNr), &address);
        const int row = list->InsertItem(-1, StripBlanked(address.ADRESSE).trimmed());
        const QString texts[] = {address.FIRMA, address.NAME, address.VORNAME, address.PLZ,
                                 address.ORT};
        for (int c = 0; c < int(std::size(texts)); ++c)
            list->SetItemText(row, c + 1, StripBlanked(texts[c]));
        list->topLevelItem(row)->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
    EnableDlgItem(IDOK, false);
}

// A click that hits no row takes the choice back: the OK button goes off and the picked address is
// emptied. Without an address table only the number is set, which is enough for OnOK.
void CDlgAdressSuche::OnClickResultList(const QPoint& pos) {
    CTesListCtrl* list = ResultList();
    QTreeWidgetItem* item = list ? list->itemAt(pos) : nullptr;
    const int row = item ? list->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= m_arrTesNr.size()) {
        EnableDlgItem(IDOK, false);
        ForgetPicked();
        return;
    }
    if (m_pIOAdressen)
        m_pIOAdressen->Read(long(m_arrTesNr[row]), m_pAdresse.get());
    else
        m_pAdresse->SetTesNr(int32_t(m_arrTesNr[row]));

    // The tip belongs to the clicked row alone.
    const QString tip =
        m_pDoc ? WithoutTrailingBlanks(m_pDoc->FormatInternalAddress(*m_pAdresse)) : QString();
    if (m_pTipItem && m_pTipItem != item)
        for (int c = 0; c < list->columnCount(); ++c)
            m_pTipItem->setToolTip(c, QString());
    for (int c = 0; c < list->columnCount(); ++c)
        item->setToolTip(c, tip);
    m_pTipItem = item;
    EnableDlgItem(IDOK, list->GetItemCount() > 0);
}

// The state of the button stands for a picked row; without one the dialog stays open.
void CDlgAdressSuche::OnOK() {
    // Only a clicked address is taken over.
    if (!IsDlgItemEnabled(IDOK) || !m_pDoc)
        return;
    const long tesNr = m_pAdresse->TESNR;
    const QList<uint32_t> rows = m_pDoc->ListNumbers();
    const qsizetype at = tesNr > 0 ? rows.indexOf(uint32_t(tesNr)) : -1;
    // The index counts from 0 but MarkOnlyRow from 1, so the first number of the list is marked as
    // row 1. When the list lacks the address, its marks stay as they are.
    if (at >= 0) {
        m_pDoc->MarkOnlyRow(int(at) + 1);
        m_pDoc->ErfrageTesNrListe(true);
    }
    // The recipient is loaded also when the list does not show the address.
    m_pDoc->LeseAdresse(tesNr);
    EndDialog(IDOK);
}
