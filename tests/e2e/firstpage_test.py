#!/usr/bin/python3
"""The first page in a real browser.

Drives headless chromium over the DevTools protocol to the start address of
a running ovthost on the demo model (or, with --fixture, of a small server
that answers hand-written pages, to check the demo client alone) and fails
on any console error, uncaught exception, failed load or error status until
the page is rendered. It also checks that the served start page parses as
HTML without error, that every "xhr" answer is JSON holding Page, DocBody,
RawText and HRule, that the page shows the RawText's text and a rule, that a
1024x768 screenshot matches the reference in testdata/ (at most 1% of the
pixels more than 16 levels apart; a failure keeps the screenshot and the
difference), and that the "xhr=2" answer, loaded in a hidden frame of the
page, renders the same content through zirkctl.switchResponse; on the demo,
the "Details" tab shows the read count one higher once the "Actions" menu's
"Mark as read" ran. The fixture's
page also holds a hand-written FlatList, BaseList and List, whose rows,
labels and cells it must show (FIXTURE_LISTS), and checks that each value
field of the page shows its text or holds its value (FIXTURE_FIELDS). The
fixture's hand-written form (testdata/fixture/form.json), typed into and
posted by its branch, must post "p1", the typed texts under their fields'
names, the focus, and the state parts as "s1" to "s5" (the fixture server
keeps the post to compare), then show its answer's DocErrors, one beside its
field and one of no field on top. The fixture's hand-written list answer
(testdata/listfixture.json) must show its head with sort marks, group heads,
rows with the cells their controls wrote (a branch a button), a check box
per row with the selected row marked, and its navigation's texts and page
buttons; a row ticked and the branch clicked must post the ticked rows as
the list's "l" field with the list as the focus; a head clicked asks for its
column menu (testdata/menufixture.json), of whose script callbacks only the
client's own function with literal arguments runs. Its hand-written tree,
thumbnails and info list (testdata/valuelistfixture.json) must show their
nodes with their marks, headers and group, their thumbs' names and counts
and their entries' titles, details and descriptions, whose escaped markup
shows as text between breaks. Its hand-written page headers
(testdata/tabsfixture.json) must show as tabs, the open one selected and its
menu an "Actions" button, whose popup lists the entries and runs no callback
text; an entry naming an application must ask it and, as it answers
nothing, the page anew; another tab must post its "CHANGETAB" and show the
answer (testdata/tabanswer.json) with that tab open, and the page asked anew
from that tab must open it again. Its hand-written dashboard
(testdata/widgetfixture.json) must show a widget per Widget with its "View"
and "Move before" buttons, each asking its sub-menu by one direct call
(the widget, its view and the dashboard's widgets in order) and listing the
answer's entries with the current one marked. The browser harness is
devtools.py's.

    firstpage_test.py --host BIN --source DIR [--keep DIR] [--renew]
    firstpage_test.py --host BIN --source DIR --stored-text
    firstpage_test.py --fixture --source DIR [--keep DIR] [--renew]

--renew writes the screenshot as the new reference instead of comparing.
--stored-text runs ovthost on a copy of the demo model whose article holds
STORED_TEXT in its static and raw texts: the page and its hidden frame must
load and show the same, every answer must carry the text unchanged, and the
page must show what a browser makes of the markup, no more (there is no
reference screenshot for it). The static text, which the client sanitizes,
also holds PROBES: none of their handlers may run (each would log
PROBE_MARK), none of their elements or handler attributes may stay in the
page, while the raw text's own markup is still rendered as markup.
"""

import argparse
import base64
import http.server
import json
import mimetypes
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import urllib.parse

import html5lib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import (DEMO_START, RENDERED, START_PATH, TESTDATA, Browser,  # noqa: E402
                      Failure, Network, check, check_no_problems, check_screenshot, fetch, read,
                      start_host, stop_host, with_argument)

CLIENT_DATA_PREFIX = "window.parent.zirkctl.switchResponse("
# A stored text that ends a script and opens a comment where it is pasted
# into markup unescaped.
STORED_TEXT = "</script><!--<script>"
# What a sanitized text must not run or keep: each handler logs PROBE_MARK.
PROBE_MARK = "ovt-probe"
PROBES = ("<img src=x onerror=\"console.log('%s img')\">"
          "<a href=\"javascript:console.log('%s link')\">probe link</a>"
          "<svg onload=\"console.log('%s svg')\"></svg>"
          "<iframe srcdoc=\"<script>parent.console.log('%s frame')</script>\"></iframe>"
          " <b onclick=\"console.log('%s bold')\">bold</b>"
          % ((PROBE_MARK,) * 5))
# Elements that must not come of a sanitized text, and links that are none.
UNSAFE_SHOWN = ("#ovtdemo img, #ovtdemo svg, #ovtdemo iframe, #ovtdemo script, "
                "#ovtdemo object, #ovtdemo embed, #ovtdemo form")
