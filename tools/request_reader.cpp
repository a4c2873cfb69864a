/*
 * Reads a JSON file of requests into Request records, refusing unknown fields, wrong types and
 * values that do not fit. RequestFile first walks the whole list and reads each request to find
 * faults, keeping where each one begins; request(index) later reads a single one again from that
 * place. Reader does the work in both passes: it picks the members of an object, chooses the kind
 * of request and lets field tables say where each value goes in the record. Each value travels
 * with its path as a Node, so a message can name the exact spot.
 */
#include "request_reader.h"

#include <algorithm>
#include <cstring>

#include "distance_text.h"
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
    for (size_t k = 0; k < kKindCount; ++k) {
        if (k > 0) out += k + 1 == kKindCount ? lastJoin : ", ";
        out += kKindFields[k];
    }
    return out;
}

// A value of the file with the readable path of where it stands.
struct Node {
    // Its begin is the place in the file that fail reports and by which request orders the kind
    // fields.
    JsonValue value;
    std::string path;
};

// The members of an object that a reader takes, by their place in its list of names.
struct Picked {
    // One slot per allowed name, in the order of that list. A slot whose name was not in the file
    // stays an absent value.
    std::vector<JsonValue> values;
    bool has(size_t name) const { return !values[name].absent(); }
};

// Turns nodes of one document into request data. It holds a reference to the document and no other
// state, so one can be made for each use but must not outlive the document.
class Reader {
  public:
    explicit Reader(const JsonDocument& document) : doc_(document) {}

    // Does not return, so the code after a failed check can take the value as good.
    [[noreturn]] void fail(const Node& node, const std::string& message) const {
        doc_.failAt(node.value.begin, node.path, message);
    }

    static Node child(const Node& object, const std::string& key, const JsonValue& value) {
        // The root's path is empty and gets no dot: "title" at the top, "requests[2].guidance"
        // further down.
        return Node{value, object.path.empty() ? key : object.path + "." + key};
    }

    static Node element(const Node& list, size_t index, const JsonValue& value) {
        return Node{value, list.path + "[" + std::to_string(index) + "]"};
    }

    // The object's members named in allowed, in one walk; the first member of another name
    // in the file is refused.
    Picked pick(const Node& node, const std::vector<std::string>& allowed) const {
        if (!node.value.isObject()) fail(node, "expected an object {...}, found " + doc_.typeName(node.value));
        // The slots are sized before the walk, so a caller may ask has() about each name it
        // allowed, found or not.
        Picked out{std::vector<JsonValue>(allowed.size())};
        doc_.forEachMember(node.value, [&](const JsonMember& m) {
            const auto found = std::find(allowed.begin(), allowed.end(), m.key);
            if (found == allowed.end()) {
                std::string names;
                for (const std::string& name : allowed) names += (names.empty() ? "" : ", ") + name;
                fail(child(node, std::string(m.key), m.value),
                     "unknown field \"" + shownText(m.key) + "\" (fields here: " + names + ")");
            }
            // The position in allowed is the slot number; callers rely on it instead of looking
            // names up again.
            out.values[static_cast<size_t>(found - allowed.begin())] = m.value;
            return true;
        });
        return out;
    }

    static std::vector<std::string> fieldNames(const RecordTable& table) {
        // Names are in table order, so slot i of a Picked made from them belongs to
        // table.fields[i].
        std::vector<std::string> names;
        for (const Field& f : table.fields) names.push_back(f.name);
        return names;
    }

    static std::string typeText(const Field& field) {
        // The size is in bytes: an unsigned field of size 2 reads "an unsigned 16-bit field".
        return std::string(field.isSigned ? "a signed " : "an unsigned ") + std::to_string(field.size * 8) + "-bit field";
    }

