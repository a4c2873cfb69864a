// Opens the phrasebook page in headless Chromium and checks it through the page itself, over
// Chromium's remote debugging protocol on a pipe (no package needed): the rows and their
// count, sound that loads and has a duration, the search kept in the address, the filter of
// rows whose voices differ, a link to a row, copying a case as a request, whitespace made
// visible, the Finnish marked as Finnish, and a screenshot kept beside the page; then in a
// phone's window: no horizontal scrolling, a reviewer's marks kept over a reload, saved as a
// file that finnish-say (TOOL) reads back as a request file and that the page opens again.
//   node check_page.js CHROMIUM PAGE.html SCREENSHOT.png CASES DIFFERING TOOL [PAGE-WITHOUT-SOUND.html]
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [chromium, page, screenshot, cases, differing, tool, silentPage] = process.argv.slice(2);
const url = 'file://' + path.resolve(page);

function fail(message) {
  console.error('check_page: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

class Browser {
  constructor() {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'finnish-page-'));
    this.downloads = path.join(this.profile, 'downloads');
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--user-data-dir=' + this.profile,
                  '--remote-debugging-pipe', '--autoplay-policy=no-user-gesture-required', 'about:blank'];
    // Chromium's sandbox does not run as root; anyone else keeps it.
    if (process.geteuid && process.geteuid() === 0) args.unshift('--no-sandbox');
    // In a process group of its own: its helpers outlive the browser process and may write
    // to the profile (the page's storage, downloads) for seconds after it.
    this.child = spawn(chromium, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    this.child.stderr.on('data', () => {});
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(JSON.stringify(message.error))); else resolve(message.result);
        } else if (message.method) {
          this.listeners = this.listeners.filter((l) => !l(message));
        }
      }
    });
  }

  send(method, params = {}, sessionId = this.session) {
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  event(method, seconds) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no ' + method + ' within ' + seconds + ' s')), seconds * 1000);
      this.listeners.push((m) => {
        if (m.method !== method || m.sessionId !== this.session) return false;
        clearTimeout(timer);
        resolve(m.params);
        return true;
      });
    });
  }

  async open() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' }, null);
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true }, null);
    this.session = sessionId;
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.window(1280, 1600, false);
    await this.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: this.downloads }, null);
  }

  window(width, height, mobile) {
    return this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: mobile ? 2 : 1, mobile });
  }

  // The first file the page downloads, once it is whole.
  async download(seconds) {
    for (const started = Date.now(); Date.now() - started < seconds * 1000;) {
      const names = fs.existsSync(this.downloads) ? fs.readdirSync(this.downloads) : [];
      const done = names.find((n) => !n.endsWith('.crdownload'));
      if (done && !names.some((n) => n.endsWith('.crdownload'))) return path.join(this.downloads, done);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    fail('the page downloaded nothing within ' + seconds + ' s');
  }

  async go(address) {
    const loaded = this.event('Page.loadEventFired', 60);
    await this.send('Page.navigate', { url: address });
    await loaded;
  }

  // Runs an expression in the page (awaiting it) and returns its value.
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) fail('the page threw: ' + JSON.stringify(r.exceptionDetails).slice(0, 400));
    return r.result.value;
  }

  // Whether a process of the browser's group is still there.
  groupAlive() {
    try {
      process.kill(-this.child.pid, 0);
      return true;
    } catch (e) {
      return e.code !== 'ESRCH';
    }
  }

  // Closes the browser and waits for its whole group (killing what is left after 10 s)
  // before the profile is removed; a profile that still cannot be removed is left with a
  // warning, since the page's checks are done.
  async close() {
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const ended = new Promise((resolve) => this.child.once('exit', resolve));
      this.child.kill();
      await ended;
    }
    for (const started = Date.now(); this.groupAlive() && Date.now() - started < 10000;) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    if (this.groupAlive()) process.kill(-this.child.pid, 'SIGKILL');
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch (e) {
      console.error('check_page: warning: the browser profile ' + this.profile + ' was left: ' + e.message);
    }
  }
}

const shownRows = `Array.from(document.querySelectorAll('tbody tr:not(.hidden)'))`;

