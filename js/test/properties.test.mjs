// Generated hostile values through every entry point of the package: valid steps, records,
// requests and options with one part replaced by something no caller should send (holes,
// lying Proxies, getters that change or throw, cycles, deep nesting, huge lengths, values
// that are not plain data), and plain values wrapped so that only their reading changes.
// Every call answers or throws an InputError, wrappers change nothing, and the package
// answers as before afterwards. Bounded to a few seconds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { runInNewContext } from 'node:vm';
import fc from 'fast-check';

import { finnish, readJson } from './support.mjs';

const { InputError } = finnish;
const RUNS = Number(process.env.FINNISH_PROPERTY_RUNS ?? 1000);

const helsinki = readJson('examples/osrm-helsinki.json');
const steps = helsinki.routes[0].legs[0].steps;
const records = [
  { instructionType: 'TURN', turnKind: 'TURN', direction: 'RIGHT', streetName: 'Kaivokatu', distance: '300 m' },
  { instructionType: 'EXIT', ordinal: 2, flags: ['ROUNDABOUT'], streetName: 'Kaupintie', distance: { format: 'DECIMAL', unit: 'KILOMETRE', whole: 1, decimal: 5 } },
  { instructionType: 'ARRIVE_FINAL', landmark: { position: 'AT', name: 'Kallion kirkko', category: 82, label: 'Kallion' }, flags: ['LANDMARK'] },
];
const requestFile = readJson('examples/texts.json');

// The entry points, each with valid values to start from (and the options it takes).
const entries = [
  ['compile', () => structuredClone(steps[1]), () => ({ distance: 300, voice: 'tts', legIndex: 0, legCount: 1 })],
  ['route', () => structuredClone(helsinki), () => ({ units: 'imperial', waypointNames: ['Koti'] })],
  ['annotate', () => structuredClone(helsinki), () => ({ units: 'imperial', announcements: { farSeconds: 40 } })],
  ['guidance', () => structuredClone(records), () => ({ voice: 'recorded', negligible: 'script:01' })],
  ['traffic', () => ({ trafficType: 1, changeKind: 'INCREASE', onRoute: true, distance: '2 km' }), () => ({ voice: 'tts' })],
  ['alert', () => ({ alertText: 'Nopeusvalvonta', distance: '500 m' }), () => undefined],
  ['phrase', () => ({ phraseType: 'NEAR', name: 'Tampere' }), () => undefined],
  ['country', () => 246, () => undefined],
  ['token', () => 12, () => undefined],
  ['characters', () => 'ABC 123', () => ({ voice: 'tts' })],
  ['request', () => ({ guidance: structuredClone(records[0]), title: 'käännös' }), () => ({ negligible: 50 })],
  ['requests', () => structuredClone(requestFile), () => ({ negligible: 'never' })],
];

const callerFault = new Error('the caller\'s own negligible function failed');

// What a call gives: its answer, or the message of its InputError. Anything else thrown
// (but the caller's own exception from its negligible function) fails the property.
function outcome(call) {
  try {
    return { answer: call() };
  } catch (e) {
    if (e === callerFault) return { callerFault: true };
    if (!(e instanceof InputError)) throw new Error(`not an InputError: ${e?.name}: ${e?.message}`, { cause: e });
    assert.ok(e.message.startsWith(`${e.path || 'top level'}: `), e.message);
    return { error: e.message };
  }
}

function sameOutcome(a, b) {
  assert.deepEqual(a.error, b.error);
  assert.deepEqual(JSON.parse(JSON.stringify(a.answer ?? null)), JSON.parse(JSON.stringify(b.answer ?? null)));
}

const reference = finnish.compile(steps[1], { distance: 300 });
function answersAsBefore() {
  assert.deepEqual(finnish.compile(steps[1], { distance: 300 }), reference);
}

// A proxy that answers `length` with a lie and every index with `item`.
const lyingList = (length, item) => new Proxy([], { get: (t, k) => (k === 'length' ? length : item) });

