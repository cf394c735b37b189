#!/usr/bin/python3
"""The demo's list `library` driven through its own requests in a real browser.

Starts ovthost on the demo's settings and drives headless chromium to
/ovt?ax=JUX.1.2000.1.180: the list shows page 1 of 3; the next page's button
shows the rows 11 to 20; the title head's menu sorts them upwards on that
page, and after the first page's button "Remove sorting" shows them in the
folder's order and "Sort descending" then orders them as the model's titles
sorted downwards, the heads' marks and the sort stored for the user (a new
load over HTTP beside the browser) saying so each time; a sort by the
creation date goes behind it, the rows staying, and the heads show the
criteria's order (1 and 2) until it is removed again; the menu's filter
row hides the rows of the page without its text, says that it filters that
page alone, stays with its text on the next page and goes again; its manual
widths give the heads grips a drag widens, which its fits undo; two rows
ticked stay
ticked when the list is written again (its "fullselectionstring"); the state
head's group submenu gives two group heads, "Draft" and "Final" of 12 each; the tree's folder "Archive",
expanded, shows its two sub-folders, collapsed on the same page none, and
expanded again both; a row's context menu, opened, is asked by one direct
call of the environment library's menu method and shows its answer, "Mark
all as read"; a new load of the page is still sorted
and grouped and shows the archive open (saved for the user). The thumbnails and the info list
are shown throughout. Each click is answered by "xhr" requests, status 200
and strict JSON (no NaN, no repeated key); no console error, uncaught
exception or failed load; the 1024x768 screenshot of the grouped list matches
testdata/lists.png (at most 1% of the pixels more than 16 levels apart;
--renew writes it). Then a click on the tree's label "Letters" and then
"Archive" selects that folder alone (the archive opened along the way); a
double-click on a row opens its report on a page of its own, "Edit" and
"Done" change its title and show the list again, the archive still
selected, and a new load over HTTP finds the title stored; back then shows
the restore message and a reload the list anew, nothing selected.

    lists_test.py --host BIN --source DIR [--keep DIR] [--renew]
"""

import base64
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import listpage_test as listpage  # noqa: E402

LIBRARY = listpage.LIBRARY
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "testdata", "lists.png")
# The reports by title downwards, as anna's stored entry orders them.
DOWNWARDS = ["Quarterly report %02d" % n for n in range(24, 0, -1)]
# The rows ticked, by their place on the page.
TICKED = [1, 4]

FIRST_CELLS = """Array.from(document.querySelectorAll(
  '#ovtdemo .ovt-list tbody tr.ovt-list-row')).map(tr => tr.querySelectorAll('td')[1].textContent)"""
PAGE_TEXT = "document.querySelector('#ovtdemo .ovt-list-rows').textContent"
SHOWN_TITLES = """Array.from(document.querySelectorAll(
  '#ovtdemo .ovt-list tbody tr.ovt-list-row:not([hidden])')).map(
  tr => tr.querySelectorAll('td')[1].textContent)"""
GROUP_TEXTS = """Array.from(document.querySelectorAll(
  '#ovtdemo .ovt-list tr.ovt-list-group')).map(tr => tr.textContent)"""
GROUPS = "document.querySelectorAll('#ovtdemo .ovt-list tr.ovt-list-group').length"
TICKS = """Array.from(document.querySelectorAll('#ovtdemo .ovt-list tbody tr.ovt-list-row')).map(
  tr => tr.querySelector('input.ovt-list-select').checked)"""
MENU_OPEN = "!!document.querySelector('#ovtmenu')"
MENU_ENTRIES = "Array.from(document.querySelectorAll('#ovtmenu button')).map(b => b.textContent)"
# The headers of the sub-folders the tree shows below the folder `%s`.
SUB_FOLDERS = """(() => {
  const node = Array.from(document.querySelectorAll('#ovtdemo li.ovt-tree-node')).find(
    li => li.querySelector(':scope > .ovt-tree-value .ovt-tree-header').textContent === %s);
  return node ? Array.from(node.querySelectorAll(
    ':scope > ul.ovt-tree-children > li .ovt-tree-header')).map(h => h.textContent) : null; })()"""
ARCHIVE = ["2023", "2024"]


SORT_MARKS = """Object.fromEntries(Array.from(document.querySelectorAll(
  '#ovtdemo th.ovt-list-head[aria-sort]')).map(th => [th.firstChild.textContent,
                                                   th.getAttribute('aria-sort')]))"""
