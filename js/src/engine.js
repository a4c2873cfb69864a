// The module in WebAssembly with its JavaScript host: the API of the package.
import { constants } from './constants.js';
import { cString, readLayout } from './layout.js';
import { Host, TOKEN_COUNT_OFFSET } from './host.js';
import { InputError, Limits, RecordWriter, checkFields, integer, isObject, member, shown, text, typeName } from './records.js';
import { StepWriter, readLegs } from './osrm.js';
import { tokenPieces } from './render.js';
import { annotateResponse } from './annotate.js';

const PAGE = 65536;
const STEP_TEXT_CACHE = 32768;  // bytes of WebAssembly memory for the texts of steps seen before
const STEP_OPTIONS = ['voice', 'units', 'negligible', 'chainWithin', 'chainedSteps', 'distance', 'legIndex', 'legCount', 'waypointName',
  'display', 'items'];
const ROUTE_OPTIONS = ['voice', 'units', 'negligible', 'chainWithin', 'chainedSteps', 'waypointNames', 'display', 'items'];
const HOST_OPTIONS = ['voice', 'negligible'];
// The same lists as bits, in the order of readOptions' cases.
const OPTION_BITS = { voice: 1, negligible: 2, units: 4, chainWithin: 8, chainedSteps: 16, distance: 32, legIndex: 64,
  legCount: 128, waypointName: 256, waypointNames: 512, display: 1024, items: 2048 };
const maskOf = (list) => list.reduce((mask, key) => mask | OPTION_BITS[key], 0);
const STEP_MASK = maskOf(STEP_OPTIONS);
const ROUTE_MASK = maskOf(ROUTE_OPTIONS);
const HOST_MASK = maskOf(HOST_OPTIONS);
const REQUEST_KINDS = ['guidance', 'traffic', 'alert', 'phrase', 'country', 'token', 'characters'];

// The host's switches and the adapter's settings from an options object, checked. Every
// field is there from the start (distance and legCount -1 when not given), so that every
// settings object has one shape. `allowed` is one of the lists above.
function readOptions(options, allowed) {
  const o = {
    tts: true, negligible: 50, units: 0, chainWithin: 100, chainedSteps: 2, distance: -1, legIndex: 0, legCount: -1,
    waypointName: undefined, waypointNames: undefined, display: true, items: true,
  };
  if (options === undefined) return o;
  if (!isObject(options)) throw new InputError('options', `expected an object {...}, found ${typeName(options)}`);
  const mask = allowed === STEP_OPTIONS ? STEP_MASK : allowed === ROUTE_OPTIONS ? ROUTE_MASK : HOST_MASK;
  let legCount;
  for (const key in options) {
    const v = options[key];
    let bit;
    switch (key) {
      case 'voice':
        bit = 1;
        if (v !== undefined && v !== 'tts' && v !== 'recorded') {
          throw new InputError(optionPath(key), `takes "tts" or "recorded", not ${shown(v)}`);
        }
        o.tts = v !== 'recorded';
        break;
      case 'negligible':
        bit = 2;
        if (v !== undefined) o.negligible = negligibleRule(v);
        break;
      case 'units':
        bit = 4;
        if (v !== undefined && v !== 'metric' && v !== 'imperial') {
          throw new InputError(optionPath(key), `takes "metric" or "imperial", not ${shown(v)}`);
        }
        o.units = v === 'imperial' ? 1 : 0;
        break;
      case 'chainWithin':
        bit = 8;
        if (v === undefined) break;
        if (typeof v !== 'number' || !(v >= 0) || !Number.isFinite(v)) {
          throw new InputError(optionPath(key), `takes a number of metres, not ${shown(v)}`);
        }
        o.chainWithin = v;
        break;
      case 'chainedSteps':
        bit = 16;
        if (v !== undefined) o.chainedSteps = integer(v, 'options.chainedSteps', 0, 3, 'a chain');
        break;
      case 'distance':
        bit = 32;
        if (v === undefined) break;
        if (typeof v !== 'number' || !(v >= 0) || !Number.isFinite(v)) {
          throw new InputError(optionPath(key), `takes the metres to the maneuver, not ${shown(v)}`);
        }
        o.distance = v;
        break;
      case 'legIndex':
        bit = 64;
        if (v !== undefined) o.legIndex = integer(v, 'options.legIndex', 0, 2 ** 31 - 1, 'a leg index');
        break;
      case 'legCount':
        bit = 128;
        legCount = v;
        break;
      case 'waypointName':
        bit = 256;
        if (v !== undefined) o.waypointName = text(v, optionPath(key), 4096);
        break;
      case 'waypointNames':
        bit = 512;
        if (v === undefined) break;
        if (!Array.isArray(v)) throw new InputError(optionPath(key), `expected a list of texts, found ${typeName(v)}`);
        o.waypointNames = v.map((name, i) => text(name, `${optionPath(key)}[${i}]`, 4096));
        break;
      case 'display':
        bit = 1024;
        o.display = yesOrNo(v, key);
        break;
      case 'items':
        bit = 2048;
        o.items = yesOrNo(v, key);
        break;
      default:
        bit = 0;
    }
    if ((mask & bit) === 0) {
      throw new InputError(optionPath(key), `unknown field "${key}" (fields here: ${allowed.join(', ')})`);
    }
  }
  if (legCount !== undefined) o.legCount = integer(legCount, 'options.legCount', o.legIndex + 1, 2 ** 31 - 1, 'a leg count');
  return o;
}

