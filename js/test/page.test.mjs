// The browser page in headless Chromium, opened from file:// as a user would open it, driven
// through the DevTools protocol over a pipe (no other program needed): the shipped route's
// Finnish in the page, a phone's window, the drive of its announcement points and banners, a
// pasted list of steps, bad input, and speech through a Finnish voice (the browser's speech
// synthesis replaced by a recorder, since a test machine has no voice).
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { packageDir, readJson } from './support.mjs';

const chromium = process.env.FINNISH_CHROMIUM ?? 'chromium';
const profile = mkdtempSync(join(tmpdir(), 'finnish-page-'));
const artefacts = join(packageDir, '..', 'page-test');
mkdirSync(artefacts, { recursive: true });

// Whether any process of the group `pgid` is still there.
function groupAlive(pgid) {
  try {
    process.kill(-pgid, 0);
    return true;
  } catch (e) {
    return e.code !== 'ESRCH';
  }
}

// Chromium with the DevTools protocol on file descriptors 3 (commands) and 4 (answers), in a
// process group of its own: its helpers (zygotes, GPU process, network and storage services)
// outlive the browser process and may write to the profile for seconds after it, so that
// closing ends when the whole group has.
function startBrowser() {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
    '--window-size=1280,1800'];
  if (process.geteuid?.() === 0) flags.push('--no-sandbox');  // Chromium refuses to start as root without it
  const child = spawn(chromium, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const pending = new Map();
  const listeners = [];
  let nextId = 1;
  let buffer = '';
  child.stdio[4].on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (message.id && pending.has(message.id)) {
        const { resolve, reject, method } = pending.get(message.id);
        pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else {
        for (const listen of listeners) listen(message);
      }
    }
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  child.on('exit', () => {
    for (const { reject, method } of pending.values()) reject(new Error(`${method}: chromium exited\n${stderr}`));
    pending.clear();
  });
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject, method });
    child.stdio[3].write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
  });
  // Asked to close (or killed when it does not within 10 s), then its group is waited for,
  // and killed when some helper is still there after another 10 s.
  const close = async () => {
    if (child.exitCode === null && child.signalCode === null) send('Browser.close').catch(() => {});
    const stuck = setTimeout(() => child.kill('SIGKILL'), 10000);
    await exited;
    clearTimeout(stuck);
    for (const started = Date.now(); groupAlive(child.pid) && Date.now() - started < 10000;) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    if (groupAlive(child.pid)) process.kill(-child.pid, 'SIGKILL');
  };
  return { send, listeners, close };
}

const browser = startBrowser();
after(async () => {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
});

// A tab on the page, with a recorder in place of speech synthesis that offers a Finnish voice.
async function openPage(query) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params) => browser.send(method, params, sessionId);
  const errors = [];
  browser.listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.exceptionThrown') errors.push(m.params.exceptionDetails.exception?.description ?? 'exception');
    if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error') errors.push(m.params.args.map((a) => a.value).join(' '));
  });
  await send('Runtime.enable');
  await send('Page.enable');
  await send('Page.addScriptToEvaluateOnNewDocument', { source: `
    window.spoken = [];
    const voice = { name: 'Recorder', lang: 'fi-FI', default: true, localService: true, voiceURI: 'recorder' };
    Object.defineProperty(window, 'speechSynthesis', { value: {
      getVoices: () => [voice], cancel: () => {},
      speak: (u) => { window.spoken.push({ text: u.text, lang: u.lang }); if (u.onend) setTimeout(() => u.onend(), 0); },
      addEventListener: () => {} } });
    window.SpeechSynthesisUtterance = class { constructor(text) { this.text = text; } };` });
  const loaded = new Promise((resolve) => browser.listeners.push((m) => {
    if (m.sessionId === sessionId && m.method === 'Page.loadEventFired') resolve();
  }));
  await send('Page.navigate', { url: `${pathToFileURL(join(packageDir, 'page', 'index.html'))}${query}` });
  await loaded;
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  };
  // Waits for the page's script to have loaded the module (and shown a route, when asked).
  const until = (condition) => evaluate(`new Promise((resolve, reject) => {
    const started = Date.now();
    const check = () => (${condition}) ? resolve(true)
      : document.body.dataset.ready === 'failed' ? reject(new Error(document.getElementById('status').textContent))
      : Date.now() - started > 30000 ? reject(new Error('timed out: ${condition.replace(/'/g, '')}')) : setTimeout(check, 20);
    check(); })`);
  return { send, evaluate, until, errors };
}

