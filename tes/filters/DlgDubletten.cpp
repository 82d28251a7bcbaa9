/*
 * Searches the addresses for duplicates and merges the marked ones into the candidate they belong
 * to. Choosing a method runs Search, which fills the candidate list; choosing a candidate lists
 * its duplicates, and OnOK merges those that are marked. Each list box has an array of address
 * numbers beside it, m_arrKandidaten and m_arrDubletten, and a line number serves as index into
 * both, so box and array must change together. m_nListed is the candidate line whose duplicates
 * are on show, or -1. m_bSearching turns the handlers away while Search lets messages through.
 */
#include "DlgDubletten.h"

#include "DuplicatesDocument.h"
#include "ListTip.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "ProgressPopup.h"
#include "Services.h"
#include "TesComboBox.h"
#include "TesListBox.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/AdressListReader.h"
#include "address/Adresse.h"
#include "admin/IOFeldnamen.h"

#include <utility>

namespace DlgDublettenLocal {

using namespace DublettenTemplate;

// Text of the first entry in the method box; the others follow on, so entry 2 shows text 934.
constexpr int kFirstMethodText = 932;
constexpr int kNoInformation = 454, kText = 647;
constexpr int kMenuTitle = 130;
constexpr int kCandidateTabStop = 20, kDuplicateTabStop = 90;
// The search's steps in the progress window: the selection run, the candidates read, their
// lines listed, the selection run again.
constexpr int kSearchSteps = 4;
// Tips wrap only at the screen's edge.
constexpr int kTipWidth = 32767;

// Why the merge was refused, with the address that refused it.
constexpr int kMsgHeld = 1137, kMsgExternal = 1138, kMsgNotYours = 1139, kMsgGone = 1140,
              kMsgFailed = 1141;
// What a merge would not take: the question and its lines, the note's heading and lines, and
// what the merge did.
constexpr int kMsgClashes = 1150, kMsgClashLine = 1151, kMsgNoteHeading = 1152, kMsgNoteLine = 1153,
              kMsgMerged = 1154;
// Duplicates left out for values the user may not see: the question's paragraph, the question
// without other values, the message when none is left, and the summary's line.
constexpr int kMsgWithheld = 1560, kMsgMergeRest = 1561, kMsgNoneLeft = 1562,
              kMsgWithheldDone = 1563;
// What the sheet shows in place of a field the user may not see.
const QString kProtected = QStringLiteral("** DATENSCHUTZ **");
// How the question shows an empty value of the kept address.
constexpr char16_t kNoValue = u'\u2013';

// An address as the merge's texts name it: its code without the blanks that align it in its
// column, or its number when it has none.
QString CodeOf(const CAdresse& a) {
    // A code of blanks alone counts as none: address 417 is then called "417".
    const QString code = StripBlanked(a.ADRESSE).trimmed();
    return code.isEmpty() ? QString::number(a.TESNR) : code;
}

} // namespace DlgDublettenLocal

CDlgDubletten::CDlgDubletten(QWidget* parent) : CTesDialog(DublettenTemplate::kTemplate, parent) {
    MapNotify(IDC_METHODE, Notify::SelChange, &CDlgDubletten::OnSelChangeMethode);
    MapNotify(IDC_TREFFER, Notify::SelChange, &CDlgDubletten::OnSelChangeTreffer);
    MapNotify(IDC_KANDIDATEN, Notify::SelChange, &CDlgDubletten::OnSelChangeKandidaten);
}

CDlgDubletten::~CDlgDubletten() = default;

QString CDlgDubletten::Msg(int number) const {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    // Without a document or text table the result is an empty string, so callers need no check of
    // their own.
    return texts ? texts->GetMsgText(number) : QString();
}

