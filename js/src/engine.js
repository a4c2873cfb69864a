// The module in WebAssembly, with the host core and the OSRM adapter built in: the API of the
// package. JavaScript reads the caller's values into the records in WebAssembly memory, makes
// one call per utterance and decodes the one answer (the texts as one block of UTF-16, the
// items from a typed array).
import { constants } from './constants.js';
import { cString, readLayout } from './layout.js';
import { InputError, Limits, RecordWriter, checkFields, integer, isObject, member, shown, text, typeName } from './records.js';
import { StepWriter, readLegs } from './osrm.js';
import { OptionValues, inputGate } from './input.js';
import { annotateResponse } from './annotate.js';

const PAGE = 65536;
const STEP_TEXT_CACHE = 32768;  // bytes of WebAssembly memory for the texts of steps seen before
const STEP_OPTIONS = ['voice', 'units', 'negligible', 'chainWithin', 'chainedSteps', 'distance', 'legIndex', 'legCount', 'waypointName',
  'display', 'items', 'speech'];
const ROUTE_OPTIONS = ['voice', 'units', 'negligible', 'chainWithin', 'chainedSteps', 'waypointNames', 'display', 'items', 'speech'];
const HOST_OPTIONS = ['voice', 'negligible'];
// The same lists as bits, in the order of readOptions' cases.
const OPTION_BITS = { voice: 1, negligible: 2, units: 4, chainWithin: 8, chainedSteps: 16, distance: 32, legIndex: 64,
  legCount: 128, waypointName: 256, waypointNames: 512, display: 1024, items: 2048, speech: 4096 };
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
    waypointName: undefined, waypointNames: undefined, display: true, items: true, speech: true,
  };
  if (options === undefined) return o;
  let keys;
  let values;
  if (options instanceof OptionValues) {
    ({ keys, values } = options);
  } else {
    if (!isObject(options)) throw new InputError('options', `expected an object {...}, found ${typeName(options)}`);
    keys = Object.keys(options);
    values = keys.map((key) => options[key]);
  }
  const mask = allowed === STEP_OPTIONS ? STEP_MASK : allowed === ROUTE_OPTIONS ? ROUTE_MASK : HOST_MASK;
  let legCount;
  for (let i = 0; i < keys.length; ++i) {
    const key = keys[i];
    const v = values[i];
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
      case 'speech':
        bit = 4096;
        o.speech = yesOrNo(v, key);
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
    if (rule.length - 7 > SCRIPT_CAPACITY) {
      throw new InputError('options.negligible', `script: takes at most ${SCRIPT_CAPACITY} answers`);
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

// The module broke a rule of the host (a token id outside the vocabulary, a full list, ...).
export class ModuleFault extends Error {
  constructor(message) {
    super(`the module misbehaved: ${message}`);
    this.name = 'ModuleFault';
  }
}

// How the host core takes the negligible-distance rule (hostcore::Negligible).
const NEGLIGIBLE_NEVER = 0;
const NEGLIGIBLE_ALWAYS = 1;
const NEGLIGIBLE_THRESHOLD = 2;
const NEGLIGIBLE_SCRIPT = 3;
const NEGLIGIBLE_CUSTOM = 4;
const SCRIPT_CAPACITY = 1024;
// The items' kinds as the host core keeps them (hostcore::ItemKind).
const TOKEN = 0;
const TEXT = 1;

// Views of WebAssembly memory, made again when it has grown.
class Memory {
  constructor(memory) {
    this.memory = memory;
    this.buffer = null;
    this.views();
  }

  views() {
    if (this.buffer === this.memory.buffer) return;
    this.buffer = this.memory.buffer;
    this.memoryEnd = this.buffer.byteLength;
    this.u8 = new Uint8Array(this.buffer);
    this.u16 = new Uint16Array(this.buffer);
    this.i32 = new Int32Array(this.buffer);
    this.u32 = new Uint32Array(this.buffer);
    this.f64 = new Float64Array(this.buffer);
    this.data = new DataView(this.buffer);
    this.bytes = NodeBuffer === null ? null : NodeBuffer.from(this.buffer);
  }

  // The zero-terminated UTF-16 text at `address`; a lone surrogate reads as U+FFFD.
  text16(address) {
    const u16 = this.u16;
    const start = address >> 1;
    let end = start;
    while (u16[end] !== 0) ++end;
    return this.decode(start, end);
  }

  // units[start..end) of WebAssembly memory as a text; a lone surrogate reads as U+FFFD.
  decode(start, end) {
    if (this.bytes === null) return UTF16.decode(this.u16.subarray(start, end));
    const s = this.bytes.ucs2Slice(2 * start, 2 * end);
    return s.isWellFormed() ? s : s.toWellFormed();
  }
}

const UTF16 = new TextDecoder('utf-16le');
// Node's own decoding of UTF-16, through one Buffer over the whole memory, is quicker for
// short texts; it keeps lone surrogates, which are then made U+FFFD as TextDecoder makes them.
const NodeBuffer = typeof Buffer === 'function' && typeof Buffer.prototype.ucs2Slice === 'function' &&
  typeof ''.toWellFormed === 'function' ? Buffer : null;

// block[start..end) as a text of its own: a surrogate pair that the block's decoding joined
// across the edge of a part is two lone surrogates of the parts. The block's units are
// u16[base...], where its edges are looked at (quicker than in a slice of the text).
function part(block, u16, base, start, end) {
  if (start === end) return '';
  let s = block.slice(start, end);
  const first = u16[base + start];
  const last = u16[base + end - 1];
  if (first >= 0xdc00 && first <= 0xdfff) s = '\ufffd' + s.slice(1);
  if (last >= 0xd800 && last <= 0xdbff) s = s.slice(0, -1) + '\ufffd';
  return s;
}

class Finnish {
  constructor(instance, imports) {
    const e = instance.exports;
    this.exports = e;
    this.mem = new Memory(e.memory);
    imports.negligible = (address) => this.customNegligible(address);
    this.layout = readLayout(e.memory, e.finnish_layout());
    if (e.finnish_bind() !== 1) throw new Error('the module did not bind its host table');
    this.constants = constants;

    // Fixed room above the module's data: the records of one utterance, a display buffer,
    // the negligible script, the step texts seen before. Each call works above it.
    this.top = e.__heap_base.value;
    const fixed = (size, align = 8) => this.alloc(size, align);
    this.recordsAddress = fixed(this.layout.GuideInstruction.size * Limits.recordsPerRequest);
    this.textAddress = fixed(2 * Limits.displayCapacity);
    this.scriptAddress = fixed(SCRIPT_CAPACITY, 1);
    const cacheStart = fixed(STEP_TEXT_CACHE, 1);
    this.recordAddress = fixed(Math.max(this.layout.TrafficInstruction.size, this.layout.SafetyAlert.size,
      this.layout.Phrase.size, this.layout.GrammarInfo.size));
    this.callBase = this.top;

    // The call record: indexes of the views of its fields.
    const call = e.finnish_call();
    this.call = call;
    const c = this.layout.Call.byName;
    const word = (name) => (call + c[name].offset) >> 2;
    this.at = Object.freeze({
      ttsVoice: word('ttsVoice'), negligible: word('negligible'), threshold: (call + c.thresholdMetres.offset) >> 3,
      script: word('script'), scriptLength: word('scriptLength'), restart: word('restart'), display: word('display'),
      items: word('items'), speech: word('speech'), input: word('input'), count: word('count'), index: word('index'),
      spokenResult: word('spokenResult'), displayResult: word('displayResult'), fault: word('fault'),
      faultValue: word('faultValue'), itemList: word('itemList'), itemCount: word('itemCount'), texts: word('texts'),
      spokenLength: word('spokenLength'), displayLength: word('displayLength'), speechLength: word('speechLength'),
      poolLength: word('poolLength'), gaps: word('gaps'), records: word('records'), chained: word('chained'),
    });
    if (((call + c.thresholdMetres.offset) & 7) !== 0) throw new Error('the call\'s threshold is out of line');
    const item = this.layout.Item;
    if (item.size !== 16 || ['kind', 'value', 'textOffset', 'textLength'].some((name, i) => item.byName[name].offset !== 4 * i)) {
      throw new Error('an item is not four words');
    }
    // Where the adapter's settings are written: indexes of the views of their fields.
    const optionsAddress = call + c.options.offset;
    const contextAddress = call + c.context.offset;
    const of = this.layout.Options.byName;
    const cf = this.layout.Context.byName;
    if (((of.chainWithinMetres.offset + optionsAddress) & 7) !== 0 || ((cf.distanceBefore.offset + contextAddress) & 7) !== 0) {
      throw new Error('the adapter\'s settings have a double out of line');
    }
    this.settingsAt = Object.freeze({
      units: (optionsAddress + of.units.offset) >> 2,
      chainWithin: (optionsAddress + of.chainWithinMetres.offset) >> 3,
      chainedSteps: (optionsAddress + of.chainedSteps.offset) >> 2,
      context: contextAddress >> 2,
      contextEnd: (contextAddress + this.layout.Context.size) >> 2,
      finalLeg: contextAddress + cf.finalLeg.offset,
      distanceBefore: (contextAddress + cf.distanceBefore.offset) >> 3,
      waypointName: (contextAddress + cf.waypointName.offset) >> 2,
    });
    this.distanceWords = ['format', 'unit', 'whole', 'decimal', 'fraction'].map((name) => this.layout.Distance.byName[name].offset >> 2);
    this.custom = null;
    this.writer = new RecordWriter(this.mem, this.layout, constants, (size, align) => this.alloc(size, align));
    this.steps = new StepWriter(this.layout, this.mem, (size, align) => this.alloc(size, align), cacheStart, STEP_TEXT_CACHE);

    const info = this.recordAddress;
    e.langlib_getGrammarInfo(info);
    const g = this.layout.GrammarInfo.byName;
    const d = this.mem.data;
    this.grammar = Object.freeze({
      grammarId: d.getUint32(info + g.grammarId.offset, true),
      grammarRevision: d.getUint16(info + g.grammarRevision.offset, true),
      speechFileId: d.getUint16(info + g.speechFileId.offset, true),
    });
    if (e.langlib_isSpeechFileCompatible(this.grammar.speechFileId, this.grammar.grammarId) !== 1) {
      throw new Error('the module does not accept its own speech file');
    }
    // The items of the tokens and of pauses, shared (items are frozen).
    this.tokenItems = [];
    for (let id = 0; id < constants.LANGLIB_TOKEN_COUNT; ++id) {
      this.clearText();
      const t = e.langlib_tokenAsText(this.textAddress, id, 128) ? this.mem.text16(this.textAddress) : '';
      this.tokenItems.push(Object.freeze({ kind: 'token', id, text: t.replace(/^ +/, '') }));
    }
    this.pauseItems = [];
    this.gapTexts = [];
    for (let bit = 0, at; (at = e.osrm_gap_text(bit)) !== 0; ++bit) this.gapTexts.push(cString(this.mem.u8, at));
  }

  // Room in WebAssembly memory, growing it when needed; freed when the next call begins.
  alloc(size, align) {
    const address = (this.top + align - 1) & -align;
    this.top = address + size;
    if (this.top > this.mem.memoryEnd) {
      this.exports.memory.grow(Math.ceil((this.top - this.mem.memoryEnd) / PAGE));
      this.mem.views();
    }
    return address;
  }

  // A caller's own negligible rule, called back by the host core.
  customNegligible(address) {
    const u32 = this.mem.u32;
    const w = address >> 2;
    const words = this.distanceWords;
    const d = { format: u32[w + words[0]], unit: u32[w + words[1]], whole: u32[w + words[2]], decimal: u32[w + words[3]], fraction: u32[w + words[4]] };
    return this.custom(d) ? 1 : 0;
  }

  // The host's settings for the calls that follow, until the next begin: a script of
  // negligible answers starts again from its first answer.
  begin(o) {
    this.top = this.callBase;
    this.steps.newCall();
    const u32 = this.mem.u32;
    const at = this.at;
    const rule = o.negligible;
    u32[at.ttsVoice] = o.tts ? 1 : 0;
    u32[at.restart] = 1;
    u32[at.scriptLength] = 0;
    this.custom = null;
    if (typeof rule === 'number') {
      u32[at.negligible] = NEGLIGIBLE_THRESHOLD;
      this.mem.f64[at.threshold] = rule;
    } else if (rule === 'never') {
      u32[at.negligible] = NEGLIGIBLE_NEVER;
    } else if (rule === 'always') {
      u32[at.negligible] = NEGLIGIBLE_ALWAYS;
    } else if (typeof rule === 'function') {
      u32[at.negligible] = NEGLIGIBLE_CUSTOM;
      this.custom = rule;
    } else {
      // 'script:' and answers of 0 and 1
      const answers = rule.slice(7);
      const u8 = this.mem.u8;
      for (let i = 0; i < answers.length; ++i) u8[this.scriptAddress + i] = answers.charCodeAt(i);
      u32[at.negligible] = NEGLIGIBLE_SCRIPT;
      u32[at.script] = this.scriptAddress;
      u32[at.scriptLength] = answers.length;
    }
  }

  // Makes one call of the shim (entry) on input; the host's settings of begin hold on.
  run(entry, input, count, index, display, items, speech = true) {
    const u32 = this.mem.u32;
    const at = this.at;
    u32[at.input] = input;
    u32[at.count] = count;
    u32[at.index] = index;
    u32[at.display] = display ? 1 : 0;
    u32[at.items] = items ? 1 : 0;
    u32[at.speech] = speech ? 1 : 0;
    entry(this.call);
    u32[at.restart] = 0;
    if (u32[at.fault] !== 0) {
      const why = cString(this.mem.u8, this.exports.finnish_fault_text(u32[at.fault]));
      throw new ModuleFault(`${why} (${this.mem.i32[at.faultValue]})`);
    }
  }

  // The answer of the last call: { spoken, display, items, spokenResult, displayResult }.
  decode(wantItems) {
    const { u16, u32, i32 } = this.mem;
    const at = this.at;
    const spokenLength = u32[at.spokenLength];
    const displayLength = u32[at.displayLength];
    const speechLength = u32[at.speechLength];
    const poolLength = u32[at.poolLength];
    const start = u32[at.texts] >> 1;
    const total = spokenLength + displayLength + speechLength + poolLength;
    const block = total === 0 ? '' : this.mem.decode(start, start + total);
    const displayEnd = spokenLength + displayLength;
    const poolStart = displayEnd + speechLength;
    let items = [];
    if (wantItems) {
      const n = u32[at.itemCount];
      items = new Array(n);
      const tokenItems = this.tokenItems;
      for (let i = 0, w = u32[at.itemList] >> 2; i < n; ++i, w += 4) {
        const kind = i32[w];
        const value = i32[w + 1];
        if (kind === TOKEN) {
          items[i] = tokenItems[value];
        } else if (kind === TEXT) {
          // within the pool as it was copied (cut, in the longest answers)
          const from = Math.min(poolStart + i32[w + 2], total);
          items[i] = { kind: 'text', text: part(block, u16, start, from, Math.min(from + i32[w + 3], total)) };
        } else {
          items[i] = this.pauseItems[value] ?? this.pauseItem(value);
        }
      }
    }
    return {
      spoken: part(block, u16, start, 0, spokenLength),
      speech: part(block, u16, start, displayEnd, poolStart),
      display: part(block, u16, start, spokenLength, displayEnd),
      items,
      spokenResult: i32[at.spokenResult],
      displayResult: i32[at.displayResult],
    };
  }

  pauseItem(length) {
    return this.pauseItems[length] = Object.freeze({ kind: 'pause', length });
  }

  spoken() {
    const { spoken, speech, items, spokenResult } = this.decode(true);
    return { spoken, speech, items, result: spokenResult };
  }

  // Speaks and shows `count` records at `records`: the utterance and the display line of
  // the same records.
  speakRecords(records, count) {
    this.run(this.exports.finnish_guidance, records, count, 0, true, true);
    return this.decode(true);
  }

  writeAdapterSettings(o, finalLeg, waypointName, distanceBefore) {
    const h = this.mem;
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
      this.mem.u8.set(bytes, address);
      h.u32[at.waypointName] = address;
      h.u32[at.waypointName + 1] = bytes.length;
    }
  }

  // The utterance of steps[index] (already written at `steps`), as the API's step result:
  // the spoken utterance and the display line of the same records; the display line and the
  // items only when the options ask for them.
  announce(steps, count, index, o) {
    this.run(this.exports.finnish_step, steps, count, index, o.display, o.items, o.speech);
    const r = this.decode(o.items);
    const u32 = this.mem.u32;
    const gaps = u32[this.at.gaps];
    return {
      spoken: r.spoken,
      speech: r.speech,
      display: r.display,
      items: r.items,
      notes: gaps === 0 ? [] : this.gapTexts.filter((_, bit) => (gaps & (1 << bit)) !== 0),
      records: u32[this.at.records],
      chained: u32[this.at.chained],
      spokenResult: r.spokenResult,
      displayResult: o.display ? r.displayResult : 0,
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

  // The same, the step given as the list of its values (StepField).
  compileValues(values, options) {
    const o = readOptions(options, STEP_OPTIONS);
    this.begin(o);
    const steps = this.steps.write1Values(values);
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
    this.run(this.exports.finnish_traffic, this.recordAddress, 1, 0, false, true);
    return this.spoken();
  }

  alert(alert, options) {
    this.begin(readOptions(options, HOST_OPTIONS));
    return this.alertOf(alert, 'alert');
  }

  alertOf(alert, path) {
    this.writer.alert(alert, path, this.recordAddress);
    this.run(this.exports.finnish_alert, this.recordAddress, 1, 0, false, true);
    return this.spoken();
  }

  display(result) {
    return { display: this.mem.text16(this.textAddress), result };
  }

  // The exports append to the text they are given: an empty one.
  clearText() {
    this.mem.u16[this.textAddress >> 1] = 0;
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
    return { text: this.mem.text16(this.textAddress).replace(/^ +/, ''), result };
  }

  characters(value, options) {
    this.begin(readOptions(options, HOST_OPTIONS));
    return this.charactersOf(value, 'characters');
  }

  charactersOf(value, path) {
    text(value, path, Limits.characters);
    const units = this.alloc(2 * value.length, 2);
    const u16 = this.mem.u16;
    for (let i = 0; i < value.length; ++i) u16[(units >> 1) + i] = value.charCodeAt(i);
    this.run(this.exports.finnish_characters, units, value.length, 0, false, true);
    return this.spoken();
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
    const spoken = (r) => ({ text: r.spoken, speech: r.speech, result: r.result, items: r.items });
    switch (kind) {
      case 'guidance': {
        const r = this.guidanceRecords(body, where);
        out.display = { text: r.display, result: r.displayResult };
        out.spoken = { text: r.spoken, speech: r.speech, result: r.spokenResult, items: r.items };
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

// The module instantiated from its WebAssembly bytes (or a compiled WebAssembly.Module).
export async function instantiate(bytes) {
  const imports = {};
  const module = bytes instanceof WebAssembly.Module ? bytes : await WebAssembly.compile(bytes);
  const instance = await WebAssembly.instantiate(module, { host: { negligible: (address) => imports.negligible(address) } });
  return inputGate(new Finnish(instance, imports));
}

// The same, at once: for Node and workers, where a module may be compiled synchronously.
export function instantiateSync(bytes) {
  const imports = {};
  const module = bytes instanceof WebAssembly.Module ? bytes : new WebAssembly.Module(bytes);
  const instance = new WebAssembly.Instance(module, { host: { negligible: (address) => imports.negligible(address) } });
  return inputGate(new Finnish(instance, imports));
}
