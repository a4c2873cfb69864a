#include "requests.h"

#include <regex>

#include <nlohmann/json.hpp>

#include "json_positions.h"
#include "module.h"
#include "names.h"
#include "sample_records.h"
#include "substitute_host.h"

namespace say {
namespace {

using nlohmann::json;

// One value of the file with where it stands: its JSON pointer and a readable path.
struct Node {
    const json& value;
    std::string pointer;
    std::string path;
};

class Reader {
  public:
    Reader(const std::string& source, const JsonPositions& positions) : source_(source), positions_(positions) {}

    [[noreturn]] void fail(const Node& node, const std::string& message) const {
        const Position p = positions_.at(node.pointer);
        const std::string field = node.path.empty() ? std::string("top level") : node.path;
        throw ToolError(source_ + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + field +
                        ": " + message);
    }

    std::string where(const Node& node) const {
        const Position p = positions_.at(node.pointer);
        return source_ + ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
    }

    static Node member(const Node& object, const std::string& key) {
        return Node{object.value.at(key), object.pointer + "/" + JsonPositions::escapeKey(key),
                    object.path.empty() ? key : object.path + "." + key};
    }

    static Node element(const Node& array, size_t index) {
        return Node{array.value.at(index), array.pointer + "/" + std::to_string(index),
                    array.path + "[" + std::to_string(index) + "]"};
    }

    // Every key of the object must be one of allowed.
    void checkFields(const Node& node, const std::vector<const char*>& allowed) const {
        if (!node.value.is_object()) fail(node, "expected an object {...}, found " + typeName(node.value));
        for (auto item = node.value.begin(); item != node.value.end(); ++item) {
            bool known = false;
            for (const char* name : allowed) known = known || item.key() == name;
            if (!known) {
                std::string names;
                for (const char* name : allowed) names += std::string(names.empty() ? "" : ", ") + name;
                fail(member(node, item.key()), "unknown field \"" + item.key() + "\" (fields here: " + names + ")");
            }
        }
    }

    static std::string typeName(const json& v) {
        if (v.is_null()) return "null";
        if (v.is_boolean()) return "a true/false value";
        if (v.is_number_float()) return "a number with a fraction";
        if (v.is_number()) return "a number";
        if (v.is_string()) return "a text";
        if (v.is_array()) return "a list";
        return "an object";
    }

    int64_t integer(const Node& node, int64_t low, int64_t high, const char* typeText) const {
        const json& v = node.value;
        if (v.is_number_float() || !v.is_number()) fail(node, std::string("expected a whole number, found ") + typeName(v));
        bool inRange;
        int64_t value = 0;
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            inRange = u <= static_cast<uint64_t>(high);
            value = inRange ? static_cast<int64_t>(u) : 0;
        } else {
            value = v.get<int64_t>();
            inRange = value >= low && value <= high;
        }
        if (!inRange) {
            fail(node, "value " + v.dump() + " is out of range: " + typeText + " holds " + std::to_string(low) +
                           " to " + std::to_string(high));
        }
        return value;
    }

    // A whole number, or one of the family's names.
    int64_t code(const Node& node, const CodeFamily& family, int64_t low, int64_t high, const char* typeText) const {
        if (node.value.is_string()) {
            int64_t value = 0;
            const std::string name = node.value.get<std::string>();
            if (!findCode(family, name, &value)) {
                fail(node, "unknown name \"" + name + "\" (names: " + listNames(family) + ")");
            }
            return value;
        }
        return integer(node, low, high, typeText);
    }