SORT_POSITIONS = """Object.fromEntries(Array.from(document.querySelectorAll(
  '#ovtdemo th.ovt-list-head[data-sort-position]')).map(th => [th.firstChild.textContent,
                                                        th.getAttribute('data-sort-position')]))"""
# The sort modes of the page data's head entries.
SORT_NAMES = {1: "ascending", 2: "descending"}


def stored_marks(base):
    """The sort a new load of the list shows, asked over HTTP beside the
    browser: the one stored for the user."""
    status, _, body = devtools.fetch(devtools.with_argument(base + LIBRARY, "xhr=1"))
    devtools.check(status == 200, "a new load of the list answered %d" % status)
    heads = [head for found in listpage.found(json.loads(body), "l$headEntry")
             for head in (found if isinstance(found, list) else [found])]
    return {head["l$caption"]: SORT_NAMES[head["l$sortmode"]] for head in heads
            if head.get("l$sortmode") in SORT_NAMES}


def check_marks(browser, base, expected, what):
    """The heads' sort marks are `expected`, and so is the stored sort."""
    shown = browser.evaluate(SORT_MARKS)
    devtools.check(shown == expected, "%s: the heads are marked %r" % (what, shown))
    stored = stored_marks(base)
    devtools.check(stored == expected, "%s: the stored sort is %r" % (what, stored))


def check_rows(browser, expected, what):
    rows = browser.evaluate(FIRST_CELLS)
    devtools.check(rows == expected, "%s: the list shows %r, not %r" % (what, rows, expected))


def answered(browser, selector, what):
    """Clicks `selector` and waits until the client showed the answer."""
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.click(selector)
    browser.wait_for(devtools.RENDERED, what)
    browser.settle()


def check_row_menu_asked(browser):
    """A row's context menu opened: the menu the list names is asked by one
    direct call, and its answer is what the popup shows."""
    calls = lambda: [url for url in devtools.Network(browser.events).urls.values()
                     if "op=d" in url and "GetMenuXMLHTTP" in url]
    before = len(calls())
    browser.click("#ovtdemo .ovt-list tbody tr.ovt-list-row", button="right")
    browser.wait_for(MENU_OPEN, "the row's menu")
    browser.settle()
    entries = browser.evaluate(MENU_ENTRIES)
    devtools.check(entries == ["Mark all as read"], "the row menu shows %r: %s" % (
        entries, browser.evaluate("document.getElementById('ovtmenu').outerHTML")))
    devtools.check(len(calls()) == before + 1,
                   "the row menu was asked by %d direct calls" % (len(calls()) - before))


def menu_command(browser, column, callback, what):
    """Opens the head menu of `column` and clicks its entry `callback`."""
    answered(browser, "#ovtdemo th[data-column=%s]" % column, "the menu of " + column)
    devtools.check(browser.evaluate(MENU_OPEN), "the head of %s opened no menu" % column)
    answered(browser, "#ovtmenu button[data-callback='%s']" % callback, what)


def toggle_folder(browser, folder, expected, what):
    """Clicks the mark of the tree's folder `folder`; its sub-folders shown
    are then `expected`."""
    selector = ("#ovtdemo li.ovt-tree-node[data-node*='%s'] > .ovt-tree-mark"
                % browser.evaluate("""Array.from(document.querySelectorAll(
                    '#ovtdemo li.ovt-tree-node')).find(li => li.querySelector(
                    ':scope > .ovt-tree-value .ovt-tree-header').textContent === %s)
                    .getAttribute('data-node').split(';')[2]""" % json.dumps(folder)))
    answered(browser, selector, "the folder %s %s" % (folder, what))
    shown = browser.evaluate(SUB_FOLDERS % json.dumps(folder))
    devtools.check(shown == expected, "%s %s shows %r" % (folder, what, shown))


def own_callback(browser, column, callback):
    """Opens the head menu of `column` and clicks its entry `callback`, one
    the client runs itself."""
    answered(browser, "#ovtdemo th[data-column=%s]" % column, "the menu of " + column)
    browser.click("#ovtmenu button[data-callback=\"%s\"]" % callback)
    devtools.check(not browser.evaluate(MENU_OPEN), "the menu stays open after %s" % callback)


FILTER_STATUS = ("The filter shows %d of the %d rows of this page; "
                 "it does not search the other pages.")
STATUS = """(() => { const status = document.querySelector('#ovtdemo .ovt-list-filter-status');
  return status ? status.textContent : null; })()"""
TITLE_WIDTH = """document.querySelector('#ovtdemo th[data-column=title]')
  .getBoundingClientRect().width"""


