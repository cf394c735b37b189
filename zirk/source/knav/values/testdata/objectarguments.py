#!/usr/bin/env python3
"""Fails unless every object argument ("ovtarg") of the named JSON pages is
what the browser splits it into: nine parts at ";", the ninth a flag word
with bit 64 set. A page without any argument fails as well."""
import json
import sys


def arguments(node):
    if isinstance(node, dict):
        for key, value in node.items():
            if key.split("$")[-1] == "ovtarg":
                yield value
            else:
                yield from arguments(value)
    elif isinstance(node, list):
        for item in node:
            yield from arguments(item)


def problems(path):
    with open(path, encoding="utf-8") as file:
        found = list(arguments(json.load(file)))
    if not found:
        yield f"{path}: no ovtarg"
    for argument in found:
        parts = argument.split(";")
        if len(parts) != 9:
            yield f"{path}: {argument!r} has {len(parts)} parts"
        elif not parts[8].isdigit() or int(parts[8]) & 64 == 0:
            yield f"{path}: {argument!r} lacks flag 64"


def main(paths):
    failures = [problem for path in paths for problem in problems(path)]
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
