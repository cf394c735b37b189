#!/usr/bin/python3
"""The demo's client as the engine prepares it, in headless chromium against ovthost.

Once ovthost has the client files prepared, every file the front page loads
below /tmp/ is the model's content as the preparation gives it (joined,
placed per theme and per language). The bar's theme chooser reloads the
page in the Dark theme with its colours (compared with
testdata/shell-dark.png; --renew writes it), the language chooser in German
with the string table's labels and the client library demomenus' German
file, which the page's static controls name. The
"Actions" menu's "Mark as read" shows the read count one higher; the
library list's row context menu runs "Mark all as read", after which every
row shows the state read; after "Refresh the client files" the page still
loads whole. A "cs" that names no theme shows the default theme. No console
error, exception or failed load, and every JSON answer is strict.

    shell_test.py --host BIN --source DIR [--keep DIR] [--renew]
"""

import json
import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import devtools  # noqa: E402
import firstpage_test as firstpage  # noqa: E402
import listpage_test as listpage  # noqa: E402

REFERENCE = os.path.join(HERE, "testdata", "shell-dark.png")
LIGHT, DARK = "JUX.1.2000.1.470", "JUX.1.2000.1.471"
GERMAN = "JUX.1.1.1.192"
BOM = b"\xef\xbb\xbf"
# Each theme's colours as its look.css gives them, and the body's background.
LOOKS = {LIGHT: ("light/look.css", "rgb(255, 255, 255)"), DARK: ("dark/look.css", "rgb(22, 27, 34)")}
# The German labels of the dispatcher's string table.
GERMAN_BAR = {"actions": "Aktionen", "labels": ["Design: ", "Sprache: "],
              "themes": ["Hell", "Dunkel"], "button": "Aktionen"}
BAR = """(() => ({
  actions: document.querySelector('#ovtbar .ovt-bar-item').textContent,
  labels: Array.from(document.querySelectorAll('#ovtbar label')).map(l => l.firstChild.textContent),
  themes: Array.from(document.querySelectorAll('#ovttheme option')).map(o => o.textContent),
  button: document.querySelector('#ovtdemo .ovt-actions').textContent}))()"""
STATES = """Array.from(document.querySelectorAll('#ovtdemo .ovt-list tbody tr.ovt-list-row')).map(
  tr => tr.lastElementChild.textContent)"""
MENU = "Array.from(document.querySelectorAll('#ovtmenu button')).map(b => b.textContent)"


def client(source, name):
    return devtools.read(os.path.join(source, "model", "client", name))


def prepared_files(source, idents):
    """The bytes each file below /tmp/ holds once the model's client is
    prepared, by its path; `idents` the themes' directories by address."""
    files = {
        "/tmp/y/OVTZIRK_1_1001/bootstrap.js": client(source, "bootstrap.js"),
        "/tmp/y/ovtscript.js": (BOM + client(source, "render.js") + b"\n" +
                                client(source, "ctxmenu.js") + b"\n" + client(source, "public.js") +
                                b"\n" + client(source, "references.js") + b"\n\nzirkreq.onLoad();"),
        "/tmp/y/const.js": BOM + b'var OVT = {"en":"JUX.1.1.1.9","de":"JUX.1.1.1.192"};',
    }
    for language in ("en", "de"):
        files["/tmp/lib/demomenus_%s.js" % language] = (
            BOM + client(source, "demomenus/menus.js") + b"\n" +
            client(source, "demomenus/%s.js" % language) + b"\n")
    for theme, (look, _) in LOOKS.items():
        ident = idents[theme]
        files["/tmp/%s/look.css" % ident] = BOM + client(source, look) + b"\n"
        files["/tmp/%s/ovtstyle.css" % ident] = BOM + client(source, "demo.css") + b"\n\n"
        files["/tmp/%s/OVTZIRK_1_1001/ajax-loader.gif" % ident] = client(
            source, "OVTZIRK_1_1001/ajax-loader.gif")
    return files


