// The package's API over the WebAssembly module: OSRM steps and routes as Finnish, and the
// direct calls in the shapes of the tool's request files.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { finnish, readJson } from './support.mjs';

const { compile, route } = finnish;

test('the shipped route through Helsinki, step by step', () => {
  const steps = route(readJson('examples/osrm-helsinki.json'));
  const expected = [
    ['depart', 'Matkaa Länteen: Kaivokatu', 'matkaa länteen, Kaivokatu'],
    ['turn right', 'Oikea: Mannerheimintie',
      'kolmensadan viidenkymmenen metrin jälkeen | käänny oikealle oikealla kaistalla, Mannerheimintie'],
    ['new name straight', 'Jatka: E12', 'jatka tielle E kaksitoista, Hämeenlinnanväylä | viisi pilkku kaksi kilometriä'],
    ['off ramp slight right', 'Liittymässä 8: 101, Vantaa, Espoo',
      'viiden pilkku kahden kilometrin jälkeen | poistu oikealle kahdella oikealla kaistalla, 101, Vantaa, Espoo | ' +
      'ulos liittymässä kahdeksan'],
    ['merge slight left', ': 101', 'kuusisataa kaksikymmentä metriä | liity vasemmalle , , tielle valtatielle sata yksi, Kehä I'],
    ['off ramp slight right', 'Liittymässä 14: Kaupintie, Pitäjänmäki',
      'kolmen pilkku yhdeksän kilometrin jälkeen | poistu oikealle oikealta kaistalta, Kaupintie, Pitäjänmäki | ' +
      'ulos liittymässä neljätoista'],
    ['roundabout right', 'Toinen ulos liittymä: Kaupintie',
      'neljänsadan kymmenen metrin jälkeen | valitse toinen ulos liittymä oikealle liikenneympyrässä, Kaupintie'],
    ['turn left', 'Vasen: Valimotie',
      'kahdeksansadan neljän kymmenen metrin jälkeen | käänny vasemmalle, Valimotie | sitten käänny oikealle, Virkatie'],
    ['turn right', 'Oikea: Virkatie', 'kuuden kymmenen metrin jälkeen | käänny oikealle, Virkatie'],
    ['arrive left', 'Määränpää: Virkatie',
      'lopullinen määränpää vasemmalla kahdensadan neljän kymmenen metrin päässä: Virkatie'],
  ];
  assert.deepEqual(steps.map((s) => [s.maneuver, s.display, s.spoken]), expected);
  assert.deepEqual(steps.map((s) => s.step), [...expected.keys()]);
  assert.ok(steps.every((s) => s.leg === 0 && s.notes.length === 0));
  assert.equal(steps[7].chained, 1);
  // A recorded voice: no lane advice, and the closing forms of the recordings.
  const recorded = route(readJson('examples/osrm-helsinki.json'), { voice: 'recorded' });
  assert.equal(recorded[1].spoken, 'kolmensadan viidenkymmenen metrin jälkeen | käänny oikealle, Mannerheimintie');
  assert.deepEqual(recorded[1].items.slice(-3), [
    { kind: 'token', id: 298, text: 'käänny oikealle' },
    { kind: 'text', text: ', ' },
    { kind: 'text', text: 'Mannerheimintie' },
  ]);
});

test('a response, a route, a leg, a step or a list of steps', () => {
  const response = readJson('examples/osrm-helsinki.json');
  const whole = route(response).map((s) => s.spoken);
  assert.deepEqual(route(response.routes[0]).map((s) => s.spoken), whole);
  assert.deepEqual(route(response.routes[0].legs[0]).map((s) => s.spoken), whole);
  assert.deepEqual(route(response.routes[0].legs[0].steps).map((s) => s.spoken), whole);
  assert.deepEqual(route(response.routes[0].legs[0].steps[1]).map((s) => s.spoken), ['käänny oikealle oikealla kaistalla, Mannerheimintie']);
});

test('two legs: the first arrival is a waypoint, the last the destination', () => {
  const leg = (street, side) => ({
    steps: [
      { distance: 420, name: 'Hämeentie', maneuver: { type: 'depart', bearing_after: 10 } },
      { distance: 0, name: street, maneuver: { type: 'arrive', modifier: side } },
    ],
  });
  const steps = route({ legs: [leg('Pasilankatu', 'right'), leg('Kauppatori', 'left')] }, { waypointNames: ['Pasilan asema'] });
  assert.deepEqual(steps.map((s) => [s.leg, s.step, s.spoken]), [
    [0, 0, 'matkaa pohjoiseen, Hämeentie'],
    [0, 1, 'väliaikainen määränpää oikealla neljänsadan kahden kymmenen metrin päässä: Pasilan asema'],
    [1, 0, 'matkaa pohjoiseen, Hämeentie'],
    [1, 1, 'lopullinen määränpää vasemmalla neljänsadan kahden kymmenen metrin päässä: Kauppatori'],
  ]);
});