# The demo's article.
FRONT_ARTICLE = "JUX.1.2000.1.103"
# The fixture's hand-written form (testdata/fixture/form.json): its address,
# its inputs by field and element, the texts typed into them, and the
# DocErrors of its answer.
FORM_QUERY = "ax=form"
FORM_INPUTS = (("0_0", "b$editString"), ("0_1", "b$editNumber"))
FORM_TYPED = {"0_0": "A posted title & more", "0_1": "12x"}
FORM_FIELD_ERROR = "Not a number: 12x"
FORM_PAGE_ERROR = "The article was not stored"
# The fixture's hand-written list answer (testdata/listfixture.json).
LIST_QUERY = "ax=list"
LIST_ANSWER = os.path.join(TESTDATA, "listfixture.json")
# The fixture's hand-written column menu, whose entries but the last name
# texts the client must not run (testdata/menufixture.json).
MENU_ANSWER = os.path.join(TESTDATA, "menufixture.json")
# The fixture's hand-written tree, thumbnails and info list
# (testdata/valuelistfixture.json).
VALUES_QUERY = "ax=values"
VALUES_ANSWER = os.path.join(TESTDATA, "valuelistfixture.json")
# The fixture's hand-written page of tabs (testdata/tabsfixture.json), the
# answer to its tab change (testdata/tabanswer.json), and the application
# its menu's first entry names, which answers nothing.
TABS_QUERY = "ax=tabs"
TABS_PAGE = os.path.join(TESTDATA, "tabsfixture.json")
TAB_ANSWER = os.path.join(TESTDATA, "tabanswer.json")
TABS_APPLICATION = "ax=JUX.1.3000.1.190"
# The fixture's hand-written dashboard of three widgets
# (testdata/widgetfixture.json) and the answers of its direct calls, by the
# sub-menu asked (testdata/widgetviewfixture.json, widgetmovefixture.json).
WIDGETS_QUERY = "ax=widgets"
WIDGETS_PAGE = os.path.join(TESTDATA, "widgetfixture.json")
WIDGET_METHOD = "OVTMOSK@1.1001:GetDashboardWidgetSubMenuXMLHTTP"
WIDGET_ANSWERS = {"VIEW": os.path.join(TESTDATA, "widgetviewfixture.json"),
                  "MOVEBEFORE": os.path.join(TESTDATA, "widgetmovefixture.json")}


# --- the fixture server ---------------------------------------------------


def stored_text_model(source, work, host):
    """A copy of the demo model whose article holds STORED_TEXT, with the files
    it names beside it (bin/ovtmodelcopy beside the host); its path."""
    with open(os.path.join(source, "model/demo.json")) as file:
        model = json.load(file)
    for item in model["objects"]:
        if item["address"] == FRONT_ARTICLE:
            item["values"]["OVTDEMO:headline"] = (
                "Headline " + PROBES + " " + STORED_TEXT + " end")
            item["values"]["OVTDEMO:summary"] = (
                '<p id="<%sys_id%>_note">Raw ' + STORED_TEXT + " text</p>")
    changed = os.path.join(work, "storedtext-changed.json")
    with open(changed, "w") as file:
        json.dump(model, file)
    path = os.path.join(work, "storedtext.json")
    subprocess.run([os.path.join(os.path.dirname(host), "ovtmodelcopy"), "--files",
                    os.path.join(source, "model"), changed, path], check=True)
    return path


class FixtureHandler(http.server.BaseHTTPRequestHandler):
    """The start page, its data and the client's files, as ovthost serves them."""

    source = ""
    policy = ""

    def log_message(self, *args):
        pass

    def answer(self, status, content_type, body, policy=True):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        if policy:
            self.send_header("Content-Security-Policy", self.policy)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        fixture = os.path.join(TESTDATA, "fixture")
        if path == START_PATH:
            arguments = query.split("&")
            if "xhr=1" in arguments:
                type(self).asked.append(query)
            data = (b"{}" if TABS_APPLICATION in arguments else read(TABS_PAGE)
                    if TABS_QUERY in arguments else read(WIDGETS_PAGE)
                    if WIDGETS_QUERY in arguments else read(LIST_ANSWER) if LIST_QUERY in arguments
                    else read(VALUES_ANSWER) if VALUES_QUERY in arguments else read(os.path.join(
                        fixture, "form.json" if FORM_QUERY in arguments else "page.json")))
            if "xhr=1" in arguments:
                self.answer(200, "application/json; charset=utf-8", data)
            elif "xhr=2" in query.split("&"):
                self.answer(200, "text/html; charset=utf-8", hidden_frame(data))
            else:
                self.answer(200, "text/html; charset=utf-8",
                            read(os.path.join(fixture, "startpage.html")))
            return
        served = (("/tmp/", "model/client/"), ("/graphics/", "platform/host/graphics/"))
        for prefix, folder in served:
            if path.startswith(prefix) and ".." not in path:
                file = os.path.join(self.source, folder + path[len(prefix):])
                if os.path.isfile(file):
                    kind = mimetypes.guess_type(file)[0] or "application/octet-stream"
                    self.answer(200, kind, read(file), policy=False)
                    return
        self.answer(404, "text/plain", b"not found\n")


    def do_POST(self):
        """The hand-written form posted: its fields kept for the test to compare,
        the form answered again with the posted texts and its DocErrors."""
        path, _, query = self.path.partition("?")
        arguments = query.split("&")
        if path == START_PATH and "op=d" in arguments:
            self.direct_call(arguments)
            return
        known = any(known in arguments for known in (FORM_QUERY, LIST_QUERY, TABS_QUERY))
        if path != START_PATH or not known or "xhr=1" not in arguments:
            self.answer(404, "text/plain", b"not found\n")
            return
        length = int(self.headers.get("Content-Length", "0"))
        fields = urllib.parse.parse_qsl(self.rfile.read(length).decode(), keep_blank_values=True)
        type(self).posted.append(fields)
        event = dict(fields).get("p3", "")
        answer = (read(MENU_ANSWER) if event.startswith("COLMENU:") else read(TAB_ANSWER)
                  if event.startswith("CHANGETAB:") else read(LIST_ANSWER)
                  if LIST_QUERY in arguments else form_answer(dict(fields)))
        self.answer(200, "application/json; charset=utf-8", answer)


    def direct_call(self, arguments):
        """A widget's sub-menu asked: the hand-written answer of its "ident",
        the request kept for the test to compare; any other method 403."""
        length = int(self.headers.get("Content-Length", "0"))
        fields = dict(urllib.parse.parse_qsl(self.rfile.read(length).decode()))
        request = json.loads(fields.get("args", "{}"))
        answer = WIDGET_ANSWERS.get(request.get("ident"))
        if "method=" + urllib.parse.quote(WIDGET_METHOD, safe="") not in arguments or not answer:
            self.answer(403, "text/plain", b"the method cannot be called directly\n")
            return
        type(self).called.append(request)
        self.answer(200, "application/json; charset=utf-8", read(answer))


