#!/usr/bin/env python3
"""Writes the stage texts of theme 1 (the park, stages 1 and up; 1-0 was drawn by hand) and theme 2
(the desert tomb), 54 stages each: three pages of the stage screen.

The curve, in both themes: stages 1-10 bring in one living obstacle at a time, each on one target
with a wide window; from 11 on there are two targets that one ball cannot take, first with one
creature between them, then with two; from 40 the targets sit behind chains (a web to tear over a
box, a bat's web, a pot), on moving floors or past a bat's loop. Each stage's ball count is the
shots of its kept script plus two, so three stars ask for that line and a shot more costs a star.

Each layout: (tall view?, [(motif, numbers, keywords)]), the motifs below. `VARIANTS` picks, per
stage, how far its pieces were moved from the drawn spots (the number seeds the move) when the drawn
spots gave no fair line; `BALLS` is the ball count from the kept script. A stage is written only once
it has a ball count. Run from the repository root; for a new or changed stage, write it with a ball
count of 5, keep the script `tumbleshot --headless --stage T-S --solve` prints in
content/Data/Stage<T>Scripts/, set its ball count to the script's shots plus two and check it again
(a different ball count can change how a run plays out, so a script is checked at its own). The
stages in KEPT have a line set by hand (the solver plays one seed and knows no waits): this script
writes their kept scripts itself, so solving again cannot drop it. `--check` writes everything into a
scratch folder and lists the files that differ from content/."""

import filecmp
import json
import os
import random
import sys
import tempfile

LAUNCHER, FLOOR, GOAL, OBJECT, PUZZLE = 4, 2, 3, 0, 5
GROUND = -6.2  # top of the ground floors


def entry(name, kind, x, y, rot=0.0, rider=False, points=None):
    pts = points or [(0, 0, 0), (0, 0, 0)]
    return {
        "fx": round(float(x), 2), "fy": round(float(y), 2), "fRot": float(rot), "strName": name, "m_eObjectType": kind,
        "m_MovingPoints": [{"x": round(float(p[0]), 2), "y": round(float(p[1]), 2), "z": float(p[2])} for p in pts],
        "m_bHasParent": rider, "m_bHasVariable": False, "m_HasVariableList": None,
    }


def ground():
    return [entry("NormalLauncher", LAUNCHER, -10.5, -5.65),
            entry("LongFloor", FLOOR, -8.8, -6.6), entry("LongFloor", FLOOR, 0.0, -6.6), entry("LongFloor", FLOOR, 8.8, -6.6),
            # Out of bounds past the sides, so a ball that leaves the stage ends at once.
            entry("OutLine", FLOOR, -14.6, 0.0, 90.0), entry("OutLine", FLOOR, 14.6, 0.0, 90.0)]


def obstacle(name, x, y, rot=0.0):
    return entry(name, OBJECT, x, y, rot)


def pathed(name, x, y, points):
    """A bat (or a pot with a bat) with the looping path of points it flies."""
    e = entry(name, OBJECT, x, y)
    e["m_bHasVariable"] = True
    e["m_HasVariableList"] = [{"x": round(float(px), 2), "y": round(float(py), 2), "z": 0.0} for px, py in points]
    return e


# ---------------------------------------------------------------- motifs: pieces placed at (x, y)
# Targets
def barrel(x, y=-5.5):
    return [entry("Beerbarrel", GOAL, x, y)]


def shelf_barrel(x, y, rot=0.0):
    """A barrel on a short shelf whose top is at y + 0.4."""
    return [entry("ShortFloor", FLOOR, x, y, rot), entry("Beerbarrel", GOAL, x, y + 1.1)]


def walled_barrel(x, y=-4.6, side=-2.6):
    """A barrel on the ground with a wall in front of it (wall's centre at y): the ball comes from above."""
    return [entry("TallWall", FLOOR, x + side, y), entry("Beerbarrel", GOAL, x, -5.5)]


def boxed_barrel(x, y=-4.9, half=1.5):
    """A barrel between two low walls: only a dropping ball gets in, and stays in."""
    return [entry("TallWall", FLOOR, x - half, y), entry("TallWall", FLOOR, x + half, y), entry("Beerbarrel", GOAL, x, -5.5)]


def riding_barrel(x, y, span=2.0, vertical=False):
    """A barrel riding a moving floor that goes `span` each way."""
    a, b = ((x, y - span, 0), (x, y + span, 0)) if vertical else ((x - span, y, 0), (x + span, y, 0))
    return [entry("MovingFloor", OBJECT, x, y, 0.0, False, [a, b]), entry("Beerbarrel", GOAL, x, y + 1.0, 0.0, True)]


# Chains: a ball tears a web and the heavy puzzle ball it held drops onto the target below.
def web_chain(x, y, kind="Spider"):
    return [entry("WebPuzzleBall", PUZZLE, x, y - 1.3), obstacle(kind, x, y), entry("Beerbarrel", GOAL, x, -5.5)]


