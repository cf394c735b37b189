#!/usr/bin/python3
"""The demo in a real browser under the name "localhost", and a refused state.

Starts ovthost on the demo's settings (as firstpage_test.py does) and drives
headless chromium to it at http://localhost:PORT, a name the host serves
besides its address: the front page must render without a refused request.
Then the counter, at the same name: its page data is asked again, posted back
with one byte of "s2" changed, and the answer shown by the demo client; the
page must tell the user that it cannot be continued.

    servedbrowser_test.py --host BIN --source DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import firstpage_test as page  # noqa: E402

COUNTER = devtools.START_PATH + "?ax=JUX.1.2000.1.138"

# Asks the page's data again, posts it back with the last byte of "s2"
# changed and shows the answer through the client; the answer's status.
POST_BACK_CHANGED = """(async () => {
  const address = window.location.href.split('#')[0] + '&xhr=1';
  const data = await (await fetch(address, {credentials: 'same-origin'})).json();
  const form = new URLSearchParams();
  for (let i = 1; i <= 5; i++) form.append('s' + i, data['p$state' + i] || '');
  const s2 = form.get('s2');
  form.set('s2', s2.slice(0, -1) + (s2.slice(-1) === 'A' ? 'B' : 'A'));
  form.append('p1', '0');
  const answer = await fetch(address, {method: 'POST', body: form, credentials: 'same-origin'});
  window.zirkctl.switchResponse(await answer.text());
  return answer.status;
})()"""


def open_page(browser, url):
    browser.events.clear()
    browser.call("Page.navigate", url=url)
    browser.wait_for(devtools.RENDERED, "the page at %s is rendered" % url)
    browser.settle()
    devtools.check_no_problems(browser.events)


def run(base, work):
    local = base.replace("://127.0.0.1:", "://localhost:")
    devtools.check(local != base, "the host answers no loopback address: %s" % base)
    browser = devtools.Browser(work)
    try:
        for domain in ("Runtime", "Log", "Network", "Page"):
            browser.call(domain + ".enable")
        open_page(browser, local + devtools.DEMO_START)
        page.check_shown(browser, page.check_data_answers(browser))

        open_page(browser, local + COUNTER)
        status = browser.evaluate(POST_BACK_CHANGED)
        devtools.check(status == 200, "the changed post-back answered %s" % status)
        shown = browser.evaluate("document.body.innerText")
        devtools.check(devtools.RESTORE_MESSAGE in shown,
                       "the page does not tell the user: %r" % shown)
        alert = browser.evaluate(
            "(document.querySelector('.ovt-docerror[role=alert]') || {}).textContent")
        devtools.check(alert == devtools.RESTORE_MESSAGE, "no alert with the text: %r" % alert)
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    parser = devtools.demo_host_arguments(__doc__.split("\n")[0])
    args = parser.parse_args()
    return devtools.run_on_demo_host(args.host, args.source, "ovt-servedbrowser-",
                                 lambda base, work: run(base, work))


if __name__ == "__main__":
    sys.exit(main())
