// How the package reads its callers' values: once, before anything is written into
// WebAssembly memory, into plain data of its own (objects without a prototype, dense lists,
// primitives), so that what is checked is what is written. Only own properties count, every
// property and list item is read once (a getter or a Proxy is asked once), holes and cycles
// are refused, and nesting, list lengths, steps and texts are bounded before they are read.
// Whatever a caller's getter or Proxy throws while being read becomes an InputError naming
// the field. The entry points of an instance (inputGate) read their arguments here, refuse a
// call made while the instance is answering another (from a caller's negligible function),
// and never let a caller's exception pass through WebAssembly frames.
import { InputError, member } from './records.js';

export const InputLimits = Object.freeze({
  depth: 32,              // lists and objects nested in one argument, as the tool's files
  records: 16,            // guidance records spoken as one utterance
  steps: 100000,          // route steps in one call, over every leg
  listItems: 100000,      // items of any other list
  values: 1 << 22,        // fields and list items read in one call
  textUnits: 1 << 24,     // UTF-16 units of all the texts of one call
});

const ROUTE_WHAT = 'an OSRM response, route, leg, step or list of steps';
const PLAIN_WHAT = 'plain data (an object {...}, a list [...], a text, a number or true/false)';

// The objects of the package's copies: nothing inherited (their prototype has none, so a
// polluted Object.prototype is not seen through them), and quick to make.
function PlainCopy() {}
PlainCopy.prototype = Object.create(null);

// The copies of a step and of its parts have every field, in one order, so that each is read
// from them at one place in each object.
function StepCopy() {
  this.maneuver = undefined;
  this.distance = undefined;
  this.name = undefined;
  this.ref = undefined;
  this.pronunciation = undefined;
  this.destinations = undefined;
  this.exits = undefined;
  this.rotary_name = undefined;
  this.rotary_pronunciation = undefined;
  this.mode = undefined;
  this.driving_side = undefined;
  this.intersections = undefined;
}
StepCopy.prototype = PlainCopy.prototype;

function IntersectionCopy() {
  this.lanes = undefined;
}
IntersectionCopy.prototype = PlainCopy.prototype;

function LaneCopy() {
  this.valid = undefined;
}
LaneCopy.prototype = PlainCopy.prototype;

function ManeuverCopy() {
  this.type = undefined;
  this.modifier = undefined;
  this.exit = undefined;
  this.bearing_after = undefined;
}
ManeuverCopy.prototype = PlainCopy.prototype;

// Whether v (an object) is a record given as an object of the caller's own: made by
// {...}, JSON.parse or Object.create(null), in this realm or another. A Date, a Map, a
// RegExp or an instance of a class is not.
function isPlain(v) {
  const proto = Object.getPrototypeOf(v);
  return proto === Object.prototype || proto === null || Object.getPrototypeOf(proto) === null;
}

// What a value that is not plain data is, for a message: "a Date", "an instance of Car".
function kindOf(v) {
  if (typeof v === 'bigint') return `a BigInt (${v}n)`;
  if (typeof v === 'symbol') return 'a Symbol';
  const tag = Object.prototype.toString.call(v).slice(8, -1);
  if (tag !== 'Object' && tag !== '') return `${/^[AEIOU]/.test(tag) ? 'an' : 'a'} ${tag}`;
  const proto = Object.getPrototypeOf(v);
  const constructor = proto === null ? undefined : Object.getOwnPropertyDescriptor(proto, 'constructor')?.value;
  const given = typeof constructor === 'function' ? Object.getOwnPropertyDescriptor(constructor, 'name')?.value : '';
  return typeof given === 'string' && given !== '' ? `an instance of ${given}` : 'an object of a class';
}

const hasOwn = Object.prototype.hasOwnProperty;

// How the items of a list, or the fields of an object, are read.
const PLAIN = 0;
const REQUEST = 1;
const LEG = 2;
const STEP = 3;
const FILE = 4;  // the fields of { title, note, requests }

const tooManySteps = () => `the route holds more than ${InputLimits.steps} steps; a call takes at most that many`;

// What a function given where no function is taken is kept as: nothing of the caller's is
// carried past reading but its own negligible function, which is guarded.
function notTaken() {}

// One call's reading: the budgets of values and text units, the objects and lists being
// read (for cycles and depth), where it is (the path's parts, made a text only for a
// message) and the failure it threw itself.
class Reader {
  constructor(gate) {
    this.gate = gate;
    this.values = 0;
    this.units = 0;
    this.stepCount = 0;
    this.open = [];
    this.depth = 0;
    this.base = '';
    this.trail = [];
    this.failure = null;
    this.thrown = false;
    this.exception = undefined;
  }

