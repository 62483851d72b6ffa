#!/usr/bin/env python3
"""Writes the stage texts of theme 0 from the compact layouts below (stages 5 and up, 0-4 were drawn
by hand; themes 1 and 2 come from scripts/make-park-tomb-stages.py). Each layout: (ball count, tall view?, [(template, kind, x, y, rotation, rides a moving floor, moving points)]).
Run it, then `tumbleshot --headless --stage T-S --solve` to check each stage can be won with three
stars by shots that a one-degree or 0.02-power slip does not break, and keep the printed script in
content/Data/Stage<T>Scripts/."""

import json
import os

LAUNCHER, FLOOR, GOAL, OBJECT, PUZZLE = 4, 2, 3, 0, 5

def entry(name, kind, x, y, rot=0.0, rider=False, points=None):
    pts = points or [(0, 0, 0), (0, 0, 0)]
    return {
        "fx": float(x), "fy": float(y), "fRot": float(rot), "strName": name, "m_eObjectType": kind,
        "m_MovingPoints": [{"x": float(p[0]), "y": float(p[1]), "z": float(p[2])} for p in pts],
        "m_bHasParent": rider, "m_bHasVariable": False, "m_HasVariableList": None,
    }

def ground():
    return [entry("NormalLauncher", LAUNCHER, -10.5, -5.65),
            entry("LongFloor", FLOOR, -8.8, -6.6), entry("LongFloor", FLOOR, 0.0, -6.6), entry("LongFloor", FLOOR, 8.8, -6.6),
            # Out of bounds past the sides, so a ball that leaves the stage ends at once.
            entry("OutLine", FLOOR, -14.6, 0.0, 90.0), entry("OutLine", FLOOR, 14.6, 0.0, 90.0)]

def shelf(x, y, rot=0.0):
    return entry("ShortFloor", FLOOR, x, y, rot)

def barrel(x, y, rider=False):
    return entry("Beerbarrel", GOAL, x, y, 0.0, rider)

def on_shelf(x, y):
    return [shelf(x, y), barrel(x, y + 1.1)]

def wall(x, y=-3.2):
    return entry("TallWall", FLOOR, x, y)

def ramp(x, y=-5.2, rot=0.0):
    return entry("SlantedRamp", FLOOR, x, y, rot)

def mover(x, y, a, b):
    return entry("MovingFloor", OBJECT, x, y, 0.0, False, [a, b])

def puzzle(x, y):
    return entry("PuzzleBall", PUZZLE, x, y)

def obstacle(name, x, y, rot=0.0):
    return entry(name, OBJECT, x, y, rot)

GROUND = -6.2  # top of the ground floors

