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
             "m_ShopObject": {"ref": "Windows/BuffShop"},
             "m_OpenInventoryButton": {"ref": "HUD/ItemInventory/DrawerButton"},
             "m_InventoryTransform": {"ref": "HUD/ItemInventory/Frame/Drawer"},
             "m_ItemActiveIcon": {"ref": "HUD/ItemInventory/DrawerButton/Icon"}},
        ],
        "position": [0, -190],
        "children": [toggle, frame],
    }


# ---------------------------------------------------------------- the buff shop

INK = "#3b2314"
# The pack bars' tint per buff, in BuffItemType order: the icons' own colours.
BAR_COLOURS = ["#6fc7ff", "#ffd23a", "#ff8a3c", "#ff5a4a"]


def text(name, size, at, words, font, colour=INK, align=1, localized=False, wrap=False, anchor=(0.5, 0.5)):
    label = {"type": "UIText", "text": words, "fontSize": font, "color": colour, "bold": True, "shadow": 0,
             "align": align, "raycastTarget": False}
    if wrap:
        label["wrap"] = True
    comps = [rect(size, anchor, (0.5, 0.5)), label]
    if localized:
        comps.append({"type": "LocalizedText"})
    return {"name": name, "components": comps, "position": list(at)}


def image(name, size, at, sprite, active=True, anchor=(0.5, 0.5)):
    node = {"name": name, "components": [rect(size, anchor, (0.5, 0.5)),
                                         {"type": "UIImage", "sprite": sprite, "raycastTarget": False,
                                          "preserveAspect": True}],
            "position": list(at)}
    if not active:
        node["active"] = False
    return node


def button(name, size, at, sprite, children, anchor=(0.5, 0.5), extra=()):
    return {"name": name,
            "components": [rect(size, anchor, (0.5, 0.5)), {"type": "UIImage", "sprite": sprite},
                           {"type": "UIButton"}, {"type": "BuffItemButton"}, *extra],
            "position": list(at), "children": children}


def shop_window():
    base = "Windows/BuffShop"
    xs = [-630, -210, 210, 630]
    items = []
    for i, x in enumerate(xs):
        # Named apart from the drawer's Item0..3, so scripts can click them by name.
        items.append(button(f"ShopItem{i}", (340, 340), (x, 40), "Sprites/UI/ItemButton", [
            image("Icon", (230, 230), (0, 14), f"Sprites/UI/{ICONS[i]}"),
            # What the player owns, under the buff's name.
            text("Count", (200, 96), (0, -350), "0", 60, "#7a4a20"),
        ]))
        items.append(text(f"Name{i}", (400, 80), (x, -185), "", 46))
    detail = detail_panel(base + "/Detail")
    return {
        "name": "BuffShop",
        "components": [
            rect((1900, 1060), (0.5, 0.5), (0.5, 0.5)),
            {"type": "UIImage", "sprite": "Sprites/UI/WindowPanel"},
            {"type": "BuffItemShop",
             "m_ItemBuyButton": [{"ref": f"{base}/ShopItem{i}"} for i in range(4)],
             "m_ShopItemCount": [{"ref": f"{base}/ShopItem{i}/Count"} for i in range(4)],
             "m_ItemCount": [{"ref": f"HUD/ItemInventory/Frame/Drawer/Item{i}/Count"} for i in range(4)],
             "m_ItemNameText": [{"ref": f"{base}/Name{i}"} for i in range(4)],
             "m_ExitButton": {"ref": f"{base}/Close"},
             "m_BuffDetail": {"ref": f"{base}/Detail"}},
        ],
        "position": [0, -70],
        "children": [text("Title", (1300, 130), (0, 390), "Item Shop", 88, localized=True)] + items + [
            {"name": "Close", "components": [rect((150, 150), (1, 1), (0.5, 0.5)),
                                             {"type": "UIImage", "sprite": "Sprites/UI/CloseButton"},
                                             {"type": "UIButton"}, {"type": "BuffItemButton"}],
             "position": [-50, -50]},
            detail,
        ],
    }


