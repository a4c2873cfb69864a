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
import { MANEUVER_READ, StepField } from './osrm.js';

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
    for (const part of this.trail) {
      if (part !== undefined) path = typeof part === 'number' ? `${path}[${part}]` : member(path, part);
    }
    return path;
  }

  fail(message) {
    this.failure = new InputError(this.path(), message);
    throw this.failure;
  }

  // read(value, into) with the failures of a caller's getter or Proxy told as InputErrors
  // naming the field.
  run(base, read, value, into) {
    this.base = base;
    try {
      return read.call(this, value, into);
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
  // Read as compile reads them (stepValues), then made a copy of the step.
  stepObject(s) {
    const v = this.stepValues(s, newValues());
    const F = StepField;
    const out = new StepCopy();
    if (v[F.maneuver] === MANEUVER_READ) {
      const maneuver = new ManeuverCopy();
      maneuver.type = v[F.type];
      maneuver.modifier = v[F.modifier];
      maneuver.exit = v[F.exit];
      maneuver.bearing_after = v[F.bearing_after];
      out.maneuver = maneuver;
    } else {
      out.maneuver = v[F.maneuver];
    }
    out.distance = v[F.distance];
    out.name = v[F.name];
    out.ref = v[F.ref];
    out.pronunciation = v[F.pronunciation];
    out.destinations = v[F.destinations];
    out.exits = v[F.exits];
    out.rotary_name = v[F.rotary_name];
    out.rotary_pronunciation = v[F.rotary_pronunciation];
    out.mode = v[F.mode];
    out.driving_side = v[F.driving_side];
    out.intersections = v[F.intersections];
    return out;
  }

  // compile's step: its fields read as a route's steps are, into the list `into`
  // (StepField) rather than into a copy; anything but a record as scalar() keeps it.
  compileStep(v, into) {
    return this.isRecord(v, 'a route step {...}') ? this.stepValues(v, into) : this.scalar(v, 'a route step {...}');
  }

  // The fields are found by a walk over the step's keys (much quicker than asking for each
  // by name: most are not there), each read once and kept only when it is the step's own
  // (a polluted Object.prototype adds nothing).
  stepValues(s, into) {
    const at = this.descend();
    const t = this.trail;
    const F = StepField;
    clearValues(into);
    let n = 0;
    for (const key in s) {
      let slot;
      switch (key) {
        case 'maneuver': slot = F.maneuver; break;
        case 'distance': slot = F.distance; break;
        case 'name': slot = F.name; break;
        case 'ref': slot = F.ref; break;
        case 'pronunciation': slot = F.pronunciation; break;
        case 'destinations': slot = F.destinations; break;
        case 'exits': slot = F.exits; break;
        case 'rotary_name': slot = F.rotary_name; break;
        case 'rotary_pronunciation': slot = F.rotary_pronunciation; break;
        case 'mode': slot = F.mode; break;
        case 'driving_side': slot = F.driving_side; break;
        case 'intersections': slot = F.intersections; break;
        default: continue;
      }
      t[at] = key;
      const v = s[key];
      if (v === undefined || !hasOwn.call(s, key)) continue;
      ++n;
      if (slot === F.maneuver) {
        const what = 'the step\'s maneuver {...}';
        if (this.isRecord(v, what)) {
          this.maneuverValues(v, into);
          into[slot] = MANEUVER_READ;
        } else {
          into[slot] = this.scalar(v, what);
        }
      } else if (slot === F.intersections) {
        into[slot] = this.isList(v) ? this.intersections(v) : this.scalar(v, 'a list [...]');
      } else {
        into[slot] = this.scalar(v, slot === F.distance ? 'a number' : 'a text "..."');
      }
    }
    this.values += n;
    this.ascend();
    return into;
  }

  maneuverValues(m, into) {
    const at = this.descend();
    const t = this.trail;
    let n = 0;
    for (const key in m) {
      let slot;
      switch (key) {
        case 'type': slot = StepField.type; break;
        case 'modifier': slot = StepField.modifier; break;
        case 'exit': slot = StepField.exit; break;
        case 'bearing_after': slot = StepField.bearing_after; break;
        default: continue;
      }
      t[at] = key;
      const v = m[key];
      if (v === undefined || !hasOwn.call(m, key)) continue;
      ++n;
      into[slot] = this.scalar(v, slot === StepField.exit || slot === StepField.bearing_after ? 'a number' : 'a text "..."');
    }
    this.values += n;
    this.ascend();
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
    const { keys, values } = this.optionValues(v);
    const out = new PlainCopy();
    for (let i = 0; i < keys.length; ++i) out[keys[i]] = values[i];
    return out;
  }

  // The same as keys and values (for the options the engine reads), not made an object.
  optionList(v) {
    return this.isRecord(v, PLAIN_WHAT) ? this.optionValues(v) : this.plain(v);
  }

  // Walked with for-in, whose reads of the fields it finds are much quicker than reads by a
  // list of keys; what is inherited is passed over unread.
  optionValues(v) {
    const at = this.descend();
    const t = this.trail;
    const keys = [];
    const values = [];
    for (const key in v) {
      if (!hasOwn.call(v, key)) continue;
      this.spend(1);
      t[at] = key;
      const x = v[key];
      keys.push(key);
      if (typeof x === 'object' && x !== null) values.push(this.plain(x));
      else if (typeof x === 'function' && key === 'negligible') values.push(this.guardedNegligible(x));
      else values.push(this.scalar(x, PLAIN_WHAT));
    }
    this.ascend();
    return new OptionValues(keys, values);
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

// A list of a step's values (StepField), and the same emptied (of the last call's values,
// which it is not worth emptying after each call).
function newValues() {
  return new Array(StepField.count).fill(undefined);
}

function clearValues(values) {
  for (let k = 0; k < values.length; ++k) values[k] = undefined;
}

// A call's options as read: its own keys and their values, in order.
export class OptionValues {
  constructor(keys, values) {
    this.keys = keys;
    this.values = values;
  }
}

// How each entry point reads its arguments: the name of its value in messages, how it is
// read, and how its options are (none when null): as OptionValues, or as an object
// (annotate's).
const LIST = Reader.prototype.optionList;
const OBJECT = Reader.prototype.options;
const ENTRIES = {
  compile: ['step', Reader.prototype.compileStep, LIST],
  route: ['', Reader.prototype.route, LIST],
  annotate: ['', Reader.prototype.plain, OBJECT],
  guidance: ['guidance', Reader.prototype.records, LIST],
  traffic: ['traffic', Reader.prototype.plain, LIST],
  alert: ['alert', Reader.prototype.plain, LIST],
  phrase: ['phrase', Reader.prototype.plain, null],
  country: ['country', Reader.prototype.plain, null],
  token: ['token', Reader.prototype.plain, null],
  characters: ['characters', Reader.prototype.plain, LIST],
  request: ['', Reader.prototype.request, LIST],
  requests: ['', Reader.prototype.requestFile, LIST],
};

// Makes the entry points of `engine` (its methods of the names above, which take plain
// data) read their arguments first, then answer. The engine's own calls of its entries,
// made while it answers, go straight through. A call made from inside a caller's negligible
// function throws an Error: the outer call goes on undisturbed, and throws it in turn if
// the function let it pass.
//
// compile's step is read into a list of its values (StepField) that the engine writes from;
// the instance keeps one such list, used by the call that is not read from inside another
// call's reading (by a caller's getter).
export function inputGate(engine) {
  const gate = { busy: false, inCaller: false, reading: 0, stepValues: newValues() };
  for (const [name, [base, readValue, readOptions]] of Object.entries(ENTRIES)) {
    const original = engine[name];
    const takesOptions = readOptions !== null;
    const answer = name !== 'compile' ? original : function compile(input, o, into) {
      if (input !== into) return original.call(engine, input, o);  // not a record: refused there
      return engine.compileValues(input, o);
    };
    Object.defineProperty(engine, name, {
      value(value, options) {
        if (gate.inCaller) {
          throw new Error(`finnish-guidance: ${name}() was called while the package is answering another call ` +
            '(from inside a negligible function); call it after that call has returned');
        }
        if (gate.busy) return original.call(engine, value, options);
        const reader = new Reader(gate);
        const into = name === 'compile' ? (gate.reading === 0 ? gate.stepValues : newValues()) : undefined;
        let input;
        let o;
        gate.reading += 1;
        try {
          input = reader.run(base, readValue, value, into);
          o = takesOptions && options !== undefined ? reader.run('options', readOptions, options) : undefined;
        } finally {
          gate.reading -= 1;
        }
        gate.busy = true;
        let result;
        try {
          result = takesOptions ? answer.call(engine, input, o, into) : answer.call(engine, input);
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