const rows = `[...document.querySelectorAll('#steps tbody tr:not(.instructions)')].map((r) => [...r.cells].slice(0, 5).map((c) => c.textContent))`;

test('the shipped route, opened with ?example', async () => {
  const page = await openPage('?example');
  await page.until(`document.body.dataset.ready === 'true' && document.body.dataset.steps`);
  const shown = await page.evaluate(rows);
  assert.equal(shown.length, 10);
  assert.deepEqual(shown[0], ['1', 'depart', 'Matkaa Länteen: Kaivokatu', 'matkaa länteen, Kaivokatu', '']);
  assert.deepEqual(shown[6], ['7', 'roundabout right', 'Toinen ulos liittymä: Kaupintie',
    'neljänsadan kymmenen metrin jälkeen | valitse toinen ulos liittymä oikealle liikenneympyrässä, Kaupintie', '']);
  assert.equal(shown[3][3], 'viiden pilkku kahden kilometrin jälkeen | poistu oikealle kahdella oikealla kaistalla, 101, Vantaa, Espoo | ulos liittymässä kahdeksan');
  assert.equal(shown[9][3], 'lopullinen määränpää vasemmalla kahdensadan neljän kymmenen metrin päässä: Virkatie');
  assert.equal(await page.evaluate(`document.getElementById('status').textContent`), '10 steps.');
  assert.equal(await page.evaluate(`document.querySelector('td.spoken').lang`), 'fi');

  // Heard: the step's Finnish as one utterance for the Finnish voice, pauses as commas.
  await page.evaluate(`document.querySelector('tr[data-step="3"] button.speak').click()`);
  assert.deepEqual(await page.evaluate('window.spoken'), [{
    text: 'viiden pilkku kahden kilometrin jälkeen, poistu oikealle kahdella oikealla kaistalla, 101, Vantaa, Espoo, ulos liittymässä kahdeksan',
    lang: 'fi-FI',
  }]);
  await page.evaluate(`document.getElementById('speak-all').click()`);
  assert.equal(await page.evaluate('window.spoken.length'), 11);

  // A recorded voice and imperial units, chosen in the page.
  await page.evaluate(`(() => { const s = document.getElementById('units'); s.value = 'imperial'; s.dispatchEvent(new Event('change')); })()`);
  assert.equal((await page.evaluate(rows))[1][3], 'kolmensadan kahdeksan kymmenen jaardin jälkeen | käänny oikealle oikealla kaistalla, Mannerheimintie');

  const { data } = await page.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true });
  writeFileSync(join(artefacts, 'page.png'), Buffer.from(data, 'base64'));
  assert.deepEqual(page.errors, []);
});

test("a phone's window: the steps reflow, nothing scrolls sideways, the Finnish marked as Finnish", async () => {
  const page = await openPage('?example');
  await page.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
  await page.until(`document.body.dataset.ready === 'true' && document.body.dataset.steps`);
  const shown = await page.evaluate(`(() => {
    const row = document.querySelector('#steps tbody tr[data-step="3"]');
    return { width: window.innerWidth, scroll: document.documentElement.scrollWidth,
             lefts: [...new Set([...row.cells].filter((c) => c.offsetParent !== null)
               .map((c) => Math.round(c.getBoundingClientRect().left)))].length,
             label: getComputedStyle(row.querySelector('td.spoken'), '::before').content,
             page: document.documentElement.lang,
             languages: [...document.querySelectorAll('#steps tbody td')].filter((c) => c.textContent !== '')
               .map((c) => c.className + ' ' + (c.closest('[lang]').lang)) };
  })()`);
  assert.equal(shown.width, 390);
  assert.ok(shown.scroll <= shown.width, `the page is ${shown.scroll} px wide in a window of ${shown.width}`);
  assert.equal(shown.lefts, 1, "a step's cells stand one above the other");
  assert.equal(shown.label, '"Spoken"');
  assert.equal(shown.page, 'en');
  for (const cell of shown.languages) {
    assert.match(cell, /^(display|spoken) fi$|^(index|maneuver|notes|) en$/);
  }
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(artefacts, 'page-phone.png'), Buffer.from(data, 'base64'));
  assert.deepEqual(page.errors, []);
});

