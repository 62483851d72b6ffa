#!/usr/bin/env python3
"""Writes the stage texts of theme 0 from the compact layouts below (stages 5 and up, 0-4 were drawn
by hand; themes 1 and 2 come from scripts/make-park-tomb-stages.py). Each layout: (ball count, tall view?, [(template, kind, x, y, rotation, rides a moving floor, moving points)]).
Run it, then `tumbleshot --headless --stage T-S --solve` to check each stage can be won with three
stars by shots that a one-degree or 0.02-power slip does not break, and keep the printed script in
content/Data/Stage<T>Scripts/. The stages in KEPT have a line set by hand (the solver plays one seed
and knows no waits): this script writes their kept scripts itself, so solving again cannot drop it.
`--check` writes everything into a scratch folder and lists the files that differ from content/."""

import filecmp
import json
import os
import sys
import tempfile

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

# How far above the ground (or a shelf's top) each obstacle's centre sits when it stands on it.
STANDS = {"Thorn": 0.25, "AngryJelly": 0.4, "UnpleasantJelly": 0.3, "Murshroom": 0.25, "BrokenStone": 0.6,
          "BrokenStoneBig": 0.9, "BrokenLollipop": 0.6, "Stage3BrokenRock": 0.7, "BrokenCraker": 0.5,
          "WallSpring": 0.3, "ForkSpring": 0.8, "MoleObject": -0.5, "TreeObstruction": 1.6, "RotationWall": 1.2}

def on(name, x, top=GROUND):
    """An obstacle standing on the ground, or on a shelf whose top is at `top`."""
    return obstacle(name, x, top + STANDS[name])

def top_of(shelf_y):
    return shelf_y + 0.4

def rider(x, y):
    """A barrel riding the moving floor whose middle starts at (x, y)."""
    return barrel(x, y + 1.0, True)

