#!/usr/bin/env python3
"""Writes the skin shop's and the pets' scene content: the shop, the unveiling and the pet windows
(content/Scenes/UI/Shop.json, placed on the main scene's canvas), the pet templates
(content/Player/Pet/Pet0..2.json) and their animation controllers, and one unveiling animation per
launcher that can be bought (content/Animations/Unveil/).

Standard library only; running it again writes the same files byte for byte.
Usage: scripts/make-shop-scene.py [content folder]

Sizes and positions are canvas units on the 2560 x 1440 reference canvas, y up, from the centre of
the parent unless a node's anchors say otherwise.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import image, node, rect, ref, stretch, text  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
SLOTS = 11  # one per catalogue row of the longest catalogue
CELL = (340, 620)
CREAM = "#fff8e4"
INK = "#3b2314"
LAUNCHERS = ["NormalLauncher", "PlungerLanucher", "InJuryLauncher", "Wind_UpLauncher", "TrojanHorseLauncher",
             "PipeLauncher", "AirForceLauncher", "RobotLauncher", "TankLauncher", "MasterLauncher", "KingLauncher"]


def slot(i):
    base = f"ItemShopWindow/ItemMask/Grid/Slot{i}"
    behaviour = {
        "type": "ItemButtonManager",
        "m_ItemBuyButton": ref(base + f"/Buy{i}"),
        "m_ProductSpriteButton": ref(base + f"/Product{i}"),
        "m_ItemWindowImg": ref(base),
        "m_ItemImg": ref(base + f"/Product{i}"),
        "m_WindowSprite": [f"Sprites/Shop/SlotFrame{k}" for k in range(3)],
        "m_ItemPrice": ref(base + f"/Buy{i}/Price/Text"),
        "m_PriceObject": ref(base + f"/Buy{i}/Price"),
        "m_ItemScript": ref(base + "/Value"),
        "m_ItemScriptCaption": ref(base + "/Caption"),
        "m_PetNameText": ref(base + "/PetName"),
        "m_StateText": ref(base + f"/Buy{i}/State"),
        "m_ButtonImgs": ["Sprites/UI/ButtonGreen", "Sprites/UI/ButtonOrange", "Sprites/UI/ButtonGrey"],
        "m_SelectImg": ref(base + "/InUse"),
    }
    price = node("Price", [rect((260, 100))], [
        node("Coin", [rect((70, 70)), image("Sprites/UI/GoldIcon", False)], position=(-80, 0)),
        node("Text", [rect((170, 90)), text("0", 56)], position=(36, 0)),
    ])
    buy = node(f"Buy{i}", [rect((280, 110)), image("Sprites/UI/ButtonGreen"), {"type": "UIButton"}], [
        price,
        node("State", [rect((260, 90)), text("Use", 50)], active=False),
    ], position=(0, -232))
    return node(f"Slot{i}", [rect(CELL), image("Sprites/Shop/SlotFrame0", False), behaviour], [
        node(f"Product{i}", [rect((260, 260)), image("Product/NormalLauncher"), {"type": "UIButton"}], position=(0, 140)),
        node("Caption", [rect((170, 64)), text("Power", 40, INK, 0, align=2, wrap=False)], position=(-75, -40)),
        node("Value", [rect((150, 70)), text("10", 56, INK, 0, align=0, wrap=False)], position=(100, -40)),
        node("PetName", [rect((310, 80)), text("", 50, INK, 0)], position=(0, -40), active=False),
        node("InUse", [rect((110, 110)), image("Sprites/Shop/InUseMark", False)], position=(118, 262), active=False),
        buy,
    ])


def tab(name, shop_type, x, label, others):
    # The launchers show first.
    return node(name, [rect((420, 150)), image("Sprites/Shop/TabOn" if shop_type == 0 else "Sprites/Shop/TabOff"), {"type": "UIButton"}, {
        "type": "TabButton",
        "m_TabSprite": ["Sprites/Shop/TabOn", "Sprites/Shop/TabOff"],
        "m_ShopType": shop_type,
        "m_ItemPanel": ref("ItemShopWindow/ItemMask"),
        "m_OtherTab": [ref(f"ItemShopWindow/{o}") for o in others],
        "m_ItemShopWindow": ref("ItemShopWindow"),
    }], [node("Label", [rect((380, 110)), text(label, 60, INK, 0)], position=(0, -6))], position=(x, 560))


def shop():
    tabs = ["LauncherTab", "BallTab", "PetTab"]
    grid = node("Grid", [rect((1440, 880), (0, 0.5), None, (0, 0.5)),
                         {"type": "UIGridLayout", "cellSize": list(CELL), "spacing": [40, 0], "padding": [40, 130]}],
                [slot(i) for i in range(SLOTS)])
    mask = node("ItemMask", [rect((2180, 880)), {"type": "UIScrollView", "content": ref("ItemShopWindow/ItemMask/Grid")},
                             {"type": "ItemPanel", "m_GridRectTransform": ref("ItemShopWindow/ItemMask/Grid"),
                              "m_ScrollView": ref("ItemShopWindow/ItemMask")}], [grid], position=(0, -110))
    gold = node("Gold", [rect((420, 110)), image("Sprites/UI/GoldPanel", False)], [
        node("Coin", [rect((80, 80)), image("Sprites/UI/GoldIcon", False)], position=(-150, 0)),
        node("Text", [rect((280, 90)), text("0", 56)], position=(40, 0)),
    ], position=(620, 560))
    close = node("Exit", [rect((140, 140)), image("Sprites/UI/CloseButton"), {"type": "UIButton"}], position=(1060, 560))
    return node("ItemShopWindow", [rect((2300, 1300)), image("Sprites/Shop/ShopBack0"), {
        "type": "ItemShopWindow",
        "m_BackGroundSprites": [f"Sprites/Shop/ShopBack{k}" for k in range(3)],
        "m_ExitButton": ref("ItemShopWindow/Exit"),
        "m_GoldText": ref("ItemShopWindow/Gold/Text"),
        "m_ShopButton": "ShopButton",
    }], [tab("LauncherTab", 0, -860, "Launchers", tabs), tab("BallTab", 1, -420, "Balls", tabs),
         tab("PetTab", 2, 20, "Pets", tabs), gold, close, mask])


def unveil():
    return node("Purchase", [stretch(), image("", True, color=[0.05, 0.03, 0.02, 0.8]),
                             {"type": "AudioSource", "clip": "Sounds/Success"},
                             {"type": "PurchaseProductWindow",
                              "m_ProductAni": ref("Purchase/Product"),
                              "m_ProductAniSets": [f"Animations/Unveil/{n}" for n in LAUNCHERS[1:]],
                              "m_RotEffect": ref("Purchase/Rays"),
                              "m_ProductImg": ref("Purchase/Product"),
                              "m_ProductName": ref("Purchase/Title")}], [
        node("Rays", [rect((1400, 1400)), image("Sprites/Shop/Rays", False)], position=(0, 40)),
        node("Product", [rect((640, 640)), image("Product/PlungerLanucher", False),
                         {"type": "Animator", "controller": "Animations/Unveil/PlungerLanucher"}], position=(0, 40)),
        node("Title", [rect((1400, 130)), text("New launcher!", 96)], position=(0, 500)),
        node("Hint", [rect((1200, 90)), text("Tap to continue", 54)], position=(0, -520)),
    ])


def pet_window():
    base = "PetEventWindow/Panel/"
    panel = node("Panel", [rect((2000, 1180)), image("Sprites/UI/WindowPanel", False)], [
        node("Mosaic", [rect((760, 760)), image("Sprites/Pet/Pet0illustmosaic", False)], position=(-470, 20)),
        node("Illust", [rect((760, 760)), image("Sprites/Pet/Pet0illust", False, filled=True, fillMethod=1)],
             position=(-470, 20)),
        node("Stars", [rect((420, 110)), image("Sprites/UI/GoldPanel", False)], [
            node("Star", [rect((90, 90)), image("Sprites/UI/StarFull", False)], position=(-150, 4)),
            node("Text", [rect((300, 90)), text("0 / 162", 52)], position=(40, 0)),
        ], position=(-470, -440)),
        node("Name", [rect((900, 140)), text("", 96, INK, 0)], position=(450, 420)),
        node("Condition", [rect((900, 110)), text("", 50, "#8a4b14", 0)], position=(450, 290)),
        node("Script", [rect((900, 520)), text("", 56, INK, 0)], position=(450, -60)),
        node("Return", [rect((140, 140)), image("Sprites/UI/CloseButton"), {"type": "UIButton"}], position=(920, 510)),
    ])
    return node("PetEventWindow", [stretch(), image("", True, color=[0.05, 0.03, 0.02, 0.6]), {
        "type": "PetRewardWindow",
        "m_ReturnButton": ref(base + "Return"),
        "m_RewardillustImg": ref(base + "Illust"),
        "m_RewardMosaicillustImg": ref(base + "Mosaic"),
        "m_StarCollectionObject": ref(base + "Stars"),
        "m_PetSciptText": ref(base + "Script"),
        "m_PetName": ref(base + "Name"),
        "m_PetUnLockCondition": ref(base + "Condition"),
        "m_StarText": ref(base + "Stars/Text"),
        "m_ItemShopWindow": ref("ItemShopWindow"),
        "m_TabButton": ref("ItemShopWindow/BallTab"),
    }], [panel])


def ad_showcase():
    # Drawn over everything, stage and windows alike; it blocks the touches under it.
    return node("AdShowcase", [stretch(), image("", True, color=[0.08, 0.1, 0.18, 0.94]), {
        "type": "AdShowcaseWindow",
        "m_ProductImg": ref("AdShowcase/Product"),
        "m_Rays": ref("AdShowcase/Rays"),
        "m_Caption": ref("AdShowcase/Caption"),
        "m_Countdown": ref("AdShowcase/Countdown/Text"),
        "m_SkipButton": ref("AdShowcase/Skip"),
    }], [
        node("Rays", [rect((1500, 1500)), image("Sprites/Shop/Rays", False)], position=(0, 20)),
        node("Product", [rect((680, 680)), image("Product/KingLauncher", False)], position=(0, 40)),
        node("Caption", [rect((1600, 140)), text("Now in the shop!", 100)], position=(0, -450)),
        node("Badge", [rect((500, 120), (0, 1)), image("Sprites/Shop/AdBadge", False)], [
            node("Text", [rect((470, 100)), text("Advertisement", 44, INK, 0, wrap=False)]),
        ], position=(310, -110)),
        node("Countdown", [rect((140, 140), (1, 1)), image("Sprites/UI/GoldPanel", False)], [
            node("Text", [rect((120, 110)), text("6", 70)]),
        ], position=(-130, -110)),
        node("Skip", [rect((360, 130), (1, 0)), image("Sprites/Shop/SkipButton"), {"type": "UIButton"}], [
            node("Label", [rect((250, 100)), text("Skip", 48, wrap=False)], position=(-45, 0)),
        ], position=(-240, 130), active=False),
    ])


def in_app_window():
    base = "InAppWindow/"
    packs = [("product_diamond_300", "300"), ("product_diamond_1300", "1300"), ("product_diamond_4500", "4500"),
             ("product_diamond_8500", "8500"), ("product_diamond_20000", "20000")]
    tiles = []
    for k, (pid, amount) in enumerate(packs):
        tiles.append(node(f"Diamond{amount}", [rect((500, 360)), image("Sprites/Shop/ProductTile"), {"type": "UIButton"},
                                               {"type": "InAppProductButton", "m_ProductId": pid,
                                                "m_Window": ref("InAppWindow")}], [
            node("Icon", [rect((200, 200)), image(f"Sprites/Shop/Diamonds{k}", False)], position=(0, 50)),
            node("Amount", [rect((440, 120)), text(amount, 72, INK, 0)], position=(0, -110)),
        ]))
    tiles.append(node("AdRemove", [rect((500, 360)), image("Sprites/Shop/ProductTile"), {"type": "UIButton"},
                                   {"type": "InAppProductButton", "m_ProductId": "ad_remove",
                                    "m_Window": ref("InAppWindow")}], [
        node("Icon", [rect((200, 200)), image("Sprites/Shop/NoAdsIcon", False)], position=(0, 50)),
        node("Label", [rect((470, 120)), text("No ads", 50, INK, 0, wrap=False)], position=(0, -110)),
    ]))
    grid = node("Products", [rect((1680, 800)), {"type": "UIGridLayout", "cellSize": [500, 360], "spacing": [40, 40],
                                                "columns": 3}], tiles, position=(0, -60))
    confirm = node("Confirm", [stretch(), image("", True, color=[0.05, 0.03, 0.02, 0.6])], [
        node("Panel", [rect((1400, 760)), image("Sprites/UI/WindowPanel", False)], [
            node("Text", [rect((1200, 380)), text("", 60, INK, 0)], position=(0, 90)),
            node("ConfirmBuy", [rect((440, 150)), image("Sprites/UI/ButtonGreen"), {"type": "UIButton"}], [
                node("Label", [rect((400, 120)), text("Buy", 64)]),
            ], position=(-260, -240)),
            node("ConfirmCancel", [rect((440, 150)), image("Sprites/UI/ButtonGrey"), {"type": "UIButton"}], [
                node("Label", [rect((400, 120)), text("Cancel", 64)]),
            ], position=(260, -240)),
        ]),
    ], active=False)
    return node("InAppWindow", [rect((1900, 1200)), image("Sprites/UI/WindowPanel"), {
        "type": "InAppWindowUI",
        "m_InAppButton": [ref(base + f"Products/{t['name']}") for t in tiles],
        "m_AdRemove": ref(base + "Products/AdRemove"),
        "m_ExitButton": ref(base + "Exit"),
        "m_RestoreButton": ref(base + "Restore"),
        "m_ConfirmPanel": ref(base + "Confirm"),
        "m_ConfirmText": ref(base + "Confirm/Panel/Text"),
        "m_ConfirmYes": ref(base + "Confirm/Panel/ConfirmBuy"),
        "m_ConfirmNo": ref(base + "Confirm/Panel/ConfirmCancel"),
    }], [
        node("Title", [rect((1200, 140)), text("Diamond shop", 90, INK, 0)], position=(0, 480)),
        node("Exit", [rect((140, 140)), image("Sprites/UI/CloseButton"), {"type": "UIButton"}], position=(860, 510)),
        # Gives back the removal of advertisements bought before (a new device, a lost progress file).
        node("Restore", [rect((320, 100)), image("Sprites/UI/ButtonOrange"), {"type": "UIButton"}], [
            node("Label", [rect((290, 84)), text("Restore", 46, wrap=False)]),
        ], position=(-610, 448)),
        grid, confirm,
    ])


def scene():
    return {"components": [stretch()], "children": [shop(), in_app_window(), unveil(), pet_window(), ad_showcase()]}


# ---------------------------------------------------------------- unveiling animations
def unveil_animation(i, name):
    # Each launcher comes in its own way: a growing pop, a spin-in flip or a drop with a bounce,
    # turning with the launcher's place in the shop so neighbours differ.
    style = i % 3
    if style == 0:
        keys = [(0.0, [0.0, 0.0]), (0.35, [1.2, 1.2]), (0.5, [0.95, 0.95]), (0.65, [1.0, 1.0])]
    elif style == 1:
        keys = [(0.0, [0.0, 1.0]), (0.2, [-1.0, 1.0]), (0.4, [1.1, 1.1]), (0.6, [1.0, 1.0])]
    else:
        keys = [(0.0, [1.4, 0.2]), (0.25, [0.8, 1.3]), (0.45, [1.15, 0.9]), (0.65, [1.0, 1.0])]
    return {
        "defaultState": "Unveil",
        "states": [
            {"name": "Unveil", "clip": {"length": 0.7, "scale": [{"time": t, "value": v} for t, v in keys]}},
            {"name": "Shown", "clip": {"length": 1.6, "loop": True, "scale": [
                {"time": 0.0, "value": [1.0, 1.0]}, {"time": 0.8, "value": [1.04, 1.04]},
                {"time": 1.6, "value": [1.0, 1.0]}]}},
        ],
        "transitions": [{"from": "Unveil", "to": "Shown", "exitTime": 1.0}],
    }


# ---------------------------------------------------------------- pets
def pet_animation(i):
    def frames(mood, length, step):
        # Two drawings a mood, swapped on a beat: the pet breathes, hops or sags.
        keys = [{"time": round(t * step, 3), "value": f"Sprites/Pet/Pet{i}_{mood}{'' if t % 2 == 0 else '2'}"}
                for t in range(int(round(length / step)))]
        return keys

    # The effect calls start and end the pet's effect in the cheer and the sulk.
    return {
        "parameters": [{"name": "Success", "type": "bool"}, {"name": "Fail", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"length": 1.6, "loop": True, "sprite": frames("idle", 1.6, 0.8)}},
            {"name": "Cheer", "clip": {"length": 0.6, "loop": True, "sprite": frames("cheer", 0.6, 0.15),
                                       "events": [{"time": 0.05, "operation": "OnStartEffect"},
                                                  {"time": 0.55, "operation": "OnEndEffect"}]}},
            {"name": "Sulk", "clip": {"length": 1.2, "loop": True, "sprite": frames("sulk", 1.2, 0.6),
                                      "events": [{"time": 0.1, "operation": "OnStartEffect"},
                                                 {"time": 1.1, "operation": "OnEndEffect"}]}},
        ],
        "transitions": [
            {"from": "*", "to": "Cheer", "conditions": [{"parameter": "Success", "is": True}]},
            {"from": "*", "to": "Sulk", "conditions": [{"parameter": "Fail", "is": True}]},
            {"from": "Cheer", "to": "Idle", "conditions": [{"parameter": "Success", "is": False}]},
            {"from": "Sulk", "to": "Idle", "conditions": [{"parameter": "Fail", "is": False}]},
        ],
    }


def effect_animation(sprite, trigger):
    param = {"name": "Effect", "type": "trigger" if trigger else "bool"}
    cond = [{"parameter": "Effect"}] if trigger else [{"parameter": "Effect", "is": True}]
    back = [{"from": "Play", "to": "Rest", "exitTime": 1.0}] if trigger else [
        {"from": "Play", "to": "Rest", "conditions": [{"parameter": "Effect", "is": False}]}]
    return {
        "parameters": [param],
        "defaultState": "Rest",
        "states": [
            {"name": "Rest", "clip": {"length": 1.0, "loop": True, "sprite": [{"time": 0.0, "value": sprite}],
                                      "scale": [{"time": 0.0, "value": [0.6, 0.6]}]}},
            {"name": "Play", "clip": {"length": 0.5, "loop": not trigger, "sprite": [{"time": 0.0, "value": sprite}],
                                      "scale": [{"time": 0.0, "value": [0.6, 0.6]}, {"time": 0.25, "value": [1.2, 1.2]},
                                                {"time": 0.5, "value": [0.8, 0.8]}]}},
        ],
        "transitions": [{"from": "Rest", "to": "Play", "conditions": cond}] + back,
    }


def pet_template(i):
    effects = {
        0: [],
        1: [("Sparkle", "Sprites/Pet/EffectStar", (0.0, 0.62)), ("Tear", "Sprites/Pet/EffectTear", (0.2, 0.02))],
        2: [("Glow", "Sprites/Pet/EffectGlow", (0.0, 0.0))],
    }[i]
    children = []
    for k, (name, sprite, pos) in enumerate(effects):
        children.append({
            "name": name,
            "position": list(pos),
            "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Object", "order": 7 if k == 0 else 8},
                {"type": "Animator", "controller": f"Animations/Pet/Pet{i}{name}"},
            ],
        })
    return {
        "tag": "Pet",
        "components": [
            {"type": "SpriteRenderer", "sprite": f"Sprites/Pet/Pet{i}_idle", "sortingLayer": "Object", "order": 6},
            {"type": "Animator", "controller": f"Animations/Pet/Pet{i}"},
            {"type": "PetObject", "m_PetType": i},
        ],
        "children": children,
    }, effects


def dump(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=2, ensure_ascii=False) + "\n")


def main():
    dump("Scenes/UI/Shop.json", scene())
    for i, name in enumerate(LAUNCHERS[1:]):
        dump(f"Animations/Unveil/{name}.json", unveil_animation(i, name))
    for i in range(3):
        template, effects = pet_template(i)
        dump(f"Player/Pet/Pet{i}.json", template)
        dump(f"Animations/Pet/Pet{i}.json", pet_animation(i))
        for name, sprite, _ in effects:
            dump(f"Animations/Pet/Pet{i}{name}.json", effect_animation(sprite, i == 2))
    print("wrote the shop scene, the pet templates and their animations")


main()