// A switch of the options: true (also when not given) or false.
function yesOrNo(v, key) {
  if (v !== undefined && typeof v !== 'boolean') throw new InputError(optionPath(key), `takes true or false, not ${shown(v)}`);
  return v !== false;
}

// The negligible-distance rule in words, as the tool reports it.
function negligibleText(rule) {
  if (typeof rule === 'number') return `below ${rule} m`;
  if (typeof rule === 'function') return 'by a function';
  return rule.startsWith('script:') ? `in turn ${rule.slice(7)}` : rule;
}

function optionPath(key) {
  return `options.${key}`;
}

// 'never', 'always', metres (a number, or a text such as "50" or "50 m"), 'script:0110' or a function.
function negligibleRule(rule) {
  if (typeof rule === 'function' || rule === 'never' || rule === 'always') return rule;
  if (typeof rule === 'string' && rule.startsWith('script:')) {
    if (!/^script:[01]+$/.test(rule)) {
      throw new InputError('options.negligible', 'script: takes answers of 0 and 1, such as "script:0110"');
    }
    return rule;
  }
  const metres = typeof rule === 'string' && /^\s*\d+(\.\d+)?\s*m?\s*$/.test(rule) ? parseFloat(rule) : rule;
  if (typeof metres !== 'number' || !(metres >= 0) || metres > 1e9) {
    throw new InputError('options.negligible',
      `takes "never", "always", a number of metres (50), "script:BITS" or a function, not ${shown(rule)}`);
  }
  return metres;
}

