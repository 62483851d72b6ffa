#!/usr/bin/env python3
"""Writes the breakables' SVG sprites (100 px per world unit) and their object templates: stones,
the big stone, the lollipop, the pot with its bat, the rock and the cracker. Run from the repository
root. The pieces are cut from the same outline as the whole object, so each piece's template
position is where its cut sits, and the shattered pieces start exactly where the whole one stood."""
import json
import math
import os

from svgkit import write as write_svg
from svgkit import rgrad as _rgrad


def rgrad(gid, inner, outer):
    return _rgrad(gid, inner, outer, cx="0.38", cy="0.32", r="0.75")

OUT = "content"
INK = "#3b2314"
SW = 5
PX = 100.0






def pts(points, dx=0.0, dy=0.0):
    return " ".join(f"{x + dx:.1f},{y + dy:.1f}" for x, y in points)


def outline(rx, ry, wobble, seed, step=6):
    """Points of a lumpy ellipse around (0, 0), pixels, y down, counter-clockwise on screen."""
    out = []
    for deg in range(0, 360, step):
        a = math.radians(deg)
        k = 1.0 + wobble * (math.sin(3 * a + seed) * 0.6 + math.sin(5 * a + 2 * seed) * 0.4)
        out.append((deg, rx * k * math.cos(a), -ry * k * math.sin(a)))
    return out


def sector(ring, a0, a1):
    """The wedge of the outline between angles a0..a1 (degrees, counter-clockwise), with the centre."""
    inside = [(x, y) for deg, x, y in ring if in_arc(deg, a0, a1)]
    return [(0.0, 0.0)] + inside


def in_arc(deg, a0, a1):
    return (deg - a0) % 360 <= (a1 - a0) % 360


def cracks(level, rx, ry, seed):
    """Crack polylines from near the centre outwards; `level` of them."""
    lines = []
    for i in range(level):
        a = math.radians(40 + i * 97 + seed * 13)
        p = [(rx * 0.1 * math.cos(a + 1), -ry * 0.1 * math.sin(a + 1))]
        for j in range(1, 4):
            t = j / 3.0 * 0.85
            jitter = 0.18 * (1 if j % 2 else -1)
            p.append((rx * t * math.cos(a + jitter), -ry * t * math.sin(a + jitter)))
        lines.append(p)
    return lines


def crack_svg(lines, cx, cy, colour=INK, width=3.5):
    return "".join(f'<polyline points="{pts(l, cx, cy)}" fill="none" stroke="{colour}" stroke-width="{width}" '
                   f'stroke-linejoin="round" stroke-linecap="round"/>\n' for l in lines)


# Pieces: five wedges, centred so that piece 0 is upper left, 1 lower left, 2 top, 3 lower right,
# 4 right: each flies roughly the way its table entry throws it.
WEDGES = [(126, 198), (198, 270), (54, 126), (270, 342), (342, 54)]


def blob_object(folder, name, w, h, rx, ry, wobble, seed, inner, outer, levels, hit_levels):
    """Main sprites by damage level, overlay sprites and five pieces of a lumpy object.
    Returns the pieces' (position, size) in world units."""
    cx, cy = w / 2, h / 2
    ring = outline(rx, ry, wobble, seed)
    shape = [(x, y) for _, x, y in ring]
    shine = f'<ellipse cx="{cx - rx * 0.35:.1f}" cy="{cy - ry * 0.45:.1f}" rx="{rx * 0.28:.1f}" ry="{ry * 0.14:.1f}" fill="#ffffff" opacity="0.45"/>\n'
    for i, level in enumerate(levels):
        body = (f'<polygon points="{pts(shape, cx, cy)}" fill="url(#g)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
                + shine + crack_svg(cracks(level, rx, ry, seed), cx, cy))
        write_svg(f"Sprites/{folder}/{name}{i}", w, h, body, rgrad("g", inner, outer))
    for i, level in enumerate(hit_levels):
        body = (f'<polygon points="{pts(shape, cx, cy)}" fill="#ffffff" stroke="#ffffff" stroke-width="{SW}" stroke-linejoin="round"/>\n'
                + crack_svg(cracks(level, rx, ry, seed), cx, cy, "#d8d0c8", 3))
        write_svg(f"Sprites/{folder}/{name}Hit{i}", w, h, body)
    pieces = []
    for i, (a0, a1) in enumerate(WEDGES):
        wedge = sector(ring, a0, a1)
        xs = [p[0] for p in wedge]
        ys = [p[1] for p in wedge]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        pw, ph = math.ceil(x1 - x0 + 2 * SW), math.ceil(y1 - y0 + 2 * SW)
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        body = f'<polygon points="{pts(wedge, pw / 2 - mx, ph / 2 - my)}" fill="url(#g)" stroke="{INK}" stroke-width="{SW - 1}" stroke-linejoin="round"/>\n'
        write_svg(f"Sprites/{folder}/{name}Piece{i}", pw, ph, body, rgrad("g", inner, outer))
        pieces.append(((round(mx / PX, 3), round(-my / PX, 3)), (round((x1 - x0) / PX * 0.55, 2), round((y1 - y0) / PX * 0.55, 2))))
    return pieces