def form_answer(posted):
    """The fixture's form holding the posted texts, with a DocError for its
    pages field and one for no field."""
    with open(os.path.join(TESTDATA, "fixture", "form.json")) as file:
        form = json.load(file)
    rows = form["p$docBody"]["p$pageData"][0]["f$flatList"][0]["f$flatGrid"][0]["f$gridRow"]
    for row, (field, input_key) in zip(rows, FORM_INPUTS):
        value = row["f$gridEntry"][1]["f$viewEntryData"]["f$value"]
        value[input_key][0]["_"] = posted.get("f" + field, "")
    form["p$docBody"]["p$docError"] = [
        {"p$errortext": FORM_FIELD_ERROR, "p$errorfieldid": "0_1", "p$errortype": 0},
        {"p$errortext": FORM_PAGE_ERROR, "p$errortype": 0}]
    return json.dumps(form).encode()


def hidden_frame(data):
    return (b'<html><head><meta http-equiv="Content-Type" content="text/html; charset=UTF-8" />'
            b'</head><body><script type="text/javascript">//<![CDATA[\n' +
            CLIENT_DATA_PREFIX.encode() + data.strip().replace(b"</", b"<\\/") +
            b");\n//]]></script></body></html>")


def start_fixture(source, policy):
    handler = type("Handler", (FixtureHandler,),
                   {"source": source, "policy": policy, "posted": [], "asked": [],
                    "called": []})
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d" % server.server_address[1]


# --- the checks -----------------------------------------------------------


def check_start_page(url, policy):
    status, headers, body = fetch(url)
    check(status == 200, "the start page answered %d" % status)
    check(headers.get_content_type() == "text/html", "the start page is no HTML")
    # The fixture runs under the demo's policy: the two must not part.
    check(headers.get("Content-Security-Policy") == policy,
          "the start page's policy is %r, the fixture's %r"
          % (headers.get("Content-Security-Policy"), policy))
    parser = html5lib.HTMLParser(strict=False)
    parser.parse(body)
    errors = ["%s at %s" % (code, position) for position, code, _ in parser.errors]
    check(not errors, "the start page does not parse cleanly: %s" % errors)


