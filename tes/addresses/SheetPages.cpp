/*
 * Makes the six sheet pages without a parent and has no code to delete them, so whoever takes them
 * must own them.
 */
#include "SheetPages.h"

#include "Anschrift.h"
#include "Attribute.h"
#include "Banketc.h"
#include "Kommunikation.h"
#include "Notizen.h"
#include "Objekte.h"

CSheetPages::CSheetPages()
    : anschrift(new CAnschrift), kommunikation(new CKommunikation), attribute(new CAttribute),
      notizen(new CNotizen), banketc(new CBanketc), objekte(new CObjekte) {}

QList<CAddressSheetPage*> CSheetPages::Others() const {
    // The order follows kKeys from its second entry, Alt+K, to its last, Alt+O.
    return {kommunikation, attribute, notizen, banketc, objekte};
}
