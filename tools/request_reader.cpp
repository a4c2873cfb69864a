#include "request_reader.h"

#include <algorithm>
#include <cstring>
#include <regex>

#include "fields.h"
#include "module.h"
#include "names.h"
#include "sample_records.h"
#include "substitute_host.h"

namespace say {
namespace {

// The kind fields for a message, "guidance, traffic, ..., characters", the last after lastJoin.
std::string kindFieldList(const char* lastJoin) {
    std::string out;
    for (size_t k = 0; k < std::size(kKindFields); ++k) {
        if (k > 0) out += k + 1 == std::size(kKindFields) ? lastJoin : ", ";
        out += kKindFields[k];
    }
    return out;
}

// A value of the file with the readable path of where it stands.
struct Node {
    const Json::Value& value;
    std::string path;
};

// A key shown in a message: control characters escaped.
std::string shownKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

class Reader {
  public:
    explicit Reader(const JsonDocument& document) : doc_(document) {}

    [[noreturn]] void fail(const Node& node, const std::string& message) const {
        doc_.failAt(static_cast<size_t>(node.value.getOffsetStart()), node.path, message);
    }

    static Node member(const Node& object, const std::string& key) {
        return Node{object.value[key], object.path.empty() ? key : object.path + "." + key};
    }

    static Node element(const Node& array, Json::ArrayIndex index) {
        return Node{array.value[index], array.path + "[" + std::to_string(index) + "]"};
    }

    // Every key of the object must be one of allowed; the first unknown one in the file is named.
    void checkFields(const Node& node, const std::vector<std::string>& allowed) const {
        if (!node.value.isObject()) fail(node, "expected an object {...}, found " + jsonTypeName(node.value));
        const Json::Value* first = nullptr;
        std::string firstKey;
        for (auto item = node.value.begin(); item != node.value.end(); ++item) {
            const std::string key = item.name();
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            if (first == nullptr || item->getOffsetStart() < first->getOffsetStart()) {
                first = &*item;
                firstKey = key;
            }
        }
        if (first == nullptr) return;
        std::string names;
        for (const std::string& name : allowed) names += (names.empty() ? "" : ", ") + name;
        fail(member(node, firstKey), "unknown field \"" + shownKey(firstKey) + "\" (fields here: " + names + ")");
    }

    static std::vector<std::string> fieldNames(const RecordTable& table) {
        std::vector<std::string> names;
        for (const Field& f : table.fields) names.push_back(f.name);
        return names;
    }

    static std::string typeText(const Field& field) {
        return std::string(field.isSigned ? "a signed " : "an unsigned ") + std::to_string(field.size * 8) + "-bit field";
    }

    int64_t integer(const Node& node, int64_t low, int64_t high, const std::string& what) const {
        const Json::Value& v = node.value;
        bool inRange = false;
        int64_t value = 0;
        switch (v.type()) {
            case Json::intValue:
                value = v.asInt64();
                inRange = value >= low && value <= high;
                break;
            case Json::uintValue: {
                const uint64_t u = v.asUInt64();
                inRange = high >= 0 && u <= static_cast<uint64_t>(high);
                value = inRange ? static_cast<int64_t>(u) : 0;
                break;
            }
            case Json::realValue: {
                // Digits alone that the parser could not hold in 64 bits are a whole number too large.
                const std::string raw = doc_.raw(v);
                if (raw.empty() || raw.find_first_not_of("-0123456789") != std::string::npos) {
                    fail(node, "expected a whole number, found " + jsonTypeName(v));
                }
                break;
            }
            default: fail(node, "expected a whole number, found " + jsonTypeName(v));
        }
        if (!inRange) {
            fail(node, "value " + doc_.raw(v) + " is out of range: " + what + " holds " + std::to_string(low) +
                           " to " + std::to_string(high));
        }
        return value;
    }

    int64_t number(const Node& node, const Field& field) const {
        return integer(node, field.low, field.high, typeText(field));
    }

    // A whole number, or one of the family's names.
    int64_t code(const Node& node, const CodeFamily& family, const Field& field) const {
        if (node.value.isString()) {
            int64_t value = 0;
            const std::string name = node.value.asString();
            if (!findCode(family, name, &value)) {
                fail(node, "unknown name \"" + shownKey(name) + "\" (names: " + listNames(family) + ")");
            }
            return value;
        }
        return number(node, field);
    }

    int64_t flags(const Node& node, const Field& field) const {
        if (!node.value.isArray()) return code(node, *field.codes, field);
        uint32_t bits = 0;
        for (Json::ArrayIndex i = 0; i < node.value.size(); ++i) {
            bits |= static_cast<uint32_t>(code(element(node, i), *field.codes, field));
        }
        return bits;
    }