    int64_t integer(const Node& node, int64_t low, int64_t high, const std::string& what) const {
        const JsonValue& v = node.value;
        // The loop below takes each character after the sign for a digit, so a number that
        // typeName describes in any other way has to be turned away here.
        if (!v.isNumber() || doc_.typeName(v) != "a number") {
            fail(node, "expected a whole number, found " + doc_.typeName(v));
        }
        const std::string_view digits = doc_.raw(v);
        const bool negative = digits.front() == '-';
        // The magnitude, or more than any field holds when it passes 2^63.
        constexpr uint64_t kBeyond = (1ull << 63) + 1;
        uint64_t magnitude = 0;
        for (size_t i = negative ? 1 : 0; i < digits.size(); ++i) {
            const uint64_t digit = static_cast<uint64_t>(digits[i] - '0');
            // Tests before multiplying, so the sum cannot wrap. Once at kBeyond it stays there
            // however many digits follow, while 2^63 itself still comes through exactly, as the
            // lowest 64-bit value needs.
            magnitude = magnitude > (kBeyond - digit) / 10 ? kBeyond : magnitude * 10 + digit;
        }
        bool inRange = false;
        int64_t value = 0;
        // "-0" has magnitude 0 and takes the other branch, so it is accepted wherever 0 is.
        if (negative && magnitude > 0) {
            // Adding 1 before negating avoids overflow when low is the smallest int64_t. With low
            // -128 the sum is 127 + 1 = 128, so -128 passes and -129 does not. The test low < 0
            // comes first, as the sum makes sense just for a negative low.
            inRange = low < 0 && magnitude <= static_cast<uint64_t>(-(low + 1)) + 1;
            value = inRange ? static_cast<int64_t>(0 - magnitude) : 0;
            inRange = inRange && value <= high;
        } else {
            // The sign of high is tested before it is cast, since a negative one would turn into a
            // huge unsigned number. The magnitude is known to fit int64_t before it is compared
            // with low.
            inRange = high >= 0 && magnitude <= static_cast<uint64_t>(high) && static_cast<int64_t>(magnitude) >= low;
            value = inRange ? static_cast<int64_t>(magnitude) : 0;
        }
        if (!inRange) {
            fail(node, "value " + doc_.shown(v) + " is out of range: " + what + " holds " + std::to_string(low) +
                           " to " + std::to_string(high));
        }
        return value;
    }

    int64_t number(const Node& node, const Field& field) const {
        return integer(node, field.low, field.high, typeText(field));
    }

    // A whole number, or one of the family's names.
    int64_t code(const Node& node, const CodeFamily& family, const Field& field) const {
        // A name must belong to the family, but a number is checked against the field's range
        // alone, so a code without a name can still be written.
        if (node.value.isText()) {
            int64_t value = 0;
            const std::string name = doc_.decoded(node.value);
            if (!findCode(family, name, &value)) {
                fail(node, "unknown name \"" + shownText(name) + "\" (names: " + listNames(family) + ")");
            }
            return value;
        }
        return number(node, field);
    }

    int64_t flags(const Node& node, const Field& field) const {
        // A single name or number needs no list around it.
        if (!node.value.isList()) return code(node, *field.codes, field);
        uint32_t bits = 0;
        doc_.forEachElement(node.value, [&](size_t i, const JsonValue& v) {
            // Elements are joined bit by bit: 1 and 4 give 5, a flag given twice counts once, and
            // an empty list gives 0.
            bits |= static_cast<uint32_t>(code(element(node, i, v), *field.codes, field));
            return true;
        });
        return bits;
    }

    // A text of at most limit UTF-16 units, without a NUL (which would end it early).
    std::string utf8Text(const Node& node, size_t limit) const {
        if (!node.value.isText()) fail(node, "expected a text \"...\", found " + doc_.typeName(node.value));
        std::string t = doc_.decoded(node.value);
        if (t.find('\0') != std::string::npos) fail(node, "the text contains a NUL character (\\u0000)");
        // UTF-16 units: one per character, two beyond U+FFFF (a four-byte sequence).
        size_t units = 0;
        for (const char c : t) {
            const unsigned char b = static_cast<unsigned char>(c);
            // Bytes of the form 10xxxxxx continue a character and add nothing. U+00E4, two bytes,
            // counts 1; U+1F600, four bytes starting with F0, counts 2.
            if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;
        }
        if (units > limit) {
            fail(node, "the text has " + std::to_string(units) + " characters; the field holds " + std::to_string(limit));
        }
        return t;
    }

    // The limit is checked before the conversion, in the units of the result, so callers can copy
    // it into a buffer of limit + 1 units.
    std::u16string text(const Node& node, size_t limit) const { return subhost::fromUtf8(utf8Text(node, limit)); }

    Distance distance(const Node& node) const {
        Distance d{};
        std::string why;
        // Expects a text node; the caller has checked that.
        if (!parseDistanceText(doc_.decoded(node.value), &d, &why)) fail(node, why);
        return d;
    }

