#pragma once
// The import dialogs on every backend: the users' fixture with the shipped field names and
// communication kinds, so that the wizard has its address fields, and files to import.

#include "UserDialogsFixture.h"

#include "DialogScript.h"
#include "import/ImportSettings.h"

#include <QFile>
#include <QTemporaryDir>

class ImportDialogsTest : public UserDialogsTest {
protected:
    void SetUp() override {
        UserDialogsTest::SetUp();
        if (HasFatalFailure())
            return;
        FixtureBuilder builder(check, DialectOf(Kind()));
        ASSERT_TRUE(builder.AddCommunicationKinds() && builder.AddFieldNames())
            << builder.LastError().toStdString();
        ASSERT_TRUE(folder.isValid());
        login.Admin = 1;
    }

    QString Write(const QByteArray& bytes, const QString& name = QString()) {
        const QString path =
            folder.filePath(name.isEmpty() ? QStringLiteral("import%1.csv").arg(++files) : name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }
    static QByteArray Latin1(const char* utf8) { return QString::fromUtf8(utf8).toLatin1(); }

    // The message with its values, in German.
    QString Msg(int number, const QStringList& args = {}, int language = 1) {
        return CTextTable::Format(UserDialogsTest::Msg(number, language), args);
    }

    QTemporaryDir folder;
    int files = 0;
};
