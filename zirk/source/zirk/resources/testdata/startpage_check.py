"""Reads start pages back as a browser would.

Argument: a JSON file of cases {what, page, state: [s1, s2, s3], firstjson,
config, strings, foreign}. Each page must parse with html5lib without a
parse error; its inline scripts then run in node, in document order, over
stub client objects, and must hand the client the state parts, the first
page data, the configuration and the objects OVTSTR and OVTFOREIGNSTR
exactly as given; a case without a key checks nothing for it. Exits 1 after
printing every case that does not read back.
"""

import json
import subprocess
import sys

import html5lib

NODE_HARNESS = r"""
const vm = require('vm');
const pages = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const results = pages.map((scripts) => {
  const context = {zirkreq: {}, zirktheme: {}, zirkquellbrookdata: {}};
  context.window = context;
  vm.createContext(context);
  try {
    for (const script of scripts) vm.runInContext(script, context);
  } catch (error) {
    return {error: String(error)};
  }
  return {
    state: context.zirkreq.state === undefined ? null : context.zirkreq.state,
    firstjson: context.zirkreq.firstjson === undefined ? null : context.zirkreq.firstjson,
    config: context.zirkinfo === undefined ? null : context.zirkinfo.config,
    strings: context.OVTSTR === undefined ? null : context.OVTSTR,
    foreign: context.OVTFOREIGNSTR === undefined ? null : context.OVTFOREIGNSTR,
  };
});
process.stdout.write(JSON.stringify(results));
"""


def inline_scripts(page, fail):
    parser = html5lib.HTMLParser(namespaceHTMLElements=False)
    document = parser.parse(page)
    for position, code, data in parser.errors:
        fail("parse error %s at %s %s" % (code, position, data or ""))
    return [s.text or "" for s in document.iter("script") if "src" not in s.attrib]


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        cases = json.load(source)
    failures = []
    scripts = []
    for case in cases:
        def fail(text, what=case["what"]):
            failures.append("%s: %s" % (what, text))
        scripts.append(inline_scripts(case["page"], fail))
    run = subprocess.run(["/usr/bin/node", "-e", NODE_HARNESS], input=json.dumps(scripts),
                         capture_output=True, text=True)
    if run.returncode != 0:
        failures.append("node failed: " + run.stderr)
        results = []
    else:
        results = json.loads(run.stdout)
    for case, result in zip(cases, results):
        def fail(text, what=case["what"]):
            failures.append("%s: %s" % (what, text))
        if "error" in result:
            fail("script error: " + result["error"])
            continue
        if "state" in case:
            s1, s2, s3 = case["state"]
            if result["state"] != {"s1": s1, "s2": s2, "s3": s3}:
                fail("state read back as %r" % (result["state"],))
        if case.get("firstjson"):
            if result["firstjson"] is None or \
                    json.loads(result["firstjson"]) != json.loads(case["firstjson"]):
                fail("first data read back as %r" % (result["firstjson"],))
        elif "firstjson" in case and result["firstjson"] is not None:
            fail("first data written without any")
        if "config" in case and result["config"] != json.loads(case["config"]):
            fail("configuration read back as %r" % (result["config"],))
        for key in ("strings", "foreign"):
            if key in case and result[key] != case[key]:
                fail("%s read back as %r" % (key, result[key]))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
