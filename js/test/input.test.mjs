// How the package reads what callers hand it: holes, cycles, depth and lengths, values that
// change when read again, a polluted Object.prototype, objects that are not plain data,
// calls from inside a negligible function. Every case answers or throws an InputError (a
// call made while another is answered: an Error), and the package answers as before after it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runInNewContext } from 'node:vm';

import { finnish, readJson } from './support.mjs';

const { InputError } = finnish;
const turn = { maneuver: { type: 'turn', modifier: 'left' } };
const street = { streetName: 'Hämeentie' };

function rejects(call, message) {
  assert.throws(call, (e) => {
    assert.ok(e instanceof InputError, `${e?.name}: ${e?.message}`);
    if (message instanceof RegExp) assert.match(e.message, message);
    else assert.equal(e.message, message);
    return true;
  });
}

// A leg nested n levels deep: { legs: [{ legs: [... { steps: [turn] }] }] }.
function nestedLegs(n) {
  let v = { steps: [turn] };
  for (let i = 0; i < n; ++i) v = { legs: [v] };
  return v;
}

// A value nested n lists deep around x.
function nestedLists(n, x) {
  let v = x;
  for (let i = 0; i < n; ++i) v = [v];
  return v;
}

const expected = {
  compile: finnish.compile(turn, { distance: 300 }).spoken,
  guidance: finnish.guidance(street).spoken,
  route: finnish.route(readJson('examples/osrm-helsinki.json')).map((s) => s.spoken),
};

function answersAsBefore() {
  assert.equal(finnish.compile(turn, { distance: 300 }).spoken, expected.compile);
  assert.equal(finnish.guidance(street).spoken, expected.guidance);
}

test('holes in lists are refused, not filled with the previous call\'s values', () => {
  finnish.guidance({ streetName: 'Aleksanterinkatu' });
  const rows = [
    [() => finnish.guidance([, street]), 'guidance[0]: a hole in the list: nothing at index 0'],
    [() => finnish.requests([{ token: 1 }, , { token: 2 }]), '[1]: a hole in the list: nothing at index 1'],
    [() => finnish.requests({ requests: [, { token: 1 }] }), 'requests[0]: a hole in the list: nothing at index 0'],
    [() => finnish.route([turn, , turn]), '[1]: a hole in the list: nothing at index 1'],
    [() => finnish.route({ legs: [{ steps: [turn] }, , { steps: [turn] }] }), 'legs[1]: a hole in the list: nothing at index 1'],
    [() => finnish.compile({ ...turn, intersections: [, { lanes: [] }] }), 'step.intersections[0]: a hole in the list: nothing at index 0'],
    [() => finnish.compile({ ...turn, intersections: [{ lanes: [{ valid: true }, , { valid: false }] }] }),
      'step.intersections[0].lanes[1]: a hole in the list: nothing at index 1'],
    [() => finnish.guidance({ flags: ['ROUNDABOUT', , 'BRIDGE'] }), 'guidance.flags[1]: a hole in the list: nothing at index 1'],
    [() => finnish.route([turn, turn], { waypointNames: [, 'Koti'] }), 'options.waypointNames[0]: a hole in the list: nothing at index 0'],
  ];
  for (const [call, message] of rows) rejects(call, message);
  // A hole is refused even where Array.prototype would fill it.
  Array.prototype[0] = street;
  try {
    rejects(() => finnish.guidance([, street]), 'guidance[0]: a hole in the list: nothing at index 0');
  } finally {
    delete Array.prototype[0];
  }
  answersAsBefore();
});

