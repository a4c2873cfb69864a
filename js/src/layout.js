// The records' layout as the WebAssembly build describes it (finnish_layout): every field's
// offset, size and kind, and the prefix of its constant names. Nothing here counts offsets.

export const FieldKind = Object.freeze({
  u8: 1, i16: 2, u32: 3, i32: 4, f64: 5, utf16: 6, pointer: 7, distance: 8, landmark: 9, utf8: 10, records: 11, u16: 12,
});

const UTF8 = new TextDecoder();

// The zero-terminated UTF-8 text at `address` of `bytes` (a view of WebAssembly memory).
export function cString(bytes, address) {
  let end = address;
  while (bytes[end] !== 0) ++end;
  return UTF8.decode(bytes.subarray(address, end));
}

// { GuideInstruction: { size, fields: [{ name, offset, size, kind, family, source }], byName }, ... }
// The table itself is read at fixed offsets: rows of 32-bit words (Layout: count, rows;
// StructInfo: name, size, field count, fields; FieldInfo: name, offset, size, kind, family,
// source).
export function readLayout(memory, layoutAddress) {
  const bytes = new Uint8Array(memory.buffer);
  const words = new DataView(memory.buffer);
  const word = (address) => words.getUint32(address, true);
  const structs = {};
  const structCount = word(layoutAddress);
  const structTable = word(layoutAddress + 4);
  for (let s = 0; s < structCount; ++s) {
    const at = structTable + s * 16;
    const fields = [];
    const fieldTable = word(at + 12);
    for (let f = 0; f < word(at + 8); ++f) {
      const fieldAt = fieldTable + f * 24;
      fields.push(Object.freeze({
        name: cString(bytes, word(fieldAt)),
        offset: word(fieldAt + 4),
        size: word(fieldAt + 8),
        kind: word(fieldAt + 12),
        family: cString(bytes, word(fieldAt + 16)),
        source: cString(bytes, word(fieldAt + 20)),
      }));
    }
    const byName = Object.fromEntries(fields.map((field) => [field.name, field]));
    structs[cString(bytes, word(at))] = Object.freeze({ size: word(at + 4), fields, byName });
  }
  return structs;
}