def check_filter(browser):
    """The menu's filter: a row of texts that hides the rows of the page
    shown without them and says that it works on that page alone, the
    list's count left the engine's; it stays, with its text, on the page
    turned to, and goes again."""
    own_callback(browser, "title", "zirklist.colFilter(true)")
    browser.type_into("#ovtdemo .ovt-list-filter input", "report 2")
    shown = browser.evaluate(SHOWN_TITLES)
    devtools.check(shown == ["Quarterly report %d" % n for n in range(24, 19, -1)],
                   "the filtered list shows %r" % shown)
    devtools.check(browser.evaluate(STATUS) == FILTER_STATUS % (5, 10),
                   "the filter says %r" % browser.evaluate(STATUS))
    devtools.check(browser.evaluate(PAGE_TEXT).endswith("of 3"),
                   "the navigation says %r" % browser.evaluate(PAGE_TEXT))
    answered(browser, "#ovtdemo .ovt-list-page[data-firstrow='10']", "the filtered next page")
    devtools.check(browser.evaluate(
        "document.querySelector('#ovtdemo .ovt-list-filter input').value") == "report 2",
                   "the filter's text is gone on the next page")
    devtools.check(browser.evaluate(SHOWN_TITLES) == [] and
                   browser.evaluate(STATUS) == FILTER_STATUS % (0, 10),
                   "the next page filtered shows %r, %r"
                   % (browser.evaluate(SHOWN_TITLES), browser.evaluate(STATUS)))
    answered(browser, "#ovtdemo .ovt-list-page[data-firstrow='0']", "the filtered first page")
    own_callback(browser, "title", "zirklist.colFilter(true)")
    devtools.check(len(browser.evaluate(SHOWN_TITLES)) == 10 and browser.evaluate(STATUS) is None,
                   "the filter row stays")


def drag_title_wider(browser, by):
    """Drags the grip at the title head's corner `by` pixels to the right,
    as a user does; answers the head's width before."""
    corner = browser.evaluate("""(() => {
        const rect = document.querySelector('#ovtdemo th[data-column=title] .ovt-list-grip')
            .getBoundingClientRect();
        return [rect.right - 3, rect.bottom - 3]; })()""")
    before = browser.evaluate(TITLE_WIDTH)
    for kind, x in (("mouseMoved", corner[0]), ("mousePressed", corner[0]),
                    ("mouseMoved", corner[0] + by), ("mouseReleased", corner[0] + by)):
        browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=corner[1], button="left",
                     buttons=0 if kind == "mouseReleased" else 1,
                     clickCount=1 if kind in ("mousePressed", "mouseReleased") else 0)
    after = browser.evaluate(TITLE_WIDTH)
    devtools.check(after >= before + by - 4, "the drag made the title %s wide, not %s + %s"
                   % (after, before, by))
    return before


def check_widths(browser):
    """The menu's widths: "Adjust manually" gives each head a grip to drag;
    "Fit to content" and "Fit all columns" bring a dragged column back to
    its content's width."""
    own_callback(browser, "title", "zirklist.adjustColSizeManually()")
    resizable = browser.evaluate(
        "document.querySelectorAll('#ovtdemo th.ovt-list-head.ovt-list-resizable').length")
    devtools.check(resizable == 4, "%s heads may be resized" % resizable)
    for callback in ("zirklist.adjustColSize()", "zirklist.adjustColSize(true)"):
        fitted = drag_title_wider(browser, 80)
        own_callback(browser, "title", callback)
        width = browser.evaluate(TITLE_WIDTH)
        devtools.check(abs(width - fitted) <= 2, "after %s the title is %s wide, not %s"
                       % (callback, width, fitted))


def check_value_lists(data):
    """The thumbnails of the reports and the shelves' notices beside the list."""
    thumbs = [thumb.get("tl$address") for thumb in listpage.found(data, "tl$thumb")]
    devtools.check(thumbs == listpage.REPORTS, "the thumbnails show %r" % thumbs)
    notices = [info.get("il$title") for info in listpage.found(data, "il$info")]
    devtools.check(notices == listpage.NOTICES, "the info list shows %r" % notices)


