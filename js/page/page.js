// The page: reads an OSRM route from the text box or a file, shows each step's Finnish from
// the package, and speaks it with the browser's speech synthesis when it has a Finnish voice.
// Where the package annotates routes, each step also shows its announcement points and
// banners, and "Drive" plays the announcements in order with the banner shown at each.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  let finnish = null;
  let finnishVoice = null;
  let shown = [];
  // Per step ("leg.step"): its voice and banner instructions, when the route was annotated.
  let instructions = new Map();
  let driving = null;

  function setStatus(text, error) {
    $('status').textContent = text;
    $('status').className = error ? 'error' : '';
  }

  // The items as a text for a speech synthesiser: the phonetic marker dropped (its form
  // kept), pauses as commas.
  function speechText(items) {
    let out = '';
    for (const item of items) {
      if (item.kind === 'pause') {
        out += ',';
        continue;
      }
      const piece = item.text.split('\u001b/+').join('').split('\u001b').join('');
      if (piece.length === 0) continue;
      if (out.length > 0 && !out.endsWith(' ') && piece[0] !== ' ' && piece[0] !== ',') out += ' ';
      out += piece;
    }
    return out.trim();
  }

  function speak(steps) {
    if (!finnishVoice) return;
    speechSynthesis.cancel();
    for (const step of steps) {
      const utterance = new SpeechSynthesisUtterance(speechText(step.items));
      utterance.voice = finnishVoice;
      utterance.lang = finnishVoice.lang;
      speechSynthesis.speak(utterance);
    }
  }

  function findVoice() {
    if (!('speechSynthesis' in window)) {
      $('speech').textContent = 'This browser has no speech synthesis: the Finnish is shown, not spoken.';
      return;
    }
    const voices = speechSynthesis.getVoices();
    finnishVoice = voices.find((v) => /^fi([-_]|$)/i.test(v.lang)) || null;
    $('speech').textContent = finnishVoice
      ? `Spoken with the voice ${finnishVoice.name} (${finnishVoice.lang}).`
      : 'This browser has no Finnish voice: the Finnish is shown, not spoken.';
    document.body.dataset.voice = finnishVoice ? finnishVoice.lang : 'none';
    for (const button of document.querySelectorAll('button.speak, #speak-all')) button.disabled = !finnishVoice || shown.length === 0;
    $('drive').disabled = drivePoints().length === 0;
  }

  // The columns' names, shown above each cell where a phone's width stacks a row's cells.
  const kColumns = { index: 'Step', maneuver: 'Maneuver', display: 'Display', spoken: 'Spoken', notes: 'Notes' };

  function cell(row, className, text) {
    const td = row.insertCell();
    td.className = className;
    td.dataset.label = kColumns[className];
    td.textContent = text;
    return td;
  }

  function render(steps) {
    stopDriving('stopped');
    shown = steps;
    const body = $('steps').tBodies[0];
    body.textContent = '';
    steps.forEach((step, i) => {
      const row = body.insertRow();
      row.dataset.step = String(i);
      cell(row, 'index', step.leg > 0 || steps.some((s) => s.leg > 0) ? `${step.leg + 1}.${step.step + 1}` : String(step.step + 1));
      cell(row, 'maneuver', step.maneuver);
      cell(row, 'display', step.display).lang = 'fi';
      cell(row, 'spoken', step.spoken).lang = 'fi';
      cell(row, 'notes', step.notes.join('; '));
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'speak';
      button.textContent = 'Speak';
      button.addEventListener('click', () => speak([step]));
      row.insertCell().append(button);
      const given = instructions.get(`${step.leg}.${step.step}`);
      if (given) showInstructions(body, row, given);
    });
    $('steps').hidden = steps.length === 0;
    document.body.dataset.steps = String(steps.length);
    findVoice();
  }

  function show() {
    if (!finnish) return;
    const text = $('route').value.trim();
    if (text.length === 0) {
      setStatus('Paste a route first, or open a file.', true);
      render([]);
      return;
    }
    let value;
    try {
      value = JSON.parse(text);
    } catch (e) {
      setStatus(`The text is not JSON: ${e.message}`, true);
      render([]);
      return;
    }
    try {
      const options = { voice: $('voice').value, units: $('units').value };
      const steps = finnish.route(value, options);
      const unannotated = annotate(value, options);
      render(steps);
      const legs = new Set(steps.map((s) => s.leg)).size;
      setStatus(`${steps.length} steps${legs > 1 ? ` on ${legs} legs` : ''}.` +
        (unannotated ? ` No announcement points: ${unannotated}` : ''), false);
    } catch (e) {
      setStatus(e.name === 'InputError' ? `Not a route: ${e.message}` : `Failed: ${e.message}`, true);
      instructions = new Map();
      render([]);
    }
  }

  // --- Announcement points, banners and the drive -----------------------------------

  // The steps of whatever route() takes (a response, a route, a leg, a list of steps, a
  // step), with their leg and step numbers.
  function stepsOf(value) {
    const legs = Array.isArray(value?.routes) ? value.routes[0]?.legs
      : Array.isArray(value?.legs) ? value.legs
      : Array.isArray(value?.steps) ? [value]
      : [{ steps: Array.isArray(value) ? value : [value] }];
    return (legs ?? []).flatMap((leg, l) => (leg?.steps ?? []).map((step, i) => ({ leg: l, step: i, value: step })));
  }

  // Keeps each step's instructions from the package's annotate(); gives the reason when
  // there are none.
  function annotate(value, options) {
    instructions = new Map();
    if (typeof finnish.annotate !== 'function') return '';
    // A list of steps, or one step, is annotated as the leg it makes.
    const whole = Array.isArray(value) ? { steps: value } : value?.maneuver ? { steps: [value] } : value;
    let annotated;
    try {
      annotated = finnish.annotate(whole, options);
    } catch (e) {
      return e.message;
    }
    for (const { leg, step, value: s } of stepsOf(annotated)) {
      const byDistance = (a, b) => b.distanceAlongGeometry - a.distanceAlongGeometry;
      instructions.set(`${leg}.${step}`, {
        voice: [...(s.voiceInstructions ?? [])].sort(byDistance),
        banners: [...(s.bannerInstructions ?? [])].sort(byDistance),
      });
    }
    return '';
  }

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  const metres = (d) => `${Math.round(d)} m`;
  const kArrows = { left: '←', 'slight left': '↖', 'sharp left': '↙', straight: '↑', right: '→',
    'slight right': '↗', 'sharp right': '↘', uturn: '↶', none: '·' };

  // A banner: its primary line, the signposted destinations and the lanes from left to right.
  function bannerView(banner) {
    const view = element('span', 'banner');
    view.append(element('span', 'banner-primary', banner.primary?.text ?? ''));
    view.lastChild.lang = 'fi';
    if (banner.secondary?.text) {
      view.append(' · ', element('span', 'banner-secondary', banner.secondary.text));
      view.lastChild.lang = 'fi';
    }
    const lanes = (banner.sub?.components ?? []).filter((c) => c.type === 'lane');
    if (lanes.length > 0) {
      const shown = element('span', 'lanes');
      shown.setAttribute('role', 'img');
      shown.setAttribute('aria-label', 'lanes: ' + lanes.map((lane) =>
        `${(lane.directions ?? []).join(' or ') || 'none'}${lane.active ? '' : ' (not this way)'}`).join(', '));
      for (const lane of lanes) {
        shown.append(element('span', lane.active ? 'lane' : 'lane inactive',
          (lane.directions ?? ['none']).map((d) => kArrows[d] ?? '?').join('')));
      }
      view.append(' ', shown);
    }
    return view;
  }

  function showInstructions(body, row, given) {
    const extra = body.insertRow();
    extra.className = 'instructions';
    extra.dataset.step = row.dataset.step;
    const td = extra.insertCell();
    td.colSpan = 6;
    const voice = element('ol', 'voice');
    for (const v of given.voice) {
      const item = element('li');
      item.append(element('span', 'at', `at ${metres(v.distanceAlongGeometry)}: `), element('span', 'announcement', v.announcement));
      item.lastChild.lang = 'fi';
      voice.append(item);
    }
    const banners = element('ol', 'banners');
    for (const b of given.banners) {
      const item = element('li');
      item.append(element('span', 'at', `from ${metres(b.distanceAlongGeometry)}: `), bannerView(b));
      banners.append(item);
    }
    td.append(element('h3', '', 'Announcements before the end of the step'), voice,
      element('h3', '', 'Banners'), banners);
  }

  // Every announcement of the route in order, each with the banner shown where it is said:
  // the step's last banner shown from at least that far before the step's end.
  function drivePoints() {
    const points = [];
    shown.forEach((step, index) => {
      const given = instructions.get(`${step.leg}.${step.step}`);
      if (!given) return;
      for (const v of given.voice) {
        const banner = given.banners.filter((b) => b.distanceAlongGeometry >= v.distanceAlongGeometry).pop() ??
          given.banners[0] ?? null;
        points.push({ index, step, distance: v.distanceAlongGeometry, announcement: v.announcement, banner });
      }
    });
    return points;
  }

  // Says a text with the Finnish voice and resolves when it has been said (or after a time
  // in proportion to its length, should the browser never say so); without a voice, after
  // a moment, so that the drive can be watched.
  function say(text) {
    return new Promise((resolve) => {
      if (!finnishVoice) {
        setTimeout(resolve, 1500);
        return;
      }
      const utterance = new SpeechSynthesisUtterance(text);
      utterance.voice = finnishVoice;
      utterance.lang = finnishVoice.lang;
      const timer = setTimeout(resolve, 3000 + 120 * text.length);
      utterance.onend = utterance.onerror = () => { clearTimeout(timer); resolve(); };
      speechSynthesis.speak(utterance);
    });
  }

  function stopDriving(state) {
    if (!driving) return;
    driving.stopped = true;
    driving = null;
    if ('speechSynthesis' in window) speechSynthesis.cancel();
    for (const row of document.querySelectorAll('#steps tr.driving')) row.classList.remove('driving');
    $('stop').hidden = true;
    $('drive').hidden = false;
    document.body.dataset.drive = state;
  }

  async function drive() {
    stopDriving('stopped');
    const run = { stopped: false };
    driving = run;
    const points = drivePoints();
    const now = $('drive-now');
    const log = $('drive-log');
    log.textContent = '';
    now.hidden = false;
    log.hidden = false;
    $('drive').hidden = true;
    $('stop').hidden = false;
    document.body.dataset.drive = 'playing';
    for (const point of points) {
      if (run.stopped) return;
      const label = shown.some((s) => s.leg > 0) ? `${point.step.leg + 1}.${point.step.step + 1}` : String(point.step.step + 1);
      for (const row of document.querySelectorAll('#steps tr.driving')) row.classList.remove('driving');
      for (const row of document.querySelectorAll(`#steps tr[data-step="${point.index}"]`)) row.classList.add('driving');
      document.querySelector(`#steps tr[data-step="${point.index}"]`)?.scrollIntoView({ block: 'center', behavior: 'smooth' });
      now.textContent = '';
      now.append(element('div', 'at', `Step ${label}, ${metres(point.distance)} before its end`));
      if (point.banner) now.append(bannerView(point.banner));
      const said = element('div', 'announcement', point.announcement);
      said.lang = 'fi';
      now.append(said);
      const entry = element('li');
      entry.dataset.step = String(point.index);
      entry.append(element('span', 'at', `step ${label}, at ${metres(point.distance)}: `),
        element('span', 'announcement', point.announcement));
      entry.lastChild.lang = 'fi';
      if (point.banner) entry.append(' — ', bannerView(point.banner));
      log.append(entry);
      await say(point.announcement);
    }
    if (!run.stopped) stopDriving('done');
  }

  function loadExample() {
    $('route').value = JSON.stringify(globalThis.FINNISH_EXAMPLE_ROUTE, null, 1);
    show();
  }

  $('show').addEventListener('click', show);
  $('example').addEventListener('click', loadExample);
  $('voice').addEventListener('change', show);
  $('units').addEventListener('change', show);
  $('speak-all').addEventListener('click', () => speak(shown));
  $('drive').addEventListener('click', () => { drive(); });
  $('stop').addEventListener('click', () => stopDriving('stopped'));
  $('file').addEventListener('change', () => {
    const file = $('file').files[0];
    if (!file) return;
    file.text().then((text) => {
      $('route').value = text;
      show();
    }, (e) => setStatus(`Could not read ${file.name}: ${e.message}`, true));
  });
  if ('speechSynthesis' in window) speechSynthesis.addEventListener('voiceschanged', findVoice);

  setStatus('Loading the Finnish module…', false);
  FinnishGuidance.ready().then(() => FinnishGuidance).then((f) => {
    finnish = f;
    setStatus('Ready.', false);
    findVoice();
    if (new URLSearchParams(location.search).has('example')) loadExample();
    document.body.dataset.ready = 'true';
  }, (e) => {
    setStatus(`The Finnish module did not load: ${e.message}`, true);
    document.body.dataset.ready = 'failed';
  });
})();
