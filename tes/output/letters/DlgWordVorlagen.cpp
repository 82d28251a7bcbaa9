/*
 * Collects check marks from two trees of placeholder names and types the checked names into a new
 * word-processor document. OnOK runs BuildTemplate, which connects, adds the document and types
 * the names; for a serial template it then calls WriteDataFile and attaches the result. Two check
 * boxes, kept exclusive by their click handlers, choose between single and serial, and
 * BuildTemplate reads only the serial one. The event filter set by FillTree lets a click on an
 * item's text change its mark.
 */
#include "DlgWordVorlagen.h"

#include "LetterDocument.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"
#include "templates/WordVorlagenTemplate.h"

#include <QEvent>
#include <QMouseEvent>
#include <QSaveFile>

namespace DlgWordVorlagenLocal {

constexpr int kTemplateFileFormats = 2;
const QString kDefaultDataFile = QStringLiteral("ausgabe.txt");

// The tree items whose check box is checked, top to bottom.
QStringList CheckedNames(const CTesTreeCtrl* tree) {
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->GetCheck(tree->topLevelItem(i)))
            names << tree->GetItemText(tree->topLevelItem(i));
    return names;
}

} // namespace DlgWordVorlagenLocal

using namespace DlgWordVorlagenLocal;

CDlgWordVorlagen::CDlgWordVorlagen(QWidget* parent)
    : CTesDialog(WordVorlagenTemplate::kTemplate, parent) {
    MapNotify(IDC_EINZELVORLAGE, Notify::Clicked, &CDlgWordVorlagen::OnEinzelvorlage);
    MapNotify(IDC_SERIENVORLAGE, Notify::Clicked, &CDlgWordVorlagen::OnSerienvorlage);
}

QByteArray CDlgWordVorlagen::DataFileText(const QString& header) {
    // The cut is made in characters before the conversion, so no umlaut is split, and the file can
    // exceed 5000 bytes. A caption of 3000 characters gives its first 2500 twice. Nothing is put
    // between the copies: the line end has to come from the caption itself.
    const QByteArray once = header.left(MaxHeader).toUtf8();
    return once + once;
}

bool CDlgWordVorlagen::OnInitDialog() {
    CTesDialog::OnInitDialog();
    if (auto* formats = Item<CTesComboBox>(IDC_FORMAT)) {
        formats->ResetContent();
        QStringList names;
        CIOAFormate io(m_pDoc->IOLogIn()->GetDB1(), m_pDoc->LogIn());
        io.List(&names, kTemplateFileFormats);
        for (const QString& name : names)
            formats->AddString(name);
        // With no formats nothing is selected, and BuildTemplate then makes a serial template
        // without a data source.
        if (!names.isEmpty())
            formats->SetCurSel(0);
    }
    FillTree(IDC_EMPFAENGER, m_pDoc->RecipientPlaceholderNames());
    QStringList senders;
    // Each name is followed by its twin for the second sender: "[AbsX]" gives "[2AbsX]". The first
    // character is dropped for this, so the names must start with "[".
    for (const QString& name : m_pDoc->SenderPlaceholderNames())
        senders << name << QStringLiteral("[2") + name.mid(1);
    FillTree(IDC_ABSENDER, senders);

    CTextTable* texts = m_pDoc->Texts();
    SetWindowText(texts->GetDlgText6(229));
    SetDlgItemText(IDC_HINWEIS_RAHMEN, texts->GetDlgText6(230));
    SetDlgItemText(IDC_HINWEIS, texts->GetDlgText6(231));
    SetDlgItemText(IDC_EMPFAENGER_TEXT, texts->GetDlgText6(232));
    SetDlgItemText(IDC_ABSENDER_TEXT, texts->GetDlgText6(233));
    SetDlgItemText(IDC_FORMAT_TEXT, texts->GetDlgText6(234));
    SetDlgItemText(IDC_EINZELVORLAGE, CTextTable::ToWidgetCaption(texts->GetDlgText6(235)));
    SetDlgItemText(IDC_SERIENVORLAGE, CTextTable::ToWidgetCaption(texts->GetDlgText6(236)));
    SetDlgItemText(IDOK, CTextTable::ToWidgetCaption(texts->GetDlgText6(237)));
    SetDlgItemText(IDCANCEL, CTextTable::ToWidgetCaption(texts->GetDlgText6(238)));

    // The starting state has to match what OnEinzelvorlage sets, since no click has run that
    // handler yet.
    CheckDlgButton(IDC_EINZELVORLAGE, 1);
    CheckDlgButton(IDC_SERIENVORLAGE, 0);
    EnableDlgItem(IDC_FORMAT, false);

    const CLogIn* login = m_pDoc->LogIn();
    SetHelpTopic(login && login->UserNr != 0 ? login->Sprache - 1 : 0,
                 QStringLiteral("::/avvorlag.htm"));
    return true;
}

