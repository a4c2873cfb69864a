// OSRM route JSON (already parsed) as the adapter's plain step data in WebAssembly memory:
// which part of a response was given, every field guidance reads checked for its type as it
// is written, texts as UTF-8. Fields that guidance does not read (geometry, weights, ...) are
// left alone.
import { InputError, isObject, member, typeName } from './records.js';
import { FieldKind } from './layout.js';

// A text longer than this is cut before it is handed over: no field of a record holds more,
// and the adapter still sees that it had to cut.
const LONGEST_TEXT = 2048;

// The fields of the adapter's Step record this writer knows, by the JSON's place of each:
// the texts in the record's order (after the maneuver's type and modifier, which come
// first), then the others. The record's layout (made from the adapter's list of step
// fields) must name exactly these, with these places. The duration and the lanes'
// indications, which guidance does not read, are left 0 and null.
const STEP_TEXTS = ['name', 'ref', 'pronunciation', 'destinations', 'exits', 'rotary_name', 'rotary_pronunciation',
  'mode', 'driving_side'];
const STEP_OTHERS = ['distance', 'duration', 'maneuver.type', 'maneuver.modifier', 'maneuver.exit', 'maneuver.bearing_after',
  'intersections[0].lanes[].valid', 'intersections[0].lanes[].indications', 'intersections[0].lanes'];

// What a value given as a route is: a response (its first route), a route, a leg, a step or
// a list of steps; as legs: [{ steps, path }] with the steps not yet checked.
export function readLegs(value, path = '') {
  if (Array.isArray(value)) return [{ steps: value, path }];
  if (!isObject(value)) {
    throw new InputError(path, `expected an OSRM response, route, leg, step or list of steps, found ${typeName(value)}`);
  }
  if ('routes' in value || 'code' in value) {
    if (value.code !== undefined && value.code !== 'Ok') {
      const why = typeof value.message === 'string' ? `: ${value.message}` : '';
      throw new InputError(member(path, 'code'), `the route service answered ${JSON.stringify(value.code)}${why}`);
    }
    if (!Array.isArray(value.routes) || value.routes.length === 0) {
      throw new InputError(member(path, 'routes'), 'the response holds no route');
    }
    return readLegs(value.routes[0], `${member(path, 'routes')}[0]`);
  }
  if ('legs' in value) {
    if (!Array.isArray(value.legs)) throw new InputError(member(path, 'legs'), `expected a list [...], found ${typeName(value.legs)}`);
    return value.legs.flatMap((leg, i) => readLegs(leg, `${member(path, 'legs')}[${i}]`));
  }
  if ('steps' in value) {
    if (!Array.isArray(value.steps)) throw new InputError(member(path, 'steps'), `expected a list [...], found ${typeName(value.steps)}`);
    return [{ steps: value.steps, path: member(path, 'steps') }];
  }
  return [{ steps: [value], path, single: true }];
}

// UTF-8 of value's first n units at u8[w...]; a lone surrogate becomes U+FFFD. Returns
// where the bytes end.
function encodeUtf8(value, n, u8, w) {
  for (let k = 0; k < n; ++k) {
    let c = value.charCodeAt(k);
    if (c < 0x80) {
      u8[w++] = c;
      continue;
    }
    if (c < 0x800) {
      u8[w++] = 0xc0 | (c >> 6);
      u8[w++] = 0x80 | (c & 0x3f);
      continue;
    }
    if (c >= 0xd800 && c <= 0xdfff) {
      const next = k + 1 < n ? value.charCodeAt(k + 1) : 0;
      if (c <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
        c = 0x10000 + ((c - 0xd800) << 10) + (next - 0xdc00);
        ++k;
        u8[w++] = 0xf0 | (c >> 18);
        u8[w++] = 0x80 | ((c >> 12) & 0x3f);
        u8[w++] = 0x80 | ((c >> 6) & 0x3f);
        u8[w++] = 0x80 | (c & 0x3f);
        continue;
      }
      c = 0xfffd;  // a lone surrogate
    }
    u8[w++] = 0xe0 | (c >> 12);
    u8[w++] = 0x80 | ((c >> 6) & 0x3f);
    u8[w++] = 0x80 | (c & 0x3f);
  }
  return w;
}

