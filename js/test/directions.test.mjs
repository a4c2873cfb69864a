// The annotated routes against the published TypeScript types of the Directions API response
// (@types/mapbox__mapbox-sdk, with a TypeScript of its time: the development dependencies
// of js/test/directions, installed from the npm registry once and then from npm's cache).
// What annotate() writes, the routes' voiceLocale and the steps' two arrays, is checked as
// object literals, so that a field the types do not know fails too.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { finnish, readJson, sourceDir } from './support.mjs';

const npm = process.env.FINNISH_NPM ?? 'npm';

function run(command, args, cwd) {
  return execFileSync(command, args, { cwd, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// Only what annotate() adds.
function annotatedParts(response) {
  return {
    routes: response.routes.map((route) => ({
      voiceLocale: route.voiceLocale,
      legs: route.legs.map((leg) => ({
        steps: leg.steps.map(({ voiceInstructions, bannerInstructions }) => ({ voiceInstructions, bannerInstructions })),
      })),
    })),
  };
}

const header = `import type { Route, Step } from '@mapbox/mapbox-sdk/services/directions';
type Annotated = {
  routes: Array<Pick<Route<never>, 'voiceLocale'> & {
    legs: Array<{ steps: Array<Pick<Step, 'voiceInstructions' | 'bannerInstructions'>> }>;
  }>;
};
`;

test('annotated routes type-check as Directions API responses', () => {
  const work = mkdtempSync(join(tmpdir(), 'finnish-directions-'));
  try {
    for (const file of ['package.json', 'package-lock.json']) {
      copyFileSync(join(sourceDir, 'js/test/directions', file), join(work, file));
    }
    run(npm, ['ci', '--prefer-offline', '--no-audit', '--no-fund', '--loglevel', 'error'], work);
    const drive = readJson('tests/navigation/routes/drive.json');
    const routes = [
      finnish.annotate(readJson('examples/osrm-helsinki.json')),
      finnish.annotate(drive),
      finnish.annotate(drive, { units: 'imperial', voice: 'recorded' }),
    ].map(annotatedParts);
    const body = routes.map((r, i) => `export const route${i}: Annotated = ${JSON.stringify(r, null, 1)};\n`).join('');
    writeFileSync(join(work, 'annotated.ts'), header + body);
    // A banner that leaves out what the types ask for must fail, or the check proves nothing.
    const wrong = structuredClone(routes[0]);
    delete wrong.routes[0].legs[0].steps[0].bannerInstructions[0].primary.text;
    writeFileSync(join(work, 'wrong.ts'), `${header}export const wrong: Annotated = ${JSON.stringify(wrong)};\n`);

    const tsc = join(work, 'node_modules/typescript/bin/tsc');
    const args = ['--noEmit', '--strict', '--module', 'nodenext', '--moduleResolution', 'nodenext', '--target', 'es2022'];
    try {
      run(process.execPath, [tsc, ...args, 'annotated.ts'], work);
    } catch (e) {
      assert.fail(`the annotated routes do not type-check:\n${e.stdout}${e.stderr}`);
    }
    assert.throws(() => run(process.execPath, [tsc, ...args, 'wrong.ts'], work),
      (e) => /Property 'text' is missing/.test(e.stdout));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
