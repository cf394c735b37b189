#!/usr/bin/python3
"""The demo's list `library` in a real browser.

Starts ovthost on the demo's settings (as firstpage_test.py does) and drives
headless chromium to /ovt?ax=JUX.1.2000.1.180: the folder `reports` shows
its first page of 10 rows in anna's stored order (the reports 24 to 15, by
title downwards), a check box per row; two rows ticked and the view's branch
"Select" clicked post them, and the answer shows the same page with exactly
those two marked. Every answer also shows the reports as thumbnails, the
notices of the shelves as an info list and, once the tree control writes it,
the shelves' tree with its three sub-folders. No console error, uncaught
exception, failed load or error status; every "xhr" answer is strict JSON
(no NaN, no repeated key); the 1024x768 screenshot of the answer matches
testdata/listpage.png (at most 1% of the pixels more than 16 levels apart;
--renew writes it). Then the search `docsearch`: a title typed into its
form and searched lists the documents of that title, strict JSON again, the
screenshot matching testdata/docsearch.png.

    listpage_test.py --host BIN --source DIR [--keep DIR] [--renew]
"""

import base64
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import firstpage_test as page  # noqa: E402

LIBRARY = devtools.START_PATH + "?ax=JUX.1.2000.1.180"
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "testdata", "listpage.png")
DOCSEARCH = devtools.START_PATH + "?ax=JUX.1.2000.1.490"
SEARCH_REFERENCE = os.path.join(devtools.TESTDATA, "docsearch.png")
# The title searched for, and the rows it finds.
SEARCHED = "Minutes of the first meeting"
FOUND = [SEARCHED]
TITLES = ["Quarterly report %d" % n for n in range(24, 14, -1)]
# The rows ticked, by their place on the page.
TICKED = [1, 4]
# Beside the list: the folder's reports as thumbnails, the shelves' notices
# and the shelves' sub-folders.
REPORTS = ["JUX.1.2000.1.%d" % n for n in range(401, 425)]
NOTICES = ["Opening hours", "New reports"]
SHELVES = ["JUX.1.2000.1.433", "JUX.1.2000.1.434", "JUX.1.2000.1.435"]

# The list's rows: the first cell's text, whether the row is ticked and
# whether it is marked.
SHOWN_ROWS = """Array.from(document.querySelectorAll('#ovtdemo .ovt-list tbody tr')).map(tr => [
  tr.querySelectorAll('td')[1].firstChild.textContent,
  tr.querySelector('input.ovt-list-select').checked,
  tr.classList.contains('ovt-list-selected')])"""


def refuse_constant(name):
    raise ValueError("not JSON: %s" % name)


def refuse_repeats(pairs):
    keys = [key for key, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("a key repeated in %s" % keys)
    return dict(pairs)


def found(data, key):
    """Every value of `key` anywhere in page data, lists taken apart."""
    values = []
    for name, value in page.entries(data):
        if name == key:
            values.extend(value if isinstance(value, list) else [value])
    return values


def check_value_lists(data):
    """The library's thumbnails of the reports, the shelves' two notices and,
    where the tree control writes one, the tree of the shelves: its root and
    three sub-folders, each with an "ovtarg" whose first field names it."""
    thumbs = [thumb.get("tl$address") for thumb in found(data, "tl$thumb")]
    devtools.check(thumbs == REPORTS, "the thumbnails show %r" % thumbs)
    notices = [info.get("il$title") for info in found(data, "il$info")]
    devtools.check(notices == NOTICES, "the info list shows %r" % notices)
    trees = found(data, "t$tree")
    if not trees:
        return
    root = trees[0]["t$node"]
    devtools.check(root["t$treeValue"]["t$header"] == "Shelves", "the tree's root is %r" % root)
    children = [node["t$treeValue"]["t$ovtarg"].split(";")[0]
                for node in found(root.get("t$children", {}), "t$node")]
    devtools.check(children == SHELVES, "the shelves' sub-folders are %r" % children)


def strict_page_data(browser, request, url):
    """The answer of the request `request` as strict JSON: no NaN, no
    repeated key."""
    body = browser.call("Network.getResponseBody", requestId=request)
    text = body["body"]
    if body.get("base64Encoded"):
        text = base64.b64decode(text).decode("utf-8")
    try:
        return json.loads(text, parse_constant=refuse_constant, object_pairs_hook=refuse_repeats)
    except ValueError as error:
        raise devtools.Failure("the answer of %s is no strict JSON: %s" % (url, error))


# The first text cell of each row of the lists shown.
SHOWN_TITLES = """Array.from(document.querySelectorAll('#ovtdemo .ovt-list tbody tr')).map(tr =>
  Array.from(tr.querySelectorAll('td')).filter(td => !td.querySelector('input'))[0]
    .firstChild.textContent)"""


def check_strict_answers(browser, since=0):
    """Every "xhr" answer the page asked for since the event `since` is strict
    JSON with a DocBody; their page data, in order."""
    answers = devtools.Network(browser.events[since:]).data_answers()
    devtools.check(answers, "the page asked for no page data")
    all_data = []
    for request, url in answers:
        data = strict_page_data(browser, request, url)
        devtools.check("docbody" in page.element_names(data),
                       "the answer of %s holds no Page with a DocBody" % url)
        all_data.append(data)
    return all_data


def check_library_answers(browser):
    """The library's answers, strict, each with the lists beside its own."""
    for data in check_strict_answers(browser):
        check_value_lists(data)


def search_title(browser, url, keep, renew):
    """Searches SEARCHED in `docsearch`: the rows found are FOUND."""
    browser.call("Page.navigate", url="about:blank")
    since = len(browser.events)
    browser.open(url, "the search form is rendered")
    browser.type_into('input[name="f0_0"]', SEARCHED)
    page.rendered_after(browser, lambda: browser.click("#ovtdemo button.ovt-branch"),
                        "the documents found are shown")
    browser.settle()
    titles = browser.evaluate(SHOWN_TITLES)
    devtools.check(titles == FOUND, "the search found %r, not %r" % (titles, FOUND))
    check_strict_answers(browser, since)
    devtools.check_screenshot(browser, SEARCH_REFERENCE, keep, renew)


def check_rows(browser, ticked):
    rows = browser.evaluate(SHOWN_ROWS)
    expected = [[title, i in ticked, i in ticked] for i, title in enumerate(TITLES)]
    devtools.check(rows == expected, "the list shows %r, not %r" % (rows, expected))


def run(base, keep, renew, work):
    url = base + LIBRARY
    page.check_start_page(url, page.demo_policy())
    browser = devtools.Browser(work)
    try:
        browser.watch()
        browser.open(url, "the list is rendered")
        check_rows(browser, [])
        for row in TICKED:
            browser.click("#ovtdemo .ovt-list tbody tr:nth-child(%d) input.ovt-list-select"
                          % (row + 1))
        check_rows(browser, TICKED)
        browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
        browser.click("#ovtdemo button.ovt-branch")
        browser.wait_for(devtools.RENDERED, "the posted selection is shown")
        browser.settle()
        check_rows(browser, TICKED)
        check_library_answers(browser)
        devtools.check_screenshot(browser, REFERENCE, keep, renew)
        devtools.check_no_problems(browser.events)
        search_title(browser, base + DOCSEARCH, keep, renew)
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    args = devtools.screenshot_test_arguments(__doc__.split("\n")[0], "listpage")
    return devtools.run_on_demo_host(args.host, args.source, "ovt-listpage-",
                                     lambda base, work: run(base, args.keep, args.renew, work))


if __name__ == "__main__":
    sys.exit(main())