def loaded_since(browser, first):
    """The paths of the files below /tmp/ the page loaded from events[first:]."""
    network = devtools.Network(browser.events[first:])
    paths = []
    for url in network.urls.values():
        path = re.sub(r"^https?://[^/]+", "", url).split("?")[0]
        if path.startswith("/tmp/"):
            paths.append(path)
    return paths


def check_loaded(browser, base, files, first, theme, extra=()):
    """Every file below /tmp/ loaded since events[first] is prepared and
    answers its prepared bytes; the theme's look, its combined style sheet
    and the dispatcher's scripts are among them, and `extra`."""
    paths = loaded_since(browser, first)
    ident = browser.evaluate("zirktheme.idents[zirktheme.addr]")
    devtools.check(browser.evaluate("zirktheme.addr") == theme,
                   "the page shows the theme %s" % browser.evaluate("zirktheme.addr"))
    needed = ["/tmp/y/OVTZIRK_1_1001/bootstrap.js", "/tmp/y/ovtscript.js", "/tmp/y/const.js",
              "/tmp/%s/look.css" % ident, "/tmp/%s/ovtstyle.css" % ident] + list(extra)
    missing = [path for path in needed if path not in paths]
    devtools.check(not missing, "the page loaded no %s" % missing)
    for path in paths:
        devtools.check(path in files, "the page loaded %s, which is no prepared file" % path)
        status, _, body = devtools.fetch(base + path)
        devtools.check(status == 200 and body == files[path],
                       "%s answers %s, not its prepared content" % (path, status))
    background = browser.evaluate("getComputedStyle(document.body).backgroundColor")
    devtools.check(background == LOOKS[theme][1], "the page's background is %s" % background)


def choose(browser, select, value, what):
    """Chooses `value` in the bar's `select`, which loads the page anew."""
    firstpage.rendered_after(browser, lambda: browser.evaluate(
        """(() => { const select = document.querySelector(%s);
        select.value = %s; select.dispatchEvent(new Event('change')); return true; })()"""
        % (json.dumps(select), json.dumps(value))), what)
    browser.settle()


def check_default_theme(base, idents):
    """"cs" names the request's theme; one that names no theme (an object
    of another class, an unknown address, no address) gives the default."""
    cases = [("", LIGHT), (DARK, DARK), ("JUX.1.2000.1.400", LIGHT),
             ("JUX.1.2000.1.999999", LIGHT), ("light", LIGHT)]
    for cs, theme in cases:
        url = base + devtools.DEMO_START + ("&cs=" + cs if cs else "")
        status, _, body = devtools.fetch(url)
        page = body.decode("utf-8")
        link = "../tmp/%s/look.css" % idents[theme]
        devtools.check(status == 200 and ('zirktheme.addr="%s"' % theme) in page and link in page,
                       "cs=%r shows no theme %s" % (cs, theme))


def check_row_menu(browser, base):
    """A row's context menu on the library runs "Mark all as read": every
    row then shows the state read."""
    browser.open(base + listpage.LIBRARY, "the library is rendered")
    devtools.check(set(browser.evaluate(STATES)) != {"Read"}, "the rows are read already")
    browser.click("#ovtdemo .ovt-list tbody tr.ovt-list-row", button="right")
    # The menu is the server's answer to the row's request.
    browser.wait_for("!!document.querySelector('#ovtmenu button')", "the row's menu")
    menu = browser.evaluate(MENU)
    devtools.check(menu == ["Mark all as read"], "the row menu shows %r" % menu)
    firstpage.rendered_after(browser, lambda: browser.click("#ovtmenu button"),
                             "the library asked anew is shown")
    browser.settle()
    states = browser.evaluate(STATES)
    devtools.check(len(states) == 10 and set(states) == {"Read"}, "the rows show %r" % states)


