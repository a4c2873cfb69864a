// Guidance records, traffic reports, safety alerts and phrases given as plain objects, in the
// shapes of the tool's request files: the field names of the header's records, codes as
// numbers or constant names ("TURN" or "INSTRUCTION_TURN"), flags as a name, a number or a
// list, distances as "300 m", "1,5 km", "2 1/2 mi" or a Distance object. Every field is
// checked and written into WebAssembly memory at the offsets the build's layout gives; any
// fault throws an InputError that names the field.
import { FieldKind } from './layout.js';

export class InputError extends Error {
  constructor(path, message) {
    super(`${path || 'top level'}: ${message}`);
    this.name = 'InputError';
    this.path = path;
  }
}

// Limits the record layout does not give, as the tool has them.
export const Limits = Object.freeze({
  displayCapacity: 1024,
  longestPhrasePrefix: 28,   // "lähellä, läpi tai kohteessa "
  landmarkLabel: 232,        // " ennen" + " " + label fits a 240-unit work buffer
  landmarkName: 100000,
  recordsPerRequest: 16,
  characters: 200,
});

export function typeName(v) {
  if (v === null) return 'null';
  if (typeof v === 'boolean') return 'a true/false value';
  if (typeof v === 'number') {
    if (!Number.isFinite(v)) return String(v);
    return Number.isInteger(v) ? 'a number' : 'a number with a fraction';
  }
  if (typeof v === 'string') return 'a text';
  if (Array.isArray(v)) return 'a list';
  return typeof v === 'object' ? 'an object' : typeof v;
}

// A value as a message quotes it.
export function shown(v) {
  return typeof v === 'number' || v === undefined ? String(v) : JSON.stringify(v);
}

export function isObject(v) {
  return typeof v === 'object' && v !== null && !Array.isArray(v);
}

export function member(path, key) {
  return path ? `${path}.${key}` : key;
}

export function checkFields(value, path, allowed) {
  if (!isObject(value)) throw new InputError(path, `expected an object {...}, found ${typeName(value)}`);
  for (const key of Object.keys(value)) {
    if (!allowed.includes(key)) {
      throw new InputError(member(path, key), `unknown field "${key}" (fields here: ${allowed.join(', ')})`);
    }
  }
}

export function integer(value, path, low, high, typeText) {
  if (typeof value !== 'number' || !Number.isInteger(value)) {
    throw new InputError(path, `expected a whole number, found ${typeName(value)}`);
  }
  if (value < low || value > high) {
    throw new InputError(path, `value ${value} is out of range: ${typeText} holds ${low} to ${high}`);
  }
  return value;
}

// A text of at most `limit` UTF-16 units, without a NUL (which would end it early).
export function text(value, path, limit) {
  if (typeof value !== 'string') throw new InputError(path, `expected a text "...", found ${typeName(value)}`);
  if (value.includes('\0')) throw new InputError(path, 'the text contains a NUL character (\\u0000)');
  if (value.length > limit) {
    throw new InputError(path, `the text has ${value.length} characters; the field holds ${limit}`);
  }
  return value;
}

const RANGES = {
  [FieldKind.u8]: [0, 255, 'an unsigned 8-bit field'],
  [FieldKind.i16]: [-32768, 32767, 'a signed 16-bit field'],
  [FieldKind.u32]: [0, 4294967295, 'an unsigned 32-bit field'],
  [FieldKind.i32]: [-2147483648, 2147483647, 'a signed 32-bit field'],
};

const DISTANCE_HELP = 'write a distance as "300 m", "1,5 km", "2 1/2 mi", "200 yd" or "500 ft"';
const UNITS = { km: 0, m: 1, mi: 2, yd: 3, ft: 4 };
const FRACTION_CODES = { '1/8': 1, '1/4': 2, '1/3': 3, '1/2': 4, '2/3': 5, '3/4': 6 };

// Writes the records of the layout into WebAssembly memory through the host's views.
export class RecordWriter {
  constructor(host, layout, constants, alloc) {
    this.host = host;
    this.layout = layout;
    this.constants = constants;
    this.alloc = alloc;
    this.familyNames = {};
  }

  // "TURN" or "TURN_TURN" in the family TURN_; the family's names for messages.
  namesOf(family) {
    if (!this.familyNames[family]) {
      this.familyNames[family] = Object.keys(this.constants).filter((name) => name.startsWith(family));
    }
    return this.familyNames[family];
  }

  code(value, path, field) {
    if (typeof value === 'string' && field.family) {
      const names = this.namesOf(field.family);
      const name = names.includes(value) ? value : names.includes(field.family + value) ? field.family + value : null;
      if (name === null) throw new InputError(path, `unknown name "${value}" (names: ${names.join(', ')})`);
      return this.constants[name];
    }
    const [low, high, typeText] = RANGES[field.kind];
    return integer(value, path, low, high, typeText);
  }

  flags(value, path, field) {
    if (!Array.isArray(value)) return this.code(value, path, field);
    let bits = 0;
    value.forEach((item, i) => { bits = (bits | this.code(item, `${path}[${i}]`, field)) >>> 0; });
    return bits;
  }

  // A zero-terminated UTF-16 copy of `value` in the heap.
  string16(value) {
    const address = this.alloc(2 * value.length + 2, 2);
    this.text16(value, address);
    return address;
  }

  put(address, kind, value) {
    const h = this.host;
    switch (kind) {
      case FieldKind.u8: h.u8[address] = value; break;
      case FieldKind.i16: h.data.setInt16(address, value, true); break;
      case FieldKind.u32: h.u32[address >> 2] = value >>> 0; break;
      case FieldKind.i32: h.i32[address >> 2] = value; break;
      case FieldKind.pointer: h.u32[address >> 2] = value; break;
      default: throw new Error(`no writer for field kind ${kind}`);
    }
  }

