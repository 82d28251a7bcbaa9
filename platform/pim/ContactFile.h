#pragma once
// A file of vCards as a list of cards: each known by its UID, kept as its own text, so that
// the cards of other programs pass through a rewrite unchanged. A missing file reads as an
// empty one; the file is replaced as a whole, never left half written.

#include "VCard.h"

#include <QList>
#include <QString>

#include <functional>

class CContactFile {
public:
    // False, with the reason in *error, when the file exists but cannot be read or holds no
    // card.
    bool Load(const QString& path, QString* error);
    bool Save(const QString& path, QString* error) const;

    QStringList Uids() const;
    // Drops every card whose UID the predicate accepts; answers how many.
    int RemoveIf(const std::function<bool(const QString& uid)>& predicate);
    void Add(const CVCard& card);
    int Count() const { return int(m_cards.size()); }

    // The UID of the card's text (unfolded, unescaped), empty when it has none.
    static QString UidOf(const QString& cardText);

private:
    struct Card {
        QString uid;
        QString text; // BEGIN to END, CRLF line ends
    };
    QList<Card> m_cards;
};
