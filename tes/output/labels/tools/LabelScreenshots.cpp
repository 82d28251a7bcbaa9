// Writes a PNG screenshot of the label preview (an A4 sheet of 3 x 8 on a printer with margins)
// into the folder given as the only argument, on a fresh SQLite database with generated
// addresses. The preview shows no text of the user's language.

#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "FixtureDatabase.h"
#include "LabelPrint.h"
#include "LabelStock.h"
#include "LabelTexts.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TesLabelView.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "format/AdressFormatierer.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <cstdio>

// Builds a small address database, stores one label definition and a format that uses it, and
// feeds marked addresses through formatter and label texts into the preview widget, whose image is
// then saved. Each stage borrows pointers to the ones before it, so the declaration order also
// keeps them alive long enough. Exit code 2 means wrong usage, 1 a failed step.
int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    // QApplication has already taken its own options, such as -platform, out of argc and argv, so
    // only the folder may be left.
    if (argc != 2) {
        std::fprintf(stderr, "usage: output_labels_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ScopedTestServices services;

    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    if (!BuildFixtureDatabase(database, raw, [](FixtureBuilder& builder) {
            return builder.CreateSchema() && builder.AddUsersAndGroups() &&
                   builder.AddCommunicationKinds() && builder.AddAddresses(30, 5, 0);
        }))
        return 1;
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

    // In hundredths of a millimetre, three widths of 7000 fill A4's 210 mm; eight heights of 3600
    // take 288 of its 297 mm, and 450 is half the remaining 9.
    CEtikett label = LabelSheet(3, 8, 7000, 3600);
    label.YSTARTOFFS = 450;
    label.XTES = 500;
    label.YTES = 300;
    label.LFHEIGHT = -13;
    // The bytes are blue, green, red: 0x80, 0x30, 0x00 give a dark blue.
    label.LFCOLOR = 0x00803000;
    // The format refers to the label by number 1; an undefined number would bring up the built-in
    // 3 x 4 sheet instead.
    if (!StoreLabel(&db, &login, 1, label) ||
        !StoreFormat(&db, &login, QStringLiteral("Etiketten"), 1)) {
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
    // Thirty addresses are more than the 24 labels of a sheet, so the first sheet has no unused
    // labels.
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
