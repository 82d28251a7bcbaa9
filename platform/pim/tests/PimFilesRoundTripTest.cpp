// The contact and calendar files as written, byte for byte against the expected files of
// tests/golden, and read back: what was written comes back as it was given.

#include "CalendarFile.h"
#include "ContactFile.h"
#include "GoldenFile.h"
#include "VCardReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A business card with every property filled, its texts full of what must be escaped, and a
// company name long enough to be folded inside an umlaut; a private person with the least; a
// company's own card.
QList<CVCard> Cards() {
    CVCard business;
    business.uid = QStringLiteral("urn:uuid:tes-stock-4711");
    business.fullName = QStringLiteral("Dr. Jürgen Weiß");
    business.familyName = QStringLiteral("Weiß");
    business.givenName = QStringLiteral("Jürgen");
    business.honorificPrefix = QStringLiteral("Dr.");
    business.organisation = QStringLiteral("Müller, Söhne & Töchter; Gesellschaft für "
                                           "Bürobedarf und Großhandel mbH");
    business.department = QStringLiteral("Einkauf; Lager");
    business.jobTitle = QStringLiteral("Leiter, Einkauf");
    business.customerId = QStringLiteral("K-1007");
    business.poBox = QStringLiteral("Postfach 12 34");
    business.street = QStringLiteral("Hauptstraße 5\nHinterhaus");
    business.city = QStringLiteral("Köln");
    business.region = QStringLiteral("NRW");
    business.postalCode = QStringLiteral("50667");
    business.country = QStringLiteral("Deutschland");
    business.workPhone = QStringLiteral("+49 221 12345-0");
    business.workFax = QStringLiteral("+49 221 12345-99");
    business.cellPhone = QStringLiteral("+49 171 555\\666");
    business.email = QStringLiteral("j.weiss@example.de");
    business.url = QStringLiteral("https://example.de/a,b;c");
    business.homePhone = QStringLiteral("0221 777");
    business.homeFax = QStringLiteral("0221 778");
    business.homeCell = QStringLiteral("0172 999");
    business.homeEmail = QStringLiteral("juergen@example.org");
    business.homeUrl = QStringLiteral("https://weiss.example.org/");
    business.birthday = QDate(1961, 2, 28);
    business.anniversary = QDate(1990, 9, 1);

    CVCard person;
    person.uid = QStringLiteral("urn:uuid:tes-stock-4712");
    person.fullName = QStringLiteral("Eva Öztürk");
    person.familyName = QStringLiteral("Öztürk");
    person.givenName = QStringLiteral("Eva");
    person.home = true;
    person.city = QStringLiteral("Graz");
    person.country = QStringLiteral("Österreich");

    CVCard company;
    company.uid = QStringLiteral("urn:uuid:tes-stock-4713");
    company.organisationCard = true;
    company.fullName = QStringLiteral("Großkunde AG");
    company.organisation = company.fullName;
    company.city = QStringLiteral("München");
    return {business, person, company};
}

// The card as the reader's properties give it back.
CVCard FromEntry(const CVCardEntry& entry) {
    // The first property of the name with the type and of the side (HOME or WORK).
    const auto value = [&entry](const char* name, const char* type = nullptr,
                                const char* side = nullptr) {
        for (const CVCardProperty* property : entry.All(name)) {
            if ((!type || property->HasType(type)) && (!side || property->HasType(side)))
                return property->Parts(entry.modern).join(QLatin1Char(';'));
        }
        return QString();
    };
    const auto uri = [&entry](const char* side) {
        for (const CVCardProperty* property : entry.All("URL"))
            if (property->HasType(side))
                return property->value;
        return QString();
    };
    const auto part = [&entry](const char* name, int n) {
        const CVCardProperty* property = entry.First(name);
        return property ? property->Parts(entry.modern).value(n) : QString();
    };
    const auto date = [&](const char* name) {
        return QDate::fromString(value(name), QStringLiteral("yyyyMMdd"));
    };
    CVCard card;
    card.uid = value("UID");
    card.organisationCard = value("KIND") == QLatin1String("org");
    card.fullName = value("FN");
    card.familyName = part("N", 0);
    card.givenName = part("N", 1);
    card.honorificPrefix = part("N", 3);
    card.organisation = part("ORG", 0);
    card.department = part("ORG", 1);
    card.jobTitle = value("TITLE");
    card.customerId = value("X-TES-CUSTOMER-ID");
    const CVCardProperty* adr = entry.First("ADR");
    card.home = adr && adr->HasType("HOME");
    card.poBox = part("ADR", 0);
    card.street = part("ADR", 2);
    card.city = part("ADR", 3);
    card.region = part("ADR", 4);
    card.postalCode = part("ADR", 5);
    card.country = part("ADR", 6);
    card.workPhone = value("TEL", "VOICE", "WORK");
    card.workFax = value("TEL", "FAX", "WORK");
    card.cellPhone = value("TEL", "CELL");
    card.email = value("EMAIL", nullptr, "WORK");
    card.url = uri("WORK");
    card.homePhone = value("TEL", "VOICE", "HOME");
    card.homeFax = value("TEL", "FAX", "HOME");
    card.homeCell = value("TEL", "CELL", "HOME");
    card.homeEmail = value("EMAIL", nullptr, "HOME");
    card.homeUrl = uri("HOME");
    card.birthday = date("BDAY");
    card.anniversary = date("ANNIVERSARY");
    return card;
}

