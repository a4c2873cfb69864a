// finnish-guidance: Finnish voice guidance for routes of open routing engines, from the
// Finnish language module built for WebAssembly with its host core and the OSRM adapter.
//
// The package's own module is made on first use: at once where WebAssembly may be compiled
// synchronously (Node, workers), or by `await ready()` first (a browser's main thread).
import { constants } from './constants.js';
import { InputError } from './records.js';
import { ModuleFault, instantiate, instantiateSync } from './engine.js';
import { wasmBytes } from './wasm-bytes.js';

let shared = null;
let compiling = null;

// Resolves when the package's module is ready for calls.
export function ready() {
  if (shared !== null) return Promise.resolve();
  if (compiling === null) {
    compiling = instantiate(wasmBytes()).then((finnish) => {
      if (shared === null) shared = finnish;
    });
  }
  return compiling;
}

function finnish() {
  if (shared !== null) return shared;
  try {
    shared = instantiateSync(wasmBytes());
  } catch (e) {
    // A browser refuses to compile a module of this size synchronously on its main thread.
    if (e instanceof RangeError) {
      throw new Error('finnish-guidance: call `await ready()` before the first call here, where WebAssembly is compiled asynchronously', { cause: e });
    }
    throw e;
  }
  return shared;
}

export const grammar = Object.freeze({
  grammarId: constants.LANGLIB_GRAMMAR_ID,
  grammarRevision: constants.LANGLIB_GRAMMAR_REVISION,
  speechFileId: constants.LANGLIB_SPEECH_FILE_ID,
});
export function compile(step, options) { return finnish().compile(step, options); }
export function route(response, options) { return finnish().route(response, options); }
export function annotate(response, options) { return finnish().annotate(response, options); }
export function guidance(records, options) { return finnish().guidance(records, options); }
export function traffic(report, options) { return finnish().traffic(report, options); }
export function alert(safetyAlert, options) { return finnish().alert(safetyAlert, options); }
export function phrase(locationPhrase) { return finnish().phrase(locationPhrase); }
export function country(code) { return finnish().country(code); }
export function token(id) { return finnish().token(id); }
export function characters(value, options) { return finnish().characters(value, options); }
export function request(oneRequest, options) { return finnish().request(oneRequest, options); }
export function requests(file, options) { return finnish().requests(file, options); }

export { constants, InputError, ModuleFault, instantiate };