def carrier_chain(x, y, span=2.0):
    a, b = (x - span, y, 0), (x + span, y, 0)
    return [entry("WebPuzzleBall", PUZZLE, a[0], a[1] - 2.6), entry("MovingFloorHasSpider", OBJECT, x, y, 0.0, False, [a, b]),
            entry("Beerbarrel", GOAL, a[0], -5.5)]


def bat_web_chain(x, y, dx=2.0, dy=0.0):
    """A bat carrying a web with a puzzle ball from (x, y) to (x + dx, y + dy) and back, over a barrel."""
    return [entry("WebPuzzleBall", PUZZLE, x, y - 1.2), pathed("MummyBatHasWeb", x, y, [(x, y), (x + dx, y + dy)]),
            entry("Beerbarrel", GOAL, x + dx / 2, -5.5)]


def web_box(x, y, kind="Spider"):
    """A web chain whose barrel sits in a box: a ball rolling along the ground cannot take it."""
    return [entry("WebPuzzleBall", PUZZLE, x, y - 1.3), obstacle(kind, x, y)] + boxed_barrel(x)


def bat_box(x, y, dx=2.0):
    """A bat's web chain over a boxed barrel, the box under the middle of the bat's flight."""
    return ([entry("WebPuzzleBall", PUZZLE, x, y - 1.2), pathed("MummyBatHasWeb", x, y, [(x, y), (x + dx, y)])]
            + boxed_barrel(x + dx / 2))


# Guards and living pieces
def spider(x, y, kind="Spider"):
    return [obstacle(kind, x, y)]


def flower(x, y):
    return [obstacle("FlowerHunter", x, y)]


def monkey(x=11.0, y=-5.5):
    return [obstacle("BananaMonkey", x, y)]


def cat(x=11.0, y=-5.4):
    return [obstacle("Catstatue", x, y)]


def cloud(x, y):
    return [obstacle("CandyCloudDropObject", x, y)]


def candy_mover(x, y, span=2.5):
    return [entry("MovingCandyDropObject", OBJECT, x, y, 0.0, False, [(x - span, y, 0), (x + span, y, 0)])]


def bat(x, y, dx=0.0, dy=3.0):
    return [pathed("MummyBat", x, y, [(x, y), (x + dx, y + dy)])]


def pot(x, dx=3.0, dy=3.0):
    """A pot on the ground whose bat flies off, up and along, when the pot shatters."""
    return [pathed("BrokenPotHasBat", x, GROUND + 0.55, [(x, 2.0), (x + dx, 2.0 + dy)])]


# The older pieces
def wall(x, y=-3.2):
    return [entry("TallWall", FLOOR, x, y)]


def shelf(x, y, rot=0.0):
    return [entry("ShortFloor", FLOOR, x, y, rot)]


def ramp(x, y=-5.2, rot=0.0):
    return [entry("SlantedRamp", FLOOR, x, y, rot)]


def piece(name, x, y=None):
    lift = {"Thorn": 0.25, "AngryJelly": 0.4, "UnpleasantJelly": 0.3, "Murshroom": 0.25, "BrokenStone": 0.6,
            "BrokenStoneBig": 0.9, "WallSpring": 0.3, "ForkSpring": 0.8, "TreeObstruction": 1.6, "MoleObject": -0.5}
    return [obstacle(name, x, GROUND + lift.get(name, 0.0) if y is None else y)]


def mover(x, y, span=2.0, vertical=False):
    a, b = ((x, y - span, 0), (x, y + span, 0)) if vertical else ((x - span, y, 0), (x + span, y, 0))
    return [entry("MovingFloor", OBJECT, x, y, 0.0, False, [a, b])]


def rotor(x, y):
    return [obstacle("RotationObject", x, y)]


def windmill(x, y):
    return [obstacle("WindmillObject", x, y)]


M = {f.__name__: f for f in (barrel, shelf_barrel, walled_barrel, boxed_barrel, riding_barrel, web_chain, carrier_chain,
                              bat_web_chain, web_box, bat_box, spider, flower, monkey, cat, cloud, candy_mover, bat, pot, wall, shelf, ramp,
                              piece, mover, rotor, windmill)}


def S(*parts, tall=False):
    return (tall, list(parts))


def P(motif, *args, **kw):
    return (motif, args, kw)


