// The phrasebook page: every case of the phrasebook (tools/phrasebook/*.json, built into the
// tool), run in both voices, written into the page template (tools/page/) with the tool's
// JSON reports as its data, and the sound of both voices beside it.
#pragma once

#include <string>

#include "module.h"

namespace say {

struct CatalogSettings {
    std::string page;         // FILE.html; the sound goes to FILE-audio/
    std::string negligible;   // the host's distance setting, as a short text
    bool audio = true;        // make the sound when espeak-ng and sox are installed
    std::string speechCache;  // where the synthetic speech file is kept
};

struct CatalogSummary {
    size_t cases = 0;
    size_t groups = 0;
    size_t differing = 0;  // cases whose two voices say different words
    std::string audio;     // what was done about sound, as a short text
};

CatalogSummary writeCatalog(const Module& module, const CatalogSettings& settings);

}  // namespace say
