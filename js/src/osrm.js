// OSRM route JSON (already parsed) as the adapter's plain step data in WebAssembly memory:
// which part of a response was given, every field guidance reads checked for its type, texts
// as UTF-8. Fields that guidance does not read (geometry, weights, ...) are left alone.
import { InputError, isObject, member, typeName } from './records.js';
import { FieldKind } from './layout.js';

// A text longer than this is cut before it is handed over: no field of a record holds more,
// and the adapter still sees that it had to cut.
const LONGEST_TEXT = 2048;

const STEP_TEXTS = [
  ['name', 'name'], ['ref', 'ref'], ['pronunciation', 'pronunciation'], ['destinations', 'destinations'],
  ['exits', 'exits'], ['rotary_name', 'rotaryName'], ['rotary_pronunciation', 'rotaryPronunciation'],
  ['mode', 'mode'], ['driving_side', 'drivingSide'],
];

function optionalText(value, path) {
  if (value === undefined || value === null) return '';
  if (typeof value !== 'string') throw new InputError(path, `expected a text "...", found ${typeName(value)}`);
  return value;
}

function optionalNumber(value, path, low, high, whole) {
  if (value === undefined || value === null) return undefined;
  if (typeof value !== 'number' || !Number.isFinite(value) || (whole && !Number.isInteger(value))) {
    throw new InputError(path, `expected ${whole ? 'a whole number' : 'a number'}, found ${typeName(value)}`);
  }
  if (value < low || value > high) throw new InputError(path, `value ${value} is out of range: ${low} to ${high}`);
  return value;
}

// The step's fields guidance reads, checked: { distance, type, modifier, exit, ..., lanes }.
export function readStep(step, path) {
  if (!isObject(step)) throw new InputError(path, `expected a route step {...}, found ${typeName(step)}`);
  const maneuver = step.maneuver;
  const at = member(path, 'maneuver');
  if (!isObject(maneuver)) throw new InputError(at, `expected the step's maneuver {...}, found ${typeName(maneuver)}`);
  if (typeof maneuver.type !== 'string') {
    throw new InputError(member(at, 'type'), `expected the maneuver type as a text, found ${typeName(maneuver.type)}`);
  }
  const out = {
    distance: optionalNumber(step.distance, member(path, 'distance'), 0, Number.MAX_VALUE, false) ?? 0,
    type: maneuver.type,
    modifier: optionalText(maneuver.modifier, member(at, 'modifier')),
    exit: optionalNumber(maneuver.exit, member(at, 'exit'), 0, 2147483647, true) ?? 0,
    bearingAfter: optionalNumber(maneuver.bearing_after, member(at, 'bearing_after'), 0, 360, false) ?? -1,
    lanes: [],
  };
  for (const [json, field] of STEP_TEXTS) out[field] = optionalText(step[json], member(path, json));
  const intersections = step.intersections;
  if (intersections !== undefined && intersections !== null) {
    const where = member(path, 'intersections');
    if (!Array.isArray(intersections)) throw new InputError(where, `expected a list [...], found ${typeName(intersections)}`);
    const first = intersections[0];
    if (first !== undefined) {
      if (!isObject(first)) throw new InputError(`${where}[0]`, `expected an intersection {...}, found ${typeName(first)}`);
      const lanes = first.lanes;
      const lanesAt = `${where}[0].lanes`;
      if (lanes !== undefined && lanes !== null) {
        if (!Array.isArray(lanes)) throw new InputError(lanesAt, `expected a list [...], found ${typeName(lanes)}`);
        lanes.forEach((lane, i) => {
          if (!isObject(lane) || typeof lane.valid !== 'boolean') {
            throw new InputError(`${lanesAt}[${i}]`, 'expected a lane {"indications": [...], "valid": true/false}');
          }
          out.lanes.push(lane.valid ? 1 : 0);
        });
      }
    }
  }
  return out;
}

// What a value given as a route is: a response, a route, a leg, a step or a list of steps;
// as legs of checked steps: [{ steps, path }].
export function readLegs(value, path = '') {
  if (Array.isArray(value)) {
    return [{ steps: value.map((s, i) => readStep(s, `${path}[${i}]`)), path }];
  }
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
    return [{ steps: value.steps.map((s, i) => readStep(s, `${member(path, 'steps')}[${i}]`)), path }];
  }
  return [{ steps: [readStep(value, path)], path }];
}

// Writes checked steps as the adapter's Step records, texts in UTF-8; returns their address.
export function writeSteps(steps, layout, host, alloc) {
  const struct = layout.Step;
  const f = struct.byName;
  const base = alloc(struct.size * steps.length, 8);
  const encoder = writeSteps.encoder ?? (writeSteps.encoder = new TextEncoder());
  steps.forEach((step, i) => {
    const at = base + i * struct.size;
    host.u8.fill(0, at, at + struct.size);
    host.data.setFloat64(at + f.distance.offset, step.distance, true);
    host.i32[(at + f.exit.offset) >> 2] = step.exit;
    host.i32[(at + f.bearingAfter.offset) >> 2] = Math.round(step.bearingAfter);
    for (const field of ['type', 'modifier', 'name', 'ref', 'pronunciation', 'destinations', 'exits',
      'rotaryName', 'rotaryPronunciation', 'mode', 'drivingSide']) {
      let value = step[field];
      if (value.length === 0) continue;
      if (value.length > LONGEST_TEXT) value = value.slice(0, LONGEST_TEXT);
      const address = alloc(3 * value.length, 1);
      const { written } = encoder.encodeInto(value, host.u8.subarray(address, address + 3 * value.length));
      const w = (at + f[field].offset) >> 2;
      host.u32[w] = address;
      host.u32[w + 1] = written;
    }
    if (step.lanes.length > 0) {
      const lanes = alloc(step.lanes.length, 1);
      host.u8.set(step.lanes, lanes);
      host.u32[(at + f.lanes.offset) >> 2] = lanes;
      host.u32[(at + f.laneCount.offset) >> 2] = step.lanes.length;
    }
  });
  return base;
}

// The kind of each Text field, checked once against the layout.
export function checkStepLayout(layout) {
  for (const [, field] of STEP_TEXTS) {
    if (layout.Step.byName[field]?.kind !== FieldKind.utf8) throw new Error(`the Step layout has no text ${field}`);
  }
}
