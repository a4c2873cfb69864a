// finnish-guidance: Finnish voice guidance for routes of open routing engines, from the
// Finnish language module built for WebAssembly with a JavaScript host of its own.
import { instantiate } from './engine.js';
import { wasmBytes } from './wasm-bytes.js';

export { instantiate } from './engine.js';
export { InputError } from './records.js';
export { ModuleFault } from './host.js';

const finnish = await instantiate(wasmBytes());

export const grammar = finnish.grammar;
export const constants = finnish.constants;
export const compile = (step, options) => finnish.compile(step, options);
export const route = (response, options) => finnish.route(response, options);
export const annotate = (response, options) => finnish.annotate(response, options);
export const guidance = (records, options) => finnish.guidance(records, options);
export const traffic = (report, options) => finnish.traffic(report, options);
export const alert = (safetyAlert, options) => finnish.alert(safetyAlert, options);
export const phrase = (locationPhrase) => finnish.phrase(locationPhrase);
export const country = (code) => finnish.country(code);
export const token = (id) => finnish.token(id);
export const characters = (text, options) => finnish.characters(text, options);
export const request = (oneRequest, options) => finnish.request(oneRequest, options);
export const requests = (file, options) => finnish.requests(file, options);
