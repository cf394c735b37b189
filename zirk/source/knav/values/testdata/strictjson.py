#!/usr/bin/env python3
"""Fails unless every named file is JSON a strict reader accepts: no NaN or
Infinity, and no object that names a key twice."""
import json
import sys


def unique_keys(pairs):
    keys = [key for key, _ in pairs]
    duplicates = {key for key in keys if keys.count(key) > 1}
    if duplicates:
        raise ValueError(f"keys named twice: {sorted(duplicates)}")
    return dict(pairs)


def refuse_constant(name):
    raise ValueError(f"not JSON: {name}")


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as file:
            json.loads(file.read(), object_pairs_hook=unique_keys, parse_constant=refuse_constant)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