    // A text of at most limit UTF-16 units, without a NUL (which would end it early).
    std::u16string text(const Node& node, size_t limit) const {
        if (!node.value.isString()) fail(node, "expected a text \"...\", found " + jsonTypeName(node.value));
        doc_.checkRawText(node.value, node.path);
        const std::u16string t = subhost::fromUtf8(node.value.asString());
        if (t.find(u'\0') != std::u16string::npos) fail(node, "the text contains a NUL character (\\u0000)");
        if (t.size() > limit) {
            fail(node, "the text has " + std::to_string(t.size()) + " characters; the field holds " +
                           std::to_string(limit));
        }
        return t;
    }

    std::string utf8Text(const Node& node, size_t limit) const { return subhost::toUtf8(text(node, limit)); }

    // "300 m", "1,5 km", "12 km", "2 1/2 mi", "3/4 mi", "200 yd", "500 ft".
    Distance distanceText(const Node& node) const {
        static const std::regex kCount(R"(^(\d+)(?:[.,](\d*))?\s*(km|m|mi|yd|ft)$)");
        static const std::regex kMiles(R"(^(?:(\d+)\s+)?([123])/([2348])\s*mi$)");
        doc_.checkRawText(node.value, node.path);
        const std::string t = node.value.asString();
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
            for (uint32_t unit = 0; unit <= UNIT_FOOT; ++unit) {
                if (m[3].str() == kUnitTexts[unit]) d.unit = unit;
            }
            return d;
        }
        if (std::regex_match(t, m, kMiles)) {
            const std::string fraction = m[2].str() + "/" + m[3].str();
            std::string fractions;
            for (uint32_t code = FRACTION_EIGHTH; code <= FRACTION_THREE_QUARTERS; ++code) {
                fractions += (fractions.empty() ? "" : ", ") + std::string(kFractionTexts[code]);
                if (fraction != kFractionTexts[code]) continue;
                d.format = FORMAT_MILE_FRACTION;
                d.unit = UNIT_MILE;
                d.whole = whole(m[1].str());
                d.fraction = code;
                return d;
            }
            fail(node, "\"" + fraction + "\" is not a mile fraction (" + fractions + ")");
        }
        fail(node, "\"" + shownKey(t) + "\" is not a distance; write a distance as \"300 m\", \"1,5 km\", "
                   "\"2 1/2 mi\", \"200 yd\" or \"500 ft\"");
    }

    // Reads the object's fields into record, as the table says.
    void record(const Node& node, const RecordTable& table, void* record, Request& request,
                std::vector<std::string> extra = {}) const {
        std::vector<std::string> allowed = fieldNames(table);
        allowed.insert(allowed.end(), extra.begin(), extra.end());
        checkFields(node, allowed);
        for (const Field& f : table.fields) {
            if (!node.value.isMember(f.name)) continue;
            field(member(node, f.name), f, static_cast<char*>(record), request);
        }
    }

    void field(const Node& node, const Field& f, char* record, Request& request) const {
        switch (f.kind) {
            case FieldKind::Number: writeNumber(record, f, number(node, f)); break;
            case FieldKind::Code: writeNumber(record, f, code(node, *f.codes, f)); break;
            case FieldKind::Flags: writeNumber(record, f, flags(node, f)); break;
            case FieldKind::Boolean:
                writeNumber(record, f, node.value.isBool() ? (node.value.asBool() ? 1 : 0) : number(node, f));
                break;
            case FieldKind::Text: {
                const std::u16string t = text(node, f.capacity - 1);
                auto* units = reinterpret_cast<LanglibChar*>(record + f.offset);
                std::copy(t.begin(), t.end(), units);
                units[t.size()] = 0;
                break;
            }
            case FieldKind::TextRef: {
                request.texts.push_back(std::make_unique<std::u16string>(text(node, f.capacity - 1)));
                const LanglibChar* pointer = request.texts.back()->c_str();
                std::memcpy(record + f.offset, &pointer, sizeof pointer);
                break;
            }
            case FieldKind::Distance: {
                auto* d = reinterpret_cast<Distance*>(record + f.offset);
                if (node.value.isString()) {
                    *d = distanceText(node);
                } else {
                    *d = Distance{};
                    this->record(node, kDistanceTable, d, request);
                }
                break;
            }
            case FieldKind::Landmark:
                this->record(node, kLandmarkTable, record + f.offset, request);
                break;
        }
    }