def detail_panel(base):
    packs = []
    for k, x in enumerate((-330, 330)):
        children = [
            image("Outline", (360, 360), (0, 0), "Sprites/UI/ShopPackOutline", active=False),
            image("Icon", (200, 200), (0, 40), f"Sprites/UI/{ICONS[0]}"),
            {"name": "Bar", "components": [rect((300, 64), (0.5, 0.5), (0.5, 0.5)),
                                           {"type": "UIImage", "sprite": "Sprites/UI/ShopPackBar",
                                            "raycastTarget": False}],
             "position": [0, -110]},
            text("Count", (280, 84), (0, -110), "x10", 50),
            image("Point", (100, 100), (-150, 150), "Sprites/UI/Sparkle", active=False),
        ]
        if k == 1:
            # Above the pack; the label's leading spaces put the bonus right of its centre.
            children.append(text("Bonus", (300, 100), (-20, 228), "        +5", 58, "#2f9e2f", align=0))
        packs.append(button(f"Pack{k}", (360, 360), (x, -10), "Sprites/UI/ItemButton", children))
        packs.append(image(f"PriceIcon{k}", (84, 84), (x - 60, -250), "Sprites/UI/GoldIcon"))
        packs.append(text(f"Price{k}", (160, 84), (x + 50, -250), str(50 * (k + 1)), 60, align=0))
    return {
        "name": "Detail",
        "active": False,
        "components": [
            rect((1900, 1060), (0.5, 0.5), (0.5, 0.5)),
            {"type": "UIImage", "sprite": "Sprites/UI/WindowPanel"},
            {"type": "BuffDetail",
             "m_ItemButton": [{"ref": f"{base}/Pack{k}"} for k in range(2)],
             "m_BuyButton": {"ref": f"{base}/Buy"},
             "m_ExitButton": {"ref": f"{base}/DetailClose"},
             "m_BarImg": [{"ref": f"{base}/Pack{k}/Bar"} for k in range(2)],
             "m_PriceText": [{"ref": f"{base}/Price{k}"} for k in range(2)],
             "m_ItemCountText": [{"ref": f"{base}/Pack{k}/Count"} for k in range(2)],
             "m_ItemScipt": {"ref": f"{base}/Script"},
             "m_ItemName": {"ref": f"{base}/Name"},
             "m_ItemTimeText": {"ref": f"{base}/Timer"},
             "m_AddText": {"ref": f"{base}/Pack1/Bonus"},
             "m_ItemOutLineImg": [{"ref": f"{base}/Pack{k}/Outline"} for k in range(2)],
             "m_DisplayPoint": [{"ref": f"{base}/Pack{k}/Point"} for k in range(2)],
             "m_ItemSprite": [f"Sprites/UI/{icon}" for icon in ICONS],
             "m_ItemIcon": [{"ref": f"{base}/Pack{k}/Icon"} for k in range(2)],
             "m_BackGroundColor": BAR_COLOURS},
        ],
        "children": [
            text("Name", (1300, 120), (0, 400), "", 80),
            text("Script", (1500, 150), (0, 290), "", 44, wrap=True),
            text("Timer", (800, 70), (0, 200), "", 44, "#7a4a20"),
            *packs,
            {"name": "Buy", "components": [rect((480, 150), (0.5, 0.5), (0.5, 0.5)),
                                           {"type": "UIImage", "sprite": "Sprites/UI/ButtonGreen"},
                                           {"type": "UIButton"}, {"type": "BuffItemButton"}],
             "position": [0, -385],
             "children": [text("Label", (420, 120), (0, 6), "Buy", 64, CREAM, localized=True)]},
            {"name": "DetailClose", "components": [rect((150, 150), (1, 1), (0.5, 0.5)),
                                                   {"type": "UIImage", "sprite": "Sprites/UI/CloseButton"},
                                                   {"type": "UIButton"}, {"type": "BuffItemButton"}],
             "position": [-50, -50]},
        ],
    }


def put(parent, node):
    """Replaces the child of that name where it stands (others may add siblings after it), or appends."""
    children = parent["children"]
    for i, c in enumerate(children):
        if c.get("name") == node["name"]:
            children[i] = node
            return
    children.append(node)


def write_item_window(root):
    target = os.path.join(root, "Scenes", "UI", "InGame.json")
    with open(target, encoding="utf-8") as f:
        scene = json.load(f)
    hud = next(c for c in scene["children"] if c.get("name") == "HUD")
    put(hud, item_window())
    put(next(c for c in scene["children"] if c.get("name") == "Windows"), shop_window())
    with open(target, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")
    print(f"wrote {target}")


SHOP_REF = "Canvas/InGame/Windows/BuffShop"


def find_component(node, kind):
    for c in node.get("components", []):
        if c.get("type") == kind:
            return c
    for child in node.get("children", []):
        found = find_component(child, kind)
        if found is not None:
            return found
    return None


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
    ui = find_component(scene, "UIFindManager")
    if {"ref": SHOP_REF} not in ui["m_TouchInputStopUI"]:
        ui["m_TouchInputStopUI"].append({"ref": SHOP_REF})
    with open(target, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")
    print(f"wrote {target}")
    write_item_window(root)


if __name__ == "__main__":
    main()
