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
  values: 1 << 24,        // values read in one call (as many as a 16 MiB file can hold)
  textUnits: 1 << 24,     // UTF-16 units of all the texts of one call
});

// The fields of a step that guidance reads; the rest (geometry, weights, ...) is not read.
const STEP_TEXT_FIELDS = ['name', 'ref', 'pronunciation', 'destinations', 'exits', 'rotary_name', 'rotary_pronunciation',
  'mode', 'driving_side'];
const MANEUVER_FIELDS = ['type', 'modifier', 'exit', 'bearing_after'];

const ROUTE_WHAT = 'an OSRM response, route, leg, step or list of steps';
const PLAIN_WHAT = 'plain data (an object {...}, a list [...], a text, a number or true/false)';

// What a value that is not plain data is, for a message: "a Date", "an instance of Car".
function kindOf(v) {
  if (typeof v === 'bigint') return `a BigInt (${v}n)`;
  if (typeof v === 'symbol') return 'a Symbol';
  const tag = Object.prototype.toString.call(v).slice(8, -1);
  let name = tag;
  if (tag === 'Object') {
    const proto = Object.getPrototypeOf(v);
    const constructor = proto === null ? undefined : Object.getOwnPropertyDescriptor(proto, 'constructor')?.value;
    const given = typeof constructor === 'function' ? Object.getOwnPropertyDescriptor(constructor, 'name')?.value : '';
    return typeof given === 'string' && given !== '' ? `an instance of ${given}` : 'an object of a class';
  }
  if (typeof name !== 'string' || name === '') name = 'object';
  return `${/^[AEIOU]/.test(name) ? 'an' : 'a'} ${name}`;
}

// One call's reading: the budgets of values and text units, the objects and lists being
// read (for cycles and depth), and the failure it threw itself.
class Reader {
  constructor() {
    this.values = 0;
    this.units = 0;
    this.steps = 0;
    this.open = [];
    this.at = '';
    this.failure = null;
  }

  fail(path, message) {
    this.failure = new InputError(path, message);
    throw this.failure;
  }

  // Runs read(value) with the failures of a caller's getter or Proxy told as InputErrors.
  run(read, value) {
    try {
      return read(value);
    } catch (error) {
      if (error === this.failure) throw error;
      const told = error instanceof Error ? `${error.name}: ${error.message}` : String(error);
      const wrapped = new InputError(this.at, `the value could not be read (${told})`);
      wrapped.cause = error;
      throw wrapped;
    }
  }

  spend(n, path) {
    this.values += n;
    if (this.values > InputLimits.values) {
      this.fail(path, `the call holds more than ${InputLimits.values} values; a call reads at most that many`);
    }
  }

  // A value that should be a text, a number or true/false, as itself; anything else is kept
  // as what it is for the reader of the record to refuse (a list as an empty list, a plain
  // object as an empty object), so that nothing of the caller's is read twice.
  scalar(v, path, what) {
    this.at = path;
    switch (typeof v) {
      case 'string':
        this.units += v.length;
        if (this.units > InputLimits.textUnits) {
          this.fail(path, `the texts of the call hold more than ${InputLimits.textUnits} characters together; that is the most a call takes`);
        }
        return v;
      case 'bigint':
      case 'symbol':
        return this.fail(path, `expected ${what}, found ${kindOf(v)}`);
      case 'object':
        if (v === null) return v;
        if (Array.isArray(v)) return [];
        if (!this.isPlain(v)) this.fail(path, `expected ${what}, found ${kindOf(v)}`);
        return Object.create(null);
      default:
        return v;  // numbers, true/false, undefined and functions are judged where they are used
    }
  }

  // Whether v is a record given as an object of the caller's own: created by {...},
  // JSON.parse or Object.create(null), in this realm or another. A Date, a Map, a RegExp or
  // an instance of a class is not.
  isPlain(v) {
    const proto = Object.getPrototypeOf(v);
    return proto === null || Object.getPrototypeOf(proto) === null;
  }

  // Opens an object or a list for reading: no deeper than the limit and not inside itself.
  enter(v, path) {
    if (this.open.includes(v)) this.fail(path, 'the value holds itself (a cycle): lists and objects must be trees');
    if (this.open.length === InputLimits.depth) {
      this.fail(path, `lists and objects nested more than ${InputLimits.depth} deep; that is the most a call reads`);
    }
    this.open.push(v);
  }

  leave() {
    this.open.pop();
  }

  // The items of a list, read once each, holes refused; `limit` and `limitText` bound its length.
  items(list, path, limit, limitText, read) {
    this.at = path;
    const length = list.length;
    if (!(length <= limit)) {
      this.fail(path, limitText ? limitText(length) : `a list of ${length} items; a list holds at most ${limit}`);
    }
    this.spend(length, path);
    this.enter(list, path);
    const out = new Array(length);
    for (let i = 0; i < length; ++i) {
      const where = `${path}[${i}]`;
      this.at = where;
      if (!Object.hasOwn(list, i)) this.fail(where, `a hole in the list: nothing at index ${i}`);
      out[i] = read(list[i], where);
    }
    this.leave();
    return out;
  }

