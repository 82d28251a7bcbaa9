#pragma once
// A data source of the test's database in a private ODBC
// ini file, so that a start string can name it. The file is written directly rather than
// through the installer: a source the process registered itself is opened by its driver's name
// (the driver manager's cache would not know it yet), and the MariaDB driver then reads none of
// the source's entries. Each source has a name of its own, as the cache may still hold an
// earlier one.

#include "ConnectString.h"
#include "DbTest.h"
#include "OdbcInstaller.h"

#include <QCoreApplication>
#include <QFile>

#include <QTemporaryDir>

#include <gtest/gtest.h>

class TestDataSource {
public:
    explicit TestDataSource(const QString& connect) {
        static int count = 0;
        m_name =
            QStringLiteral("TesSource%1x%2")
                .arg(QString::number(QCoreApplication::applicationPid()), QString::number(++count));
        m_hadIni = qEnvironmentVariableIsSet("ODBCINI");
        m_oldIni = qgetenv("ODBCINI");
        qputenv("ODBCINI", QFile::encodeName(m_dir.filePath(QStringLiteral("odbc.ini"))));
        QString driver;
        COdbcInstaller::Attributes attributes;
        for (const auto& [key, value] : ConnectString::Split(connect)) {
            const QString k = key.toUpper();
            QString v = value;
            if (v.startsWith('{') && v.endsWith('}'))
                v = v.mid(1, v.size() - 2);
            if (k == QLatin1String("DRIVER"))
                driver = v;
            else if (k == QLatin1String("UID") || k == QLatin1String("USER"))
                m_uid = v;
            else if (k == QLatin1String("PWD") || k == QLatin1String("PASSWORD"))
                m_pwd = v;
            else
                attributes << qMakePair(key, v);
        }
        QByteArray ini = "[ODBC Data Sources]\n" + m_name.toUtf8() + '=' + driver.toUtf8() +
                         "\n\n[" + m_name.toUtf8() + "]\nDriver=" + driver.toUtf8() + '\n';
        for (const auto& [key, value] : attributes)
            ini += key.toUtf8() + '=' + value.toUtf8() + '\n';
        QFile file(IniFile());
        m_ok =
            !driver.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size();
    }
    ~TestDataSource() {
        if (m_hadIni)
            qputenv("ODBCINI", m_oldIni);
        else
            qunsetenv("ODBCINI");
    }

    QString Name() const { return m_name; }
    bool IsValid() const { return m_ok; }
    QString IniFile() const { return m_dir.filePath(QStringLiteral("odbc.ini")); }
    // The server's login; empty on SQLite, which knows none.
    QString ServerUser() const { return m_uid; }
    QString ServerPassword() const { return m_pwd; }

private:
    QTemporaryDir m_dir;
    QString m_name;
    QByteArray m_oldIni;
    bool m_hadIni = false;
    bool m_ok = false;
    QString m_uid;
    QString m_pwd;
};
