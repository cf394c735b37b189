#!/usr/bin/python3
"""The demo article's task menu over real HTTP against ovthost.

The page data of the front application carries one page header per page of
the front view, each with the task menu "frontmenu" its page names: its
entries in order, one separator between groups, the inline section between
separators, the sub-menu nested, the entry the user may not read left out,
the entry whose application's hint kind hides it left out (the header names
the article the view shows),
and the menu itself as the last entry (the page header asks for a widget's
task menu). Running "Mark as read" (the application readmark) answers, and
the page then still carries the same menu. The "Details" tab, opened as the
demo client opens it (the page control's "CHANGETAB" posted with the page's
state parts), shows the article's read count, one higher (as a whole
number) after each run of "Mark as read". Every JSON answer is strict.

    frontmenu_test.py --host BIN --source DIR
"""

import os
import sys
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "platform", "statesvc", "testing"))
import devtools  # noqa: E402
import strictjson  # noqa: E402

FRONT = devtools.START_PATH + "?xhr=1&ax=JUX.1.2000.1.150"
READMARK = devtools.START_PATH + "?xhr=1&ax=JUX.1.2000.1.190"
SEPARATOR = 3
SUB_MENU = 1
# The menu's entries at the top, by text; None a separator.
TOP = ["Mark as read", "Show the counter", None, "Rest a moment", "Open the sheet", None,
       "More", "Refresh the client files", "Article tasks"]
# The entry anna may not read, and the one its application's hint kind hides.
LOCKED = "Archive"
HIDDEN = "Paste a copy"
# The reference of the page that shows the read count.
DETAILS = "OVTDEMO@1.2000:frontpagedetails"


def ask(url, fields=None):
    if fields is None:
        status, headers, body = devtools.fetch(url)
    else:
        request = urllib.request.Request(url, data=urllib.parse.urlencode(fields).encode())
        with urllib.request.urlopen(request, timeout=devtools.TIMEOUT) as answer:
            status, headers, body = answer.status, answer.headers, answer.read()
    devtools.check(status == 200, "%s answered %d: %r" % (url, status, body[:200]))
    devtools.check("application/json" in headers.get("Content-Type", ""),
                   "%s answered no JSON" % url)
    try:
        return strictjson.loads(body.decode("utf-8"))
    except ValueError as error:
        raise devtools.Failure("%s answered no strict JSON: %s" % (url, error))


def texts(entries):
    return [None if entry["m$type"] == SEPARATOR else entry.get("m$text") for entry in entries]


def check_menu(entries, where):
    devtools.check(texts(entries) == TOP, "%s: the menu shows %r" % (where, texts(entries)))
    more = entries[TOP.index("More")]
    devtools.check(more["m$type"] == SUB_MENU and texts(more["m$menuEntry"]) == ["Count the visits"],
                   "%s: the sub-menu holds %r" % (where, more))
    itself = entries[-1]
    devtools.check(itself["m$type"] == SUB_MENU and texts(itself["m$menuEntry"])[:2] ==
                   TOP[:2], "%s: the last entry is not the menu itself" % where)
    devtools.check(LOCKED not in str(entries), "%s: the locked entry is shown" % where)
    devtools.check(HIDDEN not in str(entries), "%s: the hidden entry is shown" % where)


def check_headers(page, when):
    headers = page["p$docBody"].get("p$docPageHeader", [])
    devtools.check(len(headers) == 2, "%s: %d page headers" % (when, len(headers)))
    for number, header in enumerate(headers):
        menus = header.get("m$menu", [])
        devtools.check(len(menus) == 1, "%s: page %d carries %d menus" % (when, number, len(menus)))
        check_menu(menus[0]["m$menuEntry"], "%s, page %d" % (when, number))


def read_count(base, page):
    """The read count the "Details" tab of the front page `page` shows."""
    fields = [("s%d" % part, page.get("p$state%d" % part, "")) for part in range(1, 6)]
    fields += [("p1", "5001"), ("p2", ""), ("p3", "CHANGETAB:" + DETAILS)]
    answer = ask(base + FRONT, fields)
    opened = [header.get("p$pagereference") for header in answer.get("p$docPageHeader", [])
              if header.get("p$isopen") == 1]
    devtools.check(opened == [DETAILS], "the tab change opened %r" % opened)
    entry = answer["p$pageData"]["f$flatList"][0]["f$flatGrid"][0]["f$gridRow"][0]["f$gridEntry"]
    return entry[0]["f$viewEntryData"]["f$value"]["rt$rawText"][0]["_"]


def run(base, work):
    page = ask(base + FRONT)
    check_headers(page, "at first")
    counts = [read_count(base, page)]
    for _ in range(2):
        ask(base + READMARK)
        counts.append(read_count(base, page))
    devtools.check(counts == ["0", "1", "2"], "the read counts are %r" % counts)
    check_headers(ask(base + FRONT), "after marking it read")


def main():
    args = devtools.demo_host_arguments(__doc__.split("\n")[0]).parse_args()
    return devtools.run_on_demo_host(args.host, args.source, "ovt-frontmenu-", run)


if __name__ == "__main__":
    sys.exit(main())
