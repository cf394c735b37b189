"""Reads each file named on the command line as one JSON text, refusing what
Python's json module lets through by default: NaN and Infinity, and an
object that names a member twice. Exits 1 naming the first file refused.
Imported, `loads` reads one text so."""
import json
import sys


def unique_members(pairs):
    names = [name for name, _ in pairs]
    if len(names) != len(set(names)):
        raise ValueError("a member named twice")
    return dict(pairs)


def no_constant(name):
    raise ValueError("not JSON: " + name)


def loads(text):
    """`text` read as strict JSON; ValueError when it is none."""
    return json.loads(text, object_pairs_hook=unique_members, parse_constant=no_constant)


if __name__ == "__main__":
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as text:
            try:
                loads(text.read())
            except ValueError as error:
                print(f"{path}: {error}")
                sys.exit(1)
