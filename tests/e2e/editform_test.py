#!/usr/bin/python3
"""The demo's edit form `docedit` in a real browser.

Starts ovthost on the demo's settings (as firstpage_test.py does) and drives
headless chromium to /ovt?ax=JUX.1.2000.1.160: no console error, uncaught
exception, failed load or error status; the start page parses with
html5lib and every "xhr" answer with strict json; the form shows each
field's label, each on its field's row or on the row above it, and each
field's stored value; the 1024x768 screenshot matches testdata/editform.png
(at most 1% of the pixels more than 16 levels apart; --renew writes it).
Typing into the title and then switching the theme or the language by
key warns and keeps the page until the user agrees to drop the typing.
Then it types as a user does into the text, number, date, duration (each
unit), phone (each part), currency amount, string-list and reference
fields, clears the "Approved" check box with a click, picks another state
and another currency by key, presses "Save" and captures the post: its
pairs, the state parts aside, equal testdata/docedit_post.json (each field
named as the engine's posted-field list reads it, carrying the typed text;
doceditreadback_test.cpp reads the same pairs into the kernel's document).
The answer is the form again with the new values, and so is a fresh load
(no state, a new transaction): they were committed. Back after the save
shows the client's restore message and posts nothing; a reload then opens
the form anew with the saved values. A file chosen for the
body posts as a multipart form and lands in the kernel's content store.
Then a number that does not read ("12x", then
"99999999999999999999") and the date "2024-02-30", saved: a message in the
entry of each of those fields, the typed texts kept in their inputs, the
screenshot matching testdata/editform_errors.png, and a fresh load still
shows the saved values: nothing of it was committed.

    editform_test.py --host BIN --source DIR [--keep DIR] [--renew]
"""

import glob
import json
import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import firstpage_test as page  # noqa: E402
import listpage_test as listpage  # noqa: E402

DOCEDIT = devtools.START_PATH + "?ax=JUX.1.2000.1.160"
REFERENCE = os.path.join(devtools.TESTDATA, "editform.png")
ERRORS_REFERENCE = os.path.join(devtools.TESTDATA, "editform_errors.png")

LABELS = ["Title", "Pages", "Score", "Approved", "State", "Author", "Created", "Duration",
          "Reminder", "Phone", "Body", "Price", "Tags"]
# What the fields show of the document `welcome`, in their inputs.
VALUES = ["Welcome to the demo", "3", "4.5", "Final", "Anna Berg", "15.01.2024", "09:30:00",
          "43", "53410", "EUR", "12.50", "intro\ndemo"]
POSTED = os.path.join(devtools.TESTDATA, "docedit_post.json")

# What a user types, field by field: the input and the text typed over what
# it holds (the duration's units, the phone number's parts and the price's
# amount each an input of its own).
TYPING = [('input[name="f0_0"]', "Edited in the browser"),
          ('input[name="f0_2"]', "12"),
          ('input[name="f0_3"]', "3.5"),
          ('input[name="f0_8"]', "JUX.1.2000.1.201"),
          ('[data-ident="0_9"] input:not([data-element])', "02.03.2025"),
          ('[data-ident="0_9"] input[data-element="edittime"]', "10:15:00"),
          ('input[name="f0_11_0"]', "2"),
          ('input[name="f0_11_1"]', "5"),
          ('input[name="f0_11_2"]', "6"),
          ('input[name="f0_11_3"]', "7"),
          ('input[name="f0_14_1"]', "49"),
          ('input[name="f0_14_2"]', "30"),
          ('input[name="f0_14_3"]', "12345"),
          ('input[name="f0_17_1"]', "99.95"),
          ('textarea[name="f0_18"]', "alpha\nbeta")]
# The choices a user makes by key: the select and the key that moves its
# choice (the state to the one before the stored one, the price's currency
# to the one after).
CHOICES = [('select[name="f0_6"]', "ArrowUp", 38), ('select[name="f0_17_v"]', "ArrowDown", 40)]
# The check box the user clicks: "Approved", ticked before.
CLICKED = 'input[name="f0_5"]'

