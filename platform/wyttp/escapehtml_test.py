"""Parses escaped texts back with html5lib.

Reads a JSON list of escaped texts (argv[1]) and prints, for each, a JSON object:
  content: the text of a <div> holding the escaped text, or null when it held elements;
  double, single: the attributes of a <span> whose title is the escaped text in double or
    single quotes, or null when the fragment is not exactly that span.
"""
import json
import sys

import html5lib


def parse(fragment):
    return html5lib.parseFragment(fragment, container="div", namespaceHTMLElements=False)


def content(escaped):
    root = parse(escaped)
    return None if len(root) else root.text or ""


def attributes(escaped, quote):
    root = parse(f"<span title={quote}{escaped}{quote}></span>")
    if len(root) != 1 or root.text or root[0].tail or len(root[0]) or root[0].text:
        return None
    return dict(root[0].attrib)


def main():
    with open(sys.argv[1], encoding="utf-8") as cases:
        escaped_texts = json.load(cases)
    results = [
        {
            "content": content(text),
            "double": attributes(text, '"'),
            "single": attributes(text, "'"),
        }
        for text in escaped_texts
    ]
    json.dump(results, sys.stdout)


main()