test('compile: one step with the options of instruction libraries', () => {
  const turn = { name: 'Hämeentie', maneuver: { type: 'turn', modifier: 'left' } };
  assert.equal(compile(turn).spoken, 'käänny vasemmalle, Hämeentie');
  assert.equal(compile(turn, { distance: 300 }).spoken, 'kolmensadan metrin jälkeen | käänny vasemmalle, Hämeentie');
  assert.equal(compile(turn, { distance: 30 }).spoken, 'käänny vasemmalle, Hämeentie');
  assert.equal(compile(turn, { distance: 30, negligible: 'never' }).spoken,
    'kolmen kymmenen metrin jälkeen | käänny vasemmalle, Hämeentie');
  assert.equal(compile(turn, { distance: 300, negligible: 'always' }).spoken, 'käänny vasemmalle, Hämeentie');
  assert.equal(compile(turn, { distance: 300, negligible: (d) => d.whole < 500 }).spoken, 'käänny vasemmalle, Hämeentie');
  assert.equal(compile(turn, { distance: 2816, units: 'imperial' }).spoken,
    'yhden ja kolmen neljännesmailin jälkeen | käänny vasemmalle, Hämeentie');
  assert.equal(compile(turn, { distance: 402, units: 'imperial' }).spoken, 'neljännesmailin jälkeen | käänny vasemmalle, Hämeentie');

  const arrive = { name: 'Mannerheimintie', maneuver: { type: 'arrive', modifier: 'right' } };
  assert.equal(compile(arrive).spoken, 'lopullinen määränpää oikealla: Mannerheimintie');
  assert.equal(compile(arrive, { legIndex: 0, legCount: 2 }).spoken, 'väliaikainen määränpää oikealla: Mannerheimintie');
  assert.equal(compile(arrive, { waypointName: 'Ateneum' }).spoken, 'lopullinen määränpää oikealla: Ateneum');

  // Work not asked for is left out; the utterance stays the same.
  const full = compile(turn, { distance: 300 });
  const spokenOnly = compile(turn, { distance: 300, display: false, items: false });
  assert.deepEqual([spokenOnly.spoken, spokenOnly.display, spokenOnly.displayResult, spokenOnly.items], [full.spoken, '', 0, []]);
  assert.deepEqual(route([turn], { display: false }).map((s) => [s.display, s.items]), [['', full.items.slice(-3)]]);

  // A depart has no distance to speak, whatever the rule.
  assert.equal(compile({ distance: 800, name: 'Kaivokatu', maneuver: { type: 'depart', bearing_after: 90 } },
    { negligible: 'never' }).spoken, 'matkaa itään, Kaivokatu');
});

test('what a step cannot express is said in its notes', () => {
  const step = { name: 'Autojuna', mode: 'train', maneuver: { type: 'notification', modifier: 'straight' } };
  const result = compile(step);
  assert.equal(result.spoken, 'jatka, Autojuna');
  assert.deepEqual(result.notes, [
    'the module has no words for a train: the step is spoken as its maneuver',
    'the change of travel conditions is not spoken, only the way ahead',
  ]);
  assert.deepEqual(compile({ maneuver: { type: 'roundabout', modifier: 'left', exit: 12 } }, { distance: 100 }).notes,
    ['the module counts exits up to the tenth: the exit is spoken without its number']);
});

test('lanes, refs, destinations, pronunciations and ferries reach the Finnish', () => {
  const fork = {
    ref: 'E18;51', destinations: 'E18, 51: Turku, Espoo', maneuver: { type: 'fork', modifier: 'slight left' },
    intersections: [{ lanes: [{ indications: ['straight'], valid: true }, { indications: ['straight'], valid: true },
      { indications: ['right'], valid: false }, { indications: ['right'], valid: false }] }],
  };
  assert.equal(compile(fork, { distance: 500 }).spoken,
    'viidensadan metrin jälkeen | pysyttele kahdella vasemmalla kaistalla , , tielle E kahdeksantoista, 51, Turku, Espoo');
  assert.equal(compile({ name: 'Runeberginkatu', pronunciation: 'ruuneberjinkatu', maneuver: { type: 'turn', modifier: 'left' } }).spoken,
    'käänny vasemmalle, /+ruuneberjinkatu/+');
  assert.deepEqual(compile({ name: 'Runeberginkatu', pronunciation: 'ruuneberjinkatu', maneuver: { type: 'turn', modifier: 'left' } }).items.at(-1),
    { kind: 'text', text: '\u001b/+ruuneberjinkatu\u001b/+' });
  assert.equal(compile({ name: 'Suomenlinnan lautta', mode: 'ferry', maneuver: { type: 'notification' } }, { distance: 120 }).spoken,
    'sadan kahden kymmenen metrin jälkeen | aja lautalle, Suomenlinnan lautta');
});

