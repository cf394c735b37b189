#!/usr/bin/python3
"""The demo's edit form `docedit` in a real browser.

Starts ovthost on the demo's settings (as firstpage_test.py does) and drives
headless chromium to /ovt?ax=JUX.1.2000.1.160: no console error, uncaught
exception, failed load or error status; the start page parses with
html5lib and every "xhr" answer with strict json; the form shows each
field's label, each on its field's row or on the row above it, and each
field's stored value; the 1024x768 screenshot matches testdata/editform.png
(at most 1% of the pixels more than 16 levels apart; --renew writes it).

    editform_test.py --host BIN --source DIR [--keep DIR] [--renew]
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import firstpage_test as page  # noqa: E402

DOCEDIT = devtools.START_PATH + "?ax=JUX.1.2000.1.160"
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "testdata", "editform.png")

LABELS = ["Title", "Pages", "Score", "Approved", "State", "Author", "Created", "Duration",
          "Reminder", "Phone", "Body", "Price", "Tags"]
# What the fields show of the document `welcome`.
VALUES = ["Welcome to the demo", "3", "4.5", "Final", "Anna Berg", "15.01.2024 09:30:00",
          "+43 (1) 53410", "EUR", "12.50", "intro", "demo"]

# Each label shown, in order, with whether its cell holds more than the label.
SHOWN_LABELS = """Array.from(document.querySelectorAll('.ovt-gridlabel')).map(label => [
  label.textContent, label.parentElement.childNodes.length > 1])"""


def check_answers(browser):
    """Every "xhr" answer the page asked for is page data with a DocBody."""
    answers = devtools.Network(browser.events).data_answers()
    devtools.check(answers, "the page asked for no page data")
    for request, url in answers:
        data = page.page_data(browser, request, url)
        devtools.check("docbody" in page.element_names(data),
                       "the answer of %s holds no Page with a DocBody" % url)


def run(base, keep, renew, work):
    url = base + DOCEDIT
    page.check_start_page(url, page.demo_policy())
    browser = devtools.Browser(work)
    try:
        browser.watch()
        browser.open(url, "the edit form is rendered")
        check_answers(browser)
        labels = browser.evaluate(SHOWN_LABELS)
        devtools.check([label for label, _ in labels] == LABELS,
                       "the labels shown are %r" % labels)
        above = [label for label, beside in labels if not beside]
        devtools.check(above == ["Pages", "Approved", "Author", "Duration", "Phone", "Price"],
                       "the labels above their fields are %r" % above)
        shown = browser.evaluate("document.body.innerText")
        for value in VALUES:
            devtools.check(value in shown, "the form does not show %r: %r" % (value, shown))
        devtools.check_screenshot(browser, REFERENCE, keep, renew)
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    parser = devtools.demo_host_arguments(__doc__.split("\n")[0])
    parser.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "ovt-editform"),
                        help="where a failed comparison keeps its pictures")
    parser.add_argument("--renew", action="store_true", help="renew the reference screenshot")
    args = parser.parse_args()
    return devtools.run_on_demo_host(args.host, args.source, "ovt-editform-",
                                     lambda base, work: run(base, args.keep, args.renew, work))


if __name__ == "__main__":
    sys.exit(main())
