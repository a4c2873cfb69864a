// The WebAssembly module's boundary (what it imports and exports), the layout it reports, the
// crossings of a compile, its faults, and random routes through the whole package.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

import { finnish, packageDir, sourceDir } from './support.mjs';

const wasmPath = process.env.FINNISH_WASM ?? join(sourceDir, 'build/wasm/js/finnish.wasm');
const ENTRIES = ['finnish_guidance', 'finnish_step', 'finnish_traffic', 'finnish_alert', 'finnish_characters'];

test('the module imports only a caller\'s negligible rule and exports the eleven functions and the package\'s calls', (t) => {
  const module = new WebAssembly.Module(readFileSync(wasmPath));
  assert.deepEqual(WebAssembly.Module.imports(module), [{ module: 'host', name: 'negligible', kind: 'function' }]);
  const exports = WebAssembly.Module.exports(module).map((e) => `${e.kind} ${e.name}`).sort();
  const header = readFileSync(join(sourceDir, 'include/finnish/langlib.h'), 'utf8');
  const langlib = [...header.matchAll(/LANGLIB_API [^(]*\b(langlib_\w+)\(/g)].map((m) => `function ${m[1]}`);
  assert.equal(langlib.length, 11);
  assert.deepEqual(exports, [...langlib, ...ENTRIES.map((name) => `function ${name}`), 'function finnish_bind',
    'function finnish_layout', 'function finnish_call', 'function finnish_fault_text', 'function osrm_gap_text',
    'function navigation_annotate_leg', 'function navigation_defaults', 'function navigation_lane_indication',
    'function navigation_offsets', 'function navigation_placement_name',
    'global __heap_base', 'memory memory'].sort());
  const bytes = statSync(wasmPath).size;
  const embedded = statSync(join(packageDir, 'finnish-guidance.js')).size;
  t.diagnostic(`finnish.wasm: ${bytes} bytes (${(bytes / 1024).toFixed(1)} KiB); finnish-guidance.js with it as base64: ${embedded} bytes`);
});

test('records are laid out as the header proves them for 32-bit targets', async () => {
  const f = await finnish.instantiate(readFileSync(wasmPath));
  const g = f.layout.GuideInstruction;
  assert.equal(g.size, 3620);
  const offsets = Object.fromEntries(g.fields.map((field) => [field.name, field.offset]));
  assert.deepEqual(
    [offsets.ordinal, offsets.direction, offsets.distance, offsets.featureOrdinal, offsets.flags, offsets.landmark,
      offsets.laneSide, offsets.roadNumber, offsets.exitNumber, offsets.streetName, offsets.destinationNumber,
      offsets.signpostText, offsets.signpostTextPhonetic],
    [20, 24, 28, 48, 52, 56, 84, 96, 784, 1328, 1872, 2532, 2676]);
  assert.equal(f.layout.Landmark.size, 20);
  assert.equal(f.layout.Phrase.size, 12);
  assert.equal(f.layout.TrafficInstruction.size, 32);
  assert.equal(f.layout.SafetyAlert.byName.alertText.offset, 32);
  // A module of its own answers as the package's shared one does.
  const step = { name: 'Hämeentie', maneuver: { type: 'turn', modifier: 'right' } };
  assert.deepEqual(f.compile(step, { distance: 300 }), finnish.compile(step, { distance: 300 }));
});

test('a compile crosses into the module once and calls out of it only for a negligible function', async () => {
  const f = await finnish.instantiate(readFileSync(wasmPath));
  let into = 0;
  f.exports = Object.fromEntries(Object.entries(f.exports).map(([name, value]) => [name,
    typeof value === 'function' ? (...args) => { ++into; return value(...args); } : value]));
  const step = { distance: 200, name: 'Hämeentie', maneuver: { type: 'turn', modifier: 'right' },
    intersections: [{ lanes: [{ indications: ['left'], valid: false }, { indications: ['right'], valid: true }] }] };
  const plain = f.compile(step, { distance: 300 });
  assert.equal(into, 1);
  let out = 0;
  const own = f.compile(step, { distance: 300, negligible: (d) => { ++out; return d.whole < 10; } });
  assert.equal(into, 2);
  assert.equal(out, 1);
  assert.deepEqual(own, plain);
});

test('a fault of the module reaches the caller as a ModuleFault', async () => {
  const f = await finnish.instantiate(readFileSync(wasmPath));
  f.begin({ tts: true, negligible: 'never' });
  // More characters than the host's list holds items.
  const n = 2000;
  const units = f.alloc(2 * n, 2);
  f.mem.u16.fill(0x61, units >> 1, (units >> 1) + n);
  assert.throws(() => f.run(f.exports.finnish_characters, units, n, 0, false, true),
    { name: 'ModuleFault', message: /token list full \(1024\)/ });
  // The next call starts afresh.
  assert.equal(f.characters('ab').spoken, 'A B');
});

test('texts seen before are found again, and only when they are the same', () => {
  // "Aa" and "BB" have the same hash: each must still come back as itself.
  for (const name of ['Aa', 'BB', 'Aa', 'BB']) {
    const r = finnish.guidance({ instructionType: 'TURN', turnKind: 'TURN', direction: 'LEFT', streetName: name });
    assert.equal(r.spoken, `käänny vasemmalle, ${name}`);
    assert.equal(r.display, `Vasen: ${name}`);
  }
  // More names than the step texts kept fit, in one route and one by one: every step its own.
  const names = Array.from({ length: 1500 }, (_, i) => `Katu ${i} ${'x'.repeat(i % 40)}`);
  const leg = names.map((name) => ({ distance: 500, name, maneuver: { type: 'turn', modifier: 'right' } }));
  const steps = finnish.route(leg);
  assert.ok(steps.every((s, i) => s.spoken.endsWith(`käänny oikealle, ${names[i]}`)), 'every step of the route names its street');
  for (const i of [0, 1499, 7, 1499, 0]) {
    assert.equal(finnish.compile(leg[i]).spoken, `käänny oikealle, ${names[i]}`);
  }
});

// A small generator with a fixed seed.
function random(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
  return { below: (n) => Math.floor(next() * n), pick: (list) => list[Math.floor(next() * list.length)], next };
}

test('random routes: every step answered with valid token ids, display lines and no fault', () => {
  const r = random(20251223);
  const types = ['depart', 'arrive', 'turn', 'new name', 'continue', 'merge', 'on ramp', 'off ramp', 'fork', 'end of road',
    'use lane', 'roundabout', 'rotary', 'roundabout turn', 'exit roundabout', 'exit rotary', 'notification', 'ramp', 'hop'];
  const modifiers = [undefined, 'uturn', 'sharp right', 'right', 'slight right', 'straight', 'slight left', 'left', 'sharp left', 'up'];
  const words = ['', 'Hämeentie', 'E18', '51', ';', ':', ', ', 'Kehä I', '\u{1F697}', '\ud800', '\u001b/+', 'x'.repeat(90)];
  const text = () => Array.from({ length: r.below(4) }, () => r.pick(words)).join('');
  let steps = 0;
  for (let n = 0; n < 150; ++n) {
    const legs = Array.from({ length: 1 + r.below(2) }, () => ({
      steps: Array.from({ length: 1 + r.below(8) }, () => ({
        distance: r.pick([0, 12, 48, 95, 300, 1549, 25000, 3e9]),
        name: text(), ref: text(), destinations: text(), exits: text(), pronunciation: text(),
        rotary_name: r.below(3) ? undefined : text(), mode: r.pick(['driving', 'ferry', 'train']),
        driving_side: r.pick(['left', 'right']),
        maneuver: { type: r.pick(types), modifier: r.pick(modifiers), exit: r.below(14), bearing_after: r.below(361) },
        intersections: [{ lanes: Array.from({ length: r.below(6) }, () => ({ indications: ['straight'], valid: r.below(2) === 1 })) }],
      })),
    }));
    const options = {
      voice: r.pick(['tts', 'recorded']), units: r.pick(['metric', 'imperial']), negligible: r.pick(['never', 'always', 50, 'script:01']),
      chainWithin: r.pick([0, 100, 400]), chainedSteps: r.below(4),
    };
    for (const s of finnish.route({ legs }, options)) {
      ++steps;
      assert.ok(s.records >= 1 && s.records <= 4);
      for (const item of s.items) {
        if (item.kind === 'token') assert.ok(Number.isInteger(item.id) && item.id >= 0 && item.id <= 405);
        else if (item.kind === 'pause') assert.equal(item.length, 12);
        else assert.equal(typeof item.text, 'string');
      }
      assert.equal(typeof s.display, 'string');
      assert.ok(!/[\ud800-\udfff]/u.test(s.spoken), 'no lone surrogate in the text');
    }
  }
  assert.ok(steps > 500);
});
