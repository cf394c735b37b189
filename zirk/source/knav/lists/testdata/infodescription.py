#!/usr/bin/env python3
"""Checks an info entry's description (infodescription.html, the text the
client shows as markup) the way a browser parses it: its lines as text,
"<" and "&" among them as text, no element but br.

  infodescription.py infodescription.html
"""
import sys

import html5lib


def main():
    with open(sys.argv[1], encoding="utf-8") as description:
        markup = description.read().rstrip("\n")
    fragment = html5lib.parseFragment(markup, namespaceHTMLElements=False)
    elements = {element.tag for element in fragment.iter() if isinstance(element.tag, str)}
    lines = [fragment.text or ""] + [br.tail or "" for br in fragment.findall("br")]
    want = ["first", "second", "<script>alert(1)</script> & <b>bold</b>", "last"]
    failures = 0
    if elements - {"br", "DOCUMENT_FRAGMENT"}:
        print("elements besides br:", sorted(elements))
        failures += 1
    if lines != want:
        print("lines:", lines)
        failures += 1
    print(f"{2 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