QString CDlgDubletten::CandidateLine(const CDuplicateRow& row) {
    // The tab after the count leads to the list's tab stop. Passing all the texts to one arg call
    // keeps a "%1" inside a company name from being taken for a placeholder.
    QString line = QStringLiteral("%1\t%2 %3 %4 %5 %6")
                       .arg(QString::number(row.count), row.adresse, row.firma, row.abteilung,
                            row.vorname, row.name);
    // Empty fields leave pairs of blanks; one pass makes each pair one.
    return line.replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString CDlgDubletten::DuplicateLine(const CDuplicateRow& row) {
    const QString line = QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(row.adresse, row.firma, row.abteilung, row.vorname, row.name);
    // Empty leading fields would indent the line, so its leading blanks are dropped while those
    // further in stay. If all five fields are empty, the text is four blanks, start reaches 4 and
    // the line is empty.
    qsizetype start = 0;
    while (start < line.size() && line.at(start) == QLatin1Char(' '))
        ++start;
    return line.mid(start);
}

bool CDlgDubletten::OnInitDialog() {
    using namespace DlgDublettenLocal;
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    CExDatabase* db = m_pDoc ? m_pDoc->Connection() : nullptr;
    m_pAdresse = std::make_unique<CAdresse>();
    // The reader exists only when there is a connection. Without it Search, ListDuplicates,
    // ShowAddress and OnOK return without reading an address.
    if (db) {
        m_pReader = std::make_unique<CAdressListReader>(db);
        QStringList usages;
        // The captions come in the user's language, or language 1 without a logon; FieldName looks
        // them up by field code.
        CIOFeldnamen(db).ListFields(db, login ? int(login->Sprache) : 1, m_captions, usages,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    // Languages count from 1 and the help index from 0, so language 1 and a missing logon both
    // give 0.
    SetHelpTopic(login ? login->Sprache - 1 : 0, QStringLiteral("::/avdsuche.htm"));

    if (auto* methods = Item<CTesComboBox>(IDC_METHODE)) {
        methods->ResetContent();
        for (int i = 0; i < kMethods; ++i)
            methods->AddString(Msg(kFirstMethodText + i));
        methods->SetCurSel(kNoSearch);
    }
    if (CTesListBox* list = List(IDC_TREFFER)) {
        m_pTipTreffer = new CListTip(list);
        m_pTipTreffer->SetMaxWidth(kTipWidth);
        // -1 is no row of the list: this general text stands until ShowAddress sets a tip for a
        // chosen row.
        m_pTipTreffer->SetTip(-1, Msg(kNoInformation));
    }
    if (CTesListBox* list = List(IDC_KANDIDATEN)) {
        m_pTipKandidaten = new CListTip(list);
        m_pTipKandidaten->SetMaxWidth(kTipWidth);
        m_pTipKandidaten->SetTip(-1, Msg(kText));
    }
    SetTabStops(IDC_TREFFER, {kCandidateTabStop});
    SetTabStops(IDC_KANDIDATEN, {kDuplicateTabStop});
    // There is nothing to merge until a duplicate is marked; OnSelChangeKandidaten enables the
    // button.
    EnableDlgItem(IDOK, false);
    SetTexts();
    return CTesDialog::OnInitDialog();
}

void CDlgDubletten::SetTexts() {
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    if (!texts)
        return;
    SetWindowText(texts->GetDlgText6(288));
    const std::pair<int, int> controls[] = {{IDC_TREFFER_LABEL, 289},
                                            {IDC_KANDIDATEN_LABEL, 290},
                                            {IDC_METHODE_LABEL, 291},
                                            {IDOK, 292},
                                            {IDCANCEL, 87}};
    for (const auto& [id, number] : controls)
        SetDlgItemText(id, CTextTable::ToWidgetCaption(texts->GetDlgText6(number)));
}

void CDlgDubletten::OnSelChangeMethode() {
    auto* methods = Item<CTesComboBox>(IDC_METHODE);
    const int index = methods ? methods->GetCurSel() : kNoSearch;
    // Search pumps messages for its progress window, so another choice can arrive in the middle of
    // a run; it is ignored rather than started inside the first.
    if (index <= kNoSearch || index >= kMethods || m_bSearching)
        return;
    // The reader counts its methods from one below the box's index: entry 3 is method 2.
    m_nMethod = index - 1;
    Search();
}

void CDlgDubletten::Search() {
    using namespace DlgDublettenLocal;
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    CTextTable* texts = m_pDoc ? m_pDoc->Texts() : nullptr;
    CTesListBox* candidates = List(IDC_TREFFER);
    CTesListBox* duplicates = List(IDC_KANDIDATEN);
    if (!m_pReader || !login || !texts || !candidates || !duplicates)
        return;
    // Set before the progress window first pumps messages, and cleared only at the very end, so no
    // handler works on half-filled lists.
    m_bSearching = true;
    CWaitCursor wait;
    // The menu's text without its key.
    const QString title = texts->GetMenuText(kMenuTitle).section(QLatin1Char('\t'), 0, 0);
    CProgressPopup progress;
    progress.CreateModal(title);
    progress.SetRange(0, kSearchSteps);
    progress.SetText(title);
    progress.PumpMessages();

    m_pDoc->RefreshSelection();
    progress.StepIt();
    candidates->ResetContent();
    duplicates->ResetContent();
    // The arrays are emptied together with their boxes; a number left over would give a new line
    // the wrong address.
    m_arrKandidaten.clear();
    m_arrDubletten.clear();
    // Without this, choosing the same line number after a new search would look like no change,
    // and its duplicates would not be listed.
    m_nListed = -1;
    EnableDlgItem(IDOK, false);
    m_pTipTreffer->SetTip(-1, Msg(kNoInformation));
    m_pTipKandidaten->SetTip(-1, Msg(kText));

    // One statement lists the candidates; a cancel keeps the rows read so far.
    QList<CDuplicateRow> rows;
    // The second step is due when the first row arrives. If the callback is never called, as with
    // an empty result, the step is made up for after the call, so the bar gets its four steps
    // either way.
    bool first = true;
    m_pReader->ListDuplicateCandidates(login, m_nMethod, &rows, [&] {
        if (first) {
            first = false;
            progress.StepIt();
        }
        progress.PumpMessages();
        // Returning false tells the reader to stop. The rows gathered until then are still listed
        // below.
        return !progress.Cancelled();
    });
    if (first)
        progress.StepIt();

    // Repainting is held back while the lines go in, as a long list would otherwise be redrawn
    // again and again.
    candidates->setUpdatesEnabled(false);
    for (const CDuplicateRow& row : std::as_const(rows)) {
        candidates->AddString(CandidateLine(row));
        m_arrKandidaten.append(row.tesNr);
    }
    candidates->setUpdatesEnabled(true);
    progress.StepIt();
    progress.PumpMessages();

    m_pDoc->RefreshSelection();
    progress.StepIt();
    progress.Destroy();
    m_bSearching = false;
}

void CDlgDubletten::ListDuplicates(int line) {
    using namespace DlgDublettenLocal;
    CTesListBox* duplicates = List(IDC_KANDIDATEN);
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    if (!duplicates)
        return;
    CWaitCursor wait;
    // Emptied before the line is checked, so that with no valid candidate the list is blank
    // instead of showing the previous one's duplicates.
    duplicates->ResetContent();
    m_arrDubletten.clear();
    m_pTipKandidaten->SetTip(-1, Msg(kText));
    if (line < 0 || line >= m_arrKandidaten.size() || !m_pReader || !login)
        return;
    QList<CDuplicateRow> rows;
    // Uses the method of the last search, so that the duplicates match on the same terms as the
    // candidate was found.
    m_pReader->ListDuplicatesOf(login, long(m_arrKandidaten.at(line)), m_nMethod, &rows);
    duplicates->setUpdatesEnabled(false);
    for (const CDuplicateRow& row : std::as_const(rows)) {
        duplicates->AddString(DuplicateLine(row));
        m_arrDubletten.append(row.tesNr);
    }
    duplicates->setUpdatesEnabled(true);
}

void CDlgDubletten::ShowAddress(uint32_t tesNr, CListTip* tip, int line) {
    if (!m_pReader)
        return;
    // m_pAdresse is a shared buffer overwritten by each address shown; the tip below is built from
    // it, so the read has to come first.
    m_pReader->Read(long(tesNr), m_pAdresse.get());
    // m_pDoc needs no check here, since a reader is created only from a document's connection.
    m_pDoc->ShowReport(long(tesNr));
    if (tip)
        tip->SetTip(line, m_pReader->CreatedText(*m_pAdresse));
}

void CDlgDubletten::OnSelChangeTreffer() {
    CTesListBox* candidates = List(IDC_TREFFER);
    if (m_bSearching || !candidates)
        return;
    const int line = candidates->GetCurSel();
    // Choosing the listed candidate again keeps its duplicates and the marks set on them; just the
    // report and the tip are renewed. That is the way back to the candidate after looking at a
    // duplicate.
    if (line != m_nListed) {
        ListDuplicates(line);
        m_nListed = line;
        EnableDlgItem(IDOK, false);
    }
    if (line >= 0 && line < m_arrKandidaten.size())
        ShowAddress(m_arrKandidaten.at(line), m_pTipTreffer, line);
}

void CDlgDubletten::OnSelChangeKandidaten() {
    CTesListBox* duplicates = List(IDC_KANDIDATEN);
    if (m_bSearching || !duplicates)
        return;
    // Several lines can be marked, so the address shown is that of the current row, which may be
    // one whose mark was just removed. The button depends on the number of marks instead.
    const int line = duplicates->currentRow();
    if (line >= 0 && line < m_arrDubletten.size())
        ShowAddress(m_arrDubletten.at(line), m_pTipKandidaten, line);
    // Without a marked line there is nothing to merge.
    EnableDlgItem(IDOK, duplicates->GetSelCount() > 0);
}

void CDlgDubletten::OnOK() {
    using namespace DlgDublettenLocal;
    CTesListBox* candidates = List(IDC_TREFFER);
    CTesListBox* duplicates = List(IDC_KANDIDATEN);
    CLogIn* login = m_pDoc ? m_pDoc->LogIn() : nullptr;
    // Enter reaches the default button even while it is disabled.
    if (m_bSearching || !m_pReader || !login || !candidates || !duplicates ||
        !IsDlgItemEnabled(IDOK) || m_nListed < 0 || m_nListed >= m_arrKandidaten.size())
        return;
    // Line numbers are turned into address numbers at once, because the rest of the merge works
    // with addresses and the lines are deleted at the end.
    QList<uint32_t> marked;
    for (const int line : duplicates->GetSelItems())
        if (line < m_arrDubletten.size())
            marked.append(m_arrDubletten.at(line));
    if (marked.isEmpty())
        return;

    // The kept address is the candidate whose duplicates are listed, taken from m_nListed and not
    // from the box's current selection.
    const long keptNr = long(m_arrKandidaten.at(m_nListed));
    CAdresse kept;
    m_pReader->Read(keptNr, &kept);
    // Nothing is written before the user has seen what would not fit. A value the user may not
    // see goes into no note, which every user reads: its duplicate stays as it is, with
    // everything it holds. Each duplicate is judged against the kept address as the ones before
    // it that go in leave it.
    QList<CMergeClash> withheld;
    QList<uint32_t> taken;
    for (const uint32_t tesNr : std::as_const(marked)) {
        QList<CMergeClash> hidden;
        // The call covers the duplicates already taken plus this one, and the filter keeps the
        // clashes of this one. With 11, 12 and 13 marked and a hidden clash in 12, the rounds ask
        // about 11, then 11 and 12, then 11 and 13; 11 and 13 are taken.
        for (const CMergeClash& clash : m_pReader->MergeClashes(keptNr, taken + QList{tesNr}))
            if (clash.tesNr == tesNr && Hidden(clash.code, tesNr))
                hidden << clash;
        if (hidden.isEmpty())
            taken << tesNr;
        else
            withheld += hidden;
    }
    // Has to be worked out before marked is replaced by taken, after which the two sizes are
    // equal.
    const bool leftOut = taken.size() < marked.size();
    marked = taken;
    // Asked once more for the final set, to have all the clashes the user is to decide on in one
    // list.
    const QList<CMergeClash> clashes =
        marked.isEmpty() ? QList<CMergeClash>() : m_pReader->MergeClashes(keptNr, marked);
    if (marked.isEmpty()) {
        CServices::Messages().Show(Msg(kMsgNoneLeft) + QStringLiteral("\n\n") +
                                       WithheldText(kept, withheld),
                                   MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // A merge that loses nothing and leaves nobody out goes ahead without a question.
    if ((!clashes.isEmpty() || !withheld.isEmpty()) && !AskClashes(kept, clashes, withheld))
        return;
    // The reader gets the texts and the visibility test as callbacks, so the note is worded here
    // and hidden values are judged by the same Hidden as above.
    const CMergeNote note{
        Msg(kMsgNoteHeading),
        [this](const CMergeClash& clash) {
            return CTextTable::Format(Msg(kMsgNoteLine),
                                      {FieldName(clash), clash.duplicate, DuplicateName(clash)});
        },
        [this](const CMergeClash& clash) { return Hidden(clash.code, clash.tesNr); }};
    CMergeAnswer answer;
    {
        // The inner block ends the wait cursor before a message box can appear.
        CWaitCursor wait;
        answer = m_pReader->MergeDuplicates(login, keptNr, marked, note);
    }
    if (answer.result != CMergeAnswer::Result::Merged) {
        // After a refusal the lists and marks stay, so the user can change the choice and try
        // again.
        ShowRefusal(answer);
        return;
    }

    // The merged group leaves the candidates: the kept address and everything listed as its
    // duplicate, marked or not.
    candidates->DeleteString(m_nListed);
    // Removed first, while m_nListed still points at the right line; the removals below may shift
    // the lines.
    m_arrKandidaten.removeAt(m_nListed);
    for (const uint32_t tesNr : std::as_const(m_arrDubletten)) {
        // Box and array lose the same index, and the loop stops at the first hit. With candidates
        // 5, 8 and 9, where 5 was kept and 8 is its duplicate, 8 and 9 remain after the step
        // above, 8 is found at index 0, and 9 is left.
        for (qsizetype i = m_arrKandidaten.size() - 1; i >= 0; --i) {
            if (m_arrKandidaten.at(i) == tesNr) {
                candidates->DeleteString(int(i));
                m_arrKandidaten.removeAt(i);
                break;
            }
        }
    }
    candidates->SetCurSel(-1);
    m_pDoc->RefreshSelection();
    // The report may show a duplicate that is gone: it shows the address they went into.
    m_pDoc->ShowReport(keptNr);
    duplicates->ResetContent();
    m_arrDubletten.clear();
    // The old line number now belongs to another candidate or to none, so the next choice must
    // list afresh.
    m_nListed = -1;
    m_pTipTreffer->SetTip(-1, Msg(kNoInformation));
    m_pTipKandidaten->SetTip(-1, Msg(kText));
    EnableDlgItem(IDOK, false);
    // The status line is too narrow for it.
    QString done =
        CTextTable::Format(Msg(kMsgMerged), {QString::number(answer.merged), CodeOf(kept),
                                             QString::number(answer.noted)});
    if (leftOut) {
        QStringList names;
        for (const CMergeClash& clash : std::as_const(withheld))
            if (!names.contains(DuplicateName(clash)))
                names << DuplicateName(clash);
        done += QLatin1Char('\n') +
                CTextTable::Format(Msg(kMsgWithheldDone), {names.join(QStringLiteral(", "))});
    }
    // Shown last, when lists, arrays and button agree again, because the box handles messages
    // while it is open.
    CServices::Messages().Show(done, MessageButtons::Ok, MessageIcon::Information);
}

bool CDlgDubletten::Hidden(int code, uint32_t tesNr) const {
    // Just the four date fields and the communication fields can be hidden; for other codes the
    // document is not asked. The upper end of the second range is exclusive: FirstKomm plus
    // KommCount is already outside.
    const bool guarded = (code >= AdressFieldCode::Datum1 && code <= AdressFieldCode::Datum4) ||
                         (code >= AdressFieldCode::FirstKomm &&
                          code < AdressFieldCode::FirstKomm + int(CAdresse::KommCount));
    if (!guarded || !m_pDoc)
        return false;
    CAdresse address;
    // The document is given an address that carries nothing but its number, so protection is asked
    // for by field and address number, without reading the record.
    address.TESNR = int32_t(tesNr);
    return m_pDoc->GetSchutz(code, address) != 0;
}

QString CDlgDubletten::WithheldText(const CAdresse& kept,
                                    const QList<CMergeClash>& withheld) const {
    using namespace DlgDublettenLocal;
    QStringList lines;
    // The value itself never enters the text; the user learns which field of which duplicate is
    // affected, with the protection mark in its place.
    for (const CMergeClash& clash : withheld)
        lines << CTextTable::Format(Msg(kMsgNoteLine),
                                    {FieldName(clash), kProtected, DuplicateName(clash)});
    return CTextTable::Format(Msg(kMsgWithheld), {CodeOf(kept), lines.join(QLatin1Char('\n'))});
}

QString CDlgDubletten::FieldName(const CMergeClash& clash) const {
    // A code outside the list yields an empty string, and the clash's column name takes over.
    const QString caption = m_captions.value(clash.code).trimmed();
    return caption.isEmpty() ? clash.column : caption;
}

QString CDlgDubletten::DuplicateName(const CMergeClash& clash) {
    return clash.adresse.isEmpty() ? QString::number(clash.tesNr) : clash.adresse;
}

bool CDlgDubletten::AskClashes(const CAdresse& kept, const QList<CMergeClash>& clashes,
                               const QList<CMergeClash>& withheld) const {
    using namespace DlgDublettenLocal;
    // Each value as the sheet would show it to the user.
    const auto shown = [this](const CMergeClash& clash, uint32_t tesNr, const QString& value) {
        // An empty value is passed through even in a protected field, so an empty kept value
        // appears as a dash and not as protected.
        return !value.isEmpty() && Hidden(clash.code, tesNr) ? kProtected : value;
    };
    QStringList lines;
    for (const CMergeClash& clash : clashes) {
        // Protection is judged per address: the kept value may be hidden while the duplicate's is
        // visible, or the other way round.
        const QString keptValue = shown(clash, uint32_t(kept.TESNR), clash.kept);
        lines << CTextTable::Format(
            Msg(kMsgClashLine),
            {FieldName(clash), keptValue.isEmpty() ? QString(QChar(kNoValue)) : keptValue,
             shown(clash, clash.tesNr, clash.duplicate), DuplicateName(clash)});
    }
    QStringList parts;
    if (!withheld.isEmpty())
        parts << WithheldText(kept, withheld);
    // With nothing but withheld duplicates, the paragraph above is followed by the short question
    // about the rest. With clashes the full question is used, after that paragraph if there is
    // one.
    parts << (clashes.isEmpty()
                  ? Msg(kMsgMergeRest)
                  : CTextTable::Format(Msg(kMsgClashes),
                                       {CodeOf(kept), StripBlanked(kept.VORNAME),
                                        StripBlanked(kept.NAME), lines.join(QLatin1Char('\n'))}));
    // Any answer but Yes counts as a refusal, and OnOK then returns before anything is written.
    return CServices::Messages().Show(parts.join(QStringLiteral("\n\n")), MessageButtons::YesNo,
                                      MessageIcon::Question) == IDYES;
}

void CDlgDubletten::ShowRefusal(const CMergeAnswer& answer) {
    using namespace DlgDublettenLocal;
    using Reason = CMergeAnswer::Reason;
    const QString number = QString::number(answer.tesNr);
    const QString code = answer.adresse.isEmpty() ? number : answer.adresse;
    QString text;
    // A failed merge is tested first, whatever its reason says. Clashes and protected values get
    // the same general text, since the lines of the question are not at hand here.
    if (answer.result == CMergeAnswer::Result::Failed || answer.reason == Reason::Clashes ||
        answer.reason == Reason::Protected)
        text = Msg(kMsgFailed);
    else if (answer.reason == Reason::Locked)
        text =
            CTextTable::Format(Msg(kMsgHeld), {code, answer.vorname, answer.name, answer.holder});
    else if (answer.reason == Reason::ExternalLock)
        text = CTextTable::Format(Msg(kMsgExternal), {code, answer.vorname, answer.name});
    else if (answer.reason == Reason::NotVisible || answer.reason == Reason::NoRight)
        text = CTextTable::Format(Msg(kMsgNotYours), {code, answer.vorname, answer.name});
    else
        text = CTextTable::Format(Msg(kMsgGone), {number});
    CServices::Messages().Show(text, MessageButtons::Ok, MessageIcon::Exclamation);
}