# ---------------------------------------------------------------- theme 1, the park
STAGES1 = {
    # one new thing at a time, one target, a wide window
    1: S(P("walled_barrel", 6.0, -4.2, -4.0)),
    2: S(P("flower", 0.0, -4.0), P("barrel", 6.0)),
    3: S(P("flower", -1.0, 2.5), P("flower", 4.0, -4.0), P("shelf_barrel", 8.0, -2.0)),
    4: S(P("spider", -2.0, 2.0), P("shelf_barrel", 6.0, -2.0)),
    5: S(P("web_box", 5.0, 2.5)),
    6: S(P("web_box", 4.0, 3.0, "ClimbupSpider"), P("wall", 9.5, -4.2)),
    7: S(P("monkey"), P("shelf_barrel", 5.0, -2.0)),
    8: S(P("cloud", 2.0, 3.5), P("boxed_barrel", 4.0)),
    9: S(P("candy_mover", 3.0, 3.0), P("shelf_barrel", 7.0, -2.0)),
    10: S(P("carrier_chain", 5.0, 4.0), P("wall", 7.5, -4.2)),
    # two targets, one creature between them
    11: S(P("flower", 0.0, -3.5), P("barrel", 3.5), P("shelf_barrel", 9.0, 0.5)),
    12: S(P("spider", 3.0, 0.5), P("walled_barrel", 1.5, -4.4, 1.6), P("shelf_barrel", 9.0, -2.0)),
    13: S(P("web_chain", 5.0, 2.5), P("shelf_barrel", -3.0, 1.0)),
    14: S(P("monkey"), P("boxed_barrel", 1.0), P("shelf_barrel", 7.5, 0.5)),
    15: S(P("cloud", 4.0, 4.0), P("boxed_barrel", 1.0), P("shelf_barrel", 8.5, -1.5)),
    16: S(P("flower", 3.0, -3.8), P("shelf_barrel", 0.0, -1.0), P("shelf_barrel", 8.0, 0.5)),
    17: S(P("web_box", 2.0, 3.0, "ClimbupSpider"), P("shelf_barrel", 8.5, -1.0)),
    18: S(P("candy_mover", 5.0, 4.0), P("shelf_barrel", 2.0, -2.5), P("shelf_barrel", 9.5, 1.0)),
    19: S(P("spider", 6.0, -3.6), P("barrel", 4.5), P("shelf_barrel", 9.5, -1.5)),
    20: S(P("carrier_chain", 3.0, 4.0), P("shelf_barrel", 9.0, -0.5)),
    21: S(P("piece", "Thorn", 0.0), P("piece", "Thorn", 1.2), P("web_chain", 5.0, 2.0), P("shelf_barrel", 10.0, -2.0)),
    22: S(P("ramp", 0.0), P("flower", 5.0, 1.5), P("shelf_barrel", 8.5, 0.0), P("barrel", 2.5)),
    23: S(P("piece", "Murshroom", 0.0), P("wall", 3.0), P("web_chain", 7.0, 3.0, "ClimbupSpider"), P("shelf_barrel", -3.5, 0.0)),
    24: S(P("riding_barrel", 2.0, -1.0), P("monkey"), P("barrel", 8.0)),
    # two targets, two creatures
    25: S(P("piece", "AngryJelly", 2.0), P("cloud", 5.0, 4.0), P("shelf_barrel", 5.0, -1.5), P("barrel", 10.0)),
    26: S(P("rotor", 3.0, 2.0), P("web_chain", 8.0, 3.0), P("shelf_barrel", 4.0, -2.5)),
    27: S(P("carrier_chain", 3.0, 4.0), P("flower", 7.0, -3.6), P("shelf_barrel", 9.0, 0.0)),
    28: S(P("piece", "UnpleasantJelly", 1.0), P("candy_mover", 5.0, 3.5), P("shelf_barrel", 6.0, -2.5), P("barrel", 10.0)),
    29: S(P("piece", "BrokenStone", 0.0), P("web_chain", 4.0, 2.5), P("monkey"), P("shelf_barrel", 8.0, -1.5)),
    30: S(P("flower", -3.0, 3.0), P("web_box", 2.5, 2.5, "ClimbupSpider"), P("cloud", 7.5, 4.0), P("shelf_barrel", 8.5, -1.0)),
    31: S(P("web_chain", 3.0, 2.5), P("monkey"), P("shelf_barrel", 8.0, -1.5), P("spider", 6.0, 0.5)),
    32: S(P("flower", 0.0, 3.5), P("carrier_chain", 5.0, 4.0, 1.5), P("shelf_barrel", 10.0, -2.0)),
    33: S(P("wall", 2.0, -2.0), P("spider", 5.0, 3.5), P("boxed_barrel", 5.0), P("shelf_barrel", 9.5, -0.5)),
    34: S(P("riding_barrel", 6.0, 0.0, 2.5), P("flower", 2.0, -3.8), P("barrel", 3.8)),
    35: S(P("windmill", 2.0, 2.5), P("web_chain", 6.5, 2.5), P("shelf_barrel", 10.0, -2.0)),
    36: S(P("piece", "WallSpring", 1.0), P("spider", 4.0, -3.5), P("barrel", 6.0), P("shelf_barrel", 9.5, 1.5)),
    37: S(P("boxed_barrel", 1.0), P("candy_mover", 4.5, 3.5), P("shelf_barrel", 8.5, 1.5), P("monkey")),
    38: S(P("riding_barrel", 4.0, 2.0, 2.0, True), P("web_chain", 9.0, 2.5), P("flower", 1.0, -3.6)),
    39: S(P("piece", "ForkSpring", -1.0), P("boxed_barrel", 2.5), P("cloud", 7.0, 4.0), P("shelf_barrel", 8.0, -2.0)),
    # three targets
    40: S(P("barrel", 0.0), P("shelf_barrel", 5.0, -1.0), P("walled_barrel", 10.0, -4.2), P("flower", 2.5, -3.8)),
    41: S(P("web_box", 1.5, 2.5), P("web_box", 6.5, 2.5, "ClimbupSpider"), P("shelf_barrel", 9.5, 0.0)),
    42: S(P("monkey"), P("barrel", -1.0), P("shelf_barrel", 4.0, 1.0), P("boxed_barrel", 8.0)),
    43: S(P("carrier_chain", 2.0, 4.0), P("riding_barrel", 8.0, -1.0), P("barrel", 10.5), P("spider", 6.0, 2.5)),
    44: S(P("flower", -2.0, 2.5), P("web_chain", 3.0, 3.0), P("cloud", 5.0, 4.0), P("boxed_barrel", 7.0, -4.6, 1.2), P("shelf_barrel", 10.5, 0.0)),
    45: S(P("rotor", -3.0, 2.0), P("web_box", 1.5, 2.5, "ClimbupSpider"), P("web_box", 6.5, 2.5), P("monkey", 12.0)),
    46: S(P("web_box", 2.5, 2.5), P("spider", 5.5, 0.5), P("shelf_barrel", 8.5, -1.0), P("candy_mover", 6.0, 4.5), P("monkey")),
    47: S(P("ramp", -1.0), P("flower", 4.0, 0.5), P("shelf_barrel", 4.0, -3.0), P("web_chain", 8.0, 3.0, "ClimbupSpider"), P("monkey")),
    48: S(P("riding_barrel", 0.0, 1.0), P("spider", 3.0, 4.0), P("web_box", 6.0, 2.5), P("monkey", 12.0)),
    49: S(P("carrier_chain", 4.0, 4.0, 1.5), P("web_chain", 9.0, 2.5), P("shelf_barrel", 0.0, -1.0), P("flower", 6.5, -3.8)),
    50: S(P("piece", "AngryJelly", -2.0), P("web_box", 1.5, 2.5), P("spider", 4.0, -0.5), P("web_box", 6.5, 2.5, "ClimbupSpider")),
    51: S(P("windmill", -2.5, 2.5), P("web_box", 2.0, 2.5), P("riding_barrel", 7.5, -1.0, 1.5), P("monkey", 12.0)),
    52: S(P("flower", -2.0, 2.5), P("web_box", 2.5, 2.5, "ClimbupSpider"), P("spider", 5.5, 0.5), P("shelf_barrel", 8.5, -1.0), P("monkey")),
    53: S(P("wall", -2.0, -1.0), P("web_box", 2.0, 3.0), P("candy_mover", 5.0, 4.5), P("riding_barrel", 7.0, -1.0, 1.5), P("monkey", 12.0)),
}