// Where readFields and readManeuver put each field the adapter reads: the texts in the
// order of the Step record (the type and modifier, then STEP_TEXTS), then the rest. A step
// read field by field (StepField) is such a list of values.
const TEXT_COUNT = 11;
const DISTANCE = 11;
const INTERSECTIONS = 12;
const MANEUVER = 13;
const EXIT = 14;
const BEARING_AFTER = 15;
const FIELD_COUNT = 16;
export const StepField = Object.freeze({
  type: 0, modifier: 1, name: 2, ref: 3, pronunciation: 4, destinations: 5, exits: 6, rotary_name: 7,
  rotary_pronunciation: 8, mode: 9, driving_side: 10, distance: DISTANCE, intersections: INTERSECTIONS,
  maneuver: MANEUVER, exit: EXIT, bearing_after: BEARING_AFTER, count: FIELD_COUNT,
});
// What a list of a step's values holds as its maneuver when the maneuver was a record (its
// fields are in the list).
export const MANEUVER_READ = Object.freeze({});

// The fields of a step, each read by its name.
function readFields(step, v) {
  v[0] = undefined;
  v[1] = undefined;
  v[2] = step.name;
  v[3] = step.ref;
  v[4] = step.pronunciation;
  v[5] = step.destinations;
  v[6] = step.exits;
  v[7] = step.rotary_name;
  v[8] = step.rotary_pronunciation;
  v[9] = step.mode;
  v[10] = step.driving_side;
  v[DISTANCE] = step.distance;
  v[INTERSECTIONS] = step.intersections;
  v[MANEUVER] = step.maneuver;
}

function readManeuver(maneuver, v) {
  v[0] = maneuver.type;
  v[1] = maneuver.modifier;
  v[EXIT] = maneuver.exit;
  v[BEARING_AFTER] = maneuver.bearing_after;
}

// Texts handed to the adapter before, kept as UTF-8 in WebAssembly memory of their own: the
// words of the route format (types, modifiers, modes) and the names of a route come back
// with every step and every announcement. Found by the text itself; emptied, when full, at
// the start of a call, so that no step written during a call loses its texts.
const CACHED_TEXT = 64;  // units; longer texts are written each time
const CACHE_ENTRIES = 1024;

class Utf8Cache {
  constructor(start, size) {
    this.start = start;
    this.end = start + size;
    this.used = start;
    this.index = new Map();
    this.address = new Uint32Array(CACHE_ENTRIES);
    this.length = new Uint32Array(CACHE_ENTRIES);
    this.full = false;
  }

  newCall() {
    if (!this.full) return;
    this.index.clear();
    this.used = this.start;
    this.full = false;
  }

  // The entry of `value` (at most CACHED_TEXT units), written now if new; -1 when full.
  entry(value, u8) {
    const known = this.index.get(value);
    if (known !== undefined) return known;
    const n = this.index.size;
    if (this.full || n === CACHE_ENTRIES || this.used + 3 * value.length > this.end) {
      this.full = true;
      return -1;
    }
    const end = encodeUtf8(value, value.length, u8, this.used);
    this.address[n] = this.used;
    this.length[n] = end - this.used;
    this.used = end;
    this.index.set(value, n);
    return n;
  }
}