  zero(address, size) {
    this.host.u8.fill(0, address, address + size);
  }

  // Writes `value` (an object of the record's field names) as the record `structName`.
  fields(value, path, address, structName, skip = []) {
    const struct = this.layout[structName];
    const names = struct.fields.map((f) => f.name).filter((name) => !skip.includes(name));
    checkFields(value, path, names);
    for (const [key, v] of Object.entries(value)) {
      const field = struct.byName[key];
      const at = address + field.offset;
      const where = member(path, key);
      switch (field.kind) {
        case FieldKind.distance: this.distance(v, where, at); break;
        case FieldKind.landmark: this.landmark(v, where, at); break;
        case FieldKind.utf16: this.text16(text(v, where, field.size / 2 - 1), at); break;
        case FieldKind.u8:
          // onRoute: true/false or a number
          this.put(at, field.kind, typeof v === 'boolean' ? (v ? 1 : 0) : this.code(v, where, field));
          break;
        default:
          this.put(at, field.kind, field.family === 'FLAG_' ? this.flags(v, where, field) : this.code(v, where, field));
      }
    }
  }

  // `value` as zero-terminated UTF-16 at `address`.
  text16(value, address) {
    const u16 = this.host.u16;
    const at = address >> 1;
    for (let i = 0; i < value.length; ++i) u16[at + i] = value.charCodeAt(i);
    u16[at + value.length] = 0;
  }

  distance(value, path, address) {
    this.zero(address, this.layout.Distance.size);
    if (typeof value === 'string') {
      const d = this.distanceText(value, path);
      const fields = this.layout.Distance.byName;
      for (const name of Object.keys(d)) this.put(address + fields[name].offset, FieldKind.u32, d[name]);
      return;
    }
    this.fields(value, path, address, 'Distance');
  }

  // "300 m", "1,5 km", "12 km", "2 1/2 mi", "3/4 mi", "200 yd", "500 ft".
  distanceText(t, path) {
    const whole = (digits) => {
      if (!digits) return 0;
      if (digits.length > 10 || Number(digits) > 4294967295) {
        throw new InputError(path, `the count in "${t}" is out of range: whole holds 0 to 4294967295`);
      }
      return Number(digits);
    };
    let m = /^(\d+)(?:[.,](\d*))?\s*(km|m|mi|yd|ft)$/.exec(t);
    if (m) {
      const d = { format: 0, unit: UNITS[m[3]], whole: whole(m[1]), decimal: 0, fraction: 0 };
      if (m[2] !== undefined) {
        if (m[2].length !== 1) throw new InputError(path, `"${t}" needs exactly one decimal digit; the record holds one`);
        d.format = 1;
        d.decimal = Number(m[2]);
      }
      return d;
    }
    m = /^(?:(\d+)\s+)?([123])\/([2348])\s*mi$/.exec(t);
    if (m) {
      const fraction = `${m[2]}/${m[3]}`;
      if (!(fraction in FRACTION_CODES)) {
        throw new InputError(path, `"${fraction}" is not a mile fraction (1/8, 1/4, 1/3, 1/2, 2/3, 3/4)`);
      }
      return { format: 2, unit: 2, whole: whole(m[1]), decimal: 0, fraction: FRACTION_CODES[fraction] };
    }
    throw new InputError(path, `"${t}" is not a distance; ${DISTANCE_HELP}`);
  }

  landmark(value, path, address) {
    const fields = this.layout.Landmark.byName;
    checkFields(value, path, this.layout.Landmark.fields.map((f) => f.name));
    const name = value.name === undefined ? '' : text(value.name, member(path, 'name'), Limits.landmarkName);
    const label = value.label === undefined ? '' : text(value.label, member(path, 'label'), Limits.landmarkLabel);
    const rest = { ...value };
    delete rest.name;
    delete rest.label;
    this.fields(rest, path, address, 'Landmark', ['name', 'label']);
    this.put(address + fields.name.offset, FieldKind.pointer, this.string16(name));
    this.put(address + fields.label.offset, FieldKind.pointer, this.string16(label));
  }

  // A guidance record: every field zero or empty unless given; landmark texts never null.
  guidance(value, path, address) {
    const struct = this.layout.GuideInstruction;
    this.zero(address, struct.size);
    const landmark = address + struct.byName.landmark.offset;
    const empty = this.string16('');
    this.put(landmark + this.layout.Landmark.byName.name.offset, FieldKind.pointer, empty);
    this.put(landmark + this.layout.Landmark.byName.label.offset, FieldKind.pointer, empty);
    this.fields(value, path, address, 'GuideInstruction');
  }

  traffic(value, path, address) {
    this.zero(address, this.layout.TrafficInstruction.size);
    this.fields(value, path, address, 'TrafficInstruction');
  }

  alert(value, path, address) {
    this.zero(address, this.layout.SafetyAlert.size);
    this.fields(value, path, address, 'SafetyAlert');
  }

  // { phraseType, param, name }: the name's address is kept in a cell that nameRef points to.
  phrase(value, path, address) {
    const struct = this.layout.Phrase;
    checkFields(value, path, ['phraseType', 'param', 'name']);
    this.zero(address, struct.size);
    const { name, ...rest } = value;
    this.fields(rest, path, address, 'Phrase', ['nameRef']);
    const limit = Limits.displayCapacity - 1 - Limits.longestPhrasePrefix;
    const place = this.string16(name === undefined ? '' : text(name, member(path, 'name'), limit));
    const cell = this.alloc(4, 4);
    this.put(cell, FieldKind.pointer, place);
    this.put(address + struct.byName.nameRef.offset, FieldKind.pointer, cell);
  }
}