# What the form shows once TYPING is saved: the typed texts, the chosen
# state and the author the typed address names.
SAVED = ["Edited in the browser", "12", "3.5", "Draft", "Bob Stein", "02.03.2025", "10:15:00",
         "99.95", "alpha\nbeta"]
# What the inputs of the fields in parts, the currency and the check box
# hold once saved, by their names: read back from the stored values.
SAVED_PARTS = {"f0_5": False, "f0_11_0": "2", "f0_11_1": "5", "f0_11_2": "6", "f0_11_3": "7",
               "f0_14_1": "49", "f0_14_2": "30", "f0_14_3": "12345", "f0_17_v": "840"}
SHOWN_PARTS = """Object.fromEntries(%s.map(name => {
  const input = document.querySelector('[name="' + name + '"]');
  return [name, !input ? null : input.type === 'checkbox' ? input.checked : input.value]; }))"""

# Texts that do not read as the field's kind, saved one after the other:
# what is typed, what the input keeps of it (all of it: a number too long
# is refused, not cut) and the fields then in error ("0_2" the pages, "0_9"
# the date, "0_12" the reminder, "0_17" the price), the refused texts of the
# rounds before still among them.
UNREADABLE = [([('input[name="f0_2"]', "12x", "12x"),
                ('[data-ident="0_9"] input:not([data-element])', "2024-02-30", "2024-02-30")],
               ["0_2", "0_9"]),
              ([('input[name="f0_17_1"]', "99999999999999999999", "99999999999999999999")],
               ["0_17", "0_2", "0_9"]),
              ([('input[name="f0_2"]', "99999999999999999999", "99999999999999999999"),
                ('input[name="f0_12"]', "25:99:00", "25:99:00")],
               ["0_12", "0_17", "0_2", "0_9"])]

# The model's warning of the pages and its text, and the empty title the
# form's layout refuses.
WARNED_PAGES = "2000"
WARNING = "More than 1000 pages: is the number right?"

# The error messages shown: the field each stands in, and its text.
SHOWN_ERRORS = """Array.from(document.querySelectorAll('.ovt-docerror')).map(error => [
  error.parentElement.getAttribute('data-ident'), error.textContent])"""

# The text of the page, the values of its inputs and the chosen options.
SHOWN_TEXT = """[document.body.innerText].concat(
  Array.from(document.querySelectorAll('input, textarea')).map(input => input.value),
  Array.from(document.querySelectorAll('select')).map(
    select => select.selectedOptions.length ? select.selectedOptions[0].textContent : ''))"""

# Each label shown, in order, with whether its cell holds more than the label.
SHOWN_LABELS = """Array.from(document.querySelectorAll('.ovt-gridlabel')).map(label => [
  label.textContent, label.parentElement.childNodes.length > 1])"""


def check_answers(browser, since=0):
    """Every "xhr" answer the page asked for since the event `since` (its
    load) is strict JSON (no NaN, no repeated key) of page data with a
    DocBody."""
    answers = devtools.Network(browser.events[since:]).data_answers()
    devtools.check(answers, "the page asked for no page data")
    for request, url in answers:
        data = listpage.strict_page_data(browser, request, url)
        devtools.check("docbody" in page.element_names(data),
                       "the answer of %s holds no Page with a DocBody" % url)


def press(browser, key, code):
    """A key pressed and released on the focused element."""
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=key,
                     windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)


def posts(events):
    """The page's POST requests, in order: their ids, addresses and bodies."""
    return [(event["params"]["requestId"], event["params"]["request"]["url"],
             event["params"]["request"].get("postData", "")) for event in events
            if event["method"] == "Network.requestWillBeSent"
            and event["params"]["request"]["method"] == "POST"]


def save(browser):
    """Presses "Save" and waits for the answer, the form shown again; answers
    the post's pairs."""
    return urllib.parse.parse_qsl(save_raw(browser), keep_blank_values=True,
                                  strict_parsing=True)


