// Bad input to the API: an InputError whose message names the field, never a crash, a hang
// or a silent wrong answer.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { finnish } from './support.mjs';

const { InputError } = finnish;

function rejects(call, message) {
  assert.throws(call, (e) => {
    assert.ok(e instanceof InputError, `${e}`);
    assert.equal(e.message, message);
    return true;
  });
}

const turn = { maneuver: { type: 'turn', modifier: 'left' } };

test('OSRM input that is not a route', () => {
  const rows = [
    [() => finnish.route(42), 'top level: expected an OSRM response, route, leg, step or list of steps, found a number'],
    [() => finnish.route(null), 'top level: expected an OSRM response, route, leg, step or list of steps, found null'],
    [() => finnish.route({ code: 'NoRoute', message: 'Impossible route between points' }),
      'code: the route service answered "NoRoute": Impossible route between points'],
    [() => finnish.route({ code: 'Ok', routes: [] }), 'routes: the response holds no route'],
    [() => finnish.route({ routes: [{ legs: {} }] }), 'routes[0].legs: expected a list [...], found an object'],
    [() => finnish.route({ legs: [{ steps: [turn, { maneuver: {} }] }] }),
      'legs[0].steps[1].maneuver.type: expected the maneuver type as a text, found undefined'],
    [() => finnish.route([turn, 'turn']), '[1]: expected a route step {...}, found a text'],
    [() => finnish.compile({}), 'step.maneuver: expected the step\'s maneuver {...}, found undefined'],
    [() => finnish.compile({ ...turn, distance: '300' }), 'step.distance: expected a number, found a text'],
    [() => finnish.compile({ ...turn, distance: -1 }), 'step.distance: value -1 is out of range: 0 to 1.7976931348623157e+308'],
    [() => finnish.compile({ ...turn, distance: Infinity }), 'step.distance: expected a number, found Infinity'],
    [() => finnish.compile({ ...turn, name: 7 }), 'step.name: expected a text "...", found a number'],
    [() => finnish.compile({ maneuver: { type: 'roundabout', exit: 2.5 } }), 'step.maneuver.exit: expected a whole number, found a number with a fraction'],
    [() => finnish.compile({ maneuver: { type: 'depart', bearing_after: 400 } }), 'step.maneuver.bearing_after: value 400 is out of range: 0 to 360'],
    [() => finnish.compile({ ...turn, intersections: {} }), 'step.intersections: expected a list [...], found an object'],
    [() => finnish.compile({ ...turn, intersections: [{ lanes: [{ indications: ['left'] }] }] }),
      'step.intersections[0].lanes[0]: expected a lane {"indications": [...], "valid": true/false}'],
  ];
  for (const [call, message] of rows) rejects(call, message);
});

test('bad options', () => {
  rejects(() => finnish.compile(turn, { voice: 'loud' }), 'options.voice: takes "tts" or "recorded", not "loud"');
  rejects(() => finnish.compile(turn, { units: 'miles' }), 'options.units: takes "metric" or "imperial", not "miles"');
  rejects(() => finnish.compile(turn, { negligible: 'sometimes' }),
    'options.negligible: takes "never", "always", a number of metres (50), "script:BITS" or a function, not "sometimes"');
  rejects(() => finnish.compile(turn, { negligible: 'script:012' }), 'options.negligible: script: takes answers of 0 and 1, such as "script:0110"');
  rejects(() => finnish.compile(turn, { negligible: `script:${'01'.repeat(513)}` }), 'options.negligible: script: takes at most 1024 answers');
  rejects(() => finnish.compile(turn, { chainWithin: -3 }), 'options.chainWithin: takes a number of metres, not -3');
  rejects(() => finnish.compile(turn, { chainedSteps: 9 }), 'options.chainedSteps: value 9 is out of range: a chain holds 0 to 3');
  rejects(() => finnish.compile(turn, { distance: NaN }), 'options.distance: takes the metres to the maneuver, not NaN');
  rejects(() => finnish.compile(turn, { legIndex: 2, legCount: 2 }), 'options.legCount: value 2 is out of range: a leg count holds 3 to 2147483647');
  rejects(() => finnish.compile(turn, { colour: 'red' }),
    'options.colour: unknown field "colour" (fields here: voice, units, negligible, chainWithin, chainedSteps, distance, legIndex, legCount, waypointName, display, items, speech)');
  rejects(() => finnish.compile(turn, { display: 'no' }), 'options.display: takes true or false, not "no"');
  rejects(() => finnish.route([turn], { distance: 5 }),
    'options.distance: unknown field "distance" (fields here: voice, units, negligible, chainWithin, chainedSteps, waypointNames, display, items, speech)');
  rejects(() => finnish.guidance({}, { units: 'metric' }), 'options.units: unknown field "units" (fields here: voice, negligible)');
});

