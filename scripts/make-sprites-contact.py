#!/usr/bin/env python3
"""Writes the sprites of the contact obstacles (thorns, jellies, springs, forks, arrow walls,
mushrooms, the mole, trees, ground lumps, flowers) and their bursts into content/. Run from the
repository root. Same look as scripts/make-sprites.py: 100 px per world unit, dark brown outlines,
soft gradients, a light highlight on round things."""
import math
import os

from svgkit import write, vgrad, rgrad

OUT = "content"
INK = "#3b2314"
SW = 5








def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def shine(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="0.5"/>\n'


# ---------------------------------------------------------------- thorn bush (120 x 80)
def thorn(path, leaf, dark, spike):
    body = ""
    for i in range(7):
        x = 12 + i * 16
        body += f'<polygon points="{pts([(x - 8, 50), (x, 6 + (i % 2) * 8), (x + 8, 50)])}" fill="{spike}" stroke="{INK}" stroke-width="3"/>\n'
    body += f'<path d="M6 74 Q6 36 34 34 Q60 22 86 34 Q114 36 114 74 Z" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    for x, y in [(26, 52), (58, 44), (90, 54)]:
        body += f'<polygon points="{pts([(x - 5, y + 4), (x, y - 8), (x + 5, y + 4)])}" fill="{spike}" stroke="{INK}" stroke-width="2"/>\n'
    body += shine(40, 44, 12, 5)
    write(path, 120, 80, body, vgrad("g", leaf, dark))


# ---------------------------------------------------------------- jellies
def jelly(path, w, h, inner, outer, face):
    body = (f'<path d="M6 {h - 6} Q4 {h * 0.35} {w * 0.3} {h * 0.18} Q{w / 2} 4 {w * 0.7} {h * 0.18} '
            f'Q{w - 4} {h * 0.35} {w - 6} {h - 6} Z" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n')
    body += face + shine(w * 0.33, h * 0.32, w * 0.12, h * 0.07)
    write(path, w, h, body, rgrad("g", inner, outer))


angry_face = (f'<line x1="36" y1="34" x2="52" y2="42" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
              f'<line x1="84" y1="34" x2="68" y2="42" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
              f'<circle cx="46" cy="50" r="5" fill="{INK}"/><circle cx="74" cy="50" r="5" fill="{INK}"/>'
              f'<path d="M44 70 Q60 58 76 70" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n')
sour_face = (f'<circle cx="52" cy="32" r="4" fill="{INK}"/><circle cx="88" cy="32" r="4" fill="{INK}"/>'
             f'<path d="M58 48 q6 -5 12 0 q6 5 12 0" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n')


# ---------------------------------------------------------------- wall spring (100 x 70), pushing towards -y in the picture (up in the world)
def wall_spring(path, plate, coil, squash):
    top = 10 + squash
    body = f'<rect x="8" y="54" width="84" height="12" rx="4" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    n = 4
    step = (54 - top - 8) / n
    d = f"M30 54 "
    for i in range(n):
        y = 54 - (i + 0.5) * step
        d += f"L{70 if i % 2 == 0 else 30} {y:.1f} "
    d += f"L50 {top + 8}"
    body += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>\n'
    body += f'<path d="{d}" fill="none" stroke="{coil}" stroke-width="4" stroke-linejoin="round"/>\n'
    body += f'<rect x="14" y="{top}" width="72" height="10" rx="4" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += shine(34, top + 3, 12, 2)
    write(path, 100, 70, body, vgrad("g", plate, "#8a2f1e"))


# ---------------------------------------------------------------- fork spring (90 x 170)
def fork(path, wood, metal, lean):
    body = f'<rect x="38" y="100" width="14" height="66" rx="5" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    top = 10
    body += (f'<path d="M{22 + lean} {top} L{22 + lean / 2} 80 Q45 112 {68 - lean / 2} 80 L{68 + lean} {top}" '
             f'fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>\n')
    body += (f'<path d="M{22 + lean} {top} L{22 + lean / 2} 80 Q45 112 {68 - lean / 2} 80 L{68 + lean} {top}" '
             f'fill="none" stroke="{metal}" stroke-width="6" stroke-linecap="round"/>\n')
    body += f'<path d="M{24 + lean / 2} 70 Q45 84 {66 - lean / 2} 70" fill="none" stroke="#e2553b" stroke-width="6"/>\n'
    body += shine(42, 120, 3, 10)
    write(path, 90, 170, body, vgrad("g", wood, "#6e4522"))


# ---------------------------------------------------------------- arrow wall (70 x 300)
def arrow_wall(path, stone, dark, arrow, left):
    body = f'<rect x="5" y="5" width="60" height="290" rx="10" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    for cy in (70, 150, 230):
        tip, back = (14, 56) if left else (56, 14)
        body += (f'<polygon points="{pts([(tip, cy), (back, cy - 24), (back, cy - 9), (back + (8 if left else -8), cy - 9), (back + (8 if left else -8), cy + 9), (back, cy + 9), (back, cy + 24)])}" '
                 f'fill="{arrow}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    body += f'<rect x="14" y="14" width="8" height="270" rx="4" fill="#ffffff" opacity="0.3"/>\n'
    write(path, 70, 300, body, vgrad("g", stone, dark))


# ---------------------------------------------------------------- mushroom (140 x 110)
def mushroom(path, cap, capdark, dots):
    body = f'<path d="M52 60 L48 104 L92 104 L88 60 Z" fill="#f6ead0" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += f'<path d="M6 66 Q8 8 70 8 Q132 8 134 66 Q70 78 6 66 Z" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    for x, y, r in [(40, 34, 9), (74, 24, 7), (104, 40, 10), (66, 52, 6)]:
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{dots}" stroke="{INK}" stroke-width="2"/>\n'
    body += shine(44, 20, 16, 5)
    write(path, 140, 110, body, vgrad("g", cap, capdark))


# ---------------------------------------------------------------- mole (100 x 110) and its hill
def mole(path, fur, dark, blink):
    body = f'<path d="M10 108 L12 52 Q14 8 50 8 Q86 8 88 52 L90 108 Z" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += f'<ellipse cx="50" cy="58" rx="26" ry="20" fill="#e9c7a4" stroke="{INK}" stroke-width="3"/>\n'
    if blink:
        body += f'<path d="M30 38 q6 4 12 0 M58 38 q6 4 12 0" fill="none" stroke="{INK}" stroke-width="3"/>\n'
    else:
        body += f'<circle cx="36" cy="36" r="5" fill="{INK}"/><circle cx="64" cy="36" r="5" fill="{INK}"/>\n'
    body += f'<ellipse cx="50" cy="52" rx="9" ry="7" fill="#e66a86" stroke="{INK}" stroke-width="3"/>\n'
    body += f'<rect x="44" y="66" width="12" height="9" fill="#ffffff" stroke="{INK}" stroke-width="2"/>\n'
    for x in (22, 78):
        body += f'<ellipse cx="{x}" cy="86" rx="12" ry="8" fill="#e9c7a4" stroke="{INK}" stroke-width="3"/>\n'
    body += shine(34, 20, 10, 4)
    write(path, 100, 110, body, vgrad("g", fur, dark))


def mole_hill(path, soil, dark):
    body = f'<path d="M4 56 Q10 10 70 10 Q130 10 136 56 Z" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += f'<ellipse cx="70" cy="22" rx="30" ry="7" fill="{INK}" opacity="0.6"/>\n'
    for x, y in [(30, 40), (100, 36), (64, 46)]:
        body += f'<circle cx="{x}" cy="{y}" r="4" fill="{dark}" stroke="{INK}" stroke-width="2"/>\n'
    write(path, 140, 60, body, vgrad("g", soil, dark))


# ---------------------------------------------------------------- tree (200 x 320), ground lump (300 x 120), flower (80 x 150)
def tree(path, leaf, leafdark, bark):
    body = f'<path d="M84 318 L90 170 L110 170 L116 318 Z" fill="{bark}" stroke="{INK}" stroke-width="{SW}"/>\n'
    for cx, cy, r in [(100, 90, 80), (50, 150, 48), (150, 150, 48)]:
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += shine(76, 48, 24, 10)
    write(path, 200, 320, body, vgrad("g", leaf, leafdark))


def ground(path, grass, soil, dark):
    body = f'<path d="M5 115 L5 40 Q30 10 150 12 Q270 10 295 40 L295 115 Z" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
    body += f'<path d="M8 42 Q30 14 150 16 Q270 14 292 42 Q150 52 8 42 Z" fill="{grass}" stroke="{INK}" stroke-width="3"/>\n'
    for x, y in [(60, 80), (150, 92), (230, 76)]:
        body += f'<ellipse cx="{x}" cy="{y}" rx="12" ry="7" fill="{dark}" opacity="0.6"/>\n'
    write(path, 300, 120, body, vgrad("g", soil, dark))


def flower(path, petal, centre, stem):
    body = f'<path d="M40 146 Q34 100 40 60" fill="none" stroke="{INK}" stroke-width="10"/>\n'
    body += f'<path d="M40 146 Q34 100 40 60" fill="none" stroke="{stem}" stroke-width="5"/>\n'
    body += f'<ellipse cx="24" cy="110" rx="14" ry="7" fill="{stem}" stroke="{INK}" stroke-width="3" transform="rotate(-25 24 110)"/>\n'
    for i in range(6):
        a = i * math.pi / 3
        body += (f'<ellipse cx="{40 + 18 * math.cos(a):.1f}" cy="{38 + 18 * math.sin(a):.1f}" rx="13" ry="9" '
                 f'transform="rotate({math.degrees(a):.0f} {40 + 18 * math.cos(a):.1f} {38 + 18 * math.sin(a):.1f})" '
                 f'fill="url(#g)" stroke="{INK}" stroke-width="3"/>\n')
    body += f'<circle cx="40" cy="38" r="11" fill="{centre}" stroke="{INK}" stroke-width="3"/>\n' + shine(36, 34, 4, 2)
    write(path, 80, 150, body, rgrad("g", "#ffffff", petal))


# ---------------------------------------------------------------- bursts (100 x 100)
def pop(path, k):
    body = ""
    r0, r1 = 10 + k * 10, 26 + k * 14
    for i in range(8):
        a = i * math.pi / 4 + k * 0.2
        body += (f'<line x1="{50 + r0 * math.cos(a):.1f}" y1="{50 + r0 * math.sin(a):.1f}" x2="{50 + r1 * math.cos(a):.1f}" '
                 f'y2="{50 + r1 * math.sin(a):.1f}" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                 f'<line x1="{50 + r0 * math.cos(a):.1f}" y1="{50 + r0 * math.sin(a):.1f}" x2="{50 + r1 * math.cos(a):.1f}" '
                 f'y2="{50 + r1 * math.sin(a):.1f}" stroke="#ffd23f" stroke-width="4" stroke-linecap="round"/>\n')
    if k == 0:
        body += f'<circle cx="50" cy="50" r="14" fill="#fff3b0" stroke="{INK}" stroke-width="4"/>\n'
    write(path, 100, 100, body)


def splat(path, k, colour):
    body = ""
    r = 16 + k * 8
    body += f'<ellipse cx="50" cy="54" rx="{r + 6}" ry="{r - 2}" fill="{colour}" stroke="{INK}" stroke-width="4"/>\n'
    for i in range(6):
        a = i * math.pi / 3 + 0.4
        d = r + 8 + k * 6
        body += f'<circle cx="{50 + d * math.cos(a):.1f}" cy="{52 + d * math.sin(a):.1f}" r="{7 - k}" fill="{colour}" stroke="{INK}" stroke-width="3"/>\n'
    body += shine(42, 46, 8, 3)
    write(path, 100, 100, body)


THEMES = {
    0: dict(leaf="#6fbf3a", leafdark="#2f6b22", spike="#f2e3b3", bark="#7a4a26", soil="#b07a45", soildark="#6e4522",
            stone="#a8a29a", stonedark="#6b645c", fur="#8a6a52", furdark="#4e3a2a", petal="#ff8fb3"),
    1: dict(leaf="#8fd16a", leafdark="#4a8f3a", spike="#fff1d0", bark="#9c6b45", soil="#d8c3a5", soildark="#9c8266",
            stone="#c9c2d8", stonedark="#857d99", fur="#9b7d6a", furdark="#5b4538", petal="#ffd36e"),
    2: dict(leaf="#9ab84e", leafdark="#5e7a2a", spike="#fff0c8", bark="#8a5a2e", soil="#e6c27a", soildark="#a8743a",
            stone="#e3c78e", stonedark="#a98548", fur="#c9a27a", furdark="#7a5634", petal="#ff9f5a"),
}

for theme, c in THEMES.items():
    s = f"Sprites/Stage{theme}"
    thorn(f"{s}/Thorn", c["leaf"], c["leafdark"], c["spike"])
    jelly(f"{s}/AngryJelly", 120, 90, "#ff9a8a", "#d6223a", angry_face)
    jelly(f"{s}/UnpleasantJelly", 140, 70, "#d7f29a", "#7fae2c", sour_face)
    wall_spring(f"{s}/WallSpring0", "#f06a4a", "#d9dde3", 0)
    wall_spring(f"{s}/WallSpring1", "#f06a4a", "#d9dde3", 22)
    fork(f"{s}/ForkSpring0", c["bark"], "#c9ced6", 0)
    fork(f"{s}/ForkSpring1", c["bark"], "#c9ced6", -8)
    fork(f"{s}/ForkSpring2", c["bark"], "#c9ced6", 8)
    arrow_wall(f"{s}/ArrowWallLeft", c["stone"], c["stonedark"], "#ffcf3f", True)
    arrow_wall(f"{s}/ArrowWallRight", c["stone"], c["stonedark"], "#ffcf3f", False)
    mushroom(f"{s}/Murshroom", "#ff6b4a", "#b8321e", "#fff6e0")
    mole(f"{s}/Mole0", c["fur"], c["furdark"], False)
    mole(f"{s}/Mole1", c["fur"], c["furdark"], True)
    mole_hill(f"{s}/MoleHill", c["soil"], c["soildark"])
    tree(f"{s}/TreeObstruction", c["leaf"], c["leafdark"], c["bark"])
    ground(f"{s}/GroundObject", c["leaf"], c["soil"], c["soildark"])
    flower(f"{s}/FlowerSpring", c["petal"], "#ffcf3f", c["leafdark"])

for k in range(3):
    pop(f"Sprites/Effect/ThornPop{k}", k)
    splat(f"Sprites/Effect/JellySplat{k}", k, "#e8455a")
