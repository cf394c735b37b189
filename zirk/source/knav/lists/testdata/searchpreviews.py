#!/usr/bin/env python3
"""Checks the stored previews of hostile search hits (searchpreviews.html,
one preview a line) the way a browser parses them: no element but em with
the class OvtQBResult alone, and the hostile markup kept as text.

  searchpreviews.py searchpreviews.html
"""
import sys

import html5lib

HOSTILE_TEXTS = ["<script>alert(1)</script>", "<img src=x onerror=x>", "<em onclick=x>", "<EM>"]


def main():
    with open(sys.argv[1], encoding="utf-8") as previews:
        lines = previews.read().rstrip("\n").split("\n")
    failures = 0
    highlighted = 0
    text = ""
    for line in lines:
        fragment = html5lib.parseFragment(line, namespaceHTMLElements=False)
        for element in fragment.iter():
            if element is fragment:
                continue
            if element.tag != "em" or element.attrib != {"class": "OvtQBResult"}:
                print("not a highlighting element:", element.tag, element.attrib, "in", line)
                failures += 1
            highlighted += element.tag == "em"
        text += "".join(fragment.itertext()) + "\n"
    for hostile in HOSTILE_TEXTS:
        if hostile not in text:
            print("missing as text:", hostile)
            failures += 1
    if highlighted != 4:
        print(f"{highlighted} highlighted words, 4 expected")
        failures += 1
    print(f"{len(lines)} previews, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
