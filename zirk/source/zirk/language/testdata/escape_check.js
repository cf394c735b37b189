// Reads back the script escapes of placeholderescape_test.cpp with a real
// script parser. Argument: a JSON file of {text, javascript, jsxml} cases.
// Exits 1 after printing every case that does not read back.
'use strict';
const fs = require('fs');

const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
let failures = 0;

function fail(message) {
  console.error(message);
  failures++;
}

function check(mode, text, escaped, forbidden) {
  if (forbidden.test(escaped)) fail(`${mode}: raw character left in ${JSON.stringify(escaped)}`);
  for (const quote of ['"', "'"]) {
    let value;
    try {
      value = Function(`return ${quote}${escaped}${quote};`)();
    } catch (error) {
      fail(`${mode}: ${JSON.stringify(escaped)} in ${quote}: ${error.message}`);
      continue;
    }
    if (value !== text) fail(`${mode}: ${JSON.stringify(escaped)} reads ${JSON.stringify(value)}`);
  }
}

for (const c of cases) {
  // Neither may close a script element or break the line.
  check('javascript', c.text, c.javascript, /[<>\n\r]/);
  // Inside XML the literal holds no markup or quote character either.
  check('jsstring+xml', c.text, c.jsxml, /[<>\n\r&"']/);
}
process.exit(failures === 0 ? 0 : 1);
