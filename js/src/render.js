// Spoken items as readable Finnish, the way the project's tool shows them: token texts and
// free text joined, a pause shown as " |", the phonetic marker ESC "/+" shown as "/+".

const ESCAPE = '\u001b';
const FIRST_LETTER_TOKEN = 228;  // 228 "A" .. 253 "Z"
const LAST_LETTER_TOKEN = 253;

// Texts as UTF-16 may hold a lone surrogate; shown as U+FFFD, as the tool's UTF-8 does.
const SURROGATE = /[\uD800-\uDFFF]/;
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
export function wellFormed(text) {
  return SURROGATE.test(text) ? text.replace(LONE_SURROGATE, '\uFFFD') : text;
}

// What each token shows as, by id: its text, except that letters are recorded as capitals
// and are shown so (their texts are lower case); an id without a text shows as "<id>".
export function tokenPieces(tokenTexts) {
  return tokenTexts.map((text, id) => {
    if (id >= FIRST_LETTER_TOKEN && id <= LAST_LETTER_TOKEN) return ' ' + String.fromCharCode(65 + id - FIRST_LETTER_TOKEN);
    return text === undefined ? ` <${id}>` : text;
  });
}

// A free text that starts a word right after a word gets a space between.
function startsWord(c) {
  return c !== 32 && c !== 44 && c !== 58 && c !== 59 && c !== 46;  // ' ' ',' ':' ';' '.'
}

export function renderFinnish(items, pieces) {
  let out = '';
  let last = 32;  // the last character so far; none counts as a space
  for (let i = 0; i < items.length; ++i) {
    const item = items[i];
    let piece;
    if (item.kind === 'token') piece = pieces[item.id];
    else if (item.kind === 'text') piece = item.text.indexOf(ESCAPE) < 0 ? item.text : item.text.split(ESCAPE).join('');
    else piece = ' |';
    if (piece.length === 0) continue;
    if (out.length > 0 && last !== 32 && startsWord(piece.charCodeAt(0))) out += ' ';
    out += piece;
    last = piece.charCodeAt(piece.length - 1);
  }
  let start = 0;
  while (out.charCodeAt(start) === 32) ++start;
  return start === 0 ? out : out.slice(start);
}