void CDlgWordVorlagen::FillTree(int id, const QStringList& names) {
    auto* tree = Item<CTesTreeCtrl>(id);
    // Repainting is held back while the items go in, and must be switched on again below or the
    // tree would stay unpainted.
    tree->setUpdatesEnabled(false);
    tree->DeleteAllItems();
    for (const QString& name : names)
        tree->SetCheck(tree->InsertItem(name), false);
    tree->setUpdatesEnabled(true);
    // Qt delivers a tree's mouse events to its viewport, so a filter on the tree itself would not
    // see the clicks.
    tree->viewport()->installEventFilter(this);
}

bool CDlgWordVorlagen::eventFilter(QObject* watched, QEvent* event) {
    // A click on an item's text turns its check mark as a click on its box does.
    for (int id : {IDC_EMPFAENGER, IDC_ABSENDER}) {
        auto* tree = Item<CTesTreeCtrl>(id);
        // The filter serves both trees; events of other objects fall through to the base class.
        if (!tree || watched != tree->viewport())
            continue;
        // One pressed item serves both trees, because a press and its release go to the same
        // viewport.
        QTreeWidgetItem*& pressed = m_pPressed;
        bool& pressedCheck = m_bPressedCheck;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The position is relative to the viewport, as itemAt expects. A press on empty space
            // gives null, and the release that follows is then ignored.
            pressed = tree->itemAt(mouse->position().toPoint());
            // A filter runs before the tree handles the event, so this is the mark as it stood
            // before the click.
            pressedCheck = pressed && tree->GetCheck(pressed);
        } else if (event->type() == QEvent::MouseButtonRelease && pressed) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QTreeWidgetItem* item = tree->itemAt(mouse->position().toPoint());
            // The box itself was clicked when the tree turned the mark already.
            if (item == pressed && tree->GetCheck(item) == pressedCheck)
                tree->SetCheck(item, !pressedCheck);
            // Forgotten after each release, so that a later release without a press on an item
            // changes nothing.
            pressed = nullptr;
        }
    }
    // The event is passed on in every case, so the tree still does its own selecting and
    // scrolling.
    return CTesDialog::eventFilter(watched, event);
}

void CDlgWordVorlagen::OnEinzelvorlage() {
    // The clicked box changes itself; only its counterpart has to be cleared here.
    CheckDlgButton(IDC_SERIENVORLAGE, 0);
    EnableDlgItem(IDC_EMPFAENGER, true);
    EnableDlgItem(IDC_FORMAT, false);
}

void CDlgWordVorlagen::OnSerienvorlage() {
    CheckDlgButton(IDC_EINZELVORLAGE, 0);
    // The recipient tree keeps its marks while disabled, so they are back after a return to the
    // single template. BuildTemplate does not read them for a serial one.
    EnableDlgItem(IDC_EMPFAENGER, false);
    EnableDlgItem(IDC_FORMAT, true);
}

void CDlgWordVorlagen::OnOK() {
    // The dialog ends however far the template got: what was made stays open to work on.
    if (BuildTemplate())
        EndDialog(IDOK);
}

