/*
 * Fills a database in two stages: a raw ODBC connection adds the communication kinds and
 * attributes, then the program's own classes write the addresses, notes and document through the
 * CExDatabase. Each step depends on the ones before it, and the first failure sets the error text
 * and returns false; rows written until then are not removed here. The field names are separate:
 * they are filled in memory and need no database.
 */
#include "ReportStock.h"

#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "address/IOAdressen.h"
#include "format/FormatterDocument.h"
#include "history/IODokumente.h"
#include "history/IONotizen.h"

bool AddReportStock(const QString& connectString, SqlDialect dialect, CExDatabase* db,
                    CLogIn* login, QString* error) {
    {
        // The block ends the life of the raw connection and its builder before the first write
        // through db, so the two do not write side by side.
        RawOdbc raw;
        if (!raw.Connect(connectString)) {
            *error = raw.LastError();
            return false;
        }
        FixtureBuilder builder(raw, dialect);
        if (!builder.AddCommunicationKinds() || !builder.AddAttributes(5)) {
            *error = builder.LastError();
            return false;
        }
    }
    // Filled before the addresses are written, because Add is given this record.
    login->UserNr = 1;
    login->Stufe = 5;
    login->Admin = 1;
    login->Landkennung = QStringLiteral("D");

    CAdresse a;
    a.Reset();
    a.ResetAttribute();
    a.ADRESSE = QStringLiteral(" MUSTER");
    a.ART = 0;
    a.STUFE = 2;
    a.LOKAL = 1;
    a.PRIVAT = 1;
    a.FIRMA = QStringLiteral("Muster GmbH");
    a.FIRMA2 = QStringLiteral(" ");
    a.ABTEILUNG = QStringLiteral("Einkauf");
    a.ANREDE = QStringLiteral("Herr");
    a.VORNAME = QStringLiteral("Max");
    a.NAME = QStringLiteral("Müller");
    a.LANDKENNUNG = QStringLiteral("D");
    a.STRASSE = QStringLiteral("Hauptstraße 1");
    a.PLZ = QStringLiteral("80331");
    a.ORT = QStringLiteral("München");
    a.KOMM1 = QStringLiteral("089 123456");
    a.KOMM3 = QStringLiteral("0171 555");
    a.KOMM4 = QStringLiteral("  info@muster.de");
    // Two of the five attributes added above are set; 1, 3 and 4 stay as ResetAttribute left them.
    a.SetAttribute(2, QLatin1Char('1'));
    a.SetAttribute(5, QLatin1Char('1'));
    a.FILIALEVON = QStringLiteral("Zentrale");
    a.SONSTIGES = QStringLiteral("Stammkunde");
    a.BANK1 = QStringLiteral("Sparkasse");
    a.KONTO1 = QStringLiteral("123456");
    a.BLZ1 = QStringLiteral("70050000");
    a.DATUM1 = QStringLiteral("19700102");
    a.DATUM2 = a.DATUM3 = a.DATUM4 = QStringLiteral("99991231");
    a.SKONTOF = 250;
    // The amounts count hundredths: the print test looks for the -5 below as "-0,05", a negative
    // value under one that must keep its sign.
    a.RABATTV = -5;
    a.ZIELF = 30;
    a.IDNUMMERF = QStringLiteral("DE123");
    a.IDNUMMERV = QStringLiteral("V9");
    CIOAdressen addresses(db);
    // The notes and document below and the tests refer to this address by the fixed number 7, so
    // another number returned by Add counts as a failure.
    if (addresses.Add(&a, login, 7) != 7) {
        *error = QStringLiteral("address 7 not written");
        return false;
    }
    CAdresse plain;
    plain.Reset();
    plain.ResetAttribute();
    plain.ADRESSE = QStringLiteral("ZWEITE");
    plain.NAME = QStringLiteral("Zweiter");
    plain.DATUM1 = plain.DATUM2 = plain.DATUM3 = plain.DATUM4 = QStringLiteral("99991231");
    if (addresses.Add(&plain, login, 8) != 8) {
        *error = QStringLiteral("address 8 not written");
        return false;
    }

    CIONotizen notes(db);
    const struct {
        const char* day;
        const char* text;
    } noteRows[] = {{"20260105", "Anruf wegen Angebot"}, {"20260210", "Muster zugesandt"}};
    // Both notes belong to address 7 and differ just in day and text. They share one creation
    // date, so that date cannot tell them apart.
    for (const auto& n : noteRows) {
        CNotiz note;
        note.TESNR = 7;
        note.STUFE = 5;
        note.TAGDATUM = QLatin1String(n.day);
        note.VORLAGE = note.WVENDE = QStringLiteral("99991231");
        note.NOTIZ1 = QString::fromUtf8(n.text);
        note.CreateUser = note.ModifyUser = QStringLiteral("Anna Admin");
        note.CreateDate = note.ModifyDate = QStringLiteral("05.01.2026 10:00:00");
        if (!notes.AddNew(&note)) {
            *error = QStringLiteral("note not written");
            return false;
        }
    }
    CDokument document;
    document.TESNR = 7;
    document.STUFE = 5;
    document.PATH = QStringLiteral("/home/anna/Briefe/");
    document.FILENAME = QStringLiteral("angebot.odt");
    document.NOTIZ = QStringLiteral("Angebot 2026");
    document.VORLAGE = QStringLiteral("99991231");
    document.CreateUser = document.ModifyUser = QStringLiteral("Anna Admin");
    document.CreateDate = document.ModifyDate = QStringLiteral("02.03.2026 09:00:00");
    if (!CIODokumente(db).AddNew(&document)) {
        *error = QStringLiteral("document not written");
        return false;
    }
    return true;
}

void FillReportFieldNames(CFormatterDocument& doc) {
    doc.fieldNames.resize(230);
    for (int code = 0; code < 230; ++code)
        doc.fieldNames[code] = QStringLiteral("F%1").arg(code);
    // Code 203 belongs to communication kind 3. Without a name the report shows "Unbekannt
    // <Komm3>", which the copy test expects, while 201 keeps "F201".
    doc.fieldNames[203].clear();
    doc.kindNames = {QStringLiteral("Firma"), QStringLiteral("Privatperson")};
    doc.blockOrderAttributes = {0, 0, 0, 0, 0, 0};
}
