#!/usr/bin/env python3
"""Writes the buff items' scene nodes: the item pool's nodes in the main scene
(content/Scenes/01. MainScreen.json) and the item drawer in the in-game display (Scenes/UI/InGame.json).

The item pool holds four nodes, one per buff kind. The trail node carries the trail behaviour and
its 100 dots, made here once so that nothing is made while a ball flies. The trail and protractor
nodes start switched off; their items switch them on. The multiple-missile node holds the two
copies a ball splits into (template Player/Missile/MultiMissile) and the sparks of their trails;
the homing-missile node is the missile (template Player/Missile/HomingMissile), and its smoke
puffs lie on a still node of their own beside it, so they stay where they were laid.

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


BALLS = ["NormalBall", "MineBall", "ChickBall", "HanbalongBall", "TurtleBall", "BlowfishBall", "SkeletonBall",
         "GlobeBall", "WhiskerBall", "MexicanBall", "FireBall"]  # in BallType order
SPARKS = 14
PUFFS = 24


def puffs(name, count, sprite, order):
    return {
        "name": name,
        "children": [{"name": f"Puff{i}", "active": False,
                      "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Ball",
                                      "order": order}]} for i in range(count)],
    }


def trail(path, count):
    return {"type": "MissileTrail", "m_Puffs": [{"ref": f"{path}/Puff{i}"} for i in range(count)]}


def multiple_missile_node():
    base = "ItemObjectPool/Multiplemissiles"
    # A node that includes a template sets its own tag on top of the template's: say it again.
    copies = [{"name": f"Copy{i}", "template": "Player/Missile/MultiMissile", "tag": "Multiplemissile",
               "active": False,
               "components": [trail(f"{base}/Sparks{i}", SPARKS)]} for i in range(2)]
    return {
        "name": "Multiplemissiles",
        "active": False,
        "components": [
            {"type": "AudioSource", "clip": "Sounds/MissileSplit"},
            {"type": "TripletObject",
             "m_BallRigidbody": [{"ref": f"{base}/Copy{i}"} for i in range(2)],
             "m_MultiMissiles": [{"ref": f"{base}/Copy{i}"} for i in range(2)],
             "m_BallSprite": [f"Sprites/Ball/{b}" for b in BALLS]},
        ],
        "children": copies + [puffs(f"Sparks{i}", SPARKS, "Sprites/Effect/MissileSpark", 9) for i in range(2)],
    }


def homing_missile_node():
    return {"name": "HomingMissile", "template": "Player/Missile/HomingMissile", "tag": "HomingMissile",
            "active": False,
            "components": [trail("ItemObjectPool/HomingMissileSmoke", PUFFS)]}


ICONS = ["BuffTrajectory", "BuffProtractor", "BuffMultipleMissiles", "BuffHomingMissile"]
CREAM = "#fff8e4"


def rect(size, anchor=(0, 0), pivot=(0, 0)):
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "size": list(size)}


def item_button(i):
    base = f"HUD/ItemInventory/Frame/Drawer/Item{i}"
    return {
        "name": f"Item{i}",
        "components": [rect((150, 150), (0, 0.5), (0, 0.5)), {"type": "UIImage", "sprite": "Sprites/UI/ItemButton"},
                       {"type": "UIButton"}, {"type": "BuffItemButton"}],
        "position": [40 + 160 * i, 0],
        "children": [
            {"name": "Icon", "components": [rect((104, 104), (0.5, 0.5), (0.5, 0.5)),
                                            {"type": "UIImage", "sprite": f"Sprites/UI/{ICONS[i]}",
                                             "raycastTarget": False, "preserveAspect": True}],
             "position": [0, 6]},
            {"name": "Count", "components": [rect((80, 72), (1, 0), (1, 0)),
                                             {"type": "UIText", "text": "0", "fontSize": 40, "color": CREAM,
                                              "bold": False, "shadow": 3, "align": 2, "raycastTarget": False}],
             "position": [-6, 4]},
        ],
        "_ref": base,
    }


def item_window():
    # Under the ball counter at the top-left, clear of the launchers on the ground: the drawer button,
    # and above it the drawer sliding out of the left edge (closed it lies just off screen, at -840).
    items = [item_button(i) for i in range(4)]
    refs = [b.pop("_ref") for b in items]
    shop = {
        "name": "Shop",
        "components": [rect((150, 150), (0, 0.5), (0, 0.5)), {"type": "UIImage", "sprite": "Sprites/UI/ItemButton"},
                       {"type": "UIButton"}, {"type": "BuffItemButton"}],
        "position": [680, 0],
        "children": [{"name": "Icon", "components": [rect((100, 100), (0.5, 0.5), (0.5, 0.5)),
                                                     {"type": "UIImage", "sprite": "Sprites/UI/ItemShopIcon",
                                                      "raycastTarget": False, "preserveAspect": True}],
                      "position": [0, 6]}],
    }
    drawer = {
        "name": "Drawer",
        "components": [rect((840, 192), (0, 0), (0, 0)), {"type": "UIImage", "sprite": "Sprites/UI/ItemDrawer"}],
        "position": [-840, 0],
        "children": items + [shop],
    }
    frame = {"name": "Frame", "components": [rect((840, 192), (0, 0), (0, 0))], "position": [0, 210],
             "children": [drawer]}
    toggle = {
        "name": "DrawerButton",
        "components": [rect((170, 170), (0, 0), (0, 0)), {"type": "UIImage", "sprite": "Sprites/UI/ItemButton"},
                       {"type": "UIButton"}, {"type": "BuffItemButton"}],
        "position": [30, 30],
        "children": [{"name": "Icon", "components": [rect((100, 100), (0.5, 0.5), (0.5, 0.5)),
                                                     {"type": "UIImage", "sprite": "Sprites/UI/ItemDrawerIcon",
                                                      "raycastTarget": False, "preserveAspect": True}],
                      "position": [0, 6]}],
    }
    return {
        "name": "ItemInventory",
        "components": [
            rect((900, 420), (0, 1), (0, 1)),
            {"type": "UseItemWindow",
             "m_ItemSpendButton": [{"ref": r} for r in refs],
             "m_BuffItemCountText": [{"ref": r + "/Count"} for r in refs],
             "m_GotoShopButton": {"ref": "HUD/ItemInventory/Frame/Drawer/Shop"},
             "m_OpenInventoryButton": {"ref": "HUD/ItemInventory/DrawerButton"},
             "m_InventoryTransform": {"ref": "HUD/ItemInventory/Frame/Drawer"},
             "m_ItemActiveIcon": {"ref": "HUD/ItemInventory/DrawerButton/Icon"}},
        ],
        "position": [0, -190],
        "children": [toggle, frame],
    }


def write_item_window(root):
    target = os.path.join(root, "Scenes", "UI", "InGame.json")
    with open(target, encoding="utf-8") as f:
        scene = json.load(f)
    hud = next(c for c in scene["children"] if c.get("name") == "HUD")
    hud["children"] = [c for c in hud["children"] if c.get("name") != "ItemInventory"] + [item_window()]
    with open(target, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")
    print(f"wrote {target}")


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
        elif c.get("name") == "Multiplemissiles":
            c = multiple_missile_node()
        elif c.get("name") == "HomingMissile":
            c = homing_missile_node()
        elif c.get("name") == "HomingMissileSmoke":
            continue
        children.append(c)
        if c.get("name") == "HomingMissile":
            children.append(puffs("HomingMissileSmoke", PUFFS, "Sprites/Effect/MissileSmoke", 11))
    pool["children"] = children
    with open(target, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")
    print(f"wrote {target}")
    write_item_window(root)


if __name__ == "__main__":
    main()
