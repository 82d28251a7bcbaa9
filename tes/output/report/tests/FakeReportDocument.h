/*
 * Overrides that answer the view return public members, which a test sets directly before it calls
 * the view; overrides that take something from the view write to public members, which the test
 * reads afterwards. The column width goes both ways: what the view sets is what it gets back at
 * its next question.
 */
#pragma once
// The document of the report view in the tests and screenshots: plain values for what it is
// asked, and a record of what the view tells it.

#include "BerichtDocument.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class FakeReportDocument : public CBerichtDocument {
public:
    bool IsReportLoggedOn() const override { return loggedOn; }
    CLogIn* ReportLogIn() const override { return login; }
    CExDatabase* ReportDatabase() const override { return db; }
    CAdressFormatierer* ReportFormatter() const override { return formatter; }
    CTextTable* ReportTexts() const override { return texts; }
    QString ReportLeft() const override { return left; }
    QString ReportRight() const override { return right; }
    int ReportColumnWidth() const override { return width; }
    void SetReportColumnWidth(int w) override { width = w; }
    void ReportAttributes(QList<int32_t>* numbers, QStringList* names) const override {
        *numbers = attributeNumbers;
        *names = attributeNames;
    }
    CInfoData* ReportContactHistory() const override { return history; }
    bool HasReportInfoFrame() const override { return infoFrame; }
    void RefreshReportEvents() override { ++refreshes; }
    void SetReportStatusMessage(int number) override { statusMessages << number; }
    // Keeps just the last state per digit. A digit the view has not reported is missing from the
    // map, and value() then reads false.
    void SetReportSectionPressed(int digit, bool pressed) override {
        pressedSections[digit] = pressed;
    }

    bool loggedOn = true;
    // Borrowed pointers: nothing here deletes them, so their owner must outlive their use by the
    // view.
    CLogIn* login = nullptr;
    CExDatabase* db = nullptr;
    CAdressFormatierer* formatter = nullptr;
    CTextTable* texts = nullptr;
    CInfoData* history = nullptr;
    bool infoFrame = true;
    QString left = QStringLiteral("12000000");
    QString right = QStringLiteral("34567000");
    int width = 120;
    QList<int32_t> attributeNumbers;
    QStringList attributeNames;
    int refreshes = 0;
    QList<int> statusMessages;
    QMap<int, bool> pressedSections;
};