def save_raw(browser):
    """Presses "Save" and waits for the answer, the form shown again; answers
    the post's body as it went."""
    before = len(posts(browser.events))
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.click("button.ovt-branch[data-answer='0']")
    browser.wait_for(devtools.RENDERED, "the saved form is shown")
    browser.settle()
    sent = posts(browser.events)[before:]
    devtools.check(len(sent) == 1, "the button posted %d times" % len(sent))
    request, url, body = sent[0]
    if not body:
        # A multipart body with a file is not in the event; the browser
        # hands it out when asked.
        body = browser.call("Network.getRequestPostData", requestId=request)["postData"]
    # The run goes on: the answer's state parts come back with the next post.
    answer = listpage.strict_page_data(browser, request, url)
    devtools.check(any(key.startswith("p$state") for key in answer),
                   "the run ended on the post: %r" % answer)
    return body


# The file a user chooses for the body, and what it holds.
UPLOAD_NAME = "notes-from-the-browser.txt"
UPLOAD_TEXT = b"A body chosen in the browser\n"


# The bar's choosers the user switches by key, and what a switch adds to
# the page's address once the user agrees to drop the typing.
SWITCHES = [("#ovttheme", "cs="), ("#ovtlanguage", "lx=")]


def check_switch_warns(browser, url):
    """Typing into the title, then switching the theme or the language by
    key: a warning, the page and its typing kept; "Stay on the page" keeps
    them still, "Load anew and drop them" loads the page with the choice."""
    typed = "Typed but not saved"
    for chooser, argument in SWITCHES:
        browser.type_into('input[name="f0_0"]', typed)
        browser.evaluate("document.querySelector(%s).focus(), true" % json.dumps(chooser))
        before = browser.evaluate("document.querySelector(%s).value" % json.dumps(chooser))
        press(browser, "ArrowDown", 40)
        browser.settle()
        state = browser.evaluate("""[location.href, !!document.querySelector('#ovtleave'),
            document.querySelector('input[name="f0_0"]').value,
            document.querySelector(%s).value]""" % json.dumps(chooser))
        devtools.check(state == [url, True, typed, before],
                       "switching %s left %r, not the page, a warning and the typing"
                       % (chooser, state))
        browser.click("#ovtleave .ovt-leave-stay")
        devtools.check(browser.evaluate("""!document.querySelector('#ovtleave') &&
            document.querySelector('input[name="f0_0"]').value === %s""" % json.dumps(typed)),
                       "staying on the page lost the typing")
        browser.evaluate("document.querySelector(%s).focus(), true" % json.dumps(chooser))
        press(browser, "ArrowDown", 40)
        browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
        browser.click("#ovtleave .ovt-leave-go")
        browser.wait_for(devtools.RENDERED, "the page loaded with the choice")
        browser.settle()
        devtools.check(argument in browser.evaluate("location.search"),
                       "the page loaded at %s" % browser.evaluate("location.href"))
        devtools.check(browser.evaluate("document.querySelector('input[name=\"f0_0\"]').value")
                       != typed, "the page loaded anew still holds the typing")
        browser.open(url, "the form is opened again")


def check_upload(browser, work):
    """Chooses a file for the body's file input (as the browser's file
    dialog does) and saves: the post is a multipart form that carries the
    file under the field's name beside the other fields, the form comes back
    without a message, and the kernel's content store holds the file's
    bytes."""
    path = os.path.join(work, UPLOAD_NAME)
    with open(path, "wb") as file:
        file.write(UPLOAD_TEXT)
    root = browser.call("DOM.getDocument")["root"]["nodeId"]
    node = browser.call("DOM.querySelector", nodeId=root, selector='input[name="f0_15"]')
    browser.call("DOM.setFileInputFiles", files=[path], nodeId=node["nodeId"])
    body = save_raw(browser)
    devtools.check('name="f0_15"; filename="%s"' % UPLOAD_NAME in body and 'name="f0_0"' in body,
                   "the post carries no file beside the fields: %r" % body[:400])
    errors = browser.evaluate(SHOWN_ERRORS)
    devtools.check(not errors, "the upload was answered with %r" % errors)
    stored = [name for folder in glob.glob(os.path.join(work, "ovt", "juxcontent-*"))
              for name in glob.glob(os.path.join(folder, "*"))
              if devtools.read(name) == UPLOAD_TEXT]
    devtools.check(stored, "the content store holds no copy of the chosen file")