// Writes steps as the adapter's Step records; a step that is not one throws an InputError
// naming it. `pathOf(i)` names the i-th step, called only for a message. `cacheStart` and
// `cacheSize` are WebAssembly memory the writer keeps texts in across calls.
export class StepWriter {
  constructor(layout, host, alloc, cacheStart, cacheSize) {
    const f = layout.Step.byName;
    const places = layout.Step.fields.map((field) => field.source);
    const known = [...STEP_TEXTS, ...STEP_OTHERS];
    if (places.length !== known.length || !known.every((place) => places.includes(place))) {
      throw new Error(`the Step record holds ${places.join(', ')}; the writer knows ${known.join(', ')}`);
    }
    const byPlace = Object.fromEntries(layout.Step.fields.map((field) => [field.source, field]));
    const texts = layout.Step.fields.filter((field) => field.kind === FieldKind.utf8).map((field) => field.source);
    if (texts.join() !== ['maneuver.type', 'maneuver.modifier', ...STEP_TEXTS].join()) {
      throw new Error(`the Step record's texts are ${texts.join(', ')}`);
    }
    if ((layout.Step.size & 7) !== 0 || (f.distance.offset & 7) !== 0) throw new Error('the Step layout has a double out of line');
    this.host = host;
    this.alloc = alloc;
    this.size = layout.Step.size;
    this.distance = byPlace.distance.offset;
    this.exit = byPlace['maneuver.exit'].offset;
    this.bearingAfter = byPlace['maneuver.bearing_after'].offset;
    this.lanes = byPlace['intersections[0].lanes[].valid'].offset;
    this.laneCount = byPlace['intersections[0].lanes'].offset;
    // The texts: the maneuver's type and modifier, then the step's own. readFields reads
    // the step's own by name: a step whose texts are their own names shows the order.
    this.textNames = ['maneuver.type', 'maneuver.modifier', ...STEP_TEXTS];
    const read = new Array(FIELD_COUNT);
    readFields(Object.fromEntries(STEP_TEXTS.map((json) => [json, json])), read);
    if (read.slice(2, TEXT_COUNT).join() !== STEP_TEXTS.join()) {
      throw new Error('the step\'s texts are read in another order than STEP_TEXTS names them');
    }
    this.textWords = this.textNames.map((place) => byPlace[place].offset >> 2);
    this.values = new Array(FIELD_COUNT);
    this.entries = new Int32Array(TEXT_COUNT);
    this.cache = new Utf8Cache(cacheStart, cacheSize);
  }

  // At the start of each call, before any step is written.
  newCall() {
    this.cache.newCall();
  }

  // One step on its own, named "step" in messages.
  write1(step) {
    const at = this.alloc(this.size, 8);
    this.writeStep(step, at, stepPath, 0);
    return at;
  }

  // One step on its own, given as the list of its values (StepField).
  write1Values(values) {
    const at = this.alloc(this.size, 8);
    this.writeValues(values, at, stepPath, 0);
    return at;
  }

  write(steps, pathOf) {
    const base = this.alloc(this.size * steps.length, 8);
    for (let i = 0; i < steps.length; ++i) this.writeStep(steps[i], base + i * this.size, pathOf, i);
    return base;
  }

  writeStep(step, at, pathOf, i) {
    if (!isObject(step)) throw new InputError(pathOf(i), `expected a route step {...}, found ${typeName(step)}`);
    const values = this.values;
    readFields(step, values);
    const maneuver = values[MANEUVER];
    if (!isObject(maneuver)) fail(pathOf, i, 'maneuver', `expected the step's maneuver {...}, found ${typeName(maneuver)}`);
    readManeuver(maneuver, values);
    this.writeValues(values, at, pathOf, i);
  }

