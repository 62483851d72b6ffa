#!/usr/bin/env python3
"""Writes the stage editor's scene, content/Scenes/Editor.json.

Standard library only; running it again writes the same file byte for byte.
Usage: scripts/make-editor-scene.py [content folder]

Sizes and positions are canvas units on the 2560 x 1440 reference canvas, y up, from the centre
of the parent unless a node's anchors say otherwise. The tools sit in a column on the left and a
smaller one on the right, so the stage in the middle stays clear.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenekit  # noqa: E402
from scenekit import rect  # noqa: E402

INK = "#3b2314"
PAPER = "#f7f2e6"
PANEL = "#2a3140e6"
CREAM = "#fff8e4"
BUTTON = "Sprites/UI/ButtonGreen"
COLUMN = 640  # width of the left column
ROW = 96      # height of one control


def stretch(inset=0):
    return rect((-inset, -inset), (0, 0), None, (1, 1))


def colour(c, hits=True):
    i = {"type": "UIImage", "color": c}
    if not hits:
        i["raycastTarget"] = False
    return i


def label(words, size=40, colour_=CREAM, align=1):
    return {"type": "UIText", "text": words, "fontSize": size, "color": colour_, "align": align, "bold": True}


def node(name, components, children=None, position=None, active=None):
    # The editor's labels stay in English.
    return scenekit.node(name, components, children, position, active, localized=False)


def top(y):
    """A control's place from the top of its panel."""
    return (0, -y)


def row_rect(width=COLUMN - 60, height=ROW):
    return rect((width, height), (0.5, 1), (0.5, 1))


def caption(words, y):
    return node(f"Caption{y}", [row_rect(height=60), label(words, 36, CREAM, 0)], position=top(y))


def dropdown(name, y, path, options=(), width=COLUMN - 60, x=0):
    return node(name, [row_rect(width), colour(PAPER),
                       {"type": "UIDropdown", "options": list(options), "captionText": {"ref": f"{path}/{name}/Label"}}],
                [node("Label", [stretch(40), label("", 40, INK, 0)])], position=(x, -y))


def button(name, words, y, width=COLUMN - 60, x=0):
    return node(name, [rect((width, ROW), (0.5, 1), (0.5, 1)), {"type": "UIImage", "sprite": BUTTON},
                       {"type": "UIButton"}],
                [node("Label", [stretch(), label(words, 40)])], position=(x, -y))


def image(name, y, size=150):
    return node(name, [rect((size, size), (0.5, 1), (0.5, 1)),
                       {"type": "UIImage", "preserveAspect": True, "raycastTarget": False}], position=top(y))


def slider(name, y, path, lo, hi, value, width=COLUMN - 60, whole=False):
    full = f"{path}/{name}"
    return node(name, [row_rect(width, 56), colour("#5b6478"),
                       {"type": "UISlider", "minValue": lo, "maxValue": hi, "value": value, "wholeNumbers": whole,
                        "fill": {"ref": f"{full}/Fill"}, "handle": {"ref": f"{full}/Handle"}}],
                [node("Fill", [stretch(), {"type": "UIImage", "color": "#f0a830", "filled": True,
                                           "raycastTarget": False}]),
                 node("Handle", [rect((44, 84), (0, 0.5)), colour(PAPER, False)])], position=top(y))


def toggle(name, words, y, path, on=False):
    full = f"{path}/{name}"
    return node(name, [row_rect(), colour("#00000000"),
                       {"type": "UIToggle", "isOn": on, "checkmark": {"ref": f"{full}/Box/Check"}}],
                [node("Box", [rect((72, 72), (0, 0.5), (0, 0.5)), colour(PAPER, False)],
                      [node("Check", [rect((44, 44)), colour("#3aa655", False)])]),
                 node("Label", [rect((-100, 0), (0, 0), (0, 0), (1, 1)), label(words, 40, CREAM, 0)],
                      position=(100, 0))])


def panel(name, children, components=(), active=None):
    return node(name, [stretch(), colour("#00000000", False)] + list(components),
                children, position=(0, 0), active=active)


