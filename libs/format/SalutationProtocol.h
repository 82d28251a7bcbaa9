#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The built-in reference of formal forms of address: 688 entries in seven parallel lists,
// entry p at position p of each. Ids run 1..688 in table order. An address refers to an entry
// by its kind (6 + id). Templates carry the marks [AT] [VN] [NN], a lead part "[FF...]" and a
// position part "[POS...]".
class CSalutationProtocol {
public:
    CSalutationProtocol() = default;
    virtual ~CSalutationProtocol() = default;

    // Appends the whole catalogue in id order; it does not empty the lists first. False only
    // when the built-in catalogue cannot be read.
    bool Fill();

    // Position of the first entry with this id, -1 when there is none.
    int FindId(quint32 id) const;

    // Address heading, lines separated by '\n'; empty for an unknown id.
    QString GetAddressLine(quint32 id, QString title, QString firstName, QString surname) const;
    // Letter salutation, one line; empty for an unknown id.
    QString GetLetterSalutation(quint32 id, QString title, QString firstName,
                                QString surname) const;
    // The lead part broken into up to three lines of 40 characters. False for an unknown id;
    // the lines the entry does not fill keep what the caller passed in.
    bool GetLeadLines(quint32 id, QString& line1, QString& line2, QString& line3) const;
    // The position part; empty for an unknown id or a template without one.
    QString GetPositionText(quint32 id) const;

    QList<quint32> m_Ids;
    QStringList m_Salutations;
    QStringList m_Categories;
    QStringList m_SubCategories;
    QStringList m_Titles;
    QStringList m_AddressTemplates;
    QStringList m_LetterTemplates;
};