test('nesting, list lengths, steps and texts are bounded before anything is read or written', () => {
  const claimsSteps = new Proxy([], { get: (target, key) => (key === 'length' ? 1e9 : turn) });
  const longTexts = Object.fromEntries(['name', 'ref', 'destinations', 'exits', 'pronunciation'].map((k) => [k, 'x'.repeat(4000)]));
  const sharedLanes = { ...turn, intersections: [{ lanes: Array(100000).fill({ valid: true }) }] };
  const rows = [
    [() => finnish.route(nestedLegs(20000)), /^legs\[0\](\.legs\[0\]){15}: lists and objects nested more than 32 deep/],
    [() => finnish.guidance({ distance: nestedLists(20000, 0) }), /^guidance\.distance(\[0\]){31}: lists and objects nested more than 32 deep/],
    [() => finnish.route(new Array(2 ** 32 - 1)), 'top level: the route holds more than 100000 steps; a call takes at most that many'],
    [() => finnish.route(claimsSteps), 'top level: the route holds more than 100000 steps; a call takes at most that many'],
    [() => finnish.route({ legs: [{ steps: Array(60000).fill(turn) }, { steps: Array(60000).fill(turn) }] }),
      'legs[1].steps: the route holds more than 100000 steps; a call takes at most that many'],
    [() => finnish.guidance(new Array(2 ** 32 - 1)), 'guidance: 4294967295 records in one utterance; 16 at most'],
    [() => finnish.requests([{ guidance: new Array(2 ** 32 - 1) }]), '[0].guidance: 4294967295 records in one utterance; 16 at most'],
    [() => finnish.requests(new Array(2 ** 32 - 1)), 'top level: a list of 4294967295 items; a list holds at most 100000'],
    [() => finnish.route([turn], { waypointNames: new Array(2 ** 31) }), 'options.waypointNames: a list of 2147483648 items; a list holds at most 100000'],
    [() => finnish.route(Array(100000).fill({ ...turn, ...longTexts })),
      /^\[\d+\]\.\w+: the texts of the call hold more than 16777216 characters together/],
    [() => finnish.route(Array(1000).fill(sharedLanes)), /^\[\d+\]\.intersections\[0\]\.lanes\S*: the call holds more than 4194304 values/],
  ];
  for (const [call, message] of rows) rejects(call, message);
  // 32 levels are read; the record's own check then refuses what is there.
  rejects(() => finnish.guidance({ distance: { whole: nestedLists(30, 1) } }), 'guidance.distance.whole: expected a whole number, found a list');
  rejects(() => finnish.guidance({ distance: { whole: nestedLists(31, 1) } }), /nested more than 32 deep/);
  answersAsBefore();
});

test('cycles are refused; a value shared by several places is not a cycle', () => {
  const leg = { steps: [turn] };
  leg.legs = [leg];
  const record = { streetName: 'Hämeentie', landmark: { name: 'Kirkko' } };
  record.landmark.label = record;
  const list = [street];
  list.push(list);
  rejects(() => finnish.route(leg), 'legs[0]: the value holds itself (a cycle): lists and objects must be trees');
  rejects(() => finnish.guidance(record), 'guidance.landmark.label: the value holds itself (a cycle): lists and objects must be trees');
  rejects(() => finnish.requests([{ guidance: list }]), '[0].guidance[1]: the value holds itself (a cycle): lists and objects must be trees');
  const once = finnish.guidance([street, turnRecord()]).spoken;
  const shared = turnRecord();
  assert.equal(finnish.guidance([street, shared, shared]).spoken, finnish.guidance([street, turnRecord(), turnRecord()]).spoken);
  assert.notEqual(once, '');
  assert.equal(finnish.route([turn, turn, turn]).length, 3);
});

function turnRecord() {
  return { instructionType: 'TURN', turnKind: 'TURN', direction: 'RIGHT', streetName: 'Kaivokatu' };
}