def replaced(path, inode):
    """Whether the file at `path` is another than the one of `inode` (the
    preparation writes a file anew and renames it into place)."""
    try:
        return os.stat(path).st_ino != inode
    except FileNotFoundError:
        return False


def check_refresh(browser, base, files, seen, server):
    """"Refresh the client files" runs the cache clear, whose pass writes the
    files again; the page asked anew, and loaded anew after it, is whole."""
    script = os.path.join(server, "y", "ovtscript.js")
    inode = os.stat(script).st_ino
    browser.open(base + devtools.DEMO_START, "the front page is rendered")
    firstpage.open_page_menu(browser)
    firstpage.rendered_after(browser, lambda: browser.evaluate(
        """Array.from(document.querySelectorAll('#ovtmenu button')).find(
        b => b.textContent === 'Refresh the client files').click(), true"""),
                             "the page asked anew after the refresh is shown")
    browser.settle()
    check_strict_answers(browser, seen)
    deadline = time.monotonic() + devtools.TIMEOUT
    while not replaced(script, inode):
        devtools.check(time.monotonic() < deadline, "the refresh prepared no files again")
        time.sleep(0.05)
    first = len(browser.events)
    browser.call("Network.setCacheDisabled", cacheDisabled=True)
    browser.open(base + devtools.DEMO_START, "the front page is rendered after the refresh")
    check_loaded(browser, base, files, first, LIGHT)


def check_strict_answers(browser, seen):
    """Every "xhr" answer of the page shown not in `seen` is strict JSON
    (read before the page goes, which takes its answers along); adds them
    to `seen`."""
    network = devtools.Network(browser.events)
    answers = [(request, url) for request, url in network.data_answers() if request not in seen]
    devtools.check(answers, "the page asked for no answers")
    for request, url in answers:
        seen.add(request)
        listpage.strict_page_data(browser, request, url)


def run(base, source, keep, renew, work):
    browser = devtools.Browser(work)
    seen = set()
    try:
        browser.watch()
        browser.open(base + devtools.DEMO_START, "the front page is rendered")
        idents = browser.evaluate("zirktheme.idents")
        devtools.check(sorted(idents) == [LIGHT, DARK], "the themes offered are %r" % idents)
        files = prepared_files(source, idents)
        check_loaded(browser, base, files, 0, LIGHT)
        check_default_theme(base, idents)
        check_strict_answers(browser, seen)

        first = len(browser.events)
        choose(browser, "#ovttheme", DARK, "the page in the Dark theme")
        check_loaded(browser, base, files, first, DARK)
        devtools.check_screenshot(browser, REFERENCE, keep, renew)
        check_strict_answers(browser, seen)

        first = len(browser.events)
        choose(browser, "#ovtlanguage", GERMAN, "the page in German")
        check_loaded(browser, base, files, first, DARK, ["/tmp/lib/demomenus_de.js"])
        bar = browser.evaluate(BAR)
        devtools.check(bar == GERMAN_BAR, "the German page's bar shows %r" % bar)
        texts = browser.evaluate("window.zirkmenus.texts")
        devtools.check(texts == {"rowMenu": "Zeilenaktionen"}, "demomenus in German: %r" % texts)
        check_strict_answers(browser, seen)

        browser.open(base + devtools.DEMO_START, "the front page is rendered")
        firstpage.check_read_count(browser)
        check_strict_answers(browser, seen)
        check_row_menu(browser, base)
        check_strict_answers(browser, seen)
        check_refresh(browser, base, files, seen, os.path.join(work, "server"))
        check_strict_answers(browser, seen)
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    args = devtools.screenshot_test_arguments(__doc__.split("\n")[0], "shell")
    return devtools.run_on_demo_host(
        args.host, args.source, "ovt-shell-",
        lambda base, work: run(base, args.source, args.keep, args.renew, work))


if __name__ == "__main__":
    sys.exit(main())
