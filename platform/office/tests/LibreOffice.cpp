/*
 * Runs the soffice program found on the PATH and checks what it leaves behind. Convert starts one
 * process for all files in a temporary home, then looks for the output of each file; ReadText
 * loads such an output in a form that tests can compare.
 */
#include "LibreOffice.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace LibreOffice {

QString Program() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

bool Convert(const QStringList& files, const QString& format, const QString& folder, QString* log) {
    // Declared before the process and so destroyed after it: the profile is still there while
    // QProcess ends a run that timed out.
    QTemporaryDir home;
    if (!home.isValid()) {
        *log = QStringLiteral("no temporary folder");
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // Where set, these take precedence over HOME and would lead the program out of the temporary
    // home.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(home.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--convert-to"),
        format,
        QStringLiteral("--outdir"),
        folder};
    arguments += files;
    process.start(Program(), arguments);
    // Also false when the program could not be started, so an empty Program() ends in a failed
    // conversion.
    const bool finished = process.waitForFinished(TestWait::Limit(180000));
    *log = QString::fromUtf8(process.readAll());
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    // A filter with its options ("csv:Text - txt - csv (StarCalc):9,34,76") writes files
    // named by its first part.
    const QString extension = format.section(QLatin1Char(':'), 0, 0);
    // A normal exit does not prove that each file was converted, so every output is looked up:
    // Adressen.ods with a "csv:..." filter must give Adressen.csv.
    for (const QString& file : files)
        if (!QFileInfo::exists(QDir(folder).filePath(QFileInfo(file).completeBaseName() +
                                                     QLatin1Char('.') + extension))) {
            *log += QStringLiteral("\nmissing output of ") + file;
            return false;
        }
    return true;
}

// A file that cannot be opened gives a null string, which compares equal to the text of an empty
// file.
QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace LibreOffice