test('every value is read once: getters and Proxies that change their answers', () => {
  let reads = 0;
  const fickle = {
    maneuver: { type: 'turn', modifier: 'left' },
    get name() {
      reads += 1;
      return reads === 1 ? 'Hämeentie' : 7;
    },
  };
  assert.equal(finnish.compile(fickle).spoken, 'käänny vasemmalle, Hämeentie');
  assert.equal(reads, 1);

  // Keys that change from one look to the next, and values that change on each read.
  let looks = 0;
  const shifting = new Proxy({}, {
    ownKeys: () => (++looks === 1 ? ['streetName'] : ['bogus']),
    getOwnPropertyDescriptor: () => ({ value: undefined, enumerable: true, configurable: true }),
    get: (target, key) => (key === 'streetName' ? `Katu${looks}` : undefined),
  });
  assert.equal(finnish.guidance(shifting).spoken, 'jatka, Katu1');
  assert.equal(looks, 1);

  let counts = {};
  const counted = (label, object) => new Proxy(object, {
    get(target, key, receiver) {
      const name = `${label}.${String(key)}`;
      counts[name] = (counts[name] ?? 0) + 1;
      return Reflect.get(target, key, receiver);
    },
  });
  const step = counted('step', { ...turn, name: 'Kaivokatu', distance: 200, intersections: [counted('intersection', { lanes: [{ valid: true }] })] });
  finnish.compile(step, counted('options', { distance: 300, voice: 'tts' }));
  assert.ok(Object.values(counts).every((n) => n === 1), JSON.stringify(counts));
  counts = {};
  finnish.requests(counted('file', { requests: [counted('request', { guidance: counted('record', { ...street, distance: '300 m' }) })] }));
  assert.ok(Object.values(counts).every((n) => n === 1), JSON.stringify(counts));
});

