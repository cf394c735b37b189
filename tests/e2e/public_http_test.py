#!/usr/bin/python3
"""The demo's public links over real HTTP against ovthost, with curl and its
cookie jar.

The open share of "welcome" answers its start page (which parses as HTML)
and, with "xhr=1", its page data (strict JSON, as application/json). The
protected share of "report01" asks for the password (401 and the password
page); a wrong password is refused (401, not before 100 ms); the right one
opens the page and earns both cookies, which parse as cookies of the share's
path: HttpOnly, no expiry. The next request with them is answered without a
cookie written. An unknown token answers 404 with the not-found page. Bad
input is answered 401 or 404 (or refused by the host's own bounds) and
nothing breaks: tokens that are long, hold "%00" or "..", a path of 500
pieces, cookies changed by a byte or moved to the other cookie's name, "$"
alone, a Cookie header among 50 others, the password header without a body,
a multipart post with a file, and a password of 1 MiB.

    public_http_test.py --host BIN --source DIR
"""

import http.cookies
import json
import os
import re
import subprocess
import sys

import html5lib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "platform", "statesvc", "testing"))
import devtools  # noqa: E402
import strictjson  # noqa: E402

OPEN = "/public/demo-welcome-4f9c2a7e"
PROTECTED = "/public/demo-report-8b1d6e3f"
PASSWORD = "open sesame"
COOKIES = ("ovt-public-session", "ovt-public-password")


class Answer:
    def __init__(self, status, headers, body, seconds):
        self.status, self.headers, self.body, self.seconds = status, headers, body, seconds

    def header(self, name):
        return [value for key, value in self.headers if key.lower() == name.lower()]


