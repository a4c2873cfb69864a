// The JavaScript host of the module: the seventeen callbacks of its table (imported by the
// WebAssembly build as "host"), a token list kept in JavaScript whose item count the host
// also keeps at byte offset 128 of the list in WebAssembly memory, and the host's switches
// (voice, which distances are negligible). It fails loudly, with an Error, on anything a
// correct module never does: a token id outside the vocabulary, an index outside the list.
//
// The list is kept as small numbers in typed arrays (a kind and a value per item, the units
// of free texts in a pool), so that a callback allocates nothing; the items and the Finnish
// are made once, when the utterance is done (finish).

import { constants } from './constants.js';
import { renderItems, unitsText, wellFormed } from './render.js';

export const TOKEN_COUNT_OFFSET = constants.LANGLIB_TOKEN_LIST_COUNT_OFFSET;
const TOKEN_COUNT = constants.LANGLIB_TOKEN_COUNT;
const TEXT_ITEM_VALUE = -1;
const PAUSE_ITEM_VALUE = -2;
const TOKEN = 0;
const TEXT = 1;
const PAUSE = 2;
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
function distanceMetres(format, unit, whole, decimal, fraction) {
  let count = whole;
  if (format === constants.FORMAT_DECIMAL) count += decimal / 10;
  if (format === constants.FORMAT_MILE_FRACTION && unit === constants.UNIT_MILE && fraction <= 6) count += MILE_FRACTIONS[fraction];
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

// Texts of the module's units kept as strings, found again by a hash of their units and
// compared unit by unit before they are taken: a street name or a display line comes back
// each time a maneuver is announced, and its string, its text item and its readable form
// are made once. Bounded: emptied when full.
const TEXT_CACHE_SIZE = 4096;
const ESCAPE = '\u001b';

class TextCache {
  constructor() {
    this.entries = new Map();
  }

  // The entry of u[start..end), whose hash is `hash`: { text, item, shown, units }, with
  // the text's item and its readable form (phonetic markers without their ESC).
  entry(u, start, end, hash) {
    const known = this.entries.get(hash);
    if (known !== undefined && known.units.length === end - start) {
      const units = known.units;
      let i = 0;
      while (i < units.length && units[i] === u[start + i]) ++i;
      if (i === units.length) return known;
    }
    const units = u.slice(start, end);
    const text = wellFormed(unitsText(units, 0, units.length));
    const entry = {
      text,
      item: Object.freeze({ kind: 'text', text }),
      shown: text.indexOf(ESCAPE) < 0 ? text : text.split(ESCAPE).join(''),
      units,
    };
    if (this.entries.size >= TEXT_CACHE_SIZE) this.entries.clear();
    this.entries.set(hash, entry);
    return entry;
  }
}

// A typed array of twice the length with the contents of `array`.
function grown(array) {
  const bigger = new array.constructor(2 * array.length);
  bigger.set(array);
  return bigger;
}

export class Host {
  constructor() {
    this.memory = null;
    this.buffer = null;
    this.memoryEnd = 0;
    this.list = 0;
    this.countWord = 0;  // the list's item count in WebAssembly memory, as an index of i32
    // The list: per item its kind and value (token id, text number, pause length); the
    // units of text number k are textUnits[textStart[k]..textStart[k + 1]).
    this.count = 0;
    this.kinds = new Uint8Array(64);
    this.values = new Int32Array(64);
    this.texts = 0;
    this.textStart = new Int32Array(65);
    this.textHash = new Int32Array(65);
    this.textUnits = new Uint16Array(2048);
    this.textCache = new TextCache();
    this.tts = true;
    this.rule = 50;
    this.scriptPosition = 0;
    this.missingDistance = -1;  // the address of a distance the route did not give
    this.tokenItems = [];  // by id: the item of the token, shared (items are frozen)
    this.pieces = null;    // by id: what the token shows as (render.js tokenPieces)
    this.pauseItems = [];  // by length, made when first needed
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
      this.memoryEnd = this.buffer.byteLength;
      this.u8 = new Uint8Array(this.buffer);
      this.u16 = new Uint16Array(this.buffer);
      this.i32 = new Int32Array(this.buffer);
      this.u32 = new Uint32Array(this.buffer);
      this.f64 = new Float64Array(this.buffer);
      this.data = new DataView(this.buffer);
    }
  }

  // Starts an utterance on the list at `list` (an address with room for the count field).
  begin(list) {
    this.list = list;
    this.countWord = (list + TOKEN_COUNT_OFFSET) >> 2;
    this.count = 0;
    this.texts = 0;
    this.i32[this.countWord] = 0;
  }

  // The utterance said: its text, and its items when asked for (shared and frozen; an
  // empty list when not asked for).
  finish(wantItems) {
    const n = this.count;
    const kinds = this.kinds;
    const values = this.values;
    const texts = new Array(this.texts);
    const units = this.textUnits;
    const starts = this.textStart;
    for (let k = 0; k < texts.length; ++k) texts[k] = this.textCache.entry(units, starts[k], starts[k + 1], this.textHash[k]);
    const items = new Array(wantItems ? n : 0);
    const tokenItems = this.tokenItems;
    const pauseItems = this.pauseItems;
    for (let i = 0; i < items.length; ++i) {
      const kind = kinds[i];
      const value = values[i];
      items[i] = kind === TOKEN ? tokenItems[value] : kind === TEXT ? texts[value].item : pauseItems[value] ?? this.pauseItem(value);
    }
    return { spoken: renderItems(n, kinds, values, texts, this.pieces), items };
  }

  pauseItem(length) {
    return this.pauseItems[length] = Object.freeze({ kind: 'pause', length });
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
    const u32 = this.u32;
    const w = address >> 2;
    const words = this.distanceWords;
    if (typeof rule === 'number') {
      return distanceMetres(u32[w + words[0]], u32[w + words[1]], u32[w + words[2]], u32[w + words[3]], u32[w + words[4]]) < rule ? 1 : 0;
    }
    if (rule === 'never') return 0;
    if (rule === 'always') return 1;
    if (typeof rule === 'function') {
      const d = { format: u32[w + words[0]], unit: u32[w + words[1]], whole: u32[w + words[2]], decimal: u32[w + words[3]], fraction: u32[w + words[4]] };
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
    let hash = 0;
    for (let c; (c = u16[end]) !== 0; ++end) hash = (Math.imul(hash, 31) + c) | 0;
    return this.textCache.entry(u16, start, end, hash).text;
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
    if (!(id >= 0 && id < TOKEN_COUNT)) throw new ModuleFault(`token id ${id} outside the vocabulary`);
  }

  checkIndex(index, what) {
    if (!(index >= 0 && index < this.count)) throw new ModuleFault(`${what} at index ${index} of ${this.count}`);
  }

  append(kind, value) {
    const n = this.count;
    if (n === this.kinds.length) {
      this.kinds = grown(this.kinds);
      this.values = grown(this.values);
    }
    this.kinds[n] = kind;
    this.values[n] = value;
    this.count = n + 1;
    this.i32[this.countWord] = n + 1;
  }

  // Copies the zero-terminated text at `address` into the pool as text number `this.texts`.
  keepText(address) {
    const u16 = this.u16;
    let pool = this.textUnits;
    let at = this.textStart[this.texts];
    let hash = 0;
    for (let s = address >> 1, c; (c = u16[s]) !== 0; ++s) {
      if (at === pool.length) pool = this.textUnits = grown(pool);
      pool[at++] = c;
      hash = (Math.imul(hash, 31) + c) | 0;
    }
    if (this.texts + 1 === this.textStart.length) {
      this.textStart = grown(this.textStart);
      this.textHash = grown(this.textHash);
    }
    this.textHash[this.texts] = hash;
    this.textStart[++this.texts] = at;
    return this.texts - 1;
  }

  // The seventeen callbacks, by the names of the table's slots.
  imports() {
    return {
      isDistanceNegligible: (address) => this.isNegligible(address),
      isTtsVoice: () => (this.tts ? 1 : 0),
      addToken: (list, id) => {
        this.checkList(list);
        this.checkToken(id);
        this.append(TOKEN, id);
        return 1;
      },
      addText: (list, address) => {
        this.checkList(list);
        this.append(TEXT, this.keepText(address));
      },
      addPause: (list, length) => {
        this.checkList(list);
        if (length <= 0) throw new ModuleFault(`a pause of length ${length}`);
        this.append(PAUSE, length);
      },
      setTokenCount: (list, count) => {
        this.checkList(list);
        if (!(count >= 0 && count <= this.count)) throw new ModuleFault(`setTokenCount ${count} of ${this.count}`);
        this.count = count;
        this.i32[this.countWord] = count;
      },
      getToken: (list, index) => {
        this.checkList(list);
        this.checkIndex(index, 'getToken');
        const kind = this.kinds[index];
        return kind === TOKEN ? this.values[index] : kind === TEXT ? TEXT_ITEM_VALUE : PAUSE_ITEM_VALUE;
      },
      getTokenCount: (list) => {
        this.checkList(list);
        return this.count;
      },
      setToken: (list, index, id) => {
        this.checkList(list);
        this.checkIndex(index, 'setToken');
        this.checkToken(id);
        this.kinds[index] = TOKEN;
        this.values[index] = id;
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
