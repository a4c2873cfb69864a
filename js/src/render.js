// Texts out of UTF-16 units, and spoken items as readable Finnish the way the project's tool
// shows them: token texts and free text joined, a pause shown as " |", the phonetic marker
// ESC "/+" shown as "/+".

const FIRST_LETTER_TOKEN = 228;  // 228 "A" .. 253 "Z"
const LAST_LETTER_TOKEN = 253;

// Texts as UTF-16 may hold a lone surrogate; shown as U+FFFD, as the tool's UTF-8 does.
const SURROGATE = /[\uD800-\uDFFF]/;
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
export function wellFormed(text) {
  return SURROGATE.test(text) ? text.replace(LONE_SURROGATE, '\uFFFD') : text;
}

// The units u[start..end) as a string: sixteen or eight at a time, which makes far fewer
// strings on the way than one character at a time.
export function unitsText(u, start, end) {
  let s = '';
  let i = start;
  for (; i + 16 <= end; i += 16) {
    s += String.fromCharCode(u[i], u[i + 1], u[i + 2], u[i + 3], u[i + 4], u[i + 5], u[i + 6], u[i + 7],
      u[i + 8], u[i + 9], u[i + 10], u[i + 11], u[i + 12], u[i + 13], u[i + 14], u[i + 15]);
  }
  if (i + 8 <= end) {
    s += String.fromCharCode(u[i], u[i + 1], u[i + 2], u[i + 3], u[i + 4], u[i + 5], u[i + 6], u[i + 7]);
    i += 8;
  }
  switch (end - i) {
    case 0: return s;
    case 1: return s + String.fromCharCode(u[i]);
    case 2: return s + String.fromCharCode(u[i], u[i + 1]);
    case 3: return s + String.fromCharCode(u[i], u[i + 1], u[i + 2]);
    case 4: return s + String.fromCharCode(u[i], u[i + 1], u[i + 2], u[i + 3]);
    case 5: return s + String.fromCharCode(u[i], u[i + 1], u[i + 2], u[i + 3], u[i + 4]);
    case 6: return s + String.fromCharCode(u[i], u[i + 1], u[i + 2], u[i + 3], u[i + 4], u[i + 5]);
    default: return s + String.fromCharCode(u[i], u[i + 1], u[i + 2], u[i + 3], u[i + 4], u[i + 5], u[i + 6]);
  }
}

// What each token shows as, by id: its text, except that letters are recorded as capitals
// and are shown so (their texts are lower case); an id without a text shows as "<id>". With
// each piece its first and last character, which decide the space before the next piece,
// and the piece without its leading spaces, for the start of an utterance.
export function tokenPieces(tokenTexts) {
  const texts = tokenTexts.map((text, id) => {
    if (id >= FIRST_LETTER_TOKEN && id <= LAST_LETTER_TOKEN) return ' ' + String.fromCharCode(65 + id - FIRST_LETTER_TOKEN);
    return text === undefined ? ` <${id}>` : text;
  });
  const first = new Uint16Array(texts.length);
  const last = new Uint16Array(texts.length);
  texts.forEach((text, id) => {
    first[id] = text.length > 0 ? text.charCodeAt(0) : 32;
    last[id] = text.length > 0 ? text.charCodeAt(text.length - 1) : 32;
  });
  return { texts, first, last, leading: texts.map((text) => text.replace(/^ +/, '')) };
}

// A free text that starts a word right after a word gets a space between.
function startsWord(c) {
  return c !== 32 && c !== 44 && c !== 58 && c !== 59 && c !== 46;  // ' ' ',' ':' ';' '.'
}

// The list's items (kinds and values as the host keeps them: kind 0 a token, 1 a text, 2 a
// pause; texts[k].shown the readable form of text number k) as readable Finnish. The text
// is built piece by piece, never read back.
export function renderItems(count, kinds, values, texts, pieces) {
  let out = '';
  let last = 32;  // the last character so far; none counts as a space
  for (let i = 0; i < count; ++i) {
    const kind = kinds[i];
    let piece;
    let first;
    let end;
    if (kind === 0) {
      const id = values[i];
      piece = out.length === 0 ? pieces.leading[id] : pieces.texts[id];
      first = pieces.first[id];
      end = pieces.last[id];
    } else if (kind === 1) {
      piece = texts[values[i]].shown;
      if (out.length === 0 && piece.charCodeAt(0) === 32) piece = piece.replace(/^ +/, '');
      first = piece.charCodeAt(0);
      end = piece.charCodeAt(piece.length - 1);
    } else {
      piece = out.length === 0 ? '|' : ' |';
      first = 32;
      end = 124;
    }
    if (piece.length === 0) continue;
    if (last !== 32 && out.length > 0 && startsWord(first)) out += ' ';
    out += piece;
    last = end;
  }
  return out;
}