  // The path of the value being read: "legs[0].steps[3].maneuver".
  path() {
    let path = this.base;
    for (const part of this.trail) path = typeof part === 'number' ? `${path}[${part}]` : member(path, part);
    return path;
  }

  fail(message) {
    this.failure = new InputError(this.path(), message);
    throw this.failure;
  }

  // read(value) with the failures of a caller's getter or Proxy told as InputErrors
  // naming the field.
  run(base, read, value) {
    this.base = base;
    try {
      return read.call(this, value);
    } catch (error) {
      if (error === this.failure) throw error;
      const told = error instanceof Error ? `${error.name}: ${error.message}` : String(error);
      const wrapped = new InputError(this.path(), `the value could not be read (${told})`);
      wrapped.cause = error;
      throw wrapped;
    }
  }

  spend(n) {
    this.values += n;
    if (this.values > InputLimits.values) this.fail(`the call holds more than ${InputLimits.values} values; a call reads at most that many`);
  }

  // A value that should be a text, a number or true/false, as itself; anything else is kept
  // as what it is for the reader of the record to refuse (a list as an empty list, a plain
  // object as an empty object), so that nothing of the caller's is read twice.
  scalar(v, what) {
    switch (typeof v) {
      case 'string':
        this.units += v.length;
        if (this.units > InputLimits.textUnits) {
          this.fail(`the texts of the call hold more than ${InputLimits.textUnits} characters together; that is the most a call takes`);
        }
        return v;
      case 'bigint':
      case 'symbol':
        return this.fail(`expected ${what}, found ${kindOf(v)}`);
      case 'object':
        if (v === null) return v;
        if (Array.isArray(v)) return [];
        if (!isPlain(v)) this.fail(`expected ${what}, found ${kindOf(v)}`);
        return new PlainCopy();
      case 'function':
        return notTaken;
      default:
        return v;  // numbers, true/false and undefined are judged where they are used
    }
  }

  // Whether v should be read as an object (`what` in a message): a plain object is; a
  // value of another kind is left to scalar(); any other object is refused.
  isRecord(v, what) {
    if (typeof v !== 'object' || v === null || Array.isArray(v)) return false;
    if (!isPlain(v)) this.fail(`expected ${what}, found ${kindOf(v)}`);
    return true;
  }

  isList(v) {
    return typeof v === 'object' && v !== null && Array.isArray(v);
  }

  // Opens an object or a list for reading, no deeper than the limit, not inside itself and
  // within the call's values; returns where its parts go in the trail.
  enter(v) {
    if (this.open.includes(v)) this.fail('the value holds itself (a cycle): lists and objects must be trees');
    this.open.push(v);
    return this.descend();
  }

  leave() {
    this.open.pop();
    this.ascend();
  }

  // Opens an object read by its named fields alone, none of which is read further as an
  // object of its own kind (a step, a maneuver, a lane), so that it cannot hold itself:
  // only its depth counts.
  descend() {
    if (this.depth === InputLimits.depth) this.fail(`lists and objects nested more than ${InputLimits.depth} deep; that is the most a call reads`);
    if (this.values > InputLimits.values) this.spend(0);
    this.depth += 1;
    return this.trail.push(undefined) - 1;
  }

  ascend() {
    this.depth -= 1;
    this.trail.pop();
  }

  // Own field `key` of `object`, read once; undefined when it is not there or inherited.
  field(object, key, at) {
    this.trail[at] = key;
    const v = object[key];
    if (v === undefined || !hasOwn.call(object, key)) return undefined;
    this.values += 1;
    return v;
  }

  // The length of a list, read once: a count of at most `limit` (`tooLong` says so for a list of n).
  lengthOf(list, limit, tooLong) {
    const length = list.length;
    if (typeof length !== 'number' || !Number.isInteger(length) || length < 0) this.fail(`a list whose length is not a count (${String(length)})`);
    if (length > limit) this.fail(tooLong ? tooLong(length) : `a list of ${length} items; a list holds at most ${limit}`);
    return length;
  }

  // The items of a list, each read once as `kind`, holes refused; at most `limit` (`tooLong`
  // says so for a list of n).
  items(list, kind, limit, tooLong) {
    const length = this.lengthOf(list, limit, tooLong);
    if (kind === STEP) {
      if (length > InputLimits.steps - this.stepCount) this.fail(tooManySteps());
      this.stepCount += length;
    }
    this.spend(length);
    const at = this.enter(list);
    const out = new Array(length);
    const trail = this.trail;
    for (let i = 0; i < length; ++i) {
      trail[at] = i;
      if (!hasOwn.call(list, i)) this.fail(`a hole in the list: nothing at index ${i}`);
      out[i] = this.item(kind, list[i]);
    }
    this.leave();
    return out;
  }