  // Every own enumerable field of a plain object, each read once, into an object of our own.
  fields(object, path, read) {
    this.at = path;
    const keys = Object.keys(object);
    this.spend(keys.length, path);
    this.enter(object, path);
    const out = Object.create(null);
    for (const key of keys) {
      const where = member(path, key);
      this.at = where;
      out[key] = read(object[key], where);
    }
    this.leave();
    return out;
  }

  // The named fields of a plain object that are its own, each read once.
  named(object, path, names, read) {
    this.enter(object, path);
    const out = Object.create(null);
    for (const key of names) {
      const where = member(path, key);
      this.at = where;
      if (!Object.hasOwn(object, key)) continue;
      this.spend(1, where);
      out[key] = read(object[key], where);
    }
    this.leave();
    return out;
  }

  // Any value of a record or a request: objects and lists copied whole.
  plain(v, path) {
    if (typeof v !== 'object' || v === null) return this.scalar(v, path, PLAIN_WHAT);
    this.at = path;
    if (Array.isArray(v)) return this.items(v, path, InputLimits.listItems, null, (item, where) => this.plain(item, where));
    if (!this.isPlain(v)) this.fail(path, `expected ${PLAIN_WHAT}, found ${kindOf(v)}`);
    return this.fields(v, path, (item, where) => this.plain(item, where));
  }

  // One record or a list of them, at most as many as one utterance takes.
  records(v, path) {
    this.at = path;
    if (typeof v === 'object' && v !== null && Array.isArray(v)) {
      return this.items(v, path, InputLimits.records, (n) => `${n} records in one utterance; ${InputLimits.records} at most`,
        (item, where) => this.plain(item, where));
    }
    return this.plain(v, path);
  }

  // A request of a request file: the guidance records of a request are bounded as one utterance.
  request(v, path) {
    if (typeof v !== 'object' || v === null || Array.isArray(v) || !this.isPlain(v)) return this.plain(v, path);
    return this.fields(v, path, (item, where) => (where === member(path, 'guidance') ? this.records(item, where) : this.plain(item, where)));
  }

  // A request file: a list of requests or { title, note, requests }.
  requestFile(v) {
    const list = (value, path) => {
      this.at = path;
      if (typeof value === 'object' && value !== null && Array.isArray(value)) {
        return this.items(value, path, InputLimits.listItems, null, (item, where) => this.request(item, where));
      }
      return this.plain(value, path);
    };
    if (typeof v !== 'object' || v === null || Array.isArray(v) || !this.isPlain(v)) return list(v, '');
    return this.fields(v, '', (item, where) => (where === 'requests' ? list(item, where) : this.plain(item, where)));
  }

  // A value that should be an object (`what` for a message) and is read by `read` when it
  // is one. Anything else is kept as what it is for the reader of the record to refuse: a
  // primitive as itself, a list as an empty list, a plain object as an empty object.
  shaped(v, path, what, readObject) {
    if (typeof v !== 'object' || v === null) return this.scalar(v, path, what);
    this.at = path;
    if (Array.isArray(v)) return [];
    if (!this.isPlain(v)) this.fail(path, `expected ${what}, found ${kindOf(v)}`);
    return readObject(v, path);
  }

  // A value that should be a list, read item by item by `read` when it is one.
  listed(v, path, what, readList) {
    if (typeof v !== 'object' || v === null) return this.scalar(v, path, what);
    this.at = path;
    if (Array.isArray(v)) return readList(v, path);
    if (!this.isPlain(v)) this.fail(path, `expected ${what}, found ${kindOf(v)}`);
    return Object.create(null);
  }

  // What route() reads of a response, a route, a leg, a step or a list of steps: the fields
  // that tell them apart, the first route of a response, every leg and every step.
  route(v, path) {
    if (typeof v === 'object' && v !== null && Array.isArray(v)) return this.stepList(v, path);
    return this.shaped(v, path, ROUTE_WHAT, (object) => {
      const has = (key) => Object.hasOwn(object, key);
      if (has('routes') || has('code')) {
        return this.named(object, path, ['code', 'message', 'routes'], (item, where) => (where === member(path, 'routes')
          ? this.listed(item, where, 'a list [...] of routes', (list) => this.firstItem(list, where, (first, at) => this.route(first, at)))
          : this.scalar(item, where, 'a text')));
      }
      if (has('legs')) {
        return this.named(object, path, ['legs'], (item, where) => this.listed(item, where, 'a list [...]',
          (list) => this.items(list, where, InputLimits.listItems, null, (leg, at) => this.route(leg, at))));
      }
      if (has('steps')) {
        return this.named(object, path, ['steps'], (item, where) => this.listed(item, where, 'a list [...]',
          (list) => this.stepList(list, where)));
      }
      return this.step(object, path);
    });
  }

