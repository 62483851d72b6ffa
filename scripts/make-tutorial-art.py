#!/usr/bin/env python3
"""Draws the tutorial pictures as SVG files under content/Sprites/Tutorial/.

Standard library only; running it again writes the same files byte for byte. The pictures show
what to do; the words that go with them come from the texts catalogues in the player's language
(the game writes them under the picture), because the renderer draws no text.
Usage: scripts/make-tutorial-art.py [content folder]

Each picture is 1400 x 900: a parchment card in a wooden frame, a scene in the upper part
(y 70 to 640) and an empty band at the bottom (y 660 to 830) where the words go.

The launcher in a picture is the player's own: the pictures are drawn once for every launcher of the
skin shop, from its stage sprites (content/Sprites/Cannon/, made by make-shop-art.py, which runs
first), as Sprites/Tutorial/<launcher>/<picture>; the plain Sprites/Tutorial/<picture> shows the
launcher every player starts with. The shot's dotted line leaves from the muzzle.
"""

import importlib.util
import math
import os
import re
import sys

_spec = importlib.util.spec_from_file_location(
    "ui_sprites", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-ui-sprites.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)

INK, SHADOW, CREAM = ui.INK, ui.SHADOW, ui.CREAM
path, circle, ellipse, rrect, group, lin, rad, svg = ui.path, ui.circle, ui.ellipse, ui.rrect, ui.group, ui.lin, ui.rad, ui.svg
W, H = 1400, 900
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

LAUNCHERS = ["NormalLauncher", "PlungerLanucher", "InJuryLauncher", "Wind_UpLauncher", "TrojanHorseLauncher",
             "PipeLauncher", "AirForceLauncher", "RobotLauncher", "TankLauncher", "MasterLauncher", "KingLauncher"]
DEFAULT_LAUNCHER = "NormalLauncher"
# The stage sprites drawn 1.4 times larger, about the size of the other things in the pictures.
CANNON_SCALE = 1.4


def frame(scene, defs=""):
    """The card: frame, parchment, the scene clipped by a frame with a hole, and the words band."""
    defs += lin("tWood", ui.WOOD)
    defs += lin("tPaper", [(0, "#fff8e4"), (1, "#f3dcaa")])
    defs += lin("tSky", [(0, "#9fd8f2"), (1, "#e8f7ff")])
    defs += rad("tBall", [(0, "#ffd08a"), (0.45, "#ff7a2e"), (1, "#c9400f")], 0.38, 0.35, 0.65)
    body = rrect(10, 10, 1380, 880, 70, SHADOW, extra=' opacity="0.3" transform="translate(0,16)"')
    body += rrect(10, 10, 1380, 880, 70, "url(#tWood)", INK, 6)
    body += rrect(50, 50, 1300, 800, 44, "url(#tPaper)", INK, 5)
    body += rrect(80, 76, 1240, 560, 30, "url(#tSky)")
    body += group(scene)
    hole = ui.rrect_d(80, 76, 1240, 560, 30)
    outer = ui.rrect_d(50, 50, 1300, 800, 44)
    body += path(outer + " " + hole, "url(#tPaper)", extra=' fill-rule="evenodd"')
    body += rrect(80, 76, 1240, 560, 30, "none", INK, 5)
    body += rrect(96, 660, 1208, 170, 30, "#c9a46a", extra=' opacity="0.25"')
    return svg(W, H, body, defs)