def check_strict_answers(browser, seen):
    """Every "xhr" answer not in `seen` is strict JSON; those of a page show
    the value lists. Adds them to `seen`."""
    network = devtools.Network(browser.events)
    answers = [(request, url) for request, url in network.data_answers() if request not in seen]
    devtools.check(answers, "the page asked for no answers")
    for request, url in answers:
        seen.add(request)
        devtools.check(network.statuses.get(request) == 200,
                       "%s answered %s" % (url, network.statuses.get(request)))
        body = browser.call("Network.getResponseBody", requestId=request)
        text = body["body"]
        if body.get("base64Encoded"):
            text = base64.b64decode(text).decode("utf-8")
        try:
            data = json.loads(text, parse_constant=listpage.refuse_constant,
                              object_pairs_hook=listpage.refuse_repeats)
        except ValueError as error:
            raise devtools.Failure("the answer of %s is no strict JSON: %s" % (url, error))
        if "docbody" in listpage.page.element_names(data):
            check_value_lists(data)


OPENABLE_ROW = "#ovtdemo .ovt-list tbody tr.ovt-list-openable"
BRANCH = """(caption => { const button = Array.from(document.querySelectorAll(
  '#ovtdemo .ovt-branch')).find(b => b.textContent === caption);
  if (button) button.setAttribute('data-clicked', ''); return !!button; })(%s)"""
SHOWN = "document.getElementById('ovtdemo').innerText"
SELECTED = """Array.from(document.querySelectorAll('#ovtdemo li.ovt-tree-selected')).map(
  li => li.querySelector(':scope > .ovt-tree-value .ovt-tree-header').textContent)"""
# The label of the tree's folder `%s`, marked for the click.
MARK_LABEL = """(header => { const label = Array.from(document.querySelectorAll(
  '#ovtdemo .ovt-tree-header')).find(h => h.textContent === header);
  if (label) label.setAttribute('data-clicked', ''); return !!label; })(%s)"""
OPENED = "Quarterly report %02d, opened"


def press_branch(browser, caption, what):
    devtools.check(browser.evaluate(BRANCH % json.dumps(caption)),
                   "%s: no button %r in %r" % (what, caption, browser.evaluate(SHOWN)))
    answered(browser, "#ovtdemo .ovt-branch[data-clicked]", what)


def select_folder(browser, folder):
    """Clicks the label of the tree's folder `folder`: the view shows the
    folder alone marked selected."""
    devtools.check(browser.evaluate(MARK_LABEL % json.dumps(folder)), "no folder " + folder)
    answered(browser, "#ovtdemo .ovt-tree-header[data-clicked]", "the folder %s selected" % folder)
    selected = browser.evaluate(SELECTED)
    devtools.check(selected == [folder], "after a click on %s the tree selects %r"
                   % (folder, selected))


def check_open_and_select(browser, base):
    """A tree label selects its folder, which stays selected while a row's
    report is opened and edited; a double-click on the row opens the report
    on its own page, "Edit" and "Done" change its title and bring the list
    back, and a new load over HTTP finds the title stored. Back after the
    posts shows the restore message, a reload the list anew, unselected."""
    select_folder(browser, "Letters")
    select_folder(browser, "Archive")
    shown = browser.evaluate(SUB_FOLDERS % json.dumps("Archive"))
    devtools.check(shown == ARCHIVE, "the selected archive shows %r" % shown)
    row = browser.evaluate("""document.querySelector(%s).querySelectorAll('td')[1].textContent"""
                           % json.dumps(OPENABLE_ROW))
    number = int(row.rsplit(" ", 1)[1])
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.click(OPENABLE_ROW + " td:nth-of-type(2)", clicks=2)
    browser.wait_for(devtools.RENDERED, "the row's report is opened")
    browser.settle()
    text = browser.evaluate(SHOWN)
    devtools.check(row in text and not browser.evaluate(GROUPS),
                   "the double-click on %r shows %r" % (row, text))
    press_branch(browser, "Edit", "the report's edit view")
    browser.type_into("#ovtdemo input[name=f0_0]", OPENED % number)
    press_branch(browser, "Done", "the list after the edit")
    devtools.check(OPENED % number in browser.evaluate(FIRST_CELLS + ".join('|')"),
                   "the list shows %r" % browser.evaluate(FIRST_CELLS))
    devtools.check(browser.evaluate(SELECTED) == ["Archive"],
                   "back at the list the tree selects %r" % browser.evaluate(SELECTED))
    status, _, body = devtools.fetch(devtools.with_argument(base + LIBRARY, "xhr=1"))
    devtools.check(status == 200 and (OPENED % number) in body.decode("utf-8"),
                   "a new load of the list does not show %r" % (OPENED % number))
    browser.go_back("the page of the way back")
    devtools.check(devtools.RESTORE_MESSAGE in browser.evaluate(SHOWN),
                   "back after the posts shows %r" % browser.evaluate(SHOWN))
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.call("Page.reload")
    browser.wait_for(devtools.RENDERED, "the list reloaded")
    browser.settle()
    devtools.check(browser.evaluate(SELECTED) == [] and
                   OPENED % number in browser.evaluate(FIRST_CELLS + ".join('|')"),
                   "the reload shows %r, selecting %r" % (browser.evaluate(FIRST_CELLS),
                                                         browser.evaluate(SELECTED)))