# Theme 0, the jungle. 0-4 teach aiming, walls and a first mix; the tutorials sit on 0 (aim), 2 (items),
# 4 (wall bounce), 8 (stones), 16 (springs) and 24 (the puzzle ball). Then two elements at a time, and
# from 25 on stages that want a chain, a bank shot or a moving floor's timing for three stars. The ball
# count of each stage is the kept script's shots plus two, so one shot more than the best line costs a star.
STAGES = {
    5: (3, False, [wall(4.0), barrel(8.0, -5.5)]),
    6: (3, False, [barrel(3.0, -5.5), on("Thorn", 6.0), *on_shelf(9.0, -1.0)]),
    7: (3, False, [on("AngryJelly", 2.0), on("AngryJelly", 6.0), *on_shelf(6.0, 2.5)]),
    # Stones in front of the barrels: they crack, then break, or the ball goes over them.
    8: (4, False, [shelf(4.5, -2.5), on("BrokenStone", 3.3, top_of(-2.5)), barrel(5.2, -1.4), on("BrokenStone", 7.6), barrel(9.5, -5.5)]),
    9: (3, False, [on("BrokenStone", 0.0), mover(4.0, -1.0, (2.0, -1.0, 0), (7.0, -1.0, 0)), rider(4.0, -1.0)]),
    10: (4, False, [*on_shelf(2.0, -1.5), on("Murshroom", 4.5), wall(6.0, -4.5), barrel(10.0, -5.5)]),
    # A door that opens and shuts in front of a covered barrel, and a barrel up on a shelf.
    11: (4, False, [on("RotationWall", 8.8), shelf(11.2, -3.6), barrel(11.2, -5.5), *on_shelf(2.0, 1.0)]),
    12: (4, False, [barrel(2.0, -5.5), on("BrokenLollipop", 3.8), barrel(5.5, -5.5), barrel(9.0, -5.5)]),
    13: (4, False, [*on_shelf(4.0, -2.5), on("Stage3BrokenRock", 1.0), *on_shelf(9.0, 1.5)]),
    14: (4, True, [obstacle("WindmillObject", 2.0, 2.5), *on_shelf(6.0, 1.0), *on_shelf(10.0, -2.0)]),
    15: (4, False, [obstacle("PhysicsWindmillObject", -4.0, 3.5), mover(0.0, 1.0, (-2.0, 1.0, 0), (3.0, 1.0, 0)), rider(0.0, 1.0),
                    mover(8.0, -2.0, (8.0, -4.0, 0), (8.0, 1.0, 0)), rider(8.0, -2.0)]),
    # Springs: a tall wall with a shelf behind it, a mushroom in front.
    16: (4, False, [on("Murshroom", -4.0), wall(0.0, -1.0), *on_shelf(5.0, 3.0), barrel(4.0, -5.5)]),
    17: (4, False, [shelf(6.0, -3.0), barrel(6.0, -5.5), on("WallSpring", 2.0), wall(9.0), *on_shelf(11.5, -1.0)]),
    18: (3, False, [ramp(-2.0), obstacle("RotationObject", 6.0, 3.5), ramp(5.0, -5.2), *on_shelf(9.5, -1.0)]),
    19: (4, False, [shelf(3.0, 0.0, -15.0), barrel(3.2, 1.2), shelf(8.5, -2.0, 10.0), barrel(8.3, -0.8),
                    on("Thorn", 4.0), on("Thorn", 8.0)]),
    20: (4, False, [wall(3.0), on("BrokenStoneBig", 9.5), mover(7.5, 0.0, (6.0, 0.0, 0), (10.0, 0.0, 0)), rider(7.5, 0.0),
                    barrel(11.8, -5.5)]),
    21: (4, False, [barrel(-2.0, -5.5), on("ForkSpring", 7.5), *on_shelf(4.0, 0.5), *on_shelf(10.5, -2.5)]),
    22: (4, True, [wall(-1.0, -4.5), *on_shelf(2.0, -2.5), *on_shelf(5.5, -0.5), *on_shelf(9.8, 0.5)]),
    23: (4, False, [wall(-2.0, -1.0), wall(5.0, -1.0), barrel(1.5, -5.5), on("MoleObject", 8.0), *on_shelf(10.0, -1.5)]),
    # The puzzle ball: pushed off its shelf it rolls into the barrels below.
    24: (3, False, [shelf(1.0, -2.0), puzzle(1.0, -1.1), barrel(4.5, -5.5), on("BrokenCraker", 7.0), *on_shelf(9.5, -2.5)]),
}