class Finnish {
  constructor(instance, host) {
    const e = instance.exports;
    this.exports = e;
    this.host = host;
    this.layout = readLayout(e.memory, e.finnish_layout());
    host.attach(e.memory, this.layout.Distance);
    if (e.finnish_bind() !== 1) throw new Error('the module did not bind its host table');
    this.constants = constants;

    // Fixed room above the module's data: the list, the records of one utterance, the
    // adapter's answer and settings, a display buffer. Each call works above it.
    this.top = e.__heap_base.value;
    const fixed = (size, align = 8) => this.alloc(size, align);
    this.listAddress = fixed(TOKEN_COUNT_OFFSET + 8);
    this.recordsAddress = fixed(this.layout.GuideInstruction.size * Limits.recordsPerRequest);
    this.announcementAddress = fixed(this.layout.Announcement.size);
    this.optionsAddress = fixed(this.layout.Options.size);
    this.contextAddress = fixed(this.layout.Context.size);
    this.textAddress = fixed(2 * Limits.displayCapacity);
    const cacheStart = fixed(STEP_TEXT_CACHE, 1);
    this.recordAddress = fixed(Math.max(this.layout.TrafficInstruction.size, this.layout.SafetyAlert.size,
      this.layout.Phrase.size, this.layout.GrammarInfo.size));
    this.callBase = this.top;
    // Where the adapter's settings are written: indexes of the views of their fields.
    const of = this.layout.Options.byName;
    const cf = this.layout.Context.byName;
    if (((of.chainWithinMetres.offset | cf.distanceBefore.offset) & 7) !== 0) {
      throw new Error('the adapter\'s settings have a double out of line');
    }
    this.settingsAt = Object.freeze({
      units: (this.optionsAddress + of.units.offset) >> 2,
      chainWithin: (this.optionsAddress + of.chainWithinMetres.offset) >> 3,
      chainedSteps: (this.optionsAddress + of.chainedSteps.offset) >> 2,
      context: this.contextAddress >> 2,
      contextEnd: (this.contextAddress + this.layout.Context.size) >> 2,
      finalLeg: this.contextAddress + cf.finalLeg.offset,
      distanceBefore: (this.contextAddress + cf.distanceBefore.offset) >> 3,
      waypointName: (this.contextAddress + cf.waypointName.offset) >> 2,
    });
    this.writer = new RecordWriter(host, this.layout, constants, (size, align) => this.alloc(size, align));
    this.steps = new StepWriter(this.layout, host, (size, align) => this.alloc(size, align), cacheStart, STEP_TEXT_CACHE);
    // Where the adapter's answer keeps what the host reads of it.
    const af = this.layout.Announcement.byName;
    this.announcementRecords = this.announcementAddress + af.records.offset;
    this.announcementCount = (this.announcementAddress + af.count.offset) >> 2;
    this.announcementGaps = (this.announcementAddress + af.gaps.offset) >> 2;
    this.announcementChained = (this.announcementAddress + af.chained.offset) >> 2;
    this.announcementDistanceGiven = this.announcementAddress + af.distanceGiven.offset;
    this.firstDistance = this.announcementRecords + this.layout.GuideInstruction.byName.distance.offset;

    const info = this.recordAddress;
    e.langlib_getGrammarInfo(info);
    const g = this.layout.GrammarInfo.byName;
    const d = host.data;
    this.grammar = Object.freeze({
      grammarId: d.getUint32(info + g.grammarId.offset, true),
      grammarRevision: d.getUint16(info + g.grammarRevision.offset, true),
      speechFileId: d.getUint16(info + g.speechFileId.offset, true),
    });
    if (e.langlib_isSpeechFileCompatible(this.grammar.speechFileId, this.grammar.grammarId) !== 1) {
      throw new Error('the module does not accept its own speech file');
    }
    this.tokenTexts = [];
    for (let id = 0; id < constants.LANGLIB_TOKEN_COUNT; ++id) {
      this.clearText();
      this.tokenTexts.push(e.langlib_tokenAsText(this.textAddress, id, 128) ? host.text16(this.textAddress) : undefined);
    }
    host.pieces = tokenPieces(this.tokenTexts);
    host.tokenItems = this.tokenTexts.map((t, id) => Object.freeze({ kind: 'token', id, text: (t ?? '').replace(/^ +/, '') }));
    this.gapTexts = [];
    for (let bit = 0, at; (at = e.osrm_gap_text(bit)) !== 0; ++bit) this.gapTexts.push(cString(host.u8, at));
  }

