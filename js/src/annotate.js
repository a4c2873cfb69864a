// A route service response made ready to drive: every step's voiceInstructions and
// bannerInstructions, written by the WebAssembly build's navigation entry (the same C++ that
// the command-line tool runs), and each route's voiceLocale. This file only marshals: it
// writes the steps and the settings into WebAssembly memory, calls the entry once per leg
// and takes the JSON it answers.
import { InputError, isObject, member, shown, typeName } from './records.js';
import { cString } from './layout.js';

const ANNOTATE_OPTIONS = ['units', 'voice', 'chainWithin', 'chainedSteps', 'announcements'];
const FAILED = 0xffffffff;
const UTF8_IN = new TextEncoder();
const UTF8_OUT = new TextDecoder();

// What the entry tells of itself, read once per instance: the offsets of the request and
// of the step fields the step writer leaves zero, the names of the placement numbers, the
// lane indications by bit.
function navigationLayout(finnish) {
  if (finnish.navigation) return finnish.navigation;
  const e = finnish.exports;
  const h = finnish.mem;
  const names = ['requestSize', 'placement', 'chainWithinMetres', 'lanesFromMetres', 'units', 'chainedSteps',
    'ttsVoice', 'finalLeg', 'waypointName', 'waypointSize', 'stepSize', 'stepDuration', 'stepLaneIndications',
    'stepLaneCount'];
  const table = e.navigation_offsets();
  const offsets = Object.fromEntries(names.map((name, i) => [name, h.data.getUint32(table + 4 * i, true)]));
  if (offsets.stepSize !== finnish.layout.Step.size) throw new Error('the navigation entry sees another Step than the layout');
  const placement = [];
  for (let i = 0, at; (at = e.navigation_placement_name(i)) !== 0; ++i) placement.push(cString(h.u8, at));
  const lanes = new Map();
  for (let i = 0, at; (at = e.navigation_lane_indication(i)) !== 0; ++i) lanes.set(cString(h.u8, at), 1 << i);
  finnish.navigation = Object.freeze({ offsets, placement, lanes });
  return finnish.navigation;
}

// The options, checked: { units, voice, chainWithin, chainedSteps, announcements: { farSeconds, ..., lanesFromMetres } }.
function readAnnotateOptions(options, layout) {
  const o = { units: 0, tts: true, chainWithin: undefined, chainedSteps: undefined, rule: {} };
  if (options === undefined) return o;
  if (!isObject(options)) throw new InputError('options', `expected an object {...}, found ${typeName(options)}`);
  for (const key of Object.keys(options)) {
    const v = options[key];
    const path = member('options', key);
    if (!ANNOTATE_OPTIONS.includes(key)) {
      throw new InputError(path, `unknown field "${key}" (fields here: ${ANNOTATE_OPTIONS.join(', ')})`);
    }
    if (v === undefined) continue;
    switch (key) {
      case 'units':
        if (v !== 'metric' && v !== 'imperial') throw new InputError(path, `takes "metric" or "imperial", not ${shown(v)}`);
        o.units = v === 'imperial' ? 1 : 0;
        break;
      case 'voice':
        if (v !== 'tts' && v !== 'recorded') throw new InputError(path, `takes "tts" or "recorded", not ${shown(v)}`);
        o.tts = v === 'tts';
        break;
      case 'chainWithin':
        o.chainWithin = metres(v, path);
        break;
      case 'chainedSteps':
        if (!Number.isInteger(v) || v < 0 || v > 3) throw new InputError(path, `takes a whole number 0 to 3, not ${shown(v)}`);
        o.chainedSteps = v;
        break;
      case 'announcements': {
        const allowed = [...layout.placement, 'lanesFromMetres'];
        if (!isObject(v)) throw new InputError(path, `expected an object {...}, found ${typeName(v)}`);
        for (const name of Object.keys(v)) {
          if (!allowed.includes(name)) {
            throw new InputError(member(path, name), `unknown field "${name}" (fields here: ${allowed.join(', ')})`);
          }
          if (v[name] !== undefined) o.rule[name] = metres(v[name], member(path, name), name === 'defaultSpeed');
        }
        break;
      }
    }
  }
  return o;
}

