// The package as a user gets it: packed with npm, installed from the tarball into a project
// of its own (offline: the package has no dependencies), imported and required by name, and
// its type declarations checked by the TypeScript compiler against a user's code.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { packageDir } from './support.mjs';

const npm = process.env.FINNISH_NPM ?? 'npm';
const work = mkdtempSync(join(tmpdir(), 'finnish-guidance-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));
const run = (command, args, cwd) => execFileSync(command, args, { cwd, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
const npmArgs = ['--cache', join(work, 'npm-cache'), '--offline', '--no-audit', '--no-fund', '--loglevel', 'error'];

test('npm pack, install the tarball, import it by name', (t) => {
  const [packed] = JSON.parse(run(npm, ['pack', '--json', '--pack-destination', work, ...npmArgs], packageDir));
  const files = packed.files.map((f) => f.path).sort();
  assert.deepEqual(files, ['README.md', 'finnish-guidance.js', 'index.d.mts', 'index.d.ts', 'index.mjs', 'package.json',
    'page/example-route.js', 'page/index.html', 'page/page.js']);
  const tarball = join(work, packed.filename);
  t.diagnostic(`${packed.filename}: ${statSync(tarball).size} bytes packed, ${packed.unpackedSize} unpacked, ${files.length} files`);

  const app = join(work, 'app');
  mkdirSync(app);
  writeFileSync(join(app, 'package.json'), JSON.stringify({ name: 'app', private: true, type: 'module' }));
  run(npm, ['install', tarball, ...npmArgs], app);
  writeFileSync(join(app, 'main.js'), [
    "import { compile, route, InputError } from 'finnish-guidance';",
    "const step = { name: 'Hämeentie', maneuver: { type: 'turn', modifier: 'left' } };",
    'console.log(compile(step, { distance: 300 }).spoken);',
    "console.log(route([{ distance: 40, maneuver: { type: 'depart', bearing_after: 180 } }, step]).length);",
    "try { compile({}); } catch (e) { console.log(e instanceof InputError, e.message); }",
  ].join('\n'));
  assert.equal(run(process.execPath, ['main.js'], app), [
    'kolmensadan metrin jälkeen | käänny vasemmalle, Hämeentie',
    '2',
    "true step.maneuver: expected the step's maneuver {...}, found undefined",
    '',
  ].join('\n'));
  // The same from CommonJS, instantiated at once.
  writeFileSync(join(app, 'main.cjs'), [
    "const { compile, ready, grammar } = require('finnish-guidance');",
    "console.log(compile({ name: 'Hämeentie', maneuver: { type: 'turn', modifier: 'left' } }, { distance: 300 }).display);",
    'ready().then(() => console.log(grammar.grammarId));',
  ].join('\n'));
  assert.equal(run(process.execPath, ['main.cjs'], app), 'Vasen: Hämeentie\n9\n');

  const tsc = process.env.FINNISH_TSC;
  if (!tsc) {
    t.diagnostic('tsc not found (Debian package node-typescript): the declarations were not checked');
    return;
  }
  writeFileSync(join(app, 'user.ts'), [
    "import { compile, route, guidance, instantiate, type StepResult, type OsrmStep, type Item } from 'finnish-guidance';",
    "const step: OsrmStep = { name: 'Hämeentie', maneuver: { type: 'turn', modifier: 'left' }, weight: 3 };",
    "const result: StepResult = compile(step, { distance: 300, voice: 'recorded', negligible: (d) => d.whole < 10 });",
    "const ids: number[] = result.items.flatMap((item: Item) => (item.kind === 'token' ? [item.id] : []));",
    "const spoken: string[] = route({ routes: [{ legs: [{ steps: [step] }] }] }, { units: 'imperial' }).map((s) => s.spoken);",
    "guidance({ instructionType: 'TURN', flags: ['ROUNDABOUT', 256], distance: '300 m' }).display.toUpperCase();",
    'instantiate(new Uint8Array(0)).then((f) => f.country(246).display);',
    'export { ids, spoken };',
  ].join('\n'));
  writeFileSync(join(app, 'wrong.ts'), [
    "import { compile } from 'finnish-guidance';",
    "compile({ name: 'Hämeentie' });",
    "compile({ maneuver: { type: 'turn' } }, { voice: 'loud' });",
  ].join('\n'));
  const tscArgs = ['--noEmit', '--strict', '--module', 'nodenext', '--moduleResolution', 'nodenext', '--target', 'es2022'];
  run(tsc, [...tscArgs, 'user.ts'], app);
  assert.throws(() => run(tsc, [...tscArgs, 'wrong.ts'], app), (e) => /maneuver/.test(e.stdout) && /loud/.test(e.stdout));
});
