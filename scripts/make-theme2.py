#!/usr/bin/env python3
"""Writes the templates of theme 2 (the desert tomb) that have the same build as the park's: floors,
the barrel, the puzzle ball and the contact and moving obstacles, with the tomb's sprites and
animation controllers. Run from the repository root after the sprite scripts (make-sprites*.py);
the breakables come from scripts/make-sprites-break.py and the living obstacles from
scripts/make-living.py, so templates those write are left alone here."""
import json
import os

SRC, DST = "content/1Stage", "content/2Stage"
# Controllers that show theme sprites: the tomb gets its own copy of each.
CONTROLLERS = {"ForkSpringPark": "ForkSpringTomb", "MoleObjectPark": "MoleObjectTomb",
               "WallSpringPark": "WallSpringTomb", "RotationWall1": "RotationWall2"}
OWNED_ELSEWHERE = {"BrokenStone", "BrokenStoneBig", "BrokenLollipop", "BrokenCraker", "BrokenPotHasBat",
                   "FlowerHunter", "Spider", "ClimbupSpider", "MovingFloorHasSpider", "MummyBat", "MummyBatHasWeb",
                   "BananaMonkey", "Catstatue", "CandyCloudDropObject", "MovingCandyDropObject", "WebPuzzleBall"}


def retheme(text):
    text = text.replace("Sprites/Stage1/", "Sprites/Stage2/")
    for park, tomb in CONTROLLERS.items():
        text = text.replace(f'"Animations/{park}"', f'"Animations/{tomb}"')
    return text


for folder in ("Floor", "BrokeObject", "PuzzleObject", "Object"):
    for name in sorted(os.listdir(os.path.join(SRC, folder))):
        if not name.endswith(".json") or name[:-5] in OWNED_ELSEWHERE:
            continue
        with open(os.path.join(SRC, folder, name)) as f:
            text = retheme(f.read())
        json.loads(text)  # still a template
        os.makedirs(os.path.join(DST, folder), exist_ok=True)
        with open(os.path.join(DST, folder, name), "w") as f:
            f.write(text)

for park, tomb in CONTROLLERS.items():
    with open(f"content/Animations/{park}.json") as f:
        text = retheme(f.read())
    with open(f"content/Animations/{tomb}.json", "w") as f:
        f.write(text)
