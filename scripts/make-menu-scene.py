#!/usr/bin/env python3
"""Writes the menu screens' scene, content/Scenes/UI/Menu.json: the theme map and the stage screen.

Standard library only; running it again writes the same file byte for byte. The stage screen has
three pages of 18 stage buttons, which is too many to keep in step by hand.
Usage: scripts/make-menu-scene.py [content folder]

Sizes and positions are canvas units on the 2560 x 1440 reference canvas, y up, from the centre
of the parent unless a node's anchors say otherwise.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import image, node, rect, stretch, text  # noqa: E402

THEMES = [  # (card sprite when open, title banner, name on the card) for the themes that exist
    ("Sprites/UI/ThemeCardJungle", "Sprites/UI/ThemaTitle0", "Jungle"),
    ("Sprites/UI/ThemeCardPark", "Sprites/UI/ThemaTitle1", "Park"),
    ("Sprites/UI/ThemeCardTemple", "Sprites/UI/ThemaTitle2", "Temple"),
]
PLACEHOLDERS = 1          # theme buttons for themes still to come
CARD = (540, 694)         # 700 x 900 card art at 0.77
COLUMNS, ROWS = 6, 3      # stage buttons per page
PAGES = 3
BUTTON = 220
CREAM = "#fff8e4"
INK = "#3b2314"


def theme_button(i, placeholder):
    sx = CARD[0] / 700
    plaque_y = (450 - 770) * sx
    name = "Coming soon" if placeholder else THEMES[i][2]
    behaviour = {
        "type": "ThemaButtonManager",
        "m_ThemaType": 1 if placeholder else 0,
        "m_LimitThema": "Sprites/UI/ThemeCardSoon",
        "m_SumStarWindowObject": {"ref": f"ThemaMap/Mask/Content/Thema{i}/SumStar"},
        "m_StagePanel": {"ref": "StagePanel"},
        "m_ThemaParentObject": {"ref": "ThemaMap"},
    }
    if not placeholder:
        behaviour["m_UnLockSprite"] = THEMES[i][0]
    stars = node("SumStar", [rect((336, 88)), image("Sprites/UI/GoldPanel", False)], [
        node("Star", [rect((92, 92)), image("Sprites/UI/StarFull", False)], position=(-122, 4)),
        node("Count", [rect((230, 80)), text("0/0", 54)], position=(34, 0)),
    ], position=(0, -CARD[1] / 2 - 70), active=False)
    return node(f"Thema{i}", [rect(CARD), image("Sprites/UI/ThemeCardLocked"), {"type": "UIButton"}, behaviour], [
        node("Name", [rect((400, 100)), text(name, 60 if not placeholder else 50)], position=(0, plaque_y)),
        stars,
    ])


def stage_button(page, k):
    col, row = k % COLUMNS, k // COLUMNS
    x = (col - (COLUMNS - 1) / 2) * 300
    y = 250 - row * 330
    n = page * COLUMNS * ROWS + k + 1
    base = f"StagePanel/StageMask/Strip/Page{page}/Stage{n}"
    behaviour = {
        "type": "StageButtonManager",
        "m_StageStarImg": {"ref": base + "/Stars"},
        "m_StageNumberImg": [{"ref": base + "/Digit0"}, {"ref": base + "/Digit1"}],
        "OneNumbersPos": [[-30, 4, 0], [30, 4, 0]],
        "m_MainScreenCanvas": [{"ref": ""}],
    }
    return node(f"Stage{n}", [rect((BUTTON, BUTTON)), image("StageImg/UnLock"), {"type": "UIButton"}, behaviour], [
        node("Digit0", [rect((80, 94)), image("StageImg/1", False)], position=(0, 4)),
        node("Digit1", [rect((80, 94)), image("StageImg/0", False)], position=(30, 4), active=False),
        node("Stars", [rect((200, 85)), image("Star/0", False)], position=(0, -140), active=False),
    ], position=(x, y))


def stage_screen():
    pages = []
    for p in range(PAGES):
        buttons = [stage_button(p, k) for k in range(COLUMNS * ROWS)]
        pages.append(node(f"Page{p}", [rect((2560, 1440))], buttons, position=(2560 * p, 0)))
    mask = node("StageMask", [stretch(), {
        "type": "StagePanelManager",
        "m_StagePanel": [{"ref": f"StagePanel/StageMask/Strip/Page{p}"} for p in range(PAGES)],
        "m_ButtonObjects": [{"ref": "StagePanel/PrevArrow"}, {"ref": "StagePanel/NextArrow"}],
        "m_ThemaTitleImg": {"ref": "StagePanel/Title"},
        "m_ThemaTitleText": {"ref": "StagePanel/Title/Name"},
        "m_TitleSprite": [t[1] for t in THEMES],
        "m_TitleText": [t[2] for t in THEMES],
    }], [node("Strip", [stretch()], pages)])
    title = node("Title", [rect((1200, 200), (0.5, 1)), image(THEMES[0][1], False)], [
        node("Name", [rect((860, 130)), text(THEMES[0][2], 84, INK, 0)], position=(60, 10)),
    ], position=(0, -240))
    arrows = [
        node("PrevArrow", [rect((160, 160), (0, 0.5)), image("Sprites/UI/ArrowLeft"), {"type": "UIButton"}],
             position=(130, -40)),
        node("NextArrow", [rect((160, 160), (1, 0.5)), image("Sprites/UI/ArrowRight"), {"type": "UIButton"}],
             position=(-130, -40)),
    ]
    back = node("ThemaReturn", [rect((160, 160), (0, 1)), image("Sprites/UI/BackButton"), {"type": "UIButton"},
                                {"type": "ThemaReturnButton", "m_UIType": 0}], position=(130, -130))
    return node("StagePanel", [stretch(), {"type": "MenuScreenUI", "m_UIType": 1}], [mask, title] + arrows + [back])


def option_menu():
    """The option button at the top right and the board that slides out under it."""
    base = "ThemaMap/OptionWindow/"
    icons = [("Music", "Sprites/UI/IconMusicOn"), ("Sound", "Sprites/UI/IconSoundOn"),
             ("CloudSave", "Sprites/UI/IconCloudSave"), ("CloudLoad", "Sprites/UI/IconCloudLoad")]
    icons_all = icons + [("Settings", "Sprites/UI/IconSettings")]
    buttons = [node(name, [rect((160, 160)), image(sprite), {"type": "UIButton"}], position=(0, 380 - 190 * i))
               for i, (name, sprite) in enumerate(icons_all)]
    toggle = node("OptionButton", [rect((160, 160), (1, 1)), image("Sprites/UI/OptionButton"), {"type": "UIButton"},
                                   {"type": "OptionButton"}], position=(-130, -130))
    board = node("OptionWindow", [rect((260, 1020), (1, 1)), image("Sprites/UI/OptionPanel"), {
        "type": "OptionWindow",
        "m_OptionButton": [{"ref": base + name} for name, _ in icons],
        "m_SoundIcon": ["Sprites/UI/IconSoundOn", "Sprites/UI/IconSoundOff"],
        "m_BgmIcon": ["Sprites/UI/IconMusicOn", "Sprites/UI/IconMusicOff"],
        "m_OptionToggle": {"ref": "ThemaMap/OptionButton"},
        "m_SaveObject": {"ref": "ThemaMap/CloudStatus"},
        "m_SaveLoadingText": {"ref": "ThemaMap/CloudStatus/Text"},
    }], buttons, position=(160, -790))
    status = node("CloudStatus", [rect((760, 120), (0.5, 0)), image("Sprites/UI/GoldPanel", False)], [
        node("Text", [rect((700, 100)), text("", 56)]),
    ], position=(0, 170), active=False)
    link = node("LinkButton", [rect((160, 160), (0, 1)), image("Sprites/UI/LinkButton"), {"type": "UIButton"}],
                position=(130, -130))
    # The skin shop and the gold shop open from beside the link.
    shop = node("ShopButton", [rect((160, 160), (0, 1)), image("Sprites/Shop/ShopButton"), {"type": "UIButton"}],
                position=(320, -130))
    in_app = node("InAppButton", [rect((160, 160), (0, 1)), image("Sprites/Shop/InAppButton"), {"type": "UIButton"}],
                  position=(510, -130))
    board_button = node("LeaderBoard", [rect((160, 160), (0, 1)), image("Sprites/UI/IconLeaderboard"),
                                        {"type": "UIButton"},
                                        {"type": "RankManager", "MyButton": {"ref": "ThemaMap/LeaderBoard"}}],
                        position=(700, -130))
    return [board, toggle, status, link, shop, in_app, board_button]


BOARD_ROWS = 10


def leaderboard_window():
    """The games server's top scores and the player's rank, opened by the trophy on the theme map."""
    base = "LeaderBoardWindow/"
    rows = []
    for i in range(BOARD_ROWS):
        y = 300 - 66 * i
        rows.append(node(f"Rank{i}", [rect((160, 60)), dict(text("", 44, INK, 0), align=2)], position=(-480, y)))
        rows.append(node(f"Name{i}", [rect((620, 60)), dict(text("", 44, INK, 0), align=0)], position=(-40, y)))
        rows.append(node(f"Score{i}", [rect((260, 60)), dict(text("", 44, INK, 0), align=2)], position=(440, y)))
    title = node("Title", [rect((900, 120)), text("Leaderboard", 76, INK, 0)], position=(0, 410))
    status = node("Status", [rect((1200, 80)), text("", 48, INK, 0)], position=(0, 40))
    mine = node("Mine", [rect((1300, 80)), text("", 50, "#a3461a", 0)], position=(0, -365))
    close = node("Close", [rect((150, 150)), image("Sprites/UI/CloseButton"), {"type": "UIButton"}],
                 position=(740, 440))
    return node("LeaderBoardWindow", [rect((1640, 1060)), image("Sprites/UI/WindowPanel"), {
        "type": "LeaderBoardWindow",
        "m_RankTexts": [{"ref": base + f"Rank{i}"} for i in range(BOARD_ROWS)],
        "m_NameTexts": [{"ref": base + f"Name{i}"} for i in range(BOARD_ROWS)],
        "m_ScoreTexts": [{"ref": base + f"Score{i}"} for i in range(BOARD_ROWS)],
        "m_MyRankText": {"ref": base + "Mine"},
        "m_StatusText": {"ref": base + "Status"},
        "m_CloseButton": {"ref": base + "Close"},
    }], [title] + rows + [status, mine, close])


# The settings window: (label, row) in two columns of five; the rows follow SettingsWindow::Row.
SETTINGS = ["Full screen", "Vsync", "Frame cap", "Frame rate", "Music volume",
            "Sound volume", "Language", "Hazard shapes", "Slow motion", "Text size"]


def settings_window():
    base = "SettingsWindow/"
    rows = []
    for i, label in enumerate(SETTINGS):
        col, row = i // 5, i % 5
        x = -370 + 740 * col
        y = 250 - 135 * row
        rows.append(node(f"Label{i}", [rect((420, 110)), text(label, 46, INK, 0)], position=(x - 150, y)))
        rows.append(node(f"Value{i}", [rect((260, 110)), image("Sprites/UI/ButtonGreen"), {"type": "UIButton"}], [
            node("Text", [rect((240, 90)), text("", 44)]),
        ], position=(x + 200, y)))
    title = node("Title", [rect((900, 120)), text("Settings", 76, INK, 0)], position=(0, 410))
    note = node("Note", [rect((1300, 70)), text("A new language shows from the next start", 36, INK, 0)],
                position=(0, -380))
    close = node("Close", [rect((150, 150)), image("Sprites/UI/CloseButton"), {"type": "UIButton"}],
                 position=(740, 440))
    return node("SettingsWindow", [rect((1640, 1060)), image("Sprites/UI/WindowPanel"), {
        "type": "SettingsWindow",
        "m_ValueButtons": [{"ref": base + f"Value{i}"} for i in range(len(SETTINGS))],
        "m_ValueTexts": [{"ref": base + f"Value{i}/Text"} for i in range(len(SETTINGS))],
        "m_CloseButton": {"ref": base + "Close"},
        "m_OpenButton": {"ref": "ThemaMap/OptionWindow/Settings"},
    }], [title] + rows + [note, close])


def theme_map():
    buttons = [theme_button(i, False) for i in range(len(THEMES))]
    buttons += [theme_button(len(THEMES) + j, True) for j in range(PLACEHOLDERS)]
    content = node("Content", [rect((2540, 794)), {"type": "UIGridLayout", "cellSize": list(CARD),
                                                     "spacing": [60, 0], "padding": [100, 50]}], buttons)
    return node("ThemaMap", [stretch(), {
        "type": "MapThemaManager",
        "m_ThemaTransform": {"ref": "ThemaMap/Mask/Content"},
        "m_ThemaMask": {"ref": "ThemaMap/Mask"},
        "m_StageInStageObject": {"ref": "StagePanel/StageMask"},
        "m_SiteButton": {"ref": "ThemaMap/LinkButton"},
        "m_strSiteAddress": "https://tumbleshot.example.org/",
    }], [
        node("Mask", [stretch()], [content], position=(0, 70)),
    ] + option_menu())


def scene():
    return {
        "components": [stretch()],
        "children": [
            node("Background", [stretch(), image("Sprites/UI/MenuBackground", False)]),
            theme_map(),
            stage_screen(),
            settings_window(),
            leaderboard_window(),
        ],
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    target = os.path.join(root, "Scenes", "UI", "Menu.json")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene(), indent=2, ensure_ascii=False) + "\n")
    print(f"wrote {target}")


if __name__ == "__main__":
    main()