test('guidance records checked field by field', () => {
  const rows = [
    [{ streetname: 'Hämeentie' }, 'guidance.streetname: unknown field "streetname" (fields here: instructionType, subType, turnKind, ' +
      'ordinal, direction, distance, featureOrdinal, flags, landmark, laneSide, laneNumber, laneCount, roadNumber, roadDirection, ' +
      'exitNumber, streetName, streetNamePhonetic, destinationNumber, destinationName, destinationNamePhonetic, signpostText, signpostTextPhonetic)'],
    [{ instructionType: 'JUMP' }, 'guidance.instructionType: unknown name "JUMP" (names: INSTRUCTION_CONTINUE, INSTRUCTION_HEADING, ' +
      'INSTRUCTION_NAMES_ONLY, INSTRUCTION_TURN, INSTRUCTION_EXIT, INSTRUCTION_EXIT_WITH_LANES, INSTRUCTION_U_TURN, ' +
      'INSTRUCTION_ANNOUNCEMENT, INSTRUCTION_ARRIVE, INSTRUCTION_ARRIVE_INTERMEDIATE, INSTRUCTION_ARRIVE_FINAL, ' +
      'INSTRUCTION_NAMES_ONLY_11, INSTRUCTION_ENTER, INSTRUCTION_MERGE, INSTRUCTION_BEAR, INSTRUCTION_LANE, ' +
      'INSTRUCTION_FOLLOW_SIGNS, INSTRUCTION_APPROACHING, INSTRUCTION_NAMES_ONLY_18, INSTRUCTION_ROUTE_JOINS, ' +
      'INSTRUCTION_GPS_LOST, INSTRUCTION_CALCULATING, INSTRUCTION_RECALCULATING, INSTRUCTION_SPEED_LIMIT, ' +
      'INSTRUCTION_ROUTE_CHANGED, INSTRUCTION_PRESS_OK, INSTRUCTION_VOLUME_CHANGED)'],
    [{ ordinal: 40000 }, 'guidance.ordinal: value 40000 is out of range: a signed 16-bit field holds -32768 to 32767'],
    [{ ordinal: 1.5 }, 'guidance.ordinal: expected a whole number, found a number with a fraction'],
    [{ flags: ['ROUNDABOUT', 'SPARKLES'] }, 'guidance.flags[1]: unknown name "SPARKLES" (names: FLAG_MOTORWAY, FLAG_FERRY, ' +
      'FLAG_PRIVATE_ROAD, FLAG_UNPAVED_ROAD, FLAG_TOLL_ROAD, FLAG_BRIDGE, FLAG_TUNNEL, FLAG_TRAFFIC_LIGHTS, FLAG_ROUNDABOUT, ' +
      'FLAG_TOLL_STATION, FLAG_PETROL_STATION, FLAG_PARKING, FLAG_CITY_CENTRE, FLAG_AIRPORT, FLAG_MOTORWAY_ENTRANCE, ' +
      'FLAG_END_OF_ROAD, FLAG_LANDMARK, FLAG_LANE_GUIDANCE, FLAG_SPEAK_DISTANCE, FLAG_NO_NAME_COMMA)'],
    [{ streetName: 'x'.repeat(72) }, 'guidance.streetName: the text has 72 characters; the field holds 71'],
    [{ streetName: 'a\u0000b' }, 'guidance.streetName: the text contains a NUL character (\\u0000)'],
    [{ distance: '3 miles' }, 'guidance.distance: "3 miles" is not a distance; write a distance as "300 m", "1,5 km", "2 1/2 mi", "200 yd" or "500 ft"'],
    [{ distance: '1,55 km' }, 'guidance.distance: "1,55 km" needs exactly one decimal digit; the record holds one'],
    [{ distance: '2/3 mi' }, null],
    [{ distance: '3/8 mi' }, 'guidance.distance: "3/8" is not a mile fraction (1/8, 1/4, 1/3, 1/2, 2/3, 3/4)'],
    [{ distance: { unit: 'LEAGUE' } }, 'guidance.distance.unit: unknown name "LEAGUE" (names: UNIT_KILOMETRE, UNIT_METRE, UNIT_MILE, UNIT_YARD, UNIT_FOOT)'],
    [{ distance: 300 }, 'guidance.distance: expected an object {...}, found a number'],
    [{ landmark: { name: 'Kirkko', label: 'x'.repeat(233) } }, 'guidance.landmark.label: the text has 233 characters; the field holds 232'],
    [{ landmark: { colour: 1 } }, 'guidance.landmark.colour: unknown field "colour" (fields here: position, name, category, label)'],
  ];
  for (const [record, message] of rows) {
    if (message === null) assert.doesNotThrow(() => finnish.guidance(record));
    else rejects(() => finnish.guidance(record), message);
  }
  rejects(() => finnish.guidance([]), 'guidance: a guidance request needs at least one record');
  rejects(() => finnish.guidance(Array(17).fill({})), 'guidance: 17 records in one utterance; 16 at most');
  rejects(() => finnish.guidance([{}, { turnKind: 'SIDEWAYS' }]), 'guidance[1].turnKind: unknown name "SIDEWAYS" (names: TURN_BEAR, TURN_TURN, TURN_SHARP, TURN_STRAIGHT_ON, TURN_KEEP)');
});

