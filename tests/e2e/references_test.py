#!/usr/bin/python3
"""The demo's references `docrefs` in a real browser.

Starts ovthost on the demo's settings (as firstpage_test.py does) and drives
headless chromium to /ovt?ax=JUX.1.2000.1.700 as a new user would: no
console error, uncaught exception, failed load or error status; every "xhr"
answer strict json; the form shows the author with its browse and search
buttons, the topics in two columns, the reviewers and the readers as check
boxes and the paper size; the 1024x768 screenshot matches
testdata/references.png (at most 1% of the pixels more than 16 levels
apart; --renew writes it). Then it unticks "News" and ticks "Science" and
"Sports", goes to the paper size's drop-down, which its request fills, picks
"A5" by key, presses "Save", and a fresh load shows the topics and the paper size
chosen. Last, the author's browse button opens the tree selection on the
people to choose from; Bob Stein's row ticked, its "Select" shows the form
with him as the author, "Save" stores him and a fresh load shows him.

    references_test.py --host BIN --source DIR [--keep DIR] [--renew]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import editform_test as form  # noqa: E402
import firstpage_test as page  # noqa: E402

DOCREFS = devtools.START_PATH + "?ax=JUX.1.2000.1.700"
REFERENCE = os.path.join(devtools.TESTDATA, "references.png")

# The pick lists' options: their field, text and whether they are ticked.
SHOWN_PICKS = """Array.from(document.querySelectorAll('.ovt-pick-option')).map(option => [
  option.closest('[data-ident]').getAttribute('data-ident'), option.textContent.trim(),
  option.querySelector('input').checked])"""
PAPER_SIZE = 'select[name="f0_4"]'
PAPER_OPTIONS = ("Array.from(document.querySelector('%s').options).map(o => o.value)"
                 % PAPER_SIZE)


def ticked(browser, field):
    return [text for ident, text, checked in browser.evaluate(SHOWN_PICKS)
            if ident == field and checked]


def click_option(browser, field, text):
    """Clicks the option `text` of the pick list `field` as a user does."""
    index = [entry[1] for entry in browser.evaluate(SHOWN_PICKS)
             if entry[0] == field].index(text)
    browser.click('[data-ident="%s"] .ovt-pick-option:nth-of-type(%d) input' % (field, index + 1))


def choose_paper_size(browser):
    """Goes to the drop-down, waits for the choices its request brings and
    picks the one after A4 by key."""
    browser.evaluate("document.querySelector('%s').focus(), true" % PAPER_SIZE)
    browser.wait_for(PAPER_OPTIONS + ".length === 3", "the paper sizes are offered")
    form.press(browser, "ArrowDown", 40)
    chosen = browser.evaluate("document.querySelector('%s').value" % PAPER_SIZE)
    devtools.check(chosen == "a5", "the paper size chosen is %r" % chosen)


def choose_author(browser):
    """Ticks Bob Stein's row of the tree selection and presses "Select" (its
    first branch); waits for the form shown again."""
    rows = browser.evaluate(
        "Array.from(document.querySelectorAll('#ovtdemo .ovt-list tbody tr'))"
        ".map(row => row.textContent)")
    bob = [index for index, text in enumerate(rows) if "Bob Stein" in text]
    devtools.check(len(bob) == 1, "the tree selection lists %r" % rows)
    browser.click("#ovtdemo .ovt-list tbody tr:nth-child(%d) input.ovt-list-select" % (bob[0] + 1))
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.click("button.ovt-branch[data-answer='0']")
    browser.wait_for(devtools.RENDERED, "the form is shown with the chosen author")
    browser.settle()


def run(base, keep, renew, work):
    url = base + DOCREFS
    page.check_start_page(url, page.demo_policy())
    browser = devtools.Browser(work)
    try:
        browser.watch()
        browser.open(url, "the references are rendered")
        form.check_answers(browser)
        verbs = browser.evaluate(
            "Array.from(document.querySelectorAll('.ovt-field-branch')).map(b => b.dataset.verb)")
        devtools.check(verbs == ["DO_BROWSE", "DO_SEARCH"], "the author's buttons are %r" % verbs)
        devtools.check(ticked(browser, "0_1") == ["News"], "the topics ticked are %r"
                       % ticked(browser, "0_1"))
        devtools.check(ticked(browser, "0_3") == ["Anna Berg", "Bob Stein"],
                       "the readers ticked are %r" % ticked(browser, "0_3"))
        form.check_shown(browser, ["Anna Berg", "A4"], "the form")
        devtools.check_screenshot(browser, REFERENCE, keep, renew)
        devtools.check_no_problems(browser.events)

        for text in ("News", "Science", "Sports"):
            click_option(browser, "0_1", text)
        choose_paper_size(browser)
        form.save(browser)
        form.load_anew(browser, url)
        devtools.check(ticked(browser, "0_1") == ["Science", "Sports"],
                       "a fresh load ticks the topics %r" % ticked(browser, "0_1"))
        form.check_shown(browser, ["A5"], "a fresh load")

        browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
        browser.click('.ovt-field-branch[data-verb="DO_BROWSE"]')
        browser.wait_for(devtools.RENDERED, "the tree selection is shown")
        browser.settle()
        buttons = browser.evaluate(
            "Array.from(document.querySelectorAll('button.ovt-branch')).map(b => b.textContent)")
        devtools.check("Select" in buttons, "the tree selection offers %r" % buttons)
        choose_author(browser)
        form.check_shown(browser, ["Bob Stein"], "the form after the selection")
        form.save(browser)
        form.load_anew(browser, url)
        form.check_shown(browser, ["Bob Stein", "A5"], "a fresh load after the selection")
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    args = devtools.screenshot_test_arguments(__doc__.split("\n")[0], "references")
    return devtools.run_on_demo_host(args.host, args.source, "ovt-references-",
                                     lambda base, work: run(base, args.keep, args.renew, work))


if __name__ == "__main__":
    sys.exit(main())