  stepList(list, path) {
    const length = list.length;
    if (!(length <= InputLimits.steps - this.steps)) {
      this.fail(path, `the route holds more than ${InputLimits.steps} steps; a call takes at most that many`);
    }
    this.steps += length;
    return this.items(list, path, InputLimits.steps, null, (step, where) => this.stepValue(step, where));
  }

  stepValue(v, path) {
    return this.shaped(v, path, 'a route step {...}', (object) => this.step(object, path));
  }

  // A list of which only the first item is read (a response's routes, a step's
  // intersections): a list of that item alone, or an empty one.
  firstItem(list, path, read) {
    this.at = path;
    if (list.length === 0) return [];
    this.enter(list, path);
    const where = `${path}[0]`;
    this.at = where;
    if (!Object.hasOwn(list, 0)) this.fail(where, 'a hole in the list: nothing at index 0');
    this.spend(1, where);
    const out = [read(list[0], where)];
    this.leave();
    return out;
  }

  step(object, path) {
    const maneuverAt = member(path, 'maneuver');
    const intersectionsAt = member(path, 'intersections');
    return this.named(object, path, ['maneuver', 'distance', 'intersections', ...STEP_TEXT_FIELDS], (item, where) => {
      if (where === maneuverAt) {
        return this.shaped(item, where, 'the step\'s maneuver {...}',
          (maneuver) => this.named(maneuver, where, MANEUVER_FIELDS, (value, at) => this.scalar(value, at, 'a text or a number')));
      }
      if (where === intersectionsAt) {
        return this.listed(item, where, 'a list [...]', (list) => this.firstItem(list, where, (first, at) => this.intersection(first, at)));
      }
      return this.scalar(item, where, 'a text or a number');
    });
  }

  intersection(v, path) {
    return this.shaped(v, path, 'an intersection {...}', (object) => this.named(object, path, ['lanes'], (lanes, where) =>
      this.listed(lanes, where, 'a list [...]', (list) => this.items(list, where, InputLimits.listItems, null,
        (lane, at) => this.shaped(lane, at, 'a lane {"indications": [...], "valid": true/false}',
          (object) => this.named(object, at, ['valid'], (valid, field) => this.scalar(valid, field, 'true or false')))))));
  }

  // The options of a call; a negligible function is called through a guard that keeps the
  // caller's exception until the module has returned.
  options(v) {
    if (v === undefined) return undefined;
    const options = this.plain(v, 'options');
    if (typeof options === 'object' && options !== null && !Array.isArray(options) && typeof options.negligible === 'function') {
      options.negligible = this.guardedNegligible(options.negligible);
    }
    return options;
  }

  // The caller's function as the host calls it: its first exception is kept (and thrown
  // once the module has returned) and the calls after it answer "not negligible" unasked.
  guardedNegligible(rule) {
    this.thrown = false;
    this.exception = undefined;
    return (distance) => {
      if (this.thrown) return false;
      try {
        return rule(distance) ? true : false;
      } catch (exception) {
        this.thrown = true;
        this.exception = exception;
        return false;
      }
    };
  }
}

// How each entry point reads its arguments: the value, and whether it takes options.
const ENTRIES = {
  compile: [(r, v) => r.stepValue(v, 'step'), true],
  route: [(r, v) => r.route(v, ''), true],
  guidance: [(r, v) => r.records(v, 'guidance'), true],
  traffic: [(r, v) => r.plain(v, 'traffic'), true],
  alert: [(r, v) => r.plain(v, 'alert'), true],
  phrase: [(r, v) => r.plain(v, 'phrase'), false],
  country: [(r, v) => r.plain(v, 'country'), false],
  token: [(r, v) => r.plain(v, 'token'), false],
  characters: [(r, v) => r.plain(v, 'characters'), true],
  request: [(r, v) => r.request(v, ''), true],
  requests: [(r, v) => r.requestFile(v), true],
};

// The instance `engine` (whose methods of the names above take plain data) as the API: each
// entry reads its arguments first, then answers. A call made while the instance answers
// another (from inside a caller's negligible function) throws an Error; the outer call
// goes on undisturbed, and throws it in turn if the function let it pass.
export function inputGate(engine) {
  const api = Object.create(engine);
  let busy = false;
  for (const [name, [readValue, takesOptions]] of Object.entries(ENTRIES)) {
    const answer = engine[name];
    api[name] = (value, options) => {
      if (busy) {
        throw new Error(`finnish-guidance: ${name}() was called while the package is answering another call ` +
          '(from inside a negligible function); call it after that call has returned');
      }
      const reader = new Reader();
      const input = reader.run((v) => readValue(reader, v), value);
      const o = takesOptions ? reader.run((v) => reader.options(v), options) : undefined;
      busy = true;
      let result;
      try {
        result = takesOptions ? answer.call(engine, input, o) : answer.call(engine, input);
      } catch (error) {
        if (reader.thrown) throw reader.exception;
        throw error;
      } finally {
        busy = false;
      }
      if (reader.thrown) throw reader.exception;
      if (name === 'route' && result.length === 0) throw new InputError('', 'the route holds no step');
      return result;
    };
  }
  return api;
}
