#pragma once
// "Adressen und Termine an Outlook...": the red-marked addresses, or every address the user
// may see, become business cards in a vCard file, and the dated notes and documents of the
// user or of all users become appointments with a reminder in an iCalendar file, both in one
// folder that a calendar program reads. What the system wrote carries a UID made of the stock
// and the address (and the note or document), so that a second run replaces it; cards and
// events of other origin stay untouched.

#include "TesDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class CAdresse;
class CCalendarFile;
class CContactFile;
class CIOLogIn;
class CLogIn;
class COutlookDocument;
class CTextTable;
struct CVCard;

class CDlgOutlook : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_ORDNER = 3,
        IDC_KEIN_ABGLEICH = 1431,
        IDC_ROT_MARKIERTE = 1428,
        IDC_ALLE_ADRESSEN = 1429,
        IDC_NOTIZEN_EIGENE = 1424,
        IDC_NOTIZEN_ALLE = 1425,
        IDC_DOKUMENTE_EIGENE = 1426,
        IDC_DOKUMENTE_ALLE = 1427,
        IDC_GEBURTSTAG = 1430,
        IDC_JAHRESTAG = 1147,
        IDC_TELEFON = 1148,
        IDC_TELEFAX = 1149,
        IDC_EMAIL = 1004,
        IDC_MOBIL = 1005,
        IDC_ORDNER_TEXT = 1385,
        IDC_TERMINE_RAHMEN = 1367,
        IDC_KONTAKTE_RAHMEN = 1368,
        IDC_GEBURTSTAG_TEXT = 1369,
        IDC_MOBIL_TEXT = 1374,
    };
    // The contact-history event of an export of red-marked addresses.
    enum { EventContactsExport = 15 };

    explicit CDlgOutlook(QWidget* parent = nullptr);
    ~CDlgOutlook() override;

    COutlookDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    // The folder of the two files; empty for the default folder.
    QString m_strFolder;
    // Asks the user for a folder, starting at the one given; empty when he cancels. Tests
    // replace it.
    std::function<QString(const QString& current)> m_chooseFolder;

    // The counts of the last run: the events written to the calendar file and the cards. A
    // birthday or anniversary is a date of its card, no event.
    int m_nAppointments = 0;
    int m_nContacts = 0;

    static const QString kContactsFileName;
    static const QString kCalendarFileName;
    // The user's documents folder, else his home.
    static QString DefaultFolder();
    QString Folder() const;
    QString ContactsPath() const;
    QString CalendarPath() const;

    // The UIDs of what the export writes for the stock.
    static QString ContactUid(const QString& stock, int32_t tesNr);
    static QString AppointmentUid(const QString& stock, int32_t tesNr, int32_t nr, bool document);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    CTextTable* Texts() const;
    QString Msg(int number) const;
    void SetTexts();
    void FillLists();
    void UpdateOk();
    void ApplyMode();
    void OnOrdner();
    void ShowFolder();
    void Status(int message) const;

    void Synchronise();
    QList<uint32_t> AddressList();
    // Replaces the cards of the listed addresses (of all the stock's addresses with
    // `replaceAll`); false when the file could not be written.
    bool ExportContacts(CContactFile& file, const QList<uint32_t>& addresses, bool replaceAll);
    bool ExportAppointments(CCalendarFile& file);
    CVCard CardOf(CAdresse& address);
    // The private telephone, fax, mobile, e-mail and web entries: the first kind of each that
    // its name marks private and that no list chose for a business property.
    void AddPrivateEntries(const CAdresse& address, CVCard& card);
    // The text of a field for the card, empty when privacy hides it from the user.
    QString FieldValue(const CAdresse& address, int code);
    // Field code 200 plus the kind chosen in the list, 0 when none is chosen.
    int KindField(int listId) const;
    void ShowFileError(const QString& path, const QString& reason, bool reading) const;

    QList<uint32_t> m_kommNrs;
    QStringList m_kommNames;
    bool m_bFolderChosen = false;
};
