#!/usr/bin/env python3
"""Checks the progress information of 300 hostile lines (progressinfo.html,
the attribute's text as the page receives it) the way a browser parses it:
exactly the last 120 lines as text, "<" and "&" as text, no element but br.

  progressinfo.py progressinfo.html
"""
import sys

import html5lib


def main():
    with open(sys.argv[1], encoding="utf-8") as info:
        markup = info.read().rstrip("\n")
    fragment = html5lib.parseFragment(markup, namespaceHTMLElements=False)
    elements = {element.tag for element in fragment.iter() if isinstance(element.tag, str)}
    lines = [fragment.text or ""] + [br.tail or "" for br in fragment.findall("br")]
    want = [f"line {i} <b>&amp; <script>x</script>" for i in range(181, 301)]
    failures = 0
    if elements - {"br", "DOCUMENT_FRAGMENT"}:
        print("elements besides br:", sorted(elements))
        failures += 1
    if lines != want:
        print(f"{len(lines)} lines; first {lines[:1]}, last {lines[-1:]}")
        failures += 1
    print(f"{2 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