test('a getter or Proxy that throws, or values no record holds, give an InputError naming the field', () => {
  const cyclic = {};
  cyclic.self = cyclic;
  const revoked = Proxy.revocable({}, {});
  revoked.revoke();
  const rows = [
    [() => finnish.compile({ ...turn, get name() { throw new RangeError('no name today'); } }),
      'step.name: the value could not be read (RangeError: no name today)'],
    [() => finnish.guidance([street, revoked.proxy]), /^guidance\[1\]: the value could not be read \(TypeError: /],
    [() => finnish.compile(turn, { voice: 1n }), 'options.voice: expected plain data (an object {...}, a list [...], a text, a number or true/false), found a BigInt (1n)'],
    [() => finnish.route({ code: cyclic }), 'code: the route service answered {}'],
  ];
  for (const [call, message] of rows) rejects(call, message);
  const caught = (() => {
    try {
      finnish.compile({ ...turn, get ref() { throw new RangeError('no ref'); } });
    } catch (e) {
      return e;
    }
  })();
  assert.equal(caught.cause.message, 'no ref');
  answersAsBefore();
});

test('only own properties count: a polluted Object.prototype changes nothing', () => {
  const route = readJson('examples/osrm-helsinki.json');
  const names = ['voice', 'negligible', 'routes', 'code', 'legs', 'steps', 'maneuver', 'name', 'streetName', 'guidance', 'requests', 'title', 'valid'];
  for (const name of names) Object.prototype[name] = 'recorded';
  try {
    assert.equal(finnish.compile(turn, { distance: 300 }).spoken, expected.compile);
    assert.equal(finnish.guidance(street).spoken, expected.guidance);
    assert.deepEqual(finnish.route(route).map((s) => s.spoken), expected.route);
    assert.equal(finnish.requests([{ guidance: street }]).requests[0].spoken.text, expected.guidance);
  } finally {
    for (const name of names) delete Object.prototype[name];
  }
});

test('a Date, RegExp, Map, boxed text or class instance is not a record; objects without a prototype or of another realm are', () => {
  class Step {
    constructor() {
      this.maneuver = { type: 'turn', modifier: 'left' };
    }
  }
  const plain = 'plain data (an object {...}, a list [...], a text, a number or true/false)';
  const rows = [
    [() => finnish.guidance(new Date()), `guidance: expected ${plain}, found a Date`],
    [() => finnish.guidance([street, /Hämeentie/]), `guidance[1]: expected ${plain}, found a RegExp`],
    [() => finnish.traffic(new Map([['onRoute', true]])), `traffic: expected ${plain}, found a Map`],
    [() => finnish.guidance({ streetName: new String('Hämeentie') }), `guidance.streetName: expected ${plain}, found a String`],
    [() => finnish.compile(new Step()), 'step: expected a route step {...}, found an instance of Step'],
    [() => finnish.route([turn, new Step()]), '[1]: expected a route step {...}, found an instance of Step'],
    [() => finnish.compile({ maneuver: new Date() }), 'step.maneuver: expected the step\'s maneuver {...}, found a Date'],
    [() => finnish.compile(turn, new Map()), `options: expected ${plain}, found a Map`],
    [() => finnish.requests(new Set()), `top level: expected ${plain}, found a Set`],
  ];
  for (const [call, message] of rows) rejects(call, message);
  const bare = Object.assign(Object.create(null), street);
  assert.equal(finnish.guidance(bare).spoken, expected.guidance);
  assert.equal(finnish.guidance(runInNewContext('({ streetName: "Hämeentie" })')).spoken, expected.guidance);
  assert.equal(finnish.compile(runInNewContext('({ maneuver: { type: "turn", modifier: "left" } })'), { distance: 300 }).spoken,
    expected.compile);
});

test('a call from inside a negligible function throws an Error; the outer call is not disturbed', () => {
  let inner;
  const catching = (d) => {
    try {
      finnish.compile(turn, { distance: 5 });
    } catch (e) {
      inner = e;
    }
    return d.whole < 50;
  };
  assert.equal(finnish.compile(turn, { distance: 300, negligible: catching }).spoken, expected.compile);
  assert.ok(!(inner instanceof InputError) && inner instanceof Error);
  assert.match(inner.message, /compile\(\) was called while the package is answering another call \(from inside a negligible function\)/);
  // Let through, the Error ends the outer call, once the module has returned.
  assert.throws(() => finnish.compile(turn, { distance: 300, negligible: () => finnish.token(1) }),
    /token\(\) was called while the package is answering another call/);
  // A getter calls the package while its value is read, before the outer call begins: both answered.
  const step = { maneuver: { type: 'turn', modifier: 'left' }, get name() { return finnish.token(1).text; } };
  assert.equal(finnish.compile(step).spoken, finnish.compile({ ...turn, name: finnish.token(1).text }).spoken);
  // The same with compile itself, after the outer step's maneuver has been read.
  const right = { type: 'turn', modifier: 'right' };
  const nested = { maneuver: right, get name() { return finnish.compile(turn).spoken; } };
  assert.equal(finnish.compile(nested).spoken, finnish.compile({ maneuver: right, name: finnish.compile(turn).spoken }).spoken);
  answersAsBefore();
});

test('a negligible function that throws, time after time, leaves the package working', () => {
  const fault = new Error('the caller\'s own fault');
  for (let i = 0; i < 3000; ++i) {
    assert.throws(() => finnish.compile(turn, { distance: 300, negligible: () => { throw fault; } }), (e) => e === fault);
  }
  assert.throws(() => finnish.route(readJson('examples/osrm-helsinki.json'), { negligible: () => { throw fault; } }), (e) => e === fault);
  answersAsBefore();
  assert.deepEqual(finnish.route(readJson('examples/osrm-helsinki.json')).map((s) => s.spoken), expected.route);
});

test('a route of no step is refused, as the tool refuses it', () => {
  for (const empty of [[], { steps: [] }, { legs: [] }, { legs: [{ steps: [] }, { steps: [] }] }, { routes: [{ legs: [] }] }]) {
    rejects(() => finnish.route(empty), 'top level: the route holds no step');
  }
  rejects(() => finnish.route({ code: 'NoRoute' }), 'code: the route service answered "NoRoute"');
});
