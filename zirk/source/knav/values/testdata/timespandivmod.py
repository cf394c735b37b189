"""The time span split against python3's divmod: writes spans up to 2**40
under every omit option with the parts divmod gives them, and has the
controls' test read them back (TimeSpanSplitTest.AgreesWithTheCaseFile).

    timespandivmod.py <ovtknav_fieldvalue_test>
"""
import itertools
import os
import random
import subprocess
import sys
import tempfile


def split(span, days, hours, minutes, seconds):
    """The parts shown: each shown unit takes what divmod gives it, an
    omitted one is left to the next smaller shown unit, and when none is
    shown the omitted ones are filled anyway."""
    hours_omitted = hours and (days or (minutes and seconds))
    minutes_omitted = minutes and (hours or seconds)
    d = h = m = 0
    rest = span
    if not days:
        d, rest = divmod(rest, 86400)
    take_minutes = True
    if not hours_omitted or (rest and minutes_omitted and seconds):
        h, rest = divmod(rest, 3600)
    elif rest and minutes_omitted:
        take_minutes = False
    if take_minutes and (not minutes_omitted or (rest and seconds)):
        m, rest = divmod(rest, 60)
    return d, h, m, rest


def main():
    binary = sys.argv[1]
    generator = random.Random(62)
    spans = [0, 1, 59, 60, 61, 3599, 3600, 3661, 86399, 86400, 93784, 2**31, 2**32 - 1, 2**32,
             2**32 + 1, 2**40]
    spans += [generator.randrange(2**40 + 1) for _ in range(2000)]
    lines = []
    for span in spans:
        for omit in itertools.product((False, True), repeat=4):
            d, h, m, s = split(span, *omit)
            if d * 86400 + h * 3600 + m * 60 + s != span:
                sys.exit(f"the reference loses seconds of {span} under {omit}")
            letters = "".join(c for c, on in zip("dhms", omit) if on) or "-"
            lines.append(f"{span} {letters} {d} {h} {m} {s}\n")
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as cases:
        cases.writelines(lines)
    try:
        env = dict(os.environ, OVT_TIMESPAN_CASES=cases.name)
        run = subprocess.run([binary, "--gtest_filter=TimeSpanSplitTest.AgreesWithTheCaseFile"],
                             env=env, capture_output=True, text=True)
        if run.returncode != 0 or "1 test" not in run.stdout or "SKIPPED" in run.stdout:
            sys.exit(run.stdout + run.stderr)
    finally:
        os.unlink(cases.name)


if __name__ == "__main__":
    main()