# ---------------------------------------------------------------- theme 2, the desert tomb
STAGES2 = {
    0: S(P("ramp", 2.0), P("shelf_barrel", 8.0, -1.5)),
    1: S(P("walled_barrel", 7.0, -4.5, -4.0)),
    2: S(P("bat", 0.0, 0.5, 0.0, 3.0), P("barrel", 6.0)),
    3: S(P("bat", -2.0, 1.0, 4.0, 0.0), P("bat", 4.0, 4.0, 0.0, -4.0), P("shelf_barrel", 8.0, -2.0)),
    4: S(P("pot", 3.0), P("barrel", 7.0)),
    5: S(P("bat_box", 4.0, 3.0, 2.0)),
    6: S(P("cat", 10.5), P("shelf_barrel", 5.0, -2.0)),
    7: S(P("web_box", 4.0, 2.5), P("wall", 9.0, -4.2)),
    8: S(P("flower", 1.0, -3.5), P("shelf_barrel", 7.0, -2.0)),
    9: S(P("bat", 2.0, 0.0, 0.0, 3.0), P("cat"), P("shelf_barrel", 7.0, -1.5)),
    10: S(P("pot", 0.0, 3.0, 0.0), P("web_chain", 6.0, 2.5)),
    # two targets
    11: S(P("piece", "Thorn", 2.0), P("bat", 5.0, -1.0, 0.0, 3.0), P("barrel", 3.5), P("shelf_barrel", 8.5, -2.0)),
    12: S(P("bat_box", 3.0, 3.5, 2.0), P("cat", 11.0), P("shelf_barrel", 9.0, 0.5)),
    13: S(P("ramp", 0.0), P("bat", 4.0, 2.0, 2.0, -2.0), P("shelf_barrel", 8.5, 0.0), P("barrel", 2.5)),
    14: S(P("piece", "Murshroom", 0.0), P("wall", 3.0, -4.5), P("pot", 6.0, 2.0, 1.0), P("barrel", 9.0), P("shelf_barrel", -3.0, 0.5)),
    15: S(P("web_chain", 2.0, 3.0, "ClimbupSpider"), P("bat", 6.0, 1.0, 2.0, 2.0), P("shelf_barrel", 9.5, -1.5)),
    16: S(P("riding_barrel", 2.0, -1.0), P("cat", 11.0), P("barrel", 8.0)),
    17: S(P("piece", "AngryJelly", 2.0), P("bat_web_chain", 6.0, 3.0, 0.0, 1.5), P("shelf_barrel", 10.0, -2.0)),
    18: S(P("flower", -2.0, 2.5), P("bat", 3.0, 0.0, 2.0, 2.0), P("shelf_barrel", 7.0, -2.0), P("barrel", 10.0)),
    19: S(P("piece", "BrokenStone", 0.0), P("pot", 4.0, -3.0, 1.0), P("barrel", 7.0), P("shelf_barrel", 10.0, -1.5)),
    20: S(P("windmill", 3.0, 2.5), P("cat", 11.0), P("shelf_barrel", 6.0, -1.0), P("barrel", 8.5)),
    21: S(P("carrier_chain", 4.0, 4.0, 1.5), P("bat", 8.0, 0.0, 0.0, 3.0), P("shelf_barrel", 10.0, -2.0)),
    22: S(P("bat", 2.0, -3.0, 0.0, 4.0), P("walled_barrel", 4.0, -4.4, 1.5), P("shelf_barrel", 9.5, 1.0)),
    23: S(P("pot", 2.0, 3.0, 1.0), P("web_chain", 6.0, 2.5), P("shelf_barrel", 9.0, -2.0)),
    24: S(P("boxed_barrel", 2.0), P("bat", 6.0, 3.5, 3.0, 0.0), P("shelf_barrel", 9.5, -0.5), P("cat", 12.0)),
    # two targets, two creatures
    25: S(P("piece", "UnpleasantJelly", 1.0), P("bat_web_chain", 5.0, 3.5, 3.0), P("cat", 11.5), P("shelf_barrel", 9.5, 0.5)),
    26: S(P("ramp", -2.0), P("flower", 2.5, 3.0), P("bat_web_chain", 6.0, 3.5, 2.0), P("shelf_barrel", 10.0, -1.5)),
    27: S(P("bat", 1.0, -4.5, 0.0, 3.5), P("bat", 5.0, 4.0, 0.0, -3.5), P("barrel", 3.0), P("shelf_barrel", 8.5, -1.0)),
    28: S(P("pot", 0.0, 4.0, 2.0), P("riding_barrel", 6.0, -0.5), P("barrel", 10.5)),
    29: S(P("cat", 11.5), P("web_chain", 3.0, 3.0), P("bat", 7.0, -1.0, 0.0, 3.0), P("shelf_barrel", 9.0, -2.5)),
    30: S(P("riding_barrel", 4.5, 1.0, 1.5, True), P("piece", "Thorn", 1.5), P("piece", "Thorn", 2.7), P("boxed_barrel", 9.0)),
    31: S(P("flower", 0.0, -3.6), P("bat_web_chain", 3.0, 4.0, 3.0), P("shelf_barrel", 9.5, 0.0)),
    32: S(P("wall", 1.0, -2.5), P("pot", 4.0, 3.0, 2.0), P("shelf_barrel", 6.5, -2.5), P("shelf_barrel", 9.5, 1.0)),
    33: S(P("web_chain", 1.0, 3.0, "ClimbupSpider"), P("cat", 11.5), P("riding_barrel", 7.0, -1.0, 2.0), P("bat", 4.0, -2.0, 0.0, 3.0)),
    34: S(P("piece", "WallSpring", -1.0), P("boxed_barrel", 2.5), P("bat", 5.0, 2.5, 3.0, 0.0), P("shelf_barrel", 8.5, -1.5)),
    35: S(P("windmill", 1.0, 2.5), P("bat_web_chain", 5.0, 3.5, 2.5), P("shelf_barrel", 10.0, -2.0), P("cat", 12.0)),
    36: S(P("boxed_barrel", 3.0), P("pot", 6.0, -2.0, 2.0), P("flower", 8.0, -3.6), P("shelf_barrel", 10.0, 0.0)),
    37: S(P("rotor", 1.0, 2.0), P("web_box", 5.5, 3.0), P("bat", 8.5, -3.5, 0.0, 2.5), P("shelf_barrel", 9.5, 1.0)),
    38: S(P("piece", "ForkSpring", 0.0), P("riding_barrel", 5.0, 2.0, 2.0), P("bat", 8.0, 3.0, 2.0, -3.0), P("shelf_barrel", 10.5, -2.0)),
    39: S(P("carrier_chain", 2.0, 4.0), P("pot", 5.5, 2.0, 2.0), P("boxed_barrel", 9.0)),
    # three targets
    40: S(P("boxed_barrel", 0.5), P("shelf_barrel", 5.0, -1.0), P("barrel", 10.0), P("bat", 3.0, -3.5, 0.0, 3.0)),
    41: S(P("bat_web_chain", 1.0, 3.5, 2.0), P("web_chain", 7.0, 2.5), P("shelf_barrel", 10.5, -1.0)),
    42: S(P("cat", 12.0), P("barrel", -1.0), P("shelf_barrel", 4.0, 1.0), P("boxed_barrel", 8.0)),
    43: S(P("pot", -2.0, 3.0, 3.0), P("shelf_barrel", 4.0, -2.5), P("bat_web_chain", 7.0, 3.5, 2.0), P("cat", 12.0)),
    44: S(P("flower", -2.0, 2.5), P("bat", 1.0, -3.0, 0.0, 3.0), P("shelf_barrel", 4.0, -2.5), P("bat_web_chain", 7.0, 3.5, 2.0)),
    45: S(P("rotor", 0.5, 1.5), P("shelf_barrel", 4.0, -2.5), P("bat_web_chain", 7.0, 3.5, 2.0), P("bat", 10.0, -3.0, 0.0, 3.0)),
    46: S(P("piece", "Thorn", 1.0), P("piece", "Thorn", 2.2), P("shelf_barrel", 4.0, -2.5), P("bat_web_chain", 7.0, 3.5, 2.0), P("bat", 10.0, -3.0, 0.0, 3.0)),
    47: S(P("ramp", -1.0), P("pot", 3.0, 3.0, 2.0), P("shelf_barrel", 5.0, -3.0), P("web_chain", 8.0, 3.0, "ClimbupSpider"), P("cat", 12.0)),
    48: S(P("riding_barrel", 0.0, 1.0), P("riding_barrel", 6.0, -1.5, 1.5, True), P("bat", 3.0, 4.0, 0.0, -3.0), P("shelf_barrel", 8.5, 0.5)),
    49: S(P("web_chain", 0.5, 2.5), P("shelf_barrel", 4.5, -2.5), P("bat_web_chain", 7.5, 3.5, 2.0)),
    50: S(P("rotor", 0.5, 1.5), P("shelf_barrel", 4.0, -2.5), P("bat_box", 7.0, 3.5, 2.0), P("cat", 12.0)),
    51: S(P("windmill", -1.0, 2.5), P("shelf_barrel", 4.0, -2.5), P("bat_web_chain", 7.0, 3.5, 2.0), P("cat", 12.0), P("bat", 10.0, -3.0, 0.0, 3.0)),
    52: S(P("pot", -2.0, 4.0, 2.0), P("bat", 1.0, -3.5, 0.0, 3.0), P("shelf_barrel", 4.0, -2.5), P("bat_web_chain", 7.0, 3.5, 2.0)),
    53: S(P("wall", -2.0, -1.0), P("bat_web_chain", 1.5, 4.0, 2.0), P("shelf_barrel", 5.5, -2.0), P("bat", 8.0, 2.0, 1.5, 1.5), P("cat", 12.5)),
}

