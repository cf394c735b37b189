#!/usr/bin/python3
"""The demo as bob, a user without the editors' rights, in a real browser.

Starts ovthost on the demo's settings with bob as the loopback user and
drives headless chromium to the command `refresh` (/ovt?ax=JUX.1.2000.1.197),
which only the editors may run: the page shows the engine's refusal, which
names the command, as its answer's DocError says. The front page, whose
article and pages bob may not read, is answered without anything to show:
the page says that it shows nothing he may read, naming the article. The
library lists the reports, whose cells the engine leaves empty for him: each
row says that nothing of its report may be read, naming it, the engine's
answer holding no value of them. No console error, uncaught exception or
failed load.

    rights_test.py --host BIN --source DIR
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

REFRESH = devtools.START_PATH + "?ax=JUX.1.2000.1.197"
REFUSAL = "No read access to OVTDEMO:refresh"
ARTICLE = "JUX.1.2000.1.103"
NOTHING_READABLE = ("This page shows nothing you may read: you may not read %s "
                    "or what it holds." % ARTICLE)
LIBRARY = devtools.START_PATH + "?ax=JUX.1.2000.1.180"
# The reports the library's first page lists, in the folder's order.
REPORTS = ["JUX.1.2000.1.%d" % n for n in range(401, 411)]
SHOWN = """Array.from(document.querySelectorAll('#ovtdemo %s')).map(e => e.textContent)"""


def answered_errors(browser):
    """The error texts of the page-data answers seen."""
    texts = []
    for request, _ in devtools.Network(browser.events).data_answers():
        data = json.loads(browser.call("Network.getResponseBody", requestId=request)["body"])
        texts += [error.get("p$errortext") for error in data.get("p$docError", [])]
    return texts


def answered_texts(browser):
    """The texts the page-data answers seen hold: the "_" of each element."""
    texts = []

    def walk(value):
        if isinstance(value, dict):
            for key, item in value.items():
                if key == "_":
                    texts.append(item)
                else:
                    walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    for request, _ in devtools.Network(browser.events).data_answers():
        walk(json.loads(browser.call("Network.getResponseBody", requestId=request)["body"]))
    return texts


def check_refused_command(browser, base):
    browser.open(base + REFRESH, "the refused command is rendered")
    shown = browser.evaluate(SHOWN % ".ovt-docerror")
    devtools.check(shown == [REFUSAL], "the refused command shows %r" % shown)
    devtools.check(answered_errors(browser) == [REFUSAL],
                   "the engine answered %r" % answered_errors(browser))


def check_front_page(browser, base):
    browser.open(base + devtools.DEMO_START, "the front page is rendered")
    shown = browser.evaluate(SHOWN % ".ovt-unreadable")
    devtools.check(shown == [NOTHING_READABLE], "the front page shows %r" % shown)
    devtools.check(answered_texts(browser) == [], "the engine answered %r for the front page"
                   % answered_texts(browser))


def check_library(browser, base):
    browser.open(base + LIBRARY, "the library is rendered")
    shown = browser.evaluate(SHOWN % ".ovt-list tbody tr.ovt-list-row")
    devtools.check(shown == ["Nothing you may read of " + report for report in REPORTS],
                   "the library's rows show %r" % shown)
    devtools.check(not any(text.startswith("Quarterly report")
                           for text in answered_texts(browser)),
                   "the engine answered a report's title for bob")
    devtools.check(browser.evaluate(SHOWN % ".ovt-unreadable") == [],
                   "the library says that it shows nothing")


def run(base, work):
    browser = devtools.Browser(work)
    try:
        browser.watch()
        for check in (check_refused_command, check_front_page, check_library):
            browser.events.clear()
            check(browser, base)
            devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    args = devtools.demo_host_arguments(__doc__.split("\n")[0]).parse_args()
    return devtools.run_on_demo_host(args.host, args.source, "ovt-rights-", run,
                                     args=("--user", "bob"))


if __name__ == "__main__":
    sys.exit(main())