    uint32_t u32(const Node& n) const { return static_cast<uint32_t>(integer(n, 0, 0xFFFFFFFFll, "an unsigned 32-bit field")); }
    int32_t i32(const Node& n) const {
        return static_cast<int32_t>(integer(n, INT32_MIN, INT32_MAX, "a signed 32-bit field"));
    }
    int16_t i16(const Node& n) const {
        return static_cast<int16_t>(integer(n, INT16_MIN, INT16_MAX, "a signed 16-bit field"));
    }
    uint32_t u32Code(const Node& n, const CodeFamily& f) const {
        return static_cast<uint32_t>(code(n, f, 0, 0xFFFFFFFFll, "an unsigned 32-bit field"));
    }
    int32_t i32Code(const Node& n, const CodeFamily& f) const {
        return static_cast<int32_t>(code(n, f, INT32_MIN, INT32_MAX, "a signed 32-bit field"));
    }

    // A text of at most limit UTF-16 units, without a NUL (which would end it early).
    std::u16string text(const Node& node, size_t limit) const {
        if (!node.value.is_string()) fail(node, "expected a text \"...\", found " + typeName(node.value));
        const std::u16string t = subhost::fromUtf8(node.value.get<std::string>());
        if (t.find(u'\0') != std::u16string::npos) fail(node, "the text contains a NUL character (\\u0000)");
        if (t.size() > limit) {
            fail(node, "the text has " + std::to_string(t.size()) + " characters; the field holds " +
                           std::to_string(limit));
        }
        return t;
    }

    // text() has refused a text longer than the field, so nothing is cut here.
    template <size_t N>
    void textField(const Node& node, LanglibChar (&field)[N]) const {
        subhost::copyText(field, text(node, N - 1));
    }

    uint32_t flags(const Node& node) const {
        const json& v = node.value;
        if (v.is_string()) return static_cast<uint32_t>(code(node, kFlags, 0, 0xFFFFFFFFll, "flags"));
        if (!v.is_array()) return u32(node);
        uint32_t bits = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            bits |= static_cast<uint32_t>(code(element(node, i), kFlags, 0, 0xFFFFFFFFll, "an unsigned 32-bit field"));
        }
        return bits;
    }

    Distance distance(const Node& node) const {
        Distance d{};
        if (node.value.is_string()) return distanceText(node);
        checkFields(node, {"format", "unit", "whole", "decimal", "fraction"});
        const json& v = node.value;
        if (v.contains("format")) d.format = u32Code(member(node, "format"), kFormats);
        if (v.contains("unit")) d.unit = u32Code(member(node, "unit"), kUnits);
        if (v.contains("whole")) d.whole = u32(member(node, "whole"));
        if (v.contains("decimal")) d.decimal = u32(member(node, "decimal"));
        if (v.contains("fraction")) d.fraction = u32Code(member(node, "fraction"), kFractions);
        return d;
    }

    // "300 m", "1,5 km", "12 km", "2 1/2 mi", "3/4 mi", "200 yd", "500 ft".
    Distance distanceText(const Node& node) const {
        static const std::regex kCount(R"(^(\d+)(?:[.,](\d*))?\s*(km|m|mi|yd|ft)$)");
        static const std::regex kMiles(R"(^(?:(\d+)\s+)?([123])/([2348])\s*mi$)");
        const std::string t = node.value.get<std::string>();
        const std::string help = "write a distance as \"300 m\", \"1,5 km\", \"2 1/2 mi\", \"200 yd\" or \"500 ft\"";
        Distance d{};
        std::smatch m;
        auto whole = [&](const std::string& digits) {
            if (digits.empty()) return 0u;
            if (digits.size() > 10 || std::stoull(digits) > 0xFFFFFFFFull) {
                fail(node, "the count in \"" + t + "\" is out of range: whole holds 0 to 4294967295");
            }
            return static_cast<uint32_t>(std::stoul(digits));
        };
        if (std::regex_match(t, m, kCount)) {
            d.whole = whole(m[1].str());
            if (m[2].matched) {
                if (m[2].length() != 1) fail(node, "\"" + t + "\" needs exactly one decimal digit; the record holds one");
                d.format = FORMAT_DECIMAL;
                d.decimal = static_cast<uint32_t>(m[2].str()[0] - '0');
            }
            const std::string unit = m[3].str();
            d.unit = unit == "km" ? UNIT_KILOMETRE : unit == "m" ? UNIT_METRE : unit == "mi" ? UNIT_MILE
                   : unit == "yd" ? UNIT_YARD : UNIT_FOOT;
            return d;
        }
        if (std::regex_match(t, m, kMiles)) {
            static const struct { const char* text; uint32_t code; } kFractionTexts[] = {
                {"1/8", FRACTION_EIGHTH}, {"1/4", FRACTION_QUARTER}, {"1/3", FRACTION_THIRD},
                {"1/2", FRACTION_HALF}, {"2/3", FRACTION_TWO_THIRDS}, {"3/4", FRACTION_THREE_QUARTERS},
            };
            const std::string fraction = m[2].str() + "/" + m[3].str();
            for (const auto& row : kFractionTexts) {
                if (fraction != row.text) continue;
                d.format = FORMAT_MILE_FRACTION;
                d.unit = UNIT_MILE;
                d.whole = whole(m[1].str());
                d.fraction = row.code;
                return d;
            }
            fail(node, "\"" + fraction + "\" is not a mile fraction (1/8, 1/4, 1/3, 1/2, 2/3, 3/4)");
        }
        fail(node, "\"" + t + "\" is not a distance; " + help);
    }