def type_and_post(browser):
    """Types TYPING, makes the CHOICES by key, clicks CLICKED, saves and
    answers the posted pairs without the state parts."""
    for selector, text in TYPING:
        browser.type_into(selector, text)
    browser.click(CLICKED)
    for selector, key, code in CHOICES:
        browser.evaluate("document.querySelector(%s).focus(), true" % json.dumps(selector))
        press(browser, key, code)
    # The last field typed into is the focus the post names.
    browser.evaluate("document.querySelector('textarea[name=\"f0_18\"]').focus(), true")
    devtools.check(not posts(browser.events), "the page posted before the button was pressed")
    pairs = save(browser)
    parts = [name for name, value in pairs if name.startswith("s") and value]
    devtools.check(parts[:3] == ["s1", "s2", "s3"], "the post carries the state parts %r" % parts)
    return [(name, value) for name, value in pairs if not name.startswith("s")]


def load_anew(browser, url):
    """The form loaded as a new visit: a history entry of its own, which
    brings no state, unlike a reload of the page the post went on from."""
    browser.call("Page.navigate", url="about:blank")
    since = len(browser.events)
    browser.open(url, "the form is loaded anew")
    check_answers(browser, since)


def check_back_and_reload(browser):
    """Back after "Save": the client's restore message with the way back to
    the start page, nothing posted; a reload then opens the form anew, a
    new run showing what was saved, and posts nothing either."""
    posted = len(posts(browser.events))
    browser.go_back("the page gone back to is shown")
    shown = " ".join(browser.evaluate("document.getElementById('ovtdemo').innerText").split())
    devtools.check(shown == devtools.RESTORE_MESSAGE + " Back to the start page",
                   "back after the save shows %r" % shown)
    browser.evaluate("document.documentElement.removeAttribute('data-ovt-rendered'), true")
    browser.call("Page.reload")
    browser.wait_for(devtools.RENDERED, "the reloaded form is shown")
    browser.settle()
    check_shown(browser, SAVED, "the form reloaded after going back")
    devtools.check(len(posts(browser.events)) == posted, "going back or reloading posted again")


def check_shown(browser, values, what):
    shown = browser.evaluate(SHOWN_TEXT)
    for value in values:
        devtools.check(any(value in text for text in shown),
                       "%s does not show %r: %r" % (what, value, shown))
    if values is SAVED:
        parts = browser.evaluate(SHOWN_PARTS % json.dumps(list(SAVED_PARTS)))
        devtools.check(parts == SAVED_PARTS, "%s shows the parts %r" % (what, parts))


def stored_form(base):
    """What a new run of the form shows, asked over HTTP beside the browser:
    the values the kernel holds."""
    status, _, body = devtools.fetch(devtools.with_argument(base + DOCEDIT, "xhr=1"))
    devtools.check(status == 200, "a new run of the form answered %d" % status)
    return body.decode("utf-8")


def stored_pages(base):
    data = json.loads(stored_form(base))
    found = []

    def walk(value):
        if isinstance(value, dict):
            for key, inner in value.items():
                if key.endswith("$editNumber") and not found:
                    items = inner if isinstance(inner, list) else [inner]
                    found.append(items[0].get("_"))
                walk(inner)
        elif isinstance(value, list):
            for inner in value:
                walk(inner)
    walk(data)
    return found[0] if found else None


