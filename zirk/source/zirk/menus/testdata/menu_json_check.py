"""Reads a written menu back as JSON and compares it with the expected one.

Arguments: the written JSON file, the expected JSON file. Objects are read
as their (key, value) pairs in order, so the attributes' order counts; a
duplicate key and the constants NaN and Infinity are refused. Exits 1 after
printing both when they differ.
"""
import json
import sys


def pairs(items):
    keys = [key for key, _ in items]
    if len(keys) != len(set(keys)):
        raise ValueError(f"duplicate key among {keys}")
    return items


def refuse(name):
    raise ValueError(f"not JSON: {name}")


def load(path):
    with open(path, encoding="utf-8") as file:
        return json.loads(file.read(), object_pairs_hook=pairs, parse_constant=refuse)


written, expected = load(sys.argv[1]), load(sys.argv[2])
if written != expected:
    print(f"written:  {written}\nexpected: {expected}")
    sys.exit(1)