# Stages 25 and up, still being solved.
STAGES_LATE = {
    25: (3, False, [on("UnpleasantJelly", 1.0), on("UnpleasantJelly", 2.4), on("BrokenCraker", 5.0), barrel(6.5, -5.5),
                    *on_shelf(10.0, -2.0), shelf(3.0, 1.0)]),
    26: (3, False, [on("MoleObject", 4.0), barrel(6.5, -5.5), wall(8.3, -4.2), *on_shelf(10.0, -1.0)]),
    27: (4, True, [wall(0.0, -4.5), *on_shelf(3.0, -2.5), *on_shelf(7.0, 0.0), *on_shelf(10.5, 0.5), on("Thorn", 5.0), on("Thorn", 9.0)]),
    28: (4, False, [on("BrokenStoneBig", 6.0), barrel(8.0, -5.5), wall(10.0, -3.2), *on_shelf(3.0, 1.0)]),
    29: (4, False, [on("UnpleasantJelly", -2.0), on("UnpleasantJelly", -0.6), *on_shelf(3.0, -1.0), *on_shelf(7.5, 2.0), barrel(10.5, -5.5),
                    wall(12.4, -3.2)]),
    30: (4, False, [obstacle("RotationObject", 2.0, -1.0), *on_shelf(5.5, 1.0), barrel(9.0, -5.5), on("BrokenLollipop", 7.5), wall(12.0, -4.2)]),
    31: (4, False, [on("ForkSpring", -1.0), on("Thorn", 2.0), on("Thorn", 3.2), *on_shelf(4.0, 2.0), *on_shelf(10.0, 0.0),
                    wall(7.5, -0.5)]),
    32: (4, False, [mover(4.0, -2.0, (4.0, -4.0, 0), (4.0, 1.0, 0)), rider(4.0, -2.0), on("RotationWall", 9.0), shelf(11.0, -3.6),
                    barrel(11.0, -5.5)]),
    33: (4, True, [on("ForkSpring", 2.0), wall(4.0, -1.5), *on_shelf(8.0, 2.0), barrel(11.5, -5.5), wall(13.2, -3.2)]),
    34: (4, False, [on("Murshroom", -2.0), on("Thorn", 1.0), on("Thorn", 2.2), on("Thorn", 3.4), barrel(5.5, -5.5),
                    *on_shelf(9.0, 1.0), wall(11.5, -3.2)]),
    35: (4, False, [on("Murshroom", 0.0), *on_shelf(3.5, 3.0), barrel(7.0, -5.5), on("AngryJelly", 9.0), *on_shelf(11.5, -2.0)]),
    36: (4, True, [obstacle("ArrowWallLeft", 12.5, -4.5), barrel(10.5, -5.5), *on_shelf(4.0, 1.5), wall(7.5, -4.2)]),
    37: (4, False, [on("Stage3BrokenRock", 0.0), barrel(2.0, -5.5), barrel(5.0, -5.5), barrel(8.0, -5.5), *on_shelf(11.0, -1.0)]),
    38: (4, False, [shelf(5.0, -1.0), on("BrokenLollipop", 4.0, top_of(-1.0)), barrel(6.0, 0.1), *on_shelf(10.0, 0.5), barrel(1.0, -5.5)]),
    39: (4, True, [ramp(0.0), on("Thorn", 4.0), *on_shelf(7.0, 0.5), barrel(10.0, -5.5), barrel(11.4, -5.5), wall(13.2, -3.2)]),
    40: (5, False, [mover(2.0, 0.0, (0.0, 0.0, 0), (5.0, 0.0, 0)), rider(2.0, 0.0), on("MoleObject", 8.0), barrel(10.0, -5.5), *on_shelf(12.0, -1.5)]),
    41: (5, False, [obstacle("WindmillObject", 3.0, 0.0), *on_shelf(6.0, 2.5), *on_shelf(10.5, -2.5), barrel(12.0, -5.5)]),
    42: (5, False, [obstacle("RotationObject", 4.0, 0.0), *on_shelf(8.0, 0.5), *on_shelf(8.0, -3.0), barrel(12.0, -5.5)]),
    43: (5, False, [obstacle("PhysicsWindmillObject", 1.0, 1.0), *on_shelf(4.0, 2.5), barrel(6.0, -5.5), wall(7.0, -4.2), barrel(11.0, -5.5)]),
    44: (5, False, [on("RotationWall", 4.0), barrel(6.0, -5.5), shelf(6.0, -3.6), on("MoleObject", 9.0), *on_shelf(11.5, -1.0),
                    *on_shelf(1.0, 2.0)]),
    45: (5, False, [on("BrokenLollipop", 0.0), barrel(1.5, -5.5), on("BrokenLollipop", 3.0), barrel(4.5, -5.5),
                    on("BrokenLollipop", 6.0), barrel(7.5, -5.5), *on_shelf(11.0, -1.5)]),
    46: (5, True, [*on_shelf(-1.0, 1.5), *on_shelf(6.0, -1.0), barrel(11.0, -5.5), wall(13.2, -3.2), on("Thorn", 8.5)]),
    47: (5, True, [on("BrokenStone", -2.0), *on_shelf(1.5, -2.0), obstacle("WindmillObject", 6.0, 1.0), barrel(9.5, -5.5),
                    *on_shelf(11.0, 1.0), wall(13.4, -3.2)]),
    48: (5, False, [ramp(-1.0), on("TreeObstruction", 5.5), on("AngryJelly", 9.5), *on_shelf(3.0, 2.0),
                    mover(8.0, -1.0, (6.5, -1.0, 0), (10.5, -1.0, 0)), rider(8.0, -1.0), barrel(11.0, -5.5)]),
    49: (5, False, [on("MoleObject", 3.0), barrel(5.0, -5.5), wall(7.0, -3.2), barrel(9.0, -5.5), obstacle("ArrowWallLeft", 12.8, -4.5),
                    *on_shelf(1.0, 2.5)]),
    50: (5, False, [on("BrokenCraker", 2.0), barrel(3.5, -5.5), on("BrokenStoneBig", 6.0), barrel(8.0, -5.5), shelf(10.5, -3.0),
                    barrel(10.5, -1.9), barrel(12.0, -5.5)]),
    51: (6, False, [on("Stage3BrokenRock", 0.0), obstacle("RotationObject", 3.0, -2.0), mover(6.0, 1.0, (5.0, 1.0, 0), (9.0, 1.0, 0)),
                    rider(6.0, 1.0), barrel(7.0, -5.5), *on_shelf(11.0, 0.5), barrel(12.5, -5.5)]),
    52: (6, False, [on("WallSpring", -4.0), wall(-1.5, -2.5), *on_shelf(2.5, 2.0), on("BrokenCraker", 6.0), barrel(8.0, -5.5), barrel(9.4, -5.5)]),
    53: (6, False, [shelf(0.0, -1.5), puzzle(0.0, -0.6), barrel(3.5, -5.5), obstacle("RotationObject", 6.0, 2.5), *on_shelf(10.5, -1.5),
                    barrel(12.0, -5.5)]),
}