// True lets OnOK close the dialog, and it is also returned when no connection or no data file
// could be had. False, from a failed call on the document, leaves the dialog open.
bool CDlgWordVorlagen::BuildTemplate() {
    std::shared_ptr<IWordApplication> word = m_pDoc->ConnectWord();
    if (!word) {
        CServices::Messages().Show(m_pDoc->Texts()->GetMsgText(847), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        return true;
    }
    // A failed call is taken as a connection that no longer answers, and a new one is tried once.
    // If that fails too, the dialog closes without a message.
    if (!word->Visible(true)) {
        word = m_pDoc->ReconnectWord();
        if (!word)
            return true;
    }
    std::shared_ptr<IWordDocuments> documents = word->Documents();
    // The new document has to be added first: the active document, its mail merge and the
    // selection fetched below are meant to be those of the new one.
    if (!documents || !documents->Add())
        return false;
    std::shared_ptr<IWordDocument> document = word->ActiveDocument();
    std::shared_ptr<IWordMailMerge> merge = document ? document->MailMerge() : nullptr;
    std::shared_ptr<IWordSelection> selection = word->Selection();
    if (!merge || !selection)
        return false;

    const bool serial = IsDlgButtonChecked(IDC_SERIENVORLAGE) != 0;
    if (!serial) {
        for (const QString& name : CheckedNames(Item<CTesTreeCtrl>(IDC_EMPFAENGER)))
            if (!selection->TypeText(name) || !selection->TypeParagraph())
                return false;
        // An empty paragraph parts recipients from senders, even when no recipient is checked:
        // recipients A and B with sender C give A, B, a blank line, C.
        if (!selection->TypeParagraph())
            return false;
    }
    for (const QString& name : CheckedNames(Item<CTesTreeCtrl>(IDC_ABSENDER)))
        if (!selection->TypeText(name) || !selection->TypeParagraph())
            return false;

    // Without a selected format the template is finished here, with sender names but no data
    // source.
    if (serial && Item<CTesComboBox>(IDC_FORMAT)->GetCurSel() >= 0) {
        const QString path = WriteDataFile();
        // The names already typed stay in the open document when the user cancels the file choice
        // or the file cannot be written.
        if (path.isEmpty())
            return true;
        // The document is made a form letter before the data source is attached, and a failure of
        // the first call skips the second.
        if (!merge->MainDocumentType(kWordFormLetters) || !merge->OpenDataSource(path))
            return false;
    }
    return true;
}

QString CDlgWordVorlagen::WriteDataFile() {
    const QString name = Item<CTesComboBox>(IDC_FORMAT)->currentText();
    CAFormat format;
    CIOAFormate io(m_pDoc->IOLogIn()->GetDB1(), m_pDoc->LogIn());
    // Read2 returns 0 on success; on another result the format is unusable and no file is made.
    if (io.Read2(name, &format) != 0)
        return QString();
    QStringList definitions;
    QList<int> numbers;
    QStringList countryCodes;
    QList<int> countryIndexes;
    CAdressFormatierer* formatter = m_pDoc->Formatter();
    // Fills the definitions and numbers that RenderOutputFormat needs, so it has to run first. The
    // two country lists are only required by the call.
    formatter->LoadOutputFormat(definitions, numbers, countryCodes, countryIndexes, format, name);
    // The caption line does not read the address.
    const CAdresse none;
    const QString header =
        formatter->RenderOutputFormat(m_pDoc->LogIn(), none, definitions, numbers, format);

    // The format's own file name is used when it has one; otherwise the user is asked, and
    // cancelling ends here with an empty path. The format is a local record that is not stored
    // back, so setting the chosen path in it below only tests whether it fits.
    QString path = StripBlanked(format.FORMATDATEINAME).trimmed();
    if (path.isEmpty())
        path = m_pDoc->ChooseDataFile(kDefaultDataFile);
    // A chosen path longer than the format's file-name column is refused, not cut.
    if (path.isEmpty() || !format.SetFormatDateiname(path))
        return QString();

    // QSaveFile writes to a temporary file and replaces the target on commit, so an existing data
    // file survives each early return below.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        CServices::Messages().Show(m_pDoc->Texts()->GetMsgText(300), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        return QString();
    }
    // An empty caption still leads to a commit, which leaves an empty data file.
    if (!header.isEmpty() && file.write(DataFileText(header)) < 0)
        return QString();
    // The write can still fail at this point, for example when the target cannot be replaced, so
    // the path is returned only after a successful commit.
    if (!file.commit()) {
        CServices::Messages().Show(m_pDoc->Texts()->GetMsgText(300), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        return QString();
    }
    return path;
}
