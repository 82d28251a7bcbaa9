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

    // Pages 1 to 5: all but the address page.
    QList<CAddressSheetPage*> Others() const;

    CAnschrift* anschrift;
    CKommunikation* kommunikation;
    CAttribute* attribute;
    CNotizen* notizen;
    CBanketc* banketc;
    CObjekte* objekte;
};