  writeValues(values, at, pathOf, i) {
    if (!isObject(values[MANEUVER])) {
      fail(pathOf, i, 'maneuver', `expected the step's maneuver {...}, found ${typeName(values[MANEUVER])}`);
    }
    if (typeof values[0] !== 'string') {
      fail(pathOf, i, 'maneuver.type', `expected the maneuver type as a text, found ${typeName(values[0])}`);
    }
    // The texts first, checked: those of the cache found or kept there, the room the UTF-8
    // of the others needs at most.
    const h = this.host;
    const entries = this.entries;
    let room = 0;
    for (let k = 0; k < TEXT_COUNT; ++k) {
      const v = values[k];
      entries[k] = -1;
      if (v === undefined || v === null) continue;
      if (typeof v !== 'string') fail(pathOf, i, this.textNames[k], `expected a text "...", found ${typeName(v)}`);
      if (v.length === 0) continue;
      if (v.length <= CACHED_TEXT && (entries[k] = this.cache.entry(v, h.u8)) >= 0) continue;
      room += 3 * Math.min(v.length, LONGEST_TEXT);
    }
    const distance = values[DISTANCE];
    const metres = distance === undefined || distance === null ? 0 : number(distance, 0, Number.MAX_VALUE, false, pathOf, i, 'distance');
    const exit = values[EXIT];
    const exitNumber = exit === undefined || exit === null ? 0 : number(exit, 0, 2147483647, true, pathOf, i, 'maneuver.exit');
    const bearing = values[BEARING_AFTER];
    const heading = bearing === undefined || bearing === null ? -1
      : Math.round(number(bearing, 0, 360, false, pathOf, i, 'maneuver.bearing_after'));
    const lanes = lanesOf(values[INTERSECTIONS], pathOf, i);

    let w = room === 0 ? 0 : this.alloc(room, 1);
    const u32 = h.u32;
    u32.fill(0, at >> 2, (at + this.size) >> 2);
    h.f64[(at + this.distance) >> 3] = metres;
    h.i32[(at + this.exit) >> 2] = exitNumber;
    h.i32[(at + this.bearingAfter) >> 2] = heading;
    const u8 = h.u8;
    const words = this.textWords;
    const base = at >> 2;
    const cache = this.cache;
    for (let k = 0; k < TEXT_COUNT; ++k) {
      const entry = entries[k];
      if (entry >= 0) {
        u32[base + words[k]] = cache.address[entry];
        u32[base + words[k] + 1] = cache.length[entry];
        continue;
      }
      const v = values[k];
      if (v === undefined || v === null || v.length === 0) continue;
      const start = w;
      w = encodeUtf8(v, Math.min(v.length, LONGEST_TEXT), u8, w);
      u32[base + words[k]] = start;
      u32[base + words[k] + 1] = w - start;
    }
    if (lanes === null) return;
    const address = this.alloc(lanes.length, 1);
    for (let k = 0; k < lanes.length; ++k) h.u8[address + k] = lanes[k].valid ? 1 : 0;
    h.u32[(at + this.lanes) >> 2] = address;
    h.u32[(at + this.laneCount) >> 2] = lanes.length;
  }
}

// The lanes of the maneuver's intersection (the first of the step's), checked; null when none.
function lanesOf(intersections, pathOf, i) {
  if (intersections === undefined || intersections === null) return null;
  if (!Array.isArray(intersections)) fail(pathOf, i, 'intersections', `expected a list [...], found ${typeName(intersections)}`);
  const first = intersections[0];
  if (first === undefined) return null;
  if (!isObject(first)) fail(pathOf, i, 'intersections[0]', `expected an intersection {...}, found ${typeName(first)}`);
  const lanes = first.lanes;
  if (lanes === undefined || lanes === null) return null;
  if (!Array.isArray(lanes)) fail(pathOf, i, 'intersections[0].lanes', `expected a list [...], found ${typeName(lanes)}`);
  for (let k = 0; k < lanes.length; ++k) {
    const lane = lanes[k];
    if (!isObject(lane) || typeof lane.valid !== 'boolean') {
      fail(pathOf, i, `intersections[0].lanes[${k}]`, 'expected a lane {"indications": [...], "valid": true/false}');
    }
  }
  return lanes.length === 0 ? null : lanes;
}

function stepPath() {
  return 'step';
}

function fail(pathOf, i, field, message) {
  throw new InputError(member(pathOf(i), field), message);
}

// A number within [low, high] (whole when asked); the field is named only in a message.
function number(value, low, high, whole, pathOf, i, field) {
  if (typeof value !== 'number' || !Number.isFinite(value) || (whole && !Number.isInteger(value))) {
    fail(pathOf, i, field, `expected ${whole ? 'a whole number' : 'a number'}, found ${typeName(value)}`);
  }
  if (value < low || value > high) fail(pathOf, i, field, `value ${value} is out of range: ${low} to ${high}`);
  return value;
}