test('other records and requests', () => {
  rejects(() => finnish.traffic({ onRoute: 300 }), 'traffic.onRoute: value 300 is out of range: an unsigned 8-bit field holds 0 to 255');
  rejects(() => finnish.alert({ alertText: 'x'.repeat(256) }), 'alert.alertText: the text has 256 characters; the field holds 255');
  rejects(() => finnish.phrase({ phraseType: 'BESIDE' }), 'phrase.phraseType: unknown name "BESIDE" (names: PHRASE_AT, PHRASE_THROUGH, ' +
    'PHRASE_NEAR, PHRASE_NEAR_OR_AT, PHRASE_NEAR_OR_THROUGH, PHRASE_THROUGH_OR_NEAR, PHRASE_NEAR_THROUGH_OR_AT, PHRASE_SEPARATOR)');
  rejects(() => finnish.country('FI'), 'country: expected a whole number, found a text');
  rejects(() => finnish.token(406), 'token: value 406 is out of range: a token id holds 0 to 405');
  rejects(() => finnish.characters('x'.repeat(201)), 'characters: the text has 201 characters; the field holds 200');
  rejects(() => finnish.requests({ title: 'x' }), 'top level: the field "requests" (a list of requests) is missing');
  rejects(() => finnish.requests([{ token: 1, country: 2 }]),
    '[0].token: a request is one of guidance, traffic, alert, phrase, country, token, characters; this one is already country');
  rejects(() => finnish.requests({ requests: [{ note: 'nothing' }] }),
    'requests[0]: a request needs one of the fields guidance, traffic, alert, phrase, country, token, characters');
  rejects(() => finnish.request({ guidance: { streetName: 5 } }), 'guidance.streetName: expected a text "...", found a number');
});

test('after bad input the next call is answered as before', () => {
  const expected = finnish.compile(turn, { distance: 300 }).spoken;
  assert.throws(() => finnish.guidance({ streetName: 'x'.repeat(72) }));
  assert.throws(() => finnish.compile(turn, { negligible: () => { throw new Error('the caller\'s own fault'); }, distance: 300 }),
    /the caller's own fault/);
  assert.equal(finnish.compile(turn, { distance: 300 }).spoken, expected);
});