  // Room in WebAssembly memory, growing it when needed; freed when the next call begins.
  alloc(size, align) {
    const address = (this.top + align - 1) & -align;
    this.top = address + size;
    if (this.top > this.host.memoryEnd) {
      this.exports.memory.grow(Math.ceil((this.top - this.host.memoryEnd) / PAGE));
      this.host.views();
    }
    return address;
  }

  begin(o) {
    this.top = this.callBase;
    this.steps.newCall();
    this.host.tts = o.tts;
    this.host.setNegligible(o.negligible);
    this.host.missingDistance = -1;
  }

  spoken(result) {
    const { spoken, items } = this.host.finish(true);
    return { spoken, items, result };
  }

  // Speaks and shows `count` records at `records`: the utterance and the display line of
  // the same records.
  speakRecords(records, count) {
    const e = this.exports;
    this.host.begin(this.listAddress);
    const spokenResult = e.langlib_guideInstructionsAsTokens(this.listAddress, records, count);
    const { spoken, items } = this.host.finish(true);
    this.clearText();
    const displayResult = e.langlib_guideInstructionsAsText(records, count, this.textAddress, Limits.displayCapacity);
    return { spoken, display: this.host.text16(this.textAddress), items, spokenResult, displayResult };
  }

  writeAdapterSettings(o, finalLeg, waypointName, distanceBefore) {
    const h = this.host;
    const at = this.settingsAt;
    h.u32[at.units] = o.units;
    h.f64[at.chainWithin] = o.chainWithin;
    h.u32[at.chainedSteps] = o.chainedSteps;
    for (let w = at.context, end = at.contextEnd; w < end; ++w) h.u32[w] = 0;
    h.u8[at.finalLeg] = finalLeg ? 1 : 0;
    h.f64[at.distanceBefore] = distanceBefore;
    if (waypointName) {
      const bytes = new TextEncoder().encode(waypointName);
      const address = this.alloc(bytes.length, 1);
      this.host.u8.set(bytes, address);
      h.u32[at.waypointName] = address;
      h.u32[at.waypointName + 1] = bytes.length;
    }
  }

  // The utterance of steps[index] (already written at `steps`), as the API's step result:
  // the spoken utterance and the display line of the same records; the display line and the
  // items only when the options ask for them.
  announce(steps, count, index, o) {
    const e = this.exports;
    e.osrm_announce(steps, count, index, this.contextAddress, this.optionsAddress, this.announcementAddress);
    const h = this.host;
    const records = this.announcementRecords;
    const recordCount = h.u32[this.announcementCount];
    const gaps = h.u32[this.announcementGaps];
    h.missingDistance = h.u8[this.announcementDistanceGiven] ? -1 : this.firstDistance;
    h.begin(this.listAddress);
    const spokenResult = e.langlib_guideInstructionsAsTokens(this.listAddress, records, recordCount);
    const { spoken, items } = h.finish(o.items);
    let display = '';
    let displayResult = 0;
    if (o.display) {
      this.clearText();
      displayResult = e.langlib_guideInstructionsAsText(records, recordCount, this.textAddress, Limits.displayCapacity);
      display = h.text16(this.textAddress);
    }
    return {
      spoken,
      display,
      items,
      notes: gaps === 0 ? [] : this.gapTexts.filter((_, bit) => (gaps & (1 << bit)) !== 0),
      records: recordCount,
      chained: h.u32[this.announcementChained],
      spokenResult,
      displayResult,
    };
  }

  // One OSRM step on its own: compile(step, { distance, legIndex, legCount, waypointName, ... }).
  compile(step, options) {
    const o = readOptions(options, STEP_OPTIONS);
    this.begin(o);
    const steps = this.steps.write1(step);
    this.writeAdapterSettings(o, o.legCount === -1 || o.legIndex === o.legCount - 1, o.waypointName, o.distance);
    return this.announce(steps, 1, 0, o);
  }