# Per stage: the ball count (fewest shots of the kept script + 2) and the variant of its layout.
BALLS = {1: {1: 3, 2: 3, 3: 3, 4: 3, 5: 3, 6: 3, 7: 3, 8: 3, 9: 3, 10: 3, 11: 4, 12: 4, 13: 4, 14: 4, 15: 4, 16: 4, 17: 4, 18: 4, 19: 4, 20: 4, 21: 4, 22: 4, 23: 4, 24: 4, 25: 4, 26: 4, 27: 4, 28: 4, 29: 4, 30: 4, 31: 4, 32: 4, 33: 4, 34: 4, 35: 4, 36: 4, 37: 4, 38: 4, 39: 4, 40: 4, 41: 5, 42: 4, 43: 4, 44: 5, 45: 4, 46: 4, 47: 4, 48: 4, 49: 5, 50: 4, 51: 4, 52: 4, 53: 4}, 2: {0: 3, 1: 3, 2: 3, 3: 3, 4: 3, 5: 3, 6: 3, 7: 3, 8: 3, 9: 3, 10: 3, 11: 4, 12: 4, 13: 4, 14: 4, 15: 4, 16: 4, 17: 4, 18: 4, 19: 4, 20: 4, 21: 4, 22: 4, 23: 4, 24: 4, 25: 5, 26: 4, 27: 4, 28: 4, 29: 4, 30: 4, 31: 4, 32: 4, 33: 4, 34: 4, 35: 4, 36: 4, 37: 4, 38: 4, 39: 4, 40: 4, 41: 4, 42: 4, 43: 4, 44: 4, 45: 4, 46: 4, 47: 4, 48: 4, 49: 4, 50: 4, 51: 4, 52: 4, 53: 4}}
VARIANTS = {1: {11: 5, 13: 1, 14: 5, 17: 1, 19: 4, 20: 3, 21: 1, 24: 1, 25: 4, 27: 5, 28: 1, 29: 3, 30: 5, 32: 1, 33: 3, 34: 5, 35: 2, 36: 2, 40: 1, 41: 1, 42: 1, 43: 2, 45: 3, 46: 3, 48: 3, 49: 5, 50: 2, 51: 10, 52: 1, 53: 2}, 2: {5: 1, 9: 1, 11: 3, 12: 2, 14: 1, 15: 1, 16: 1, 17: 5, 19: 8, 21: 2, 22: 2, 23: 2, 24: 1, 25: 4, 26: 2, 27: 7, 29: 2, 30: 3, 31: 6, 32: 6, 33: 4, 35: 9, 37: 7, 39: 1, 40: 2, 41: 3, 42: 3, 43: 2, 44: 1, 46: 1, 47: 2, 50: 14, 51: 2, 52: 2, 53: 2}}