# ---------------------------------------------------------------- templates
def sprite(path, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayer": "Object", "order": order}
    if color:
        c["color"] = color
    return c


def piece_nodes(folder, name, pieces):
    nodes = []
    for i, (pos, size) in enumerate(pieces):
        nodes.append({"name": f"Piece{i}", "active": False, "position": list(pos), "components": [
            sprite(f"Sprites/{folder}/{name}Piece{i}", 4),
            {"type": "Rigidbody2D", "bodyType": 0, "mass": 0.5},
            {"type": "BoxCollider2D", "size": [max(size[0], 0.1), max(size[1], 0.1)], "friction": 0.5, "bounciness": 0.2},
        ]})
    return nodes


def write_template(theme, name, root):
    full = os.path.join(OUT, f"{theme}Stage/Object/{name}.json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(root, f, indent=2)
        f.write("\n")


def stone_family(theme, name, cls, folder, art, colliders, fields, sizes, clips, extra_children=()):
    main, hits, pieces = sizes
    behaviour = {"type": cls, "m_AudioClips": clips,
                 "m_BrokenBodies": [{"ref": f"Piece{i}"} for i in range(5)],
                 "m_HitRender": {"ref": "Hit"},
                 "m_StoneSprite": [f"Sprites/{folder}/{art}{i}" for i in range(main)],
                 "m_HitSprite": [f"Sprites/{folder}/{art}Hit{i}" for i in range(hits)]}
    behaviour.update(fields)
    root = {"tag": "Obstruction Object", "components": [
        sprite(f"Sprites/{folder}/{art}0", 4, behaviour.pop("color", None)),
        {"type": "Rigidbody2D", "bodyType": 2}] + colliders + [
        {"type": "AudioSource", "clip": clips[0]}, behaviour],
        "children": [{"name": "Hit", "components": [sprite(f"Sprites/{folder}/{art}Hit0", 5, [1, 1, 1, 0])]}]
        + piece_nodes(folder, art, pieces) + list(extra_children)}
    write_template(theme, name, root)


CRACK, SHATTER = "Sounds/StoneCrack", "Sounds/StoneShatter"
STONE_COLOURS = {0: ("#b9c0b4", "#6f786c"), 1: ("#f0d9a8", "#b98d52"), 2: ("#c9b6a0", "#7d6650")}   # mossy grey / park sandstone / tomb granite
LOLLY_COLOURS = {0: ("#ffd0f0", "#e0368f"), 1: ("#d6f5ff", "#2f8fd8"), 2: ("#ffe3b0", "#e0752f")}


def stones(theme):
    folder = f"Stage{theme}"
    inner, outer = STONE_COLOURS[theme]
    p = blob_object(folder, "BrokenStone", 110, 100, 48, 42, 0.06, 1.0, inner, outer, [0, 2], [0, 2])
    stone_family(theme, "BrokenStone", "BrokenStone", folder, "BrokenStone",
                 [{"type": "CapsuleCollider2D", "size": [0.96, 0.8], "horizontal": True, "friction": 0.5},
                  {"type": "CapsuleCollider2D", "size": [0.7, 0.86], "friction": 0.5}],
                 {"m_fMaxHealth": 100.0, "m_StoneSizeType": 0, "fForce": 150.0}, (2, 2, p), [CRACK, SHATTER])
    p = blob_object(folder, "BrokenStoneBig", 170, 150, 78, 66, 0.05, 2.0, inner, outer, [0, 1, 2, 4], [0, 3])
    stone_family(theme, "BrokenStoneBig", "BrokenStone", folder, "BrokenStoneBig",
                 [{"type": "CapsuleCollider2D", "size": [1.56, 1.26], "horizontal": True, "friction": 0.5},
                  {"type": "CapsuleCollider2D", "size": [1.1, 1.34], "friction": 0.5}],
                 {"m_fMaxHealth": 200.0, "m_StoneSizeType": 1, "fForce": 200.0}, (4, 2, p), [CRACK, SHATTER])


def lollipop(theme):
    folder = f"Stage{theme}"
    inner, outer = LOLLY_COLOURS[theme]
    # The candy is the breakable part; the stick is drawn under it as a sixth, loose-free picture.
    p = blob_object(folder, "BrokenLollipop", 100, 100, 44, 44, 0.0, 0.0, inner, outer, [0, 2], [0, 2])
    swirl = "".join(f'<path d="M50 50 q{14 * math.cos(a):.1f} {14 * math.sin(a):.1f} {30 * math.cos(a + 0.9):.1f} {30 * math.sin(a + 0.9):.1f}" '
                    f'fill="none" stroke="#ffffff" stroke-width="6" opacity="0.7" stroke-linecap="round"/>\n'
                    for a in [i * math.pi / 2 for i in range(4)])
    for i in range(2):  # swirls over the candy
        path = os.path.join(OUT, f"Sprites/{folder}/BrokenLollipop{i}.svg")
        s = open(path).read().replace("</svg>\n", swirl + "</svg>\n")
        open(path, "w").write(s)
    write_svg(f"Sprites/{folder}/BrokenLollipopStick", 20, 110,
              f'<rect x="4" y="3" width="12" height="104" rx="5" fill="#fff6e0" stroke="{INK}" stroke-width="4"/>\n')
    stick = {"name": "Stick", "position": [0.0, -0.85], "components": [sprite(f"Sprites/{folder}/BrokenLollipopStick", 3)]}
    stone_family(theme, "BrokenLollipop", "BrokenLollipop", folder, "BrokenLollipop",
                 [{"type": "CircleCollider2D", "radius": 0.44, "friction": 0.5}],
                 {"m_fMaxHealth": 80.0, "m_StoneSizeType": 0, "fForce": 150.0, "m_CircleCollider": {"ref": ""}},
                 (2, 2, p), [SHATTER, SHATTER], [stick])


def pot(theme):
    folder = f"Stage{theme}"
    p = blob_object(folder, "BrokenPot", 110, 120, 50, 54, 0.03, 4.0, "#f2a66b", "#a4522a", [0, 2], [0, 2])
    band = '<rect x="14" y="26" width="82" height="10" fill="#6b2f16" opacity="0.55"/>\n'
    for i in range(2):
        path = os.path.join(OUT, f"Sprites/{folder}/BrokenPot{i}.svg")
        s = open(path).read().replace("</svg>\n", band + "</svg>\n")
        open(path, "w").write(s)
    wing = lambda sx: (f'<path d="M45 26 q{sx * 20} -22 {sx * 40} -8 q{-sx * 8} 6 {-sx * 6} 14 q{-sx * 10} -6 {-sx * 16} 2 '
                       f'q{-sx * 8} -6 {-sx * 18} -8z" fill="#6d5a7a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')
    bat = (wing(1) + wing(-1)
           + f'<ellipse cx="45" cy="28" rx="13" ry="14" fill="#e9dcc0" stroke="{INK}" stroke-width="4"/>\n'
           + '<path d="M34 22 h22 M34 30 h22" stroke="#b9a98a" stroke-width="3"/>\n'
           + f'<circle cx="40" cy="26" r="3" fill="#ff4a2a"/><circle cx="50" cy="26" r="3" fill="#ff4a2a"/>\n')
    # Theme 0's bat is drawn here; the later themes' bats come from scripts/make-living.py.
    bat_sprite = "Sprites/Stage0/MummyBat" if theme == 0 else f"Sprites/{folder}/MummyBat0"
    if theme == 0:
        write_svg(bat_sprite, 90, 50, bat)
    batnode = {"name": "MummyBat", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": bat_sprite, "sortingLayer": "Object", "order": 6},
        {"type": "MummyBat", "m_bGetSound": False}]}
    stone_family(theme, "BrokenPotHasBat", "BrokenPotInBat", folder, "BrokenPot",
                 [{"type": "CircleCollider2D", "radius": 0.52, "friction": 0.5}],
                 {"m_fMaxHealth": 60.0, "m_StoneSizeType": 0, "fForce": 150.0, "m_CircleCollider": {"ref": ""},
                  "m_HasMummyBat": {"ref": "MummyBat"}, "m_InitColor": "#fff0e0", "color": "#fff0e0"},
                 (2, 2, p), [SHATTER, SHATTER], [batnode])


def rock():
    folder = "Stage0"
    p = blob_object(folder, "Stage3BrokenRock", 150, 110, 68, 46, 0.08, 3.0, "#c9a27a", "#6e4c32", [0, 3], [1])
    stone_family(0, "Stage3BrokenRock", "Stage3BrokenRock", folder, "Stage3BrokenRock",
                 [{"type": "BoxCollider2D", "size": [1.3, 0.86], "friction": 0.5}],
                 {"m_fMaxHealth": 120.0, "m_StoneSizeType": 0, "fForce": 180.0, "m_BoxCollider": {"ref": ""}},
                 (2, 1, p), [CRACK, SHATTER])


def cracker(theme):
    folder = f"Stage{theme}"
    fill, edge = ("#f3c676", "#c98a3a") if theme == 0 else ("#f7dd9a", "#d9a24a")
    w, h = 130, 70
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="{edge}"/>\n' for x in (35, 65, 95) for y in (26, 44))
    write_svg(f"Sprites/{folder}/BrokenCraker", w, h,
              f'<rect x="5" y="5" width="120" height="60" rx="8" fill="url(#g)" stroke="{INK}" stroke-width="{SW}"/>\n'
              + holes + '<rect x="14" y="11" width="60" height="6" rx="3" fill="#ffffff" opacity="0.5"/>\n',
              rgrad("g", fill, edge))
    nodes = []
    for i in range(4):  # quarters from left to right
        write_svg(f"Sprites/{folder}/BrokenCrakerPiece{i}", 40, 70,
                  f'<polygon points="5,5 35,5 {33 - 4 * (i % 2)},36 35,65 5,65 {7 + 4 * (i % 2)},34" fill="url(#g)" '
                  f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n<circle cx="20" cy="35" r="4" fill="{edge}"/>\n',
                  rgrad("g", fill, edge))
        nodes.append({"name": f"Piece{i}", "active": False, "position": [-0.45 + 0.3 * i, 0.0], "components": [
            sprite(f"Sprites/{folder}/BrokenCrakerPiece{i}", 4),
            {"type": "Rigidbody2D", "bodyType": 0, "mass": 0.5},
            {"type": "BoxCollider2D", "size": [0.28, 0.56], "friction": 0.5, "bounciness": 0.2}]})
    write_template(theme, "BrokenCraker", {"tag": "Obstruction Object", "components": [
        sprite(f"Sprites/{folder}/BrokenCraker", 4), {"type": "Rigidbody2D", "bodyType": 2},
        {"type": "BoxCollider2D", "size": [1.2, 0.6], "friction": 0.5},
        {"type": "BrokenCraker", "m_bGetSound": False, "m_BrokenBodies": [{"ref": f"Piece{i}"} for i in range(4)],
         "fForce": 120.0}], "children": nodes})


for t in (0, 1, 2):
    stones(t)
    lollipop(t)
    cracker(t)
pot(0)
pot(2)
rock()
