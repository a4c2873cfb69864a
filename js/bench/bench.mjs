// Time per step, in one Node process, of finnish-guidance's compile (the step written into
// WebAssembly memory, one call that runs the adapter, the module and the host core, the
// answer decoded) against the open instruction library's compile for Finnish, over the same
// steps: every step of the shipped routes and of hand-written legs that cover each maneuver
// type with each modifier (routes.mjs). Ours is timed as a caller gets it by default (the
// spoken utterance, the speakable text, the display line and the items) and with the spoken
// utterance alone, which is what the other library gives. It also counts the calls into the WebAssembly
// module and out of it per compile.
//
//   node bench.mjs [--rounds N] [--show]
//
// FINNISH_PACKAGE names the assembled package (default build/wasm/js/package).
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { handWritten } from './routes.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '../..');
const packageDir = process.env.FINNISH_PACKAGE ?? join(source, 'build/wasm/js/package');
const entry = ['index.mjs', 'src/index.js'].map((name) => join(packageDir, name)).find((path) => existsSync(path));
if (!entry) throw new Error(`no package in ${packageDir}: build the wasm preset first`);
const finnish = await import(entry);
const textInstructions = createRequire(import.meta.url)('osrm-text-instructions')('v5');

const args = process.argv.slice(2);
const rounds = Number(args[args.indexOf('--rounds') + 1]) || 10;

// The legs of a response, route, leg or list of steps.
function legsOf(value) {
  if (Array.isArray(value)) return [value];
  if (value.routes) return legsOf(value.routes[0]);
  if (value.legs) return value.legs.map((leg) => leg.steps);
  return value.steps ? [value.steps] : [];
}

const shipped = ['examples/osrm-helsinki.json', ...readdirSync(join(source, 'tests/tools/routes')).sort()
  .filter((name) => name.endsWith('.json')).map((name) => `tests/tools/routes/${name}`)];
const routes = [...shipped.map((path) => JSON.parse(readFileSync(join(source, path), 'utf8'))), handWritten];

// Each step with the options both libraries take: the distance to it for ours. A step the
// other library cannot say is left out of both.
const cases = [];
let refused = 0;
for (const route of routes) {
  const legs = legsOf(route);
  legs.forEach((steps, legIndex) => steps.forEach((step, i) => {
    const theirs = { legIndex, legCount: legs.length };
    try {
      textInstructions.compile('fi', step, theirs);
    } catch {
      ++refused;
      return;
    }
    const ours = { distance: i > 0 ? steps[i - 1].distance : undefined, legIndex, legCount: legs.length };
    cases.push({ step, ours, spokenOnly: { ...ours, display: false, items: false, speech: false }, theirs });
  }));
}

const contenders = {
  'finnish-guidance compile': (c) => finnish.compile(c.step, c.ours).spoken,
  'finnish-guidance compile, spoken only': (c) => finnish.compile(c.step, c.spokenOnly).spoken,
  'osrm-text-instructions compile (fi)': (c) => textInstructions.compile('fi', c.step, c.theirs),
};
const width = Math.max(...Object.keys(contenders).map((name) => name.length)) + 2;

if (args.includes('--show')) {
  for (const c of cases) {
    for (const [name, run] of Object.entries(contenders)) console.log(`${name.padEnd(width)} ${run(c)}`);
    console.log();
  }
}

// Rounds of the contenders in turn, each round long enough to be timed well (about 0.2 s),
// so that all see the same machine; the fastest round of each counts. Nanoseconds per step.
function timer(run) {
  let sink = 0;
  const once = (n) => {
    const started = process.hrtime.bigint();
    for (let k = 0; k < n; ++k) for (const c of cases) sink += run(c).length;
    return Number(process.hrtime.bigint() - started) / (n * cases.length);
  };
  let n = 1;
  while (once(n) * n * cases.length < 2e8) n *= 2;
  return { round: () => once(n), produced: () => sink > 0 };
}

// Calls into the module and out of it per compile, on a module of its own whose exports and
// imports are counted.
async function crossings() {
  if (!finnish.instantiate) return null;
  const wasm = readFileSync(join(source, 'build/wasm/js/finnish.wasm'));
  const module = await WebAssembly.compile(wasm);
  let into = 0;
  let out = 0;
  const f = await finnish.instantiate(module);
  f.exports = Object.fromEntries(Object.entries(f.exports).map(([name, value]) => [name,
    typeof value === 'function' ? (...a) => { ++into; return value(...a); } : value]));
  const own = { negligible: (d) => { ++out; return d.whole < 10; } };
  for (const c of cases) f.compile(c.step, c.ours);
  const plain = { into: into / cases.length, out: out / cases.length };
  into = 0;
  for (const c of cases) f.compile(c.step, { ...c.ours, ...own });
  return { plain, withFunction: { into: into / cases.length, out: out / cases.length } };
}

console.log(`Node ${process.version}; ${cases.length} steps (${refused} left out: the other library cannot say them); ` +
  `fastest of ${rounds} rounds each, in turn`);
const timers = Object.entries(contenders).map(([name, run]) => ({ name, timer: timer(run), best: Infinity }));
for (let r = 0; r < rounds; ++r) for (const t of timers) t.best = Math.min(t.best, t.timer.round());
if (!timers.every((t) => t.timer.produced())) throw new Error('nothing was produced');
for (const t of timers) console.log(`${t.name.padEnd(width)} ${(t.best / 1000).toFixed(2).padStart(8)} µs per step`);
const theirs = timers[2].best;
for (const t of timers.slice(0, 2)) {
  console.log(`ratio, ${t.name}: ${(t.best / theirs).toFixed(2)} of the time (${(theirs / t.best).toFixed(2)} times as fast)`);
}
const c = await crossings().catch(() => null);
if (c) {
  console.log(`calls per compile: ${c.plain.into} into the module, ${c.plain.out} out of it; with a negligible ` +
    `function: ${c.withFunction.into} into it, ${c.withFunction.out.toFixed(2)} out of it (the function)`);
}
