#!/usr/bin/python3
"""The demo's menu bar and task pane over real HTTP against ovthost.

The library's page data holds, below its list, the Menubar of the list's
attribute: the menus "Documents" and "View" in order, each with the
entries the menu use case answers for it ("Mark all as read" first, its
application and command given; "Count the visits" offered as disabled),
the check-scoped menu left out, and the button "Refresh" after them.
Running the Documents entry's application answers. The front page's page
data holds the view's task pane (DocTasks) of task mode 3 with its widget
pane. Every answer is strict JSON.

    menus_test.py --host BIN --source DIR
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "platform", "statesvc", "testing"))
import devtools  # noqa: E402
import strictjson  # noqa: E402

LIBRARY = devtools.START_PATH + "?xhr=1&ax=JUX.1.2000.1.180"
FRONT = devtools.START_PATH + "?xhr=1&ax=JUX.1.2000.1.150"
MARK_ALL_READ = "JUX.1.2000.1.195"
WIDGET = "JUX.1.2000.1.731"


def ask(url):
    status, headers, body = devtools.fetch(url)
    devtools.check(status == 200, "%s answered %d: %r" % (url, status, body[:200]))
    try:
        return strictjson.loads(body.decode("utf-8"))
    except ValueError as error:
        raise devtools.Failure("%s answered no strict JSON: %s" % (url, error))


def find(value, key):
    """Every value under `key` anywhere in `value`, in document order."""
    found = []
    if isinstance(value, dict):
        for name, item in value.items():
            if name == key:
                found += item if isinstance(item, list) else [item]
            found += find(item, key)
    elif isinstance(value, list):
        for item in value:
            found += find(item, key)
    return found


def check_bar(page):
    bars = find(page, "mb$menubar")
    devtools.check(len(bars) == 1, "the library carries %d menu bars" % len(bars))
    bar = bars[0]
    menus = [entry.get("mb$menutext") for entry in bar.get("mb$menubarEntry", [])]
    devtools.check(menus == ["Documents", "View"], "the bar's menus are %r" % menus)
    documents = bar["mb$menubarEntry"][0]["mb$button"]
    entries = [button["m$menuEntry"][0].get("m$text") for button in documents]
    devtools.check(entries == ["Mark all as read", "Count the visits"],
                   "Documents holds %r" % entries)
    first = documents[0]["m$menuEntry"][0]
    devtools.check(first.get("m$app") == MARK_ALL_READ and first.get("m$act") == MARK_ALL_READ,
                   "the first entry runs %r" % first)
    devtools.check(documents[1].get("mb$selectionrequired") == "disabled",
                   "the visits entry is %r" % documents[1])
    buttons = [entry.get("mb$menutext") for entry in bar.get("mb$buttonbarEntry", [])]
    devtools.check(buttons == ["Refresh"], "the bar's buttons are %r" % buttons)
    return first["m$app"]


def check_pane(page):
    panes = find(page, "ta$docTasks")
    devtools.check(len(panes) == 1, "the front page carries %d task panes" % len(panes))
    pane = panes[0]
    devtools.check(pane.get("ta$mode") == 3, "the pane's mode is %r" % pane.get("ta$mode"))
    widgets = [group for group in pane.get("ta$taskPane", [])
               if group.get("ta$smartapptype") == 2]
    devtools.check([group.get("ta$key") for group in widgets] == [WIDGET],
                   "the widget panes are %r" % widgets)


def run(base, work):
    application = check_bar(ask(base + LIBRARY))
    ask(base + devtools.START_PATH + "?xhr=1&ax=" + application)
    check_bar(ask(base + LIBRARY))
    check_pane(ask(base + FRONT))


def main():
    args = devtools.demo_host_arguments(__doc__.split("\n")[0]).parse_args()
    return devtools.run_on_demo_host(args.host, args.source, "ovt-menus-", run)


if __name__ == "__main__":
    sys.exit(main())