test('guidance records in the shape of the request files', () => {
  const r = finnish.guidance({
    instructionType: 'INSTRUCTION_EXIT', ordinal: 2, direction: 'RIGHT', flags: ['ROUNDABOUT', 'LANE_GUIDANCE'],
    distance: '200 m', streetName: 'Hakaniemenranta',
  });
  assert.equal(r.spoken, 'kahdensadan metrin jälkeen | valitse toinen ulos liittymä oikealle liikenneympyrässä, Hakaniemenranta');
  assert.equal(r.display, 'Toinen ulos liittymä: Hakaniemenranta');
  assert.equal(r.spokenResult, 1);
  const chain = finnish.guidance([
    { instructionType: 3, turnKind: 'TURN', direction: 'RIGHT', distance: { format: 'WHOLE', unit: 'METRE', whole: 300 } },
    { instructionType: 'TURN', turnKind: 'KEEP', direction: 'LEFT', distance: '100 m' },
    { instructionType: 'ARRIVE_FINAL', direction: 'LEFT', destinationName: 'Kauppatori' },
  ], { voice: 'recorded', negligible: 'never' });
  assert.equal(chain.spoken,
    'kolmensadan metrin jälkeen | käänny oikealle | ja sitten pysyttele vasemmalla | sitten lopullinen määränpää vasemmalla');
  assert.deepEqual(chain.items.at(-1), { kind: 'token', id: 310, text: 'vasemmalla' });
  const landmark = finnish.guidance({
    instructionType: 'TURN', turnKind: 'TURN', direction: 'LEFT', flags: 'LANDMARK',
    landmark: { position: 'AT', name: 'Kallion kirkko', category: 82, label: 'Kallion' },
  });
  assert.equal(landmark.spoken, 'käänny vasemmalle Kallion kirkon kohdalla');
  assert.equal(finnish.guidance({ instructionType: 'HEADING', direction: 'NORTH_EAST', distance: '1,5 km' }, { negligible: 'never' }).spoken,
    'yksi pilkku viisi kilometriä | matkaa koilliseen');
});

test('traffic reports, safety alerts, phrases, countries, tokens and characters', () => {
  const report = finnish.traffic({ trafficType: 1, changeKind: 'REPORT', onRoute: true });
  assert.equal(typeof report.spoken, 'string');
  assert.ok(report.spoken.length > 0 && report.items.length > 0);
  assert.ok(finnish.alert({ alertText: 'Nopeusvalvonta', distance: '500 m' }).spoken.includes('Nopeusvalvonta'));
  assert.deepEqual(finnish.phrase({ phraseType: 'NEAR', name: 'Tampere' }), { display: 'lähellä kohdetta Tampere', result: 1 });
  assert.deepEqual(finnish.country(246), { display: 'Suomi', result: 1 });
  assert.deepEqual(finnish.token(30), { text: 'kolmensadan', result: 1 });
  assert.ok(finnish.characters('AB').items.every((item) => item.kind === 'token'));
  assert.deepEqual(finnish.grammar, { grammarId: 9, grammarRevision: 106, speechFileId: 15921 });
  assert.equal(finnish.constants.FLAG_ROUNDABOUT, 0x100);
});

test('request files: answers in the shape of the tool\'s --json', () => {
  const file = readJson('examples/texts.json');
  const answers = finnish.requests(file);
  assert.equal(answers.requests.length, file.length);
  assert.deepEqual(answers.requests[0], { index: 1, kind: 'phrase', note: 'Near Tampere', display: { text: 'lähellä kohdetta Tampere', result: 1 } });
  const route = finnish.requests(readJson('examples/route-tampere.json'));
  assert.ok(route.title.length > 0);
  for (const answer of route.requests) {
    assert.equal(typeof answer.spoken.text, 'string');
    assert.ok(answer.spoken.items.length > 0);
  }
  // A script of negligible answers runs on from request to request, as in the tool.
  const turn = { guidance: { instructionType: 'TURN', turnKind: 'TURN', direction: 'LEFT', distance: '300 m' } };
  const scripted = finnish.requests([turn, turn, turn], { negligible: 'script:01' });
  assert.deepEqual(scripted.requests.map((r) => r.spoken.text),
    ['kolmensadan metrin jälkeen | käänny vasemmalle', 'käänny vasemmalle', 'kolmensadan metrin jälkeen | käänny vasemmalle']);
});
