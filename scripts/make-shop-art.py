#!/usr/bin/env python3
"""Draws the skin shop's and the pets' art: the product pictures of every launcher, ball and pet
(content/Product/), the shop's panels, tabs, slot frames and marks (content/Sprites/Shop/), and the
pets' stage sprites, effects and window illustrations with their mosaics (content/Sprites/Pet/).

Every launcher and ball skin is drawn here at its size in play (content/Sprites/Cannon/ and
content/Sprites/Ball/, anchored where the launcher template and the ball's collider expect them), and
the shop's pictures are made from those very sprites, so a skin looks the same in the shop and in play.
The mosaics are the illustrations rasterised small with rsvg-convert (librsvg2-bin) and drawn back
as squares, so they always match. Standard library only otherwise; running it again writes the
same files.
Usage: scripts/make-shop-art.py [content folder]
"""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(__file__))
import svgkit  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
INK = "#3b2414"
CREAM = "#fff8e4"

LAUNCHERS = ["NormalLauncher", "PlungerLanucher", "InJuryLauncher", "Wind_UpLauncher", "TrojanHorseLauncher",
             "PipeLauncher", "AirForceLauncher", "RobotLauncher", "TankLauncher", "MasterLauncher", "KingLauncher"]
BALLS = ["NormalBall", "MineBall", "ChickBall", "HanbalongBall", "TurtleBall", "BlowfishBall", "SkeletonBall",
         "GlobeBall", "WhiskerBall", "MexicanBall", "FireBall"]


def write(path, w, h, body, defs=""):
    svgkit.write(path, w, h, body, defs, OUT)


def write_sized(path, w, h, shown_w, shown_h, body, defs=""):
    """A drawing made on a w x h grid, shown shown_w x shown_h pixels (100 px per world unit)."""
    svgkit.write(path, w, h, body, defs, OUT)
    full = os.path.join(OUT, path + ".svg")
    with open(full) as f:
        text = f.read()
    text = text.replace(f'width="{w}" height="{h}"', f'width="{shown_w}" height="{shown_h}"', 1)
    with open(full, "w") as f:
        f.write(text)


def inner(path, prefix):
    """The drawing of an existing sprite with its gradient ids made unique: (defs, body)."""
    with open(os.path.join(OUT, path + ".svg")) as f:
        text = f.read()
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', text)
    defs = "".join(re.findall(r"<defs>(.*?)</defs>", text, re.S))
    body = re.sub(r"<defs>.*?</defs>", "", text, flags=re.S)
    body = re.sub(r"<svg[^>]*>", "", body).replace("</svg>", "")
    return defs, body


# ---------------------------------------------------------------- launchers in play (base 160 x 110, barrel 70 x 150)
# Each launcher is drawn here once, at its size on the stage, and the shop's picture is made from the
# same two sprites. The launcher template puts the barrel's pivot 0.3 above the base's centre, which
# is (80, 25) on the base, and (35, 130) on the barrel; the muzzle, where the ball leaves, is the top
# middle of the barrel (35, 0). The base is drawn over the barrel's foot.
SW = 5
DOME = "M12 100 L30 40 Q80 10 130 40 L148 100 Z"

LAUNCHER_COLOURS = {  # light, dark, trim
    "NormalLauncher": ("#8fbf5a", "#5a8a2e", "#d9a066"),
    "PlungerLanucher": ("#e57373", "#b23b3b", "#f5d76e"),
    "InJuryLauncher": ("#f4f4f4", "#c9c9c9", "#e53935"),
    "Wind_UpLauncher": ("#ffd54f", "#c79a00", "#8d6e63"),
    "TrojanHorseLauncher": ("#c49a6c", "#8a6238", "#f0d9b5"),
    "PipeLauncher": ("#66bb6a", "#2e7d32", "#a5d6a7"),
    "AirForceLauncher": ("#90a4ae", "#546e7a", "#4fc3f7"),
    "RobotLauncher": ("#b0bec5", "#607d8b", "#ff7043"),
    "TankLauncher": ("#9ccc65", "#556b2f", "#6d4c41"),
    "MasterLauncher": ("#9575cd", "#5e35b1", "#ffd54f"),
    "KingLauncher": ("#ffca28", "#c68400", "#e53935"),
}


def star_points(cx, cy, r_out, r_in, n=5, turn=0.0):
    return " ".join(
        f"{cx + (r_out if k % 2 == 0 else r_in) * math.cos(-math.pi / 2 + turn + k * math.pi / n):.1f},"
        f"{cy + (r_out if k % 2 == 0 else r_in) * math.sin(-math.pi / 2 + turn + k * math.pi / n):.1f}"
        for k in range(2 * n))


def dome(fill="url(#b)"):
    return f'<path d="{DOME}" fill="{fill}" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'


def skirt(trim, rivets=True):
    out = f'<rect x="8" y="92" width="144" height="14" rx="6" fill="{trim}" stroke="{INK}" stroke-width="{SW}"/>\n'
    if rivets:
        out += "".join(f'<circle cx="{x}" cy="99" r="5" fill="{INK}"/>' for x in (40, 80, 120)) + "\n"
    return out


def shine():
    # The dome's highlight, the same light from the upper left as the balls'.
    return '<path d="M40 44 Q62 28 84 26" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.4"/>\n'


