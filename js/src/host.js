// The JavaScript host of the module: the seventeen callbacks of its table (imported by the
// WebAssembly build as "host"), a token list kept in JavaScript whose item count the host
// also keeps at byte offset 128 of the list in WebAssembly memory, and the host's switches
// (voice, which distances are negligible). It fails loudly, with an Error, on anything a
// correct module never does: a token id outside the vocabulary, an index outside the list.

import { wellFormed } from './render.js';

export const TOKEN_COUNT_OFFSET = 128;
const TEXT_ITEM_VALUE = -1;
const PAUSE_ITEM_VALUE = -2;
const METRES = [1000, 1, 1609.344, 0.9144, 0.3048];  // by UNIT_*
// A mile fraction as the module speaks it: 0 and 1 an eighth, up to three quarters.
const MILE_FRACTIONS = [1 / 8, 1 / 8, 1 / 4, 1 / 3, 1 / 2, 2 / 3, 3 / 4];

export class ModuleFault extends Error {
  constructor(message) {
    super(`the module misbehaved: ${message}`);
    this.name = 'ModuleFault';
  }
}

// A Distance record as metres (FORMAT_DECIMAL adds its digit, a mile fraction its part).
export function distanceMetres(format, unit, whole, decimal, fraction) {
  let count = whole;
  if (format === 1) count += decimal / 10;
  if (format === 2 && unit === 2 && fraction <= 6) count += MILE_FRACTIONS[fraction];
  return count * (METRES[unit] ?? 1);
}

// Case mappings of the host: ASCII, Latin-1, š and ž.
function upperCase(c) {
  if (c >= 0x61 && c <= 0x7a) return c - 32;
  if (c >= 0xe0 && c <= 0xfe && c !== 0xf7) return c - 32;
  if (c === 0xff) return 0x178;
  if (c === 0x161 || c === 0x17e) return c - 1;
  return c;
}

function lowerCase(c) {
  if (c >= 0x41 && c <= 0x5a) return c + 32;
  if (c >= 0xc0 && c <= 0xde && c !== 0xd7) return c + 32;
  if (c === 0x178) return 0xff;
  if (c === 0x160 || c === 0x17d) return c + 1;
  return c;
}

export class Host {
  constructor() {
    this.memory = null;
    this.buffer = null;
    this.items = [];
    this.list = 0;
    this.tts = true;
    this.rule = 50;
    this.scriptPosition = 0;
    this.missingDistance = -1;  // the address of a distance the route did not give
    this.tokenItems = [];  // by id: the item of the token, shared (items are frozen)
    this.pauseItems = new Map();
  }

  // `distance` is the layout of the Distance record.
  attach(memory, distance) {
    this.memory = memory;
    this.distanceWords = ['format', 'unit', 'whole', 'decimal', 'fraction'].map((name) => distance.byName[name].offset >> 2);
    this.views();
  }

  // Views of WebAssembly memory, made again when it has grown.
  views() {
    if (this.buffer !== this.memory.buffer) {
      this.buffer = this.memory.buffer;
      this.u8 = new Uint8Array(this.buffer);
      this.u16 = new Uint16Array(this.buffer);
      this.i32 = new Int32Array(this.buffer);
      this.u32 = new Uint32Array(this.buffer);
      this.data = new DataView(this.buffer);
    }
  }

  // Starts an utterance on the list at `list` (an address with room for the count field).
  begin(list) {
    this.list = list;
    this.items = [];
    this.i32[(list + TOKEN_COUNT_OFFSET) >> 2] = 0;
  }

  // The host's rule for negligible distances, from the options: 'never', 'always', metres
  // (negligible below them), 'script:0110' (answers in turn, 1 negligible) or a function.
  setNegligible(rule) {
    this.rule = rule;
    this.scriptPosition = 0;
  }

  isNegligible(address) {
    if (address === this.missingDistance) return 1;
    const rule = this.rule;
    if (rule === 'never') return 0;
    if (rule === 'always') return 1;
    const u32 = this.u32;
    const w = address >> 2;
    const [format, unit, whole, decimal, fraction] = this.distanceWords;
    if (typeof rule === 'number') {
      return distanceMetres(u32[w + format], u32[w + unit], u32[w + whole], u32[w + decimal], u32[w + fraction]) < rule ? 1 : 0;
    }
    if (typeof rule === 'function') {
      const d = { format: u32[w + format], unit: u32[w + unit], whole: u32[w + whole], decimal: u32[w + decimal], fraction: u32[w + fraction] };
      return rule(d) ? 1 : 0;
    }
    const answers = rule.length - 7;  // 'script:' and the answers
    return rule.charCodeAt(7 + (this.scriptPosition++ % answers)) === 49 ? 1 : 0;
  }

