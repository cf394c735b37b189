"""Compares the branch name matching of WriteBranch with SQLite's LIKE.

argv[1] is the program of testing/branchnamematch.cpp: it reads lines
"text<TAB>pattern" and answers "1" or "0" for each. SQLite answers
`text LIKE pattern` for the same pairs ('_' one character, '%' any run, no
ESCAPE); for WriteBranch that is `requested name LIKE branch name`. The
pairs are lower-case ASCII, where LIKE's case folding plays no part: a
table of names as views carry them, and every pair of words over "ab_%"
up to four characters, so that wildcards stand on either side.
Exits 1 after printing the pairs on which the two disagree.
"""
import itertools
import sqlite3
import subprocess
import sys

# (text, pattern)
CASES = [
    ("", ""), ("", "%"), ("", "_"), ("row", ""), ("row", "%"), ("row", "row"),
    ("rows", "row"), ("row", "rows"), ("row", "row%"), ("row_1", "row%"), ("row-1", "row_1"),
    ("row_12", "row_1"), ("row_12", "row__"), ("row_1", "%_1"), ("row_12", "%1"),
    ("editrow2", "%row%"), ("row", "r%w"), ("rw", "r%w"), ("rowx", "r%w"), ("x", "%%"),
    ("x", "_%_"), ("xy", "_%_"), ("abcbc", "a%bc"), ("abcbd", "a%bc"),
    ("mississippi", "m%iss%ppi"), ("mississippi", "m%iss%ppx"), ("view.page", "%.%"),
    ("c", "c"), ("!", "!"), ("x", "*"), ("x", "?"), ("a*c", "a*c"), ("abc", "a*c"),
]


def words(longest):
    for size in range(longest + 1):
        for letters in itertools.product("ab_%", repeat=size):
            yield "".join(letters)


def pairs():
    yield from CASES
    every = list(words(4))
    yield from itertools.product(every, every)


def main():
    table = list(pairs())
    lines = "".join(f"{text}\t{pattern}\n" for text, pattern in table)
    run = subprocess.run([sys.argv[1]], input=lines, capture_output=True, text=True, check=True)
    answers = run.stdout.split()
    if len(answers) != len(table):
        sys.exit(f"{len(answers)} answers for {len(table)} pairs")
    db = sqlite3.connect(":memory:")
    db.execute("CREATE TABLE pairs (text TEXT, pattern TEXT)")
    db.executemany("INSERT INTO pairs VALUES (?, ?)", table)
    like = [str(row[0]) for row in db.execute("SELECT text LIKE pattern FROM pairs ORDER BY rowid")]
    wrong = [(pair, answer, expected)
             for pair, answer, expected in zip(table, answers, like) if answer != expected]
    for (text, pattern), answer, expected in wrong[:40]:
        print(f"{text!r} ~ {pattern!r}: MatchStr {answer}, LIKE {expected}")
    if wrong:
        sys.exit(f"{len(wrong)} of {len(table)} pairs disagree")
    print(f"{len(table)} pairs agree with SQLite {sqlite3.sqlite_version}")


if __name__ == "__main__":
    main()