def sprite_parts(name, prefix):
    """An existing sprite's drawing with its ids made unique: (defs, body)."""
    with open(os.path.join(ROOT, name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', text)
    defs = "".join(re.findall(r"<defs>(.*?)</defs>", text, re.S))
    body = re.sub(r"<defs>.*?</defs>", "", text, flags=re.S)
    body = re.sub(r"<svg[^>]*>", "", body).replace("</svg>", "")
    return defs, body


class Cannon:
    """One launcher's stage sprites, placed in the pictures the way the launcher template holds them:
    the base stands on the ground, the barrel turns about its pivot 0.3 above the base's centre, and
    the ball leaves from the barrel's top middle."""

    def __init__(self, name):
        self.name = name
        bdefs, self.base = sprite_parts(f"Sprites/Cannon/{name}_base", "lb_")
        tdefs, self.barrel = sprite_parts(f"Sprites/Cannon/{name}_barrel", "lt_")
        self.defs = bdefs + tdefs

    @staticmethod
    def pivot(x, y):
        return x, y - 85 * CANNON_SCALE

    @staticmethod
    def muzzle(x, y, angle):
        px, py = Cannon.pivot(x, y)
        a = math.radians(angle)
        return px + 130 * CANNON_SCALE * math.cos(a), py - 130 * CANNON_SCALE * math.sin(a)

    def draw(self, x, y, angle):
        """Standing on (x, y), the barrel raised angle degrees above the horizon."""
        s = CANNON_SCALE
        px, py = self.pivot(x, y)
        out = ellipse(x, y + 4, 92 * s, 12 * s, "#000000", extra=' opacity="0.18"')
        out += group(self.barrel, f"translate({px:g},{py:g}) rotate({90 - angle:g}) scale({s:g}) translate(-35,-130)")
        out += group(self.base, f"translate({x - 80 * s:g},{y - 110 * s:g}) scale({s:g})")
        return out


def shot(x, y, angle, control_y, end, tail=""):
    """Path data of a shot from the launcher on (x, y): it leaves the muzzle along the barrel, its
    curve's control point on that line at the height control_y, and comes down at end."""
    mx, my = Cannon.muzzle(x, y, angle)
    a = math.radians(angle)
    reach = (my - control_y) / math.sin(a)
    cx, cy = mx + reach * math.cos(a), my - reach * math.sin(a)
    return f"M{mx:.0f},{my:.0f} Q{cx:.0f},{cy:.0f} {end[0]},{end[1]}{tail}"

def ground(y=560):
    return ui.hill([(80, y), (500, y - 20), (900, y + 10), (1320, y - 10)], 640, "#7cc45a")


def ball(x, y, r=28):
    return ui.flying_ball(x, y, r, "tBall")


def dotted(d):
    return path(d, stroke="#ffffff", sw=12, extra=' stroke-dasharray="2 30" opacity="0.95"')


def arrow(x0, y0, x1, y1, colour="#ff8d22"):
    a = math.atan2(y1 - y0, x1 - x0)
    hx, hy = x1 - 34 * math.cos(a), y1 - 34 * math.sin(a)
    l = (hx + 22 * math.sin(a), hy - 22 * math.cos(a))
    r = (hx - 22 * math.sin(a), hy + 22 * math.cos(a))
    body = path(f"M{x0},{y0} L{hx:.0f},{hy:.0f}", stroke=INK, sw=22) + path(f"M{x0},{y0} L{hx:.0f},{hy:.0f}", stroke=colour, sw=12)
    body += path(f"M{x1},{y1} L{l[0]:.0f},{l[1]:.0f} L{r[0]:.0f},{r[1]:.0f} Z", colour, INK, 5)
    return body


def finger(x, y, s=1.0):
    """A pointing hand seen from above: the player's finger on the screen."""
    d = (f"M{x},{y} C{x - 14 * s},{y - 4 * s} {x - 20 * s},{y + 20 * s} {x - 16 * s},{y + 60 * s} "
         f"L{x - 40 * s},{y + 70 * s} C{x - 56 * s},{y + 80 * s} {x - 50 * s},{y + 140 * s} {x - 20 * s},{y + 150 * s} "
         f"L{x + 40 * s},{y + 150 * s} C{x + 60 * s},{y + 130 * s} {x + 60 * s},{y + 90 * s} {x + 50 * s},{y + 70 * s} "
         f"L{x + 16 * s},{y + 60 * s} C{x + 20 * s},{y + 20 * s} {x + 14 * s},{y - 4 * s} {x},{y} Z")
    body = path(d, "#ffd9b8", INK, 5)
    body += ellipse(x, y + 10 * s, 9 * s, 12 * s, "#ffffff", extra=' opacity="0.5"')
    body += circle(x, y - 6 * s, 26 * s, "none", "#ffffff", 6, ' opacity="0.8"')
    return body


def input_tutorial(cannon):
    s = ground()
    s += cannon.draw(230, 560, 35)
    s += dotted(shot(230, 560, 35, 120, (980, 470)))
    s += ui.barrel(1000, 560, 1.3)
    # step 1: drag up or down to aim
    s += arrow(560, 520, 560, 300, "#4fb332") + arrow(560, 300, 560, 520, "#4fb332")
    s += finger(560, 400, 0.8)
    # step 2: pull back and let go
    s += arrow(1210, 330, 1050, 330, "#ff8d22")
    s += finger(1200, 300, 0.8)
    s += circle(1100, 250, 40, "#ffffff", INK, 4) + path("M1088,250 H1112", stroke=INK, sw=6)
    return frame(s, cannon.defs)


def wallbounce_tutorial(cannon):
    s = ground()
    s += rrect(760, 160, 60, 400, 14, "#9a6232", INK, 5) + rrect(772, 170, 14, 380, 7, "#ffffff", extra=' opacity="0.3"')
    s += rrect(1180, 120, 60, 440, 14, "#8a8a80", INK, 5)
    s += cannon.draw(230, 560, 45)
    # high enough to clear the plank, down on the far side of the wall
    s += dotted(shot(230, 560, 45, -60, (1170, 300), " Q1050,420 980,500"))
    s += ui.barrel(960, 560, 1.1)
    s += ball(1160, 300)
    s += path(ui.sparkle_d(1180, 300, 30, 6), "#fff3a0", INK, 3)
    return frame(s, cannon.defs)


def stone(x, y, cracks):
    body = path(f"M{x - 70},{y + 60} L{x - 80},{y - 20} L{x - 30},{y - 70} L{x + 50},{y - 60} L{x + 80},{y + 10} L{x + 60},{y + 60} Z",
                "#a5a59c", INK, 5)
    for d in cracks:
        body += path(d, stroke=INK, sw=5)
    return body


def brokestone_tutorial():
    s = ground()
    s += stone(300, 500, [])
    s += arrow(400, 500, 480, 500, "#ff8d22")
    s += stone(600, 500, ["M590,440 L610,480 L585,520"])
    s += arrow(700, 500, 780, 500, "#ff8d22")
    s += stone(900, 500, ["M880,440 L910,480 L870,540", "M910,480 L950,470"])
    s += arrow(1000, 500, 1080, 500, "#ff8d22")
    for dx, dy, r in [(-40, 20, 22), (10, -20, 18), (50, 30, 26), (0, 50, 16)]:
        s += path(f"M{1180 + dx},{500 + dy - r} L{1180 + dx + r},{500 + dy} L{1180 + dx},{500 + dy + r} L{1180 + dx - r},{500 + dy} Z",
                  "#a5a59c", INK, 4)
    for x in (300, 600, 900):
        s += ball(x - 130, 330, 22)
        s += dotted(f"M{x - 110},{350} L{x - 50},{440}")
    return frame(s)


def spring_tutorial(cannon):
    s = ground()
    s += cannon.draw(200, 560, 20)
    base = 520
    s += rrect(480, base + 10, 160, 30, 10, "#86501f", INK, 5)
    s += path(f"M500,{base} L620,{base - 20} L500,{base - 40} L620,{base - 60} L500,{base - 80}", stroke=INK, sw=14)
    s += path(f"M500,{base} L620,{base - 20} L500,{base - 40} L620,{base - 60} L500,{base - 80}", stroke="#e0e0d8", sw=7)
    s += rrect(470, base - 110, 180, 30, 12, "#ff8d22", INK, 5)
    s += dotted(shot(200, 560, 20, 350, (560, 410), " Q720,60 1040,480"))
    s += rrect(760, 330, 80, 230, 14, "#8a8a80", INK, 5)
    s += ui.barrel(1060, 560, 1.2)
    s += ball(700, 210)
    return frame(s, cannon.defs)


def puzzleball_tutorial(cannon):
    s = ground()
    s += cannon.draw(200, 560, 15)
    # the ball meets the puzzle ball on its upper left and shoves it on
    s += dotted(shot(200, 560, 15, 370, (545, 405)))
    s += ball(565, 415, 24)
    s += circle(640, 470, 70, "#6ec3ee", INK, 6) + ellipse(615, 440, 22, 14, "#ffffff", extra=' opacity="0.6"')
    s += path("M640,420 L640,520 M590,470 L690,470", stroke="#1f6ea8", sw=5, extra=' opacity="0.5"')
    s += arrow(730, 470, 930, 500, "#4fb332")
    s += ui.barrel(1060, 560, 1.6)
    return frame(s, cannon.defs)


def item_tutorial(cannon):
    s = ground()
    s += cannon.draw(230, 560, 40)
    s += path(shot(230, 560, 40, 90, (980, 420)), stroke="#ffffff", sw=8, extra=' stroke-dasharray="18 16" opacity="0.95"')
    s += ui.barrel(1000, 560, 1.2)
    # the item button with the trajectory icon, and the finger on it
    s += rrect(1110, 120, 170, 170, 30, "#c98a4b", INK, 6) + rrect(1126, 136, 138, 138, 22, CREAM, INK, 4)
    s += path("M1146,250 Q1190,150 1250,200", stroke="#4fb332", sw=8, extra=' stroke-dasharray="2 16"')
    s += circle(1250, 200, 12, "#ff7a2e", INK, 3)
    s += finger(1200, 230, 0.8)
    return frame(s, cannon.defs)


def pictures():
    t = "Sprites/Tutorial/"
    out = {t + "BrokeStone": brokestone_tutorial()}
    with_launcher = [("Input", input_tutorial), ("Wallbounce", wallbounce_tutorial), ("Spring", spring_tutorial),
                     ("PuzzleBall", puzzleball_tutorial), ("Item", item_tutorial)]
    for launcher in LAUNCHERS:
        cannon = Cannon(launcher)
        folder = t if launcher == DEFAULT_LAUNCHER else f"{t}{launcher}/"
        for name, draw in with_launcher:
            out[folder + name] = draw(cannon)
    return out


def main():
    global ROOT
    if len(sys.argv) > 1:
        ROOT = sys.argv[1]
    out = pictures()
    for name, text in out.items():
        target = os.path.join(ROOT, name + ".svg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(out)} tutorial pictures under {ROOT}")

if __name__ == "__main__":
    main()
