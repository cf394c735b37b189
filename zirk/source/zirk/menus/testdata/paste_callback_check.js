// Runs each paste callback of pasteentry_test.cpp against a stub of the
// client's zirksb.paste and checks that it hands over the three texts byte
// for byte. Argument: a JSON file of {callback, address, name, icon} cases.
// Exits 1 after printing every case that does not read back.
'use strict';
const fs = require('fs');

const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
let failures = 0;
for (const c of cases) {
  const zirksb = {paste: (address, name, icon) => [address, name, icon]};
  let got;
  try {
    got = Function('zirksb', `return ${c.callback};`)(zirksb);
  } catch (error) {
    console.error(`${JSON.stringify(c.callback)}: ${error.message}`);
    failures++;
    continue;
  }
  const want = [c.address, c.name, c.icon];
  if (JSON.stringify(got) !== JSON.stringify(want)) {
    console.error(`${JSON.stringify(c.callback)} gives ${JSON.stringify(got)}`);
    failures++;
  }
}
process.exit(failures === 0 ? 0 : 1);
