// OSRM route JSON (already parsed) as the adapter's plain step data in WebAssembly memory:
// which part of a response was given, every field guidance reads checked for its type as it
// is written, texts as UTF-8. Fields that guidance does not read (geometry, weights, ...) are
// left alone.
import { InputError, isObject, member, typeName } from './records.js';
import { FieldKind } from './layout.js';

// A text longer than this is cut before it is handed over: no field of a record holds more,
// and the adapter still sees that it had to cut.
const LONGEST_TEXT = 2048;

// The step's texts: the JSON's name and the Step record's.
const STEP_TEXTS = [
  ['name', 'name'], ['ref', 'ref'], ['pronunciation', 'pronunciation'], ['destinations', 'destinations'],
  ['exits', 'exits'], ['rotary_name', 'rotaryName'], ['rotary_pronunciation', 'rotaryPronunciation'],
  ['mode', 'mode'], ['driving_side', 'drivingSide'],
];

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

// Writes steps as the adapter's Step records; a step that is not one throws an InputError
// naming it. `pathOf(i)` names the i-th step, called only for a message.
export class StepWriter {
  constructor(layout, host, alloc) {
    const f = layout.Step.byName;
    for (const [, field] of STEP_TEXTS) {
      if (f[field]?.kind !== FieldKind.utf8) throw new Error(`the Step layout has no text ${field}`);
    }
    this.host = host;
    this.alloc = alloc;
    this.size = layout.Step.size;
    this.distance = f.distance.offset;
    this.exit = f.exit.offset;
    this.bearingAfter = f.bearingAfter.offset;
    this.type = f.type.offset;
    this.modifier = f.modifier.offset;
    this.lanes = f.lanes.offset;
    this.laneCount = f.laneCount.offset;
    this.texts = STEP_TEXTS.map(([json, field]) => [json, f[field].offset]);
  }

  write(steps, pathOf) {
    const base = this.alloc(this.size * steps.length, 8);
    for (let i = 0; i < steps.length; ++i) this.writeStep(steps[i], base + i * this.size, pathOf, i);
    return base;
  }

  // A UTF-8 copy of `value` (a text, or absent) at the osrm::Text at `at`; `json` names the
  // field for a message.
  text(value, at, pathOf, i, json) {
    if (value === undefined || value === null || value === '') return;
    if (typeof value !== 'string') throw new InputError(member(pathOf(i), json), `expected a text "...", found ${typeName(value)}`);
    const n = Math.min(value.length, LONGEST_TEXT);
    const address = this.alloc(3 * n, 1);
    const u8 = this.host.u8;
    let w = address;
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
    const u32 = this.host.u32;
    u32[at >> 2] = address;
    u32[(at >> 2) + 1] = w - address;
  }

  writeStep(step, at, pathOf, i) {
    const h = this.host;
    if (!isObject(step)) throw new InputError(pathOf(i), `expected a route step {...}, found ${typeName(step)}`);
    const maneuver = step.maneuver;
    if (!isObject(maneuver)) fail(pathOf, i, 'maneuver', `expected the step's maneuver {...}, found ${typeName(maneuver)}`);
    if (typeof maneuver.type !== 'string') {
      fail(pathOf, i, 'maneuver.type', `expected the maneuver type as a text, found ${typeName(maneuver.type)}`);
    }
    const u32 = h.u32;
    for (let w = at >> 2, end = (at + this.size) >> 2; w < end; ++w) u32[w] = 0;
    const distance = step.distance;
    if (distance !== undefined && distance !== null) {
      h.data.setFloat64(at + this.distance, number(distance, 0, Number.MAX_VALUE, false, pathOf, i, 'distance'), true);
    }
    const exit = maneuver.exit;
    if (exit !== undefined && exit !== null) h.i32[(at + this.exit) >> 2] = number(exit, 0, 2147483647, true, pathOf, i, 'maneuver.exit');
    const bearing = maneuver.bearing_after;
    h.i32[(at + this.bearingAfter) >> 2] = bearing === undefined || bearing === null ? -1
      : Math.round(number(bearing, 0, 360, false, pathOf, i, 'maneuver.bearing_after'));
    this.text(maneuver.type, at + this.type, pathOf, i, 'maneuver.type');
    this.text(maneuver.modifier, at + this.modifier, pathOf, i, 'maneuver.modifier');
    const texts = this.texts;
    for (let k = 0; k < texts.length; ++k) this.text(step[texts[k][0]], at + texts[k][1], pathOf, i, texts[k][0]);
    const intersections = step.intersections;
    if (intersections === undefined || intersections === null) return;
    if (!Array.isArray(intersections)) fail(pathOf, i, 'intersections', `expected a list [...], found ${typeName(intersections)}`);
    const first = intersections[0];
    if (first === undefined) return;
    if (!isObject(first)) fail(pathOf, i, 'intersections[0]', `expected an intersection {...}, found ${typeName(first)}`);
    const lanes = first.lanes;
    if (lanes === undefined || lanes === null) return;
    if (!Array.isArray(lanes)) fail(pathOf, i, 'intersections[0].lanes', `expected a list [...], found ${typeName(lanes)}`);
    if (lanes.length === 0) return;
    const address = this.alloc(lanes.length, 1);
    for (let k = 0; k < lanes.length; ++k) {
      const lane = lanes[k];
      if (!isObject(lane) || typeof lane.valid !== 'boolean') {
        fail(pathOf, i, `intersections[0].lanes[${k}]`, 'expected a lane {"indications": [...], "valid": true/false}');
      }
      h.u8[address + k] = lane.valid ? 1 : 0;
    }
    h.u32[(at + this.lanes) >> 2] = address;
    h.u32[(at + this.laneCount) >> 2] = lanes.length;
  }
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
