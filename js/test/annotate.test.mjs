// annotate(): routes made ready to drive. The annotated files are written by the native
// build's navigation instructions (the C++ test that keeps them up to date); the package's
// WebAssembly build must give the same, option by option.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { finnish, readJson } from './support.mjs';

const drive = () => readJson('tests/navigation/routes/drive.json');
const imperialAndShort = {
  units: 'imperial', voice: 'recorded', chainedSteps: 1, announcements: { farSeconds: 40, lanesFromMetres: 300 },
};

test('the same annotated routes as the native build', () => {
  assert.deepStrictEqual(finnish.annotate(readJson('examples/osrm-helsinki.json')),
    readJson('examples/osrm-helsinki.annotated.json'));
  assert.deepStrictEqual(finnish.annotate(drive()), readJson('tests/navigation/routes/drive.annotated.json'));
  assert.deepStrictEqual(finnish.annotate(drive(), imperialAndShort),
    readJson('tests/navigation/routes/drive.imperial-recorded.json'));
});

test('the response given is left as it was, and the package answers as before afterwards', () => {
  const response = drive();
  const before = structuredClone(response);
  const spoken = finnish.route(response).map((s) => s.spoken);
  const annotated = finnish.annotate(response);
  assert.deepStrictEqual(response, before);
  assert.equal(annotated.routes[0].voiceLocale, 'fi');
  assert.deepStrictEqual(finnish.route(response).map((s) => s.spoken), spoken);
});

test('a route or a leg alone, and arrays the engine wrote replaced', () => {
  const response = drive();
  const whole = finnish.annotate(response).routes[0];
  const route = finnish.annotate(response.routes[0]);
  assert.equal(route.voiceLocale, 'fi');
  // Without the response's waypoints an arrival is said by its step's name.
  assert.deepStrictEqual(route.legs[0].steps[0].bannerInstructions, whole.legs[0].steps[0].bannerInstructions);
  assert.match(whole.legs[1].steps[4].voiceInstructions[2].announcement, /: Suomenlinna$/);
  assert.match(route.legs[1].steps[4].voiceInstructions[2].announcement, /: Kasarmitie$/);
  const leg = structuredClone(response.routes[0].legs[1]);
  leg.steps[0].voiceInstructions = [{ distanceAlongGeometry: 5, announcement: 'Turn right', ssmlAnnouncement: '<speak/>' }];
  assert.deepStrictEqual(finnish.annotate(leg), route.legs[1]);
});

test('wrong options and wrong routes are refused with where they are', () => {
  const rows = [
    [drive(), { unit: 'metric' }, /^options\.unit: unknown field "unit"/],
    [drive(), { units: 'miles' }, /^options\.units: takes "metric" or "imperial"/],
    [drive(), { voice: 'loud' }, /^options\.voice: takes "tts" or "recorded"/],
    [drive(), { chainedSteps: 4 }, /^options\.chainedSteps: takes a whole number 0 to 3/],
    [drive(), { announcements: { farSecs: 30 } }, /^options\.announcements\.farSecs: unknown field/],
    [drive(), { announcements: { nearSeconds: -1 } }, /^options\.announcements\.nearSeconds: takes a number 0 or more/],
    [drive(), { announcements: { defaultSpeed: 0 } }, /^options\.announcements\.defaultSpeed: takes a number above 0/],
    [drive(), 'imperial', /^options: expected an object/],
    [{ code: 'NoRoute', routes: [] }, undefined, /^code: the route service answered "NoRoute"/],
    [{ routes: [{ legs: 3 }] }, undefined, /^routes\[0\]\.legs: expected a list/],
    [{ legs: [{ steps: [{ maneuver: { type: 7 } }] }] }, undefined, /^legs\[0\]\.steps\[0\]\.maneuver\.type: expected the maneuver type as a text/],
    [{ steps: [{ maneuver: { type: 'turn' }, duration: 'long' }] }, undefined, /^steps\[0\]\.duration: expected a number/],
    [{ steps: [{ maneuver: { type: 'turn' }, intersections: [{ lanes: [{ valid: true, indications: 'left' }] }] }] }, undefined,
      /^steps\[0\]\.intersections\[0\]\.lanes\[0\]\.indications: expected a list of texts/],
    [[], undefined, /^top level: expected an OSRM response, route or leg/],
  ];
  for (const [value, options, message] of rows) {
    assert.throws(() => finnish.annotate(value, options), (e) => e.name === 'InputError' && message.test(e.message),
      `${JSON.stringify(options)} ${JSON.stringify(value).slice(0, 80)}`);
  }
});