    void guidance(const Node& node, Request& request) const {
        auto one = [&](const Node& n) {
            GuideInstruction g = subhost::emptyGuideInstruction();
            record(n, kGuidanceTable, &g, request);
            request.guidance.push_back(g);
        };
        if (!node.value.isArray()) {
            one(node);
            return;
        }
        if (node.value.empty()) fail(node, "a guidance request needs at least one record");
        if (node.value.size() > kRecordsPerRequest) {
            fail(node, std::to_string(node.value.size()) + " records in one utterance; the tool takes " +
                           std::to_string(kRecordsPerRequest) + " at most");
        }
        for (Json::ArrayIndex i = 0; i < node.value.size(); ++i) one(element(node, i));
    }

    void phrase(const Node& node, Request& request) const {
        record(node, kPhraseTable, &request.phrase, request, {"name"});
        if (node.value.isMember("name")) {
            request.phraseName = text(member(node, "name"), kDisplayCapacity - 1 - kLongestPhrasePrefix);
        }
    }

    Request request(const Node& node) const {
        std::vector<std::string> allowed(std::begin(kKindFields), std::end(kKindFields));
        allowed.push_back("title");
        allowed.push_back("note");
        checkFields(node, allowed);
        Request r;
        r.where = doc_.where(node.value);
        // The kind fields present, in the order of the file.
        std::vector<size_t> present;
        for (size_t k = 0; k < std::size(kKindFields); ++k) {
            if (node.value.isMember(kKindFields[k])) present.push_back(k);
        }
        if (present.empty()) {
            fail(node, "a request needs one of the fields " + kindFieldList(", "));
        }
        std::sort(present.begin(), present.end(), [&](size_t a, size_t b) {
            return node.value[kKindFields[a]].getOffsetStart() < node.value[kKindFields[b]].getOffsetStart();
        });
        if (present.size() > 1) {
            fail(member(node, kKindFields[present[1]]),
                 "a request is one of " + kindFieldList(" or ") + "; this one is already " + kKindFields[present[0]]);
        }
        if (node.value.isMember("title")) r.title = utf8Text(member(node, "title"), kNoteLimit);
        if (node.value.isMember("note")) r.note = utf8Text(member(node, "note"), kNoteLimit);
        const Node body = member(node, kKindFields[present[0]]);
        r.kind = kKinds[present[0]];
        switch (r.kind) {
            case Kind::Guidance: guidance(body, r); break;
            case Kind::Traffic: record(body, kTrafficTable, &r.traffic, r); break;
            case Kind::Alert: record(body, kAlertTable, &r.alert, r); break;
            case Kind::Phrase: phrase(body, r); break;
            case Kind::Country:
                r.country = static_cast<int32_t>(integer(body, INT32_MIN, INT32_MAX, "a signed 32-bit field"));
                break;
            case Kind::Token:
                r.token = static_cast<uint32_t>(integer(body, 0, LANGLIB_TOKEN_COUNT - 1, "a token id"));
                break;
            case Kind::Characters: r.characters = text(body, kCharactersLimit); break;
        }
        return r;
    }

    // The list of requests, checking the top level on the way.
    const Json::Value& list(const Node& root, std::string* title, std::string* note) const {
        if (root.value.isObject()) {
            checkFields(root, {"title", "note", "requests"});
            if (root.value.isMember("title")) *title = utf8Text(member(root, "title"), kNoteLimit);
            if (root.value.isMember("note")) *note = utf8Text(member(root, "note"), kNoteLimit);
            if (!root.value.isMember("requests")) fail(root, "the field \"requests\" (a list of requests) is missing");
        }
        const Node list = root.value.isObject() ? member(root, "requests") : root;
        if (!list.value.isArray()) {
            fail(list, "expected a list [...] of requests (or an object with \"title\" and \"requests\"), found " +
                           jsonTypeName(list.value));
        }
        return list.value;
    }

  private:
    const JsonDocument& doc_;
};

}  // namespace

RequestFile::RequestFile(std::string text, std::string source) : document_(std::move(text), std::move(source)) {
    const Reader reader(document_);
    const Node root{document_.root(), ""};
    list_ = &reader.list(root, &title_, &note_);
    rootIsObject_ = document_.root().isObject();
    for (Json::ArrayIndex i = 0; i < list_->size(); ++i) (void)request(i);
}

Request RequestFile::request(size_t index) const {
    const Reader reader(document_);
    const Node list{*list_, rootIsObject_ ? "requests" : ""};
    return reader.request(Reader::element(list, static_cast<Json::ArrayIndex>(index)));
}

}  // namespace say
