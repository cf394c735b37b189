// The column menu's scripts as the browser runs them: each is one call of
// the list's script functions, nothing else, never ending the script element
// around it; an add-column call's arguments are the column key and, for a
// typed one, the kind and address, byte for byte as menuscripts.json gives
// them for each golden.
const fs = require("fs");
const path = require("path");
const vm = require("vm");

let failed = false;
const fail = (message) => {
  console.error(message);
  failed = true;
};

function scriptsOf(entries, found) {
  for (const entry of entries || []) {
    const callback = entry["m$callback"];
    if (typeof callback === "string" && callback.startsWith("zirklist.")) found.push(callback);
    scriptsOf(entry["m$menuEntry"], found);
  }
  return found;
}

function run(script) {
  const calls = [];
  const record = (name) => (...args) => calls.push([name, ...args]);
  const zirklist = {
    addCol: record("addCol"),
    colFilter: record("colFilter"),
    adjustColSize: record("adjustColSize"),
    adjustColSizeManually: record("adjustColSizeManually"),
  };
  vm.runInNewContext(`"use strict"; ${script};`, {zirklist});
  return calls;
}

const directory = __dirname;
const expected = JSON.parse(fs.readFileSync(path.join(directory, "menuscripts.json"), "utf8"));
for (const golden of expected) {
  const menu = JSON.parse(fs.readFileSync(path.join(directory, golden.file), "utf8"));
  const adds = [];
  for (const script of scriptsOf(menu["m$menuEntry"], [])) {
    if (/<\/script|[\n\r\u2028\u2029]/i.test(script)) fail(`${golden.file}: ends the script: ${script}`);
    let calls;
    try {
      calls = run(script);
    } catch (error) {
      fail(`${golden.file}: does not run alone: ${script}: ${error}`);
      continue;
    }
    if (calls.length !== 1) fail(`${golden.file}: not one call: ${script}`);
    if (calls.length === 1 && calls[0][0] === "addCol") adds.push(calls[0].slice(1));
  }
  const want = [[null, golden.key]];
  if (golden.typed) want.push([null, golden.key, golden.typed]);
  if (JSON.stringify(adds) !== JSON.stringify(want)) {
    fail(`${golden.file}: add-column calls ${JSON.stringify(adds)}, not ${JSON.stringify(want)}`);
  }
}
process.exit(failed ? 1 : 0);
