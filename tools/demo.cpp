/*
 * Holds a sample drive as JSON text built into the program, with the label that messages use for
 * it. There is no logic here: the twelve requests stand in driving order, from the first heading
 * to the arrival, and each carries its content under a guidance, traffic or alert key. Between
 * them they cover turns, lanes, a roundabout, a landmark, motorway driving and a two-part
 * instruction.
 */
#include "demo.h"

namespace say {

// Both constants need the extern declarations of demo.h in view: a const at namespace scope
// otherwise has internal linkage, and other files could not link to it.
const char* const kDemoSource = "<built-in demo>";

// The raw string keeps quotes and line breaks as typed. The distances keep to the forms
// parseDistanceText reads: "1,2 km" gives whole 1 and decimal 2, while "1,25 km" would be refused
// for its second decimal digit. The guidance value is one object, or an array where two
// instructions share a request.
const char* const kDemoJson = R"json({
  "title": "Kamppi, Helsinki -> Espoon kulttuurikeskus, Tapiola",
  "requests": [
    {"note": "Start on Salomonkatu, heading west",
     "guidance": {"instructionType": "HEADING", "direction": "WEST", "distance": "0 m",
                  "streetName": "Salomonkatu"}},
    {"note": "Turn left in 300 metres",
     "guidance": {"instructionType": "TURN", "turnKind": "TURN", "direction": "LEFT", "distance": "300 m",
                  "streetName": "Runeberginkatu"}},
    {"note": "A turn with lanes: the two right lanes",
     "guidance": {"instructionType": "TURN", "turnKind": "TURN", "direction": "RIGHT", "distance": "600 m",
                  "flags": ["LANE_GUIDANCE"], "laneSide": "RIGHT", "laneCount": 2,
                  "streetName": "Porkkalankatu"}},
    {"note": "The second exit at the roundabout",
     "guidance": {"instructionType": "EXIT", "ordinal": 2, "direction": "RIGHT", "distance": "400 m",
                  "flags": ["ROUNDABOUT"], "streetName": "Itämerenkatu"}},
    {"note": "A landmark: turn right at the petrol station",
     "guidance": {"instructionType": "TURN", "turnKind": "TURN", "direction": "RIGHT", "distance": "250 m",
                  "flags": ["LANDMARK"],
                  "landmark": {"position": "AT", "name": "Ruoholahden huoltoasema", "category": 2, "label": "Ruoholahden"},
                  "streetName": "Selkämerenkatu"}},
    {"note": "Onto the motorway, road 51, towards Espoo",
     "guidance": {"instructionType": "ENTER", "distance": "1,2 km", "flags": ["MOTORWAY", "MOTORWAY_ENTRANCE"],
                  "roadNumber": "51", "streetName": "Länsiväylä", "signpostText": "Espoo"}},
    {"note": "Continue for 8 kilometres over the Lauttasaari bridge",
     "guidance": {"instructionType": "CONTINUE", "distance": "8 km", "flags": ["MOTORWAY", "BRIDGE"],
                  "roadNumber": "51"}},
    {"note": "Traffic report: a traffic jam 3 kilometres ahead",
     "traffic": {"trafficType": 4, "changeKind": "REPORT", "onRoute": false, "distance": "3 km"}},
    {"note": "Safety alert: speed camera in 700 metres",
     "alert": {"alertText": "Nopeusvalvontakamera", "distance": "700 m"}},
    {"note": "Exit 6 onto road 101, signposted Tapiola",
     "guidance": {"instructionType": "EXIT", "direction": "RIGHT", "distance": "2 km",
                  "exitNumber": "6", "roadNumber": "101", "signpostText": "Tapiola"}},
    {"note": "Turn right, and then keep right",
     "guidance": [
       {"instructionType": "TURN", "turnKind": "TURN", "direction": "RIGHT", "distance": "500 m",
        "streetName": "Tapiolantie"},
       {"instructionType": "TURN", "turnKind": "KEEP", "direction": "RIGHT", "distance": "200 m",
        "streetName": "Kulttuuriaukio"}
     ]},
    {"note": "Arrive: the destination is on the right",
     "guidance": {"instructionType": "ARRIVE_FINAL", "direction": "RIGHT", "distance": "150 m",
                  "destinationName": "Espoon kulttuurikeskus"}}
  ]
}
)json";

}  // namespace say
