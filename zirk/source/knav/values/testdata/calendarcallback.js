// The calendar menu's callback as the browser runs it: exactly one call of
// zirkcal.timeInterval with one string argument, nothing else.
const fs = require("fs");
const text = fs.readFileSync(process.argv[2], "utf8").trim();
const calls = [];
const zirkcal = {
  timeInterval: (...args) => calls.push(args),
  setToday: () => calls.push(["today"]),
};
new Function("zirkcal", `"use strict"; ${text};`)(zirkcal);
if (calls.length !== 1 || calls[0].length !== 1 || typeof calls[0][0] !== "string" ||
    !calls[0][0].startsWith("JUX.")) {
  console.error(`not one call with one address: ${text} -> ${JSON.stringify(calls)}`);
  process.exit(1);
}
