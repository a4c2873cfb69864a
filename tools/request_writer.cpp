/*
 * Builds the JSON tree of a request file from a request's in-memory records. requestJson writes
 * the title, the note and the one member that the request's kind selects; recordJson walks a
 * record's field table, and fieldJson reads the bytes at each field's offset. The last two call
 * each other, for landmarks and for distances that have no text. A null value is their shared sign
 * for a field to leave out: fieldJson returns it and recordJson drops it.
 */
#include "request_writer.h"

#include <cstring>

#include "names.h"
#include "substitute_host.h"

namespace say {
namespace {

// The cut relies on each name in the table starting with the family's prefix. An empty result
// tells callers that the value has no name.
std::string shortName(const CodeFamily& family, int64_t value) {
    const std::string name = codeName(family, value);
    return name.empty() ? std::string() : name.substr(std::strlen(family.prefix));
}

// Looks at bytes, not values, so it serves a plain number and a nested record alike; one nonzero
// byte within f.size, padding included, makes the field count as set.
bool isZero(const void* record, const Field& f) {
    const char* at = static_cast<const char*>(record) + f.offset;
    for (size_t i = 0; i < f.size; ++i) {
        if (at[i] != 0) return false;
    }
    return true;
}

const LanglibChar* textRef(const void* record, const Field& f) {
    const LanglibChar* pointer = nullptr;
    std::memcpy(&pointer, static_cast<const char*>(record) + f.offset, sizeof pointer);
    return pointer;
}

// A value without a name is kept as its number, so it is not lost in the file.
Json::Value codeJson(const CodeFamily& family, int64_t value) {
    const std::string name = shortName(family, value);
    return name.empty() ? Json::Value(static_cast<Json::Int64>(value)) : Json::Value(name);
}

}  // namespace

Json::Value fieldJson(const void* record, const Field& f, bool always) {
    const char* at = static_cast<const char*>(record) + f.offset;
    switch (f.kind) {
        case FieldKind::Number:
            if (isZero(record, f) && !always) return Json::Value();
            return Json::Value(static_cast<Json::Int64>(readNumber(record, f)));
        case FieldKind::Code:
            if (isZero(record, f) && !always) return Json::Value();
            return codeJson(*f.codes, readNumber(record, f));
        case FieldKind::Flags: {
            uint32_t bits = static_cast<uint32_t>(readNumber(record, f));
            // No flags means no field, even under always.
            if (bits == 0) return Json::Value();
            Json::Value list(Json::arrayValue);
            for (const CodeName& row : f.codes->names) {
                const uint32_t bit = static_cast<uint32_t>(row.value);
                if ((bits & bit) == 0) continue;
                list.append(row.name + std::strlen(f.codes->prefix));
                // Clearing each named bit leaves only the unnamed ones for the end: bits 5 with a
                // single row of value 1 gives that row's name, then the number 4.
                bits &= ~bit;
            }
            if (bits != 0) list.append(bits);
            return list;
        }
        case FieldKind::Boolean: {
            const int64_t v = readNumber(record, f);
            if (v == 0) return Json::Value();
            // Only 1 becomes true; a 2 stays the number 2, so the stored value survives.
            return v == 1 ? Json::Value(true) : Json::Value(static_cast<Json::Int64>(v));
        }
        case FieldKind::Text: {
            const auto* units = reinterpret_cast<const LanglibChar*>(at);
            if (units[0] == 0 && !always) return Json::Value();
            return Json::Value(subhost::toUtf8(units));
        }
        case FieldKind::TextRef: {
            const LanglibChar* text = textRef(record, f);
            // A null pointer and a pointer to an empty text are written alike, by leaving the
            // field out.
            if (text == nullptr || text[0] == 0) return Json::Value();
            return Json::Value(subhost::toUtf8(text));
        }
        case FieldKind::Distance: {
            const auto* d = reinterpret_cast<const Distance*>(at);
            if (isZero(record, f)) return Json::Value();
            const std::string text = distanceText(*d);
            // A distance that distanceText cannot word is written as an object of its own fields
            // instead.
            return text.empty() ? recordJson(kDistanceTable, d) : Json::Value(text);
        }
        case FieldKind::Landmark: {
            const Json::Value landmark = recordJson(kLandmarkTable, at);
            // A landmark with no field set comes back as an empty object; null makes the caller
            // drop it.
            return landmark.empty() ? Json::Value() : landmark;
        }
    }
    return Json::Value();
}

Json::Value recordJson(const RecordTable& table, const void* record, bool leadAlways) {
    Json::Value out(Json::objectValue);
    for (const Field& f : table.fields) {
        // Comparing addresses finds the first field, which works only while f is a reference into
        // the table and not a copy.
        Json::Value v = fieldJson(record, f, leadAlways && &f == &table.fields.front());
        if (!v.isNull()) out[f.name] = std::move(v);
    }
    return out;
}

Json::Value requestJson(const Request& request) {
    Json::Value out(Json::objectValue);
    if (!request.title.empty()) out["title"] = request.title;
    if (!request.note.empty()) out["note"] = request.note;
    const char* kind = kindName(request.kind);
    switch (request.kind) {
        case Kind::Guidance: {
            // One record is written as a plain object; any other number of them, none included, as
            // a list.
            if (request.guidance.size() == 1) {
                out[kind] = recordJson(kGuidanceTable, &request.guidance.front(), true);
                break;
            }
            Json::Value list(Json::arrayValue);
            for (const GuideInstruction& g : request.guidance) list.append(recordJson(kGuidanceTable, &g, true));
            out[kind] = list;
            break;
        }
        case Kind::Traffic: out[kind] = recordJson(kTrafficTable, &request.traffic, true); break;
        case Kind::Alert: out[kind] = recordJson(kAlertTable, &request.alert, true); break;
        case Kind::Phrase: {
            Json::Value phrase = recordJson(kPhraseTable, &request.phrase);
            // The name lives outside the phrase record, so the field table cannot supply it.
            if (!request.phraseName.empty()) phrase["name"] = subhost::toUtf8(request.phraseName);
            out[kind] = phrase;
            break;
        }
        case Kind::Country: out[kind] = request.country; break;
        case Kind::Token: out[kind] = request.token; break;
        case Kind::Characters: out[kind] = subhost::toUtf8(request.characters); break;
    }
    return out;
}

}  // namespace say
