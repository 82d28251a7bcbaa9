#pragma once
// The import of contacts: the vCards of the file or folder chosen for the import (files by
// name) become addresses, up to three a contact (home, other and business address, each by
// its switch), with their communication entries, attributes from the categories, notes and
// the private mark. The cards are taken from the last to the first; a card that cannot be read
// is reported with its file and line and the others are imported. Every contact is written
// in one transaction: its addresses with their notes, or nothing.

#include "import/ImportEngine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class CAdresse;
class CContactFieldMapping;
struct CVCardEntry;

// What the import takes of one contact.
struct CContactItem {
    struct Block {
        QString street; // with the extended address as its second line
        QString poBox;
        QString city;
        QString state;
        QString postcode;
        QString country;
        bool IsEmpty() const;
    };
    enum Kind { Primary, Mobile, Business, Home, Email, BusinessFax, HomeFax, Web };

    QString title; // the name's prefix
    QString firstName;
    QString lastName;
    int gender = 0; // 2 male, 1 female
    QDate birthday;
    QDate anniversary;
    int sensitivity = 0; // 1 private
    QString media[8];
    Block home, other, business;
    QString company;
    QString department;
    QString profession;
    QString jobTitle;
    QString body;
    QStringList categories;
    // A date that was left out: its line and text, and whether it only lacks the year.
    struct Problem {
        int line = 0;
        QString value;
        bool noYear = false;
    };
    QList<Problem> problems;

    static CContactItem FromCard(const CVCardEntry& card);
};

class CContactImport : public CImportEngine {
public:
    int Run(CImportContext& context, bool testRun) override;
};
