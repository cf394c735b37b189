#!/usr/bin/env python3
"""The condition lexer and grammars against the grammar-driven reference
(querycondition.lark, queryconditionreference.py) over generated condition
texts of every form and kind, and each generated text mutated by a dropped,
doubled or swapped token. For every text both must give the same tokens;
where both accept it, the same operator and values; the rest both refuse.

  querycondition_differential_test.py DRIVER
"""
import collections
import json
import pathlib
import random
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import queryconditionreference  # noqa: E402

GENERATED = 2000
MUTATED = 3000

INTEGERS = ["0", "5", "-7", "+12", "2147483647", "-2147483648", "2147483648", "007"]
FLOATS = ["1.5", "-0.25", "2e3", "1E-3", "+4.", "1.2.3", "6e", "-.5"]
DATES = ["2023-05-01 00:00:00", "2023-05-01 23:59:59", "2023-05-31 10:00:00", "2023-05",
         "2023-02-31", "2023-13-01", "2023-05-01 24:00:00", "2024-02-29 12:30", "4095-12-31 23:59:59",
         "0001-01-01 00:00:00", "2023-05-01 AND"]
TEXTS = ["abc", "it's", "a\"b", "", "line\nfeed", "tab\there", "<x>", "é", "\U0001F600", "abc*",
         "*abc", "%abc%", "**abc", "~meier", "!~meier", "*", "a*c", "  ~ x", "!x", "%%word",
         "back\\slash"]
AMOUNTS = ["10", "20.50", "-3", "007.10", "0.0", "", "1e5", "12,5"]
PATHS = ["", ".objname", ".JUXSYSTEM@1.1:objname", ".a.b", ".JUXSYSTEM@ 1 . 1 :x"]
CURRENCY_PARTS = ["$.JUXSYSTEM@1.1:currsymbol", "$.JUXSYSTEM@1.1:currvalue", "$.currsymbol",
                  "$.currvalue", "$.price", "$.JUXSYSTEM@1.2:currvalue"]


def quoted(rng, text):
    """A string literal of `text` in one of the ways the language allows."""
    quote = rng.choice("'\"")
    out = []
    for c in text:
        if c == quote:
            out.append(rng.choice([quote * 2, "\\" + quote]))
        elif c == "\\":
            out.append("\\\\")
        elif c == "\n":
            out.append(rng.choice(["\\n", "\\\n"]))
        elif c == "\t":
            out.append(rng.choice(["\t", "\\t"]))
        elif ord(c) > 0xFFFF and rng.random() < 0.5:
            code = ord(c) - 0x10000
            out.append("\\u%04X\\u%04x" % (0xD800 + (code >> 10), 0xDC00 + (code & 0x3FF)))
        elif c in "<é" and rng.random() < 0.5:
            out.append("\\u%04x" % ord(c))
        else:
            out.append(c)
    return quote + "".join(out) + quote


def literal(rng, kind):
    if kind == "integer":
        return rng.choice(INTEGERS)
    if kind == "float":
        return rng.choice(INTEGERS + FLOATS)
    if kind == "datetime":
        return rng.choice(DATES)
    return quoted(rng, rng.choice(TEXTS))


def any_literal(rng, kind):
    """Mostly of the field's kind, now and then of another."""
    if rng.random() < 0.85:
        return literal(rng, kind)
    return literal(rng, rng.choice(["integer", "float", "datetime", "string"]))


NUMBER_KINDS = {12: "integer", 13: "float", 15: "datetime", 11: "string"}
TEXT_KINDS = {0: "integer", 1: "float", 2: "datetime", 3: "string", 4: "boolean"}
COMPARISONS = ["=", "<>", "<=", ">=", "<", ">"]


def number_text(rng, kind):
    value = lambda: any_literal(rng, NUMBER_KINDS[kind])
    day = rng.choice(["2023-05-01", "2023-12-31", "2024-02-29"])
    forms = [
        lambda: "",
        lambda: f"$ {rng.choice(COMPARISONS)} {value()}",
        lambda: f"{value()} {rng.choice(COMPARISONS)} $",
        lambda: f"$ >= {value()} AND $ <= {value()}",
        lambda: f"$ <= {value()} AND $ >= {value()}",
        lambda: f"( $ >= {value()} AND $ <= {value()} )",
        lambda: f"$ IS {rng.choice(['NULL', 'NOT NULL', 'not null', '5'])}",
        lambda: f"$ >= {day} 00:00:00 AND $ <= {day} 23:59:59",
        lambda: f"$ < {day} 00:00:00 OR $ > {day} 23:59:59",
        lambda: f"$ {rng.choice(COMPARISONS)} {value()} {rng.choice(['AND', 'OR'])} "
                f"$ {rng.choice(COMPARISONS)} {value()}",
        lambda: f"/* kept */ $ = {value()} // note",
    ]
    return rng.choice(forms)()


