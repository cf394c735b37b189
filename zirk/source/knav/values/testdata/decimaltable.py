#!/usr/bin/env python3
"""Checks the decimal number table (numbers.tsv) against python's decimal:
each amount written with its decimals and the user's separators, and read
back as the same number.

  decimaltable.py numbers.tsv
"""
import decimal
import sys


def expected_text(amount, decimals, comma):
    quantum = decimal.Decimal(1).scaleb(-decimals)
    text = f"{decimal.Decimal(amount).quantize(quantum, rounding=decimal.ROUND_HALF_UP):,f}"
    if comma == ",":
        text = text.translate(str.maketrans({",": ".", ".": ","}))
    return text


def main():
    decimal.getcontext().prec = 60
    failures = 0
    rows = 0
    with open(sys.argv[1], encoding="utf-8") as table:
        for line in table:
            comma, amount, decimals, written, read = line.rstrip("\n").split("\t")
            rows += 1
            want = expected_text(amount, int(decimals), comma)
            if written != want:
                print(f"{amount} with {decimals} decimals under '{comma}': {written}, not {want}")
                failures += 1
            if decimal.Decimal(read) != decimal.Decimal(amount):
                print(f"{written} read back as {read}, not {amount}")
                failures += 1
    if rows < 100:
        print(f"only {rows} rows")
        failures += 1
    print(f"{rows - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
