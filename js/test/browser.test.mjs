// The package in headless Chromium as a web developer uses it: a bundle of a user's module
// made with esbuild from the installed package, and the classic script on a plain page, each
// opened from file:// and asked for its answer over the DevTools protocol; each awaits ready()
// and must answer as the package does under Node.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { finnish, packageDir, readJson, sourceDir } from './support.mjs';

const chromium = process.env.FINNISH_CHROMIUM ?? 'chromium';
const work = mkdtempSync(join(tmpdir(), 'finnish-browser-'));
after(() => {
  // Chromium's helpers may still write to the profile for a moment after it has gone.
  try {
    rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch {}
});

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

// The page's answer: the value its promise `pageAnswer` resolves to, asked of Chromium over
// the DevTools protocol (on file descriptors 3 and 4) once the page has loaded.
async function answerOf(page) {
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${join(work, 'profile')}`, '--remote-debugging-pipe'];
  if (process.geteuid?.() === 0) flags.push('--no-sandbox');  // Chromium refuses to start as root without it
  const child = spawn(chromium, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const pending = new Map();
  const events = [];
  let nextId = 1;
  let buffer = '';
  child.stdio[4].on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    for (let end; (end = buffer.indexOf('\0')) >= 0; buffer = buffer.slice(end + 1)) {
      const message = JSON.parse(buffer.slice(0, end));
      const waiting = pending.get(message.id);
      if (waiting) {
        pending.delete(message.id);
        if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
        else waiting.resolve(message.result);
      } else {
        events.forEach((listen) => listen(message));
      }
    }
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  child.on('exit', () => pending.forEach(({ reject, method }) => reject(new Error(`${method}: chromium exited`))));
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject, method });
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });
  try {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    await send('Page.enable', {}, sessionId);
    const loaded = new Promise((resolve) => events.push((m) => m.method === 'Page.loadEventFired' && m.sessionId === sessionId && resolve()));
    await send('Page.navigate', { url: pathToFileURL(page).href }, sessionId);
    await loaded;
    const { result, exceptionDetails } = await send('Runtime.evaluate',
      { expression: 'window.pageAnswer', awaitPromise: true, returnByValue: true }, sessionId);
    assert.equal(exceptionDetails, undefined, `the page answered: ${JSON.stringify(exceptionDetails)}`);
    return result.value;
  } finally {
    send('Browser.close').catch(() => {});
    const stuck = setTimeout(() => child.kill('SIGKILL'), 10000);
    await exited;
    clearTimeout(stuck);
  }
}

// A page that runs `script` (after `before`, the scripts it loads), which sets pageAnswer.
function page(name, before, script) {
  const path = join(work, `${name}.html`);
  writeFileSync(path, `<!doctype html><meta charset="utf-8"><title>${name}</title>\n${before}\n` +
    `<script>\n${script}\n</script>\n`);
  return path;
}

// The answer as plain data, what a page's script hands back.
const show = `(answer) => JSON.parse(JSON.stringify(answer))`;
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
    'window.pageAnswer = f.ready().then(() => show(cases(f)), (e) => show({ failed: String(e) }));',
  ].join('\n'));
  const esbuild = createRequire(join(sourceDir, 'js', 'package.json'))('esbuild');
  await esbuild.build({ entryPoints: [join(app, 'main.js')], bundle: true, format: 'iife', platform: 'browser',
    outfile: join(app, 'bundle.js'), logLevel: 'silent' });
  assert.deepEqual(await answerOf(page('bundle', `${routeScript}\n<script src="app/bundle.js"></script>`, '')), expected);
});

test('the classic script on a plain page, in Chromium', async () => {
  const script = pathToFileURL(join(packageDir, 'finnish-guidance.js')).href;
  const answer = await answerOf(page('script', `${routeScript}\n<script src="${script}"></script>`, [
    `const cases = ${cases};`,
    `const show = ${show};`,
    'window.pageAnswer = FinnishGuidance.ready().then(() => show(cases(FinnishGuidance)), (e) => show({ failed: String(e) }));',
  ].join('\n')));
  assert.deepEqual(answer, expected);
});

test('a call before ready() on a page answers or asks for ready()', async (t) => {
  const script = pathToFileURL(join(packageDir, 'finnish-guidance.js')).href;
  const answer = await answerOf(page('early', `<script src="${script}"></script>`, [
    "try { window.pageAnswer = { spoken: FinnishGuidance.compile({ maneuver: { type: 'arrive' } }).spoken }; }",
    'catch (e) { window.pageAnswer = { error: e.message }; }',
  ].join('\n')));
  t.diagnostic(answer.error !== undefined ? 'Chromium refused to compile at once: asked for ready()' : 'Chromium compiled at once');
  if (answer.error !== undefined) assert.match(answer.error, /await ready\(\)/);
  else assert.equal(answer.spoken, finnish.compile({ maneuver: { type: 'arrive' } }).spoken);
});
