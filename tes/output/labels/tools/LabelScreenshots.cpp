// Writes a PNG screenshot of the label preview (an A4 sheet of 3 x 8 on a printer with margins)
// into the folder given as the only argument, on a fresh SQLite database with generated
// addresses. The preview shows no text of the user's language.

#include "AdressFormatierer.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LabelPrint.h"
#include "LabelTexts.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TesLabelView.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "output/IOAFormate.h"
#include "output/IOEtiketten.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: output_labels_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ScopedTestServices services;

    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    if (!database.IsValid() || !raw.Connect(database.ConnectString())) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    FixtureBuilder builder(raw, SqlDialect::SQLite);
    if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
        !builder.AddCommunicationKinds() || !builder.AddAddresses(30, 5, 0)) {
        std::fprintf(stderr, "%s\n", qPrintable(builder.LastError()));
        return 1;
    }
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    login.SetVollerName(QStringLiteral("Anna Admin"));
    login.SetUserNr(1);
    CExDatabase db;
    db.m_pTexts = &texts;
    db.m_pLogIn = &login;
    if (!db.OpenEx(database.ConnectString(), CDatabase::noOdbcDialog)) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }

    CEtikett label;
    CIOEtiketten labels(&db);
    labels.MakeNew(&label, QStringLiteral("A4 3x8"), &login);
    label.LABELNR = 1;
    label.USERNR = -1;
    label.ANZSPALTEN = 3;
    label.ZEILENPROSEITE = 8;
    label.XBREITE = 7000;
    label.YBREITE = 3600;
    label.YSTARTOFFS = 450;
    label.XTES = 500;
    label.YTES = 300;
    label.LFFACENAME = QStringLiteral("DejaVu Sans");
    label.LFHEIGHT = -13;
    label.LFWEIGHT = 400;
    label.LFCOLOR = 0x00803000;
    CAFormat format;
    CIOAFormate formats(&db, &login);
    formats.MakeNew(&format, QStringLiteral("Etiketten"), &login);
    format.SetLeerFelder(QStringLiteral("j"));
    format.SetLeerZeilen(QStringLiteral("n"));
    format.SetPLZPriority(QStringLiteral("SPG"));
    format.SetFormatLSpezifisch(QStringLiteral("n"));
    format.SetFormatLabelNr(1);
    format.SetDefinition(QStringLiteral("1\t20\tx\tt\t0\t \t1\t21\tx\tf\t995\tx\t1\t29\tx\tt\t0\t "
                                        "\t1\t30\tx\t"));
    if (labels.Add(&label, false) != 1 || formats.Add(&format, false) != CIOAFormate::Written) {
        std::fprintf(stderr, "no label definition\n");
        return 1;
    }

    CAdressFormatierer formatter(&db, &db);
    formatter.SetTextTable(&texts);
    formatter.m_pLogIn = &login;
    CLabelTexts labelTexts(&formatter, &db, &login);
    labelTexts.Load(QStringLiteral("Etiketten"), login.UserNr);
    CTesLabelView view;
    view.setWindowTitle(QStringLiteral("Etikettenvorschau"));
    view.SetTexts(&labelTexts);
    QList<uint32_t> marked;
    for (uint32_t nr = 1; nr <= 30; ++nr)
        marked << nr;
    view.SetMarked(marked);
    // A4 with the few millimetres a laser printer cannot reach.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                         QPageLayout::Millimeter, QMarginsF(4.2, 4.2, 4.2, 4.2));
    view.CalcLabelLayout(CLabelPrint::PaperOf(a4));
    view.resize(900, 1150);
    view.show();
    CScreenshot::Settle();
    const bool ok = CScreenshot::Save(&view, folder, QStringLiteral("etikettenvorschau"));
    if (ok)
        std::printf("screenshots in %s\n", qPrintable(folder));
    return ok ? 0 : 1;
}