  item(kind, v) {
    switch (kind) {
      case PLAIN: return this.plain(v);
      case REQUEST: return this.request(v);
      case LEG: return this.route(v);
      default: return this.step(v);
    }
  }

  // The only item of a list that is read (a response's first route): a list of that item
  // alone, or an empty one.
  first(list, read) {
    if (list.length === 0) return [];
    const at = this.enter(list);
    this.trail[at] = 0;
    if (!hasOwn.call(list, 0)) this.fail('a hole in the list: nothing at index 0');
    this.spend(1);
    const out = [read.call(this, list[0])];
    this.leave();
    return out;
  }

  // Every own enumerable field of a plain object, each read once, into an object of our own.
  fields(object, kind) {
    const keys = Object.keys(object);
    this.spend(keys.length);
    const at = this.enter(object);
    const out = new PlainCopy();
    const trail = this.trail;
    for (const key of keys) {
      trail[at] = key;
      const v = object[key];
      if (kind === PLAIN) out[key] = this.plain(v);
      else if (kind === REQUEST) out[key] = key === 'guidance' ? this.records(v) : this.plain(v);
      else out[key] = key === 'requests' && this.isList(v) ? this.items(v, REQUEST, InputLimits.listItems, null) : this.plain(v);
    }
    this.leave();
    return out;
  }

  // Any value of a record or a request: objects and lists copied whole.
  plain(v) {
    if (this.isList(v)) return this.items(v, PLAIN, InputLimits.listItems, null);
    return this.isRecord(v, PLAIN_WHAT) ? this.fields(v, PLAIN) : this.scalar(v, PLAIN_WHAT);
  }

  // One record or a list of them, at most as many as one utterance takes.
  records(v) {
    if (!this.isList(v)) return this.plain(v);
    return this.items(v, PLAIN, InputLimits.records, (n) => `${n} records in one utterance; ${InputLimits.records} at most`);
  }

  // A request of a request file: its guidance records are bounded as one utterance.
  request(v) {
    return this.isRecord(v, PLAIN_WHAT) ? this.fields(v, REQUEST) : this.plain(v);
  }

  // A request file: a list of requests or { title, note, requests }.
  requestFile(v) {
    if (this.isList(v)) return this.items(v, REQUEST, InputLimits.listItems, null);
    return this.isRecord(v, PLAIN_WHAT) ? this.fields(v, FILE) : this.scalar(v, PLAIN_WHAT);
  }

  // What route() reads of a response, a route, a leg, a step or a list of steps: the fields
  // that tell them apart, the first route of a response, every leg and every step.
  route(v) {
    if (this.isList(v)) return this.stepList(v);
    if (!this.isRecord(v, ROUTE_WHAT)) return this.scalar(v, ROUTE_WHAT);
    const out = new PlainCopy();
    if (hasOwn.call(v, 'routes') || hasOwn.call(v, 'code')) {
      const at = this.enter(v);
      out.code = this.scalar(this.field(v, 'code', at), 'a text');
      out.message = this.scalar(this.field(v, 'message', at), 'a text');
      const routes = this.field(v, 'routes', at);
      out.routes = this.isList(routes) ? this.first(routes, this.route) : this.scalar(routes, 'a list [...] of routes');
    } else if (hasOwn.call(v, 'legs')) {
      const at = this.enter(v);
      const legs = this.field(v, 'legs', at);
      out.legs = this.isList(legs) ? this.items(legs, LEG, InputLimits.listItems, null) : this.scalar(legs, 'a list [...]');
    } else if (hasOwn.call(v, 'steps')) {
      const at = this.enter(v);
      const steps = this.field(v, 'steps', at);
      out.steps = this.isList(steps) ? this.stepList(steps) : this.scalar(steps, 'a list [...]');
    } else {
      return this.stepObject(v);
    }
    this.leave();
    return out;
  }

  stepList(list) {
    return this.items(list, STEP, InputLimits.steps, tooManySteps);
  }

  step(v) {
    return this.isRecord(v, 'a route step {...}') ? this.stepObject(v) : this.scalar(v, 'a route step {...}');
  }

