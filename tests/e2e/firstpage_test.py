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
page, renders the same content through zirkctl.switchResponse. The fixture's
page also holds a hand-written FlatList, BaseList and List, whose rows,
labels and cells it must show (FIXTURE_LISTS), and checks that each value
field of the page shows its text or holds its value (FIXTURE_FIELDS).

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
import functools
import http.server
import io
import json
import mimetypes
import os
import re
import shutil
import signal
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

import html5lib
import websocket
from PIL import Image, ImageChops

START_PATH = "/ovt"
# The demo's first page: its front application, whose view shows an article.
DEMO_START = START_PATH + "?ax=JUX.1.2000.1.150"
WIDTH, HEIGHT = 1024, 768
LEVELS, SHARE = 16, 0.01
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TIMEOUT = 30.0
# What the client and the engine show for a page whose state cannot be
# continued.
RESTORE_MESSAGE = "The page cannot be continued: its state cannot be restored; please reload it"
HERE = os.path.dirname(os.path.abspath(__file__))
TESTDATA = os.path.join(HERE, "testdata")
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
RENDERED = ("!!document.documentElement && "
            "document.documentElement.getAttribute('data-ovt-rendered') === 'true'")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- the servers ----------------------------------------------------------


def start_host(host, source, work, model=None):
    """ovthost on the demo's settings, on a free port; (process, base URL)."""
    server_dir = os.path.join(work, "server")
    os.mkdir(server_dir, 0o700)
    environment = dict(os.environ, OVT_TEMP_DIR=os.path.join(work, "ovt"))
    extra = ["--model", model] if model else []
    process = subprocess.Popen(
        [host, "--config", os.path.join(source, "platform/host/demo.conf"), "--port", "0",
         "--server-dir", server_dir, "--client-dir", os.path.join(source, "model/client")]
        + extra, cwd=source, env=environment, stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    found = re.search(r"listening on (http://\S+)", line)
    if not found:
        process.kill()
        raise Failure("ovthost did not start: %r" % line)
    return process, found.group(1)


def stop_host(process):
    """Ends an ovthost of start_host: SIGTERM, SIGKILL once TIMEOUT has passed."""
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()


def demo_host_arguments(description):
    """The arguments of a browser test against ovthost: --host and --source."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--host", required=True, help="the ovthost program")
    parser.add_argument("--source", required=True, help="the source tree")
    return parser


def run_on_demo_host(host, source, prefix, body):
    """body(base URL, work folder) against ovthost on the demo's settings in a
    work folder of its own; prints the outcome, answers the exit code."""
    work = tempfile.mkdtemp(prefix=prefix)
    process = None
    try:
        process, base = start_host(host, source, work)
        body(base, work)
    except Failure as why:
        print("FAIL: %s" % why)
        return 1
    finally:
        if process:
            stop_host(process)
        shutil.rmtree(work, ignore_errors=True)
    print("ok")
    return 0


def stored_text_model(source, work):
    """A copy of the demo model whose article holds STORED_TEXT; its path."""
    with open(os.path.join(source, "model/demo.json")) as file:
        model = json.load(file)
    for item in model["objects"]:
        if item["address"] == FRONT_ARTICLE:
            item["values"]["OVTDEMO:headline"] = (
                "Headline " + PROBES + " " + STORED_TEXT + " end")
            item["values"]["OVTDEMO:summary"] = (
                '<p id="<%sys_id%>_note">Raw ' + STORED_TEXT + " text</p>")
    path = os.path.join(work, "storedtext.json")
    with open(path, "w") as file:
        json.dump(model, file)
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
            data = read(os.path.join(fixture, "page.json"))
            if "xhr=1" in query.split("&"):
                self.answer(200, "application/json; charset=utf-8", data)
            elif "xhr=2" in query.split("&"):
                self.answer(200, "text/html; charset=utf-8", hidden_frame(data))
            else:
                self.answer(200, "text/html; charset=utf-8",
                            read(os.path.join(fixture, "startpage.html")))
            return
        for prefix, folder in (("/tmp/", ""), ("/graphics/", "graphics/")):
            if path.startswith(prefix) and ".." not in path:
                file = os.path.join(self.source, "model/client", folder + path[len(prefix):])
                if os.path.isfile(file):
                    kind = mimetypes.guess_type(file)[0] or "application/octet-stream"
                    self.answer(200, kind, read(file), policy=False)
                    return
        self.answer(404, "text/plain", b"not found\n")


def hidden_frame(data):
    return (b'<html><head><meta http-equiv="Content-Type" content="text/html; charset=UTF-8" />'
            b'</head><body><script type="text/javascript">//<![CDATA[\n' +
            CLIENT_DATA_PREFIX.encode() + data.strip().replace(b"</", b"<\\/") +
            b");\n//]]></script></body></html>")


def start_fixture(source, policy):
    handler = type("Handler", (FixtureHandler,), {"source": source, "policy": policy})
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d" % server.server_address[1]


def read(path):
    with open(path, "rb") as file:
        return file.read()


def with_argument(url, argument):
    return url + ("&" if "?" in url else "?") + argument


def fetch(url):
    try:
        with urllib.request.urlopen(url, timeout=TIMEOUT) as answer:
            return answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, error.read()


# --- the browser ----------------------------------------------------------


class Browser:
    """Headless chromium and one page of it, spoken to over its DevTools socket."""

    def __init__(self, work):
        # The page's font, so that screenshots are alike on every machine.
        check(os.path.exists(FONT), "no %s: install fonts-dejavu-core" % FONT)
        profile = os.path.join(work, "profile")
        self.process = subprocess.Popen(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu",
             "--window-size=%d,%d" % (WIDTH, HEIGHT), "--hide-scrollbars",
             "--force-device-scale-factor=1", "--force-color-profile=srgb",
             "--font-render-hinting=none", "--disable-lcd-text", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "--mute-audio",
             "--remote-debugging-port=0", "--user-data-dir=" + profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + TIMEOUT
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            check(time.time() < deadline and self.process.poll() is None,
                  "chromium did not start")
            time.sleep(0.1)
        port = read(port_file).decode().split("\n")[0]
        targets = json.loads(fetch("http://127.0.0.1:%s/json/list" % port)[2])
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=TIMEOUT,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.kill()
            self.process.wait()

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        check("exceptionDetails" not in result,
              "script failed: %s: %s" % (expression, result.get("exceptionDetails")))
        return result["result"].get("value")

    def wait_for(self, expression, what):
        """Waits until `expression` is true; fails at once when the page goes wrong."""
        deadline = time.time() + TIMEOUT
        while not self.evaluate(expression):
            check_no_problems(self.events)
            check(time.time() < deadline, "timed out waiting until " + what)
            time.sleep(0.1)

    def settle(self):
        """Waits until every request the page made has ended."""
        deadline = time.time() + TIMEOUT
        while True:
            self.call("Runtime.evaluate", expression="0")
            if not Network(self.events).pending():
                return
            check(time.time() < deadline, "requests still running: %s"
                  % Network(self.events).pending())
            time.sleep(0.2)


class Network:
    """What the page's requests came to, from the events seen."""

    def __init__(self, events):
        self.urls, self.statuses, self.ended, self.failed = {}, {}, set(), {}
        for event in events:
            params = event.get("params", {})
            kind = event["method"]
            request = params.get("requestId")
            if kind == "Network.requestWillBeSent":
                self.urls[request] = params["request"]["url"]
            elif kind == "Network.responseReceived":
                self.statuses[request] = params["response"]["status"]
            elif kind == "Network.loadingFinished":
                self.ended.add(request)
            elif kind == "Network.loadingFailed":
                self.ended.add(request)
                self.failed[request] = params.get("errorText", "failed")

    def pending(self):
        return [url for request, url in self.urls.items()
                if request not in self.ended and not url.startswith("data:")]

    def data_answers(self):
        return [(request, url) for request, url in self.urls.items()
                if re.search(r"[?&]xhr=[12](&|$)", url) and request in self.ended]


def problems(events):
    """Console errors, uncaught exceptions, failed loads and error statuses."""
    found = []
    for event in events:
        params = event.get("params", {})
        kind = event["method"]
        if kind == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            found.append("uncaught: %s" % details.get("exception", {}).get(
                "description", details.get("text")))
        elif kind == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
            found.append("console: %s" % " ".join(
                str(a.get("value", a.get("description"))) for a in params["args"]))
        elif kind == "Log.entryAdded" and params["entry"]["level"] == "error":
            found.append("log: %s" % params["entry"]["text"])
    network = Network(events)
    for request, error in network.failed.items():
        found.append("failed load: %s (%s)" % (network.urls.get(request), error))
    for request, status in network.statuses.items():
        if status >= 400:
            found.append("status %d: %s" % (status, network.urls.get(request)))
    return found


def check_no_problems(events):
    found = problems(events)
    check(not found, "the page went wrong:\n  " + "\n  ".join(found))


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
    ".ovt-list th": ["Name", "Size"],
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
    check(browser.evaluate("""document.querySelector(
        '#ovtdemo [data-element="passwordedit"]').type""") == "password",
          "the password input shows its text")
    check(browser.evaluate("""Array.from(document.querySelectorAll(
        '#ovtdemo .ovt-progress-info *')).every(e => e.localName === 'br')"""),
          "the progress information holds elements besides br")


def check_screenshot(browser, reference, keep, renew):
    shot = browser.call("Page.captureScreenshot", format="png")
    actual = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
    check(actual.size == (WIDTH, HEIGHT), "the screenshot is %sx%s" % actual.size)
    if renew:
        actual.save(reference)
        print("renewed %s" % reference)
        return
    check(os.path.exists(reference), "no reference %s: run with --renew" % reference)
    expected = Image.open(reference).convert("RGB")
    difference = ImageChops.difference(actual, expected)
    # A pixel differs when any of its channels does.
    mask = functools.reduce(ImageChops.lighter, [
        band.point(lambda level: 255 if level > LEVELS else 0) for band in difference.split()])
    different = sum(1 for level in mask.getdata() if level)
    if different > SHARE * WIDTH * HEIGHT:
        os.makedirs(keep, exist_ok=True)
        name = os.path.splitext(os.path.basename(reference))[0]
        actual.save(os.path.join(keep, name + "-actual.png"))
        mask.save(os.path.join(keep, name + "-diff.png"))
        raise Failure("%d pixels differ from %s by more than %d levels; see %s"
                      % (different, reference, LEVELS, keep))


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


def run(base, expected, reference, keep, renew, work, policy, stored_text=False):
    url = base + (DEMO_START if expected == "demo" else START_PATH)
    if expected == "demo":
        check(demo_ready(url), "the demo's start view answers no RawText")
    check_start_page(url, policy)
    browser = Browser(work)
    try:
        for domain in ("Runtime", "Log", "Network", "Page"):
            browser.call(domain + ".enable")
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                     deviceScaleFactor=1, mobile=False)
        browser.call("Page.navigate", url=url)
        browser.wait_for(RENDERED, "the page is rendered")
        browser.settle()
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
            model = stored_text_model(args.source, work)
            host, base = start_host(args.host, args.source, work, model)
            expected, reference = "demo", None
        else:
            host, base = start_host(args.host, args.source, work)
            expected, reference = "demo", os.path.join(TESTDATA, "firstpage.png")
        run(base, expected, reference, args.keep, args.renew, work, policy, args.stored_text)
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
