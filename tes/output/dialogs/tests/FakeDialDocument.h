#pragma once
// The document as the dialling dialog sees it, for its tests and screenshots: the current
// address's field texts and names by code, and what the dialog logs and records.

#include "DialDocument.h"
#include "TextTable.h"

#include <QMap>
#include <QStringList>

class FakeDialDocument : public CDialDocument {
public:
    CTextTable* Texts() const override { return texts; }
    CExDatabase* Database() const override { return db; }
    int HelpFile() const override { return texts ? texts->GetLanguage() - 1 : 0; }
    bool ReadCurrentAddress() override { return hasAddress; }
    QString CurrentFieldText(int code) override { return fields.value(code); }
    QString FieldCaption(int code) const override { return captions.value(code); }
    const CCallLog& CallLog() const override { return callLog; }
    void LogOutgoingCall(const QString& number) override { calls << number; }
    void AddCurrentEvent(int type, const QString& details) override {
        events << QStringLiteral("%1 %2").arg(type).arg(details);
    }

    CTextTable* texts = nullptr;
    CExDatabase* db = nullptr;
    bool hasAddress = true;
    QMap<int, QString> fields;
    QMap<int, QString> captions;
    QStringList calls;
    CCallLog callLog;
    QStringList events;
};