  // The fields of a step that guidance reads; the rest (geometry, weights, ...) is not read.
  // Each is read by its name (quicker than by a key of a list), then checked to be its own.
  stepObject(s) {
    const at = this.descend();
    const t = this.trail;
    const out = new StepCopy();
    const text = 'a text "..."';
    let v;
    let n = 0;
    t[at] = 'maneuver';
    if ((v = s.maneuver) !== undefined && hasOwn.call(s, 'maneuver')) {
      ++n;
      const what = 'the step\'s maneuver {...}';
      out.maneuver = this.isRecord(v, what) ? this.maneuver(v) : this.scalar(v, what);
    }
    t[at] = 'distance';
    if ((v = s.distance) !== undefined && hasOwn.call(s, 'distance')) { out.distance = this.scalar(v, 'a number'); ++n; }
    t[at] = 'name';
    if ((v = s.name) !== undefined && hasOwn.call(s, 'name')) { out.name = this.scalar(v, text); ++n; }
    t[at] = 'ref';
    if ((v = s.ref) !== undefined && hasOwn.call(s, 'ref')) { out.ref = this.scalar(v, text); ++n; }
    t[at] = 'pronunciation';
    if ((v = s.pronunciation) !== undefined && hasOwn.call(s, 'pronunciation')) { out.pronunciation = this.scalar(v, text); ++n; }
    t[at] = 'destinations';
    if ((v = s.destinations) !== undefined && hasOwn.call(s, 'destinations')) { out.destinations = this.scalar(v, text); ++n; }
    t[at] = 'exits';
    if ((v = s.exits) !== undefined && hasOwn.call(s, 'exits')) { out.exits = this.scalar(v, text); ++n; }
    t[at] = 'rotary_name';
    if ((v = s.rotary_name) !== undefined && hasOwn.call(s, 'rotary_name')) { out.rotary_name = this.scalar(v, text); ++n; }
    t[at] = 'rotary_pronunciation';
    if ((v = s.rotary_pronunciation) !== undefined && hasOwn.call(s, 'rotary_pronunciation')) { out.rotary_pronunciation = this.scalar(v, text); ++n; }
    t[at] = 'mode';
    if ((v = s.mode) !== undefined && hasOwn.call(s, 'mode')) { out.mode = this.scalar(v, text); ++n; }
    t[at] = 'driving_side';
    if ((v = s.driving_side) !== undefined && hasOwn.call(s, 'driving_side')) { out.driving_side = this.scalar(v, text); ++n; }
    t[at] = 'intersections';
    if ((v = s.intersections) !== undefined && hasOwn.call(s, 'intersections')) {
      ++n;
      out.intersections = this.isList(v) ? this.intersections(v) : this.scalar(v, 'a list [...]');
    }
    this.values += n;
    this.ascend();
    return out;
  }

  maneuver(m) {
    const at = this.descend();
    const t = this.trail;
    const out = new ManeuverCopy();
    let v;
    let n = 0;
    t[at] = 'type';
    if ((v = m.type) !== undefined && hasOwn.call(m, 'type')) { out.type = this.scalar(v, 'a text "..."'); ++n; }
    t[at] = 'modifier';
    if ((v = m.modifier) !== undefined && hasOwn.call(m, 'modifier')) { out.modifier = this.scalar(v, 'a text "..."'); ++n; }
    t[at] = 'exit';
    if ((v = m.exit) !== undefined && hasOwn.call(m, 'exit')) { out.exit = this.scalar(v, 'a number'); ++n; }
    t[at] = 'bearing_after';
    if ((v = m.bearing_after) !== undefined && hasOwn.call(m, 'bearing_after')) { out.bearing_after = this.scalar(v, 'a number'); ++n; }
    this.values += n;
    this.ascend();
    return out;
  }

  // A step's intersections, of which only the first is read (for its lanes).
  intersections(list) {
    if (list.length === 0) return [];
    const at = this.descend();
    this.trail[at] = 0;
    if (!hasOwn.call(list, 0)) this.fail('a hole in the list: nothing at index 0');
    const first = list[0];
    this.values += 1;
    const what = 'an intersection {...}';
    let out;
    if (this.isRecord(first, what)) {
      const inner = this.descend();
      this.trail[inner] = 'lanes';
      out = new IntersectionCopy();
      const lanes = first.lanes;
      if (lanes !== undefined && hasOwn.call(first, 'lanes')) {
        this.values += 1;
        out.lanes = this.isList(lanes) ? this.lanes(lanes) : this.scalar(lanes, 'a list [...]');
      }
      this.ascend();
    } else {
      out = this.scalar(first, what);
    }
    this.ascend();
    return [out];
  }

