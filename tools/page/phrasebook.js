// The phrasebook page: rows made from the data that finnish-say wrote into the page (its
// JSON report of every case in both voices), a search kept in the address, a filter for the
// rows whose voices differ, links to rows, copying a case as a request, and a reviewer's
// marks (wrong or right, with a note) kept in the browser and saved as a request file.
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('phrasebook-data').textContent);
  var main = document.getElementById('cases');
  var search = document.getElementById('search');
  var differ = document.getElementById('differ');
  var showIds = document.getElementById('show-ids');
  var count = document.getElementById('count');
  var markedOnly = document.getElementById('marked');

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

  // Finnish text, marked as such for screen readers and hyphenation; the page's own words
  // around it are English.
  function finnish(html) {
    return '<span lang="fi">' + html + '</span>';
  }

  function itemsText(items) {
    return items.map(function (item) {
      if (item.kind === 'token') return '[' + item.id + ' ' + finnish(visible(item.text)) + ']';
      if (item.kind === 'pause') return '[pause ' + item.length + ']';
      return '[text "' + finnish(visible(item.text)) + '"]';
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

  var kColumns = { display: 'Display line', tts: 'Text-to-speech voice', recorded: 'Recorded voice' };

  function spokenCell(entry, voice) {
    var spoken = entry[voice];
    var cls = voice === 'tts' ? 'tts' : 'recorded';
    var open = '<td class="' + cls + '" data-label="' + kColumns[cls] + '">';
    if (!spoken) {
      if (entry.kind === 'token' && entry.audio && entry.audio[voice]) {
        return open + '<span class="none">(the token alone)</span>' + player(entry, voice) + '</td>';
      }
      return '<td class="' + cls + ' na" data-label="' + kColumns[cls] + '">&mdash;</td>';
    }
    var html = open + (spoken.text === '' ? '<span class="none">(nothing)</span>' : finnish(visible(spoken.text)));
    if (voice === 'recorded' && entry.differ) {
      var d = entry.differ;
      html += '<div class="difference">';
      if (d.added.length) html += 'adds <ins lang="fi">' + d.added.map(escapeHtml).join('</ins> <ins lang="fi">') + '</ins> ';
      if (d.missing.length) html += 'leaves out <del lang="fi">' + d.missing.map(escapeHtml).join('</del> <del lang="fi">') + '</del>';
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
    if (!shown) return '<td class="display na" data-label="' + kColumns.display + '">&mdash;</td>';
    return '<td class="display" data-label="' + kColumns.display + '">' +
      (shown.text === '' ? '<span class="none">(empty)</span>' : finnish(visible(shown.text))) +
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
    html += '<div class="review" role="group" aria-label="Review of this row">' +
      '<button type="button" data-verdict="wrong" aria-pressed="false">wrong</button> ' +
      '<button type="button" data-verdict="right" aria-pressed="false">right</button></div>';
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

  // ---------------------------------------------------------------------------
  // The review: a mark (wrong or right) and a note per case id, kept in the browser's
  // storage under one key, so that they outlive a reload and a page made again (the ids are
  // stable). Marks of ids this page does not have are kept, not shown and not saved.
  var kStorageKey = 'finnish-say-phrasebook-review';
  // The request reader's limit of a title and a note (UTF-16 units); the note gets the
  // case's id after the reviewer's words.
  var kTextLimit = 1000;
  var kNoteLimit = 800;
  var review = (function () {
    var marks = {};
    var stored = true;
    try {
      var kept = JSON.parse(window.localStorage.getItem(kStorageKey) || '{}');
      if (kept && typeof kept === 'object') {
        Object.keys(kept).forEach(function (id) {
          var mark = kept[id];
          if (mark && (mark.verdict === 'wrong' || mark.verdict === 'right')) {
            marks[id] = { verdict: mark.verdict, note: typeof mark.note === 'string' ? mark.note.slice(0, kNoteLimit) : '' };
          }
        });
      }
    } catch (e) {
      stored = false;
    }
    var countText = document.getElementById('review-count');
    var save = document.getElementById('review-save');
    var clear = document.getElementById('review-clear');

    function keep() {
      try {
        window.localStorage.setItem(kStorageKey, JSON.stringify(marks));
        stored = true;
      } catch (e) {
        stored = false;
      }
    }

    function shownIds() {
      return rows.map(function (row) { return row.id; }).filter(function (id) { return id in marks; });
    }

    function update() {
      var ids = shownIds();
      var wrong = ids.filter(function (id) { return marks[id].verdict === 'wrong'; }).length;
      countText.textContent = ids.length === 0 ? 'No row marked.' :
        ids.length + (ids.length === 1 ? ' row' : ' rows') + ' marked: ' + wrong + ' wrong, ' + (ids.length - wrong) + ' right.';
      countText.classList.toggle('unsaved', !stored);
      save.disabled = ids.length === 0;
      clear.disabled = ids.length === 0;
    }

    // The row as its mark has it: the pressed button, the colour, the note's box.
    function show(row) {
      var mark = marks[row.id];
      row.classList.toggle('marked-wrong', !!mark && mark.verdict === 'wrong');
      row.classList.toggle('marked-right', !!mark && mark.verdict === 'right');
      var group = row.querySelector('.review');
      group.querySelectorAll('button[data-verdict]').forEach(function (button) {
        button.setAttribute('aria-pressed', String(!!mark && mark.verdict === button.dataset.verdict));
      });
      var note = group.querySelector('textarea');
      if (mark && !note) {
        note = document.createElement('textarea');
        note.rows = 2;
        note.maxLength = kNoteLimit;
        note.placeholder = 'Note: what is wrong, what it should say';
        note.setAttribute('aria-label', 'Review note');
        note.addEventListener('input', function () {
          if (!marks[row.id]) return;
          marks[row.id].note = note.value;
          keep();
        });
        group.appendChild(note);
      }
      if (note) {
        note.hidden = !mark;
        note.value = mark ? mark.note : '';
      }
    }

    function toggle(row, verdict) {
      var mark = marks[row.id];
      if (mark && mark.verdict === verdict) {
        if (mark.note.trim() && !window.confirm('Remove the mark and its note?')) return;
        delete marks[row.id];
      } else {
        marks[row.id] = { verdict: verdict, note: mark ? mark.note : '' };
      }
      keep();
      show(row);
      update();
      if (marks[row.id]) row.querySelector('.review textarea').focus();
    }

    function cut(text, limit) {
      return Array.from(text).reduce(function (out, c) { return out.length + c.length <= limit ? out + c : out; }, '');
    }

    // The request file of the marked cases in the page's order, each the case's request
    // with its mark before its title and its note (and id) as its note.
    function file() {
      var ids = shownIds();
      var wrong = ids.filter(function (id) { return marks[id].verdict === 'wrong'; }).length;
      var m = data.module;
      var requests = ids.map(function (id) {
        var entry = entries[id];
        var mark = marks[id];
        var request = { title: cut(mark.verdict + ': ' + (entry.title || entry.summary), kTextLimit),
                        note: cut((mark.note.trim() ? mark.note.trim() + ' ' : '') + '(#' + id + ')', kTextLimit) };
        Object.keys(entry.request).forEach(function (key) {
          if (key !== 'title' && key !== 'note') request[key] = entry.request[key];
        });
        return request;
      });
      return {
        title: 'Review of the phrasebook',
        note: ids.length + (ids.length === 1 ? ' case' : ' cases') + ' marked, ' + wrong + ' wrong and ' + (ids.length - wrong) + ' right, on ' +
          new Date().toISOString().slice(0, 10) + ', in the phrasebook of ' + data.tool + ' (grammar ' + m.grammarId +
          ' revision ' + m.grammarRevision + ').',
        requests: requests
      };
    }

    save.addEventListener('click', function () {
      var text = JSON.stringify(file(), null, 2) + '\n';
      document.body.dataset.saved = text;
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
      link.download = 'phrasebook-review-' + new Date().toISOString().slice(0, 10) + '.json';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    });

    // A saved review's marks taken into the page: each request whose title begins with its
    // mark and whose note ends with the case's id; the rest of the file is left alone.
    var opened = document.getElementById('review-opened');
    document.getElementById('review-open').addEventListener('change', function (event) {
      var input = event.target;
      var file = input.files[0];
      if (!file) return;
      file.text().then(function (text) {
        var requests = JSON.parse(text).requests;
        if (!Array.isArray(requests)) throw new Error('it has no list "requests"');
        var taken = 0;
        requests.forEach(function (request) {
          var verdict = /^(wrong|right): /.exec(request && typeof request.title === 'string' ? request.title : '');
          var id = /^([\s\S]*?) ?\(#([^()]+)\)$/.exec(request && typeof request.note === 'string' ? request.note : '');
          if (!verdict || !id || !entries[id[2]]) return;
          marks[id[2]] = { verdict: verdict[1], note: id[1].slice(0, kNoteLimit) };
          show(document.getElementById(id[2]));
          taken++;
        });
        keep();
        update();
        filter();
        opened.textContent = file.name + ': ' + taken + (taken === 1 ? ' mark' : ' marks') + ' taken.';
      }).catch(function (e) {
        opened.textContent = file.name + ' is not a review: ' + e.message;
      }).then(function () { input.value = ''; });
    });

    clear.addEventListener('click', function () {
      var ids = shownIds();
      if (!window.confirm('Clear the marks and notes of ' + ids.length + ' rows?')) return;
      ids.forEach(function (id) { delete marks[id]; });
      keep();
      ids.forEach(function (id) { show(document.getElementById(id)); });
      update();
      filter();
    });

    return {
      marks: marks,
      toggle: toggle,
      start: function () {
        shownIds().forEach(function (id) { show(document.getElementById(id)); });
        update();
      }
    };
  })();

  function filter() {
    var wanted = search.value.toLowerCase().split(/\s+/).filter(function (w) { return w.length > 0; });
    var shown = 0;
    rows.forEach(function (row) {
      var hit = wanted.every(function (w) { return row.dataset.text.indexOf(w) >= 0; }) &&
        (!differ.checked || row.classList.contains('differ')) && (!markedOnly.checked || row.id in review.marks);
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
    if (markedOnly.checked) params.set('marked', '1'); else params.delete('marked');
    var query = params.toString();
    history.replaceState(null, '', window.location.pathname + (query ? '?' + query : '') + window.location.hash);
  }

  var params = new URLSearchParams(window.location.search);
  if (params.get('q')) search.value = params.get('q');
  differ.checked = params.get('differ') === '1';
  markedOnly.checked = params.get('marked') === '1';
  search.addEventListener('input', function () { filter(); keepInAddress(); });
  differ.addEventListener('change', function () { filter(); keepInAddress(); });
  markedOnly.addEventListener('change', function () { filter(); keepInAddress(); });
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
    var verdict = event.target.closest('button[data-verdict]');
    if (verdict) {
      review.toggle(verdict.closest('tr'), verdict.dataset.verdict);
      return;
    }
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
      markedOnly.checked = false;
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

  review.start();
  filter();
  showTarget();
  document.body.setAttribute('data-ready', String(rows.length));
})();
