// A request written back as a request file writes it: fields left at zero or empty are left
// out, codes and flags by their short names, distances as texts where they have one. Reading
// it back gives the same records.
#pragma once

#include <json/json.h>

#include "fields.h"
#include "requests.h"

namespace say {

Json::Value requestJson(const Request& request);

// One field of a record as a request file writes it; null when it is left at zero or empty,
// unless always.
Json::Value fieldJson(const void* record, const Field& field, bool always = false);

// The record's fields that are set. leadAlways: the first field is written even at zero, as
// the name of what the record is (the instruction type, the traffic type, the alert's text).
Json::Value recordJson(const RecordTable& table, const void* record, bool leadAlways = false);

}  // namespace say
