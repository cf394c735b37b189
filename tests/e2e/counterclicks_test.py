#!/usr/bin/python3
"""The demo's counter in a real browser, clicked as a user clicks.

Drives headless chromium over the DevTools protocol (as firstpage_test.py
does, through devtools.py) to the counter on a running ovthost with the
demo model, started two ways: at its own address, and from the front page's
"Actions" menu ("Show the counter"), whose page keeps the front page's
address. The page shows the count, 0, and the view's branch as a button;
clicks on it (mouse events at the button's place) post the view's answer
with the page's state parts to the counter's address, each answer shown in
place: three show the counts 1, 2 and 3 (the answers' own page data says
so, not only the screen), the fourth ends the application, which says so
and offers the way back to the start page. No console error, uncaught
exception, failed load or error status may occur, every page-data answer,
the last one included, must be strict JSON, and a screenshot after the
first click must match the reference in testdata/.

The browser's back button then shows the client's state-restore message
with the way back, and posts nothing; a reload opens the page's address
anew (the counter at 0, or the front page), and a second reload does so
again: no state is continued twice, and no reload strands the user. After
the first click of the menu's counter, back and the restore message's link
lead to the front page again.

    counterclicks_test.py --host BIN --source DIR [--keep DIR] [--renew]
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "platform", "statesvc", "testing"))
import devtools  # noqa: E402
import strictjson  # noqa: E402

COUNTER_APPLICATION = "JUX.1.2000.1.138"
COUNTER = devtools.START_PATH + "?ax=" + COUNTER_APPLICATION
BUTTON = "#ovtdemo button.ovt-branch"
CAPTION = "Add one"
# The count the view shows, in its static text.
COUNT = "#ovtdemo .ovt-rawtext"
LAST_COUNT = 3
CLICKS = LAST_COUNT + 1
ENDED_MESSAGE = "The application has ended."
START_AGAIN = "Back to the start page"
RESTART_LINK = "#ovtdemo a.ovt-restart"
MENU_ENTRY = "Show the counter"
# What the front page shows of its article.
FRONT_TEXT = "Welcome to the demo"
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


def rendered_after(browser, act, what):
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    act()
    browser.wait_for(devtools.RENDERED, what)
    browser.settle()


class Answers:
    """The page-data answers seen since it was made, each read once it ended:
    a page's history step lets the browser drop the bodies of what came
    before."""

    def __init__(self, browser):
        self.since = len(browser.events)
        self.read = set()
        self.posts = []
        self.bodies = []

    def check_new(self, browser):
        """Every new answer is strict JSON, the one that ends the application
        too; the posts among them are kept with their addresses and bodies."""
        events = browser.events[self.since:]
        methods = {event["params"]["requestId"]: event["params"]["request"]["method"]
                   for event in events if event["method"] == "Network.requestWillBeSent"}
        for request, url in devtools.Network(events).data_answers():
            if request in self.read:
                continue
            self.read.add(request)
            body = browser.call("Network.getResponseBody", requestId=request)["body"]
            try:
                data = strictjson.loads(body) if body else None
            except ValueError as error:
                raise devtools.Failure("an answer of %s is no JSON: %s" % (url, error))
            if methods.get(request) == "POST":
                self.posts.append(url)
                self.bodies.append(data)
        return len(self.read)


def answered_count(data):
    """The count the counter's page data holds: the text of its static item."""
    found = []

    def walk(value):
        if isinstance(value, dict):
            for key, inner in value.items():
                if key.lower().endswith("$rawtext"):
                    found.extend(inner if isinstance(inner, list) else [inner])
                else:
                    walk(inner)
        elif isinstance(value, list):
            for inner in value:
                walk(inner)
    walk(data)
    return [text if isinstance(text, str) else text.get("_") for text in found]


def check_restore_message(browser, what):
    text = shown(browser)
    devtools.check(text == devtools.RESTORE_MESSAGE + " " + START_AGAIN,
                   "%s shows %r" % (what, text))