def run(base, keep, renew, work):
    url = base + LIBRARY
    browser = devtools.Browser(work)
    try:
        browser.watch()
        browser.open(url, "the list is rendered")
        check_rows(browser, DOWNWARDS[0:10], "the first page")
        text = browser.evaluate(PAGE_TEXT)
        devtools.check(text.startswith("Page 1") and text.endswith("of 3"),
                       "the navigation says %r" % text)

        answered(browser, "#ovtdemo .ovt-list-page[data-firstrow='10']", "the next page")
        check_rows(browser, DOWNWARDS[10:20], "the next page")

        menu_command(browser, "title", "SORTUP:title", "sorted upwards")
        check_rows(browser, sorted(DOWNWARDS)[10:20], "sorted upwards on the page turned")
        answered(browser, "#ovtdemo .ovt-list-page[data-firstrow='0']", "the first page")
        menu_command(browser, "title", "SORTRM:title", "the sort removed")
        check_rows(browser, sorted(DOWNWARDS)[0:10], "the sort removed, in the folder's order")
        check_marks(browser, base, {}, "the sort removed")
        menu_command(browser, "title", "SORTDN:title", "sorted downwards")
        check_rows(browser, sorted(DOWNWARDS, reverse=True)[0:10], "sorted downwards")
        check_marks(browser, base, {"Title": "descending"}, "sorted downwards after the removal")
        # A second criterion goes behind the first: the rows stay, the heads
        # say which sorts first.
        menu_command(browser, "created", "SORTUP:created", "sorted by created too")
        check_rows(browser, sorted(DOWNWARDS, reverse=True)[0:10], "sorted by created too")
        check_marks(browser, base, {"Title": "descending", "Created": "ascending"},
                    "sorted by created too")
        positions = browser.evaluate(SORT_POSITIONS)
        devtools.check(positions == {"Title": "1", "Created": "2"},
                       "the heads show the criteria's order %r" % positions)
        menu_command(browser, "created", "SORTRM:created", "the second criterion removed")
        check_marks(browser, base, {"Title": "descending"}, "the second criterion removed")

        for row in TICKED:
            browser.click("#ovtdemo .ovt-list tbody tr.ovt-list-row:nth-of-type(%d) "
                          "input.ovt-list-select" % (row + 1))
        menu_command(browser, "title", "SORTDN:title", "the list written again")
        ticks = browser.evaluate(TICKS)
        devtools.check(ticks == [i in TICKED for i in range(10)],
                       "the rows ticked after the list was written again: %r" % ticks)

        check_filter(browser)
        check_widths(browser)

        menu_command(browser, "state", "SORTUP:state:1", "grouped by state")
        groups = browser.evaluate(GROUP_TEXTS)
        devtools.check(groups == ["Draft (12)", "Final (12)"], "the group heads say %r" % groups)

        toggle_folder(browser, "Archive", ARCHIVE, "expanded")
        toggle_folder(browser, "Archive", [], "collapsed on the same page")
        toggle_folder(browser, "Archive", ARCHIVE, "expanded again")
        check_row_menu_asked(browser)

        seen = set()
        check_strict_answers(browser, seen)
        devtools.check(len(seen) >= 7, "the clicks were answered by %d answers" % len(seen))
        browser.open(url, "the list is rendered again")
        devtools.check(browser.evaluate(GROUPS) == 2,
                       "a new load shows %s group heads" % browser.evaluate(GROUPS))
        shown = browser.evaluate(SUB_FOLDERS % json.dumps("Archive"))
        devtools.check(shown == ARCHIVE, "a new load shows the archive holding %r" % shown)
        toggle_folder(browser, "Archive", [], "collapsed")
        check_strict_answers(browser, seen)
        browser.evaluate("window.scrollTo(0, 0), true")
        devtools.check_screenshot(browser, REFERENCE, keep, renew)
        check_open_and_select(browser, base)
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    args = devtools.screenshot_test_arguments(__doc__.split("\n")[0], "lists")
    return devtools.run_on_demo_host(args.host, args.source, "ovt-lists-",
                                     lambda base, work: run(base, args.keep, args.renew, work))


if __name__ == "__main__":
    sys.exit(main())
