#pragma once
// The pages of the address sheet: the address page and the five others, made with the sheet
// and handed to its window, which owns them from then on.

#include <QList>

class CAddressSheetPage;
class CAnschrift;
class CAttribute;
class CBanketc;
class CKommunikation;
class CNotizen;
class CObjekte;

class CSheetPages {
public:
    CSheetPages();
    CSheetPages(const CSheetPages&) = delete;
    CSheetPages& operator=(const CSheetPages&) = delete;

    // The menu keys of the commands that open the sheet on a page, by page; typed in the sheet
    // they show that page of the address it shows.
    static constexpr const char* kKeys[] = {"Alt+A", "Alt+K", "Alt+T", "Alt+N", "Alt+B", "Alt+O"};

    // Pages 1 to 5: all but the address page.
    QList<CAddressSheetPage*> Others() const;

    CAnschrift* anschrift;
    CKommunikation* kommunikation;
    CAttribute* attribute;
    CNotizen* notizen;
    CBanketc* banketc;
    CObjekte* objekte;
};