// Values no caller should send. Each is made afresh for its run by `make` (fast-check
// itself would trip over a revoked Proxy), and shown in a counterexample by its label.
const made = (label, make) => ({ make, [fc.toStringMethod]: () => label });
const as = (arbitrary) => arbitrary.map((v) => made(fc.stringify(v), () => v));
const hostile = fc.oneof(
  as(fc.constantFrom(undefined, null, NaN, Infinity, -Infinity, -0, 2 ** 53, -1, 1e300, 4294967296, '', '\u0000', '\ud800',
    '\udc00a', true, false, 'TURN', 'INSTRUCTION_TURN', '300 m', '1,55 km', 'script:', 'never')),
  as(fc.string({ maxLength: 30 })),
  as(fc.string({ unit: 'grapheme', maxLength: 10 })),
  as(fc.integer()),
  as(fc.double()),
  as(fc.bigInt()),
  as(fc.date()),
  as(fc.sparseArray(fc.jsonValue({ maxDepth: 2 }), { maxLength: 5, noTrailingHole: true })),
  as(fc.jsonValue({ maxDepth: 3 })),
  as(fc.anything({ maxDepth: 2, withBigInt: true, withDate: true, withMap: true, withSet: true, withTypedArray: true,
    withSparseArray: true, withNullPrototype: true, withBoxedValues: true, withObjectString: true })),
  fc.constantFrom(
    made('a Symbol', () => Symbol('s')),
    made('a RegExp', () => /Hämeentie/),
    made('a Map', () => new Map([['streetName', 'x']])),
    made('a typed array', () => new Uint16Array(4)),
    made('a boxed text', () => new String('Hämeentie')),
    made('a class instance', () => new (class Car { constructor() { this.streetName = 'x'; } })()),
    made('a function', () => () => 1),
    made('a function that throws', () => () => { throw callerFault; }),
    made('a long text', () => 'x'.repeat(5000)),
    made('a list of 2^32-1 holes', () => new Array(2 ** 32 - 1)),
    made('a revoked Proxy', () => { const r = Proxy.revocable({}, {}); r.revoke(); return r.proxy; }),
    made('a getter that throws', () => ({ get streetName() { throw new RangeError('a getter that fails'); } })),
    made('getters that change', () => { let n = 0; return { get type() { return ++n === 1 ? 'turn' : 42; }, get name() { return n++ ? {} : 'x'; } }; }),
    made('a Proxy of duplicate keys', () => new Proxy({}, { ownKeys: () => ['streetName', 'streetName'] })),
    made('own __proto__ and constructor', () => JSON.parse('{"__proto__": {"streetName": "x"}, "constructor": 1}')),
    made('a leg holding itself', () => { const o = { legs: [], steps: [] }; o.legs.push(o); o.steps.push(o); return o; }),
    made('lists 20000 deep', () => { let v = [1]; for (let i = 0; i < 20000; ++i) v = [v]; return v; }),
  ),
  fc.constantFrom(1e9, 2 ** 32 - 1, -1, NaN, '3', 2.5, 17).map((n) => made(`a Proxy of length ${n}`, () => lyingList(n, { maneuver: { type: 'turn' } }))),
  fc.integer({ min: 28, max: 40 }).map((n) => made(`legs and lists ${n} deep`, () => {
    let v = { maneuver: { type: 'turn' } };
    for (let i = 0; i < n; ++i) v = i % 2 ? { legs: [v] } : [v];
    return v;
  })),
);

// Every place in a value (objects and lists) where a part could be replaced: [parent, key].
function places(value, out = [], depth = 0) {
  if (typeof value !== 'object' || value === null || depth > 8) return out;
  for (const key of Object.keys(value)) {
    out.push([value, key]);
    places(value[key], out, depth + 1);
  }
  return out;
}

// A call of an entry with one part of its valid value or options (or the whole of either) replaced.
const hostileCall = fc.record({
  entry: fc.nat(entries.length - 1),
  inOptions: fc.boolean(),
  where: fc.nat(),
  whole: fc.nat(9),
  bad: hostile,
});

