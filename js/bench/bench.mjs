// Time per step, in one Node process, of finnish-guidance's compile (the step marshalled into
// WebAssembly memory, the adapter, the module, the JavaScript host, the Finnish rendered)
// against the open instruction library's compile for Finnish, over the same steps: the
// shipped route through Helsinki and a leg of the other maneuver kinds. Ours is timed as a
// caller gets it by default (the spoken utterance, the display line and the items) and with
// the spoken utterance alone, which is what the other library gives.
//
//   node bench.mjs [--rounds N] [--show] [--breakdown]
//
// --breakdown also times the pieces of compile one after another (each line adds one piece
// to the ones above it), through the package's own parts.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '../..');
const packageDir = process.env.FINNISH_PACKAGE ?? join(source, 'build/wasm/js/package');
const finnish = await import(join(packageDir, 'src/index.js'));
const textInstructions = createRequire(import.meta.url)('osrm-text-instructions')('v5');

const args = process.argv.slice(2);
const rounds = Number(args[args.indexOf('--rounds') + 1]) || 10;

const lanes = (marks) => [{ lanes: [...marks].map((m) => ({ indications: ['straight'], valid: m === '+' })) }];
const others = [
  { distance: 220, name: 'Unioninkatu', maneuver: { type: 'depart', bearing_after: 5 } },
  { distance: 140, name: 'Liisankatu', maneuver: { type: 'end of road', modifier: 'right' } },
  { distance: 600, name: 'Pohjoisranta', maneuver: { type: 'continue', modifier: 'slight left' } },
  { distance: 900, name: 'Sörnäisten rantatie', ref: '170', maneuver: { type: 'fork', modifier: 'slight right' }, intersections: lanes('-++') },
  { distance: 300, name: 'Itäväylä', maneuver: { type: 'use lane', modifier: 'straight' }, intersections: lanes('++--') },
  { distance: 80, name: 'Itäväylä', rotary_name: 'Kulosaaren liikenneympyrä', maneuver: { type: 'rotary', modifier: 'right', exit: 3 } },
  { distance: 40, name: 'Kulosaarentie', maneuver: { type: 'exit rotary', modifier: 'right', exit: 3 } },
  { distance: 1500, name: '', ref: 'E18', destinations: 'E18: Turku', maneuver: { type: 'on ramp', modifier: 'slight right' } },
  { distance: 2400, name: 'Kehä I', ref: '101', maneuver: { type: 'merge', modifier: 'slight left' } },
  { distance: 700, name: 'Suomenlinnan lautta', mode: 'ferry', maneuver: { type: 'notification', modifier: 'straight' } },
  { distance: 300, name: 'Hämeentie', maneuver: { type: 'turn', modifier: 'uturn' } },
  { distance: 0, name: 'Hämeentie', maneuver: { type: 'arrive', modifier: 'right' } },
];
const route = JSON.parse(readFileSync(join(source, 'examples/osrm-helsinki.json'), 'utf8'));
const legs = [route.routes[0].legs[0].steps, others];
// Each step with the options both libraries take: the distance to it for ours.
const cases = legs.flatMap((steps) => steps.map((step, i) => {
  const ours = { distance: i > 0 ? steps[i - 1].distance : undefined, legIndex: 0, legCount: 1 };
  return { step, ours, spokenOnly: { ...ours, display: false, items: false }, theirs: { legIndex: 0, legCount: 1 } };
}));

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

console.log(`Node ${process.version}; ${cases.length} steps; fastest of ${rounds} rounds each, in turn`);
const timers = Object.entries(contenders).map(([name, run]) => ({ name, timer: timer(run), best: Infinity }));
for (let r = 0; r < rounds; ++r) for (const t of timers) t.best = Math.min(t.best, t.timer.round());
if (!timers.every((t) => t.timer.produced())) throw new Error('nothing was produced');
for (const t of timers) console.log(`${t.name.padEnd(width)} ${(t.best / 1000).toFixed(2).padStart(8)} µs per step`);
const theirs = timers[2].best;
for (const t of timers.slice(0, 2)) {
  console.log(`ratio, ${t.name}: ${(t.best / theirs).toFixed(2)} of the time (${(theirs / t.best).toFixed(2)} times as fast)`);
}

if (args.includes('--breakdown')) await breakdown();

// The pieces of compile, each line the pieces above it and one more, the fastest of the
// rounds: reading the options and writing the step, the adapter, the module's spoken
// utterance with the host's callbacks, the Finnish and items made of the list, the display
// line, its text; then compile itself, whose remainder is the result and what joins the
// pieces. This reaches into the package's engine and follows its compile step by step.
async function breakdown() {
  const { instantiate } = await import(join(packageDir, 'src/engine.js'));
  const { wasmBytes } = await import(join(packageDir, 'src/wasm-bytes.js'));
  const f = await instantiate(wasmBytes());
  const e = f.exports;
  const h = f.host;
  let sink = 0;
  const upTo = (stage, c) => {
    f.begin({ tts: true, negligible: 50 });
    const o = { units: 0, chainWithin: 100, chainedSteps: 2 };
    const steps = f.steps.write1(c.step);
    f.writeAdapterSettings(o, true, undefined, c.ours.distance ?? -1);
    if (stage < 1) return;
    e.osrm_announce(steps, 1, 0, f.contextAddress, f.optionsAddress, f.announcementAddress);
    if (stage < 2) return;
    const count = h.u32[f.announcementCount];
    h.missingDistance = h.u8[f.announcementDistanceGiven] ? -1 : f.firstDistance;
    h.begin(f.listAddress);
    e.langlib_guideInstructionsAsTokens(f.listAddress, f.announcementRecords, count);
    if (stage < 3) return;
    sink += h.finish(true).spoken.length;
    if (stage < 4) return;
    f.clearText();
    e.langlib_guideInstructionsAsText(f.announcementRecords, count, f.textAddress, 1024);
    if (stage < 5) return;
    sink += h.text16(f.textAddress).length;
  };
  const pieces = ['the step written (and the host begun)', 'the adapter', 'the spoken utterance (module and host)',
    'the Finnish and the items', 'the display line (module and host)', 'the display line as a string'];
  const best = [...pieces, 'compile'].map(() => Infinity);
  for (let r = 0; r < rounds; ++r) {
    for (let stage = 0; stage <= pieces.length; ++stage) {
      const n = 4000;
      const started = process.hrtime.bigint();
      if (stage === pieces.length) {
        for (let k = 0; k < n; ++k) for (const c of cases) sink += f.compile(c.step, c.ours).spoken.length;
      } else {
        for (let k = 0; k < n; ++k) for (const c of cases) upTo(stage, c);
      }
      best[stage] = Math.min(best[stage], Number(process.hrtime.bigint() - started) / (n * cases.length));
    }
  }
  if (sink === 0) throw new Error('nothing was produced');
  console.log('\nwhere the time of compile goes (ns per step; each piece timed with the ones above it):');
  let before = 0;
  pieces.forEach((name, i) => {
    console.log(`  ${name.padEnd(42)} ${String(Math.round(best[i] - before)).padStart(6)}`);
    before = best[i];
  });
  console.log(`  ${'the result, the options and the rest'.padEnd(42)} ${String(Math.round(best[pieces.length] - before)).padStart(6)}`);
  console.log(`  ${'compile'.padEnd(42)} ${String(Math.round(best[pieces.length])).padStart(6)}`);
}
