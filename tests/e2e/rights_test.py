#!/usr/bin/python3
"""The demo as bob, a user without the editors' rights, in a real browser.

Starts ovthost on the demo's settings with bob as the loopback user and
drives headless chromium to the command `refresh` (/ovt?ax=JUX.1.2000.1.197),
which only the editors may run: the page shows the engine's refusal, which
names the command, as its answer's DocError says; no console error,
uncaught exception or failed load.

    rights_test.py --host BIN --source DIR
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

REFRESH = devtools.START_PATH + "?ax=JUX.1.2000.1.197"
REFUSAL = "No read access to OVTDEMO:refresh"


def answered_errors(browser):
    """The error texts of the page-data answers seen."""
    texts = []
    for request, _ in devtools.Network(browser.events).data_answers():
        data = json.loads(browser.call("Network.getResponseBody", requestId=request)["body"])
        texts += [error.get("p$errortext") for error in data.get("p$docError", [])]
    return texts


def run(base, work):
    browser = devtools.Browser(work)
    try:
        browser.watch()
        browser.open(base + REFRESH, "the refused command is rendered")
        shown = browser.evaluate(
            "Array.from(document.querySelectorAll('#ovtdemo .ovt-docerror')).map(e => e.textContent)")
        devtools.check(shown == [REFUSAL], "the refused command shows %r" % shown)
        devtools.check(answered_errors(browser) == [REFUSAL],
                       "the engine answered %r" % answered_errors(browser))
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    args = devtools.demo_host_arguments(__doc__.split("\n")[0]).parse_args()
    return devtools.run_on_demo_host(args.host, args.source, "ovt-rights-", run,
                                     args=("--user", "bob"))


if __name__ == "__main__":
    sys.exit(main())
