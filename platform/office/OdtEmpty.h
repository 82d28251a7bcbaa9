#pragma once
// The parts of a new, empty document: one empty paragraph on an A4 page.

#include "OdtPackage.h"

namespace OdtEmpty {

// The namespaces every part declares.
extern const char* const kNamespaces;
COdtPackage Package();

} // namespace OdtEmpty
