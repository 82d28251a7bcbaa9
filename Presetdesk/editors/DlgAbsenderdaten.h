#pragma once
// The sender rows of the office product (PELLFORM without the defaults row): one by one from
// the variants of the company's base address that are not yet senders, or all of them at once
// ("Erzeugen"), each with its templates, greeting, position and department and the user who
// is this sender. The dialog holds the PELLFORM lock from opening to closing; every write is
// its own transaction and the dialog stays open.

#include "PresetdeskDialog.h"
#include "address/Pellform.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class CIOAdressen;
class CIOAdminUser;
class CIOPellform;

class CDlgAbsenderdaten : public CPresetdeskDialog {
    Q_OBJECT
public:
    explicit CDlgAbsenderdaten(QWidget* parent = nullptr);
    ~CDlgAbsenderdaten() override;

    void OnSelChangeAbsender();
    void OnSelChangeKandidaten();
    void OnUebernehmen();
    void OnAendern();
    void OnLoeschen();
    void OnErzeugen();

    // The list name of a new sender: "NAME, TITEL VORNAME - ABTEILUNG", or when longer than
    // the column the short form "NAME,VORNAME-ABTEILUNG", cut to the column at last.
    static QString SenderName(const CAdresse& adresse);
    // The text of a candidate: "NAME, TITEL VORNAME"; empty for an address without all three.
    static QString CandidateText(const CAdresse& adresse);
    // Whether the full name holds the last and the first name exactly once each.
    static bool NamesUser(const QString& fullName, const QString& name, const QString& vorname);

    const QList<uint32_t>& Senders() const { return m_senders; }
    const QList<uint32_t>& Candidates() const { return m_candidates; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    void SetTexts();
    void FillSenders();
    void FillCandidates();
    void ShowRecord();
    // The record of a new sender from the defaults row and the address.
    CPellform NewSender(const CAdresse& adresse) const;
    // The fields, the extension switch of the defaults row and the chosen user into the record.
    void TakeFields();
    int ChosenUser() const;

    std::unique_ptr<CIOPellform> m_io;
    std::unique_ptr<CIOAdressen> m_adressen;
    std::unique_ptr<CIOAdminUser> m_users;
    CPellform m_defaults;
    CPellform m_current;
    CAdresse m_base;
    CAdresse m_address; // the address read last
    QList<uint32_t> m_senders;
    QList<uint32_t> m_candidates;
    QList<uint32_t> m_userNrs; // entry 0 stands for no user
    QStringList m_userNames;
    bool m_bLocked = false;
};
