// The package in headless Chromium as a web developer uses it: a bundle of a user's module
// made with esbuild from the installed package, and the classic script on a plain page, each
// opened from file://; each awaits ready() and must answer as the package does under Node.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { finnish, packageDir, readJson, sourceDir } from './support.mjs';

const chromium = process.env.FINNISH_CHROMIUM ?? 'chromium';
const work = mkdtempSync(join(tmpdir(), 'finnish-browser-'));
after(() => rmSync(work, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }));

// What the pages compute, written as a function of the package's API (`f`) that both the
// bundle and the plain page run, and Node runs here for the expected answer.
const cases = `(f) => {
  const step = { name: 'Hämeentie', maneuver: { type: 'turn', modifier: 'left' } };
  return {
    grammar: f.grammar,
    compile: f.compile(step, { distance: 300 }),
    recorded: f.compile(step, { distance: 300, voice: 'recorded', negligible: (d) => d.whole < 500 }),
    route: f.route(ROUTE, { units: 'imperial' }),
    guidance: f.guidance({ instructionType: 'TURN', turnKind: 'TURN', direction: 'RIGHT', streetName: 'Ääkköstie' }),
    error: (() => { try { f.compile({}); } catch (e) { return [e.name, e.message]; } })(),
  };
}`;
const route = readJson('examples/osrm-helsinki.json');
const expected = JSON.parse(JSON.stringify(new Function('ROUTE', `return (${cases})`)(route)(finnish)));

// The page's answer: what it wrote into <pre id="out">, once its scripts are done.
function answerOf(page) {
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${join(work, 'profile')}`,
    '--virtual-time-budget=20000', '--dump-dom'];
  if (process.geteuid?.() === 0) flags.push('--no-sandbox');  // Chromium refuses to start as root without it
  const dom = execFileSync(chromium, [...flags, pathToFileURL(page).href], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: 120000 });
  const m = /<pre id="out">([\s\S]*?)<\/pre>/.exec(dom);
  assert.ok(m, `the page wrote its answer:\n${dom.slice(0, 2000)}`);
  const text = m[1].replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&');
  return JSON.parse(text);
}

// A page that runs `script` (after `before`, the scripts it loads) and shows its answer.
function page(name, before, script) {
  const path = join(work, `${name}.html`);
  writeFileSync(path, `<!doctype html><meta charset="utf-8"><title>${name}</title>\n${before}\n` +
    `<pre id="out"></pre>\n<script>\n${script}\n</script>\n`);
  return path;
}

const show = `(answer) => { document.getElementById('out').textContent = JSON.stringify(answer); }`;
const routeScript = `<script>var ROUTE = ${JSON.stringify(route)};</script>`;

test('a bundle made with esbuild from the installed package, in Chromium', async () => {
  // The package installed as a user's project has it, and the user's own module.
  const app = join(work, 'app');
  mkdirSync(join(app, 'node_modules'), { recursive: true });
  symlinkSync(packageDir, join(app, 'node_modules', 'finnish-guidance'), 'dir');
  writeFileSync(join(app, 'main.js'), [
    "import * as f from 'finnish-guidance';",
    `const cases = ${cases};`,
    `const show = ${show};`,
    'f.ready().then(() => show(cases(f)), (e) => show({ failed: String(e) }));',
  ].join('\n'));
  const esbuild = createRequire(join(sourceDir, 'js', 'package.json'))('esbuild');
  await esbuild.build({ entryPoints: [join(app, 'main.js')], bundle: true, format: 'iife', platform: 'browser',
    outfile: join(app, 'bundle.js'), logLevel: 'silent' });
  assert.deepEqual(answerOf(page('bundle', `${routeScript}\n<script src="app/bundle.js"></script>`, '')), expected);
});

test('the classic script on a plain page, in Chromium', () => {
  const script = pathToFileURL(join(packageDir, 'finnish-guidance.js')).href;
  const answer = answerOf(page('script', `${routeScript}\n<script src="${script}"></script>`, [
    `const cases = ${cases};`,
    `const show = ${show};`,
    'FinnishGuidance.ready().then(() => show(cases(FinnishGuidance)), (e) => show({ failed: String(e) }));',
  ].join('\n')));
  assert.deepEqual(answer, expected);
});

test('a call before ready() on a page answers or asks for ready()', () => {
  const script = pathToFileURL(join(packageDir, 'finnish-guidance.js')).href;
  const answer = answerOf(page('early', `<script src="${script}"></script>`, [
    `const show = ${show};`,
    "try { show({ spoken: FinnishGuidance.compile({ maneuver: { type: 'arrive' } }).spoken }); }",
    'catch (e) { show({ error: e.message }); }',
  ].join('\n')));
  if (answer.error !== undefined) assert.match(answer.error, /await ready\(\)/);
  else assert.equal(answer.spoken, finnish.compile({ maneuver: { type: 'arrive' } }).spoken);
});