    void landmark(const Node& node, Request& request, Landmark& l) const {
        checkFields(node, {"position", "name", "category", "label"});
        const json& v = node.value;
        if (v.contains("position")) l.position = u32Code(member(node, "position"), kLandmarkPositions);
        if (v.contains("category")) l.category = u32(member(node, "category"));
        if (v.contains("name")) {
            request.texts.push_back(std::make_unique<std::u16string>(text(member(node, "name"), 100000)));
            l.name = request.texts.back()->c_str();
        }
        if (v.contains("label")) {
            request.texts.push_back(std::make_unique<std::u16string>(text(member(node, "label"), kLandmarkLabelLimit)));
            l.label = request.texts.back()->c_str();
        }
    }

    GuideInstruction instruction(const Node& node, Request& request) const {
        checkFields(node, {"instructionType", "subType", "turnKind", "ordinal", "direction", "distance",
                           "featureOrdinal", "flags", "landmark", "laneSide", "laneNumber", "laneCount",
                           "roadNumber", "roadDirection", "exitNumber", "streetName", "streetNamePhonetic",
                           "destinationNumber", "destinationName", "destinationNamePhonetic", "signpostText",
                           "signpostTextPhonetic"});
        GuideInstruction g = subhost::emptyGuideInstruction();
        const json& v = node.value;
        auto has = [&](const char* key) { return v.contains(key); };
        auto at = [&](const char* key) { return member(node, key); };
        if (has("instructionType")) g.instructionType = u32Code(at("instructionType"), kInstructionTypes);
        if (has("subType")) g.subType = u32(at("subType"));
        if (has("turnKind")) g.turnKind = i32Code(at("turnKind"), kTurnKinds);
        if (has("ordinal")) g.ordinal = i16(at("ordinal"));
        if (has("direction")) g.direction = i32Code(at("direction"), kDirections);
        if (has("distance")) g.distance = distance(at("distance"));
        if (has("featureOrdinal")) g.featureOrdinal = i16(at("featureOrdinal"));
        if (has("flags")) g.flags = flags(at("flags"));
        if (has("landmark")) landmark(at("landmark"), request, g.landmark);
        if (has("laneSide")) g.laneSide = u32Code(at("laneSide"), kLaneSides);
        if (has("laneNumber")) g.laneNumber = i32(at("laneNumber"));
        if (has("laneCount")) g.laneCount = i32(at("laneCount"));
        if (has("roadNumber")) textField(at("roadNumber"), g.roadNumber);
        if (has("roadDirection")) textField(at("roadDirection"), g.roadDirection);
        if (has("exitNumber")) textField(at("exitNumber"), g.exitNumber);
        if (has("streetName")) textField(at("streetName"), g.streetName);
        if (has("streetNamePhonetic")) textField(at("streetNamePhonetic"), g.streetNamePhonetic);
        if (has("destinationNumber")) g.destinationNumber = u32(at("destinationNumber"));
        if (has("destinationName")) textField(at("destinationName"), g.destinationName);
        if (has("destinationNamePhonetic")) textField(at("destinationNamePhonetic"), g.destinationNamePhonetic);
        if (has("signpostText")) textField(at("signpostText"), g.signpostText);
        if (has("signpostTextPhonetic")) textField(at("signpostTextPhonetic"), g.signpostTextPhonetic);
        return g;
    }

