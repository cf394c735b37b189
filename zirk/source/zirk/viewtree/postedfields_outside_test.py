"""Checks the posted-field selectors against bodies made outside the engine.

argv[1] is the program of testing/postedfieldsprobe.cpp, argv[2] the node
script testing/postedforms.mjs. Each table of (name, value) pairs is posted
as URL-encoded text by python's urllib.parse.urlencode and by node's
URLSearchParams, and as multipart/form-data by node's FormData (read back
through Request.arrayBuffer()). The probe reads each body through the
request reader; the fields, "bc" and the in-place argument it reports must
be exactly the pairs that were sent, except that the reader of multipart
bodies hands on the CR LF line breaks of a value as single line feeds.
Exits 1 after printing what differs.
"""
import base64
import json
import os
import re
import subprocess
import sys
import tempfile
import urllib.parse

ARGUMENT = "INPLACEEDIT_PASTE|INPLACEDATA|1|0|1"
TABLES = [
    # Every kind of field, names that only look like fields, repeated and
    # empty values, bytes that URL encoding and multipart must carry.
    [("f0_0", "plain"), ("f12_3", "a&b=c+d %25 ;|\u00fc\u20ac"), ("f1_0", ""), ("f1_0", "again"),
     ("f7", "page only"), ("fx", "no digit"), ("f", "bare"), ("F1", "upper case"), ("g1", "other"),
     ("i2_1", "in place"), ("i2_2", "two\r\nlines"), ("t2_1", "text \u2603"), ("t9", ""),
     ("bc", "JUX.1.1001.1.91|3"), ("ev", ARGUMENT)],
    # No "i" field: the in-place selection falls back to the text fields.
    [("t0_1", "only text"), ("t0_2", "="), ("f5_1", "x"), ("ev", "INPLACEEDIT_CUT|INPLACEDATA|0|x|1")],
    # Arguments ParseInplaceData reads in part or not at all.
    [("ev", "INPLACEEDIT_DEL|INPLACEDATA")],
    [("ev", "INPLACEEDIT_DEL|INPLACEDAT")],
    [("ev", "INPLACEEDIT_DEL|INPLACEDATA|1")],
    [("ev", "INPLACEEDIT_DEL")],
    [("i1", "\u00e4\u00f6\u00fc"), ("ev", "x|INPLACEDATA|1|1|1|1")],
]


def hexed(text):
    return "=" + text.encode("utf-8").hex()


def fields(pairs, letter):
    return [("=" + n.encode().hex(), hexed(v), hexed(v))
            for n, v in pairs if len(n) >= 2 and n[0] == letter and n[1].isdigit()]


def numbered(pairs, letter):
    """The fields of a page writer's names (the letter, two or more indices),
    in the writer's order: by their indices, a name's values as sent."""
    writers = [(n, v) for n, v in pairs if re.fullmatch(letter + r"\d+(_\d+)+", n)]
    ordered = sorted(writers, key=lambda pair: [int(i) for i in pair[0][1:].split("_")])
    return [("=" + n.encode().hex(), hexed(v), hexed(v)) for n, v in ordered]


def as_multipart_reads(pairs):
    return [(name, value.replace("\r\n", "\n")) for name, value in pairs]


def expected_lines(pairs):
    lines = [f"f {n} {a} {b}" for n, a, b in numbered(pairs, "f")]
    inplace = fields(pairs, "i") or fields(pairs, "t")
    lines += [f"i {n} {a} {b}" for n, a, b in inplace]
    lines += [f"t {n} {a} {b}" for n, a, b in fields(pairs, "t")]
    values = dict(reversed(pairs))  # the first value of a name
    if "bc" in values:
        lines.append(f"bc {hexed(values['bc'])}")
    if "ev" in values:
        command, bar, argument = values["ev"].partition("|")
        first = second = 1
        if argument.startswith("INPLACEDATA"):
            parts = argument.split("|")
            first = int(len(parts) > 1 and parts[1] == "1")
            second = int(len(parts) > 3 and parts[3] == "1")
        lines.append(f"ev {hexed(command)} {hexed(argument)} {first} {second}")
    return lines


def bodies(pairs, node_script):
    yield "python urlencode", "application/x-www-form-urlencoded", \
        urllib.parse.urlencode(pairs).encode("ascii")
    made = subprocess.run(["node", node_script], input=json.dumps(pairs), capture_output=True,
                          text=True, check=True)
    for body in json.loads(made.stdout):
        yield body["kind"], body["contentType"], base64.b64decode(body["body"])


def main():
    probe, node_script = sys.argv[1], sys.argv[2]
    failures = 0
    checked = 0
    with tempfile.TemporaryDirectory() as runtime:
        environment = dict(os.environ, OVT_RUNTIME_DIR=runtime)
        path = os.path.join(runtime, "body")
        for number, pairs in enumerate(TABLES):
            for kind, content_type, body in bodies(pairs, node_script):
                multipart = content_type.startswith("multipart/")
                want = expected_lines(as_multipart_reads(pairs) if multipart else pairs)
                with open(path, "wb") as out:
                    out.write(body)
                run = subprocess.run([probe, path, content_type], capture_output=True, text=True,
                                     env=environment)
                got = run.stdout.splitlines()
                checked += 1
                if run.returncode != 0 or got != want:
                    failures += 1
                    print(f"table {number}, {kind} ({content_type}): exit {run.returncode} "
                          f"{run.stderr.strip()}")
                    for line in sorted(set(want) ^ set(got)):
                        print(("  missing " if line in want else "  extra   ") + line)
    if failures:
        sys.exit(f"{failures} of {checked} bodies read differently")
    print(f"{checked} bodies read as sent")


if __name__ == "__main__":
    main()