def layout(theme, number, variant):
    tall, parts = {1: STAGES1, 2: STAGES2}[theme][number]
    rng = random.Random(theme * 1000 + number * 10 + variant)
    spread = 0.35 * variant
    out = []
    for motif, args, kw in parts:
        args = list(args)
        # Moves the piece's spot (the first two numbers of its motif), never a wall or a floor into the
        # launcher's reach.
        nums = [i for i, a in enumerate(args) if isinstance(a, (int, float)) and not isinstance(a, bool)]
        if variant and motif not in ("monkey", "cat"):
            for i in nums[:2]:
                args[i] = args[i] + rng.uniform(-spread, spread)
            if nums:
                args[nums[0]] = max(-6.0, min(11.5, args[nums[0]]))
        out += M[motif](*args, **kw)
    return tall, out


# Kept scripts set by hand, written with the stage texts: lines that clear whatever the creatures'
# random draws (scripts/audit-seeds.py checks them under other seeds).
KEPT = {1: {
    8: """# stage 1-8: cleared, 3 stars
# The cloud drops its candy after a random delay: at 39 degrees and 0.85 the ball missed the box
# on most draws when 0.02 weaker. This flatter lob drops in on every draw tried, slips and all.
shoot 44 0.81
""",
    17: """# stage 1-17: cleared, 3 stars
# The climbing spider climbs at a random pace: the old line (39 degrees first) broke a degree
# steeper on half the paces. This order clears on every pace tried, slips and all.
shoot 45 0.75
shoot 57 1.00
""",
    18: """# stage 1-18: cleared, 3 stars
# The moving cloud drops its candy after random delays: after a first shot at 30 degrees the
# long one failed 0.02 weaker on some draws. From 36 degrees it clears on the draws tried, slips and all.
shoot 36 0.90
shoot 51 1.00
""",
    28: """# stage 1-28: cleared, 3 stars
# The moving cloud drops its candy after random delays: the second shot at 30 degrees failed a
# degree off on some draws; at 33 it clears on the draws tried, slips and all.
shoot 15 1.00
shoot 33 1.00
""",
    39: """# stage 1-39: cleared, 3 stars
# The cloud drops its candy after random delays: the long shot first failed a degree or 0.02
# low on half the draws. The near shot first, then the long one, clear on the draws tried.
shoot 48 0.75
shoot 36 1.00
""",
    43: """# stage 1-43: cleared, 3 stars
# The spiders move at random paces: fired at once, the first shot failed a degree off on half the
# paces. A second and a half in (a quarter second either way), this line clears on every pace tried,
# slips and all.
wait 90
shoot 27 0.70
shoot 60 0.90
""",
    44: """# stage 1-44: cleared, 3 stars
# The cloud drops its candy after random delays: right over the box it broke the shot into the box
# on some draws whatever the line. Two units nearer the launcher it still drops between the web and
# the box, and this line clears on every draw tried, slips and all.
shoot 0 0.65
shoot 33 1.00
shoot 58 1.00
""",
    45: """# stage 1-45: cleared, 3 stars
# The climbing spider's pace and the monkey's throws are drawn at random: the first shot at 39
# degrees failed a degree off on most draws; at 42 and 0.90 the line clears on the draws tried.
shoot 42 0.90
shoot 48 0.85
""",
    46: """# stage 1-46: cleared, 3 stars
# The moving cloud's delays and the monkey's throws are drawn at random: the first shot at 36
# degrees failed a degree or 0.02 low on most draws; this line clears on the draws tried.
shoot 42 0.80
shoot 57 0.95
""",
    47: """# stage 1-47: cleared, 3 stars
# The climbing spider's pace and the monkey's throws are drawn at random: the first shot at 3
# degrees failed a degree lower on some draws; at 9 it clears on every draw tried, slips and all.
shoot 9 1.00
shoot 30 0.95
""",
    32: """# stage 1-32: cleared, 3 stars
# The climbing spider under the moving floor bobs at a random pace; a lob at 42 degrees met it on
# some paces. This steeper one goes over the flower and bounces off the floor's top onto the shelf's
# barrel, clear of the spider, on every pace.
shoot 0 0.65
shoot 64 0.98
""",
}, 2: {
    33: """# stage 2-33: cleared, 3 stars
# The bat's easing and the climbing spider's pace are drawn at random: the lob at 57 degrees
# failed 0.02 weaker on half the draws; at 59 it clears on every draw tried, slips and all.
shoot 0 0.65
shoot 59 0.95
""",
    52: """# stage 2-52: cleared, 3 stars
# The bats' easings are drawn at random: the line at 12 and 51 degrees failed a degree or 0.02
# low on some draws; this one clears on every draw tried, slips and all.
shoot 14 0.90
shoot 50 0.82
""",
    53: """# stage 2-53: cleared, 3 stars
# The bats' easings are drawn at random: the flat first shot at 0.65 won only two stars a degree
# steeper on some draws; at 0.63, and the lob at 55, every draw tried clears with slips and all.
shoot 0 0.63
shoot 55 0.90
""",
    25: """# stage 2-25: cleared, 3 stars
# The bat's easing is drawn at random: with the shelf half a unit nearer and lower, the lob to its
# barrel still lands 0.02 weaker and a degree either way, and the first shot a degree steeper no
# longer misses on some draws. This line clears on every draw tried, slips and all.
shoot 15 1.00
shoot 0 0.40
shoot 60 1.00
""",
    48: """# stage 2-48: cleared, 3 stars
# The bat's easing is drawn at random: with the shelf at 10.5 its barrel was only just in reach at
# full power, and 0.02 weaker missed on some draws. Nearer, this line clears on every draw tried,
# slips and all.
shoot 75 0.95
shoot 52 0.96
""",
    21: """# stage 2-21: cleared, 3 stars
# Fired at once, the first shot clears only on some of the bat's random easings; two seconds in,
# it clears on every draw and survives a one-degree slip.
wait 120
shoot 0 0.65
shoot 42 1.00
""",
}}

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write_theme(theme, stages, only=None, content=None):
    content = content or CONTENT
    root = os.path.join(content, "Data", "Stage%d" % theme)
    os.makedirs(root, exist_ok=True)
    first = min(stages)
    for number in sorted(stages):
        if only is not None and number not in only:
            continue
        # A stage ships once its kept script has set its ball count, and only after every stage before
        # it: the stage screen numbers stages by their files, so a gap would leave a hole.
        if only is None and any(n not in BALLS[theme] for n in range(first, number + 1)):
            print("theme %d: stage %d and on not written (no ball count yet)" % (theme, number))
            break
        tall, extra = layout(theme, number, VARIANTS[theme].get(number, 0))
        stage = {
            "m_ObjectParentList": ground() + extra,
            "iStageLevel": theme, "iInStageLevel": number,
            "fCameraSizeX": 4440.0 if tall else 2560.0, "fCameraSizeY": 2160.0 if tall else 1440.0,
            "strMapTextureName": None, "iBallCount": BALLS[theme].get(number, 5),
        }
        path = os.path.join(root, "StageData%d-%d.json" % (theme, number))
        with open(path, "w") as out:
            json.dump(stage, out, indent=2)
            out.write("\n")
    scripts = os.path.join(content, "Data", "Stage%dScripts" % theme)
    os.makedirs(scripts, exist_ok=True)
    for number, text in sorted(KEPT.get(theme, {}).items()):
        if only is None or number in only:
            with open(os.path.join(scripts, "StageData%d-%d.txt" % (theme, number)), "w") as out:
                out.write(text)


def check():
    """Writes everything into a scratch folder and lists what differs from the files in content/."""
    with tempfile.TemporaryDirectory() as scratch:
        write_theme(1, STAGES1, content=scratch)
        write_theme(2, STAGES2, content=scratch)
        differ = []
        for folder, _, names in os.walk(scratch):
            for name in names:
                made = os.path.join(folder, name)
                kept = os.path.join(CONTENT, os.path.relpath(made, scratch))
                if not os.path.exists(kept) or not filecmp.cmp(made, kept, shallow=False):
                    differ.append(os.path.relpath(kept, CONTENT))
    for name in sorted(differ):
        print("differs: content/" + name)
    return 1 if differ else 0


def main():
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    write_theme(1, STAGES1)
    write_theme(2, STAGES2)


if __name__ == "__main__":
    main()
