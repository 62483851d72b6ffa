#!/usr/bin/env python3
"""Writes the buff items' scene nodes into the main scene (content/Scenes/01. MainScreen.json).

The item pool holds four nodes, one per buff kind. The trail node carries the trail behaviour and
its 100 dots, made here once so that nothing is made while a ball flies. The trail and protractor
nodes start switched off; their items switch them on. The missile nodes are left as they are.

Standard library only; running it again writes the same file byte for byte.
Usage: scripts/make-buff-scene.py [content folder]
"""

import json
import os
import sys

DOTS = 100


def trail_node():
    dot = {
        "components": [
            {"type": "SpriteRenderer", "sprite": "Sprites/Effect/TrailDot", "sortingLayer": "Ball", "order": 1}
        ],
    }
    return {
        "name": "OrbitTrajectory",
        "active": False,
        "components": [{"type": "TrailtrailItem"}],
        "children": [dict(name=f"Dot{i}", active=False, **dot) for i in range(DOTS)],
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    target = os.path.join(root, "Scenes", "01. MainScreen.json")
    with open(target, encoding="utf-8") as f:
        scene = json.load(f)
    pool = next(c for c in scene["children"] if c.get("name") == "ItemObjectPool")
    children = []
    for c in pool["children"]:
        if c.get("name") == "OrbitTrajectory":
            c = trail_node()
        elif c.get("name") == "Protractor":
            c = {"name": "Protractor", "active": False}
        children.append(c)
    pool["children"] = children
    with open(target, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")
    print(f"wrote {target}")


if __name__ == "__main__":
    main()
