// Assembles the npm package in a folder of the build: the package's modules as one file that
// is at once a CommonJS module and a classic script (finnish-guidance.js, with the
// WebAssembly module in it as base64, so that a page opened from file:// needs no fetch), the
// ES module entry over it (index.mjs), the type declarations, the README and the browser page.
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

// The package's modules, in the order the one file needs them; index.js, the API, last.
// Each may import only from its siblings and exports only declarations (and the API a list
// of names), so that the file is their text with those lines joined in one function scope.
const modules = ['constants.js', 'wasm-bytes.js', 'layout.js', 'records.js', 'input.js', 'osrm.js', 'annotate.js', 'engine.js', 'index.js'];

function asScriptPart(name, text) {
  const lines = text.split('\n').filter((line) => !/^import .* from '\.\/[a-z-]+\.js';$/.test(line));
  const body = lines.map((line) => line.replace(/^export (?=(async )?function |const |let |class )/, ''))
    .filter((line) => !/^export \{[\w, ]+\};$/.test(line)).join('\n');
  const leftover = body.split('\n').find((line) => /^(import|export)\b/.test(line));
  if (leftover) throw new Error(`${name}: a line the one file cannot take: ${leftover}`);
  return `// ---- ${name}\n${body}`;
}

// The names the API exports: its declarations and its list.
function exportedNames(text) {
  const names = [...text.matchAll(/^export (?:async )?(?:function|const|let|class) (\w+)/gm)].map((m) => m[1]);
  for (const m of text.matchAll(/^export \{([\w, ]+)\};$/gm)) names.push(...m[1].split(',').map((n) => n.trim()));
  return names;
}

const constants = headerConstants(readFileSync(headerPath, 'utf8'));
const wasm = readFileSync(wasmPath);
const generated = {
  'constants.js': '// Generated from include/finnish/langlib.h: every numeric constant of the public header.\n' +
    `export const constants = Object.freeze(${JSON.stringify(constants, null, 2)});\n`,
  'wasm-bytes.js': '// Generated: the module, the host core and the OSRM adapter built for WebAssembly, as base64.\n' +
    `const wasmBase64 = '${wasm.toString('base64')}';\n` +
    'export function wasmBytes() {\n' +
    '  const text = atob(wasmBase64);\n' +
    '  const bytes = new Uint8Array(text.length);\n' +
    '  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);\n' +
    '  return bytes;\n' +
    '}\n',
};
const source = (name) => generated[name] ?? readFileSync(join(sourceDir, 'src', name), 'utf8');

const parts = modules.map((name) => asScriptPart(name, source(name)));
// One scope holds them all: a name declared at the top of two modules would clash there.
const declaredIn = {};
modules.forEach((name, i) => {
  for (const m of parts[i].matchAll(/^(?:async function|function|const|let|class) (\w+)/gm)) {
    if (declaredIn[m[1]]) throw new Error(`${m[1]} is declared in both ${declaredIn[m[1]]} and ${name}`);
    declaredIn[m[1]] = name;
  }
});
const api = exportedNames(source('index.js'));

rmSync(outDir, { recursive: true, force: true });
mkdirSync(join(outDir, 'page'), { recursive: true });
for (const file of ['package.json', 'README.md', 'index.d.ts']) copyFileSync(join(sourceDir, file), join(outDir, file));
// The same declarations for the ES module entry.
copyFileSync(join(sourceDir, 'index.d.ts'), join(outDir, 'index.d.mts'));
for (const file of readdirSync(join(sourceDir, 'page'))) copyFileSync(join(sourceDir, 'page', file), join(outDir, 'page', file));

writeFileSync(join(outDir, 'finnish-guidance.js'),
  '// finnish-guidance, generated from the package\'s modules: a CommonJS module (require), and a\n' +
  '// classic script for a <script> tag, which defines the global FinnishGuidance.\n' +
  '(function (root, factory) {\n' +
  '  if (typeof module === \'object\' && module.exports) module.exports = factory();\n' +
  '  else root.FinnishGuidance = factory();\n' +
  '}(typeof globalThis !== \'undefined\' ? globalThis : this, function () {\n\'use strict\';\n' +
  parts.join('\n') +
  `\nreturn Object.freeze({ ${api.join(', ')} });\n}));\n`);

writeFileSync(join(outDir, 'index.mjs'),
  '// finnish-guidance as an ES module: the CommonJS module\'s exports by name.\n' +
  'import finnish from \'./finnish-guidance.js\';\n\n' +
  `export const { ${api.join(', ')} } = finnish;\n` +
  'export default finnish;\n');

const route = JSON.parse(readFileSync(examplePath, 'utf8'));
writeFileSync(join(outDir, 'page', 'example-route.js'),
  '// Generated from examples/osrm-helsinki.json: the route the page shows with ?example.\n' +
  `globalThis.FINNISH_EXAMPLE_ROUTE = ${JSON.stringify(route)};\n`);

console.log(`package assembled in ${outDir}: ${wasm.length} bytes of WebAssembly, ${Object.keys(constants).length} constants`);
