// The users' label printers: one row per label and user, the rows collected under label -1
// while a new label is edited, the lists of the label-printer editor with the names of the
// users and the ports of the desktop's printers, and the desktop's print queues.

#include "output/IOPrinter.h"
#include "testing/LookupTestFixture.h"

class LabelPrintersTest : public LookupTest {
protected:
    void AddRow(int label, int user, const QString& printer) {
        Exec(QStringLiteral("insert into LABELUSERPRINTERS (LABELNR, USERNR, PRINTER, DEVICE, "
                            "PORT) values (%1, %2, '%3', 'dev', 'old')")
                 .arg(QString::number(label), QString::number(user), db->Quote(printer)));
    }
    QString Printer(int label, int user) {
        return Value(QStringLiteral("select PRINTER from LABELUSERPRINTERS where LABELNR = %1 and "
                                    "USERNR = %2")
                         .arg(QString::number(label), QString::number(user)));
    }
};

TEST_P(LabelPrintersTest, RowsAreKeyedByLabelAndUser) {
    CIOPrinter io(db.get());
    AddRow(5, 1, "Zebra");
    AddRow(5, 2, "Brother");

    CPrinter row;
    EXPECT_EQ(io.Read(5, &row, 2), 0);
    EXPECT_EQ(row.PRINTER, "Brother");
    EXPECT_EQ(row.PORT, "old");
    EXPECT_EQ(io.Read(5, &row), SQL_NO_DATA); // user -1 has no row
    EXPECT_TRUE(row.PRINTER.isEmpty());
    EXPECT_EQ(row.LABELNR, 0);

    // A change touches the user's row, never that of another user of the label.
    row.LABELNR = 5;
    row.USERNR = 2;
    row.PRINTER = QStringLiteral("Kyocera");
    EXPECT_EQ(io.Modify(row), 1);
    EXPECT_EQ(Printer(5, 2), "Kyocera");
    EXPECT_EQ(Printer(5, 1), "Zebra");

    EXPECT_EQ(io.DeleteUserPrinter(row), 1);
    EXPECT_EQ(Printer(5, 2), "<none>");
    EXPECT_EQ(Printer(5, 1), "Zebra");

    // The editor of a new label collects its rows under -1, then stores or drops them.
    row.LABELNR = -1;
    row.USERNR = 3;
    row.PRINTER = QStringLiteral("Neu");
    EXPECT_EQ(io.Add(row, 0), 1);
    EXPECT_TRUE(io.AssignUnassigned(9));
    EXPECT_EQ(Printer(9, 3), "Neu");
    EXPECT_TRUE(io.CopyPrintersOfLabel(5));
    EXPECT_EQ(Printer(-1, 1), "Zebra");
    EXPECT_EQ(Printer(5, 1), "Zebra");
    EXPECT_TRUE(io.DeleteUnassigned());
    EXPECT_EQ(Value("select count(*) from LABELUSERPRINTERS where LABELNR = -1"), "0");
    EXPECT_EQ(Value("select count(*) from LABELUSERPRINTERS"), "2");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(LabelPrintersTest, EditorListsNameUsersAndTheDesktopsPorts) {
    AddUser(QStringLiteral("Anna Admin"), "__________");
    AddUser(QStringLiteral("Bernd Berger"), "__________");
    AddUser(QStringLiteral("Clara Clausen"), "__________");
    AddUser(QStringLiteral(" "), "__________");
    services.printers.Add({"Zebra", "ZPL", "usb://Zebra/ZD420", {}});
    services.printers.Add({"Brother", "PCL", "", {}}); // a queue without a device address
    services.printers.Add({QString(101, QLatin1Char('L')), "PCL", "lpd://lang", {}});
    AddRow(5, 1, "Zebra");
    AddRow(-1, 2, "Brother");
    AddRow(5, 4, "Zebra");
    AddRow(5, 7, "Weg"); // neither the user nor the printer exists any more
    AddRow(6, 3, "Zebra");

    CIOPrinter io(db.get());
    QStringList lines{"stale"};
    QList<uint32_t> users{99};
    EXPECT_EQ(io.ListUsersAndPrintersOfLabel(5, &lines, &users), SQL_NO_DATA);
    const QString unknownPort = Msg(68);
    EXPECT_EQ(lines, (QStringList{"Anna Admin\t<->\tZebra -> usb://Zebra/ZD420",
                                  "Bernd Berger\t<->\tBrother -> " + unknownPort,
                                  Msg(88) + "\t<->\tZebra -> usb://Zebra/ZD420",
                                  Msg(88) + "\t<->\tWeg -> " + unknownPort}));
    EXPECT_EQ(users, (QList<uint32_t>{1, 2, 4, 7}));

    QStringList names;
    EXPECT_EQ(io.ListUsersWithoutPrinter(5, &names, &users), SQL_NO_DATA);
    EXPECT_EQ(names, QStringList{"Clara Clausen"});
    EXPECT_EQ(users, QList<uint32_t>{3});

    EXPECT_EQ(io.ListPrintersOfLabel(&lines, 5, false), SQL_NO_DATA);
    EXPECT_EQ(lines, (QStringList{"Weg -> " + unknownPort, "Zebra -> usb://Zebra/ZD420",
                                  "Zebra -> usb://Zebra/ZD420"}));
    EXPECT_EQ(io.ListPrintersOfLabel(&lines, 5, true), SQL_NO_DATA);
    EXPECT_EQ(lines, (QStringList{"Brother -> " + unknownPort, "Zebra -> usb://Zebra/ZD420"}));

    EXPECT_TRUE(io.ListInstalledPrinters(&lines));
    EXPECT_EQ(lines,
              (QStringList{Msg(14), "Zebra -> usb://Zebra/ZD420", "Brother -> " + unknownPort}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(LabelPrintersTest, ADesktopWithoutQueuesListsNothing) {
    CIOPrinter io(db.get());
    QStringList lines{"stale"};
    EXPECT_FALSE(io.ListInstalledPrinters(&lines));
    EXPECT_TRUE(lines.isEmpty());
}

TES_DB_TEST_SUITE(LabelPrintersTest);