// A number of metres or seconds: finite, not negative (a speed above zero).
function metres(v, path, positive = false) {
  if (typeof v !== 'number' || !Number.isFinite(v) || v < 0 || (positive && v === 0) || v > 1e9) {
    throw new InputError(path, `takes a number ${positive ? 'above 0' : '0 or more'} (up to 1e9), not ${shown(v)}`);
  }
  return v;
}

// A field of the caller's value, its own only: nothing inherited (a polluted prototype) is
// read, and a list's first item only when it has one.
const own = (o, key) => (Object.hasOwn(o, key) ? o[key] : undefined);
const first = (list) => (Array.isArray(list) && list.length > 0 ? list[0] : undefined);

// The routes of the value (as read) beside those of its copy: a response's routes, a route,
// or a leg as a route of one leg.
function routesOf(value, copy) {
  if (!isObject(value)) throw new InputError('', `expected an OSRM response, route or leg {...}, found ${typeName(value)}`);
  if (Object.hasOwn(value, 'routes') || Object.hasOwn(value, 'code')) {
    const code = own(value, 'code');
    if (code !== undefined && code !== 'Ok') throw new InputError('code', `the route service answered ${JSON.stringify(code)}`);
    const routes = own(value, 'routes');
    if (!Array.isArray(routes)) throw new InputError('routes', `expected a list [...], found ${typeName(routes)}`);
    const waypoints = own(value, 'waypoints');
    return routes.map((route, i) => ({ route, copy: copy.routes[i], path: `routes[${i}]`, waypoints }));
  }
  if (Object.hasOwn(value, 'legs')) return [{ route: value, copy, path: '' }];
  if (Object.hasOwn(value, 'steps')) return [{ route: { legs: [value] }, copy: { legs: [copy] }, path: '', leg: true }];
  throw new InputError('', 'expected an OSRM response {"routes": ...}, a route {"legs": ...} or a leg {"steps": ...}');
}

// The name of waypoint i, or undefined.
function waypointName(waypoints, i) {
  if (!Array.isArray(waypoints) || i >= waypoints.length || !isObject(waypoints[i])) return undefined;
  const name = own(waypoints[i], 'name');
  return typeof name === 'string' ? name : undefined;
}

function numberField(step, key, path) {
  const v = own(step, key);
  if (v === undefined || v === null) return 0;
  if (typeof v !== 'number' || !Number.isFinite(v) || v < 0) {
    throw new InputError(member(path, key), `expected a number 0 or more, found ${typeName(v)}`);
  }
  return v;
}

// The lanes' indications of the step's maneuver as bit masks, or null without lanes.
function laneIndications(step, path, bits) {
  const intersection = first(own(step, 'intersections'));
  const lanes = isObject(intersection) ? own(intersection, 'lanes') : undefined;
  if (!Array.isArray(lanes) || lanes.length === 0) return null;
  return lanes.map((lane, k) => {
    const list = isObject(lane) ? own(lane, 'indications') : undefined;
    if (list === undefined || list === null) return 0;
    const where = `${path}.intersections[0].lanes[${k}].indications`;
    if (!Array.isArray(list)) throw new InputError(where, `expected a list of texts, found ${typeName(list)}`);
    return list.reduce((mask, word, j) => {
      if (typeof word !== 'string') throw new InputError(`${where}[${j}]`, `expected a text, found ${typeName(word)}`);
      return mask | (bits.get(word) ?? 0);
    }, 0);
  });
}

