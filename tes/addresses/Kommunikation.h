#pragma once
// The address sheet's communication page: the up to 25 communication entries of the address.
// Entry n belongs to the communication kind numbered n; the page edits a copy of the entries
// and writes it into the working record when it is left, saved, or an entry is inserted,
// changed or deleted. Numbers of dialling kinds are checked before they are taken; an entry the
// user may not see shows as "** DATENSCHUTZ **" and is never written back.

#include "AddressSheetPage.h"
#include "templates/KommunikationTemplate.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class CKommunikation : public CAddressSheetPage {
    Q_OBJECT
public:
    using enum KommunikationTemplate::Control;

    explicit CKommunikation(QWidget* parent = nullptr);

    // The entries anew from the working record, and the list with them.
    void Refresh();
    // The entries into the working record, protected entries left out.
    void StoreEntries();

    bool OnSetActive() override;
    bool HoldsUntakenInput() const override;

    // What a protected entry shows.
    static const QString& ProtectedText();

protected:
    bool OnInitDialog() override;
    void FillControls() override;
    void StoreControls() override { StoreEntries(); }
    bool TakePendingInput() override;
    void EnableControls() override;
    QString EditCaption() const override { return Msg(459); }
    QString NewCaption() const override { return Msg(530); }
    QString HelpTopic() const override { return QStringLiteral("::/avkomm.htm"); }

private:
    void FillMedien();
    void FillListe();
    void LoadEntries();
    void OnSelchangeListe();
    void OnSelendokMedium();
    void OnChangeNummer();
    // The entry of the chosen kind when the user may change it (not protected); -1 otherwise.
    int EditableEntry() const;
    void OnEinfuegen();
    // The entry that the number edit holds a typed number for, not inserted yet; -1 without.
    int TypedEntry() const;
    // Enter in the number edit inserts the number as the insert button does.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The number of the edit into the chosen entry, checked as a dialling number where the kind
    // is one; false after the check's message.
    bool TakeNumber();
    // The number edit's text when the user typed it, empty otherwise.
    QString TypedNumber() const;
    void OnLoeschen();
    // Whether entries may be inserted, changed or deleted: not for a read-only address, nor on
    // a page shown read-only, and for a local address of another user only with right 75.
    bool MayEdit() const;
    // The number a new entry of a dialling kind starts with, from the address's country.
    QString CountryPrefix(bool bracketForm) const;
    QString DlgText(int number) const;
    void SetButtonText(int id, const QString& text);

    // Entry n at index n (1 to 25); index 0 is unused.
    std::array<QString, 26> m_strEintrag;
    // The kinds' numbers in order of priority, and for each row of the kind box its kind's
    // number and whether it is a dialling kind (1).
    QList<uint32_t> m_aMedienNr;
    QList<uint32_t> m_aMedienStatus;
    // The country's prefix the number edit was given, while it stands there untouched.
    QString m_strOfferedPrefix;
    // The page was shown read-only (no right 74 in edit mode, or the search form).
    bool m_bLocked = false;
};
