#!/usr/bin/python3
"""Headless chromium over the DevTools protocol, for the browser tests.

Starts ovthost on the demo's settings in a work folder of its own, once it
has the demo's client files prepared (start_host, run_on_demo_host), and
chromium with one page (Browser): its
calls, script evaluation, a user's clicks and typing, waits that fail at once
when the page goes wrong, and the settling of its requests. Network reads what the page's requests
came to from the events seen; problems lists console errors, uncaught
exceptions, failed loads and error statuses; check_screenshot compares a
screenshot with a reference (at most SHARE of the pixels more than LEVELS
apart; a failure keeps the screenshot and the difference). A failed check
raises Failure.

    browser = devtools.Browser(work)
    browser.watch()
    browser.open(url, "the page is rendered")
    devtools.check_no_problems(browser.events)
"""

import argparse
import base64
import functools
import io
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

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
# True once the demo client has rendered what it was given.
RENDERED = ("!!document.documentElement && "
            "document.documentElement.getAttribute('data-ovt-rendered') === 'true'")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)



# --- ovthost ----------------------------------------------------------------


def start_host(host, source, work, model=None, args=()):
    """ovthost on the demo's settings and `args`, on a free port; (process,
    base URL)."""
    server_dir = os.path.join(work, "server")
    os.mkdir(server_dir, 0o700)
    environment = dict(os.environ, OVT_TEMP_DIR=os.path.join(work, "ovt"))
    extra = (["--model", model] if model else []) + list(args)
    process = subprocess.Popen(
        [host, "--config", os.path.join(source, "platform/host/demo.conf"), "--port", "0",
         "--server-dir", server_dir]
        + extra, cwd=source, env=environment, stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    found = re.search(r"listening on (http://\S+)", line)
    if not found:
        process.kill()
        raise Failure("ovthost did not start: %r" % line)
    try:
        wait_for_client_files(found.group(1))
    except Failure:
        process.kill()
        raise
    return process, found.group(1)


# The client files ovthost has the engine prepare once it listens: the
# dispatcher's combined script first, the client library's language files
# last.
PREPARED_FILES = ("/tmp/y/ovtscript.js", "/tmp/lib/demomenus_en.js", "/tmp/lib/demomenus_de.js")


def wait_for_client_files(base):
    """Returns once every file of PREPARED_FILES answers; fails after TIMEOUT."""
    deadline = time.monotonic() + TIMEOUT
    for path in PREPARED_FILES:
        while fetch(base + path)[0] != 200:
            check(time.monotonic() < deadline, "ovthost prepared no %s" % path)
            time.sleep(0.05)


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


def screenshot_test_arguments(description, name):
    """The arguments of a browser test against ovthost with a reference
    screenshot: --host, --source, --keep and --renew."""
    parser = demo_host_arguments(description)
    parser.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "ovt-" + name),
                        help="where a failed comparison keeps its pictures")
    parser.add_argument("--renew", action="store_true", help="renew the reference screenshot")
    return parser.parse_args()


def run_on_demo_host(host, source, prefix, body, args=()):
    """body(base URL, work folder) against ovthost on the demo's settings and
    `args` in a work folder of its own; prints the outcome, answers the exit
    code."""
    work = tempfile.mkdtemp(prefix=prefix)
    process = None
    try:
        process, base = start_host(host, source, work, args=args)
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

    def watch(self):
        """Records the page's runtime, log, network and page events, at WIDTH x HEIGHT."""
        for domain in ("Runtime", "Log", "Network", "Page"):
            self.call(domain + ".enable")
        self.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                  deviceScaleFactor=1, mobile=False)

    def open(self, url, what):
        """Navigates to `url` and waits until the client rendered it and its
        requests ended."""
        self.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
        self.call("Page.navigate", url=url)
        self.wait_for(RENDERED, what)
        self.settle()

    def click(self, selector, button="left", clicks=1):
        """A user's click (mouse events at its middle) with `button` on the
        element `selector` finds, scrolled into view first when it is not (as a
        user scrolls); `clicks` 2 clicks twice, as a double-click does."""
        box = self.evaluate("""(() => {
            const element = document.querySelector(%s);
            element.scrollIntoView({block: 'nearest', inline: 'nearest'});
            const rect = element.getBoundingClientRect();
            return [rect.left + rect.width / 2, rect.top + rect.height / 2]; })()"""
                            % json.dumps(selector))
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=box[0], y=box[1],
                  button=button, clickCount=0)
        for count in range(1, clicks + 1):
            for kind in ("mousePressed", "mouseReleased"):
                self.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1],
                          button=button, clickCount=count)

    def go_back(self, what):
        """The browser's back button: the previous entry of the history,
        waited for until the client rendered it."""
        history = self.call("Page.getNavigationHistory")
        check(history["currentIndex"] > 0, "nothing to go back to for " + what)
        self.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
        self.call("Page.navigateToHistoryEntry",
                  entryId=history["entries"][history["currentIndex"] - 1]["id"])
        self.wait_for(RENDERED, what)
        self.settle()

    def type_into(self, selector, text):
        """Focuses the input `selector` finds and types `text` over what it holds."""
        self.evaluate("""(() => { const input = document.querySelector(%s);
            input.focus(); input.select(); return true; })()""" % json.dumps(selector))
        self.call("Input.insertText", text=text)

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
