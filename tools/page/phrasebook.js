// The phrasebook page: rows made from the data that finnish-say wrote into the page (its
// JSON report of every case in both voices), a search kept in the address, a filter for the
// rows whose voices differ, links to rows, and copying a case as a request.
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('phrasebook-data').textContent);
  var main = document.getElementById('cases');
  var search = document.getElementById('search');
  var differ = document.getElementById('differ');
  var showIds = document.getElementById('show-ids');
  var count = document.getElementById('count');

  function escapeHtml(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
  }

  // A text with its whitespace artefacts made visible: a space that is not a single space
  // between words (two spaces, a space before a comma, at the start or the end), the
  // phonetic marker, and an empty text.
  function visible(text) {
    if (text === '') return '<span class="ws" title="empty text">∅</span>';
    var out = '';
    for (var i = 0; i < text.length; i++) {
      var c = text[i];
      if (c === ' ') {
        var before = i === 0 ? '' : text[i - 1];
        var after = i + 1 < text.length ? text[i + 1] : '';
        var odd = i === 0 || after === '' || before === ' ' || after === ' ' || /[,.;:]/.test(after);
        out += odd ? '<span class="ws" title="a space">␣</span>' : ' ';
      } else if (c === '\u001b') {
        out += '<span class="marker" title="phonetic marker">\\e</span>';
      } else if (c < ' ') {
        out += '<span class="ws">\\x' + c.charCodeAt(0).toString(16) + '</span>';
      } else {
        out += escapeHtml(c);
      }
    }
    return out;
  }

  function itemsText(items) {
    return items.map(function (item) {
      if (item.kind === 'token') return '[' + item.id + ' ' + visible(item.text) + ']';
      if (item.kind === 'pause') return '[pause ' + item.length + ']';
      return '[text "' + visible(item.text) + '"]';
    }).join(' ');
  }

  function words(text) {
    return text.split(/\s+/).filter(function (w) { return w.length > 0 && w !== '|'; });
  }

  // The words the second text adds and leaves out, against the first (longest common
  // subsequence of words).
  function difference(first, second) {
    var a = words(first);
    var b = words(second);
    var table = [];
    for (var i = 0; i <= a.length; i++) {
      table.push(new Array(b.length + 1).fill(0));
    }
    for (i = a.length - 1; i >= 0; i--) {
      for (var j = b.length - 1; j >= 0; j--) {
        table[i][j] = a[i] === b[j] ? table[i + 1][j + 1] + 1 : Math.max(table[i + 1][j], table[i][j + 1]);
      }
    }
    var added = [];
    var missing = [];
    i = 0;
    j = 0;
    while (i < a.length || j < b.length) {
      if (i < a.length && j < b.length && a[i] === b[j]) {
        i++;
        j++;
      } else if (j < b.length && (i === a.length || table[i][j + 1] >= table[i + 1][j])) {
        added.push(b[j++]);
      } else {
        missing.push(a[i++]);
      }
    }
    return { added: added, missing: missing };
  }

  function spokenCell(entry, voice) {
    var spoken = entry[voice];
    var cls = voice === 'tts' ? 'tts' : 'recorded';
    if (!spoken) {
      if (entry.kind === 'token' && entry.audio && entry.audio[voice]) {
        return '<td class="' + cls + '"><span class="none">(the token alone)</span>' + player(entry, voice) + '</td>';
      }
      return '<td class="' + cls + ' na">&mdash;</td>';
    }
    var html = '<td class="' + cls + '">' + (spoken.text === '' ? '<span class="none">(nothing)</span>' : visible(spoken.text));
    if (voice === 'recorded' && entry.differ) {
      var d = entry.differ;
      html += '<div class="difference">';
      if (d.added.length) html += 'adds <ins>' + d.added.map(escapeHtml).join('</ins> <ins>') + '</ins> ';
      if (d.missing.length) html += 'leaves out <del>' + d.missing.map(escapeHtml).join('</del> <del>') + '</del>';
      if (!d.added.length && !d.missing.length) html += 'the same words, other pauses or spacing';
      html += '</div>';
    }
    html += player(entry, voice);
    html += '<div class="result">result ' + spoken.result + '</div>';
    html += '<div class="ids">' + itemsText(spoken.items) + '</div></td>';
    return html;
  }

  function player(entry, voice) {
    if (!entry.audio || !entry.audio[voice]) return '';
    return '<audio controls preload="none" src="' + escapeHtml(entry.audio[voice]) + '" data-voice="' + voice + '"></audio>';
  }

  function displayCell(entry) {
    var shown = entry.display || entry.text;
    if (!shown) return '<td class="display na">&mdash;</td>';
    return '<td class="display">' + (shown.text === '' ? '<span class="none">(empty)</span>' : visible(shown.text)) +
      '<div class="result">result ' + shown.result + '</div></td>';
  }

  function caseCell(entry) {
    var html = '<td class="case">';
    if (entry.title) html += '<div class="title">' + escapeHtml(entry.title) + '</div>';
    if (entry.note) html += '<div class="note">' + escapeHtml(entry.note) + '</div>';
    html += '<div class="fields">' + escapeHtml(entry.kind) + ': ' + escapeHtml(entry.summary) + '</div>';
    html += '<div class="links"><a href="#' + entry.id + '" title="' + entry.id + '">#</a>' +
      '<button type="button" data-copy="link">copy link</button>' +
      '<button type="button" data-copy="request">copy as request</button></div>';
    return html + '</td>';
  }

  // ---------------------------------------------------------------------------
  var entries = {};
  var differing = 0;
  var html = '';
  var nav = '';
  data.groups.forEach(function (group) {
    nav += '<a href="#' + group.id + '">' + escapeHtml(group.title) + '</a> ';
    html += '<section id="' + group.id + '"><h2>' + escapeHtml(group.title) + ' <small>(' + group.cases.length +
      ')</small></h2><p class="intro">' + escapeHtml(group.note) + '</p>';
    html += '<table><thead><tr><th>Case</th><th>Display line</th><th>Text-to-speech voice</th>' +
      '<th>Recorded voice</th></tr></thead><tbody>';
    group.cases.forEach(function (entry) {
      entries[entry.id] = entry;
      if (entry.tts && entry.recorded && entry.tts.text !== entry.recorded.text) {
        entry.differ = difference(entry.tts.text, entry.recorded.text);
        differing++;
      }
      html += '<tr id="' + entry.id + '"' + (entry.differ ? ' class="differ"' : '') + '>' + caseCell(entry) +
        displayCell(entry) + spokenCell(entry, 'tts') + spokenCell(entry, 'recorded') + '</tr>';
    });
    html += '</tbody></table></section>';
  });
  main.innerHTML = html;
  document.getElementById('groups').innerHTML = nav;

  var m = data.module;
  document.getElementById('about').textContent = data.cases + ' cases; the voices differ in ' + differing +
    '. Grammar ' + m.grammarId + ' revision ' + m.grammarRevision + ', speech file ' + m.speechFileId +
    '; distances negligible ' + data.negligible + '; made by ' + data.tool + '.';
  var sound = document.getElementById('sound');
  if (data.audio.missing) {
    sound.textContent = 'No sound: ' + data.audio.missing + '. Make the page again where espeak-ng and sox are ' +
      'installed to hear both voices.';
    sound.className = 'missing';
  } else {
    sound.textContent = 'Sound: ' + data.audio.clips + ' clips (' + (data.audio.bytes / 1e6).toFixed(1) +
      ' MB, Ogg Opus). The text-to-speech voice is espeak-ng\'s Finnish voice; the recorded voice plays a ' +
      'synthetic speech file (each token\'s text spoken once by espeak-ng), ' + data.audio.pauseUnitMilliseconds +
      ' ms of silence per unit of a pause, and speaks free text in place.';
  }

  var rows = Array.prototype.slice.call(main.querySelectorAll('tbody tr'));
  var sections = Array.prototype.slice.call(main.querySelectorAll('section'));
  rows.forEach(function (row) { row.dataset.text = (row.id + ' ' + row.textContent).toLowerCase(); });

  function filter() {
    var wanted = search.value.toLowerCase().split(/\s+/).filter(function (w) { return w.length > 0; });
    var shown = 0;
    rows.forEach(function (row) {
      var hit = wanted.every(function (w) { return row.dataset.text.indexOf(w) >= 0; }) &&
        (!differ.checked || row.classList.contains('differ'));
      row.classList.toggle('hidden', !hit);
      if (hit) shown++;
    });
    sections.forEach(function (section) {
      section.classList.toggle('hidden', section.querySelector('tbody tr:not(.hidden)') === null);
    });
    count.textContent = shown + ' of ' + rows.length + ' cases shown';
  }

  // The search and the filter live in the address, so that a view can be linked.
  function keepInAddress() {
    var params = new URLSearchParams(window.location.search);
    if (search.value) params.set('q', search.value); else params.delete('q');
    if (differ.checked) params.set('differ', '1'); else params.delete('differ');
    var query = params.toString();
    history.replaceState(null, '', window.location.pathname + (query ? '?' + query : '') + window.location.hash);
  }

  var params = new URLSearchParams(window.location.search);
  if (params.get('q')) search.value = params.get('q');
  differ.checked = params.get('differ') === '1';
  search.addEventListener('input', function () { filter(); keepInAddress(); });
  differ.addEventListener('change', function () { filter(); keepInAddress(); });
  showIds.addEventListener('change', function () { document.body.classList.toggle('show-ids', showIds.checked); });

  function copy(text, button) {
    document.body.dataset.copied = text;
    var done = function () {
      var note = document.createElement('span');
      note.className = 'copied';
      note.textContent = 'copied';
      button.after(note);
      setTimeout(function () { note.remove(); }, 1500);
    };
    var fallback = function () {
      var area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      try { document.execCommand('copy'); } catch (e) { /* the text stays in data-copied */ }
      area.remove();
      done();
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(done, fallback);
    } else {
      fallback();
    }
  }

  main.addEventListener('click', function (event) {
    var button = event.target.closest('button[data-copy]');
    if (!button) return;
    var entry = entries[button.closest('tr').id];
    if (button.dataset.copy === 'link') {
      copy(window.location.href.split('#')[0].split('?')[0] + '#' + entry.id, button);
    } else {
      copy(JSON.stringify(entry.request, null, 2), button);
    }
  });

  // A linked row is shown even when the search would hide it, below the sticky header.
  function showTarget() {
    var id = decodeURIComponent(window.location.hash.slice(1));
    var row = id ? document.getElementById(id) : null;
    if (!row || row.tagName !== 'TR') return;
    if (row.classList.contains('hidden')) {
      search.value = '';
      differ.checked = false;
      filter();
      keepInAddress();
    }
    row.scrollIntoView();
  }

  // Rows scrolled to (by a link or by the browser) stop below the sticky header.
  function keepBelowHeader() {
    var header = document.querySelector('header');
    document.documentElement.style.setProperty('--header-height', header.offsetHeight + 'px');
  }
  window.addEventListener('resize', keepBelowHeader);
  keepBelowHeader();
  window.addEventListener('hashchange', showTarget);

  filter();
  showTarget();
  document.body.setAttribute('data-ready', String(rows.length));
})();