  lanes(list) {
    const length = this.lengthOf(list, InputLimits.listItems, null);
    this.spend(length);
    const at = this.descend();
    const t = this.trail;
    const out = new Array(length);
    const what = 'a lane {"indications": [...], "valid": true/false}';
    for (let i = 0; i < length; ++i) {
      t[at] = i;
      if (!hasOwn.call(list, i)) this.fail(`a hole in the list: nothing at index ${i}`);
      const lane = list[i];
      if (!this.isRecord(lane, what)) {
        out[i] = this.scalar(lane, what);
        continue;
      }
      const inner = this.descend();
      t[inner] = 'valid';
      const copy = new LaneCopy();
      const valid = lane.valid;
      if (valid !== undefined && hasOwn.call(lane, 'valid')) copy.valid = this.scalar(valid, 'true or false');
      this.ascend();
      out[i] = copy;
    }
    this.ascend();
    return out;
  }

  // The options of a call; a negligible function is called through a guard that keeps the
  // caller's exception until the module has returned.
  options(v) {
    if (!this.isRecord(v, PLAIN_WHAT)) return this.plain(v);
    const keys = Object.keys(v);
    this.spend(keys.length);
    const at = this.descend();
    const t = this.trail;
    const out = new PlainCopy();
    for (let i = 0; i < keys.length; ++i) {
      const key = keys[i];
      t[at] = key;
      const x = v[key];
      if (typeof x === 'object' && x !== null) out[key] = this.plain(x);
      else if (typeof x === 'function' && key === 'negligible') out[key] = this.guardedNegligible(x);
      else out[key] = this.scalar(x, PLAIN_WHAT);
    }
    this.ascend();
    return out;
  }

  // The caller's function as the host calls it: its first exception is kept (and thrown
  // once the module has returned) and the calls after it answer "not negligible" unasked.
  guardedNegligible(rule) {
    const gate = this.gate;
    return (distance) => {
      if (this.thrown) return false;
      gate.inCaller = true;
      try {
        return rule(distance) ? true : false;
      } catch (exception) {
        this.thrown = true;
        this.exception = exception;
        return false;
      } finally {
        gate.inCaller = false;
      }
    };
  }
}

// How each entry point reads its arguments: the name of its value in messages, how it is
// read, and whether options follow.
const ENTRIES = {
  compile: ['step', Reader.prototype.step, true],
  route: ['', Reader.prototype.route, true],
  annotate: ['', Reader.prototype.plain, true],
  guidance: ['guidance', Reader.prototype.records, true],
  traffic: ['traffic', Reader.prototype.plain, true],
  alert: ['alert', Reader.prototype.plain, true],
  phrase: ['phrase', Reader.prototype.plain, false],
  country: ['country', Reader.prototype.plain, false],
  token: ['token', Reader.prototype.plain, false],
  characters: ['characters', Reader.prototype.plain, true],
  request: ['', Reader.prototype.request, true],
  requests: ['', Reader.prototype.requestFile, true],
};

// Makes the entry points of `engine` (its methods of the names above, which take plain
// data) read their arguments first, then answer. The engine's own calls of its entries,
// made while it answers, go straight through. A call made from inside a caller's negligible
// function throws an Error: the outer call goes on undisturbed, and throws it in turn if
// the function let it pass.
export function inputGate(engine) {
  const gate = { busy: false, inCaller: false };
  for (const [name, [base, readValue, takesOptions]] of Object.entries(ENTRIES)) {
    const answer = engine[name];
    Object.defineProperty(engine, name, {
      value(value, options) {
        if (gate.inCaller) {
          throw new Error(`finnish-guidance: ${name}() was called while the package is answering another call ` +
            '(from inside a negligible function); call it after that call has returned');
        }
        if (gate.busy) return answer.call(engine, value, options);
        const reader = new Reader(gate);
        const input = reader.run(base, readValue, value);
        const o = takesOptions && options !== undefined ? reader.run('options', Reader.prototype.options, options) : undefined;
        gate.busy = true;
        let result;
        try {
          result = takesOptions ? answer.call(engine, input, o) : answer.call(engine, input);
        } catch (error) {
          if (reader.thrown) throw reader.exception;
          throw error;
        } finally {
          gate.busy = false;
        }
        if (reader.thrown) throw reader.exception;
        if (name === 'route' && result.length === 0) throw new InputError('', 'the route holds no step');
        return result;
      },
      writable: true,
      configurable: true,
    });
  }
  return engine;
}