def launcher_base(name):
    light, dark, trim = LAUNCHER_COLOURS[name]
    if name == "NormalLauncher":
        return dome() + shine() + skirt(trim) + f'<circle cx="80" cy="66" r="13" fill="#fff3c4" stroke="{INK}" stroke-width="4"/>\n'
    if name == "PlungerLanucher":
        # A plunger stamped on a red dome, its rubber cup at the foot.
        return (dome() + shine() + skirt(trim)
                + f'<rect x="76" y="44" width="8" height="30" rx="3" fill="#8d6e63" stroke="{INK}" stroke-width="3"/>'
                  f'<path d="M58 84 q22 -28 44 0 z" fill="{trim}" stroke="{INK}" stroke-width="4"/>\n')
    if name == "InJuryLauncher":
        return (dome() + shine() + skirt(trim)
                + f'<circle cx="80" cy="66" r="22" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
                  f'<rect x="74" y="50" width="12" height="32" fill="{trim}"/><rect x="64" y="60" width="32" height="12" fill="{trim}"/>\n')
    if name == "Wind_UpLauncher":
        # A toy: a big key on its side and bright dots.
        return (f'<g fill="#8d6e63" stroke="{INK}" stroke-width="4"><rect x="0" y="60" width="22" height="8" rx="3"/>'
                f'<ellipse cx="6" cy="48" rx="6" ry="12"/><ellipse cx="6" cy="80" rx="6" ry="12"/></g>\n'
                + dome() + shine() + skirt(trim)
                + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{c}" stroke="{INK}" stroke-width="3"/>'
                          for x, y, c in ((56, 70, "#e53935"), (80, 56, "#42a5f5"), (104, 70, "#66bb6a"))) + "\n")
    if name == "TrojanHorseLauncher":
        # A wooden horse on wheels: planks, a head at the back, two wheels.
        planks = "".join(f'<line x1="{x}" y1="30" x2="{x}" y2="96" stroke="{INK}" stroke-width="2" opacity="0.35"/>'
                         for x in (46, 64, 82, 100, 118))
        head = (f'<path d="M22 70 L14 30 Q14 8 36 8 L52 16 L46 26 L36 24 L38 62 Z" fill="url(#b)" stroke="{INK}" '
                f'stroke-width="4" stroke-linejoin="round"/><circle cx="32" cy="18" r="3" fill="{INK}"/>'
                f'<path d="M18 14 q-8 10 -4 26" fill="none" stroke="{trim}" stroke-width="5" stroke-linecap="round"/>\n')
        wheels = "".join(f'<circle cx="{x}" cy="98" r="11" fill="{trim}" stroke="{INK}" stroke-width="4"/>'
                         f'<circle cx="{x}" cy="98" r="3" fill="{INK}"/>' for x in (36, 124))
        return (f'<path d="M12 92 L30 40 Q80 10 130 40 L148 92 Z" fill="url(#b)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
                + planks + shine() + head
                + f'<rect x="14" y="84" width="132" height="12" rx="5" fill="{dark}" stroke="{INK}" stroke-width="4"/>\n' + wheels + "\n")
    if name == "PipeLauncher":
        # Plumbing: a pipe bend on either side, bolted.
        return (dome() + shine() + skirt(trim, rivets=False)
                + f'<g fill="{trim}" stroke="{INK}" stroke-width="4"><rect x="30" y="58" width="100" height="20" rx="4"/>'
                  f'<rect x="24" y="52" width="14" height="32" rx="3"/><rect x="122" y="52" width="14" height="32" rx="3"/></g>'
                + "".join(f'<circle cx="{x}" cy="99" r="4" fill="{INK}"/>' for x in (24, 48, 72, 96, 120, 136)) + "\n")
    if name == "AirForceLauncher":
        # Swept wings on a grey dome, and the roundel.
        wings = "".join(f'<path d="{d}" fill="{light}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                        for d in ("M50 58 L4 82 L6 92 L54 80 Z", "M110 58 L156 82 L154 92 L106 80 Z"))
        return (dome() + shine() + skirt(trim) + wings + "\n"
                + f'<circle cx="80" cy="66" r="20" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
                  f'<circle cx="80" cy="66" r="12" fill="{trim}"/>'
                  f'<polygon points="{star_points(80, 67, 10, 4)}" fill="#ffffff"/>\n')
    if name == "RobotLauncher":
        # A robot's head: two lamp eyes, a grille and ears.
        return (f'<g fill="{dark}" stroke="{INK}" stroke-width="4"><rect x="2" y="52" width="16" height="28" rx="4"/>'
                f'<rect x="142" y="52" width="16" height="28" rx="4"/></g>\n'
                + f'<rect x="16" y="34" width="128" height="64" rx="16" fill="url(#b)" stroke="{INK}" stroke-width="{SW}"/>\n'
                + skirt(dark)
                + f'<circle cx="52" cy="58" r="10" fill="{trim}" stroke="{INK}" stroke-width="4"/>'
                  f'<circle cx="108" cy="58" r="10" fill="{trim}" stroke="{INK}" stroke-width="4"/>'
                  f'<circle cx="49" cy="55" r="3" fill="#ffffff"/><circle cx="105" cy="55" r="3" fill="#ffffff"/>'
                + "".join(f'<rect x="{x}" y="74" width="8" height="14" rx="2" fill="{INK}" opacity="0.7"/>' for x in (60, 72, 84, 96))
                + "\n")
    if name == "TankLauncher":
        # A turret on a track.
        wheels = "".join(f'<circle cx="{x}" cy="94" r="7" fill="#a1887f" stroke="{INK}" stroke-width="3"/>' for x in range(28, 140, 21))
        return (f'<path d="M36 78 L46 38 Q80 18 114 38 L124 78 Z" fill="url(#b)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
                + f'<path d="M48 44 Q64 32 80 30" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.4"/>'
                + f'<rect x="26" y="70" width="108" height="12" rx="4" fill="{dark}" stroke="{INK}" stroke-width="4"/>\n'
                + f'<rect x="6" y="80" width="148" height="28" rx="14" fill="{trim}" stroke="{INK}" stroke-width="{SW}"/>\n' + wheels
                + f'<polygon points="{star_points(80, 56, 11, 4.5)}" fill="#fff3c4" stroke="{INK}" stroke-width="2"/>\n')
    if name == "MasterLauncher":
        stars = "".join(f'<polygon points="{star_points(x, y, r, r * 0.42)}" fill="{trim}" stroke="{INK}" stroke-width="2"/>'
                        for x, y, r in ((44, 72, 7), (116, 72, 7), (62, 46, 5), (100, 46, 5)))
        return (dome() + shine() + skirt(trim)
                + f'<polygon points="{star_points(80, 66, 19, 8)}" fill="{trim}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                + stars + "\n")
    if name == "KingLauncher":
        jewels = "".join(f'<circle cx="{x}" cy="99" r="5" fill="{c}" stroke="{INK}" stroke-width="2"/>'
                         for x, c in ((28, "#42a5f5"), (54, trim), (80, "#66bb6a"), (106, trim), (132, "#42a5f5")))
        return (dome() + shine() + skirt("#fff3c4", rivets=False) + jewels
                + f'<path d="M56 80 L56 50 L68 62 L80 44 L92 62 L104 50 L104 80 Z" fill="#ffe082" stroke="{INK}" '
                  f'stroke-width="4" stroke-linejoin="round"/><circle cx="80" cy="70" r="5" fill="{trim}"/>\n')
    raise KeyError(name)


def launcher_barrel(name):
    light, dark, trim = LAUNCHER_COLOURS[name]
    tube = f'<rect x="12" y="20" width="46" height="126" rx="10" fill="url(#t)" stroke="{INK}" stroke-width="{SW}"/>\n'
    cap = f'<rect x="6" y="6" width="58" height="26" rx="8" fill="{trim}" stroke="{INK}" stroke-width="{SW}"/>\n'
    gleam = '<rect x="20" y="50" width="8" height="80" rx="4" fill="#ffffff" opacity="0.35"/>\n'
    if name == "PlungerLanucher":
        # A wooden handle with the red rubber cup as the mouth.
        return (f'<rect x="24" y="30" width="22" height="116" rx="6" fill="#a1764b" stroke="{INK}" stroke-width="{SW}"/>\n'
                f'<rect x="29" y="50" width="5" height="80" rx="2" fill="#ffffff" opacity="0.3"/>\n'
                f'<path d="M4 6 L66 6 L54 40 L16 40 Z" fill="url(#t)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
                f'<rect x="2" y="3" width="66" height="9" rx="4" fill="{dark}" stroke="{INK}" stroke-width="3"/>\n')
    if name == "InJuryLauncher":
        # A syringe: clear tube, marks, a red tip.
        marks = "".join(f'<line x1="40" y1="{y}" x2="{52 if k % 2 == 0 else 47}" y2="{y}" stroke="{INK}" stroke-width="3"/>'
                        for k, y in enumerate(range(44, 130, 12)))
        return (f'<rect x="12" y="20" width="46" height="126" rx="8" fill="#e3f2fd" stroke="{INK}" stroke-width="{SW}"/>\n'
                f'<rect x="16" y="70" width="38" height="72" rx="5" fill="{trim}" opacity="0.55"/>\n' + marks
                + '<rect x="20" y="30" width="7" height="100" rx="3" fill="#ffffff" opacity="0.7"/>\n' + cap)
    if name == "Wind_UpLauncher":
        stripes = "".join(f'<path d="M12 {y} L58 {y - 18} L58 {y - 6} L12 {y + 12} Z" fill="#ffffff" opacity="0.45"/>'
                          for y in range(44, 146, 28))
        return tube + stripes + gleam + cap
    if name == "TrojanHorseLauncher":
        boards = "".join(f'<line x1="{x}" y1="22" x2="{x}" y2="144" stroke="{INK}" stroke-width="2" opacity="0.4"/>' for x in (27, 43))
        bands = "".join(f'<rect x="9" y="{y}" width="52" height="9" rx="3" fill="#6d4c41" stroke="{INK}" stroke-width="3"/>'
                        for y in (58, 104))
        return tube + boards + bands + cap
    if name == "PipeLauncher":
        bolts = "".join(f'<circle cx="{x}" cy="19" r="3" fill="{INK}"/>' for x in (14, 35, 56))
        return (tube + gleam + f'<rect x="8" y="76" width="54" height="16" rx="4" fill="{trim}" stroke="{INK}" stroke-width="4"/>\n'
                + f'<rect x="2" y="4" width="66" height="30" rx="6" fill="{trim}" stroke="{INK}" stroke-width="{SW}"/>\n' + bolts + "\n")
    if name == "AirForceLauncher":
        # A rocket body with fins low down and a striped nose ring.
        return (f'<path d="M12 104 L0 138 L14 140 Z M58 104 L70 138 L56 140 Z" fill="{trim}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
                + tube + gleam
                + f'<rect x="12" y="62" width="46" height="10" fill="{trim}" stroke="{INK}" stroke-width="3"/>\n'
                + f'<rect x="6" y="6" width="58" height="26" rx="8" fill="#eceff1" stroke="{INK}" stroke-width="{SW}"/>'
                  f'<rect x="12" y="14" width="46" height="8" fill="{trim}"/>\n')
    if name == "RobotLauncher":
        joints = "".join(f'<rect x="8" y="{y}" width="54" height="12" rx="3" fill="{dark}" stroke="{INK}" stroke-width="3"/>'
                         f'<circle cx="16" cy="{y + 6}" r="2.5" fill="#eceff1"/><circle cx="54" cy="{y + 6}" r="2.5" fill="#eceff1"/>'
                         for y in (56, 94))
        return tube + gleam + joints + cap
    if name == "TankLauncher":
        # A long gun with a muzzle brake.
        return (f'<rect x="18" y="26" width="34" height="120" rx="8" fill="url(#t)" stroke="{INK}" stroke-width="{SW}"/>\n'
                '<rect x="24" y="50" width="6" height="80" rx="3" fill="#ffffff" opacity="0.35"/>\n'
                f'<rect x="8" y="4" width="54" height="30" rx="5" fill="{dark}" stroke="{INK}" stroke-width="{SW}"/>'
                f'<rect x="12" y="14" width="46" height="7" fill="{INK}" opacity="0.75"/>\n')
    if name == "MasterLauncher":
        bands = "".join(f'<rect x="10" y="{y}" width="50" height="8" rx="3" fill="{trim}" stroke="{INK}" stroke-width="3"/>'
                        for y in (60, 100))
        return (tube + gleam + bands
                + f'<polygon points="{star_points(35, 82, 8, 3.4)}" fill="{trim}" stroke="{INK}" stroke-width="2"/>' + cap)
    if name == "KingLauncher":
        # Gold with a jewelled band, and an ermine collar at the mouth.
        ermine = "".join(f'<path d="M{x} 14 l3 6 l-3 -2 l-3 2 z" fill="{INK}"/>' for x in (18, 30, 42, 54))
        return (tube + gleam
                + f'<rect x="10" y="76" width="50" height="14" rx="4" fill="#fff3c4" stroke="{INK}" stroke-width="3"/>'
                + "".join(f'<circle cx="{x}" cy="83" r="4" fill="{c}"/>' for x, c in ((22, trim), (35, "#42a5f5"), (48, trim)))
                + f'<rect x="6" y="6" width="58" height="26" rx="8" fill="#ffffff" stroke="{INK}" stroke-width="{SW}"/>' + ermine + "\n")
    return tube + cap + gleam


def stage_launchers():
    for name, (light, dark, _) in LAUNCHER_COLOURS.items():
        write(f"Sprites/Cannon/{name}_base", 160, 110, launcher_base(name), svgkit.vgrad("b", light, dark))
        write(f"Sprites/Cannon/{name}_barrel", 70, 150, launcher_barrel(name), svgkit.vgrad("t", light, dark))


# ---------------------------------------------------------------- balls in play (64 x 64)
# The collider's radius is 0.3: the dark outline ends at 0.285 and the white ring around it at 0.32, so
# the ball touches things where it looks to. The shop's picture is this sprite, larger.
def ball(name, inner, outer, extra=""):
    # A white ring outside the dark outline: the ball stands out on the pale jungle sky, the park's
    # greens and the amber desert dusk alike, whatever the skin's own colours.
    c, r = 32, 28
    body = (f'<circle cx="{c}" cy="{c}" r="29.5" fill="none" stroke="#ffffff" stroke-width="5"/>\n'
            f'<circle cx="{c}" cy="{c}" r="{r - 2}" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n{extra}'
            f'<ellipse cx="23" cy="20" rx="8" ry="5" fill="#ffffff" opacity="0.55"/>\n')
    write(f"Sprites/Ball/{name}", 64, 64, body, svgkit.rgrad("g", inner, outer))


def spikes(n, color, r0=28, r1=34):
    out = ""
    for i in range(n):
        a = 2 * math.pi * i / n
        a1, a2 = a - 0.18, a + 0.18
        pts = [(32 + r0 * math.cos(a1), 32 + r0 * math.sin(a1)), (32 + r1 * math.cos(a), 32 + r1 * math.sin(a)),
               (32 + r0 * math.cos(a2), 32 + r0 * math.sin(a2))]
        out += '<polygon points="' + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts) + f'" fill="{color}" stroke="{INK}" stroke-width="3"/>\n'
    return out


EYES = f'<circle cx="25" cy="29" r="4" fill="{INK}"/><circle cx="39" cy="29" r="4" fill="{INK}"/>\n'


def stage_balls():
    ball("NormalBall", "#ff9a6b", "#d9432b")
    ball("MineBall", "#8a8f99", "#3c4048", spikes(8, "#d4d8de") + '<circle cx="32" cy="32" r="6" fill="#e8412c"/>\n')
    ball("ChickBall", "#fff3a0", "#f5c518", EYES + f'<polygon points="28,36 36,36 32,43" fill="#f08a24" stroke="{INK}" stroke-width="2"/>\n')
    ball("HanbalongBall", "#ffffff", "#f4c6d6", '<circle cx="32" cy="36" r="9" fill="#9bd67a" stroke="#3b2414" stroke-width="2"/>\n')
    ball("TurtleBall", "#a6dc6a", "#4f8f2f", "".join(
        f'<polygon points="{32+10*math.cos(a):.1f},{32+10*math.sin(a):.1f} {32+20*math.cos(a+0.5):.1f},{32+20*math.sin(a+0.5):.1f} {32+20*math.cos(a-0.5):.1f},{32+20*math.sin(a-0.5):.1f}" fill="#2f6b22" opacity="0.6"/>\n'
        for a in [i * math.pi / 3 for i in range(6)]))
    ball("BlowfishBall", "#bfe9ff", "#4aa6d9", spikes(12, "#f2e3b3", 27, 32) + EYES)
    ball("SkeletonBall", "#fbf7ea", "#cfc6a8", f'<circle cx="25" cy="30" r="5" fill="{INK}"/><circle cx="39" cy="30" r="5" fill="{INK}"/>'
         f'<rect x="26" y="40" width="12" height="5" fill="{INK}"/>\n')
    ball("GlobeBall", "#7cc8ff", "#1f6fb8", '<path d="M14 26 q8 -8 16 -2 q4 8 -4 12 q-8 2 -12 -10z" fill="#5cb85c"/>'
         '<path d="M38 36 q10 -4 12 6 q-4 8 -12 6 q-4 -6 0 -12z" fill="#5cb85c"/>\n')
    ball("WhiskerBall", "#ffc98a", "#e58a2e", EYES + f'<g stroke="{INK}" stroke-width="2"><line x1="8" y1="38" x2="24" y2="37"/>'
         f'<line x1="8" y1="44" x2="24" y2="40"/><line x1="56" y1="38" x2="40" y2="37"/><line x1="56" y1="44" x2="40" y2="40"/></g>\n')
    ball("MexicanBall", "#ffe08a", "#e0a42a", '<rect x="6" y="24" width="52" height="6" fill="#2f9e44"/><rect x="6" y="34" width="52" height="6" fill="#d6336c"/>\n')
    ball("FireBall", "#fff0a0", "#ff5a1f", '<path d="M32 12 q10 12 4 20 q8 -2 6 -10 q8 12 -2 22 q-8 6 -16 0 q-8 -8 0 -18 q0 6 6 8 q-6 -10 2 -22z" fill="#ffb02e" opacity="0.9"/>\n')


def launcher_picture(name):
    bdefs, base = inner(f"Sprites/Cannon/{name}_base", "b_")
    tdefs, barrel = inner(f"Sprites/Cannon/{name}_barrel", "t_")
    # The launcher as it stands in play, its barrel turned about its pivot to 45 degrees.
    body = (f'<ellipse cx="112" cy="216" rx="92" ry="14" fill="#000000" opacity="0.18"/>\n'
            f'<g transform="translate(112 133) rotate(45) translate(-35 -130)">{barrel}</g>\n'
            f'<g transform="translate(32 108)">{base}</g>\n')
    write(f"Product/{name}", 240, 240, body, bdefs + tdefs)


def ball_picture(name):
    defs, ball = inner(f"Sprites/Ball/{name}", "g_")
    body = (f'<ellipse cx="120" cy="206" rx="62" ry="12" fill="#000000" opacity="0.18"/>\n'
            f'<g transform="translate(40 40) scale(2.5)">{ball}</g>\n')
    write(f"Product/{name}", 240, 240, body, defs)


# ---------------------------------------------------------------- pets
PETS = [  # body light, body dark, accent
    ("#ff7a6e", "#c0392b", "#5d1f1a"),  # DevilMad: a small red devil
    ("#9be07a", "#4f9d34", "#2e6b1f"),  # Pet1: a sprout
    ("#9fd8ff", "#4aa3e0", "#1f5f8b"),  # Pet2: a bubble spirit
]


def pet_body(i, mood, second=False):
    """The pet drawn in a 200 x 200 box; mood is idle, cheer or sulk."""
    light, dark, accent = PETS[i]
    g = f"url(#p{i})"
    eyes_y = 92
    if mood == "cheer":
        eyes = (f'<path d="M70 {eyes_y} q10 -12 20 0" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                f'<path d="M110 {eyes_y} q10 -12 20 0" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
        mouth = f'<path d="M78 118 q22 26 44 0 z" fill="#7a1f1f" stroke="{INK}" stroke-width="4"/>'
    elif mood == "sulk":
        eyes = (f'<circle cx="80" cy="{eyes_y + 4}" r="7" fill="{INK}"/><circle cx="120" cy="{eyes_y + 4}" r="7" fill="{INK}"/>'
                f'<line x1="66" y1="{eyes_y - 14}" x2="90" y2="{eyes_y - 6}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
                f'<line x1="134" y1="{eyes_y - 14}" x2="110" y2="{eyes_y - 6}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
        mouth = f'<path d="M82 132 q18 -14 36 0" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    else:
        eyes = (f'<circle cx="80" cy="{eyes_y}" r="9" fill="{INK}"/><circle cx="120" cy="{eyes_y}" r="9" fill="{INK}"/>'
                f'<circle cx="83" cy="{eyes_y - 3}" r="3" fill="#ffffff"/><circle cx="123" cy="{eyes_y - 3}" r="3" fill="#ffffff"/>')
        mouth = f'<path d="M86 120 q14 10 28 0" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    if i == 0:  # horns, tail and a pointed body
        extra_back = (f'<path d="M150 150 q40 0 30 -40 l10 -6 l-2 14 q6 40 -38 44 z" fill="{dark}" stroke="{INK}" stroke-width="4"/>')
        head = (f'<path d="M62 62 L52 22 L82 50 Z" fill="#fff3c4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                f'<path d="M138 62 L148 22 L118 50 Z" fill="#fff3c4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
        shape = f'<path d="M40 110 Q40 48 100 48 Q160 48 160 110 Q160 176 100 176 Q40 176 40 110 Z" fill="{g}" stroke="{INK}" stroke-width="6"/>'
        feet = (f'<ellipse cx="76" cy="180" rx="18" ry="9" fill="{accent}" stroke="{INK}" stroke-width="4"/>'
                f'<ellipse cx="124" cy="180" rx="18" ry="9" fill="{accent}" stroke="{INK}" stroke-width="4"/>')
    elif i == 1:  # two leaves on top, a round seed body
        extra_back = ""
        head = (f'<line x1="100" y1="56" x2="100" y2="30" stroke="{accent}" stroke-width="6"/>'
                f'<path d="M100 32 q-40 -24 -52 6 q30 14 52 -6 z" fill="#b8f08f" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M100 32 q40 -24 52 6 q-30 14 -52 -6 z" fill="#b8f08f" stroke="{INK}" stroke-width="4"/>')
        shape = f'<ellipse cx="100" cy="118" rx="62" ry="60" fill="{g}" stroke="{INK}" stroke-width="6"/>'
        feet = (f'<ellipse cx="78" cy="178" rx="16" ry="8" fill="{accent}" stroke="{INK}" stroke-width="4"/>'
                f'<ellipse cx="122" cy="178" rx="16" ry="8" fill="{accent}" stroke="{INK}" stroke-width="4"/>')
    else:  # a bubble with a wisp below and a shine
        extra_back = f'<path d="M80 160 q20 40 -6 34 q30 8 40 -30 z" fill="{light}" stroke="{INK}" stroke-width="4"/>'
        head = f'<ellipse cx="74" cy="72" rx="16" ry="10" fill="#ffffff" opacity="0.7" transform="rotate(-30 74 72)"/>'
        shape = f'<circle cx="100" cy="108" r="66" fill="{g}" stroke="{INK}" stroke-width="6" opacity="0.95"/>'
        feet = ""
    cheeks = (f'<ellipse cx="66" cy="116" rx="10" ry="6" fill="#ff8a80" opacity="0.6"/>'
              f'<ellipse cx="134" cy="116" rx="10" ry="6" fill="#ff8a80" opacity="0.6"/>')
    lift = {"cheer": (-4, -30), "sulk": (14, 22), "idle": (14, 10)}[mood][1 if second else 0]
    lift += 16  # room above for the hop
    arms = ""
    if mood == "cheer":
        arms = (f'<path d="M44 112 q-22 -18 -18 -44" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                f'<path d="M156 112 q22 -18 18 -44" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    elif mood == "sulk":
        arms = (f'<path d="M46 130 q-12 12 -6 28" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                f'<path d="M154 130 q12 12 6 28" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    return (f'<g transform="translate(0 {lift})">{extra_back}{arms}{shape}{head}{feet}{eyes}{cheeks}{mouth}</g>', g)


def pet_defs(i):
    light, dark, _ = PETS[i]
    return svgkit.rgrad(f"p{i}", light, dark)


def pets():
    for i in range(3):
        for mood in ("idle", "cheer", "sulk"):
            body, _ = pet_body(i, mood)
            # On the stage a pet stands about as tall as the launcher beside it.
            write_sized(f"Sprites/Pet/Pet{i}_{mood}", 200, 230, 80, 92, body, pet_defs(i))
            # The second drawing of each mood: a breath, a hop, a sag.
            body, _ = pet_body(i, mood, second=True)
            write_sized(f"Sprites/Pet/Pet{i}_{mood}2", 200, 230, 80, 92, body, pet_defs(i))
        # Product pictures: owned, and the locked silhouette behind a padlock.
        body, _ = pet_body(i, "idle")
        write(f"Product/{['DevilMad', 'Pet1', 'Pet2'][i]}", 240, 240,
              f'<ellipse cx="120" cy="222" rx="70" ry="12" fill="#000000" opacity="0.18"/>'
              f'<g transform="translate(20 20)">{body}</g>\n', pet_defs(i))
        silhouette = re.sub(r'(fill|stroke)="(#[0-9a-fA-F]{6}|url\(#p\d\))"', r'\1="#4b3a30"', body)
        write(f"Product/{['DevilMad', 'Pet1', 'Pet2'][i]}Lock", 240, 240,
              f'<g transform="translate(20 20)" opacity="0.85">{silhouette}</g>\n'
              f'<rect x="84" y="118" width="72" height="60" rx="10" fill="#ffca28" stroke="{INK}" stroke-width="6"/>'
              f'<path d="M96 118 v-18 q24 -34 48 0 v18" fill="none" stroke="{INK}" stroke-width="8"/>'
              f'<circle cx="120" cy="146" r="8" fill="{INK}"/>\n')
    # Effects: the devil's stomp dust, the sprout's sparkles and tear, the bubble's glow.
    write_sized("Sprites/Pet/EffectStar", 80, 80, 36, 36, '<polygon points="' + " ".join(
        f"{40 + (36 if k % 2 == 0 else 14) * math.cos(-math.pi / 2 + k * math.pi / 5):.1f},"
        f"{40 + (36 if k % 2 == 0 else 14) * math.sin(-math.pi / 2 + k * math.pi / 5):.1f}" for k in range(10))
          + f'" fill="#ffe066" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')
    write_sized("Sprites/Pet/EffectTear", 60, 80, 22, 30, f'<path d="M30 6 Q54 46 30 74 Q6 46 30 6 Z" fill="#64b5f6" stroke="{INK}" stroke-width="4"/>'
          f'<ellipse cx="24" cy="46" rx="5" ry="9" fill="#ffffff" opacity="0.6"/>\n')
    write_sized("Sprites/Pet/EffectGlow", 240, 240, 110, 110, '<circle cx="120" cy="120" r="116" fill="url(#gl)"/>\n',
          '<radialGradient id="gl" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff9c4" stop-opacity="0.9"/>'
          '<stop offset="1" stop-color="#fff9c4" stop-opacity="0"/></radialGradient>')


SCENES = [  # sky top, sky bottom, ground for each pet's illustration
    ("#7fd36b", "#2f7d3a", "#1f5a27"),
    ("#a8e4ff", "#e8f7d0", "#6cbf4a"),
    ("#ffcf8a", "#b4607a", "#7a4a2a"),
]


def illustration(i):
    top, bottom, ground = SCENES[i]
    body, _ = pet_body(i, "cheer")
    rays = "".join(
        f'<polygon points="450,420 {450 + 700 * math.cos(a - 0.08):.0f},{420 + 700 * math.sin(a - 0.08):.0f} '
        f'{450 + 700 * math.cos(a + 0.08):.0f},{420 + 700 * math.sin(a + 0.08):.0f}" fill="#ffffff" opacity="0.16"/>'
        for a in [k * math.pi / 8 for k in range(16)])
    text = (f'<rect width="900" height="900" fill="url(#sky)"/>{rays}'
            f'<path d="M0 700 Q220 620 450 690 Q680 760 900 660 L900 900 L0 900 Z" fill="{ground}"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.5"/>'
                      for x, y, r in [(140, 160, 10), (760, 210, 14), (680, 110, 7), (220, 300, 6), (820, 420, 9)])
            + f'<g transform="translate(150 160) scale(3)">{body}</g>\n')
    write(f"Sprites/Pet/Pet{i}illust", 900, 900, text, svgkit.vgrad("sky", top, bottom) + pet_defs(i))


def read_png(path):
    """Width, height, bytes per pixel and rows of a PNG as rsvg-convert writes it (8-bit, no interlace)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, bpp = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and colour in (2, 6), "expected 8-bit RGB or RGBA"
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride, rows, prev = w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def mosaic(i, cells=18):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "small.png")
        subprocess.run(["rsvg-convert", "-w", str(cells), "-h", str(cells), "-o", png,
                        os.path.join(OUT, f"Sprites/Pet/Pet{i}illust.svg")], check=True)
        w, h, bpp, rows = read_png(png)
    size = 900 / cells
    body = "".join(
        f'<rect x="{x * size:.1f}" y="{y * size:.1f}" width="{size + 0.6:.1f}" height="{size + 0.6:.1f}" '
        f'fill="#{rows[y][x * bpp]:02x}{rows[y][x * bpp + 1]:02x}{rows[y][x * bpp + 2]:02x}"/>'
        for y in range(h) for x in range(w)) + "\n"
    write(f"Sprites/Pet/Pet{i}illustmosaic", 900, 900, body)


# ---------------------------------------------------------------- shop panels, tabs, frames, marks
def shop_ui():
    tints = [("#ffe9b8", "#f2b765"), ("#d8f1ff", "#7fbfe6"), ("#f1e0ff", "#b98be0")]
    for k, (light, dark) in enumerate(tints):
        write(f"Sprites/Shop/ShopBack{k}", 2300, 1300,
              f'<rect x="8" y="8" width="2284" height="1284" rx="70" fill="url(#s)" stroke="{INK}" stroke-width="14"/>'
              f'<rect x="60" y="250" width="2180" height="990" rx="46" fill="#ffffff" opacity="0.35"/>\n',
              svgkit.vgrad("s", light, dark))
        write(f"Sprites/Shop/SlotFrame{k}", 340, 620,
              f'<rect x="6" y="6" width="328" height="608" rx="36" fill="#fffaf0" stroke="{INK}" stroke-width="10"/>'
              f'<rect x="26" y="26" width="288" height="288" rx="26" fill="url(#f)"/>\n',
              svgkit.rgrad("f", "#ffffff", dark, "0.5", "0.45", "0.7"))
    for name, fill in (("TabOn", "#ffb74d"), ("TabOff", "#d7c4a8")):
        write(f"Sprites/Shop/{name}", 420, 150,
              f'<path d="M8 146 L8 40 Q8 8 40 8 L380 8 Q412 8 412 40 L412 146 Z" fill="{fill}" stroke="{INK}" stroke-width="8"/>\n')
    write("Sprites/Shop/InUseMark", 110, 110,
          f'<circle cx="55" cy="55" r="50" fill="#43a047" stroke="{INK}" stroke-width="7"/>'
          f'<path d="M30 56 L48 74 L82 36" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>\n')
    write("Sprites/Shop/Rays", 1400, 1400, "".join(
        f'<polygon points="700,700 {700 + 700 * math.cos(a - 0.11):.0f},{700 + 700 * math.sin(a - 0.11):.0f} '
        f'{700 + 700 * math.cos(a + 0.11):.0f},{700 + 700 * math.sin(a + 0.11):.0f}" fill="url(#r)"/>'
        for a in [k * math.pi / 6 for k in range(12)]) + "\n",
          '<radialGradient id="r" cx="700" cy="700" r="700" gradientUnits="userSpaceOnUse">'
          '<stop offset="0" stop-color="#fff59d" stop-opacity="0.95"/><stop offset="1" stop-color="#fff59d" stop-opacity="0"/></radialGradient>')
    write("Sprites/Shop/ShopButton", 160, 160,
          f'<circle cx="80" cy="80" r="74" fill="#ff8f3f" stroke="{INK}" stroke-width="8"/>'
          f'<path d="M38 62 L122 62 L112 120 L48 120 Z" fill="{CREAM}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
          f'<path d="M56 62 Q56 30 80 30 Q104 30 104 62" fill="none" stroke="{INK}" stroke-width="7"/>\n')
    write("Sprites/Shop/DiamondIcon", 100, 100,
          f'<polygon points="20,36 36,14 64,14 80,36 50,88" fill="url(#d)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
          f'<polyline points="20,36 80,36" stroke="{INK}" stroke-width="3" fill="none"/>'
          f'<polyline points="36,14 44,36 50,88 56,36 64,14" stroke="{INK}" stroke-width="3" fill="none"/>\n',
          svgkit.vgrad("d", "#b3f0ff", "#2b9fd6"))
    write("Sprites/Shop/InAppButton", 160, 160,
          f'<circle cx="80" cy="80" r="74" fill="#4fc3f7" stroke="{INK}" stroke-width="8"/>'
          f'<g transform="translate(30 28)"><polygon points="20,36 36,14 64,14 80,36 50,88" fill="#e1f8ff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/></g>\n')
    write("Sprites/Shop/SkipButton", 360, 130,
          f'<rect x="6" y="6" width="348" height="118" rx="59" fill="#263238" opacity="0.85" stroke="{CREAM}" stroke-width="6"/>'
          f'<polygon points="250,40 290,65 250,90" fill="{CREAM}"/><polygon points="280,40 320,65 280,90" fill="{CREAM}"/>\n')
    write("Sprites/Shop/ProductTile", 500, 360,
          f'<rect x="6" y="6" width="488" height="348" rx="40" fill="url(#pt)" stroke="{INK}" stroke-width="10"/>\n',
          svgkit.vgrad("pt", "#fffaf0", "#cfe9f7"))
    for k in range(5):
        # One gem more of a pile for each bigger pack.
        gems = ([(100, 110)] + [(60, 130), (140, 130)] * (k >= 1) + [(100, 70)] * (k >= 2) +
                [(40, 80), (160, 80)] * (k >= 3) + [(70, 40), (130, 40), (100, 150)] * (k >= 4))
        body = "".join(f'<g transform="translate({x - 50} {y - 50})"><polygon points="20,36 36,14 64,14 80,36 50,88" '
                       f'fill="url(#dg)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                       f'<polyline points="20,36 80,36" stroke="{INK}" stroke-width="3" fill="none"/></g>' for x, y in gems)
        write(f"Sprites/Shop/Diamonds{k}", 200, 200, body + "\n", svgkit.vgrad("dg", "#b3f0ff", "#2b9fd6"))
    write("Sprites/Shop/NoAdsIcon", 200, 200,
          f'<rect x="30" y="50" width="140" height="100" rx="16" fill="#ffca28" stroke="{INK}" stroke-width="8"/>'
          f'<circle cx="100" cy="100" r="86" fill="none" stroke="#e53935" stroke-width="16"/>'
          f'<line x1="40" y1="160" x2="160" y2="40" stroke="#e53935" stroke-width="16" stroke-linecap="round"/>\n')
    write("Sprites/Shop/AdBadge", 240, 90,
          f'<rect x="4" y="4" width="232" height="82" rx="20" fill="#ffca28" stroke="{INK}" stroke-width="6"/>\n')


def main():
    stage_launchers()
    stage_balls()
    for name in LAUNCHERS:
        launcher_picture(name)
    for name in BALLS:
        ball_picture(name)
    pets()
    for i in range(3):
        illustration(i)
        mosaic(i)
    shop_ui()
    print("wrote the shop and pet art")


main()
