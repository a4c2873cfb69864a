// The phrasebook page: every instruction type, turn, exit, roundabout, lane, landmark,
// road feature, distance, arrival, chain, traffic report, alert, phrase, country and
// vocabulary word, with its display line and its spoken sentence for both kinds of voice,
// grouped and searchable in a browser.
#pragma once

#include <string>
#include <vector>

#include "module.h"
#include "requests.h"

namespace say {

struct CatalogCase {
    std::string label;  // what the case is, with the record fields that make it
    Request request;
};

struct CatalogGroup {
    std::string id;     // the section's element id
    std::string title;
    std::string intro;
    std::vector<CatalogCase> cases;
};

// Every group; countries are found by asking the module for each code from 0 to 999.
std::vector<CatalogGroup> catalogGroups(const Module& module);

// The whole page. negligible describes the host's distance setting used for the page.
std::string catalogHtml(const Module& module, const std::vector<CatalogGroup>& groups, const std::string& negligible);

size_t caseCount(const std::vector<CatalogGroup>& groups);

}  // namespace say