def open_from_menu(browser):
    """The front page's "Actions" menu, and a click on its entry that shows
    the counter (marked for the click by its text)."""
    browser.click("#ovtdemo .ovt-actions")
    marked = browser.evaluate("""(() => {
        const entry = Array.from(document.querySelectorAll('#ovtmenu button'))
            .find(b => b.textContent === %s);
        if (entry) entry.setAttribute('data-clicked', '');
        return !!entry; })()""" % json.dumps(MENU_ENTRY))
    devtools.check(marked, "the page menu has no %r" % MENU_ENTRY)
    rendered_after(browser, lambda: browser.click("#ovtmenu [data-clicked]"),
                   "the counter of the menu is shown")


# The two starts of the counter: the address opened, whether the counter is
# reached through the front page's menu, and what a reload of the address
# shows.
STARTS = [(COUNTER, False, "0"), (devtools.DEMO_START, True, FRONT_TEXT)]


def check_reloaded(browser, expected, what):
    """A reload opens the address anew: its first page, not a message."""
    rendered_after(browser, lambda: browser.call("Page.reload"), what)
    text = shown(browser)
    if expected == FRONT_TEXT:
        devtools.check(FRONT_TEXT in text, "%s shows %r, not the front page" % (what, text))
    else:
        check_count(browser, 0, what)


def count_to_end(browser, answers, keep, renew, screenshot):
    for click in range(1, CLICKS + 1):
        rendered_after(browser, lambda: browser.click(BUTTON), "the answer of a click is shown")
        answers.check_new(browser)
        devtools.check_no_problems(browser.events)
        if click == 1 and screenshot:
            devtools.check_screenshot(browser, REFERENCE, keep, renew)
        if click <= LAST_COUNT:
            check_count(browser, click, "after click %d" % click)
    devtools.check(len(answers.posts) == CLICKS, "the clicks posted %d times" % len(answers.posts))
    for url in answers.posts:
        devtools.check("ax=" + COUNTER_APPLICATION in url,
                       "a click posted to %s, not to the counter" % url)
    answered = [answered_count(data) for data in answers.bodies]
    devtools.check(answered[:LAST_COUNT] == [[str(n)] for n in range(1, LAST_COUNT + 1)],
                   "the counter answered the counts %r" % answered)
    devtools.check(shown(browser) == ENDED_MESSAGE + " " + START_AGAIN,
                   "after the last click the page shows %r" % shown(browser))


def run_start(browser, keep, renew, address, from_menu, reloaded):
    answers = Answers(browser)
    browser.open(address, "the page is rendered")
    if from_menu:
        open_from_menu(browser)
    answers.check_new(browser)
    check_count(browser, 0, "at first")
    count_to_end(browser, answers, keep, renew, not from_menu)
    posted = len(answers.posts)
    browser.go_back("the back button's page is shown")
    check_restore_message(browser, "the back button")
    answers.check_new(browser)
    devtools.check(len(answers.posts) == posted, "going back posted a state again")
    for what in ("a reload after going back", "a second reload"):
        check_reloaded(browser, reloaded, what)
        answers.check_new(browser)
        devtools.check(len(answers.posts) == posted, "%s posted a state again" % what)
    devtools.check_no_problems(browser.events)


def check_back_to_front(browser, base):
    """Back after the first click of the menu's counter, and the restore
    message's link: the front page again."""
    browser.open(base + devtools.DEMO_START, "the front page is rendered")
    open_from_menu(browser)
    rendered_after(browser, lambda: browser.click(BUTTON), "the first click's answer is shown")
    check_count(browser, 1, "after the first click")
    browser.go_back("the back button's page is shown")
    check_restore_message(browser, "back after the first click")
    rendered_after(browser, lambda: browser.click(RESTART_LINK), "the start page is shown")
    devtools.check(FRONT_TEXT in shown(browser),
                   "the restore message's link shows %r" % shown(browser))
    devtools.check_no_problems(browser.events)


def run(base, keep, renew, work):
    browser = devtools.Browser(work)
    try:
        browser.watch()
        for address, from_menu, reloaded in STARTS:
            run_start(browser, keep, renew, base + address, from_menu, reloaded)
        check_back_to_front(browser, base)
    finally:
        browser.close()


def main():
    args = devtools.screenshot_test_arguments(__doc__.split("\n")[0], "counterclicks")
    return devtools.run_on_demo_host(args.host, args.source, "ovt-counterclicks-",
                                 lambda base, work: run(base, args.keep, args.renew, work))


if __name__ == "__main__":
    sys.exit(main())
