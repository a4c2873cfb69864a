// Time per step of annotate() (every announcement point and banner of a step) against
// compile() (one utterance of a step) and route(), in one Node process, on the example route
// and the two-leg drive of the navigation tests.
//   node js/bench/annotate.mjs [--rounds N]     (after the wasm preset is built)
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const packageDir = process.env.FINNISH_PACKAGE ?? join(sourceDir, 'build/wasm/js/package');
const finnish = await import(join(packageDir, 'index.mjs'));
const at = process.argv.indexOf('--rounds');
const rounds = at > 0 ? Number(process.argv[at + 1]) : 200;

const routes = ['examples/osrm-helsinki.json', 'tests/navigation/routes/drive.json']
  .map((path) => JSON.parse(readFileSync(join(sourceDir, path), 'utf8')));
const steps = routes.flatMap((r) => r.routes[0].legs.flatMap((leg) => leg.steps));

function perStep(name, run, count) {
  for (let i = 0; i < 20; ++i) run();
  const start = process.hrtime.bigint();
  for (let i = 0; i < rounds; ++i) run();
  const ns = Number(process.hrtime.bigint() - start) / (rounds * count);
  console.log(`${name.padEnd(10)} ${(ns / 1000).toFixed(2).padStart(8)} µs per step`);
  return ns;
}

const compile = perStep('compile', () => { for (const s of steps) finnish.compile(s, { distance: 300 }); }, steps.length);
const route = perStep('route', () => { for (const r of routes) finnish.route(r); }, steps.length);
const annotate = perStep('annotate', () => { for (const r of routes) finnish.annotate(r); }, steps.length);
console.log(`annotate / compile: ${(annotate / compile).toFixed(1)}; annotate / route: ${(annotate / route).toFixed(1)} ` +
  `(${steps.length} steps, ${rounds} rounds)`);
