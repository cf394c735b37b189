"""Reads the base library's colours back with a CSS colour library.

Argument: a JSON file of cases {text, css, rgb: [r, g, b] or null}: a colour
text, the CSS text the base library wrote for it (empty for no colour) and
the channels it read. Every CSS text must read back to those channels; a
hexadecimal colour text must read to them as well. Exits 1 after printing
every case that does not.
"""

import json
import sys

import webcolors


def check(case):
    text, css, rgb = case["text"], case["css"], case["rgb"]
    if rgb is None:
        return [] if css == "" else [f"{text!r}: no colour, yet the CSS text {css!r}"]
    faults = []
    if webcolors.normalize_hex(css) != css:
        faults.append(f"{text!r}: {css!r} is not a normal CSS hexadecimal colour")
    if list(webcolors.hex_to_rgb(css)) != rgb:
        faults.append(f"{text!r}: {css!r} reads as {tuple(webcolors.hex_to_rgb(css))}, not {rgb}")
    given = text.strip()
    if given.startswith("#") and list(webcolors.hex_to_rgb(given)) != rgb:
        faults.append(f"{text!r} reads as {tuple(webcolors.hex_to_rgb(given))}, not {rgb}")
    return faults


def main():
    with open(sys.argv[1], encoding="utf-8") as cases:
        faults = [fault for case in json.load(cases) for fault in check(case)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
