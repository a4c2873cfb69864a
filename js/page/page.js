// The page: reads an OSRM route from the text box or a file, shows each step's Finnish from
// the package, and speaks it with the browser's speech synthesis when it has a Finnish voice.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  let finnish = null;
  let finnishVoice = null;
  let shown = [];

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
  }

  function cell(row, className, text) {
    const td = row.insertCell();
    td.className = className;
    td.textContent = text;
    return td;
  }

  function render(steps) {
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
      const steps = finnish.route(value, { voice: $('voice').value, units: $('units').value });
      render(steps);
      const legs = new Set(steps.map((s) => s.leg)).size;
      setStatus(`${steps.length} steps${legs > 1 ? ` on ${legs} legs` : ''}.`, false);
    } catch (e) {
      setStatus(e.name === 'InputError' ? `Not a route: ${e.message}` : `Failed: ${e.message}`, true);
      render([]);
    }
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