def check_warning(browser, base):
    """More than 1000 pages, saved: the model's warning beside the pages,
    nothing stored; the same save again goes on and stores the pages."""
    before = stored_pages(base)
    browser.type_into('input[name="f0_2"]', WARNED_PAGES)
    save(browser)
    errors = browser.evaluate(SHOWN_ERRORS)
    devtools.check(errors == [["0_2", WARNING]], "the warned save shows %r" % errors)
    devtools.check(stored_pages(base) == before, "the warned pages were stored")
    save(browser)
    errors = browser.evaluate(SHOWN_ERRORS)
    devtools.check(errors == [], "the save again shows %r" % errors)
    devtools.check(stored_pages(base) == WARNED_PAGES,
                   "the confirmed pages are stored as %r" % stored_pages(base))


def check_empty_title(browser, base):
    """An empty title, saved: the layout's required field refused with a
    message in its entry, the stored title kept."""
    before = stored_form(base)
    browser.evaluate("""(() => { const input = document.querySelector('input[name="f0_0"]');
        input.focus(); input.select(); return true; })()""")
    press(browser, "Backspace", 8)
    devtools.check(browser.evaluate("document.querySelector('input[name=\"f0_0\"]').value") == "",
                   "the title was not emptied")
    save(browser)
    errors = browser.evaluate(SHOWN_ERRORS)
    devtools.check([field for field, _ in errors] == ["0_0"] and errors[0][1],
                   "the empty title shows %r" % errors)
    devtools.check("Edited in the browser" in stored_form(base) and
                   "Edited in the browser" in before, "the stored title changed")


def check_unreadable(browser, keep, renew):
    """Saves UNREADABLE: each time a message in each field left in error and
    the typed texts kept, the last time matching ERRORS_REFERENCE."""
    for typing, fields in UNREADABLE:
        for selector, text, _ in typing:
            browser.type_into(selector, text)
        save(browser)
        errors = browser.evaluate(SHOWN_ERRORS)
        devtools.check(sorted(field for field, _ in errors) == fields and
                       all(text for _, text in errors),
                       "the messages shown are %r, not one in each of %r" % (errors, fields))
        for selector, _, kept in typing:
            value = browser.evaluate("document.querySelector(%s).value" % json.dumps(selector))
            devtools.check(value == kept, "%s holds %r, not %r" % (selector, value, kept))
    devtools.check_screenshot(browser, ERRORS_REFERENCE, keep, renew)


def run(base, keep, renew, work):
    url = base + DOCEDIT
    page.check_start_page(url, page.demo_policy())
    browser = devtools.Browser(work)
    try:
        browser.watch()
        browser.open(url, "the edit form is rendered")
        check_answers(browser)
        labels = browser.evaluate(SHOWN_LABELS)
        devtools.check([label for label, _ in labels] == LABELS,
                       "the labels shown are %r" % labels)
        above = [label for label, beside in labels if not beside]
        devtools.check(above == ["Pages", "Approved", "Author", "Duration", "Phone", "Price"],
                       "the labels above their fields are %r" % above)
        check_shown(browser, VALUES, "the form")
        devtools.check_screenshot(browser, REFERENCE, keep, renew)
        devtools.check_no_problems(browser.events)
        check_switch_warns(browser, url)
        posted = type_and_post(browser)
        with open(POSTED, encoding="utf-8") as file:
            expected = [tuple(pair) for pair in json.load(file)["pairs"]]
        devtools.check(posted == expected, "the form posted %r, not %r" % (posted, expected))
        check_shown(browser, SAVED, "the saved form")
        check_back_and_reload(browser)
        load_anew(browser, url)
        check_shown(browser, SAVED, "a fresh load")
        check_upload(browser, work)
        load_anew(browser, url)
        check_empty_title(browser, base)
        load_anew(browser, url)
        check_warning(browser, base)
        load_anew(browser, url)
        check_unreadable(browser, keep, renew)
        load_anew(browser, url)
        check_shown(browser, SAVED, "a fresh load after the refused saves")
        devtools.check_no_problems(browser.events)
    finally:
        browser.close()


def main():
    args = devtools.screenshot_test_arguments(__doc__.split("\n")[0], "editform")
    return devtools.run_on_demo_host(args.host, args.source, "ovt-editform-",
                                     lambda base, work: run(base, args.keep, args.renew, work))


if __name__ == "__main__":
    sys.exit(main())
