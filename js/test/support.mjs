// Where the tests find the assembled package and the project's files.
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const sourceDir = process.env.FINNISH_SOURCE ?? resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const packageDir = process.env.FINNISH_PACKAGE ?? join(sourceDir, 'build/wasm/js/package');

export const finnish = await import(join(packageDir, 'index.mjs'));

export function readJson(path) {
  return JSON.parse(readFileSync(join(sourceDir, path), 'utf8'));
}