# Themes 1 and 2 come from scripts/make-park-tomb-stages.py.
THEMES = {0: {**STAGES, **STAGES_LATE}}

# Kept scripts set by hand, written with the stage texts. A turning door draws a first swing 0 or 1 s
# in, so a ball fired at once meets it shut on some draws: these lines wait out about one swing, and
# scripts/audit-seeds.py checks them under other seeds.
KEPT = {0: {
    11: """# stage 0-11: cleared, 3 stars
# The turning door starts its swing 0 or 1 s in by the random draw; after a second and a half it is
# open for the first ball whichever start it drew, as a person who waits one swing sees.
wait 90
shoot 0 1.00
shoot 48 1.00
""",
    32: """# stage 0-32: cleared, 3 stars
# The turning door starts its swing 0 or 1 s in by the random draw; a ball fired a second and a half
# in meets it open whichever start it drew. The steep lob after it lands on the lift's barrel on every
# draw, and both shots keep their one-degree and 0.02-power slips.
wait 90
shoot 0 1.00
shoot 66 0.90
""",
    44: """# stage 0-44: cleared, 3 stars
# The turning door starts its swing 0 or 1 s in by the random draw; a ball fired a second and a half
# in meets it open whichever start it drew, and still does a degree or 0.02 of power off.
wait 96
shoot 0 0.76
shoot 54 0.95
shoot 54 1.00
""",
}}

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

def main():
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    for theme, stages in THEMES.items():
        write_theme(theme, stages)

def check():
    """Writes everything into a scratch folder and lists what differs from the files in content/."""
    with tempfile.TemporaryDirectory() as scratch:
        for theme, stages in THEMES.items():
            write_theme(theme, stages, scratch)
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

def write_theme(theme, stages, content=CONTENT):
    root = os.path.join(content, "Data", "Stage%d" % theme)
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
    scripts = os.path.join(content, "Data", "Stage%dScripts" % theme)
    os.makedirs(scripts, exist_ok=True)
    for number, text in sorted(KEPT.get(theme, {}).items()):
        with open(os.path.join(scripts, "StageData%d-%d.txt" % (theme, number)), "w") as out:
            out.write(text)

if __name__ == "__main__":
    main()
