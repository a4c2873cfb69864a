/*
 * Turns a request into one line of text by its kind. Record kinds walk a field table, which
 * fetches each field as JSON and renders it as text, so the tables decide which fields appear and
 * in what order; the other kinds are formatted directly.
 */
#include "describe.h"

#include "fields.h"
#include "request_writer.h"
#include "substitute_host.h"

namespace say {
namespace {

// One field's value on one line, as describe shows it.
std::string shownValue(const Json::Value& v) {
    if (v.isString()) return v.asString();
    if (v.isArray()) {
        std::string out;
        // Items are joined by a bar, so an array of MOTORWAY and BRIDGE reads MOTORWAY|BRIDGE.
        for (const Json::Value& item : v) out += (out.empty() ? "" : "|") + shownValue(item);
        return out;
    }
    if (v.isObject()) {
        std::string out;
        for (const std::string& name : v.getMemberNames()) {
            out += (out.empty() ? "" : " ") + name + " " + shownValue(v[name]);
        }
        return out;
    }
    if (v.isBool()) return v.asBool() ? "true" : "false";
    // Whatever is left is read as an integer. Booleans must be caught before this, or true would
    // read 1.
    return std::to_string(v.asInt64());
}

// The record must be the struct the table describes, since field offsets are applied to the
// untyped pointer.
std::string describeRecord(const RecordTable& table, const void* record) {
    std::string out;
    for (const Field& f : table.fields) {
        // The first field is recognised by address, so f has to stay a reference; a copy would
        // never match.
        const Json::Value v = fieldJson(record, f, &f == &table.fields.front() && &table != &kLandmarkTable);
        if (v.isNull()) continue;
        // A landmark lies inside its parent record, so its own table is walked from the field's
        // offset.
        std::string shown = f.kind == FieldKind::Landmark
                                ? "(" + describeRecord(kLandmarkTable, static_cast<const char*>(record) + f.offset) + ")"
                                : shownValue(v);
        if (f.kind == FieldKind::Text || f.kind == FieldKind::TextRef) shown = "\"" + shown + "\"";
        if (!out.empty()) out += ", ";
        // The instruction type leads, as the name of what the record is.
        out += &f == &table.fields.front() && &table == &kGuidanceTable ? shown : std::string(f.name) + " " + shown;
    }
    return out;
}

}  // namespace

std::string describe(const Request& request) {
    switch (request.kind) {
        case Kind::Guidance: {
            std::string out;
            for (const GuideInstruction& g : request.guidance) {
                // Two instructions in one request read as two records with a plus sign between
                // them.
                out += (out.empty() ? "" : "  +  ") + describeRecord(kGuidanceTable, &g);
            }
            return out;
        }
        case Kind::Traffic: return describeRecord(kTrafficTable, &request.traffic);
        case Kind::Alert: return describeRecord(kAlertTable, &request.alert);
        case Kind::Phrase: {
            std::string out = describeRecord(kPhraseTable, &request.phrase);
            if (!request.phraseName.empty()) out += ", name \"" + subhost::toUtf8(request.phraseName) + "\"";
            return out;
        }
        case Kind::Country: return "country " + std::to_string(request.country);
        case Kind::Token: return "token " + std::to_string(request.token);
        case Kind::Characters: return "characters \"" + subhost::toUtf8(request.characters) + "\"";
    }
    // Reached only if kind holds none of the values above.
    return std::string();
}

}  // namespace say