def curl(url, jar=None, headers=(), data=None, form=None, data_file=None):
    """One request with curl; the jar is read and written when given."""
    command = ["curl", "-s", "--path-as-is", "-D", "-", "-o", "-", "-w", "\n%{time_total}",
               "--max-time", "30"]
    if jar:
        command += ["-b", jar, "-c", jar]
    for header in headers:
        command += ["-H", header]
    if data is not None:
        command += ["--data-binary", data]
    if data_file is not None:
        command += ["--data-binary", "@" + data_file]
    for field in form or ():
        command += ["-F", field]
    output = subprocess.run(command + [url], capture_output=True, check=True).stdout
    head, _, rest = output.partition(b"\r\n\r\n")
    while head.startswith(b"HTTP/1.1 100"):
        head, _, rest = rest.partition(b"\r\n\r\n")
    body, _, seconds = rest.rpartition(b"\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1])
    fields = [tuple(part.strip() for part in line.split(":", 1)) for line in lines[1:] if ":" in line]
    return Answer(status, fields, body, float(seconds))


def check_html_page(answer, where):
    devtools.check(answer.header("Content-Type") == ["text/html; charset=utf-8"],
                   "%s: the start page came as %r" % (where, answer.header("Content-Type")))
    parser = html5lib.HTMLParser(strict=True)
    try:
        parser.parse(answer.body)
    except html5lib.html5parser.ParseError as error:
        raise devtools.Failure("%s: the start page does not parse: %s" % (where, error))


def page_data(answer, where):
    devtools.check(answer.header("Content-Type") == ["application/json; charset=utf-8"],
                   "%s: the page data came as %r" % (where, answer.header("Content-Type")))
    try:
        return strictjson.loads(answer.body.decode("utf-8"))
    except ValueError as error:
        raise devtools.Failure("%s: the page data is no strict JSON: %s" % (where, error))


def first_data(answer):
    """The page data the start page carries."""
    found = re.search(rb'zirkreq\.firstjson = (".*?");\n', answer.body)
    devtools.check(found, "the start page carries no page data")
    return strictjson.loads(json.loads(found.group(1).decode("utf-8")))


def check_cookies(answer, path):
    names = []
    for header in answer.header("Set-Cookie"):
        cookie = http.cookies.SimpleCookie()
        cookie.load(header)
        devtools.check(len(cookie) == 1, "no single cookie: %r" % header)
        morsel = next(iter(cookie.values()))
        names.append(morsel.key)
        devtools.check(morsel["path"] == path, "%s: path %r" % (morsel.key, morsel["path"]))
        devtools.check(morsel["httponly"], "%s is not HttpOnly" % morsel.key)
        devtools.check(not morsel["expires"] and not morsel["max-age"],
                       "%s carries an expiry" % morsel.key)
        devtools.check(morsel["samesite"] in ("", "None", "Lax", "Strict"),
                       "%s: SameSite %r" % (morsel.key, morsel["samesite"]))
    return names


def jar_cookies(jar):
    """The cookies of a curl jar by name."""
    found = {}
    with open(jar) as file:
        for line in file:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 7:
                found[fields[5]] = fields[6]
    return found


def write_jar(jar, cookies, path):
    with open(jar, "w") as file:
        for name, value in cookies.items():
            file.write("#HttpOnly_127.0.0.1\tFALSE\t%s\tFALSE\t0\t%s\t%s\n" % (path, name, value))


def check_open_share(base, work):
    jar = os.path.join(work, "open.jar")
    page = curl(base + OPEN, jar)
    devtools.check(page.status == 200, "the open share answered %d" % page.status)
    check_html_page(page, "the open share")
    check_cookies(page, OPEN)
    data = page_data(curl(base + OPEN + "?xhr=1", jar), "the open share's data")
    devtools.check(data.get("p$caption") == "Welcome", "the open share shows %r" % data)


def check_protected_share(base, work):
    jar = os.path.join(work, "protected.jar")
    asked = curl(base + PROTECTED, jar)
    devtools.check(asked.status == 401, "the protected share answered %d" % asked.status)
    check_html_page(asked, "the password page")
    devtools.check("pw$passwordEdit" in json.dumps(first_data(asked)), "no password field")

    posted = ["X-OVT-PUBLICAUTH: 1", "Content-Type: application/x-www-form-urlencoded"]
    wrong = curl(base + PROTECTED, jar, posted, "f0_0=wrong")
    devtools.check(wrong.status == 401, "a wrong password answered %d" % wrong.status)
    devtools.check(wrong.seconds >= 0.1, "a wrong password answered after %.3f s" % wrong.seconds)
    devtools.check(not wrong.header("Set-Cookie"), "a wrong password earned a cookie")

    right = curl(base + PROTECTED, jar, posted, "f0_0=open%20sesame")
    devtools.check(right.status == 200, "the right password answered %d" % right.status)
    devtools.check(sorted(check_cookies(right, PROTECTED)) == sorted(COOKIES),
                   "the right password earned %r" % right.header("Set-Cookie"))
    again = curl(base + PROTECTED + "?xhr=1", jar)
    devtools.check(again.status == 200, "the next request answered %d" % again.status)
    devtools.check(not again.header("Set-Cookie"), "the next request wrote a cookie")
    devtools.check(page_data(again, "the next request").get("p$caption") == "Report 1",
                   "the protected page shows another caption")

    unknown = curl(base + "/public/no-such-share", jar)
    devtools.check(unknown.status == 404, "an unknown token answered %d" % unknown.status)
    check_html_page(unknown, "the not-found page")
    devtools.check("rt$rawText" in json.dumps(first_data(unknown)), "no not-found text")
    return jar_cookies(jar)


def check_bad_input(base, work, cookies):
    refused = (401, 404)
    bounds = (400, 413, 414, 431)
    session, password = cookies[COOKIES[0]], cookies[COOKIES[1]]
    flipped = session[:-1] + ("A" if session[-1] != "A" else "B")
    others = "; ".join("other%d=%s" % (i, "x" * 150) for i in range(50))
    big = os.path.join(work, "big.form")
    with open(big, "w") as file:
        file.write("f0_0=" + "a" * (1 << 20))
    posted = ["X-OVT-PUBLICAUTH: 1"]
    cases = [
        ("a token of 64 KiB", "/public/" + "t" * 65536, [], None, None, refused + bounds),
        ("a token with %00", "/public/demo-report%00-8b1d6e3f", [], None, None, refused),
        ("a token with ..", "/public/../demo-report-8b1d6e3f", [], None, None, refused),
        ("500 pieces", PROTECTED + "/JUX.1.2000.1.401" * 500, [], None, None, refused + bounds),
        ("a cookie with a byte changed", PROTECTED,
         ["Cookie: %s=%s" % (COOKIES[0], flipped)], None, None, (401,)),
        ("a cookie under the other name", PROTECTED,
         ["Cookie: %s=%s; %s=%s" % (COOKIES[1], session, COOKIES[0], password)], None, None,
         (401,)),
        ("$ alone", PROTECTED, ["Cookie: %s=$; %s=$" % COOKIES], None, None, (401,)),
        ("the header without a body", PROTECTED, posted, None, None, (401,)),
        ("a multipart post with a file", PROTECTED, posted, None, None, (401,)),
        ("a password of 1 MiB", PROTECTED,
         posted + ["Content-Type: application/x-www-form-urlencoded"], None, big,
         (401,) + bounds),
    ]
    for name, path, headers, data, data_file, allowed in cases:
        form = ["f1=@" + big, "f0_0=wrong"] if name.startswith("a multipart") else None
        answer = curl(base + path, None, headers, data, form, data_file)
        devtools.check(answer.status in allowed, "%s answered %d" % (name, answer.status))
        devtools.check(not answer.header("Set-Cookie"), "%s earned a cookie" % name)
    crowded = curl(base + PROTECTED + "?xhr=1", None,
                   ["Cookie: %s; %s=%s; %s=%s" % (others, COOKIES[0], session, COOKIES[1],
                                                  password)])
    devtools.check(crowded.status == 200, "the cookies among 50 others answered %d"
                   % crowded.status)
    devtools.check(curl(base + OPEN).status == 200, "the host broke on bad input")


def run(base, work):
    check_open_share(base, work)
    cookies = check_protected_share(base, work)
    check_bad_input(base, work, cookies)


def main():
    args = devtools.demo_host_arguments(__doc__).parse_args()
    return devtools.run_on_demo_host(args.host, args.source, "ovt-public-http-", run)


if __name__ == "__main__":
    sys.exit(main())