def try_out_panel():
    path = "Tools/Menus/TryOut"
    sim = {"type": "ToolObjectSimulation",
           "m_ObjectDropdown": {"ref": f"{path}/ObjectDropdown"}, "m_ObjectImg": {"ref": f"{path}/ObjectImg"},
           "m_BallDropdown": {"ref": f"{path}/BallDropdown"}, "m_BallImg": {"ref": f"{path}/BallImg"},
           "m_AddButton": {"ref": f"{path}/AddButton"}, "m_SimulationButton": {"ref": f"{path}/DropButton"},
           "m_ReturnButton": {"ref": f"{path}/ResetButton"}}
    half = (COLUMN - 80) // 2
    return panel("TryOut", [
        caption("Obstacle", 0),
        dropdown("ObjectDropdown", 60, path),
        image("ObjectImg", 170),
        button("AddButton", "Add obstacle", 340),
        caption("Ball", 470),
        dropdown("BallDropdown", 530, path),
        image("BallImg", 640, 110),
        button("DropButton", "Drop", 780, half, -half // 2 - 10),
        button("ResetButton", "Reset", 780, half, half // 2 + 10),
        node("Hint", [rect((COLUMN - 60, 200), (0.5, 1), (0.5, 1)),
                      label("Drag a copy to move it; hold the right button over an obstacle to turn it.", 32,
                            CREAM, 0)], position=top(910)),
    ], [sim])


HALF = (COLUMN - 80) // 2


def halves(left, right):
    """Two controls side by side: builders taking (width, x)."""
    return [left(HALF, -HALF // 2 - 10), right(HALF, HALF // 2 + 10)]


def text_box(name, y, height, size=32):
    return node(name, [rect((COLUMN - 60, height), (0.5, 1), (0.5, 1)), label("", size, CREAM, 0)], position=top(y))


def stage_panel():
    path = "Tools/Menus/Stage"
    panel_ = {"type": "EditorStagePanel"}
    for field, part in [("m_ThemeDropdown", "ThemeDropdown"), ("m_StageDropdown", "StageDropdown"),
                        ("m_OpenButton", "OpenButton"), ("m_NewButton", "NewButton"), ("m_SaveButton", "SaveButton"),
                        ("m_KindDropdown", "KindDropdown"), ("m_TemplateDropdown", "TemplateDropdown"),
                        ("m_PlaceButton", "PlaceButton"), ("m_RemoveButton", "RemoveButton"),
                        ("m_BallSlider", "BallSlider"), ("m_BallText", "BallText"), ("m_StatusText", "Status")]:
        panel_[field] = {"ref": f"{path}/{part}"}
    return panel("Stage", [
        caption("Open a stage", 0),
        *halves(lambda w, x: dropdown("ThemeDropdown", 60, path, [], w, x),
                lambda w, x: dropdown("StageDropdown", 60, path, [], w, x)),
        *halves(lambda w, x: button("OpenButton", "Open", 170, w, x),
                lambda w, x: button("NewButton", "New", 170, w, x)),
        caption("Place a piece", 300),
        dropdown("KindDropdown", 360, path, ["Floor", "Obstacle", "Barrel", "Launcher", "Puzzle ball"]),
        dropdown("TemplateDropdown", 470, path),
        *halves(lambda w, x: button("PlaceButton", "Place", 580, w, x),
                lambda w, x: button("RemoveButton", "Remove", 580, w, x)),
        node("BallText", [row_rect(height=60), label("Balls: 3", 36, CREAM, 0)], position=top(710)),
        slider("BallSlider", 775, path, 1, 9, 3, whole=True),
        button("SaveButton", "Save stage text", 860),
        text_box("Status", 980, 180, 30),
    ], [], active=False), panel_


def lint_panel():
    path = "Tools/Menus/Lint"
    return panel("Lint", [
        button("CheckButton", "Check the stage", 0),
        text_box("List", 120, 560, 30),
    ], [{"type": "EditorLintPanel", "m_CheckButton": {"ref": f"{path}/CheckButton"},
         "m_ListText": {"ref": f"{path}/List"}}], active=False)


def shot_map_panel():
    path = "Tools/Menus/ShotMap"
    return panel("ShotMap", [
        button("RunButton", "Play the shot map", 0),
        node("Legend", [rect((COLUMN - 60, 200), (0.5, 1), (0.5, 1)),
                        label("One shot every 3 degrees and 0.05 of power, from the start. Each mark is where "
                              "the ball ended: green clears with three stars, yellow with fewer, orange breaks some barrels, red none.",
                              30, CREAM, 0)], position=top(120)),
        text_box("Status", 330, 420, 30),
    ], [{"type": "EditorShotMapPanel", "m_RunButton": {"ref": f"{path}/RunButton"},
         "m_StatusText": {"ref": f"{path}/Status"}, "m_MarkerLayer": {"ref": "Canvas/ShotMarks"}}], active=False)


def settings_column():
    path = "Settings"
    setting = {"type": "ToolObjectSetting", "m_ObjectDropdown": {"ref": f"{path}/ObjectMenu"},
               "m_ObjectsMenu": [{"ref": f"{path}/Controls"}, {"ref": f"{path}/Ball"}],
               "m_PhysicsToggle": {"ref": f"{path}/Ball/PhysicsToggle"},
               "m_PhysicsObject": {"ref": f"{path}/Ball/Readout"}}
    readout = {"type": "EditorBallReadout", "m_Simulation": {"ref": "Tools/Menus/TryOut"},
               "m_Text": {"ref": f"{path}/Ball/Readout"}}
    return node("Settings", [rect((560, 620), (1, 1), (1, 1)), colour(PANEL, False), setting, readout,
                             {"type": "ToolObjectSettingManager"}, {"type": "ToolObjectPsition"}], [
        node("Title", [row_rect(500, 70), label("View", 44, CREAM, 0)], position=top(20)),
        dropdown("ObjectMenu", 100, path, ["Controls", "Ball"], 500),
        node("Controls", [rect((500, 380), (0.5, 1), (0.5, 1)),
                          label("Zoom with the slider below.\nDrag with the left button.\nArrow keys move the view, "
                                "or step the control you pressed last.", 32, CREAM, 0)], position=top(220)),
        node("Ball", [rect((500, 380), (0.5, 1), (0.5, 1))], [
            toggle("PhysicsToggle", "Show the ball's physics", 0, f"{path}/Ball", True),
            node("Readout", [rect((500, 240), (0.5, 1), (0.5, 1)), label("", 34, CREAM, 0)], position=top(120)),
        ], position=top(220)),
    ], position=(-30, -30))


def scene():
    menus = ["Try out", "Stage", "Lint", "Shot map"]
    # The stage panel's behaviour sits on the column, so the layout outlives its panel being hidden.
    stage, stage_behaviour = stage_panel()
    tools = node("Tools", [rect((COLUMN, -60), (0, 0), (0, 0.5), (0, 1)), colour(PANEL, False),
                           {"type": "ToolMenuManager", "m_MenuDropdown": {"ref": "Tools/MenuDropdown"},
                            "m_MenuObject": [{"ref": "Tools/Menus/" + n}
                                             for n in ("TryOut", "Stage", "Lint", "ShotMap")]},
                           stage_behaviour], [
        node("Title", [row_rect(height=70), label("Stage editor", 48, CREAM, 0)], position=top(24)),
        dropdown("MenuDropdown", 100, "Tools", menus),
        node("Menus", [rect((0, -220), (0, 0), (0.5, 0), (1, 1))], [try_out_panel(), stage, lint_panel(), shot_map_panel()]),
    ], position=(30, 0))
    zoom = node("Zoom", [rect((900, 120), (0.5, 0), (0.5, 0)), colour(PANEL, False),
                         {"type": "ToolCameraManager", "m_ToolCamera": {"ref": "Main Camera"},
                          "m_CameraOrthographic": {"ref": "Canvas/Zoom/ZoomSlider"}}], [
        node("Label", [rect((200, 80), (0, 0.5), (0, 0.5)), label("Zoom", 40, CREAM, 0)], position=(30, 0)),
        node("ZoomSlider", [rect((640, 56), (0, 0.5), (0, 0.5)), colour("#5b6478"),
                            {"type": "UISlider", "minValue": 0.25, "maxValue": 1.5, "value": 1.0,
                             "fill": {"ref": "Canvas/Zoom/ZoomSlider/Fill"},
                             "handle": {"ref": "Canvas/Zoom/ZoomSlider/Handle"}}],
             [node("Fill", [stretch(), {"type": "UIImage", "color": "#f0a830", "filled": True,
                                        "raycastTarget": False}]),
              node("Handle", [rect((44, 84), (0, 0.5)), colour(PAPER, False)])], position=(230, 0)),
    ], position=(0, 30))
    canvas = node("Canvas", [{"type": "Canvas", "referenceResolution": [2560, 1440]}, {"type": "UIRect"}],
                  [node("ShotMarks", [stretch()]), tools, settings_column(), zoom])
    camera = node("Main Camera", [{"type": "Camera", "orthographicSize": 7.2, "backgroundColor": "#8fb8d8"},
                                  {"type": "ToolCamera", "fMapPixel": [2560, 1440]}])
    camera["tag"] = "MainCamera"
    camera["position"] = [0, 0, -10]
    return {"children": [camera, canvas]}


def fix_paths(tree, prefix=""):
    """References in the scene are paths from its root: the canvas's parts start with "Canvas/"."""
    def walk(value):
        if isinstance(value, dict):
            if set(value) == {"ref"} and value["ref"].split("/")[0] in ("Tools", "Settings"):
                value["ref"] = "Canvas/" + value["ref"]
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)
    walk(tree)
    return tree


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    path = os.path.join(content, "Scenes", "Editor.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(fix_paths(scene()), out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
