// Time per step, in one Node process, of finnish-guidance's compile (the step marshalled into
// WebAssembly memory, the adapter, the module, the JavaScript host, the Finnish rendered)
// against the open instruction library's compile for Finnish, over the same steps: the
// shipped route through Helsinki and a leg of the other maneuver kinds.
//
//   node bench.mjs [--rounds N] [--show]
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
const cases = legs.flatMap((steps) => steps.map((step, i) => ({
  step,
  ours: { distance: i > 0 ? steps[i - 1].distance : undefined, legIndex: 0, legCount: 1 },
  theirs: { legIndex: 0, legCount: 1 },
})));

const contenders = {
  'finnish-guidance compile': (c) => finnish.compile(c.step, c.ours).spoken,
  'osrm-text-instructions compile (fi)': (c) => textInstructions.compile('fi', c.step, c.theirs),
};

if (args.includes('--show')) {
  for (const c of cases) {
    for (const [name, run] of Object.entries(contenders)) console.log(`${name.padEnd(36)} ${run(c)}`);
    console.log();
  }
}

// Rounds of the two in turn, each round long enough to be timed well (about 0.2 s), so that
// both see the same machine; the fastest round of each counts. Nanoseconds per step.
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
for (const t of timers) console.log(`${t.name.padEnd(36)} ${(t.best / 1000).toFixed(2).padStart(8)} µs per step`);
const [ours, theirs] = timers.map((t) => t.best);
console.log(`ratio: finnish-guidance takes ${(ours / theirs).toFixed(2)} of the time (${(theirs / ours).toFixed(2)} times as fast)`);
