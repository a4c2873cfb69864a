#include "catalog.h"

namespace say {
void dumpOldCatalog(const Module& module, const std::string& folder);

CatalogSummary writeCatalog(const Module& module, const CatalogSettings& s) { dumpOldCatalog(module, s.page); return {}; }

}  // namespace say
