#!/usr/bin/python3
"""The demo's protected public link in a real browser, without signing in.

Starts ovthost on the demo's settings and drives headless chromium, as a new
visitor would, to the share of "report01": the password page shows its one
password field (matching testdata/public_password.png); a wrong password
shows the refusal's message; the right one shows the page with the
object's name (matching testdata/public_page.png); a reload keeps it
without asking again. Nothing goes wrong on the way: no console error, no
uncaught exception, no failed load, no error status but the 401 with which
the password page itself comes.

    public_test.py --host BIN --source DIR [--keep DIR] [--renew]
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

PROTECTED = "/public/demo-report-8b1d6e3f"
PASSWORD = "open sesame"
PASSWORD_REFERENCE = os.path.join(devtools.TESTDATA, "public_password.png")
PAGE_REFERENCE = os.path.join(devtools.TESTDATA, "public_page.png")
FIELD = "input[name=f0_0][type=password]"
SUBMIT = "button.ovt-branch"
CRUMB = "h2.ovt-breadcrumb"


def unexpected(browser, url):
    """What went wrong, but the 401 of the password page at `url`."""
    expected = ("status 401: " + url,
                "log: Failed to load resource: the server responded with a status of 401 "
                "(Unauthorized)")
    return [problem for problem in devtools.problems(browser.events) if problem not in expected]


def wait_until(browser, url, expression, what):
    deadline = time.time() + devtools.TIMEOUT
    while not browser.evaluate(expression):
        found = unexpected(browser, url)
        devtools.check(not found, "the page went wrong:\n  " + "\n  ".join(found))
        devtools.check(time.time() < deadline, "timed out waiting until " + what)
        time.sleep(0.1)


def text_of(selector):
    return "(document.querySelector(%r) || {}).textContent || ''" % selector


def run_browser(base, keep, renew, work):
    url = base + PROTECTED
    browser = devtools.Browser(work)
    try:
        browser.watch()
        browser.call("Page.navigate", url=url)
        wait_until(browser, url, "!!document.querySelector(%r)" % FIELD, "the password page")
        browser.settle()
        devtools.check(browser.evaluate("document.querySelectorAll('input').length") == 1,
                       "the password page offers more than its password field")
        devtools.check_screenshot(browser, PASSWORD_REFERENCE, keep, renew)

        browser.type_into(FIELD, "not the password")
        browser.click(SUBMIT)
        wait_until(browser, url, text_of(".ovt-public-message") + " !== ''",
                   "the refusal's message")
        devtools.check(browser.evaluate(text_of(".ovt-public-message")) ==
                       "A password is required",
                       "the refusal says %r" % browser.evaluate(text_of(".ovt-public-message")))

        browser.type_into(FIELD, PASSWORD)
        browser.click(SUBMIT)
        wait_until(browser, url, text_of(CRUMB) + " === 'Report 1'", "the shared page")
        browser.settle()
        devtools.check(not browser.evaluate("!!document.querySelector(%r)" % FIELD),
                       "the shared page still asks for the password")
        devtools.check_screenshot(browser, PAGE_REFERENCE, keep, renew)

        browser.events.clear()
        browser.call("Page.reload")
        wait_until(browser, url, text_of(CRUMB) + " === 'Report 1'", "the reloaded page")
        browser.settle()
        devtools.check(not browser.evaluate("!!document.querySelector(%r)" % FIELD),
                       "the reload asks for the password again")
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    args = devtools.screenshot_test_arguments(__doc__, "public")
    return devtools.run_on_demo_host(
        args.host, args.source, "ovt-public-",
        lambda base, work: run_browser(base, args.keep, args.renew, work))


if __name__ == "__main__":
    sys.exit(main())
