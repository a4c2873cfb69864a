// Every output of finnish-say is UTF-8, whatever it is given: each bad, hostile and shipped
// file is run through each way of reading it, and what the tool writes to standard output
// and standard error is decoded strictly. The tool must also end by itself with a status of
// its own (0 done, 1 bad input, 2 bad command line), never by a signal.
//   node check_utf8.js TOOL SOURCE_DIR BUILD_TOOLS_DIR
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const [tool, source, built] = process.argv.slice(2);
const strict = new TextDecoder('utf-8', { fatal: true });

const folders = ['tests/tools/bad', 'tests/tools/routes', 'tests/tools/requests', 'examples'];
const files = [];
for (const folder of folders) {
  for (const name of fs.readdirSync(path.join(source, folder)).sort()) {
    if (name.endsWith('.json')) files.push(path.join(source, folder, name));
  }
}
for (const name of ['long-distance.json', 'deeply-nested.json']) files.push(path.join(built, name));

const modes = [[], ['--json'], ['--ids'], ['--osrm'], ['--osrm', '--json'], ['--osrm', '--annotate']];
const faults = [];
let runs = 0;
for (const file of files) {
  for (const mode of modes) {
    const args = mode.length > 0 && mode[0] === '--osrm' ? [`--osrm=${file}`, ...mode.slice(1)] : [...mode, file];
    const run = spawnSync(tool, args, { cwd: source, maxBuffer: 64 << 20 });
    ++runs;
    const shown = `finnish-say ${args.join(' ')}`;
    if (run.error) {
      faults.push(`${shown}: ${run.error.message}`);
      continue;
    }
    if (run.signal !== null || run.status > 2) faults.push(`${shown}: ended with ${run.signal || 'status ' + run.status}`);
    for (const [stream, bytes] of [['standard output', run.stdout], ['standard error', run.stderr]]) {
      try {
        strict.decode(bytes);
      } catch (e) {
        faults.push(`${shown}: ${stream} is not UTF-8`);
      }
    }
  }
}
if (faults.length > 0) {
  console.error(faults.join('\n'));
  process.exit(1);
}
console.log(`check_utf8: ${runs} runs over ${files.length} files, every output UTF-8`);