    void guidance(const Node& node, Request& request) const {
        if (!node.value.is_array()) {
            request.guidance.push_back(instruction(node, request));
            return;
        }
        if (node.value.empty()) fail(node, "a guidance request needs at least one record");
        if (node.value.size() > kRecordsPerRequest) {
            fail(node, std::to_string(node.value.size()) + " records in one utterance; the tool takes " +
                           std::to_string(kRecordsPerRequest) + " at most");
        }
        for (size_t i = 0; i < node.value.size(); ++i) request.guidance.push_back(instruction(element(node, i), request));
    }

    void traffic(const Node& node, TrafficInstruction& t) const {
        checkFields(node, {"trafficType", "changeKind", "onRoute", "distance"});
        const json& v = node.value;
        if (v.contains("trafficType")) t.trafficType = u32(member(node, "trafficType"));
        if (v.contains("changeKind")) t.changeKind = u32Code(member(node, "changeKind"), kChangeKinds);
        if (v.contains("onRoute")) {
            const Node n = member(node, "onRoute");
            t.onRoute = n.value.is_boolean() ? (n.value.get<bool>() ? 1 : 0)
                                             : static_cast<uint8_t>(integer(n, 0, 255, "an unsigned 8-bit field"));
        }
        if (v.contains("distance")) t.distance = distance(member(node, "distance"));
    }

    void alert(const Node& node, SafetyAlert& a) const {
        checkFields(node, {"alertText", "distance"});
        if (node.value.contains("alertText")) textField(member(node, "alertText"), a.alertText);
        if (node.value.contains("distance")) a.distance = distance(member(node, "distance"));
    }

    void phrase(const Node& node, Request& request) const {
        checkFields(node, {"phraseType", "param", "name"});
        const json& v = node.value;
        if (v.contains("phraseType")) request.phrase.phraseType = u32Code(member(node, "phraseType"), kPhraseTypes);
        if (v.contains("param")) request.phrase.param = u32(member(node, "param"));
        if (v.contains("name")) {
            request.phraseName = text(member(node, "name"), kDisplayCapacity - 1 - kLongestPhrasePrefix);
        }
    }

    Request request(const Node& node) const {
        static const std::vector<const char*> kKinds = {"guidance", "traffic", "alert", "phrase",
                                                        "country", "token", "characters"};
        std::vector<const char*> allowed = kKinds;
        allowed.push_back("note");
        checkFields(node, allowed);
        Request r;
        r.where = where(node);
        const char* kind = nullptr;
        for (const char* k : kKinds) {
            if (!node.value.contains(k)) continue;
            if (kind != nullptr) {
                fail(member(node, k), std::string("a request is one of guidance, traffic, alert, phrase, country, "
                                                  "token or characters; this one is already ") + kind);
            }
            kind = k;
        }
        if (kind == nullptr) {
            fail(node, "a request needs one of the fields guidance, traffic, alert, phrase, country, token, characters");
        }
        if (node.value.contains("note")) r.note = subhost::toUtf8(text(member(node, "note"), 1000));
        const Node body = member(node, kind);
        const std::string k = kind;
        if (k == "guidance") {
            r.kind = Kind::Guidance;
            guidance(body, r);
        } else if (k == "traffic") {
            r.kind = Kind::Traffic;
            traffic(body, r.traffic);
        } else if (k == "alert") {
            r.kind = Kind::Alert;
            alert(body, r.alert);
        } else if (k == "phrase") {
            r.kind = Kind::Phrase;
            phrase(body, r);
        } else if (k == "country") {
            r.kind = Kind::Country;
            r.country = i32(body);
        } else if (k == "token") {
            r.kind = Kind::Token;
            r.token = static_cast<uint32_t>(integer(body, 0, LANGLIB_TOKEN_COUNT - 1, "a token id"));
        } else {
            r.kind = Kind::Characters;
            r.characters = text(body, kCharactersLimit);
        }
        return r;
    }