void ExpectSameCard(const CVCard& read, const CVCard& written) {
    SCOPED_TRACE(written.uid.toStdString());
    const QString CVCard::*texts[] = {
        &CVCard::uid,          &CVCard::fullName,        &CVCard::familyName, &CVCard::givenName,
        &CVCard::organisation, &CVCard::customerId,      &CVCard::poBox,      &CVCard::street,
        &CVCard::city,         &CVCard::region,          &CVCard::postalCode, &CVCard::country,
        &CVCard::workPhone,    &CVCard::workFax,         &CVCard::cellPhone,  &CVCard::email,
        &CVCard::url,          &CVCard::honorificPrefix, &CVCard::department, &CVCard::jobTitle,
        &CVCard::homePhone,    &CVCard::homeFax,         &CVCard::homeCell,   &CVCard::homeEmail,
        &CVCard::homeUrl};
    for (const auto text : texts)
        EXPECT_EQ((read.*text).toStdString(), (written.*text).toStdString());
    EXPECT_EQ(read.home, written.home);
    EXPECT_EQ(read.organisationCard, written.organisationCard);
    EXPECT_EQ(read.birthday, written.birthday);
    EXPECT_EQ(read.anniversary, written.anniversary);
}

TEST(PimFilesRoundTrip, ContactsFileIsWrittenAsExpectedAndReadsBackCardForCard) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kontakte.vcf"));
    CContactFile contacts;
    for (const CVCard& card : Cards())
        contacts.Add(card);
    QString error;
    ASSERT_TRUE(contacts.Save(path, &error)) << error.toStdString();
    GoldenFile::ExpectSameAsFile(path, QStringLiteral("kontakte.vcf"));

    CVCardReader reader;
    ASSERT_TRUE(reader.Read(path));
    EXPECT_TRUE(reader.Errors().isEmpty());
    ASSERT_EQ(reader.Cards().size(), Cards().size());
    for (qsizetype i = 0; i < Cards().size(); ++i)
        ExpectSameCard(FromEntry(reader.Cards()[i]), Cards()[i]);

    // Read and written again, the file stays as it was.
    CContactFile again;
    ASSERT_TRUE(again.Load(path, &error)) << error.toStdString();
    EXPECT_EQ(again.Uids(), QStringList({Cards()[0].uid, Cards()[1].uid, Cards()[2].uid}));
    ASSERT_TRUE(again.Save(path, &error)) << error.toStdString();
    GoldenFile::ExpectSameAsFile(path, QStringLiteral("kontakte.vcf"));
}

TEST(PimFilesRoundTrip, CalendarFileIsWrittenAsExpectedAndReadsBackEventForEvent) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("termine.ics"));
    CAppointment call;
    call.uid = QStringLiteral("tes-wv-17@stock");
    call.summary = QStringLiteral("Rückruf: Müller, Söhne & Töchter; Angebot");
    call.description = QStringLiteral("Herr Weiß bittet um Rückruf.\nTel. +49 221 12345-0");
    call.start = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
    call.stamp = QDateTime(QDate(2026, 2, 27), QTime(16, 5, 7), Qt::UTC);
    CAppointment visit;
    visit.uid = QStringLiteral("tes-wv-18@stock");
    visit.summary = QStringLiteral("Besuch in Köln");
    visit.start = QDateTime(QDate(2026, 12, 31), QTime(23, 45));
    visit.durationMinutes = 90;
    visit.reminderMinutes = 15;
    visit.stamp = call.stamp;

    CCalendarFile calendar;
    calendar.Add(call);
    calendar.Add(visit);
    QString error;
    ASSERT_TRUE(calendar.Save(path, &error)) << error.toStdString();
    GoldenFile::ExpectSameAsFile(path, QStringLiteral("termine.ics"));

    CCalendarFile read;
    ASSERT_TRUE(read.Load(path, &error)) << error.toStdString();
    const QList<CCalendarFile::Event> events = read.Events();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].uid, call.uid);
    EXPECT_EQ(events[0].start, call.start.date());
    EXPECT_EQ(events[1].uid, visit.uid);
    EXPECT_EQ(events[1].start, visit.start.date());
    ASSERT_TRUE(read.Save(path, &error)) << error.toStdString();
    GoldenFile::ExpectSameAsFile(path, QStringLiteral("termine.ics"));
}

} // namespace