def entries(value):
    """Every (key, value) of page data, depth first."""
    if isinstance(value, list):
        for item in value:
            yield from entries(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key, item
            yield from entries(item)


def element_names(data):
    """The names of the "$"-keys anywhere in page data, in small letters."""
    return {key.split("$", 1)[1].lower() for key, _ in entries(data) if "$" in key}


def raw_texts(data):
    found = []
    for key, item in entries(data):
        if key.split("$", 1)[-1] == "rawText":
            for one in item if isinstance(item, list) else [item]:
                found.append(one.get("_", "") if isinstance(one, dict) else str(one))
    return found


def page_data(browser, request, url):
    body = browser.call("Network.getResponseBody", requestId=request)
    text = body["body"]
    if body.get("base64Encoded"):
        text = base64.b64decode(text).decode("utf-8")
    if "xhr=2" in url:
        start = text.find(CLIENT_DATA_PREFIX)
        end = text.rfind(");\n//]]></script>")
        check(start >= 0 and end > start, "the xhr=2 answer hands no data to the page")
        text = text[start + len(CLIENT_DATA_PREFIX):end]
    try:
        return json.loads(text)
    except ValueError as error:
        raise Failure("the answer of %s is no JSON: %s" % (url, error))


def check_data_answers(browser):
    answers = Network(browser.events).data_answers()
    check(answers, "the page asked for no page data")
    texts = []
    for request, url in answers:
        data = page_data(browser, request, url)
        names = element_names(data)
        check(isinstance(data, dict) and "docbody" in names,
              "the answer of %s holds no Page with a DocBody" % url)
        missing = {"rawtext", "hrule"} - names
        check(not missing, "the answer of %s lacks %s" % (url, sorted(missing)))
        texts += raw_texts(data)
    return texts


def visible_text(markup):
    """The text a browser shows for `markup`, parsed as it parses it (comments hide)."""
    def text(node):
        # A comment's tag is no name: its text is hidden, its tail is not. Tags
        # part words, as blocks do.
        inner = [node.text or ""] + [text(child) for child in node] if isinstance(
            node.tag, str) else []
        return " " + "".join(inner) + " " + (node.tail or "")

    fragment = html5lib.parseFragment(markup, namespaceHTMLElements=False)
    fragment.tail = None
    return " ".join(text(fragment).split())


def check_shown(browser, raw_markups):
    shown = " ".join(browser.evaluate("document.getElementById('ovtdemo').innerText").split())
    for markup in raw_markups:
        text = visible_text(markup)
        check(text in shown, "the page does not show the raw text %r" % text)
    check(browser.evaluate("document.querySelectorAll('#ovtdemo hr').length > 0"),
          "the page shows no rule")
    return shown


# What the fixture's hand-written lists show, by selector in page order.
FIXTURE_LISTS = {
    ".ovt-flatgrid tr": ["Title The first article", "Counter 3"],
    ".ovt-viewsection legend": ["Keywords"],
    ".ovt-floatentry .ovt-baselist li": ["news", "demo"],
    ".ovt-flathelp": ["Help Fields marked here are kept with the article."],
    ".ovt-list th": ["Name \u25b2", "Size"],
    ".ovt-list tbody tr": ["Kind: Letters (2)", "Alpha 12", "Beta 7", "Kind: Notes (1)",
                           "Gamma 40"],
}


def check_fixture_lists(browser):
    """The FlatList, BaseList and List of the fixture page, rendered from their elements."""
    for selector, expected in FIXTURE_LISTS.items():
        shown = browser.evaluate("""Array.from(document.querySelectorAll('#ovtdemo %s'))
            .map(e => e.innerText.split(/\\s+/).join(' ').trim())""" % selector)
        check(shown == expected, "%s shows %r, not %r" % (selector, shown, expected))


def check_stored_text(browser):
    """Every answer carries the stored text unchanged into both texts, and no script
    element comes of it."""
    for request, url in Network(browser.events).data_answers():
        texts = raw_texts(page_data(browser, request, url))
        check(sum(STORED_TEXT in text for text in texts) == 2,
              "the answer of %s lost the stored text: %r" % (url, texts))
    check(browser.evaluate("document.querySelectorAll('#ovtdemo script').length === 0"),
          "the stored text made a script element")
    check_sanitized(browser)


def check_sanitized(browser):
    """No probe of the sanitized text ran or stayed; the raw text is still markup."""
    ran = [event for event in browser.events if event["method"] == "Runtime.consoleAPICalled"
           and any(PROBE_MARK in str(a.get("value", "")) for a in event["params"]["args"])]
    check(not ran, "a handler of the sanitized text ran: %s" % ran)
    kept = browser.evaluate("""Array.from(document.querySelectorAll(%s)).map(e => e.localName)
        .concat(Array.from(document.querySelectorAll('#ovtdemo *')).flatMap(e =>
          Array.from(e.attributes).filter(a => /^on/i.test(a.name)).map(a => a.name)))
        .concat(Array.from(document.querySelectorAll('#ovtdemo a[href]')).filter(a =>
          !/^https?:$/.test(a.protocol)).map(a => a.href))""" % json.dumps(UNSAFE_SHOWN))
    check(not kept, "the sanitized text left in the page: %s" % kept)
    check(browser.evaluate(
        "document.querySelectorAll('#ovtdemo .ovt-rawtext p[id$=\"_note\"]').length === 1"),
        "the unflagged raw text does not render its markup")


# The value fields of the fixture's page: element, what shows its value, and
# the value.
FIXTURE_FIELDS = [
    ("viewstring", "text", "Welcome to the demo"),
    ("viewstring", "text", "Final"),
    ("viewnumber", "text", "3"),
    ("viewnumber", "text", "4.5"),
    ("viewobject", "text", "Anna Berg"),
    ("viewbool", "checked", True),
    ("editstring", "value", "Welcome to the demo"),
    ("editnumber", "value", "3"),
    ("editbool", "checked", True),
    ("editenum", "value", "2"),
    ("editobject", "value", "Anna Berg"),
    ("editobject", "data-value", "JUX.1.2000.1.200"),
    ("queryterm", "input", "4.5"),
    ("editdatetime", "input", "15.01.2024"),
    ("edittime", "value", "09:30:00"),
    ("timespan", "text", "1 Days 2 Hours 3 Minutes 4 Seconds "),
    ("timestamp", "input", "08:30:00"),
    ("phonecontrol", "input", "53410"),
    ("viewfile", "text", "report.pdf"),
]


def check_fields(browser):
    """Each value field shows its text or holds its value; an object's text is no link."""
    shown = browser.evaluate("""Array.from(document.querySelectorAll('#ovtdemo [data-element]'))
        .map(e => [e.getAttribute('data-element'), e.textContent, e.value === undefined ?
          null : e.value, !!e.checked, e.getAttribute('data-value'),
          Array.from(e.querySelectorAll('input')).map(i => i.value)])""")
    for element, kind, value in FIXTURE_FIELDS:
        def holds(field):
            name, text, current, checked, address, inputs = field
            if name != element:
                return False
            return {"text": text, "value": current, "checked": checked, "data-value": address,
                    "input": value if value in inputs else None}[kind] == value
        check(any(holds(field) for field in shown),
              "the page shows no %s with %s %r: %s" % (element, kind, value, shown))
    check(browser.evaluate("document.querySelectorAll('#ovtdemo [data-element] a').length === 0"),
          "a field's text is a link")
    options = browser.evaluate("""Array.from(document.querySelectorAll(
        '#ovtdemo select[data-element="editenum"] option')).map(o => o.textContent)""")
    check(options == ["", "Draft", "Final"], "the enumeration offers %r" % options)


# The value controls of their own kinds on the fixture's page: element and
# the text it shows (or the value it holds).
FIXTURE_VALUE_CONTROLS = [
    ("currencycontrol", "text", "EUR12.50USD13.50"),
    ("viewrefcurrency", "text", "USD13.50"),
    ("viewlanguageentry", "text", "English: Welcome note"),
    ("viewlanguageentry", "text", "German: Willkommensnotiz"),
    ("edittext", "value", "intro\ndemo"),
    ("passwordedit", "value", "*****"),
    ("readurlnav", "text", "Demo site"),
    ("readurlnav", "text", "javascript:alert(1)"),
    ("editurlnav", "value", "https://example.org/demo"),
    ("pdflink", "text", "report.pdf"),
    ("rating", "value", 0.8),
    ("progress", "text", "3 / 10Read 1 fileSkipped <old> & broken entry"),
]


def check_value_controls(browser):
    """Each value control shows its value; a script address is no link, a user's HTML no image."""
    shown = browser.evaluate("""Array.from(document.querySelectorAll('#ovtdemo [data-element]'))
        .map(e => [e.getAttribute('data-element'), e.textContent,
                   e.value === undefined ? null : e.value])""")
    for element, kind, value in FIXTURE_VALUE_CONTROLS:
        found = [field for field in shown if field[0] == element and
                 (field[1] if kind == "text" else field[2]) == value]
        check(found, "the page shows no %s with %s %r: %s" % (
            element, kind, value, [f for f in shown if f[0] == element]))
    check(browser.evaluate("""document.querySelector(
        '#ovtdemo a[data-element="readurlnav"]').getAttribute('href')""") ==
          "https://example.org/demo", "the web address is no link")
    check(browser.evaluate("""Array.from(document.querySelectorAll('#ovtdemo a'))
        .every(a => !/^javascript:/i.test(a.getAttribute('href') || ''))"""),
          "a script address became a link")
    check(browser.evaluate("document.querySelectorAll('#ovtdemo img').length") == 0,
          "a user's HTML text made an image")
    check(browser.evaluate("""document.querySelector('#ovtdemo [data-element="viewtext"]')
        .textContent""") == "First lineSecond  line", "the HTML text shows otherwise")
    rows = browser.evaluate("""Array.from(document.querySelectorAll(
        '#ovtdemo [data-element="editlanguageentry"]')).map(e => [e.getAttribute('lang'),
          e.textContent, Array.from(e.querySelectorAll('input')).map(i => i.value)])""")
    check(rows == [["de", "German: ", ["Willkommensnotiz"]], ["en", "English: ", ["Welcome note"]]],
          "the multilingual name's inputs are %r" % rows)
    check(browser.evaluate("""document.querySelector(
        '#ovtdemo [data-element="passwordedit"]').type""") == "password",
          "the password input shows its text")
    check(browser.evaluate("""Array.from(document.querySelectorAll(
        '#ovtdemo .ovt-progress-info *')).every(e => e.localName === 'br')"""),
          "the progress information holds elements besides br")


def check_posted_form(browser, base, posted):
    """The fixture's form, typed into and answered by its branch: the post holds "p1",
    the typed texts under their fields' names, the focus as "p2", an empty "p3" and the
    state parts as "s1" to "s5", nothing else; the answer shows the DocError of a field
    in that field's entry, below its input, and the DocError of no field on top."""
    browser.open(with_argument(base + START_PATH, FORM_QUERY), "the form is rendered")
    for field, text in FORM_TYPED.items():
        browser.type_into("#ovtdemo [name='f%s']" % field, text)
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.click("#ovtdemo button.ovt-branch")
    browser.wait_for(RENDERED, "the form's answer is shown")
    browser.settle()
    with open(os.path.join(TESTDATA, "fixture", "form.json")) as file:
        form = json.load(file)
    expected = [("f" + field, text) for field, text in FORM_TYPED.items()]
    expected += [("s%d" % part, form["p$state%d" % part]) for part in range(1, 6)]
    expected += [("p1", "0"), ("p2", "0_1"), ("p3", "")]
    check(len(posted) == 1, "the form was posted %d times" % len(posted))
    check(sorted(posted[0]) == sorted(expected),
          "the form posted %r, not %r" % (posted[0], expected))
    placed = browser.evaluate("""Array.from(document.querySelectorAll('#ovtdemo .ovt-docerror'))
        .map(e => [e.textContent, e.parentElement.getAttribute('data-ident'),
                   e === document.getElementById('ovtdemo').firstElementChild,
                   !!(e.compareDocumentPosition(e.parentElement.querySelector('input') || e) &
                      Node.DOCUMENT_POSITION_PRECEDING)])""")
    check(placed == [[FORM_PAGE_ERROR, None, True, False], [FORM_FIELD_ERROR, "0_1", False, True]],
          "the DocErrors are placed as %r" % placed)
    shown = browser.evaluate("""Array.from(document.querySelectorAll('#ovtdemo input'))
        .map(i => [i.name, i.value])""")
    check(shown == [["f" + field, text] for field, text in FORM_TYPED.items()],
          "the answer shows the inputs %r" % shown)


# What the fixture's list shows: its head, its rows (group heads and data),
# which rows are ticked and marked, and its navigation.
LIST_SHOWN = """(() => {
    const list = document.querySelector('#ovtdemo .ovt-list');
    const text = e => e.innerText.split(/\\s+/).join(' ').trim();
    return {
      head: Array.from(list.querySelectorAll('th')).map(text),
      sorted: Array.from(list.querySelectorAll('th[aria-sort]')).map(
        th => th.getAttribute('aria-sort')),
      rows: Array.from(list.querySelectorAll('tbody tr')).map(text),
      ticked: Array.from(list.querySelectorAll('tbody tr')).map(tr => {
        const tick = tr.querySelector('input.ovt-list-select');
        return tick ? [tick.checked, tr.classList.contains('ovt-list-selected')] : null; }),
      cells: Array.from(list.querySelectorAll('[data-element]')).map(
        e => e.getAttribute('data-element')),
      branches: Array.from(list.querySelectorAll('button.ovt-branch')).map(text),
      navigation: text(document.querySelector('#ovtdemo .ovt-list-rows')),
      pages: Array.from(document.querySelectorAll('#ovtdemo .ovt-list-page')).map(
        b => [b.textContent, b.hasAttribute('aria-current'), b.disabled])};
  })()"""
LIST_EXPECTED = {
    "head": ["", "Title \u25b2", "Created", "Author", "State \u25bc"],
    "sorted": ["ascending", "descending"],
    "rows": ["State: Final (2)", "Quarterly report 12Open 12.12.2023 10:00:00 Bob Stein Final",
             "Quarterly report 13 13.01.2024 10:00:00 Anna Berg Final", "State: Draft (1)",
             "Quarterly report 11 11.11.2023 10:00:00 Anna Berg Draft"],
    "ticked": [None, [False, False], [True, True], None, [False, False]],
    "cells": ["viewstring", "viewobject", "viewstring"] * 3,
    "branches": ["Open"],
    "navigation": "24 reports 11\u201320 / 24",
    "pages": [["1", False, False], ["2", True, False], ["3", False, False]],
}


def check_list_answer(browser, base, posted):
    """The fixture's list answer drawn as a table; the first row ticked and the
    view's branch clicked post the ticked rows (source rows, as "idx" names
    them) as "l0_0" with the list as the focus."""
    browser.open(with_argument(base + START_PATH, LIST_QUERY), "the list is rendered")
    shown = browser.evaluate(LIST_SHOWN)
    for key, expected in LIST_EXPECTED.items():
        check(shown[key] == expected, "the list's %s are %r, not %r" % (key, shown[key], expected))
    browser.click("#ovtdemo .ovt-list tbody tr:nth-child(2) input.ovt-list-select")
    check(browser.evaluate("""document.querySelector(
        '#ovtdemo .ovt-list tbody tr:nth-child(2)').classList.contains('ovt-list-selected')"""),
          "a ticked row is not marked")
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    del posted[:]
    browser.click("#ovtdemo .ovt-docbody > button.ovt-branch")
    browser.wait_for(RENDERED, "the list's answer is shown")
    check(len(posted) == 1, "the list was posted %d times" % len(posted))
    fields = dict(posted[0])
    check((fields.get("l0_0"), fields.get("p2"), fields.get("p1")) == ("11;12", "0_0", "0"),
          "the list posted %r" % posted[0])
    check_menu_callbacks(browser, posted)


def open_column_menu(browser):
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.click("#ovtdemo th[data-column=title]")
    browser.wait_for(RENDERED, "the column menu is shown")
    check(browser.evaluate("!!document.querySelector('#ovtmenu')"), "no menu was opened")


def check_menu_callbacks(browser, posted):
    """A head's click asks for its column menu ("COLMENU" with the head's
    fields, the list as the focus); of the menu's script callbacks only the
    call of the client's own function with literal arguments runs."""
    del posted[:]
    open_column_menu(browser)
    fields = dict(posted[0])
    check((fields.get("p1"), fields.get("p2"), fields.get("p3"))
          == ("5001", "0_0", "COLMENU:title|false|false|false|false|0|false"),
          "the head posted %r" % posted[0])
    for text in ["Script", "Joined", "Nested", "Foreign", "Inherited"]:
        if text != "Script":
            open_column_menu(browser)
        browser.evaluate("""Array.from(document.querySelectorAll('#ovtmenu button')).find(
            b => b.textContent === %s).click(), true""" % json.dumps(text))
        ran = browser.evaluate("[window.ovtRan === undefined, "
                               "!document.querySelector('#ovtdemo .ovt-list-filter'), "
                               "!!document.querySelector('#ovtdemo .ovt-list')]")
        check(ran == [True, True, True], "the callback %s ran: %r" % (text, ran))
    open_column_menu(browser)
    browser.evaluate("""Array.from(document.querySelectorAll('#ovtmenu button')).find(
        b => b.textContent === 'Filter').click(), true""")
    check(browser.evaluate("!!document.querySelector('#ovtdemo .ovt-list-filter')"),
          "the client's own filter did not run")


# What the fixture's tree, thumbnails and info list show, by selector in
# page order: marks by node state, headers and group names as text, the
# descriptions' escaped markup as text between breaks.
VALUES_SHOWN = {
    ".ovt-tree-node > .ovt-tree-mark": ["\u25be", "\u00b7", "\u25be", "\u25b8", "\u00b7",
                                        "\u25b8", "\u25b8"],
    ".ovt-tree-header": ["Shelves", "Drafts", "Archive", "2023", "2024 <new> & more", "Letters"],
    ".ovt-tree-group": ["2019 \u2013 2022"],
    ".ovt-thumb": ["Report 1\n1", "Report <2> & co\n3"],
    ".ovt-info-title": ["Opening hours", "New reports"],
    ".ovt-info-description": [
        "Open on weekdays.\nClosed on holidays.\n<script>alert(1)</script> & <b>not bold</b>",
        "The reports of 2024 are in."],
    ".ovt-info-details": ["Weekdays 9 to 17", "Saturday 10 to 14\nby appointment"],
}


def check_value_lists(browser, base):
    """The fixture's tree, thumbnails and info list drawn from their elements;
    the descriptions' markup gives breaks and text, no element of its own."""
    browser.open(with_argument(base + START_PATH, VALUES_QUERY), "the value lists are rendered")
    for selector, expected in VALUES_SHOWN.items():
        shown = browser.evaluate("""Array.from(document.querySelectorAll('#ovtdemo %s'))
            .map(e => e.innerText.split(/[ \\t]+/).join(' ').trim())""" % selector)
        check(shown == expected, "%s shows %r, not %r" % (selector, shown, expected))
    elements = browser.evaluate("""Array.from(document.querySelectorAll(
        '#ovtdemo .ovt-info-description *, #ovtdemo .ovt-info-details-text *'))
        .map(e => e.localName)""")
    check(set(elements) == {"br"}, "the descriptions hold %r" % elements)
    check(browser.evaluate("document.querySelectorAll('#ovtdemo img').length") == 0,
          "an icon was loaded")


# What the fixture's page of tabs shows: each tab's label, whether it is
# selected and whether it is disabled (a header without reference); the
# "Actions" buttons; the menu's entries (text, role, checked), separators
# and sub-menu titles.
TABS_SHOWN = """(() => ({
    tabs: Array.from(document.querySelectorAll('#ovtdemo .ovt-tab')).map(
      t => [t.textContent, t.getAttribute('aria-selected'), t.disabled]),
    actions: Array.from(document.querySelectorAll('#ovtdemo .ovt-actions')).map(
      b => b.textContent),
    text: document.querySelector('#ovtdemo .ovt-rawtext').textContent}))()"""
MENU_SHOWN = """(() => ({
    entries: Array.from(document.querySelectorAll('#ovtmenu button')).map(
      b => [b.textContent, b.getAttribute('role'), b.getAttribute('aria-checked')]),
    separators: document.querySelectorAll('#ovtmenu [role=separator]').length,
    titles: Array.from(document.querySelectorAll('#ovtmenu .ovt-menu-title')).map(
      t => t.textContent)}))()"""


def open_page_menu(browser):
    browser.click("#ovtdemo .ovt-actions")
    check(browser.evaluate("!!document.querySelector('#ovtmenu')"), "no page menu was opened")
    return browser.evaluate(MENU_SHOWN)


def rendered_after(browser, act, what):
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    act()
    browser.wait_for(RENDERED, what)


def check_page_tabs(browser, base, posted, asked):
    """The fixture's page headers drawn as tabs (the open one selected, its
    menu the "Actions" button); the menu lists its entries, runs no callback
    text, and an entry naming an application asks it ("ax", "xhr=1"), whose
    empty answer asks the page anew; another tab posts the page's "CHANGETAB"
    with the state parts and no focus, and its answer shows that tab open;
    the page asked anew from that tab opens it again."""
    browser.open(with_argument(base + START_PATH, TABS_QUERY), "the tabs are rendered")
    shown = browser.evaluate(TABS_SHOWN)
    check(shown == {"tabs": [["Overview", "true", False], ["details", "false", False],
                             ["3", "false", True]],
                    "actions": ["Actions"], "text": "The overview."},
          "the tabs show %r" % shown)
    menu = open_page_menu(browser)
    check(menu == {"entries": [["Mark as read", "menuitem", None],
                               ["Pinned", "menuitemcheckbox", "true"],
                               ["Count the visits", "menuitem", None],
                               ["Script", "menuitem", None]],
                   "separators": 1, "titles": ["More"]}, "the page menu shows %r" % menu)
    browser.evaluate("""Array.from(document.querySelectorAll('#ovtmenu button')).find(
        b => b.textContent === 'Script').click(), true""")
    check(browser.evaluate("window.ovtRan === undefined && !document.querySelector('#ovtmenu')"),
          "the page menu's callback text ran, or its menu stayed open")
    open_page_menu(browser)
    del asked[:]
    rendered_after(browser, lambda: browser.evaluate(
        """Array.from(document.querySelectorAll('#ovtmenu button')).find(
        b => b.textContent === 'Mark as read').click(), true"""), "the page asked anew is shown")
    check(asked == [TABS_APPLICATION + "&xhr=1", TABS_QUERY + "&xhr=1"],
          "the menu's application asked %r" % asked)
    del posted[:]
    rendered_after(browser, lambda: browser.click("#ovtdemo .ovt-tab:nth-child(2)"),
                   "the tab's answer is shown")
    with open(TABS_PAGE) as file:
        page = json.load(file)
    expected = [("s%d" % part, page["p$state%d" % part]) for part in range(1, 6)]
    expected += [("p1", "5001"), ("p2", ""), ("p3", "CHANGETAB:FIXTURE@1.3000:details")]
    check(posted == [expected], "the tab posted %r" % posted)
    shown = browser.evaluate(TABS_SHOWN)
    check(shown == {"tabs": [["Overview", "false", False], ["details", "true", False],
                             ["3", "false", True]],
                    "actions": ["Actions"], "text": "The details: 1"},
          "the tab's answer shows %r" % shown)
    # The view kept its page: the next tab change posts the same state parts.
    rendered_after(browser, lambda: browser.click("#ovtdemo .ovt-tab:nth-child(1)"),
                   "the first tab's answer is shown")
    check(posted[1:] == [expected[:-1] + [("p3", "CHANGETAB:FIXTURE@1.3000:overview")]],
          "the tab back posted %r" % posted[1:])
    # On another tab than the first, the page asked anew opens that tab again.
    del posted[:], asked[:]
    rendered_after(browser, lambda: browser.evaluate("""(() => {
        document.querySelector('#ovtdemo .ovt-actions').click();
        document.querySelector('#ovtmenu button').click(); return true; })()"""),
                   "the page asked anew is shown on its tab")
    check(asked == [TABS_APPLICATION + "&xhr=1", TABS_QUERY + "&xhr=1"] and posted == [expected],
          "the page asked anew asked %r and posted %r" % (asked, posted))
    check(browser.evaluate(TABS_SHOWN)["text"] == "The details: 1",
          "the page asked anew is not shown on its tab")


WIDGETS_SHOWN = """Array.from(document.querySelectorAll('#ovtdemo .ovt-widget')).map(w => [
  w.querySelector('h3').textContent,
  Array.from(w.querySelectorAll('button.ovt-widget-submenu')).map(b => b.textContent)])"""
WIDGET_MENU = """Array.from(document.querySelectorAll('#ovtdemo .ovt-widget')[%d].querySelectorAll(
  '.ovt-widget-menu[data-ident=%s] li')).map(li => [li.textContent,
  li.getAttribute('aria-current') === 'true'])"""


def widget_menu(browser, widget, ident):
    """Opens the sub-menu `ident` of the widget at `widget`; its entries with
    their marks."""
    browser.evaluate("""document.querySelectorAll('#ovtdemo .ovt-widget')[%d].querySelector(
        'button[data-ident=%s]').click(), true""" % (widget, ident))
    browser.wait_for("""!!document.querySelectorAll('#ovtdemo .ovt-widget')[%d].querySelector(
        '.ovt-widget-menu[data-ident=%s]')""" % (widget, ident), "the sub-menu " + ident)
    return browser.evaluate(WIDGET_MENU % (widget, ident))


def check_widget_menus(browser, base, called):
    """The fixture's dashboard draws a widget per Widget with its sub-menus;
    the second widget's "VIEW" and "MOVEBEFORE" are each asked by one direct
    call naming the widget, its view and the dashboard's widgets in order,
    and list the answer's entries with the checked one marked."""
    browser.open(with_argument(base + START_PATH, WIDGETS_QUERY), "the dashboard is rendered")
    shown = browser.evaluate(WIDGETS_SHOWN)
    check(shown == [[title, ["View", "Move before"]] for title in ("Inbox", "Reports", "Calendar")],
          "the dashboard shows %r" % shown)
    del called[:]
    view = widget_menu(browser, 1, "VIEW")
    check(view == [["Compact", False], ["Normal", True], ["Large", False]],
          "the view sub-menu shows %r" % view)
    move = widget_menu(browser, 1, "MOVEBEFORE")
    check(move == [["Inbox", False], ["Calendar", True]], "the move sub-menu shows %r" % move)
    widgets = ["JUX.1.3000.1.801", "JUX.1.3000.1.802", "JUX.1.3000.1.803"]
    check(called == [{"ident": ident, "obj": widgets[1], "size": 2, "allobjects": widgets}
                     for ident in ("VIEW", "MOVEBEFORE")],
          "the sub-menus asked %r" % called)


def shown_read_count(browser):
    return browser.evaluate("document.querySelector('#ovtdemo .ovt-rawtext').textContent")


def check_read_count(browser):
    """The demo's "Details" tab shows the read count, one higher once the
    "Actions" menu's "Mark as read" ran (the page asked anew opens on that
    tab again)."""
    rendered_after(browser, lambda: browser.click("#ovtdemo .ovt-tab:nth-child(2)"),
                   "the details tab is shown")
    before = shown_read_count(browser)
    open_page_menu(browser)
    rendered_after(browser, lambda: browser.evaluate(
        """Array.from(document.querySelectorAll('#ovtmenu button')).find(
        b => b.textContent === 'Mark as read').click(), true"""), "the page asked anew is shown")
    after = shown_read_count(browser)
    check(before.isdigit() and after == str(int(before) + 1),
          "the read count went from %r to %r" % (before, after))


def shown_markup(browser):
    return browser.evaluate("document.getElementById('ovtdemo').innerHTML")


def check_hidden_frame(browser, url, shown_before, markup_before):
    frame_url = with_argument(url, "xhr=2")
    browser.evaluate("""(() => {
        document.documentElement.removeAttribute('data-ovt-rendered');
        document.getElementById('ovtdemo').textContent = '';
        const frame = document.createElement('iframe');
        frame.hidden = true;
        frame.src = %s;
        document.body.appendChild(frame);
        return true; })()""" % json.dumps(frame_url))
    browser.wait_for(RENDERED, "the hidden frame's data is shown")
    browser.settle()
    shown = " ".join(browser.evaluate("document.getElementById('ovtdemo').innerText").split())
    check(shown == shown_before, "the xhr=2 answer shows %r, xhr=1 showed %r"
          % (shown, shown_before))
    markup = shown_markup(browser)
    check(markup == markup_before, "the xhr=2 answer renders %r, xhr=1 rendered %r"
          % (markup, markup_before))


def demo_ready(url):
    """Whether the start view's data holds raw text."""
    status, _, body = fetch(with_argument(url, "xhr=1"))
    try:
        return status == 200 and "rawtext" in element_names(json.loads(body))
    except ValueError:
        return False


def run(base, expected, reference, keep, renew, work, policy, stored_text=False, posted=None,
        asked=None, called=None):
    url = base + (DEMO_START if expected == "demo" else START_PATH)
    if expected == "demo":
        check(demo_ready(url), "the demo's start view answers no RawText")
    check_start_page(url, policy)
    browser = Browser(work)
    try:
        browser.watch()
        browser.open(url, "the page is rendered")
        texts = check_data_answers(browser)
        shown = check_shown(browser, texts)
        markup = shown_markup(browser)
        if expected == "fixture":
            check_fixture_lists(browser)
            check_fields(browser)
            check_value_controls(browser)
        if reference:
            check_screenshot(browser, reference, keep, renew)
        check_hidden_frame(browser, url, shown, markup)
        check_data_answers(browser)
        if stored_text:
            check_stored_text(browser)
        elif expected == "demo":
            check_read_count(browser)
        if expected == "fixture":
            check_posted_form(browser, base, posted)
            check_list_answer(browser, base, posted)
            check_value_lists(browser, base)
            check_page_tabs(browser, base, posted, asked)
            check_widget_menus(browser, base, called)
        check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--host", help="the ovthost program")
    parser.add_argument("--fixture", action="store_true", help="serve hand-written pages")
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "ovt-firstpage"),
                        help="where a failed comparison keeps its pictures")
    parser.add_argument("--renew", action="store_true", help="renew the reference screenshot")
    parser.add_argument("--stored-text", action="store_true",
                        help="the demo with a stored text that ends scripts")
    args = parser.parse_args()
    if bool(args.host) == args.fixture:
        parser.error("give either --host or --fixture")
    if args.stored_text and (args.fixture or args.renew):
        parser.error("--stored-text runs on --host and has no reference to renew")

    work = tempfile.mkdtemp(prefix="ovt-firstpage-")
    host = server = None
    try:
        policy = demo_policy()
        if args.fixture:
            server, base = start_fixture(args.source, policy)
            expected, reference = "fixture", os.path.join(TESTDATA, "fixturepage.png")
        elif args.stored_text:
            model = stored_text_model(args.source, work, args.host)
            host, base = start_host(args.host, args.source, work, model)
            expected, reference = "demo", None
        else:
            host, base = start_host(args.host, args.source, work)
            expected, reference = "demo", os.path.join(TESTDATA, "firstpage.png")
        run(base, expected, reference, args.keep, args.renew, work, policy, args.stored_text,
            server.RequestHandlerClass.posted if server else None,
            server.RequestHandlerClass.asked if server else None,
            server.RequestHandlerClass.called if server else None)
    except Failure as why:
        print("FAIL: %s" % why)
        return 1
    finally:
        if server:
            server.shutdown()
        if host:
            stop_host(host)
        shutil.rmtree(work, ignore_errors=True)
    print("ok")
    return 0


def demo_policy():
    """The Content-Security-Policy the engine sends for the demo's settings."""
    with open(os.path.join(TESTDATA, "fixture", "policy.txt")) as file:
        return file.read().strip()


if __name__ == "__main__":
    sys.exit(main())