    RequestFile file(const Node& root) const {
        RequestFile out;
        if (root.value.is_object()) {
            checkFields(root, {"title", "requests"});
            if (root.value.contains("title")) out.title = subhost::toUtf8(text(member(root, "title"), 1000));
            if (!root.value.contains("requests")) fail(root, "the field \"requests\" (a list of requests) is missing");
        }
        const Node list = root.value.is_object() ? member(root, "requests") : root;
        if (!list.value.is_array()) {
            fail(list, "expected a list [...] of requests (or an object with \"title\" and \"requests\"), found " +
                           typeName(list.value));
        }
        for (size_t i = 0; i < list.value.size(); ++i) out.requests.push_back(request(element(list, i)));
        return out;
    }

  private:
    const std::string& source_;
    const JsonPositions& positions_;
};

// "/requests/1/guidance" as "requests[1].guidance", the way the reader names fields.
std::string readablePath(const std::string& pointer, bool rootIsObject) {
    std::string out;
    size_t at = 1;
    bool inArray = !rootIsObject;
    while (at <= pointer.size() && !pointer.empty()) {
        size_t end = pointer.find('/', at);
        if (end == std::string::npos) end = pointer.size();
        std::string part = pointer.substr(at, end - at);
        const bool index = inArray && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
        if (index) {
            out += "[" + part + "]";
        } else {
            for (size_t i = 0; (i = part.find("~1", i)) != std::string::npos;) part.replace(i, 2, "/");
            for (size_t i = 0; (i = part.find("~0", i)) != std::string::npos;) part.replace(i, 2, "~");
            out += (out.empty() ? "" : ".") + part;
        }
        // Lists hold the requests and the chained records; every other value is an object.
        inArray = !index && (part == "requests" || part == "guidance" || part == "flags");
        at = end + 1;
    }
    return out.empty() ? std::string("top level") : out;
}

// nlohmann's message without its "[json.exception...] parse error at line L, column C: " prefix.
std::string parseReason(const std::string& what) {
    const size_t column = what.find("column ");
    size_t start = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (start == std::string::npos) {
        start = what.find("] ");
        return start == std::string::npos ? what : what.substr(start + 2);
    }
    std::string reason = what.substr(start + 2);
    // The tail quotes the bytes last read, which may be the ill-formed ones; the position says where.
    const size_t tail = reason.find("; last read: ");
    if (tail != std::string::npos) reason.erase(tail);
    return reason;
}

}  // namespace

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Guidance: return "guidance";
        case Kind::Traffic: return "traffic";
        case Kind::Alert: return "alert";
        case Kind::Phrase: return "phrase";
        case Kind::Country: return "country";
        case Kind::Token: return "token";
        case Kind::Characters: return "characters";
    }
    return "?";
}

RequestFile parseRequests(const std::string& text, const std::string& source) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        const size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        const Position p = JsonPositions::positionOf(text, offset);
        throw ToolError(source + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) +
                        ": invalid JSON: " + parseReason(e.what()));
    }
    const JsonPositions positions(text);
    if (positions.hasDuplicate()) {
        const Position p = positions.duplicatePosition();
        throw ToolError(source + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
                        readablePath(positions.duplicatePointer(), document.is_object()) + ": the field \"" +
                        positions.duplicateKey() + "\" is given twice in one object");
    }
    const Reader reader(source, positions);
    return reader.file(Node{document, "", ""});
}

}  // namespace say
