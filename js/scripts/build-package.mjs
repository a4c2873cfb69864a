// Assembles the npm package in a folder of the build: the package's own files, the constants
// of the public header, the WebAssembly module as bytes in a JavaScript module (so that a
// page opened from file:// needs no fetch), and the browser page with one classic script.
//
//   node build-package.mjs SOURCE_DIR HEADER WASM EXAMPLE_ROUTE OUT_DIR
import { mkdirSync, readFileSync, writeFileSync, copyFileSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';

const [sourceDir, headerPath, wasmPath, examplePath, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node build-package.mjs SOURCE_DIR HEADER WASM EXAMPLE_ROUTE OUT_DIR');
  process.exit(2);
}

// Every numeric #define of the header: the codes and flags by name (families are told apart
// by their prefix, which the module's layout table gives per field), counts and capacities.
function headerConstants(text) {
  const constants = {};
  for (const line of text.split('\n')) {
    const m = /^#define ([A-Z][A-Z0-9_]*) (0x[0-9A-Fa-f]+|-?[0-9]+)u?\b/.exec(line);
    if (m) constants[m[1]] = Number(m[2]);
  }
  return constants;
}

// The package's modules, in the order the page's script needs them. Each may import only
// from its siblings and exports only declarations, so that the page's script is their text
// with those lines joined in one function scope.
const modules = ['constants.js', 'wasm-bytes.js', 'render.js', 'layout.js', 'host.js', 'records.js', 'osrm.js', 'annotate.js', 'engine.js'];

function asScriptPart(name, text) {
  const lines = text.split('\n').filter((line) => !/^import .* from '\.\/[a-z-]+\.js';$/.test(line));
  const body = lines.map((line) => line.replace(/^export (?=(async )?function |const |let |class )/, '')).join('\n');
  const leftover = body.split('\n').find((line) => /^(import|export)\b/.test(line));
  if (leftover) throw new Error(`${name}: a line the page's script cannot take: ${leftover}`);
  return `// ---- ${name}\n${body}`;
}

rmSync(outDir, { recursive: true, force: true });
for (const folder of ['src', 'page']) mkdirSync(join(outDir, folder), { recursive: true });

for (const file of ['package.json', 'README.md', 'index.d.ts']) copyFileSync(join(sourceDir, file), join(outDir, file));
for (const file of readdirSync(join(sourceDir, 'src'))) copyFileSync(join(sourceDir, 'src', file), join(outDir, 'src', file));
for (const file of readdirSync(join(sourceDir, 'page'))) copyFileSync(join(sourceDir, 'page', file), join(outDir, 'page', file));

const constants = headerConstants(readFileSync(headerPath, 'utf8'));
writeFileSync(join(outDir, 'src', 'constants.js'),
  '// Generated from include/finnish/langlib.h: every numeric constant of the public header.\n' +
  `export const constants = Object.freeze(${JSON.stringify(constants, null, 2)});\n`);

const wasm = readFileSync(wasmPath);
writeFileSync(join(outDir, 'src', 'wasm-bytes.js'),
  '// Generated: the module and the OSRM adapter built for WebAssembly, as base64.\n' +
  `const wasmBase64 = '${wasm.toString('base64')}';\n` +
  'export function wasmBytes() {\n' +
  '  const text = atob(wasmBase64);\n' +
  '  const bytes = new Uint8Array(text.length);\n' +
  '  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);\n' +
  '  return bytes;\n' +
  '}\n');

const parts = modules.map((name) => asScriptPart(name, readFileSync(join(outDir, 'src', name), 'utf8')));
// One scope holds them all: a name declared at the top of two modules would clash there.
const declaredIn = {};
modules.forEach((name, i) => {
  for (const m of parts[i].matchAll(/^(?:async function|function|const|let|class) (\w+)/gm)) {
    if (declaredIn[m[1]]) throw new Error(`${m[1]} is declared in both ${declaredIn[m[1]]} and ${name}`);
    declaredIn[m[1]] = name;
  }
});
writeFileSync(join(outDir, 'page', 'finnish-guidance.js'),
  '// Generated from the package\'s modules: the same code as one classic script, for pages\n' +
  '// opened from file:// (where module scripts do not load). Defines FinnishGuidance.load().\n' +
  '(function () {\n\'use strict\';\n' + parts.join('\n') +
  '\nglobalThis.FinnishGuidance = { load: () => instantiate(wasmBytes()) };\n})();\n');

const route = JSON.parse(readFileSync(examplePath, 'utf8'));
writeFileSync(join(outDir, 'page', 'example-route.js'),
  '// Generated from examples/osrm-helsinki.json: the route the page shows with ?example.\n' +
  `globalThis.FINNISH_EXAMPLE_ROUTE = ${JSON.stringify(route)};\n`);

console.log(`package assembled in ${outDir}: ${wasm.length} bytes of WebAssembly, ${Object.keys(constants).length} constants`);