  // Every step of a response, route, leg, step or list of steps, leg by leg.
  route(value, options) {
    const o = readOptions(options, ROUTE_OPTIONS);
    const legs = readLegs(value);
    const out = [];
    // The host's switches hold for the whole route: a script of negligible answers runs on
    // from leg to leg.
    this.begin(o);
    legs.forEach((leg, legIndex) => {
      this.top = this.callBase;
      const steps = this.steps.write(leg.steps, (i) => (leg.single ? leg.path : `${leg.path}[${i}]`));
      this.writeAdapterSettings(o, legIndex === legs.length - 1, o.waypointNames?.[legIndex], -1);
      leg.steps.forEach((step, index) => {
        const { type, modifier } = step.maneuver;
        const result = this.announce(steps, leg.steps.length, index, o);
        out.push({ leg: legIndex, step: index, maneuver: modifier ? `${type} ${modifier}` : type, ...result });
      });
    });
    return out;
  }

  // The response with each step's voice and banner instructions (annotate.js).
  annotate(response, options) {
    return annotateResponse(this, response, options);
  }

  // Guidance records as the tool's request files write them: one record or a list of 1 to 16.
  guidance(records, options) {
    const o = readOptions(options, HOST_OPTIONS);
    this.begin(o);
    return this.guidanceRecords(records, 'guidance');
  }

  guidanceRecords(records, path) {
    const list = Array.isArray(records) ? records : [records];
    if (list.length === 0) throw new InputError(path, 'a guidance request needs at least one record');
    if (list.length > Limits.recordsPerRequest) {
      throw new InputError(path, `${list.length} records in one utterance; ${Limits.recordsPerRequest} at most`);
    }
    const size = this.layout.GuideInstruction.size;
    list.forEach((r, i) => this.writer.guidance(r, Array.isArray(records) ? `${path}[${i}]` : path, this.recordsAddress + i * size));
    return this.speakRecords(this.recordsAddress, list.length);
  }

  traffic(report, options) {
    this.begin(readOptions(options, HOST_OPTIONS));
    return this.trafficOf(report, 'traffic');
  }

  trafficOf(report, path) {
    this.writer.traffic(report, path, this.recordAddress);
    this.host.begin(this.listAddress);
    return this.spoken(this.exports.langlib_trafficInstructionAsTokens(this.listAddress, this.recordAddress));
  }

  alert(alert, options) {
    this.begin(readOptions(options, HOST_OPTIONS));
    return this.alertOf(alert, 'alert');
  }

  alertOf(alert, path) {
    this.writer.alert(alert, path, this.recordAddress);
    this.host.begin(this.listAddress);
    return this.spoken(this.exports.langlib_safetyAlertAsTokens(this.listAddress, this.recordAddress));
  }

  display(result) {
    return { display: this.host.text16(this.textAddress), result };
  }

  // The exports append to the text they are given: an empty one.
  clearText() {
    this.host.u16[this.textAddress >> 1] = 0;
  }

  phrase(phrase, path = 'phrase') {
    this.top = this.callBase;
    this.writer.phrase(phrase, path, this.recordAddress);
    this.clearText();
    return this.display(this.exports.langlib_phraseAsText(this.recordAddress, this.textAddress, Limits.displayCapacity));
  }

  country(code, path = 'country') {
    integer(code, path, -2147483648, 2147483647, 'a signed 32-bit field');
    this.clearText();
    return this.display(this.exports.langlib_countryNameAsText(code, this.textAddress, Limits.displayCapacity));
  }

  token(id, path = 'token') {
    integer(id, path, 0, constants.LANGLIB_TOKEN_COUNT - 1, 'a token id');
    this.clearText();
    const result = this.exports.langlib_tokenAsText(this.textAddress, id, Limits.displayCapacity);
    return { text: this.host.text16(this.textAddress).replace(/^ +/, ''), result };
  }

  characters(value, options) {
    this.begin(readOptions(options, HOST_OPTIONS));
    return this.charactersOf(value, 'characters');
  }

