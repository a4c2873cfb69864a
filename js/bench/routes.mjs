// Hand-written legs that cover every maneuver type of the route format with each of its
// modifiers (departures and arrivals too), and roundabout exits one to twelve: the benchmark's steps beside the shipped
// routes. Each leg departs, makes its maneuvers on streets of Helsinki and Tampere and
// arrives; names, road numbers, signposts and lanes vary from step to step as on a real route.

const MODIFIERS = ['uturn', 'sharp right', 'right', 'slight right', 'straight', 'slight left', 'left', 'sharp left'];
const TYPES = ['turn', 'new name', 'continue', 'merge', 'on ramp', 'off ramp', 'fork', 'end of road', 'use lane',
  'roundabout', 'rotary', 'roundabout turn', 'exit roundabout', 'exit rotary', 'notification'];
const STREETS = [
  ['Mannerheimintie', ''], ['Hämeentie', ''], ['Itäväylä', '170'], ['Kehä I', '101'], ['Turunväylä', 'E18'],
  ['Tuusulanväylä', '137'], ['Sörnäisten rantatie', ''], ['Hatanpään valtatie', '9'], ['Pispalan valtatie', ''],
  ['', 'E12'], ['Länsiväylä', 'E18;51'], ['Aleksanterinkatu', ''],
];
const DESTINATIONS = ['', 'E18: Turku, Espoo', 'Lahti', '', 'Tampere, Hämeenlinna', ''];
const DISTANCES = [35, 120, 260, 480, 900, 1500, 2300, 4200];

const lanes = (marks) => [{ lanes: [...marks].map((m) => ({ indications: ['straight'], valid: m === '+' })) }];
const LANES = [undefined, lanes('-++'), undefined, lanes('++--'), undefined, lanes('--+')];

function step(type, modifier, k) {
  const [name, ref] = STREETS[k % STREETS.length];
  const s = { distance: DISTANCES[k % DISTANCES.length], name, maneuver: { type, modifier, bearing_after: (k * 47) % 360 } };
  if (ref) s.ref = ref;
  const destinations = DESTINATIONS[k % DESTINATIONS.length];
  if (destinations && (type.includes('ramp') || type === 'fork' || type === 'merge')) s.destinations = destinations;
  if (type.includes('roundabout') || type.includes('rotary')) s.maneuver.exit = 1 + (k % 4);
  if (type === 'rotary' || type === 'exit rotary') s.rotary_name = k % 2 ? 'Kulosaaren liikenneympyrä' : 'Hervannan kiertoliittymä';
  if (type === 'notification' && k % 3 === 0) s.mode = 'ferry';
  const l = LANES[k % LANES.length];
  if (l) s.intersections = l;
  return s;
}

function leg(maneuvers) {
  return {
    steps: [
      { distance: 180, name: 'Unioninkatu', maneuver: { type: 'depart', bearing_after: 5 } },
      ...maneuvers,
      { distance: 0, name: 'Kauppatori', maneuver: { type: 'arrive', modifier: 'right' } },
    ],
  };
}

let k = 0;
const byType = TYPES.map((type) => leg(MODIFIERS.map((modifier) => step(type, modifier, k++))));
const exits = leg(Array.from({ length: 12 }, (_, i) => ({
  distance: 60 + 20 * i, name: 'Hakaniemenranta', rotary_name: 'Hakaniementori',
  maneuver: { type: i % 2 ? 'rotary' : 'roundabout', modifier: 'right', exit: i + 1 },
})));

// Departures and arrivals with each modifier, a leg each.
const ends = MODIFIERS.map((modifier, i) => ({
  steps: [
    { distance: DISTANCES[i], name: STREETS[i][0], maneuver: { type: 'depart', modifier, bearing_after: 45 * i } },
    step('turn', MODIFIERS[(i + 3) % MODIFIERS.length], k++),
    { distance: 0, name: STREETS[(i + 1) % STREETS.length][0], maneuver: { type: 'arrive', modifier } },
  ],
}));

// A response of one route whose legs are the ones above.
export const handWritten = { code: 'Ok', routes: [{ legs: [...byType, exits, ...ends] }] };
