#!/usr/bin/env python3
"""Turns the lines of `tumbleshot --stage-report` (read from the files given, or standard input) into
the tables of docs/stages.md: a summary per theme, the curve of fewest balls and window widths over
each theme in steps of nine stages (half a page of the stage screen), and every stage's line.
Usage: scripts/stage-report-md.py REPORT... > part.md"""

import fileinput
import statistics


def read(lines):
    stages = []
    for line in lines:
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, balls, fewest, kept, window, single = line.split()
        theme, number = (int(x) for x in name.split("-"))
        stages.append({"theme": theme, "stage": number, "balls": int(balls), "fewest": int(fewest),
                       "kept": kept, "broken": kept.endswith("!"), "window": float(window),
                       "single": float(single)})
    return sorted(stages, key=lambda s: (s["theme"], s["stage"]))


def main():
    stages = read(fileinput.input())
    themes = sorted({s["theme"] for s in stages})
    print("## Summary\n")
    print("| theme | stages | fewest = 1 | fewest >= 3 | mean window | narrowest window | mean single share | most single share |")
    print("|---|---|---|---|---|---|---|---|")
    for t in themes:
        th = [s for s in stages if s["theme"] == t]
        print("| %d | %d | %d | %d | %.2f | %.2f | %.3f | %.3f |" % (
            t, len(th), sum(s["fewest"] == 1 for s in th), sum(s["fewest"] >= 3 for s in th),
            statistics.mean(s["window"] for s in th), min(s["window"] for s in th),
            statistics.mean(s["single"] for s in th), max(s["single"] for s in th)))
    broken = [s for s in stages if s["broken"]]
    if broken:
        print("\nKept scripts that no longer clear with three stars: " +
              ", ".join("%d-%d" % (s["theme"], s["stage"]) for s in broken) + ".")
    print("\n## The curve\n")
    print("Mean fewest balls and mean window of each nine stages of a theme (stages 0-8 are the first")
    print("half of the stage screen's first page, 45-53 the second half of its last).\n")
    print("| theme | stages | mean fewest | mean window | single share |")
    print("|---|---|---|---|---|")
    for t in themes:
        th = [s for s in stages if s["theme"] == t]
        for first in range(0, max(s["stage"] for s in th) + 1, 9):
            part = [s for s in th if first <= s["stage"] < first + 9]
            if part:
                print("| %d | %d-%d | %.2f | %.2f | %.3f |" % (
                    t, first, part[-1]["stage"], statistics.mean(s["fewest"] for s in part),
                    statistics.mean(s["window"] for s in part), statistics.mean(s["single"] for s in part)))
    print("\n## Every stage\n")
    print("| stage | balls | fewest | kept | window | single |")
    print("|---|---|---|---|---|---|")
    for s in stages:
        print("| %d-%d | %d | %d | %s | %.2f | %.3f |" % (s["theme"], s["stage"], s["balls"], s["fewest"], s["kept"],
                                                      s["window"], s["single"]))


if __name__ == "__main__":
    main()
