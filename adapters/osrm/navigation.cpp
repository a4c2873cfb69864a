#include "navigation.h"

namespace osrm {
namespace {

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

constexpr double kMetresPerYard = 0.9144;
constexpr double kMetresPerQuarterMile = 402.336;
// Speeds outside this range are taken as its ends: a step's duration may be rounded to
// nothing or be a wait at a ferry.
constexpr double kSlowest = 0.5;
constexpr double kFastest = 70.0;

double clamp(double value, double low, double high) { return value < low ? low : value > high ? high : value; }
double smaller(double a, double b) { return a < b ? a : b; }

// Far past any route: distances beyond it are left as they are rather than converted to
// whole numbers that cannot hold them.
constexpr double kFarthest = 1e12;

// Whole multiples of `step` at or below value; a hair's width of rounding error forgiven.
double floorTo(double value, double step) {
    if (!(value < kFarthest)) return value;
    const double n = static_cast<double>(static_cast<int64_t>(value / step + 1e-9));
    return n * step;
}

double nearestTo(double value, double step) {
    if (!(value < kFarthest)) return value;
    return static_cast<double>(static_cast<int64_t>(value / step + 0.5)) * step;
}

// A far distance as it is said: hundreds of metres below a kilometre, half kilometres above;
// hundreds of yards below a quarter mile, quarter miles above.
double floorToSpoken(double metres, Units units) {
    if (units == Units::Imperial) {
        const double yards = metres / kMetresPerYard;
        if (yards < 440.0) return floorTo(yards, 100.0) * kMetresPerYard;
        return floorTo(metres, kMetresPerQuarterMile);
    }
    return metres < 1000.0 ? floorTo(metres, 100.0) : floorTo(metres, 500.0);
}

// A near distance: tens below a hundred, fifties above (metres or yards).
double roundToSpoken(double metres, Units units) {
    const double unit = units == Units::Imperial ? kMetresPerYard : 1.0;
    const double count = metres / unit;
    return (count < 100.0 ? nearestTo(count, 10.0) : nearestTo(count, 50.0)) * unit;
}

double lengthOf(const Step& step) { return step.distance > 0 ? step.distance : 0.0; }

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

bool equals(Text text, const char* word) {
    uint32_t i = 0;
    for (; i < text.size; ++i) {
        if (word[i] == 0 || text.data[i] != word[i]) return false;
    }
    return word[i] == 0;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Text trimmed(Text text) {
    uint32_t begin = 0;
    uint32_t end = text.size;
    while (begin < end && isSpace(text.data[begin])) ++begin;
    while (end > begin && isSpace(text.data[end - 1])) --end;
    return Text{text.data + begin, end - begin};
}

char foldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal after trimming, ASCII letters of either case alike.
bool sameName(Text a, Text b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.size != b.size) return false;
    for (uint32_t i = 0; i < a.size; ++i) {
        if (foldedAscii(a.data[i]) != foldedAscii(b.data[i])) return false;
    }
    return true;
}

// The first item of a list separated by `separator`, trimmed; empty when there is none.
Text firstItem(Text list, char separator) {
    uint32_t at = 0;
    while (at <= list.size) {
        uint32_t end = at;
        while (end < list.size && list.data[end] != separator) ++end;
        const Text item = trimmed(Text{list.data + at, end - at});
        if (item.size > 0) return item;
        at = end + 1;
    }
    return Text{nullptr, 0};
}

// Reads one code point of UTF-8 at *at; an ill-formed sequence reads as U+FFFD.
uint32_t decodeUtf8(const char* data, uint32_t size, uint32_t* at) {
    const unsigned char lead = static_cast<unsigned char>(data[*at]);
    uint32_t extra = 0;
    uint32_t c = lead;
    if (lead < 0x80) {
        ++*at;
        return c;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        c = lead & 0x1F;
    } else {
        ++*at;
        return 0xFFFD;
    }
    if (*at + extra >= size) {
        ++*at;
        return 0xFFFD;
    }
    for (uint32_t k = 1; k <= extra; ++k) {
        const unsigned char b = static_cast<unsigned char>(data[*at + k]);
        if ((b & 0xC0) != 0x80) {
            ++*at;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    *at += extra + 1;
    const uint32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    if (c < lowest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

constexpr uint32_t kSignpostBytes = 3 * LANGLIB_SIGNPOST_TEXT_CAPACITY + 1;

// The first signpost text of the records as UTF-8 in bytes[kSignpostBytes].
Text signpostOf(const GuideInstruction* records, uint32_t count, char* bytes) {
    uint32_t n = 0;
    for (uint32_t r = 0; r < count && n == 0; ++r) {
        const LanglibChar* units = records[r].signpostText;
        for (uint32_t i = 0; i < LANGLIB_SIGNPOST_TEXT_CAPACITY && units[i] != 0; ++i) {
            uint32_t c = units[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < LANGLIB_SIGNPOST_TEXT_CAPACITY && units[i + 1] >= 0xDC00 &&
                units[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00u);
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                c = 0xFFFD;
            }
            if (c < 0x80) {
                bytes[n++] = static_cast<char>(c);
            } else if (c < 0x800) {
                bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
                bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
                bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
            } else {
                bytes[n++] = static_cast<char>(0xF0 | (c >> 18));
                bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    }
    return Text{bytes, n};
}

// ---------------------------------------------------------------------------
// JSON text into the caller's buffer
// ---------------------------------------------------------------------------

struct Json {
    char* out;
    uint32_t capacity;
    uint32_t size;
    bool full;

    void bytes(const char* data, uint32_t n) {
        if (!full && capacity > 0 && size + n <= capacity - 1) {
            for (uint32_t i = 0; i < n; ++i) out[size + i] = data[i];
        } else {
            full = true;
        }
        size += n;
    }

    void raw(const char* text) {
        uint32_t n = 0;
        while (text[n] != 0) ++n;
        bytes(text, n);
    }

    void codePoint(uint32_t c) {
        char b[4];
        uint32_t n = 0;
        if (c < 0x80) {
            b[n++] = static_cast<char>(c);
        } else if (c < 0x800) {
            b[n++] = static_cast<char>(0xC0 | (c >> 6));
            b[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            b[n++] = static_cast<char>(0xE0 | (c >> 12));
            b[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            b[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            b[n++] = static_cast<char>(0xF0 | (c >> 18));
            b[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            b[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            b[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
        bytes(b, n);
    }

    // A JSON string of UTF-8 text: escaped, ill-formed bytes as U+FFFD.
    void string(const char* data, uint32_t n) {
        static const char kHex[] = "0123456789abcdef";
        raw("\"");
        for (uint32_t at = 0; at < n;) {
            const uint32_t c = decodeUtf8(data, n, &at);
            if (c == '"') {
                raw("\\\"");
            } else if (c == '\\') {
                raw("\\\\");
            } else if (c < 0x20) {
                const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                bytes(escape, 6);
            } else {
                codePoint(c);
            }
        }
        raw("\"");
    }
    void string(Text text) { string(text.data, text.size); }
    void string(const char* text) {
        uint32_t n = 0;
        while (text[n] != 0) ++n;
        string(text, n);
    }

    void key(const char* name) {
        string(name);
        raw(":");
    }

    // A number of metres with one decimal, as route services write distances.
    void metres(double value) {
        if (!(value > 0)) value = 0;
        if (value > 1e9) value = 1e9;
        const uint64_t tenths = static_cast<uint64_t>(value * 10.0 + 0.5);
        unsigned_(tenths / 10);
        const char decimal[] = {'.', static_cast<char>('0' + tenths % 10)};
        bytes(decimal, 2);
    }

    void unsigned_(uint64_t value) {
        char digits[24];
        uint32_t n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (n > 0) bytes(&digits[--n], 1);
    }
};

// ---------------------------------------------------------------------------
// The maneuvers of a leg
// ---------------------------------------------------------------------------

struct LaneName {
    uint16_t bit;
    const char* text;
};

#define OSRM_LANE_NAME_(name, bit, text) {bit, text},
constexpr LaneName kLaneNames[] = {OSRM_FOR_EACH_LANE_INDICATION(OSRM_LANE_NAME_)};
#undef OSRM_LANE_NAME_

bool isArrival(const Step& step) { return equals(step.type, "arrive"); }
bool onFerry(const Step& step) { return equals(step.mode, "ferry"); }
bool isRoundabout(const Step& step) {
    return equals(step.type, "roundabout") || equals(step.type, "rotary") || equals(step.type, "roundabout turn") ||
           equals(step.type, "exit roundabout") || equals(step.type, "exit rotary");
}

Context contextAt(const Leg& leg, double metres) { return Context{leg.finalLeg, leg.waypointName, metres}; }

// Whether maneuver m was already said, chained to an earlier maneuver's utterance at that
// maneuver. Only maneuvers reached over steps shorter than the chaining distance can be:
// the first maneuver of such a run is said on its own, and each one said carries its chain.
// A cursor left by the call for maneuver m - 1 carries the walk on by one maneuver, so that a
// leg annotated in order costs one announcement per maneuver, however long its runs are.
bool chainedEarlier(const Leg& leg, uint32_t m, const Options& options, ChainCursor* cursor) {
    if (m == 0 || options.chainedSteps == 0) return false;
    if (cursor != nullptr && cursor->valid && cursor->maneuver == m) return cursor->answer;
    const auto isShort = [&](uint32_t step) { return lengthOf(leg.steps[step]) < options.chainWithinMetres; };
    uint32_t start = m;
    uint32_t from = m;  // the first maneuver still to walk
    // Maneuver j (from start) is said unless an earlier one's chain took it in; reach is the
    // last maneuver a said utterance took in.
    uint32_t reach = m;
    if (isShort(m - 1)) {
        if (cursor != nullptr && cursor->valid && cursor->maneuver + 1 == m) {
            start = cursor->start;
            reach = cursor->reach;
            from = m - 1;
        } else {
            while (start > 0 && isShort(start - 1)) --start;
            reach = start;
            from = start;
        }
    }
    Announcement a;
    for (uint32_t j = from; j < m; ++j) {
        if (j == start || j > reach) {
            announceStep(leg.steps, leg.count, j, contextAt(leg, 0.0), options, &a);
            if (j + a.chained > reach) reach = j + a.chained;
        }
    }
    const bool answer = start != m && reach >= m;
    if (cursor != nullptr) *cursor = ChainCursor{true, m, start, reach, answer};
    return answer;
}

// ---------------------------------------------------------------------------
// Voice instructions
// ---------------------------------------------------------------------------

constexpr uint32_t kSpeakableBytes = 2048;
constexpr uint32_t kSsmlBytes = 6144;
constexpr uint32_t kDisplayBytes = 1024;

struct Writer {
    const Leg& leg;
    uint32_t index;
    const NavigationOptions& options;
    const Voice& voice;
    Json json;
    bool failed;

    const Step& step() const { return leg.steps[index]; }

    // One voice entry of the parts, said at `metres` before the maneuver.
    void voiceEntry(double metres, const Utterance* parts, uint32_t count, bool* first) {
        char speakable[kSpeakableBytes];
        char ssml[kSsmlBytes];
        TextBuffer s{speakable, kSpeakableBytes, 0};
        TextBuffer x{ssml, kSsmlBytes, 0};
        if (!voice.speak(voice.host, parts, count, &s, &x) || s.size >= s.capacity || x.size >= x.capacity) {
            failed = true;
            return;
        }
        if (!*first) json.raw(",");
        *first = false;
        json.raw("{");
        json.key("distanceAlongGeometry");
        json.metres(metres);
        json.raw(",");
        json.key("announcement");
        json.string(speakable, s.size);
        json.raw(",");
        json.key("ssmlAnnouncement");
        json.string(ssml, x.size);
        json.raw("}");
    }

    // Whether maneuver m only goes on along the road under a new name: it is not announced
    // ahead, its own step says "jatka" from its start when it is long.
    bool continuesAlong(uint32_t m) const {
        Announcement a;
        Options single = options.adapter;
        single.chainedSteps = 0;
        announceStep(leg.steps, leg.count, m, contextAt(leg, 0.0), single, &a);
        return a.records[0].instructionType == INSTRUCTION_CONTINUE;
    }

    // The step's own road and how far it goes: "jatka tielle E12 | viisi kilometriä"; the
    // depart step's without names, said after its heading.
    void continuation(bool named, Announcement* out) {
        Step along = step();
        along.type = Text{"new name", 8};
        along.modifier = Text{"straight", 8};
        along.lanes = nullptr;
        along.laneCount = 0;
        if (!named) {
            along.name = along.ref = along.pronunciation = along.destinations = Text{nullptr, 0};
        }
        Options single = options.adapter;
        single.chainedSteps = 0;
        announceStep(&along, 1, 0, contextAt(leg, -1.0), single, out);
    }

    void voiceInstructions(const Placement& placement, bool maneuverSaid) {
        json.key("voiceInstructions");
        json.raw("[");
        bool first = true;
        const bool depart = index == 0 && equals(step().type, "depart");
        const bool ahead = !maneuverSaid && !continuesAlong(index + 1);
        for (uint32_t p = 0; p < placement.count && !failed; ++p) {
            const Point& point = placement.points[p];
            Announcement a;
            if (point.kind == PointKind::Start) {
                Announcement along;
                if (depart) {
                    announceStep(leg.steps, leg.count, 0, contextAt(leg, -1.0), options.adapter, &a);
                    Utterance parts[2] = {{a.records, a.count, false}, {nullptr, 0, true}};
                    uint32_t count = 1;
                    if (lengthOf(step()) >= options.placement.continueMinMetres && !onFerry(step())) {
                        continuation(false, &along);
                        parts[1] = Utterance{along.records, along.count, true};
                        count = 2;
                    }
                    voiceEntry(point.metres, parts, count, &first);
                } else {
                    continuation(true, &along);
                    const Utterance part{along.records, along.count, true};
                    voiceEntry(point.metres, &part, 1, &first);
                }
                continue;
            }
            if (!ahead) continue;
            const bool at = point.kind == PointKind::AtManeuver;
            announceStep(leg.steps, leg.count, index + 1, contextAt(leg, at ? 0.0 : point.metres), options.adapter, &a);
            const Utterance part{a.records, a.count, !at && a.distanceGiven};
            voiceEntry(point.metres, &part, 1, &first);
        }
        json.raw("]");
    }

    // -----------------------------------------------------------------------
    // Banner instructions
    // -----------------------------------------------------------------------

    void component(const char* type, Text text, bool* first) {
        if (!*first) json.raw(",");
        *first = false;
        json.raw("{");
        json.key("text");
        json.string(text);
        json.raw(",");
        json.key("type");
        json.string(type);
        // Only a lane is ever active; the published types want the field on every component.
        json.raw(",\"active\":false}");
    }

    // Road number, name and signpost as text components, "/" between them.
    void textComponents(Text pieces[], uint32_t count, bool* first) {
        bool any = false;
        for (uint32_t i = 0; i < count; ++i) {
            if (pieces[i].size == 0) continue;
            if (any) component("delimiter", Text{"/", 1}, first);
            component("text", pieces[i], first);
            any = true;
        }
    }

    // The lanes at the maneuver, from the left: their indications and whether each is valid.
    void laneComponents(const Step& m) {
        json.key("sub");
        json.raw("{");
        json.key("text");
        json.string("");
        json.raw(",");
        json.key("components");
        json.raw("[");
        for (uint32_t lane = 0; lane < m.laneCount; ++lane) {
            if (lane > 0) json.raw(",");
            json.raw("{");
            json.key("text");
            json.string("");
            json.raw(",");
            json.key("type");
            json.string("lane");
            json.raw(",");
            json.key("directions");
            json.raw("[");
            const uint16_t indications = m.laneIndications != nullptr ? m.laneIndications[lane] : 0;
            bool firstDirection = true;
            for (const LaneName& row : kLaneNames) {
                if ((indications & row.bit) == 0) continue;
                if (!firstDirection) json.raw(",");
                firstDirection = false;
                json.string(row.text);
            }
            json.raw("],");
            json.key("active");
            json.raw(m.lanes[lane] != 0 ? "true" : "false");
            json.raw("}");
        }
        json.raw("]}");
    }

    // The angle of a roundabout's exit, 180 straight across, from the modifier: exits are
    // counted in the direction of travel round it (anticlockwise where traffic keeps right).
    uint32_t roundaboutDegrees(const Step& m) const {
        struct Row {
            const char* modifier;
            uint32_t degrees;  // where traffic keeps right
        };
        static constexpr Row kRows[] = {
            {"sharp right", 45}, {"right", 90}, {"slight right", 135}, {"straight", 180},
            {"slight left", 225}, {"left", 270}, {"sharp left", 315}, {"uturn", 360},
        };
        const bool left = equals(m.drivingSide, "left");
        for (const Row& row : kRows) {
            if (equals(m.modifier, row.modifier)) return left && row.degrees != 360 ? 360 - row.degrees : row.degrees;
        }
        return 180;
    }

    bool lineHolds(const char* line, uint32_t lineSize, Text text) const {
        text = trimmed(text);
        if (text.size == 0) return true;
        for (uint32_t at = 0; at + text.size <= lineSize; ++at) {
            uint32_t i = 0;
            while (i < text.size && line[at + i] == text.data[i]) ++i;
            if (i == text.size) return true;
        }
        return false;
    }

    void bannerEntry(double metres, bool withLanes, const GuideInstruction* own, uint32_t ownCount, const char* line,
                     uint32_t lineSize, bool* first) {
        const uint32_t mIndex = index + 1;
        const Step& m = leg.steps[mIndex];
        if (!*first) json.raw(",");
        *first = false;
        json.raw("{");
        json.key("distanceAlongGeometry");
        json.metres(metres);
        json.raw(",");
        json.key("primary");
        json.raw("{");
        json.key("text");
        json.string(line, lineSize);
        json.raw(",");
        json.key("type");
        json.string(m.type);
        if (m.modifier.size > 0) {
            json.raw(",");
            json.key("modifier");
            json.string(m.modifier);
        }
        json.raw(",");
        json.key("components");
        json.raw("[");
        bool firstComponent = true;
        const Text exitNumber = firstItem(m.exits, ';');
        if (exitNumber.size > 0) {
            component("exit", Text{"Liittym\xC3\xA4", 9}, &firstComponent);
            component("exit-number", exitNumber, &firstComponent);
        }
        const Text ref = firstItem(m.ref, ';');
        // An arrival shows where it arrives: the waypoint's name, as the display line does.
        const Text shown = isArrival(m) && trimmed(leg.waypointName).size > 0 ? leg.waypointName : m.name;
        const Text name = sameName(shown, ref) ? Text{nullptr, 0} : trimmed(shown);
        // The signpost as the adapter wrote it into the records (refs before places, the
        // road's own ref left out), so that it reads as on the display line.
        char signpostBytes[kSignpostBytes];
        Text signpost = trimmed(signpostOf(own, ownCount, signpostBytes));
        if (sameName(signpost, ref) || sameName(signpost, name)) signpost = Text{nullptr, 0};
        const bool signpostShown = signpost.size > 0 && lineHolds(line, lineSize, signpost);
        Text pieces[3] = {ref, name, signpostShown ? signpost : Text{nullptr, 0}};
        textComponents(pieces, 3, &firstComponent);
        if (firstComponent) component("text", Text{line, lineSize}, &firstComponent);
        json.raw("]");
        if (isRoundabout(m)) {
            json.raw(",");
            json.key("degrees");
            json.unsigned_(roundaboutDegrees(m));
        }
        json.raw(",");
        json.key("driving_side");
        json.string(equals(m.drivingSide, "left") ? "left" : "right");
        json.raw("}");
        if (signpost.size > 0 && !signpostShown) {
            json.raw(",");
            json.key("secondary");
            json.raw("{");
            json.key("text");
            json.string(signpost);
            json.raw(",");
            json.key("components");
            json.raw("[");
            bool firstSecondary = true;
            component("text", signpost, &firstSecondary);
            json.raw("]}");
        }
        if (withLanes) {
            json.raw(",");
            laneComponents(m);
        }
        json.raw("}");
    }

    void bannerInstructions() {
        json.key("bannerInstructions");
        json.raw("[");
        const uint32_t mIndex = index + 1;
        const Step& m = leg.steps[mIndex];
        Announcement own;
        Options single = options.adapter;
        single.chainedSteps = 0;
        announceStep(leg.steps, leg.count, mIndex, contextAt(leg, -1.0), single, &own);
        char line[kDisplayBytes];
        TextBuffer shown{line, kDisplayBytes, 0};
        if (!voice.display(voice.host, own.records, own.count, &shown) || shown.size >= shown.capacity) {
            failed = true;
            return;
        }
        const double length = lengthOf(step());
        const bool lanes = m.laneCount > 0 && m.lanes != nullptr;
        bool first = true;
        if (lanes && length > options.lanesFromMetres) {
            bannerEntry(length, false, own.records, own.count, line, shown.size, &first);
            bannerEntry(options.lanesFromMetres, true, own.records, own.count, line, shown.size, &first);
        } else {
            bannerEntry(length, lanes, own.records, own.count, line, shown.size, &first);
        }
        json.raw("]");
    }
};

}  // namespace

Placement placePoints(double length, double seconds, bool depart, bool ferry, bool maneuver, Units units,
                      const PlacementRule& rule) {
    Placement out{};
    if (!(length > 0)) length = 0;
    const double speed = seconds > 0 && length > 0 ? clamp(length / seconds, kSlowest, kFastest) : rule.defaultSpeed;
    const double gap = speed * rule.minGapSeconds;

    // From the maneuver outwards; then reversed, so that the earliest comes first.
    Point kept[kMostPoints];
    uint32_t n = 0;
    const auto keep = [&](PointKind kind, double metres) {
        if (n > 0 && metres - kept[n - 1].metres < gap) return;
        kept[n++] = Point{kind, metres};
    };
    if (maneuver) {
        keep(PointKind::AtManeuver, smaller(nearestTo(clamp(speed * rule.atSeconds, rule.atMinMetres, rule.atMaxMetres), 1.0), length));
        if (!ferry) {
            const double nearMetres = roundToSpoken(clamp(speed * rule.nearSeconds, rule.nearMinMetres, rule.nearMaxMetres), units);
            keep(PointKind::Near, smaller(nearMetres, length));
            const double far = floorToSpoken(smaller(clamp(speed * rule.farSeconds, rule.farMinMetres, rule.farMaxMetres), length), units);
            if (far >= rule.farMinMetres) keep(PointKind::Far, far);
        }
    }
    if (depart) {
        // The route's start is always said: points too close after it give way, but for the
        // one at the maneuver.
        while (n > 0 && kept[n - 1].kind != PointKind::AtManeuver && length - kept[n - 1].metres < gap) --n;
        kept[n++] = Point{PointKind::Start, length};
    } else if (maneuver && !ferry && length >= rule.continueMinMetres) {
        keep(PointKind::Start, length);
    }
    out.count = n;
    for (uint32_t i = 0; i < n; ++i) out.points[i] = kept[n - 1 - i];
    return out;
}

AnnotateResult annotateStep(const Leg& leg, uint32_t index, const NavigationOptions& options, const Voice& voice,
                            char* out, uint32_t capacity, ChainCursor* cursor) {
    Writer w{leg, index, options, voice, Json{out, capacity, 0, false}, false};
    w.json.raw("{");
    const bool maneuver = index + 1 < leg.count && !isArrival(leg.steps[index]);
    if (index >= leg.count || !maneuver) {
        w.json.raw("\"voiceInstructions\":[],\"bannerInstructions\":[]");
    } else {
        const Step& s = leg.steps[index];
        const bool depart = index == 0 && equals(s.type, "depart");
        const Placement placement = placePoints(lengthOf(s), s.duration, depart, onFerry(s), true,
                                                options.adapter.units, options.placement);
        w.voiceInstructions(placement, chainedEarlier(leg, index + 1, options.adapter, cursor));
        if (!w.failed) {
            w.json.raw(",");
            w.bannerInstructions();
        }
    }
    w.json.raw("}");
    if (w.failed) return AnnotateResult{AnnotateStatus::HostFailed, 0};
    if (capacity > 0) out[w.json.full ? 0 : w.json.size] = 0;
    return AnnotateResult{w.json.full ? AnnotateStatus::NoRoom : AnnotateStatus::Ok, w.json.size};
}

}  // namespace osrm
