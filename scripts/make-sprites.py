#!/usr/bin/env python3
"""Writes the game's SVG sprites (100 px per world unit) into content/. Run from the repository root.

One warm cartoon palette for everything: dark brown outlines about 5 px, flat fills with a soft
gradient, a light highlight on round things."""
import math
import os

import svgkit
from svgkit import rgrad, vgrad

OUT = "content"
INK = "#3b2414"
SW = 5


def write(path, w, h, body, defs=""):
    svgkit.write(path, w, h, body, defs, OUT)
    SIZES.append((path, w, h))


SIZES = []


# ---------------------------------------------------------------- stage pieces per theme
def floor(path, w, h, top, bottom, cap):
    body = (f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="14" fill="url(#f)" stroke="{INK}" stroke-width="{SW}"/>\n'
            f'<path d="M6 {h*0.38:.0f} Q{w*0.25:.0f} {h*0.52:.0f} {w*0.5:.0f} {h*0.38:.0f} T{w-6} {h*0.38:.0f} L{w-6} 14 Q{w-6} 4 {w-18} 4 L18 4 Q6 4 6 14 Z" fill="{cap}" stroke="{INK}" stroke-width="3"/>\n')
    for i in range(1, max(2, w // 120)):
        x = i * w / max(2, w // 120)
        body += f'<circle cx="{x:.0f}" cy="{h*0.72:.0f}" r="5" fill="{INK}" opacity="0.25"/>\n'
    write(path, w, h, body, vgrad("f", top, bottom))


def wall(path, w, h, top, bottom, cap):
    body = (f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="12" fill="url(#f)" stroke="{INK}" stroke-width="{SW}"/>\n'
            f'<rect x="3" y="3" width="{w-6}" height="40" rx="12" fill="{cap}" stroke="{INK}" stroke-width="3"/>\n')
    for y in range(90, h - 30, 90):
        body += f'<line x1="12" y1="{y}" x2="{w-12}" y2="{y}" stroke="{INK}" stroke-width="3" opacity="0.35"/>\n'
    write(path, w, h, body, vgrad("f", top, bottom))


def ramp(path, w, h, top, bottom, cap):
    body = (f'<polygon points="4,{h-4} {w-4},{h-4} {w-4},4" fill="url(#f)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
            f'<polyline points="8,{h-10} {w-10},10" stroke="{cap}" stroke-width="10" stroke-linecap="round"/>\n')
    write(path, w, h, body, vgrad("f", top, bottom))


def barrel(path, wood, band):
    """The whole barrel without its lid (the lid is a sprite of its own that flies off)."""
    w, h = 120, 140
    body = (f'<path d="M18 12 Q8 72 18 132 L102 132 Q112 72 102 12 Z" fill="url(#f)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
            f'<ellipse cx="60" cy="14" rx="42" ry="8" fill="#4a2c16" stroke="{INK}" stroke-width="4"/>\n'
            f'<rect x="10" y="36" width="100" height="12" fill="{band}" stroke="{INK}" stroke-width="4"/>\n'
            f'<rect x="10" y="96" width="100" height="12" fill="{band}" stroke="{INK}" stroke-width="4"/>\n'
            f'<line x1="45" y1="20" x2="42" y2="128" stroke="{INK}" stroke-width="3" opacity="0.35"/>'
            f'<line x1="75" y1="20" x2="78" y2="128" stroke="{INK}" stroke-width="3" opacity="0.35"/>\n')
    write(path, w, h, body, vgrad("f", wood, "#7a4a22"))


def barrel_head(path, wood, band):
    w, h = 110, 26
    body = (f'<ellipse cx="55" cy="13" rx="51" ry="9" fill="url(#f)" stroke="{INK}" stroke-width="{SW}"/>\n'
            f'<ellipse cx="55" cy="12" rx="36" ry="5" fill="none" stroke="{band}" stroke-width="3"/>\n'
            f'<line x1="30" y1="8" x2="80" y2="8" stroke="#ffffff" stroke-width="2" opacity="0.4"/>\n')
    write(path, w, h, body, vgrad("f", wood, "#8a5428"))


def barrel_piece(path, wood, band, side):
    """One stave with its bits of the two bands; side -1, 0, 1 bends it like the barrel's flank."""
    w, h = 44, 130
    bulge = {-1: (10, 4), 0: (0, 0), 1: (-4, -10)}[side]
    body = (f'<path d="M8 6 Q{4 + bulge[0]} 65 8 124 L36 124 Q{40 + bulge[1]} 65 36 6 Z" fill="url(#f)" '
            f'stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
            f'<rect x="5" y="28" width="34" height="11" fill="{band}" stroke="{INK}" stroke-width="3"/>\n'
            f'<rect x="5" y="88" width="34" height="11" fill="{band}" stroke="{INK}" stroke-width="3"/>\n'
            f'<polyline points="8,6 14,12 20,4 27,11 36,6" fill="none" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    write(path, w, h, body, vgrad("f", wood, "#7a4a22"))


def barrel_spear(path):
    w, h = 120, 16
    body = (f'<rect x="4" y="5" width="86" height="6" rx="3" fill="#a0703c" stroke="{INK}" stroke-width="3"/>\n'
            f'<polygon points="88,1 116,8 88,15" fill="url(#f)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
            f'<rect x="20" y="3" width="6" height="10" fill="#c0392b" stroke="{INK}" stroke-width="2"/>\n')
    write(path, w, h, body, vgrad("f", "#e6e9ee", "#8d96a3"))


def smoke(path, puffs):
    """A cloud of outlined puffs; the frames grow and thin out as the smoke spreads."""
    w, h = 140, 120
    out = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f1ebe2" stroke="{INK}" stroke-width="4"/>' for x, y, r in puffs)
    out += "".join(f'<circle cx="{x}" cy="{y}" r="{r - 2}" fill="url(#f)"/>' for x, y, r in puffs)
    out += "".join(f'<circle cx="{x - r * 0.3:.0f}" cy="{y - r * 0.35:.0f}" r="{r * 0.3:.0f}" fill="#ffffff" opacity="0.6"/>'
                   for x, y, r in puffs)
    write(path, w, h, out + "\n", rgrad("f", "#ffffff", "#cfc4b5"))


def puzzle_ball(path, inner, outer, extra):
    c, r = 45, 40
    body = (f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n{extra}'
            f'<ellipse cx="32" cy="28" rx="11" ry="7" fill="#ffffff" opacity="0.4"/>\n')
    write(path, 90, 90, body, rgrad("g", inner, outer))


def moving(path, top, bottom, cap):
    w, h = 300, 60
    body = (f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="12" fill="url(#f)" stroke="{INK}" stroke-width="{SW}"/>\n'
            f'<polygon points="24,30 44,16 44,44" fill="{cap}" stroke="{INK}" stroke-width="3"/>'
            f'<polygon points="{w-24},30 {w-44},16 {w-44},44" fill="{cap}" stroke="{INK}" stroke-width="3"/>\n')
    write(path, w, h, body, vgrad("f", top, bottom))


THEMES = {
    0: dict(top="#b07a45", bottom="#6e4522", cap="#6fbf3a", wood="#c98a4b", band="#5a6b3a"),  # jungle
    1: dict(top="#d8c3a5", bottom="#9c8266", cap="#8fd16a", wood="#d9a066", band="#4a7fb5"),  # park
    2: dict(top="#e6c27a", bottom="#a8743a", cap="#c9a45c", wood="#b5653a", band="#2f6f8f"),  # tomb
}
for t, c in THEMES.items():
    floor(f"Sprites/Stage{t}/LongFloor", 800, 80, c["top"], c["bottom"], c["cap"])
    floor(f"Sprites/Stage{t}/ShortFloor", 400, 80, c["top"], c["bottom"], c["cap"])
    wall(f"Sprites/Stage{t}/TallWall", 80, 600, c["top"], c["bottom"], c["cap"])
    ramp(f"Sprites/Stage{t}/SlantedRamp", 600, 200, c["top"], c["bottom"], c["cap"])
    moving(f"Sprites/Stage{t}/MovingFloor", c["top"], c["bottom"], "#ffd54f")
    barrel(f"Sprites/Stage{t}/Beerbarrel", c["wood"], c["band"])
    barrel_head(f"Sprites/Stage{t}/BeerbarrelHead", c["wood"], c["band"])
    for i, side in enumerate((-1, 0, 1)):
        barrel_piece(f"Sprites/Stage{t}/BeerbarrelPiece{i}", c["wood"], c["band"], side)
barrel_spear("Sprites/Stage1/BeerbarrelSpear")
barrel_spear("Sprites/Stage2/BeerbarrelSpear")
smoke("Sprites/Effect/BarrelSmoke0", [(70, 70, 26), (48, 78, 18), (92, 78, 18)])
smoke("Sprites/Effect/BarrelSmoke1", [(70, 58, 28), (40, 72, 22), (100, 72, 22), (58, 90, 16), (84, 92, 16)])
smoke("Sprites/Effect/BarrelSmoke2", [(70, 40, 22), (32, 60, 20), (108, 60, 20), (50, 88, 18), (92, 90, 18), (70, 74, 14)])
# Heavier than the player's balls: a wooden ball in the jungle, a stone one in the park.
grain = "".join(f'<ellipse cx="52" cy="50" rx="{r}" ry="{r * 0.7:.0f}" transform="rotate(-25 52 50)" fill="none" '
                f'stroke="{INK}" stroke-width="3" opacity="0.28"/>' for r in (8, 17, 27)) + "\n"
puzzle_ball("Sprites/Stage0/PuzzleBall", "#e0a868", "#8a5226", grain)
cracks = (f'<polyline points="22,30 34,40 30,52 42,60" fill="none" stroke="{INK}" stroke-width="3" opacity="0.45" stroke-linejoin="round"/>'
          f'<polyline points="60,22 56,34 66,42" fill="none" stroke="{INK}" stroke-width="3" opacity="0.45" stroke-linejoin="round"/>'
          f'<circle cx="62" cy="64" r="6" fill="#6d7178" opacity="0.5"/><circle cx="28" cy="66" r="4" fill="#6d7178" opacity="0.5"/>\n')
puzzle_ball("Sprites/Stage1/PuzzleBall", "#c9ccd1", "#6f747c", cracks)
# A carved sandstone ball in the tomb.
glyphs = (f'<path d="M30 34 h12 M36 28 v14 M52 50 q6 -8 12 0 q-6 8 -12 0 Z M28 58 l8 -6 l8 6" fill="none" stroke="{INK}" '
          f'stroke-width="3" opacity="0.4" stroke-linejoin="round"/>\n')
puzzle_ball("Sprites/Stage2/PuzzleBall", "#f0d39a", "#a87a3e", glyphs)


# ---------------------------------------------------------------- backgrounds 2560 x 1440
def blob(parts, fill, extra=""):
    """Circles merged into one outlined shape: outlines first, then the fills over them."""
    out = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{INK}" stroke-width="{SW*2}"/>' for x, y, r in parts)
    out += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"/>' for x, y, r in parts)
    return out + extra + "\n"


def leaf(x, y, angle, length, width, fill):
    r = math.radians(angle)
    ex, ey = x + length * math.cos(r), y - length * math.sin(r)
    nx, ny = -math.sin(r) * width, -math.cos(r) * width
    mx, my = (x + ex) / 2, (y + ey) / 2 - length * 0.18
    return (f'<path d="M{x:.0f} {y:.0f} Q{mx+nx:.0f} {my+ny:.0f} {ex:.0f} {ey:.0f} Q{mx-nx:.0f} {my-ny:.0f} {x:.0f} {y:.0f} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>'
            f'<path d="M{x:.0f} {y:.0f} Q{mx:.0f} {my:.0f} {ex:.0f} {ey:.0f}" stroke="{INK}" stroke-width="2" fill="none" opacity="0.5"/>\n')


def palm(x, base, height, lean):
    top_x, top_y = x + lean, base - height
    b = (f'<path d="M{x-22} {base} Q{x+lean*0.2-14:.0f} {base-height*0.5:.0f} {top_x-10} {top_y} L{top_x+10} {top_y} '
         f'Q{x+lean*0.2+14:.0f} {base-height*0.5:.0f} {x+22} {base} Z" fill="#8a5a32" stroke="{INK}" stroke-width="{SW}"/>\n')
    for i in range(1, 6):
        yy = base - height * i / 6
        xx = x + lean * (i / 6) ** 2
        b += f'<path d="M{xx-16:.0f} {yy:.0f} q16 10 32 0" stroke="{INK}" stroke-width="3" fill="none" opacity="0.45"/>'
    for a, ln, col in ((160, 240, "#2f7a2a"), (20, 240, "#2f7a2a"), (130, 220, "#3f9a36"), (50, 220, "#3f9a36"),
                       (200, 190, "#276b24"), (-20, 190, "#276b24"), (92, 170, "#4fae3f")):
        b += leaf(top_x, top_y, a, ln, 34, col)
    b += f'<circle cx="{top_x-12}" cy="{top_y+16}" r="16" fill="#7a4a22" stroke="{INK}" stroke-width="4"/><circle cx="{top_x+14}" cy="{top_y+20}" r="16" fill="#7a4a22" stroke="{INK}" stroke-width="4"/>\n'
    return b


def jungle():
    d = vgrad("sky", "#bfe6f2", "#fdf1c7") + vgrad("hill", "#7cc36a", "#3f8f3a") + vgrad("earth", "#9b6a3c", "#5e3b1c")
    b = '<rect width="2560" height="1440" fill="url(#sky)"/>\n'
    b += f'<circle cx="2150" cy="240" r="120" fill="#fff4b0" stroke="#f5d76e" stroke-width="10"/>\n'
    b += f'<path d="M0 880 Q300 690 640 850 T1280 810 T1920 850 T2560 790 L2560 1440 L0 1440 Z" fill="#a8d98a" stroke="{INK}" stroke-width="5"/>\n'
    # far jungle canopy
    b += blob([(x, 900 + 40 * math.sin(x / 170.0), 110 + 30 * math.cos(x / 90.0)) for x in range(0, 2700, 150)], "#5fae4a")
    b += f'<path d="M0 1040 Q400 900 900 1010 T1800 990 T2560 1000 L2560 1440 L0 1440 Z" fill="url(#hill)" stroke="{INK}" stroke-width="5"/>\n'
    for x, h, lean in ((200, 620, 60), (860, 540, -50), (1580, 600, 70), (2330, 560, -40)):
        b += palm(x, 1260, h, lean)
    # hanging vines from the top edge
    for x in (120, 520, 1020, 1400, 1900, 2440):
        ln = 220 + (x * 37) % 160
        b += f'<path d="M{x} -10 Q{x+40} {ln/2:.0f} {x+10} {ln}" stroke="#3f8f3a" stroke-width="12" fill="none" stroke-linecap="round"/>'
        for k in range(1, 4):
            b += leaf(x + 20, ln * k / 4, -60 if k % 2 else 240, 60, 16, "#4fae3f")
    # foreground bushes and the earth band
    b += blob([(x, 1250, 70 + 25 * ((x // 160) % 3)) for x in range(40, 2600, 160)], "#3f9a36")
    b += f'<rect x="0" y="1260" width="2560" height="180" fill="url(#earth)" stroke="{INK}" stroke-width="5"/>\n'
    for x in range(30, 2560, 110):
        b += f'<ellipse cx="{x}" cy="{1330 + (x * 13) % 70}" rx="18" ry="10" fill="#6e4522" opacity="0.6"/>'
    b += "\n"
    write("Map/0", 2560, 1440, b, d)


def park():
    d = vgrad("sky", "#a9dcff", "#eaf7ff") + vgrad("grass", "#9fe07a", "#5fae45") + vgrad("path", "#f0dcb4", "#d2b48a")
    b = '<rect width="2560" height="1440" fill="url(#sky)"/>\n'
    b += f'<circle cx="2250" cy="210" r="100" fill="#fff4b0" stroke="#f5d76e" stroke-width="10"/>\n'
    for x, y, s in ((300, 220, 1.0), (1100, 160, 1.3), (1800, 300, 0.9)):
        b += f'<g transform="translate({x} {y}) scale({s})">' + blob([(-60, 10, 60), (10, -20, 80), (90, 10, 60), (20, 30, 60)], "#ffffff").strip() + "</g>\n"
    b += f'<path d="M0 980 Q640 880 1280 960 T2560 940 L2560 1440 L0 1440 Z" fill="#b8e89a" stroke="{INK}" stroke-width="5"/>\n'
    for x, r, col in ((240, 170, "#5cb34a"), (700, 120, "#6cc35a"), (1150, 190, "#4fa33f"), (1700, 140, "#5cb34a"), (2320, 180, "#4fa33f")):
        b += f'<rect x="{x-24}" y="{1000-r}" width="48" height="{r+120}" rx="12" fill="#8a5a32" stroke="{INK}" stroke-width="5"/>'
        b += blob([(x, 1000 - 2 * r, r), (x - r * 0.7, 1000 - 1.6 * r, r * 0.7), (x + r * 0.7, 1000 - 1.6 * r, r * 0.7)], col,
                  f'<circle cx="{x-r*0.4:.0f}" cy="{1000-2.3*r:.0f}" r="{r*0.25:.0f}" fill="#ffffff" opacity="0.25"/>')
    b += f'<path d="M0 1100 Q640 1020 1280 1080 T2560 1060 L2560 1440 L0 1440 Z" fill="url(#grass)" stroke="{INK}" stroke-width="5"/>\n'
    b += f'<path d="M900 1440 Q1200 1180 1700 1090 L1880 1090 Q1400 1200 1300 1440 Z" fill="url(#path)" stroke="{INK}" stroke-width="5"/>\n'
    b += (f'<g transform="translate(1980 1120)"><rect x="0" y="0" width="260" height="24" rx="6" fill="#c0703a" stroke="{INK}" stroke-width="5"/>'
          f'<rect x="0" y="-60" width="260" height="20" rx="6" fill="#c0703a" stroke="{INK}" stroke-width="5"/>'
          f'<rect x="20" y="20" width="16" height="60" fill="#5a3b22" stroke="{INK}" stroke-width="3"/><rect x="224" y="20" width="16" height="60" fill="#5a3b22" stroke="{INK}" stroke-width="3"/></g>\n')
    for i, x in enumerate(range(60, 2560, 95)):
        y = 1200 + (x * 29) % 200
        col = ("#ff6b6b", "#ffd43b", "#ffffff", "#f783ac")[i % 4]
        b += f'<circle cx="{x}" cy="{y}" r="9" fill="{col}" stroke="{INK}" stroke-width="3"/><circle cx="{x}" cy="{y}" r="3" fill="#f08c00"/>'
    b += "\n"
    write("Map/1", 2560, 1440, b, d)


def tomb():
    # Desert dusk: a violet-to-amber sky, dunes, a pyramid and a tomb's carved pillars. The sky's stops
    # are in the picture's own pixels: the game's SVG reader takes a bounding-box "1" as one pixel, which
    # left the whole sky amber. Violet high up, rose in the middle where balls fly, amber at the dunes.
    sky = ('<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="980">'
           '<stop offset="0" stop-color="#3e3470"/><stop offset="0.4" stop-color="#7a5a92"/>'
           '<stop offset="0.72" stop-color="#d98a86"/><stop offset="1" stop-color="#f6b26b"/></linearGradient>')
    d = (sky + vgrad("dune", "#e9c27d", "#b8843f") + vgrad("near", "#d9a65a", "#8f5f2a")
         + vgrad("stone", "#e3c78e", "#a98548"))
    b = '<rect width="2560" height="1440" fill="url(#sky)"/>\n'
    for x, y, r in ((300, 160, 3), (720, 90, 2), (1180, 210, 3), (1620, 120, 2), (2040, 70, 3), (2400, 190, 2), (960, 60, 2)):
        b += f'<circle cx="{x}" cy="{y}" r="{r * 2}" fill="#fff6d8" opacity="0.8"/>'
    b += f'<circle cx="1960" cy="420" r="130" fill="#ffe4a0" stroke="#f5b94e" stroke-width="10" opacity="0.95"/>\n'
    b += (f'<polygon points="900,1000 1320,420 1740,1000" fill="url(#stone)" stroke="{INK}" stroke-width="6"/>'
          f'<polygon points="1320,420 1740,1000 1500,1000" fill="#8f6a35" opacity="0.45"/>\n')
    for k in range(1, 8):
        y = 420 + k * 72
        half = (y - 420) * 420 / 580
        b += f'<line x1="{1320 - half:.0f}" y1="{y}" x2="{1320 + half:.0f}" y2="{y}" stroke="{INK}" stroke-width="3" opacity="0.35"/>'
    b += "\n"
    b += f'<path d="M0 960 Q420 840 900 940 T1800 920 T2560 900 L2560 1440 L0 1440 Z" fill="url(#dune)" stroke="{INK}" stroke-width="5"/>\n'
    # carved pillars at both sides
    for x in (140, 2300):
        b += f'<rect x="{x}" y="360" width="130" height="900" fill="url(#stone)" stroke="{INK}" stroke-width="6"/>'
        b += f'<rect x="{x - 20}" y="330" width="170" height="44" rx="6" fill="#c9a45c" stroke="{INK}" stroke-width="6"/>'
        for k in range(5):
            y = 440 + k * 150
            b += (f'<circle cx="{x + 65}" cy="{y}" r="22" fill="none" stroke="{INK}" stroke-width="4" opacity="0.5"/>'
                  f'<path d="M{x + 40} {y + 50} h50 M{x + 65} {y + 30} v40" stroke="{INK}" stroke-width="4" opacity="0.5"/>')
        b += "\n"
    # palms by an oasis
    b += f'<ellipse cx="640" cy="1120" rx="240" ry="40" fill="#5fb3c9" stroke="{INK}" stroke-width="5"/>\n'
    for x, h, lean in ((520, 420, -40), (780, 360, 50)):
        b += palm(x, 1120, h, lean)
    b += f'<path d="M0 1140 Q640 1060 1280 1120 T2560 1100 L2560 1440 L0 1440 Z" fill="url(#near)" stroke="{INK}" stroke-width="5"/>\n'
    for i, x in enumerate(range(80, 2560, 170)):
        y = 1250 + (x * 31) % 140
        b += f'<path d="M{x} {y} q30 -18 60 0" fill="none" stroke="#7a4f22" stroke-width="4" opacity="0.5"/>'
    b += "\n"
    write("Map/2", 2560, 1440, b, d)


jungle()
park()
tomb()

with open("docs/sprites.md", "w") as f:
    f.write("# Sprites\n\nSVG at 100 pixels per world unit, written by `scripts/make-sprites.py`. Dark brown outlines "
            "(#3b2414, 5 px), flat fills with a soft gradient. Theme 0 is a jungle (greens, earthy browns, soft sky), "
            "theme 1 a park, theme 2 a desert tomb at dusk.\n\nThe player's skins are drawn by `scripts/make-shop-art.py` with "
            "their shop pictures: each ball (`Sprites/Ball/`) is 64 x 64 (0.64 x 0.64, the collider's radius 0.3 "
            "inside its white ring), each launcher (`Sprites/Cannon/`) a base of 160 x 110 and a barrel of "
            "70 x 150 whose top middle is the muzzle.\n\n| sprite | pixels | world units |\n|---|---|---|\n")
    for path, w, h in SIZES:
        f.write(f"| {path} | {w} x {h} | {w/100:g} x {h/100:g} |\n")
