// Words that come in sets, one row each, so that a phrase rule names the set and the case
// it needs instead of choosing between ids: left and right in each case, the compass
// points, the road features that the flags name, in each case. The display line takes
// its texts of the same words from these rows.
#pragma once

#include <cstdint>

#include <finnish/langlib.h>

#include "vocabulary/vocabulary.h"

namespace finnish {

// Left and right in one grammatical case: the spoken words and, where the display line
// shows them, its texts.
enum class Case : uint8_t { Nominative, Allative, Adessive, Ablative };
struct SideWords {
    Case grammaticalCase;
    TokenId left;
    TokenId right;
    const LanglibChar* leftText;
    const LanglibChar* rightText;
};
inline constexpr SideWords kSideWords[] = {
    // case           spoken left     spoken right     shown left      shown right
    {Case::Nominative, kLeft,          kRight,          u"vasen",       u"oikea"},     // the lane to choose
    {Case::Allative,   kLeftAllative,  kRightAllative,  u"vasemmalle",  u"oikealle"},  // to the left
    {Case::Adessive,   kLeftAdessive,  kRightAdessive,  u"vasemmalla",  u"oikealla"},  // on the left
    {Case::Ablative,   kLeftAblative,  kRightAblative,  nullptr,        nullptr},      // from the left
};

constexpr const SideWords& sideWords(Case grammaticalCase) {
    return kSideWords[static_cast<int>(grammaticalCase)];
}
static_assert(sideWords(Case::Ablative).grammaticalCase == Case::Ablative &&
                  sideWords(Case::Adessive).grammaticalCase == Case::Adessive &&
                  sideWords(Case::Allative).grammaticalCase == Case::Allative,
              "one row per case, in the order of Case");

// A pair of phrases that differ only by side: "käänny vasemmalle" / "käänny oikealle".
struct SidePair {
    TokenId left;
    TokenId right;
};
inline constexpr SidePair kNoSides = {kNoToken, kNoToken};

// The right phrase for DIRECTION_RIGHT, the left one for any other direction.
constexpr TokenId rightElseLeft(SidePair pair, int direction) {
    return direction == DIRECTION_RIGHT ? pair.right : pair.left;
}
// The phrase of DIRECTION_LEFT or DIRECTION_RIGHT, kNoToken for any other direction.
constexpr TokenId sideOf(SidePair pair, int direction) {
    return direction == DIRECTION_RIGHT ? pair.right : direction == DIRECTION_LEFT ? pair.left : kNoToken;
}
constexpr SidePair spokenSides(Case grammaticalCase) {
    return {sideWords(grammaticalCase).left, sideWords(grammaticalCase).right};
}

// The compass points, DIRECTION_NORTH to DIRECTION_SOUTH_WEST: the illative the heading
// is spoken in ("pohjoiseen"), the display line's word (in a fixed field of 11 units),
// and the first letter of a road direction that names it (only the four main points).
struct CompassPoint {
    int direction;
    TokenId towards;
    LanglibChar shown[11];
    LanglibChar letter;
};
inline constexpr CompassPoint kCompassPoints[] = {
    {DIRECTION_NORTH,      kNorthIllative,     u"Pohjoiseen", u'N'},
    {DIRECTION_SOUTH,      kSouthIllative,     u"Etelään",    u'S'},
    {DIRECTION_EAST,       kEastIllative,      u"Itään",      u'E'},
    {DIRECTION_WEST,       kWestIllative,      u"Länteen",    u'W'},
    {DIRECTION_NORTH_EAST, kNorthEastIllative, u"Koilliseen", 0},
    {DIRECTION_NORTH_WEST, kNorthWestIllative, u"Luoteeseen", 0},
    {DIRECTION_SOUTH_EAST, kSouthEastIllative, u"Kaakkoon",   0},
    {DIRECTION_SOUTH_WEST, kSouthWestIllative, u"Lounaaseen", 0},
};
constexpr int kCompassPointCount = sizeof kCompassPoints / sizeof kCompassPoints[0];
static_assert(kCompassPoints[kCompassPointCount - 1].direction - DIRECTION_NORTH == kCompassPointCount - 1,
              "one row per compass direction, in the order of the directions");

// The compass point of a direction, or nullptr.
constexpr const CompassPoint* compassPointOf(int direction) {
    if (direction < DIRECTION_NORTH || direction > DIRECTION_SOUTH_WEST) return nullptr;
    return &kCompassPoints[direction - DIRECTION_NORTH];
}

// Entering a road feature that a flag names (an entry record): a verb or none, where to,
// and the display line's text where it shows the entry. The first row that applies wins.
struct RoadEntry {
    uint32_t flag;
    TokenId verb;
    TokenId place;
    const LanglibChar* shown;
};
inline constexpr RoadEntry kRoadEntries[] = {
    {FLAG_FERRY,             kDrive,   kFerryAllative,            u"aja lautalle"},
    {FLAG_TOLL_ROAD,         kMove,    kTollRoadAllative,         u"siirry maksulliselle tielle"},
    {FLAG_UNPAVED_ROAD,      kMove,    kUnpavedRoadAllative,      u"siirry päällystämättömälle tielle"},
    {FLAG_MOTORWAY,          kMove,    kMotorwayAllative,         nullptr},
    {FLAG_TUNNEL,            kMove,    kTunnelIllative,           u"siirry tunneliin"},
    {FLAG_BRIDGE,            kMove,    kBridgeAllative,           u"siirry sillalle"},
    {FLAG_PRIVATE_ROAD,      kMove,    kPrivateRoadAllative,      u"siirry yksityistielle"},
    {FLAG_TRAFFIC_LIGHTS,    kNoToken, kTrafficLightsInessive,    nullptr},
    {FLAG_ROUNDABOUT,        kDrive,   kRoundaboutIllative,       u"aja liikenneympyrään"},
    {FLAG_TOLL_STATION,      kMove,    kTollAreaAllative,         nullptr},
    {FLAG_PETROL_STATION,    kDrive,   kPetrolStationAllative,    nullptr},
    {FLAG_PARKING,           kDrive,   kParkingAllative,          nullptr},
    {FLAG_CITY_CENTRE,       kMove,    kCityCentreIllative,       nullptr},
    {FLAG_AIRPORT,           kMove,    kAirportAllative,          nullptr},
    {FLAG_MOTORWAY_ENTRANCE, kMove,    kMotorwayEntranceInessive, nullptr},
};

// The road features in each case a phrase says them, in the order in which they take
// precedence: where a follow-the-signs or route-joins record leads (illative or
// allative), what an approaching record approaches (partitive, after "lähestytään"), and
// where a maneuver happens (adessive or inessive). kNoToken: not said in that case.
struct RoadFeatureWords {
    uint32_t flag;
    TokenId headedFor;
    TokenId approached;
    TokenId at;
};
inline constexpr RoadFeatureWords kRoadFeatureWords[] = {
    // flag                  headed for                 approached                  at
    {FLAG_MOTORWAY,          kMotorwayAllative,         kMotorwayAllative,          kNoToken},
    {FLAG_TRAFFIC_LIGHTS,    kTrafficLightsInessive,    kTrafficLightsPartitive,    kTrafficLightsInessive},
    {FLAG_ROUNDABOUT,        kRoundaboutIllative,       kRoundaboutPartitive,       kRoundaboutInessive},
    {FLAG_TOLL_STATION,      kTollStationAllative,      kTollStationPartitive,      kTollStationAdessive},
    {FLAG_PETROL_STATION,    kPetrolStationAllative,    kPetrolStationPartitive,    kPetrolStationAdessive},
    {FLAG_PARKING,           kParkingAllative,          kParkingPartitive,          kParkingAdessive},
    {FLAG_CITY_CENTRE,       kCityCentreIllative,       kCityCentrePartitive,       kCityCentreInessive},
    {FLAG_AIRPORT,           kAirportAllative,          kAirportPartitive,          kAirportAdessive},
    {FLAG_MOTORWAY_ENTRANCE, kMotorwayEntranceIllative, kMotorwayEntrancePartitive, kMotorwayEntranceInessive},
    {FLAG_BRIDGE,            kNoToken,                  kNoToken,                   kBridgeAdessive},
};

// The flags of the rows that say their feature in the column `words`.
constexpr uint32_t roadFeatureFlagsSaid(TokenId RoadFeatureWords::*words) {
    uint32_t flags = 0;
    for (const RoadFeatureWords& row : kRoadFeatureWords) {
        if (row.*words != kNoToken) flags |= row.flag;
    }
    return flags;
}

}  // namespace finnish
