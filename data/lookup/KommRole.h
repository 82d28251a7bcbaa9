#pragma once
// What a communication kind is for, read from its name as users name kinds: "Telefon",
// "Telefax privat", "Mobil 2", "E-Mail geschäftlich", "Internet". The first word names the
// role; the others may only say private or business, or number the kind. A name with any other
// word ("Telefon Zentrale", "Durchwahl") is a kind of its own that no role claims.

#include <QString>

namespace KommRole {

enum Role { None, Phone, Mobile, Fax, Pager, Mail, Web, Messenger };
enum Side { Neutral, Business, Private };

struct Kind {
    Role role = None;
    Side side = Neutral;
};

Kind Of(const QString& name);

} // namespace KommRole