def currency_text(rng):
    part = lambda: rng.choice(CURRENCY_PARTS)
    amount = lambda: quoted(rng, rng.choice(AMOUNTS)) if rng.random() < 0.8 else \
        rng.choice(INTEGERS)
    symbol = lambda: rng.choice(["1", "3", "-2", "'4'"])
    value_term = lambda: rng.choice([
        f"{part()} {rng.choice(['=', '<>', '<=', '>='])} {amount()}",
        f"{amount()} {rng.choice(['<=', '>=', '='])} {part()}",
        f"{part()} IS {rng.choice(['NULL', 'NOT NULL'])}"])
    forms = [
        lambda: "",
        lambda: value_term(),
        lambda: f"$.JUXSYSTEM@1.1:currsymbol = {symbol()} AND {value_term()}",
        lambda: f"$.JUXSYSTEM@1.1:currsymbol = {symbol()} AND $.JUXSYSTEM@1.1:currvalue >= "
                f"{amount()} AND $.JUXSYSTEM@1.1:currvalue <= {amount()}",
        lambda: f"{value_term()} AND {value_term()} AND {value_term()}",
        lambda: f"$.currvalue {rng.choice(['>=', '<='])} ",
        lambda: f"$.currvalue > {amount()}",
    ]
    return rng.choice(forms)()


def text_text(rng, kind):
    value = lambda: any_literal(rng, TEXT_KINDS[kind] if kind != 4 else "integer")
    path = lambda: rng.choice(PATHS)
    forms = [
        lambda: "",
        lambda: f"$ = {value()}",
        lambda: f"$ <> {value()}",
        lambda: f"${path()} LIKE {value()}",
        lambda: f"${path()} NOT LIKE {value()}",
        lambda: f"$ SOUNDS {rng.choice(['LIKE', 'NOT LIKE', 'NOT', ''])} {value()}",
        lambda: f"{value()} {rng.choice(['=', '<>', '<=', '>='])} $",
        lambda: f"$ {rng.choice(['<=', '>='])} {value()}",
        lambda: f"$ >= {value()} AND $ <= {value()}",
        lambda: f"$ <= {value()} AND {value()} <= $",
        lambda: f"$ >= 2023-05-01 00:00:00 AND $ <= 2023-05-01 23:59:59",
        lambda: f"${path()} IS {rng.choice(['NULL', 'NOT NULL'])}",
        lambda: rng.choice(["$", "NOT $", "NOT", "$.objname", "NOT 1"]),
        lambda: f"{value()} = $.objname",
    ]
    return rng.choice(forms)()


def generated(rng):
    """(grammar, kind, text) of every form and kind."""
    cases = []
    for index in range(GENERATED):
        grammar = ("number", "currency", "text")[index % 3]
        if grammar == "number":
            kind = rng.choice(list(NUMBER_KINDS))
            cases.append((grammar, kind, number_text(rng, kind)))
        elif grammar == "currency":
            cases.append((grammar, 0, currency_text(rng)))
        else:
            kind = rng.choice(list(TEXT_KINDS))
            cases.append((grammar, kind, text_text(rng, kind)))
    return cases


def mutated(rng, reference, cases):
    """Each text with one token dropped, doubled or swapped with the next."""
    out = []
    while len(out) < MUTATED:
        grammar, kind, text = rng.choice(cases)
        pieces = token_pieces(reference, text)
        if len(pieces) < 2:
            continue
        i = rng.randrange(len(pieces))
        how = rng.choice(["drop", "double", "swap"])
        if how == "drop":
            del pieces[i]
        elif how == "double":
            pieces.insert(i, pieces[i])
        elif i + 1 < len(pieces):
            pieces[i], pieces[i + 1] = pieces[i + 1], pieces[i]
        out.append((grammar, kind, " ".join(pieces), how))
    return out


def token_pieces(reference, text):
    """The text of each token (with the comments after it), up to an error."""
    lexed = reference.lex(text)
    pieces = [text[a:b].strip() for (_, _, a), (_, _, b) in zip(lexed, lexed[1:])]
    return [piece for piece in pieces if piece]


def main(driver):
    rng = random.Random(20261230)
    reference = queryconditionreference.Reference()
    cases = generated(rng)
    texts = [(g, k, t, "generated") for g, k, t in cases] + mutated(rng, reference, cases)
    requests = "".join(json.dumps({"grammar": g, "kind": k, "text": t}) + "\n"
                       for g, k, t, _ in texts)
    answers = subprocess.run([driver], input=requests, capture_output=True, text=True,
                             check=True).stdout.splitlines()
    assert len(answers) == len(texts), (len(answers), len(texts))
    counts = collections.Counter()
    failures = []
    for (grammar, kind, text, how), line in zip(texts, answers):
        answer = json.loads(line)
        expected = reference.record(grammar, kind, text)
        expected["tokens"] = reference.tokens(text)
        verdict = "accepted" if expected["accepted"] else "refused"
        counts[(grammar, kind, how, verdict)] += 1
        if answer != expected:
            failures.append((grammar, kind, text, answer, expected))
    for key in sorted(counts, key=str):
        print("%-8s kind %2d %-9s %-8s %5d" % (key + (counts[key],)))
    print("%d texts: %d generated, %d mutated" % (len(texts), GENERATED, len(texts) - GENERATED))
    for grammar, kind, text, answer, expected in failures[:20]:
        print("DIFFERS %s %d %r\n  lexer+grammar %s\n  reference     %s" %
              (grammar, kind, text, answer, expected))
    if failures:
        print("%d of %d texts differ" % (len(failures), len(texts)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
