#pragma once
// "Word-Vorlage erzeugen": starts a new letter template in the word processor with the checked
// placeholder names, one per paragraph. A serial template gets no recipient names; a data file
// in the chosen file format becomes its mail-merge data source instead, so that the file's
// fields can be inserted as merge fields.

#include "TesDialog.h"

class CLetterDocument;
class QTreeWidgetItem;

class CDlgWordVorlagen : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_HINWEIS_RAHMEN = 1370,
        IDC_HINWEIS = 1371,
        IDC_EMPFAENGER_TEXT = 1367,
        IDC_EMPFAENGER = 1419,
        IDC_ABSENDER_TEXT = 1368,
        IDC_ABSENDER = 1420,
        IDC_FORMAT_TEXT = 1369,
        IDC_FORMAT = 1423,
        IDC_EINZELVORLAGE = 1421,
        IDC_SERIENVORLAGE = 1422,
    };
    // The part of the format's caption line that goes into the data file.
    enum { MaxHeader = 2500 };

    explicit CDlgWordVorlagen(QWidget* parent = nullptr);

    CLetterDocument* m_pDoc = nullptr;

    // The data file's text: the caption line cut to its first characters, twice, so that the
    // merge finds the field names and one record.
    static QByteArray DataFileText(const QString& header);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEinzelvorlage();
    void OnSerienvorlage();
    void FillTree(int id, const QStringList& names);
    // False when the run stopped at a failed call of the word processor.
    bool BuildTemplate();
    // Writes the data file of the chosen format; its path, empty when none was written.
    QString WriteDataFile();

    // The item a mouse press hit in a tree and its check mark then.
    QTreeWidgetItem* m_pPressed = nullptr;
    bool m_bPressedCheck = false;
};