STAGES = {
    5: (3, False, [wall(4.0), barrel(8.0, -5.5)]),
    6: (4, False, [barrel(3.0, -5.5), obstacle("Thorn", 6.0, GROUND + 0.25), *on_shelf(9.0, -1.0)]),
    7: (3, False, [obstacle("AngryJelly", 2.0, GROUND + 0.4), obstacle("AngryJelly", 6.0, GROUND + 0.4), *on_shelf(6.0, 2.5)]),
    8: (4, False, [ramp(0.0), *on_shelf(8.5, 0.0)]),
    9: (4, False, [obstacle("BrokenStone", 0.0, GROUND + 0.6), mover(4.0, -1.0, (2.0, -1.0, 0), (7.0, -1.0, 0)), barrel(4.0, 0.0, True)]),
    10: (5, False, [*on_shelf(2.0, -1.5), obstacle("Murshroom", 4.5, GROUND + 0.25), wall(6.0, -4.5), barrel(10.0, -5.5)]),
    11: (3, False, [wall(1.0, -2.0), obstacle("UnpleasantJelly", 4.0, GROUND + 0.3), obstacle("RotationWall", 10.5, GROUND + 1.2), *on_shelf(7.0, -3.0)]),
    12: (5, False, [barrel(2.0, -5.5), obstacle("BrokenLollipop", 3.8, GROUND + 0.6), barrel(5.5, -5.5), barrel(9.0, -5.5)]),
    13: (4, False, [*on_shelf(4.0, -2.5), obstacle("Stage3BrokenRock", 1.0, GROUND + 0.7), *on_shelf(9.0, 1.5)]),
    14: (5, True, [obstacle("WindmillObject", 2.0, 2.5), *on_shelf(6.0, 1.0), *on_shelf(10.0, -2.0)]),
    15: (5, False, [obstacle("PhysicsWindmillObject", -4.0, 3.5), mover(0.0, 1.0, (-2.0, 1.0, 0), (3.0, 1.0, 0)), barrel(0.0, 2.0, True),
                    mover(8.0, -2.0, (8.0, -4.0, 0), (8.0, 1.0, 0)), barrel(8.0, -1.0, True)]),
    16: (4, False, [shelf(1.0, -2.0), puzzle(1.0, -1.1), barrel(4.5, -5.5), obstacle("BrokenCraker", 7.0, GROUND + 0.5), *on_shelf(9.5, -2.5)]),
    17: (3, False, [shelf(6.0, -3.0, 0.0), barrel(6.0, -5.5), obstacle("WallSpring", 2.0, GROUND + 0.3), wall(9.0)]),
    18: (4, False, [ramp(-2.0), obstacle("RotationObject", 6.0, 3.5), ramp(5.0, -5.2), *on_shelf(9.5, -1.0)]),
    19: (4, False, [shelf(3.0, 0.0, -15.0), barrel(3.2, 1.2), shelf(8.5, -2.0, 10.0), barrel(8.3, -0.8),
                    obstacle("Thorn", 4.0, GROUND + 0.25), obstacle("Thorn", 8.0, GROUND + 0.25)]),
    20: (4, False, [wall(3.0), obstacle("BrokenStoneBig", 9.5, GROUND + 0.9), mover(7.5, 0.0, (6.0, 0.0, 0), (10.0, 0.0, 0)), barrel(7.5, 1.0, True)]),
    21: (5, False, [barrel(-2.0, -5.5), obstacle("ForkSpring", 7.5, GROUND + 0.8), *on_shelf(4.0, 0.5), *on_shelf(10.5, -2.5)]),
    22: (5, True, [wall(-1.0, -4.5), *on_shelf(2.0, -2.5), *on_shelf(5.5, -0.5), *on_shelf(9.8, 0.5)]),
    23: (4, False, [wall(-2.0, -1.0), wall(5.0, -1.0), barrel(1.5, -5.5), obstacle("MoleObject", 8.0, GROUND - 0.5), *on_shelf(10.0, -1.5)]),
    24: (5, False, [ramp(-1.0), obstacle("TreeObstruction", 5.5, GROUND + 1.6), obstacle("AngryJelly", 9.5, GROUND + 0.4),
                    *on_shelf(3.0, 2.0), mover(8.0, -1.0, (6.5, -1.0, 0), (10.5, -1.0, 0)),
                    barrel(8.0, 0.0, True), barrel(11.0, -5.5)]),
}

# Themes 1 and 2 come from scripts/make-park-tomb-stages.py.
THEMES = {0: STAGES}

def main():
    for theme, stages in THEMES.items():
        write_theme(theme, stages)

def write_theme(theme, stages):
    root = os.path.join(os.path.dirname(__file__), "..", "content", "Data", "Stage%d" % theme)
    os.makedirs(root, exist_ok=True)
    for number, (balls, tall, extra) in sorted(stages.items()):
        stage = {
            "m_ObjectParentList": ground() + extra,
            "iStageLevel": theme, "iInStageLevel": number,
            "fCameraSizeX": 4440.0 if tall else 2560.0, "fCameraSizeY": 2160.0 if tall else 1440.0,
            "strMapTextureName": None, "iBallCount": balls,
        }
        path = os.path.join(root, "StageData%d-%d.json" % (theme, number))
        with open(path, "w") as out:
            json.dump(stage, out, indent=2)
            out.write("\n")

if __name__ == "__main__":
    main()