async function main() {
  const b = new Browser();
  try {
    await b.open();
    await b.go(url);

    // Every case became a row and the script ran over all of them.
    const ready = await b.eval(`document.body.dataset.ready + '|' + document.getElementById('count').textContent`);
    if (ready !== `${cases}|${cases} of ${cases} cases shown`) fail(`the page says "${ready}", expected ${cases} cases`);
    const marked = await b.eval(`document.querySelectorAll('tr.differ').length`);
    if (String(marked) !== differing) fail(`${marked} rows are marked as differing, the tool counted ${differing}`);
    const legend = await b.eval(`document.querySelectorAll('#legend dt').length`);
    if (legend < 5) fail('the legend is missing');

    // Sound: clips of both voices load and have a duration; one of every kind of row and a
    // spread of others.
    const durations = await b.eval(`(async () => {
      const all = Array.from(document.querySelectorAll('audio'));
      const picked = all.filter((a, i) => i % Math.max(1, Math.floor(all.length / 24)) === 0);
      const differ = document.querySelector('tr.differ');
      if (differ) picked.push(...differ.querySelectorAll('audio'));
      const results = await Promise.all(picked.map((a) => new Promise((done) => {
        const timer = setTimeout(() => done({ src: a.getAttribute('src'), error: 'timeout' }), 20000);
        a.addEventListener('loadedmetadata', () => { clearTimeout(timer); done({ src: a.getAttribute('src'), voice: a.dataset.voice, duration: a.duration }); });
        a.addEventListener('error', () => { clearTimeout(timer); done({ src: a.getAttribute('src'), error: 'error ' + (a.error && a.error.code) }); });
        a.preload = 'metadata';
        a.load();
      })));
      return { count: all.length, results };
    })()`);
    if (durations.count < Number(cases)) fail(`only ${durations.count} audio elements for ${cases} cases`);
    for (const r of durations.results) {
      if (r.error || !(r.duration > 0.1) || !isFinite(r.duration)) fail('a clip does not play: ' + JSON.stringify(r));
    }
    const voices = new Set(durations.results.map((r) => r.voice));
    if (!voices.has('tts') || !voices.has('recorded')) fail('the clips checked are not of both voices');

    // A search of every word typed, kept in the address.
    const search = await b.eval(`(() => {
      const box = document.getElementById('search');
      box.value = 'synagogue Kallion';
      box.dispatchEvent(new Event('input'));
      const rows = ${shownRows};
      return { rows: rows.length, all: rows.every((r) => /synagogue/.test(r.textContent) && /Kallion/.test(r.textContent)),
               address: window.location.search, count: document.getElementById('count').textContent };
    })()`);
    if (search.rows !== 3 || !search.all) fail('searching "synagogue Kallion" shows ' + JSON.stringify(search));
    if (search.address !== '?q=synagogue+Kallion') fail('the search is not kept in the address: ' + search.address);

    // The filter of rows whose voices differ, on top of an empty search.
    const filtered = await b.eval(`(() => {
      const box = document.getElementById('search');
      box.value = '';
      box.dispatchEvent(new Event('input'));
      document.getElementById('differ').click();
      const rows = ${shownRows};
      return { rows: rows.length, all: rows.every((r) => r.classList.contains('differ')), address: window.location.search,
               words: rows.every((r) => r.querySelector('.difference') !== null) };
    })()`);
    if (String(filtered.rows) !== differing || !filtered.all || !filtered.words) {
      fail('the filter "voices differ" shows ' + JSON.stringify(filtered));
    }
    if (filtered.address !== '?differ=1') fail('the filter is not kept in the address: ' + filtered.address);

    // A link to a row: the fraction case, with its fraction phrase, in view below the header.
    const id = 'case-distances-turn-2-1-2-mi';
    await b.go(url + '#' + id);
    const target = await b.eval(`(() => {
      const row = document.querySelector(':target');
      if (!row) return null;
      const box = row.getBoundingClientRect();
      const header = document.querySelector('header').getBoundingClientRect();
      return { id: row.id, top: box.top, headerBottom: header.bottom, height: window.innerHeight,
               text: row.querySelector('td.tts').textContent };
    })()`);
    if (!target || target.id !== id) fail('the link #' + id + ' does not reach its row: ' + JSON.stringify(target));
    if (target.top < target.headerBottom - 1 || target.top > target.height) fail('the linked row is not in view: ' + JSON.stringify(target));
    if (!/ja puolen mailin/.test(target.text)) fail('the 2 1/2 mi row does not say its fraction: ' + target.text);

    // Copying: the row's link, and the case as a request that a request file takes.
    const copied = await b.eval(`(async () => {
      const row = document.getElementById('${id}');
      row.querySelector('button[data-copy="link"]').click();
      const link = document.body.dataset.copied;
      row.querySelector('button[data-copy="request"]').click();
      return { link, request: JSON.parse(document.body.dataset.copied) };
    })()`);
    if (!copied.link.endsWith('phrasebook.html#' + id)) fail('copy link gave ' + copied.link);
    if (!copied.request.guidance || copied.request.guidance.distance !== '2 1/2 mi') {
      fail('copy as request gave ' + JSON.stringify(copied.request));
    }

    // Whitespace that is not a single space is shown: the double space of a landmark without
    // a label, and empty text items in the token-id view.
    const spaces = await b.eval(`(() => {
      const row = document.getElementById('case-landmarks-petrol-station-at-with-a-street-name-no-label');
      return row ? row.querySelectorAll('td.tts .ws').length : -1;
    })()`);
    if (!(spaces > 0)) fail('the double space of the landmark without a label is not shown (' + spaces + ')');

    // The Finnish is marked as Finnish in a page whose own words are English: every display
    // line and spoken text (and no English word of the page's own).
    const languages = await b.eval(`(() => {
      const finnish = Array.from(document.querySelectorAll('td.display, td.tts, td.recorded'))
        .filter((td) => !td.classList.contains('na') && !td.querySelector(':scope > .none'));
      const unmarked = finnish.filter((td) => td.firstChild.nodeType !== 1 || td.firstChild.lang !== 'fi' ||
                                              td.firstChild.textContent.trim() === '');
      const english = Array.from(document.querySelectorAll('.result, .none, .difference'))
        .filter((e) => e.closest('[lang]').lang !== 'en' && !e.matches('[lang="fi"] *'));
      return { page: document.documentElement.lang, cells: finnish.length, unmarked: unmarked.length,
               example: unmarked.slice(0, 2).map((td) => td.outerHTML.slice(0, 200)),
               words: document.querySelectorAll('td.recorded ins[lang="fi"], td.recorded del[lang="fi"]').length };
    })()`);
    if (languages.page !== 'en' || languages.cells < Number(cases) || languages.unmarked !== 0 || languages.words === 0) {
      fail('the Finnish is not marked lang="fi": ' + JSON.stringify(languages));
    }

    await b.go(url + '?q=kirkon');
    const shot = await b.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(screenshot, Buffer.from(shot.data, 'base64'));

    // A phone's window: the rows reflow into blocks, nothing scrolls sideways.
    await b.window(390, 844, true);
    await b.go(url);
    const phone = await b.eval(`(() => {
      const row = document.getElementById('${id}');
      const left = (selector) => Math.round(row.querySelector(selector).getBoundingClientRect().left);
      return { width: window.innerWidth, scroll: document.documentElement.scrollWidth,
               body: document.body.scrollWidth, lefts: [left('td.case'), left('td.display'), left('td.tts')],
               label: getComputedStyle(row.querySelector('td.tts'), '::before').content };
    })()`);
    if (phone.width !== 390 || phone.scroll > phone.width || phone.body > phone.width) {
      fail('the page scrolls sideways in a phone\'s window: ' + JSON.stringify(phone));
    }
    if (new Set(phone.lefts).size !== 1 || phone.label !== '"Text-to-speech voice"') {
      fail('the rows do not reflow into named cells in a phone\'s window: ' + JSON.stringify(phone));
    }

    // A review: one row marked wrong with a note, one right; the marks outlive a reload.
    const marks = { wrong: id, right: 'case-traffic-type-0-report-3-km' };
    const note = 'Pitäisi olla "kahden ja puolen mailin" – check "&" <quotes>';
    await b.eval(`(() => {
      const wrong = document.getElementById('${marks.wrong}');
      wrong.querySelector('button[data-verdict="wrong"]').click();
      const box = wrong.querySelector('.review textarea');
      box.value = ${JSON.stringify(note)};
      box.dispatchEvent(new Event('input'));
      document.getElementById('${marks.right}').querySelector('button[data-verdict="right"]').click();
    })()`);
    await b.go(url + '?marked=1');
    const kept = await b.eval(`(() => ({
      rows: ${shownRows}.map((r) => r.id + ' ' + r.className.trim()),
      note: document.querySelector('#${marks.wrong} .review textarea').value,
      pressed: Array.from(document.querySelectorAll('.review button[aria-pressed="true"]')).map((b) => b.dataset.verdict),
      count: document.getElementById('review-count').textContent,
      save: !document.getElementById('review-save').disabled,
      fits: document.documentElement.scrollWidth <= window.innerWidth }))()`);
    const rowsWanted = [`${marks.wrong} marked-wrong`, `${marks.right} marked-right`];
    if (JSON.stringify(kept.rows) !== JSON.stringify(rowsWanted) || kept.note !== note ||
        kept.pressed.join() !== 'wrong,right' || kept.count !== '2 rows marked: 1 wrong, 1 right.' || !kept.save ||
        !kept.fits) {
      fail('the marks are not kept over a reload: ' + JSON.stringify(kept));
    }
    await b.eval(`document.getElementById('review-save').click()`);
    const saved = await b.download(20);
    const file = JSON.parse(fs.readFileSync(saved, 'utf8'));
    if (!/^phrasebook-review-\d{4}-\d\d-\d\d\.json$/.test(path.basename(saved)) || file.requests.length !== 2 ||
        file.requests[0].title !== 'wrong: turn 2 1/2 mi' || file.requests[0].note !== note + ' (#' + marks.wrong + ')' ||
        file.requests[0].guidance.distance !== '2 1/2 mi' || file.requests[1].title !== 'right: type 0, report, 3 km' ||
        !file.requests[1].traffic) {
      fail('the saved review is not the request file of the marked cases: ' + JSON.stringify(file));
    }
    fs.copyFileSync(saved, path.join(path.dirname(screenshot), 'review.json'));

    // The tool reads the review back: the marked cases, each with its mark, note and answer.
    const answered = execFileSync(tool, ['--json', saved], { encoding: 'utf8' });
    const answers = JSON.parse(answered);
    const said = answers.requests.map((r) => [r.title, r.note, r.spoken.text]);
    if (answers.title !== 'Review of the phrasebook' || said.length !== 2 || said[0][0] !== file.requests[0].title ||
        said[0][1] !== file.requests[0].note || !/ja puolen mailin/.test(said[0][2]) ||
        said[1][0] !== 'right: type 0, report, 3 km') {
      fail('finnish-say does not read the saved review back: ' + answered.slice(0, 600));
    }
    // A reviewer elsewhere, whose browser keeps no marks, opens the saved review in the page.
    await b.eval(`localStorage.clear()`);
    await b.go(url);
    const before = await b.eval(`document.getElementById('review-count').textContent`);
    const { result: input } = await b.send('Runtime.evaluate', { expression: `document.getElementById('review-open')` });
    await b.send('DOM.setFileInputFiles', { files: [saved], objectId: input.objectId });
    const opened = await b.eval(`new Promise((resolve) => {
      const started = Date.now();
      const check = () => document.getElementById('review-opened').textContent || Date.now() - started > 10000 ? resolve({
        opened: document.getElementById('review-opened').textContent,
        count: document.getElementById('review-count').textContent,
        note: document.querySelector('#${marks.wrong} .review textarea').value,
        right: document.getElementById('${marks.right}').className }) : setTimeout(check, 20);
      check(); })`);
    if (before !== 'No row marked.' || opened.opened !== path.basename(saved) + ': 2 marks taken.' ||
        opened.count !== '2 rows marked: 1 wrong, 1 right.' || opened.note !== note || !/marked-right/.test(opened.right)) {
      fail('the saved review does not open in the page: ' + JSON.stringify({ before, opened }));
    }
    const phoneShot = await b.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(screenshot.replace(/\.png$/, '-phone.png'), Buffer.from(phoneShot.data, 'base64'));
    await b.window(1280, 1600, false);

    // A page made without sound says so and has no players.
    if (silentPage) {
      await b.go('file://' + path.resolve(silentPage));
      const silent = await b.eval(`({ sound: document.getElementById('sound').textContent,
                                      players: document.querySelectorAll('audio').length })`);
      if (!/^No sound: .*espeak-ng/.test(silent.sound) || silent.players !== 0) {
        fail('the page without sound does not say so: ' + JSON.stringify(silent));
      }
    }
    console.log(`check_page: ${cases} cases, ${differing} differing, ${durations.results.length} clips of ` +
                `${durations.count} played; in a phone's window no sideways scrolling; a review of 2 marks saved ` +
                `and read back by finnish-say; screenshot ${screenshot}`);
  } finally {
    await b.close();
  }
}

const deadline = setTimeout(() => { console.error('check_page: no answer within 240 s'); process.exit(1); }, 240000);
main().then(() => clearTimeout(deadline), (e) => {
  clearTimeout(deadline);
  if (!process.exitCode) console.error('check_page: ' + e.message);
  process.exit(1);
});