// One leg's steps annotated by the entry: one { voiceInstructions, bannerInstructions } per step.
function annotateLeg(finnish, layout, o, steps, legPath, finalLeg, waypointName) {
  const e = finnish.exports;
  const h = finnish.mem;
  const off = layout.offsets;
  finnish.top = finnish.callBase;
  finnish.steps.newCall();
  const pathOf = (i) => `${member(legPath, 'steps')}[${i}]`;
  const base = finnish.steps.write(steps, pathOf);
  steps.forEach((step, i) => {
    const at = base + i * off.stepSize;
    h.f64[(at + off.stepDuration) >> 3] = numberField(step, 'duration', pathOf(i));
    const masks = laneIndications(step, pathOf(i), layout.lanes);
    if (masks === null || masks.length !== h.u32[(at + off.stepLaneCount) >> 2]) return;
    const address = finnish.alloc(2 * masks.length, 2);
    masks.forEach((mask, k) => { h.u16[(address >> 1) + k] = mask; });
    h.u32[(at + off.stepLaneIndications) >> 2] = address;
  });

  const request = finnish.alloc(off.requestSize, 8);
  e.navigation_defaults(request);
  layout.placement.forEach((name, i) => {
    if (o.rule[name] !== undefined) h.f64[(request + off.placement) / 8 + i] = o.rule[name];
  });
  if (o.rule.lanesFromMetres !== undefined) h.f64[(request + off.lanesFromMetres) >> 3] = o.rule.lanesFromMetres;
  if (o.chainWithin !== undefined) h.f64[(request + off.chainWithinMetres) >> 3] = o.chainWithin;
  if (o.chainedSteps !== undefined) h.u32[(request + off.chainedSteps) >> 2] = o.chainedSteps;
  h.u32[(request + off.units) >> 2] = o.units;
  h.u32[(request + off.ttsVoice) >> 2] = o.tts ? 1 : 0;
  h.u32[(request + off.finalLeg) >> 2] = finalLeg ? 1 : 0;
  if (waypointName) {
    const bytes = UTF8_IN.encode(waypointName);
    const address = finnish.alloc(bytes.length, 1);
    h.u8.set(bytes, address);
    h.u32[(request + off.waypointName) >> 2] = address;
    h.u32[(request + off.waypointSize) >> 2] = bytes.length;
  }

  let capacity = 4096 * Math.max(1, steps.length);
  for (;;) {
    const out = finnish.alloc(capacity, 1);
    const size = e.navigation_annotate_leg(base, steps.length, request, out, capacity) >>> 0;
    if (size === FAILED) throw new Error(`the module could not speak a step of ${legPath || 'the leg'}`);
    if (size < capacity) return JSON.parse(UTF8_OUT.decode(h.u8.subarray(out, out + size)));
    capacity = size + 1;
  }
}

// The value as JSON data of ordinary objects and lists, for the copy handed back: the
// package's reading of the caller's value has already bounded it and cut its cycles; what
// JSON cannot hold (a function, a number that is not finite, undefined in a list) is refused.
function ordinary(v, path) {
  switch (typeof v) {
    case 'string':
    case 'boolean':
      return v;
    case 'number':
      if (!Number.isFinite(v)) throw new InputError(path, `expected JSON data, found ${typeName(v)}`);
      return v;
    case 'object':
      if (v === null) return v;
      if (Array.isArray(v)) {
        return v.map((item, i) => {
          if (item === undefined) throw new InputError(`${path}[${i}]`, 'expected JSON data, found undefined');
          return ordinary(item, `${path}[${i}]`);
        });
      }
      {
        const out = {};
        for (const key of Object.keys(v)) {
          if (v[key] !== undefined) out[key] = ordinary(v[key], member(path, key));
        }
        return out;
      }
    default:
      throw new InputError(path, `expected JSON data, found ${typeName(v)}`);
  }
}

// annotate(response, options): a copy of the response with the two arrays on every step
// (replacing any the engine wrote) and "voiceLocale": "fi" on every route.
export function annotateResponse(finnish, response, options) {
  const layout = navigationLayout(finnish);
  const o = readAnnotateOptions(options, layout);
  const copy = ordinary(response, '');
  try {
    for (const { route, copy: routeCopy, path, waypoints, leg } of routesOf(response, copy)) {
      if (!isObject(route)) throw new InputError(path, `expected a route {...}, found ${typeName(route)}`);
      const legs = own(route, 'legs');
      if (!Array.isArray(legs)) throw new InputError(member(path, 'legs'), `expected a list [...], found ${typeName(legs)}`);
      legs.forEach((l, i) => {
        const legPath = leg ? '' : `${member(path, 'legs')}[${i}]`;
        const steps = isObject(l) ? own(l, 'steps') : undefined;
        if (!Array.isArray(steps)) throw new InputError(legPath, 'expected a leg {"steps": [...]}');
        const arrays = annotateLeg(finnish, layout, o, steps, legPath, i === legs.length - 1, waypointName(waypoints, i + 1));
        routeCopy.legs[i].steps.forEach((step, k) => {
          step.voiceInstructions = arrays[k].voiceInstructions;
          step.bannerInstructions = arrays[k].bannerInstructions;
        });
      });
      if (!leg) routeCopy.voiceLocale = 'fi';
    }
  } finally {
    // The entry bound the module to the host core's table; the package's own again.
    finnish.exports.finnish_bind();
  }
  return copy;
}