    // Reads the object's fields into record, as the table says.
    void record(const Node& node, const RecordTable& table, void* record, Request& request,
                const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> allowed = fieldNames(table);
        // Extra names go behind the table's, so they pass pick without shifting the slots. They
        // are not written to the record: the caller reads them itself.
        allowed.insert(allowed.end(), extra.begin(), extra.end());
        const Picked picked = pick(node, allowed);
        for (size_t i = 0; i < table.fields.size(); ++i) {
            // A field not in the file keeps what the record already held, so the caller's starting
            // values act as defaults.
            if (!picked.has(i)) continue;
            const Field& f = table.fields[i];
            // The field's offset is counted in bytes from here, so record must point to the very
            // struct that the table describes.
            field(child(node, f.name, picked.values[i]), f, static_cast<char*>(record), request);
        }
    }

    void field(const Node& node, const Field& f, char* record, Request& request) const {
        switch (f.kind) {
            case FieldKind::Number: writeNumber(record, f, number(node, f)); break;
            case FieldKind::Code: writeNumber(record, f, code(node, *f.codes, f)); break;
            case FieldKind::Flags: writeNumber(record, f, flags(node, f)); break;
            case FieldKind::Boolean:
                // Takes true and false, or a number within the field's range.
                writeNumber(record, f, node.value.isBoolean() ? (doc_.boolean(node.value) ? 1 : 0) : number(node, f));
                break;
            case FieldKind::Text: {
                // One unit of the capacity is set aside for the closing zero: a field of 32 takes
                // 31 units, and the zero then lands in units[31] at the latest.
                const std::u16string t = text(node, f.capacity - 1);
                auto* units = reinterpret_cast<LanglibChar*>(record + f.offset);
                std::copy(t.begin(), t.end(), units);
                units[t.size()] = 0;
                break;
            }
            case FieldKind::TextRef: {
                // The record holds a bare pointer, so the request owns the string. Each string
                // sits in its own allocation because texts may grow: a short string moved along
                // with the vector would leave earlier pointers dangling. The record may be used as
                // long as its request lives.
                request.texts.push_back(std::make_unique<std::u16string>(text(node, f.capacity - 1)));
                const LanglibChar* pointer = request.texts.back()->c_str();
                std::memcpy(record + f.offset, &pointer, sizeof pointer);
                break;
            }
            case FieldKind::Distance: {
                // A distance is either a text for parseDistanceText or an object with fields of
                // its own. Both forms replace the whole value, so fields left out of the object do
                // not keep earlier contents.
                auto* d = reinterpret_cast<Distance*>(record + f.offset);
                if (node.value.isText()) {
                    *d = distance(node);
                } else {
                    *d = Distance{};
                    // The parameter record hides the method of that name, hence this->.
                    this->record(node, kDistanceTable, d, request);
                }
                break;
            }
            case FieldKind::Landmark:
                // Unlike a distance, the landmark is not cleared first: fields left out keep what
                // the enclosing record started with.
                this->record(node, kLandmarkTable, record + f.offset, request);
                break;
        }
    }

    void guidance(const Node& node, Request& request) const {
        auto one = [&](const Node& n) {
            // Each record starts from the host's empty instruction, not from the record before it,
            // so nothing carries over within a list.
            GuideInstruction g = subhost::emptyGuideInstruction();
            record(n, kGuidanceTable, &g, request);
            request.guidance.push_back(g);
        };
        if (!node.value.isList()) {
            one(node);
            return;
        }
        // The count is checked before any record is read, so a list that is too long is refused as
        // a whole.
        const size_t count = doc_.elementCount(node.value);
        if (count == 0) fail(node, "a guidance request needs at least one record");
        if (count > kRecordsPerRequest) {
            fail(node, std::to_string(count) + " records in one utterance; the tool takes " +
                           std::to_string(kRecordsPerRequest) + " at most");
        }
        doc_.forEachElement(node.value, [&](size_t i, const JsonValue& v) {
            one(element(node, i, v));
            return true;
        });
    }

    void phrase(const Node& node, Request& request) const {
        // The name goes into the request and not into the phrase record, so it is allowed as an
        // extra and fetched separately below.
        record(node, kPhraseTable, &request.phrase, request, {"name"});
        const JsonValue name = doc_.member(node.value, "name");
        if (!name.absent()) {
            // Leaves room in the display buffer for the longest prefix and the closing zero.
            request.phraseName = text(child(node, "name", name), kDisplayCapacity - 1 - kLongestPhrasePrefix);
        }
    }