  charactersOf(value, path) {
    text(value, path, Limits.characters);
    this.host.begin(this.listAddress);
    let result = 1;
    for (let i = 0; i < value.length; ++i) result &= this.exports.langlib_characterAsTokens(this.listAddress, value.charCodeAt(i));
    return this.spoken(result);
  }

  // A request of the tool's request files, answered as an entry of the tool's --json (but for
  // its index, and for its summary and request, which describe the request given).
  request(request, options) {
    const o = readOptions(options, HOST_OPTIONS);
    this.begin(o);
    return this.answer(request, '');
  }

  // A request file: a list of requests or { title, note, requests }, answered as the tool's
  // --json answers it: module, voice, negligible, title and note, and an entry per request.
  // The host's switches hold for the whole file, so that a script of negligible answers runs
  // on from request to request.
  requests(file, options) {
    const o = readOptions(options, HOST_OPTIONS);
    this.begin(o);
    let list = file;
    let path = '';
    const out = { module: { ...this.grammar }, voice: o.tts ? 'tts' : 'recorded', negligible: negligibleText(o.negligible) };
    if (isObject(file)) {
      checkFields(file, '', ['title', 'note', 'requests']);
      if (file.title !== undefined) out.title = text(file.title, 'title', 1000);
      if (file.note !== undefined) out.note = text(file.note, 'note', 1000);
      if (!('requests' in file)) throw new InputError('', 'the field "requests" (a list of requests) is missing');
      list = file.requests;
      path = 'requests';
    }
    if (!Array.isArray(list)) {
      throw new InputError(path, `expected a list [...] of requests (or an object with "title" and "requests"), found ${typeName(list)}`);
    }
    out.requests = list.map((r, i) => ({ index: i + 1, ...this.answer(r, `${path}[${i}]`) }));
    return out;
  }

  answer(request, path) {
    checkFields(request, path, [...REQUEST_KINDS, 'title', 'note']);
    const kinds = REQUEST_KINDS.filter((k) => k in request);
    if (kinds.length === 0) {
      throw new InputError(path, `a request needs one of the fields ${REQUEST_KINDS.join(', ')}`);
    }
    if (kinds.length > 1) {
      throw new InputError(member(path, kinds[1]), `a request is one of ${REQUEST_KINDS.join(', ')}; this one is already ${kinds[0]}`);
    }
    const kind = kinds[0];
    const out = { kind };
    if (request.title !== undefined) out.title = text(request.title, member(path, 'title'), 1000);
    if (request.note !== undefined) out.note = text(request.note, member(path, 'note'), 1000);
    const body = request[kind];
    const where = member(path, kind);
    this.top = this.callBase;
    const spoken = (r) => ({ text: r.spoken, result: r.result, items: r.items });
    switch (kind) {
      case 'guidance': {
        const r = this.guidanceRecords(body, where);
        out.display = { text: r.display, result: r.displayResult };
        out.spoken = { text: r.spoken, result: r.spokenResult, items: r.items };
        break;
      }
      case 'traffic':
        out.spoken = spoken(this.trafficOf(body, where));
        break;
      case 'alert':
        out.spoken = spoken(this.alertOf(body, where));
        break;
      case 'phrase': {
        const r = this.phrase(body, where);
        out.display = { text: r.display, result: r.result };
        break;
      }
      case 'country': {
        const r = this.country(body, where);
        out.display = { text: r.display, result: r.result };
        break;
      }
      case 'token': {
        const r = this.token(body, where);
        out.text = { text: r.text, result: r.result };
        break;
      }
      case 'characters':
        out.spoken = spoken(this.charactersOf(body, where));
        break;
    }
    return out;
  }
}

// The module instantiated from its WebAssembly bytes with a JavaScript host of its own.
export async function instantiate(bytes) {
  const host = new Host();
  const { instance } = await WebAssembly.instantiate(bytes, { host: host.imports() });
  return new Finnish(instance, host);
}

