#pragma once
// A double of the document that the note search and the follow-up list ask: it answers with
// the logon it is given and records what the dialogs ask it to do.

#include "NotesDocument.h"

#include "address/Adresse.h"

#include <QList>
#include <QString>

#include <cstdint>

class FakeNotesDocument : public CNotesDocument {
public:
    struct Sheet {
        QString caption;
        int page, mode;
        long tesNr;
        bool operator==(const Sheet&) const = default;
    };

    CLogIn* LogIn() const override { return login; }
    CExDatabase* FirstConnection() const override { return db; }
    CTextTable* Texts() const override { return texts; }
    QString FormatInternalAddress(const CAdresse& address) override {
        return QStringLiteral("Adresse %1").arg(address.TESNR);
    }
    void OpenAddressSheet(const QString& caption, int page, int mode, long tesNr) override {
        sheets << Sheet{caption, page, mode, tesNr};
    }
    void ShowAddressNumbers(const QList<uint32_t>& ids) override {
        shownIds = ids;
        ++listsShown;
    }
    void ShowFollowUpAddresses() override { ++followUpLists; }

    CLogIn* login = nullptr;
    CExDatabase* db = nullptr;
    CTextTable* texts = nullptr;
    QList<Sheet> sheets;
    QList<uint32_t> shownIds;
    int listsShown = 0;
    int followUpLists = 0;
};