test('the drive: each step\'s announcement points and banners, played in order', async () => {
  // What the page must show and play: the example route's annotated form, as the tool writes it.
  const annotated = readJson('examples/osrm-helsinki.annotated.json');
  const steps = annotated.routes[0].legs.flatMap((leg) => leg.steps);
  const page = await openPage('?example');
  await page.until(`document.body.dataset.ready === 'true' && document.body.dataset.steps`);
  const listed = await page.evaluate(`[...document.querySelectorAll('#steps tr.instructions')].map((r) => ({
    voice: [...r.querySelectorAll('ol.voice .announcement')].map((e) => e.textContent + '|' + e.lang),
    banners: [...r.querySelectorAll('ol.banners .banner-primary')].map((e) => e.textContent) }))`);
  assert.deepEqual(listed, steps.map((s) => ({
    voice: (s.voiceInstructions ?? []).map((v) => v.announcement + '|fi'),
    banners: (s.bannerInstructions ?? []).map((b) => b.primary.text) })));

  // Drive: every announcement spoken in order, each with the banner shown from at least as far.
  await page.evaluate(`document.getElementById('drive').click()`);
  await page.until(`document.body.dataset.drive === 'done'`);
  const points = steps.flatMap((s, i) => (s.voiceInstructions ?? []).map((v) => ({
    step: String(i),
    said: v.announcement,
    banner: ((s.bannerInstructions ?? []).filter((b) => b.distanceAlongGeometry >= v.distanceAlongGeometry).pop() ??
             s.bannerInstructions?.[0])?.primary.text,
  })));
  assert.ok(points.length > steps.length, 'the example route has steps of several announcement points');
  assert.deepEqual(await page.evaluate(`window.spoken.map((s) => s.text)`), points.map((p) => p.said));
  assert.deepEqual(await page.evaluate(`[...document.querySelectorAll('#drive-log li')].map((li) => ({
    step: li.dataset.step, said: li.querySelector('.announcement').textContent,
    banner: li.querySelector('.banner-primary')?.textContent }))`), points);
  assert.equal(await page.evaluate(`document.querySelectorAll('#steps tr.driving').length`), 0);
  const { data } = await page.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true });
  writeFileSync(join(artefacts, 'page-drive.png'), Buffer.from(data, 'base64'));
  assert.deepEqual(page.errors, []);
});

test('a pasted list of steps, and text that is not a route', async () => {
  const page = await openPage('');
  await page.until(`document.body.dataset.ready === 'true'`);
  const paste = async (text) => {
    await page.evaluate(`(() => { document.getElementById('route').value = ${JSON.stringify(text)};
      document.body.dataset.steps = ''; document.getElementById('show').click(); })()`);
    await page.until(`document.body.dataset.steps !== ''`);
  };
  await paste(JSON.stringify([
    { distance: 300, name: 'Kaivokatu', maneuver: { type: 'depart', bearing_after: 90 } },
    { distance: 40, name: 'Hämeentie', maneuver: { type: 'turn', modifier: 'left' } },
    { distance: 0, name: 'Hämeentie', maneuver: { type: 'fork', modifier: 'slight left' },
      intersections: [{ lanes: [{ indications: ['left'], valid: true }, { indications: ['straight'], valid: false }] }] },
  ]));
  assert.deepEqual((await page.evaluate(rows)).map((r) => r[3]), [
    'matkaa itään, Kaivokatu',
    'kolmensadan metrin jälkeen | käänny vasemmalle, Hämeentie | ja pysyttele vasemmalla kaistalla, Hämeentie',
    'pysyttele vasemmalla kaistalla, Hämeentie',
  ]);
  // The steps make a leg, whose announcement points are shown too.
  assert.equal(await page.evaluate(`document.getElementById('status').textContent`), '3 steps.');
  assert.equal(await page.evaluate(`document.querySelectorAll('#steps tr.instructions').length`), 3);
  await paste('{"routes": [');
  assert.match(await page.evaluate(`document.getElementById('status').textContent`), /^The text is not JSON: /);
  assert.equal(await page.evaluate(rows + '.length'), 0);
  await paste('{"code": "NoRoute", "message": "Impossible route between points"}');
  assert.equal(await page.evaluate(`document.getElementById('status').textContent`),
    'Not a route: code: the route service answered "NoRoute": Impossible route between points');
  await paste('[{"maneuver": {"type": "turn"}, "distance": "far"}]');
  assert.equal(await page.evaluate(`document.getElementById('status').textContent`),
    'Not a route: [0].distance: expected a number, found a text');
  assert.deepEqual(page.errors, []);
});