    Request request(const Node& node) const {
        // The kind fields first, then title and note.
        static const std::vector<std::string> kAllowed = [] {
            // The order fixes the slots used below: the kind fields from 0, title at kKindCount,
            // note right behind it.
            std::vector<std::string> names(std::begin(kKindFields), std::end(kKindFields));
            names.push_back("title");
            names.push_back("note");
            return names;
        }();
        const Picked picked = pick(node, kAllowed);
        Request r;
        r.where = doc_.where(node.value);
        // The kind fields present, in the order of the file.
        std::vector<size_t> present;
        for (size_t k = 0; k < kKindCount; ++k) {
            if (picked.has(k)) present.push_back(k);
        }
        if (present.empty()) {
            fail(node, "a request needs one of the fields " + kindFieldList(", "));
        }
        // Sorted by position in the file, so with two kinds present the message points at the
        // later one and names the earlier as already chosen.
        std::sort(present.begin(), present.end(),
                  [&](size_t a, size_t b) { return picked.values[a].begin < picked.values[b].begin; });
        if (present.size() > 1) {
            fail(child(node, kKindFields[present[1]], picked.values[present[1]]),
                 "a request is one of " + kindFieldList(" or ") + "; this one is already " + kKindFields[present[0]]);
        }
        if (picked.has(kKindCount)) r.title = utf8Text(child(node, "title", picked.values[kKindCount]), kNoteLimit);
        if (picked.has(kKindCount + 1)) r.note = utf8Text(child(node, "note", picked.values[kKindCount + 1]), kNoteLimit);
        const Node body = child(node, kKindFields[present[0]], picked.values[present[0]]);
        // kKinds and kKindFields run in parallel: the same index gives the kind and its field
        // name.
        r.kind = kKinds[present[0]];
        switch (r.kind) {
            case Kind::Guidance: guidance(body, r); break;
            case Kind::Traffic: record(body, kTrafficTable, &r.traffic, r); break;
            case Kind::Alert: record(body, kAlertTable, &r.alert, r); break;
            case Kind::Phrase: phrase(body, r); break;
            case Kind::Country:
                // The range given to integer is that of int32_t, so the cast keeps the value.
                r.country = static_cast<int32_t>(integer(body, INT32_MIN, INT32_MAX, "a signed 32-bit field"));
                break;
            case Kind::Token:
                // Ids run from 0, so the highest one is the count less one.
                r.token = static_cast<uint32_t>(integer(body, 0, LANGLIB_TOKEN_COUNT - 1, "a token id"));
                break;
            case Kind::Characters: r.characters = text(body, kCharactersLimit); break;
        }
        return r;
    }

    // The list of requests, checking the top level on the way.
    Node list(const Node& root, std::string* title, std::string* note) const {
        // The file may be an object with "requests" or the bare list. In the second case title and
        // note are left untouched, and paths begin with the index, as in "[0]".
        if (root.value.isObject()) {
            const Picked picked = pick(root, {"title", "note", "requests"});
            if (picked.has(0)) *title = utf8Text(child(root, "title", picked.values[0]), kNoteLimit);
            if (picked.has(1)) *note = utf8Text(child(root, "note", picked.values[1]), kNoteLimit);
            if (!picked.has(2)) fail(root, "the field \"requests\" (a list of requests) is missing");
            const Node list = child(root, "requests", picked.values[2]);
            checkList(list);
            return list;
        }
        checkList(root);
        return root;
    }

  private:
    void checkList(const Node& list) const {
        if (!list.value.isList()) {
            fail(list, "expected a list [...] of requests (or an object with \"title\" and \"requests\"), found " +
                           doc_.typeName(list.value));
        }
    }

    const JsonDocument& doc_;
};

}  // namespace

RequestFile::RequestFile(std::string text, std::string source) : document_(std::move(text), std::move(source)) {
    const Reader reader(document_);
    const Node list = reader.list(Node{document_.root(), ""}, &title_, &note_);
    listPath_ = list.path;
    // Each request is read once here, so that a fault anywhere in the file is found before
    // any request is answered; only where each stands is kept.
    document_.forEachElement(list.value, [&](size_t i, const JsonValue& v) {
        // Offsets are added in list order, so the place in offsets_ is the request's index.
        offsets_.push_back(v.begin);
        (void)reader.request(Reader::element(list, i, v));
        return true;
    });
    // The list does not grow after this, so spare capacity is given back.
    offsets_.shrink_to_fit();
}

Request RequestFile::request(size_t index) const {
    const Reader reader(document_);
    // Reader::element uses just the path of its list, so an empty value will do, and messages name
    // the same path as in the first reading.
    const Node list{JsonValue{}, listPath_};
    // The index must be below the number of requests found by the constructor. The record is built
    // anew on each call, with its own texts.
    return reader.request(Reader::element(list, index, document_.valueAt(offsets_[index])));
}

}  // namespace say