test('hostile values through every entry point: an answer or an InputError, never anything else', () => {
  fc.assert(fc.property(hostileCall, ({ entry, inOptions, where, whole, bad: maker }) => {
    const [name, makeValue, makeOptions] = entries[entry];
    const bad = maker.make();
    let value = makeValue();
    let options = makeOptions();
    if (inOptions && options !== undefined) {
      const spots = places(options);
      if (whole === 0 || spots.length === 0) options = bad;
      else { const [parent, key] = spots[where % spots.length]; parent[key] = bad; }
    } else {
      const spots = places(value);
      if (whole === 0 || spots.length === 0) value = bad;
      else { const [parent, key] = spots[where % spots.length]; parent[key] = bad; }
    }
    outcome(() => finnish[name](value, options));
    answersAsBefore();
  }), { numRuns: RUNS });
});

// The same value read through other wrappings: a Proxy that passes everything through (and
// counts the reads of each of its fields in reads.most), objects without a prototype,
// objects of another realm.
function wrapped(value, how, reads) {
  if (typeof value !== 'object' || value === null) return value;
  const inner = Array.isArray(value) ? value.map((v) => wrapped(v, how, reads))
    : Object.fromEntries(Object.entries(value).map(([k, v]) => [k, wrapped(v, how, reads)]));
  if (how === 'bare' && !Array.isArray(inner)) return Object.assign(Object.create(null), inner);
  if (how === 'realm' && !Array.isArray(inner)) return Object.assign(runInNewContext('({})'), inner);
  if (how !== 'proxy') return inner;
  const counts = new Map();
  return new Proxy(inner, {
    get(target, key, receiver) {
      const n = (counts.get(key) ?? 0) + 1;
      counts.set(key, n);
      reads.most = Math.max(reads.most, n);
      return Reflect.get(target, key, receiver);
    },
  });
}

test('a value answers alike however it is wrapped, and no field is read twice', () => {
  const entryWithJson = fc.record({
    entry: fc.nat(entries.length - 1),
    where: fc.nat(),
    part: fc.oneof(fc.jsonValue({ maxDepth: 2 }), fc.constantFrom('LEFT', 'turn', 'ROUNDABOUT', '2 km', 300, 12)),
    replace: fc.boolean(),
    how: fc.constantFrom('proxy', 'bare', 'realm'),
  });
  fc.assert(fc.property(entryWithJson, ({ entry, where, part, replace, how }) => {
    const [name, makeValue, makeOptions] = entries[entry];
    const value = makeValue();
    if (replace) {
      const spots = places(value);
      if (spots.length > 0) { const [parent, key] = spots[where % spots.length]; parent[key] = part; }
    }
    const options = makeOptions();
    const plain = outcome(() => finnish[name](value, options));
    const reads = { most: 0 };
    const other = outcome(() => finnish[name](wrapped(value, how, reads), wrapped(options, how, reads)));
    sameOutcome(other, plain);
    assert.ok(reads.most <= 1, `a field read ${reads.most} times`);
  }), { numRuns: RUNS });
  answersAsBefore();
});

test('a polluted Object.prototype or Array.prototype changes no answer', () => {
  const pollution = fc.record({
    entry: fc.nat(entries.length - 1),
    key: fc.oneof(fc.constantFrom('voice', 'negligible', 'units', 'routes', 'code', 'legs', 'steps', 'maneuver', 'type', 'name',
      'intersections', 'lanes', 'valid', 'streetName', 'distance', 'flags', 'guidance', 'requests', 'title', 'phraseType', '0', '1'),
    fc.string({ maxLength: 8 })),
    bad: fc.oneof(fc.jsonValue({ maxDepth: 1 }), fc.constant(() => true)),
    onArrays: fc.boolean(),
  });
  fc.assert(fc.property(pollution, ({ entry, key, bad, onArrays }) => {
    const [name, makeValue, makeOptions] = entries[entry];
    const plain = outcome(() => finnish[name](makeValue(), makeOptions()));
    const target = onArrays ? Array.prototype : Object.prototype;
    if (Object.hasOwn(target, key)) return;
    Object.defineProperty(target, key, { value: bad, enumerable: true, configurable: true, writable: true });
    let polluted;
    try {
      polluted = outcome(() => finnish[name](makeValue(), makeOptions()));
    } finally {
      delete target[key];
    }
    sameOutcome(polluted, plain);
  }), { numRuns: RUNS });
  answersAsBefore();
});
