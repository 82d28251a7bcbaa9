// What a communication kind is for, read from its name.

#include "lookup/KommRole.h"

#include <gtest/gtest.h>

namespace {

// Feeds names of communication kinds to Of and compares the role and side it returns. The first
// word, in several spellings such as "Telefax" and "Fax", settles the role; a second word may give
// the side, and a number as in "Telefon 2" leaves it neutral. A further word that is not known
// takes the role away altogether: "Telefon Zentrale" is None and not Phone.
TEST(KommRoleTest, TheFirstWordNamesTheRoleTheOthersItsSide) {
    using namespace KommRole;
    const struct {
        const char* name;
        Role role;
        Side side;
    } cases[] = {
        {"Telefon", Phone, Neutral},
        {"Telefon privat", Phone, Private},
        {"Telefon geschäftlich", Phone, Business},
        {"Telefon 2", Phone, Neutral},
        {"Telefax", Fax, Neutral},
        {"Fax geschäftlich", Fax, Business},
        {"Telefax privat", Fax, Private},
        {"Mobil", Mobile, Neutral},
        {"Mobiltelefon", Mobile, Neutral},
        {"Mobil privat", Mobile, Private},
        {"Handy", Mobile, Neutral},
        {"E-Mail", Mail, Neutral},
        {"Email 2", Mail, Neutral},
        {"e-mail privat", Mail, Private},
        {"Internet", Web, Neutral},
        {"Homepage privat", Web, Private},
        {"Pager", Pager, Neutral},
        {"Messenger", Messenger, Neutral},
        // Kinds of their own, which no entry of a role claims.
        {"Telefon Zentrale", None, Neutral},
        {"Durchwahl", None, Neutral},
        {"Sekretariat", None, Neutral},
        {"SMS", None, Neutral},
        {"", None, Neutral},
    };
    for (const auto& c : cases) {
        // Names such as "Telefon geschäftlich" hold umlauts as UTF-8 bytes, so they must be
        // decoded as such to match.
        const Kind kind = Of(QString::fromUtf8(c.name));
        EXPECT_EQ(kind.role, c.role) << c.name;
        EXPECT_EQ(kind.side, c.side) << c.name;
    }
}

} // namespace
