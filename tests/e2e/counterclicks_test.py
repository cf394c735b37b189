#!/usr/bin/python3
"""The demo's counter in a real browser, clicked as a user clicks.

Drives headless chromium over the DevTools protocol (as firstpage_test.py
does, through devtools.py) to the counter's address on a
running ovthost with the demo model: the page shows the count, 0, and the
view's branch as a button; clicks on it (mouse events at the button's
place) post the view's answer with the page's state parts, each answer shown
in place: three show the counts 1, 2 and 3, the fourth ends the application.
No console error, uncaught exception, failed
load or error status may occur, every page-data answer, the last one
included, must be strict JSON, and a screenshot after the first click must
match the reference in testdata/. The browser's back button and a reload
after the end then show the client's state-restore message, not a page of
the old state.

    counterclicks_test.py --host BIN --source DIR [--keep DIR] [--renew]
"""

import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "platform", "statesvc", "testing"))
import devtools  # noqa: E402
import strictjson  # noqa: E402

COUNTER = devtools.START_PATH + "?ax=JUX.1.2000.1.138"
BUTTON = "#ovtdemo button.ovt-branch"
CAPTION = "Add one"
# The count the view shows, in its static text.
COUNT = "#ovtdemo .ovt-rawtext"
LAST_COUNT = 3
CLICKS = LAST_COUNT + 1
ENDED_MESSAGE = "The application has ended."
REFERENCE = os.path.join(devtools.TESTDATA, "counterclick.png")


def shown(browser):
    return " ".join(browser.evaluate(
        "document.getElementById('ovtdemo').innerText").split())


def counts(browser):
    return browser.evaluate("Array.from(document.querySelectorAll(%s)).map(t => t.textContent)"
                            % json.dumps(COUNT))


def check_count(browser, count, when):
    devtools.check(counts(browser) == [str(count)],
                   "%s the counter shows %r" % (when, counts(browser)))
    devtools.check(buttons(browser) == [[CAPTION, False]],
               "%s the buttons are %r" % (when, buttons(browser)))


def buttons(browser):
    return browser.evaluate("Array.from(document.querySelectorAll(%s)).map(b => "
                            "[b.textContent, b.disabled])" % json.dumps(BUTTON))


def click_button(browser, answers):
    """A user's click on the branch button, and the answer shown."""
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.click(BUTTON)
    browser.wait_for(devtools.RENDERED, "the answer of a click is shown")
    browser.settle()
    answers.check_new(browser)


class Answers:
    """The page-data answers seen so far, each read once it ended: a page's
    history step lets the browser drop the bodies of what came before."""

    def __init__(self):
        self.read = set()

    def check_new(self, browser):
        """Every new answer is strict JSON, the one that ends the application
        too."""
        for request, url in devtools.Network(browser.events).data_answers():
            if request in self.read:
                continue
            self.read.add(request)
            body = browser.call("Network.getResponseBody", requestId=request)["body"]
            try:
                strictjson.loads(body)
            except ValueError as error:
                raise devtools.Failure("an answer of %s is no JSON: %s" % (url, error))
        return len(self.read)


def check_restore_message(browser, what):
    browser.wait_for(devtools.RENDERED, what)
    text = shown(browser)
    devtools.check(text == devtools.RESTORE_MESSAGE, "%s shows %r" % (what, text))


def go_back(browser):
    history = browser.call("Page.getNavigationHistory")
    devtools.check(history["currentIndex"] > 0, "the clicks left no history to go back in")
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.call("Page.navigateToHistoryEntry",
                 entryId=history["entries"][history["currentIndex"] - 1]["id"])


def reload(browser):
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.call("Page.reload")


def run(base, keep, renew, work):
    browser = devtools.Browser(work)
    try:
        browser.watch()
        browser.open(base + COUNTER, "the counter is rendered")
        answers = Answers()
        answers.check_new(browser)
        check_count(browser, 0, "at first")
        for click in range(1, CLICKS + 1):
            click_button(browser, answers)
            devtools.check_no_problems(browser.events)
            if click == 1:
                devtools.check_screenshot(browser, REFERENCE, keep, renew)
            if click <= LAST_COUNT:
                check_count(browser, click, "after click %d" % click)
        devtools.check(shown(browser) == ENDED_MESSAGE,
                   "after the last click the page shows %r" % shown(browser))
        devtools.check(answers.check_new(browser) == CLICKS + 1,
                   "the page asked for other than %d answers" % (CLICKS + 1))
        go_back(browser)
        check_restore_message(browser, "the back button")
        reload(browser)
        check_restore_message(browser, "a reload after the end")
        browser.settle()
        devtools.check(answers.check_new(browser) == CLICKS + 1,
                   "going back or reloading asked the engine again")
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    parser = devtools.demo_host_arguments(__doc__.split("\n")[0])
    parser.add_argument("--keep", default=os.path.join(tempfile.gettempdir(),
                                                       "ovt-counterclicks"),
                        help="where a failed comparison keeps its pictures")
    parser.add_argument("--renew", action="store_true", help="renew the reference screenshot")
    args = parser.parse_args()
    return devtools.run_on_demo_host(args.host, args.source, "ovt-counterclicks-",
                                 lambda base, work: run(base, args.keep, args.renew, work))


if __name__ == "__main__":
    sys.exit(main())
