// Spoken items as readable Finnish, the way the project's tool shows them: token texts and
// free text joined, a pause shown as " |", the phonetic marker ESC "/+" shown as "/+".

const ESCAPE = '\u001b';
const FIRST_LETTER_TOKEN = 228;  // 228 "A" .. 253 "Z"
const LAST_LETTER_TOKEN = 253;

// Letters are recorded as capitals and are shown so (their texts are lower case).
function tokenWords(id, tokenTexts) {
  if (id >= FIRST_LETTER_TOKEN && id <= LAST_LETTER_TOKEN) {
    return ' ' + String.fromCharCode(65 + id - FIRST_LETTER_TOKEN);
  }
  const text = tokenTexts[id];
  return text === undefined ? ` <${id}>` : text;
}

function startsWord(c) {
  return c !== ' ' && c !== ',' && c !== ':' && c !== ';' && c !== '.';
}

// Texts as UTF-16 may hold a lone surrogate; shown as U+FFFD, as the tool's UTF-8 does.
export function wellFormed(text) {
  return text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD');
}

export function renderFinnish(items, tokenTexts) {
  let out = '';
  for (const item of items) {
    let piece;
    if (item.kind === 'token') piece = tokenWords(item.id, tokenTexts);
    else if (item.kind === 'text') piece = item.text.split(ESCAPE).join('');
    else piece = ' |';
    if (piece.length === 0) continue;
    // A free text that starts a word right after a word gets a space between.
    if (out.length > 0 && out[out.length - 1] !== ' ' && startsWord(piece[0])) out += ' ';
    out += piece;
  }
  return wellFormed(out.replace(/^ +/, ''));
}
