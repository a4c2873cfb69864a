// Same answers everywhere: every phrasebook case and the example route (and the tool's route
// of steps the adapter cannot say whole, in both units), through finnish-say with the native
// module (its --json) and through the package with the WebAssembly module, in both voices,
// must give the same items and the same texts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

import { finnish, readJson, sourceDir } from './support.mjs';

const tool = process.env.FINNISH_SAY ?? join(sourceDir, 'build/native/tools/finnish-say');
const phrasebook = join(sourceDir, 'tools/phrasebook');
const routes = [
  ['examples/osrm-helsinki.json', 'metric', 10],
  ['tests/tools/routes/gaps.json', 'metric', 9],
  ['tests/tools/routes/gaps.json', 'imperial', 9],
];

function say(args) {
  if (!existsSync(tool)) {
    assert.fail(`${tool} is not there: build the native preset first (cmake --preset native && cmake --build --preset native)`);
  }
  return JSON.parse(execFileSync(tool, ['--json', ...args], { encoding: 'utf8', maxBuffer: 1 << 28 }));
}

// The tool's entry without what only describes the request given: its summary and the
// request as read back.
function answerOf(entry) {
  const { summary, request, ...answer } = entry;
  assert.equal(typeof summary, 'string');
  assert.equal(typeof request, 'object');
  return answer;
}

// The first difference, told readably, rather than one assertion over a whole file.
function sameAnswers(actual, expected, where) {
  assert.equal(actual.length, expected.length, `${where}: as many answers`);
  for (let i = 0; i < expected.length; ++i) {
    assert.deepEqual(actual[i], expected[i], `${where}, answer ${i + 1} (${expected[i].title ?? expected[i].maneuver ?? ''})`);
  }
}

for (const voice of ['tts', 'recorded']) {
  test(`every phrasebook case, ${voice} voice`, () => {
    const files = readdirSync(phrasebook).filter((name) => name.endsWith('.json')).sort();
    assert.ok(files.length > 10);
    let cases = 0;
    for (const name of files) {
      const native = say(['--voice', voice, join(phrasebook, name)]);
      const wasm = finnish.requests(readJson(`tools/phrasebook/${name}`), { voice });
      const { requests: nativeRequests, ...nativeHeader } = native;
      const { requests: wasmRequests, ...wasmHeader } = wasm;
      assert.deepEqual(wasmHeader, nativeHeader, name);
      sameAnswers(wasmRequests, nativeRequests.map(answerOf), name);
      cases += nativeRequests.length;
    }
    assert.ok(cases > 900, `${cases} cases`);
  });

  for (const [route, units, steps] of routes) {
    test(`every step of ${route}, ${units} units, ${voice} voice`, () => {
      const native = say(['--voice', voice, '--units', units, '--osrm', join(sourceDir, route)]);
      assert.equal(native.units, units);
      const wasm = finnish.route(readJson(route), { voice, units }).map((s, i) => ({
        index: i + 1,
        kind: 'step',
        leg: s.leg,
        step: s.step,
        maneuver: s.maneuver,
        chained: s.chained,
        notes: s.notes,
        display: { text: s.display, result: s.displayResult },
        spoken: { text: s.spoken, speech: s.speech, result: s.spokenResult, items: s.items },
        records: s.records,
      }));
      const expected = native.requests.map((entry) => {
        const { name, ...answer } = answerOf(entry);
        assert.ok(name === undefined || typeof name === 'string');
        const records = entry.request.guidance;
        return { ...answer, records: Array.isArray(records) ? records.length : 1 };
      });
      sameAnswers(wasm, expected, route);
      assert.equal(expected.length, steps);
    });
  }
}
