// Runs role menu commands with a stub client: each must be one call of
// zirkportal.role.setQuick whose arguments are the expected strings.
// Arguments: pairs of the expected arguments (a JSON array) and a command.
'use strict';
const args = process.argv.slice(2);
let failed = 0;
for (let i = 0; i + 1 < args.length; i += 2) {
  const calls = [];
  const zirkportal = {role: {setQuick: (...values) => calls.push(values)}};
  try {
    new Function('zirkportal', args[i + 1])(zirkportal);
  } catch (error) {
    console.error(`${args[i + 1]}: ${error.message}`);
    failed++;
    continue;
  }
  const seen = JSON.stringify(calls.length === 1 ? calls[0] : calls);
  const strings = calls.length === 1 && calls[0].every((value) => typeof value === 'string');
  if (!strings || seen !== JSON.stringify(JSON.parse(args[i]))) {
    console.error(`${args[i + 1]}: called with ${seen}, expected ${args[i]}`);
    failed++;
  }
}
process.exit(failed === 0 ? 0 : 1);
