// The record types of index.d.ts against the public header's field lists: every field a
// caller can give is declared, with the type its shape takes, and nothing else is.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { sourceDir } from './support.mjs';

const header = readFileSync(join(sourceDir, 'include/finnish/langlib.h'), 'utf8');
const types = readFileSync(join(sourceDir, 'js/index.d.ts'), 'utf8');

// { GUIDE_INSTRUCTION: [[shape, name], ...], ... } from the header's X-macro lists.
function headerLists() {
  const lists = {};
  for (const m of header.matchAll(/#define LANGLIB_FOR_EACH_(\w+)_FIELD\(X\)((?:[^\n]*\\\n)*[^\n]*)/g)) {
    lists[m[1]] = [...m[2].matchAll(/X\((\w+), (\w+), "\w*"\)/g)].map((row) => [row[1], row[2]]);
  }
  return lists;
}

// { name: type } of an interface of index.d.ts.
function declared(name) {
  const m = new RegExp(`export interface ${name} \\{\\n([\\s\\S]*?)\\n\\}`).exec(types);
  assert.ok(m, `index.d.ts declares ${name}`);
  const fields = {};
  for (const line of m[1].split('\n')) {
    const field = /^ {2}(\w+)\??: (.*);$/.exec(line);
    if (field) fields[field[1]] = field[2];
  }
  return fields;
}

// What a caller writes for a field of each shape.
const TYPE_OF_SHAPE = {
  NUMBER: 'number',
  CODE: 'Code',
  FLAGS: 'Code | Code[]',
  BOOLEAN: 'boolean | number',
  TEXT: 'string',
  TEXT_POINTER: 'string',
  DISTANCE: /distance/i,
  LANDMARK: 'LandmarkRecord',
};

const RECORDS = [
  ['DISTANCE', 'DistanceRecord', { all: 'number' }],
  ['LANDMARK', 'LandmarkRecord', {}],
  ['GUIDE_INSTRUCTION', 'GuidanceRecord', {}],
  ['TRAFFIC_INSTRUCTION', 'TrafficRecord', {}],
  ['SAFETY_ALERT', 'AlertRecord', {}],
  // The place name is given as a text; the package makes the pointer to it.
  ['PHRASE', 'PhraseRecord', { nameRef: ['name', 'string'] }],
];

test('the record types of index.d.ts declare each field of the header\'s lists', () => {
  const lists = headerLists();
  for (const [list, typeName, special] of RECORDS) {
    assert.ok(lists[list]?.length > 0, `the header lists the fields of ${list}`);
    const expected = {};
    for (const [shape, name] of lists[list]) {
      if (shape === 'RESERVED') continue;
      const [field, type] = special[name] ?? [name, special.all ?? TYPE_OF_SHAPE[shape]];
      expected[field] = type;
    }
    const fields = declared(typeName);
    assert.deepEqual(Object.keys(fields).sort(), Object.keys(expected).sort(), `${typeName}: the fields`);
    for (const [field, type] of Object.entries(expected)) {
      if (type instanceof RegExp) assert.match(fields[field], type, `${typeName}.${field}`);
      else assert.equal(fields[field], type, `${typeName}.${field}`);
    }
  }
});