  // The zero-terminated UTF-16 text at `address`; a lone surrogate reads as U+FFFD.
  text16(address) {
    const u16 = this.u16;
    const start = address >> 1;
    let end = start;
    let surrogates = 0;
    for (let c; (c = u16[end]) !== 0; ++end) surrogates |= (c & 0xf800) === 0xd800 ? 1 : 0;
    let text;
    if (end - start <= 32) {
      text = '';
      for (let i = start; i < end; ++i) text += String.fromCharCode(u16[i]);
    } else {
      text = '';
      for (let i = start; i < end; i += 4096) text += String.fromCharCode.apply(null, u16.subarray(i, Math.min(i + 4096, end)));
    }
    return surrogates ? wellFormed(text) : text;
  }

  // Copies n units and a terminator from source to destination (which may overlap).
  copy16(destination, source, n) {
    const u16 = this.u16;
    const d = destination >> 1;
    const s = source >> 1;
    if (d <= s) {
      for (let i = 0; i < n; ++i) u16[d + i] = u16[s + i];
    } else {
      for (let i = n - 1; i >= 0; --i) u16[d + i] = u16[s + i];
    }
    u16[d + n] = 0;
  }

  length16(address) {
    const u16 = this.u16;
    let end = address >> 1;
    while (u16[end] !== 0) ++end;
    return end - (address >> 1);
  }

  checkList(list) {
    if (list !== this.list) throw new ModuleFault(`a callback named the list at ${list}, not the one being spoken`);
  }

  checkToken(id) {
    if (!Number.isInteger(id) || id < 0 || id >= 406) throw new ModuleFault(`token id ${id} outside the vocabulary`);
  }

  checkIndex(index, what) {
    if (index < 0 || index >= this.items.length) throw new ModuleFault(`${what} at index ${index} of ${this.items.length}`);
  }

  append(item) {
    this.items.push(item);
    this.i32[(this.list + TOKEN_COUNT_OFFSET) >> 2] = this.items.length;
  }

  // The seventeen callbacks, by the names of the table's slots.
  imports() {
    return {
      isDistanceNegligible: (address) => this.isNegligible(address),
      isTtsVoice: () => (this.tts ? 1 : 0),
      addToken: (list, id) => {
        this.checkList(list);
        this.checkToken(id);
        this.append(this.tokenItems[id]);
        return 1;
      },
      addText: (list, address) => {
        this.checkList(list);
        this.append(Object.freeze({ kind: 'text', text: this.text16(address) }));
      },
      addPause: (list, length) => {
        this.checkList(list);
        if (length <= 0) throw new ModuleFault(`a pause of length ${length}`);
        let item = this.pauseItems.get(length);
        if (item === undefined) this.pauseItems.set(length, item = Object.freeze({ kind: 'pause', length }));
        this.append(item);
      },
      setTokenCount: (list, count) => {
        this.checkList(list);
        if (count < 0 || count > this.items.length) throw new ModuleFault(`setTokenCount ${count} of ${this.items.length}`);
        this.items.length = count;
        this.i32[(list + TOKEN_COUNT_OFFSET) >> 2] = count;
      },
      getToken: (list, index) => {
        this.checkList(list);
        this.checkIndex(index, 'getToken');
        const item = this.items[index];
        return item.kind === 'token' ? item.id : item.kind === 'text' ? TEXT_ITEM_VALUE : PAUSE_ITEM_VALUE;
      },
      getTokenCount: (list) => {
        this.checkList(list);
        return this.items.length;
      },
      setToken: (list, index, id) => {
        this.checkList(list);
        this.checkIndex(index, 'setToken');
        this.checkToken(id);
        this.items[index] = this.tokenItems[id];
      },
      strCat: (destination, source) => this.copy16(destination + 2 * this.length16(destination), source, this.length16(source)),
      strCopy: (destination, source) => this.copy16(destination, source, this.length16(source)),
      strLength: (address) => this.length16(address),
      // Appends as much of source as fits; 1 when all of it fitted, 0 when it was cut.
      strCatBounded: (destination, source, capacity) => {
        capacity >>>= 0;
        if (capacity === 0) return 0;
        const u16 = this.u16;
        const start = destination >> 1;
        let used = 0;
        while (used < capacity && u16[start + used] !== 0) ++used;
        if (used >= capacity) return 0;
        const n = this.length16(source);
        const take = Math.min(n, capacity - 1 - used);
        this.copy16(destination + 2 * used, source, take);
        return take === n ? 1 : 0;
      },
      toUpper: (c) => upperCase(c),
      toLower: (c) => lowerCase(c),
      numberToText: (value, buffer) => {
        const digits = String(value >>> 0);
        const at = buffer >> 1;
        for (let i = 0; i < digits.length; ++i) this.u16[at + i] = digits.charCodeAt(i);
        this.u16[at + digits.length] = 0;
      },
      reserved: () => {
        throw new ModuleFault('the reserved slot was called');
      },
    };
  }
}
