#!/usr/bin/env python3
"""Draws the game's user-interface sprites as SVG files under content/.

Standard library only; running it again writes the same files byte for byte.
Usage: scripts/make-ui-sprites.py [content folder]

The engine rasterises SVG with a small renderer that knows paths, basic shapes, linear and
radial gradients, strokes, opacity and transforms, and nothing else: no text, filters, masks,
clip paths or style sheets. So shadows are offset dark shapes with opacity, lettering is stroked
skeleton paths, and scenes inside frames are covered by the frame (a shape with a hole) instead
of being clipped.

Sections: helpers / in-game display / lettering / windows and menus / buff icons / cards /
loading screen / main.
"""

import math
import os
import sys

INK = "#3b2314"      # outline brown
SHADOW = "#2a160a"   # shadow colour, always used with opacity
CREAM = "#fff6dc"
LINE = 5             # outline width at 100 %


# ---------------------------------------------------------------- helpers

def svg(w, h, body, defs=""):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n')
    if defs:
        head += f"<defs>\n{defs}</defs>\n"
    return head + body + "</svg>\n"


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1, user=False):
    """A linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    if not user:  # the renderer reads bare numbers as pixels even in box units: use percentages
        x1, y1, x2, y2 = (f"{v * 100:g}%" for v in (x1, y1, x2, y2))
    s = f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{units}>\n'
    for st in stops:
        op = f' stop-opacity="{st[2]}"' if len(st) > 2 else ""
        s += f'  <stop offset="{st[0]}" stop-color="{st[1]}"{op}/>\n'
    return s + "</linearGradient>\n"


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    if not user:
        cx, cy, r = (f"{v * 100:g}%" for v in (cx, cy, r))
        if fx is not None:
            fx, fy = (f"{v * 100:g}%" for v in (fx, fy))
    f = ""
    if fx is not None:
        f = f' fx="{fx}" fy="{fy}"'
    s = f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{f}{units}>\n'
    for st in stops:
        op = f' stop-opacity="{st[2]}"' if len(st) > 2 else ""
        s += f'  <stop offset="{st[0]}" stop-color="{st[1]}"{op}/>\n'
    return s + "</radialGradient>\n"


def rrect(x, y, w, h, r, fill, stroke=None, sw=LINE, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" '
            f'fill="{fill}"{st}{extra}/>\n')


def circle(cx, cy, r, fill, stroke=None, sw=LINE, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{st}{extra}/>\n'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=LINE, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{st}{extra}/>\n'


def path(d, fill="none", stroke=None, sw=LINE, extra=""):
    st = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'
          if stroke else "")
    return f'<path d="{d}" fill="{fill}"{st}{extra}/>\n'


def group(body, transform=None, opacity=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f"<g{t}{o}>\n{body}</g>\n"


def rrect_d(x, y, w, h, r):
    """A rounded rectangle as path data (for shapes with holes)."""
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
            f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} "
            f"V{y + r} A{r},{r} 0 0 1 {x + r},{y} Z")


def star_d(cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def sparkle_d(cx, cy, r, w):
    """A four-pointed twinkle."""
    return (f"M{cx},{cy - r} Q{cx + w},{cy - w} {cx + r},{cy} Q{cx + w},{cy + w} {cx},{cy + r} "
            f"Q{cx - w},{cy + w} {cx - r},{cy} Q{cx - w},{cy - w} {cx},{cy - r} Z")


def shadow(body, dx=0, dy=8, opacity=0.3):
    """The same shapes again, offset, in the shadow colour (replaces every fill and stroke)."""
    import re
    body = re.sub(r'fill="(?!none)[^"]*"', f'fill="{SHADOW}"', body)
    body = re.sub(r'stroke="[^"]*"', f'stroke="{SHADOW}"', body)
    return group(body, f"translate({dx},{dy})", opacity)


# ---------------------------------------------------------------- in-game display

def angle_arrow():
    # Pivot at the left end, on the centre line y = 45; the tip is at x = 412.
    w, h, cy = 420, 90, 45
    defs = lin("arrowFill", [(0, "#ffffff"), (0.55, "#ffffff"), (1, "#dfe9f2")])
    shapes = ""
    x = 14
    for i, (length, thick) in enumerate([(34, 16), (40, 19), (46, 22), (52, 25), (58, 28)]):
        shapes += rrect(x, cy - thick / 2, length, thick, thick / 2, "url(#arrowFill)", INK, LINE)
        x += length + 14
    head = f"M{x},{cy - 38} L412,{cy} L{x},{cy + 38} Q{x + 12},{cy} {x},{cy - 38} Z"
    shapes += path(head, "url(#arrowFill)", INK, LINE)
    shine = ""
    x = 14
    for length, thick in [(34, 16), (40, 19), (46, 22), (52, 25), (58, 28)]:
        shine += rrect(x + 6, cy - thick / 2 + 3, length - 12, thick * 0.28, thick * 0.14, "#ffffff")
        x += length + 14
    body = shadow(shapes, 3, 5, 0.35) + shapes + group(shine, opacity=0.9)
    return svg(w, h, body, defs)


POWER_INNER = (14, 14, 332, 32, 16)   # x, y, w, h, r of the bar's channel


def power_bar_back():
    defs = lin("barBack", [(0, "#6e4527"), (1, "#4a2c17")])
    defs += lin("barGroove", [(0, "#241308"), (1, "#3d2413")])
    x, y, w, h, r = POWER_INNER
    shapes = rrect(4, 5, 352, 50, 25, "url(#barBack)", INK, LINE)
    body = shadow(shapes, 0, 4, 0.3) + shapes
    body += rrect(x, y, w, h, r, "url(#barGroove)")
    body += rrect(14, 8, 332, 5, 2.5, "#ffffff", extra=' opacity="0.22"')
    body += rrect(x + 6, y + h - 7, w - 12, 4, 2, "#ffffff", extra=' opacity="0.10"')
    return svg(360, 60, body, defs)


def power_bar(full):
    # Drawn to sit exactly in the back's channel; the game fills it from the left.
    x, y, w, h, r = POWER_INNER
    if full:
        defs = lin("bar", [(0, "#ff8a1f"), (0.6, "#ff4a12"), (1, "#e8200c")], 0, 0, 1, 0)
        defs += rad("spark", [(0, "#ffffff"), (0.35, "#fff3a0"), (1, "#ffcf3a", 0)])
    else:
        defs = lin("bar", [(0, "#ffe14a"), (0.55, "#ffb52e"), (1, "#ff8a1f")], 0, 0, 1, 0)
    body = ""
    if full:
        body += rrect(3, 4, 354, 52, 26, "none", "#ffb43a", 6, ' opacity="0.55"')
        body += rrect(8, 8, 344, 44, 22, "none", "#fff0a0", 4, ' opacity="0.7"')
    body += rrect(x, y, w, h, r, "url(#bar)", INK, 3)
    body += rrect(x + 8, y + 4, w - 16, 9, 4.5, "#ffffff", extra=' opacity="0.45"')
    body += rrect(x + 8, y + h - 8, w - 16, 4, 2, "#7a2a00", extra=' opacity="0.25"')
    if full:
        body += circle(328, 30, 24, "url(#spark)")
        body += path(sparkle_d(328, 30, 22, 4), "#fffbe0", "#ff9a1a", 2)
        body += path(sparkle_d(304, 17, 8, 2), "#fffbe0")
    return svg(360, 60, body, defs)


def touch_circle():
    defs = rad("touchFill", [(0, "#ffffff", 0.05), (0.75, "#ffffff", 0.16), (1, "#ffffff", 0.34)])
    body = circle(150, 150, 140, "url(#touchFill)")
    body += circle(150, 150, 140, "none", INK, 12, ' opacity="0.35"')
    body += circle(150, 150, 140, "none", "#ffffff", 7, ' opacity="0.85"')
    body += circle(150, 150, 118, "none", "#ffffff", 3, ' opacity="0.35" stroke-dasharray="14 12"')
    return svg(300, 300, body, defs)


def touch_center():
    body = circle(30, 32, 20, SHADOW, extra=' opacity="0.3"')
    body += circle(30, 30, 19, "#ffffff", INK, 4)
    body += path("M30,18 V42 M18,30 H42", stroke=INK, sw=4)
    body += circle(30, 30, 5, "#ff8a1f", INK, 2)
    return svg(60, 60, body)


def ball_icon():
    defs = rad("ballFill", [(0, "#ffd08a"), (0.45, "#ff7a2e"), (1, "#c9400f")], 0.38, 0.35, 0.65)
    body = ellipse(55, 100, 34, 7, SHADOW, extra=' opacity="0.3"')
    body += circle(55, 52, 44, "url(#ballFill)", INK, LINE)
    body += path("M22,40 C38,56 72,56 88,40", stroke="#a8350b", sw=4, extra=' opacity="0.45"')
    body += ellipse(40, 32, 15, 9, "#ffffff", extra=' opacity="0.7" transform="rotate(-30 40 32)"')
    body += circle(60, 24, 4, "#ffffff", extra=' opacity="0.7"')
    return svg(110, 110, body, defs)


def round_button(size, cy_off, colours, inner, gid):
    """A round button: shadow, rim, gradient face and an upper highlight."""
    c = size / 2
    r = c - 8
    defs = lin(gid, [(0, colours[0]), (1, colours[1])])
    body = circle(c, c + 6, r, SHADOW, extra=' opacity="0.35"')
    body += circle(c, c - cy_off, r, f"url(#{gid})", INK, LINE)
    body += circle(c, c - cy_off, r - 9, "none", colours[2], 5, ' opacity="0.55"')
    body += ellipse(c, c - cy_off - r * 0.48, r * 0.62, r * 0.3, "#ffffff", extra=' opacity="0.35"')
    return svg(size, size, body + inner, defs)


def pause_button():
    bars = shadow(rrect(50, 46, 22, 60, 9, "x") + rrect(88, 46, 22, 60, 9, "x"), 0, 4, 0.3)
    bars += rrect(50, 46, 22, 60, 9, CREAM, INK, LINE)
    bars += rrect(88, 46, 22, 60, 9, CREAM, INK, LINE)
    return round_button(160, 4, ("#8de05a", "#3f9a2a", "#2d7a1d"), bars, "pauseFace")


def gem(cx, cy, s, gid):
    """A cut jewel of half-width s centred at (cx, cy); returns (defs, body)."""
    defs = lin(gid, [(0, "#b8f6ff"), (0.5, "#34c6f0"), (1, "#1577c9")])
    top, mid, bot = cy - 0.62 * s, cy - 0.18 * s, cy + 0.9 * s
    outline = (f"M{cx - 0.55 * s},{top} L{cx + 0.55 * s},{top} L{cx + s},{mid} "
               f"L{cx},{bot} L{cx - s},{mid} Z")
    body = path(outline, f"url(#{gid})", INK, LINE)
    facets = (f"M{cx - s},{mid} L{cx + s},{mid} M{cx - 0.55 * s},{top} L{cx - 0.3 * s},{mid} "
              f"L{cx},{top} L{cx + 0.3 * s},{mid} L{cx + 0.55 * s},{top} "
              f"M{cx - 0.3 * s},{mid} L{cx},{bot} L{cx + 0.3 * s},{mid}")
    body += path(facets, stroke="#0d4f8a", sw=2.5, extra=' opacity="0.7"')
    body += path(f"M{cx - 0.5 * s},{top + 3} L{cx - 0.05 * s},{top + 3} L{cx - 0.3 * s},{mid - 2} "
                 f"L{cx - 0.85 * s},{mid - 2} Z", "#ffffff", extra=' opacity="0.55"')
    return defs, body


def gold_icon():
    defs, body = gem(50, 50, 40, "gemFill")
    body = ellipse(50, 93, 28, 5, SHADOW, extra=' opacity="0.3"') + body
    body += path(sparkle_d(80, 18, 12, 2.5), "#ffffff", INK, 2)
    return svg(100, 100, body, defs)


def gold_panel():
    defs = lin("panelFill", [(0, "#8a5a34"), (1, "#5c3820")])
    shapes = rrect(6, 8, 408, 92, 46, "url(#panelFill)", INK, LINE)
    body = shadow(shapes, 0, 6, 0.3) + shapes
    body += rrect(20, 20, 380, 68, 34, "#3d2413", extra=' opacity="0.55"')
    body += rrect(40, 14, 340, 8, 4, "#ffffff", extra=' opacity="0.2"')
    return svg(420, 110, body, defs)


# ---------------------------------------------------------------- lettering

# Digits as stroke skeletons in a 120 x 140 cell (ink between y 25 and 115). Drawn four times:
# shadow, brown outline (thick stroke), cream face (thinner stroke with a top-lit gradient).
DIGITS = {
    "0": "M60,25 C83,25 89,49 89,70 C89,91 83,115 60,115 C37,115 31,91 31,70 C31,49 37,25 60,25 Z",
    "1": "M40,42 L63,26 L63,113 M42,113 L84,113",
    "2": "M34,46 C34,32 45,25 60,25 C76,25 86,34 86,48 C86,64 72,74 58,86 L34,112 L88,112",
    "3": "M34,35 C40,28 49,25 60,25 C76,25 85,33 85,46 C85,59 75,66 59,66 C77,66 88,74 88,90 "
         "C88,106 75,115 59,115 C48,115 39,112 32,104",
    "4": "M74,113 L74,27 L30,88 L92,88",
    "5": "M85,27 L42,27 L37,64 C44,59 52,57 60,57 C78,57 88,69 88,86 C88,104 76,115 58,115 "
         "C47,115 38,111 32,104",
    "6": "M82,33 C76,27 68,25 61,25 C40,25 31,46 31,72 C31,98 42,115 61,115 C78,115 89,103 89,88 "
         "C89,72 78,62 62,62 C47,62 35,70 32,82",
    "7": "M31,27 L89,27 L55,113",
    "8": "M60,66 C46,66 37,59 37,46 C37,32 47,25 60,25 C73,25 83,32 83,46 C83,59 74,66 60,66 "
         "C43,66 32,76 32,91 C32,106 45,115 60,115 C75,115 88,106 88,91 C88,76 77,66 60,66 Z",
}


def _half_turn(d):
    """Path data turned half a turn about the cell centre (60, 70), numbers only."""
    import re
    nums = iter(re.findall(r"-?\d+(?:\.\d+)?", d))
    out = re.sub(r"-?\d+(?:\.\d+)?,-?\d+(?:\.\d+)?",
                 lambda m: "{},{}".format(*[f"{c:g}" for c in
                                           (120 - float(next(nums)), 140 - float(next(nums)))]), d)
    return out


DIGITS["9"] = _half_turn(DIGITS["6"])  # turned in the path itself, so the face stays lit from above


def digit_layer(ch, dx, stroke, width, opacity=None):
    d = DIGITS[ch]
    t = f"translate({dx},0)"
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{width}" ' \
           f'stroke-linecap="round" stroke-linejoin="round" transform="{t}"{op}/>\n'


def number(text):
    """The ball counter picture of a whole number: one or two chunky digits."""
    cells = {1: [0], 2: [-8, 72]}[len(text)]
    if text[0] == "1" and len(text) == 2:
        cells = [-4, 76]          # the narrow 1 sits closer to its neighbour
    w = 120 if len(text) == 1 else 200
    defs = lin("digitFace", [(0, "#ffffff"), (0.45, "#fff4cf"), (1, "#ffd77a")], 0, 25, 0, 115, True)
    body = ""
    for ch, dx in zip(text, cells):
        body += digit_layer(ch, dx + 4, SHADOW, 38, 0.35).replace("translate(", "translate(0,6) translate(")
    for ch, dx in zip(text, cells):
        body += digit_layer(ch, dx, INK, 36)
    for ch, dx in zip(text, cells):
        body += digit_layer(ch, dx, "url(#digitFace)", 22)
    return svg(w, 140, body, defs)


# Title letters as skeletons: baseline y 100, x-height top y 42, ascender top y 0; value = (width,
# path). The faces are 22 units thick with an 11-unit outline around them.
LETTERS = {
    "T": (64, "M0,6 L64,6 M32,6 L32,100"),
    "u": (46, "M0,44 L0,76 C0,93 10,100 23,100 C36,100 46,93 46,76 M46,44 L46,100"),
    "m": (72, "M0,100 L0,44 M0,64 C0,50 8,43 18,43 C29,43 36,50 36,64 L36,100 "
              "M36,64 C36,50 43,43 54,43 C65,43 72,50 72,64 L72,100"),
    "b": (48, "M0,0 L0,100 M0,72 C0,53 10,43 24,43 C39,43 48,55 48,72 C48,89 39,100 24,100 "
              "C10,100 0,90 0,72"),
    "l": (0, "M0,0 L0,100"),
    # e and s are drawn a little taller and wider than the x-height: at this stroke width their
    # counters closed up into filled blobs.
    "e": (60, "M3,67 L58,67 C58,45 46,30 30,30 C12,30 1,46 1,66 C1,88 13,100 31,100 "
              "C42,100 50,96 56,88"),
    "s": (52, "M49,40 C44,33 36,30 27,30 C13,30 4,37 4,48 C4,60 15,63 27,65 C40,67 51,71 51,84 "
              "C51,95 41,100 27,100 C15,100 6,96 0,89"),
    "h": (46, "M0,0 L0,100 M0,66 C0,51 10,43 23,43 C36,43 46,51 46,66 L46,100"),
    "o": (48, "M24,43 C39,43 48,55 48,72 C48,89 39,100 24,100 C9,100 0,89 0,72 C0,55 9,43 24,43 Z"),
    "t": (40, "M15,8 L15,84 C15,95 21,100 30,100 C34,100 37,99 40,97 M0,44 L37,44"),
}


def title(word, x0, y0, scale, gid):
    """Chunky playful lettering: each letter tilted and bobbed a little."""
    gap = 44
    tilts = [-5, 3, -2, 4, -3, 2, -4, 3, -2, 5]
    bobs = [0, 10, -4, 8, -6, 6, -2, 10, -4, 4]
    placed = []
    x = 0
    for i, ch in enumerate(word):
        w, d = LETTERS[ch]
        placed.append((x, w, d, tilts[i % len(tilts)], bobs[i % len(bobs)]))
        x += w + gap
    total = x - gap

    def layer(stroke, width, dx=0, dy=0, opacity=None):
        out = ""
        op = f' opacity="{opacity}"' if opacity is not None else ""
        for lx, w, d, tilt, bob in placed:
            t = f"translate({lx + dx},{bob + dy}) rotate({tilt} {w / 2} 60)"
            out += (f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{width}" '
                    f'stroke-linecap="round" stroke-linejoin="round" transform="{t}"{op}/>\n')
        return out

    defs = lin(gid, [(0, "#fffbe0"), (0.35, "#ffe45c"), (1, "#ff9a1f")], 0, -10, 0, 110, True)
    body = layer(SHADOW, 46, 6, 12, 0.4)
    body += layer(INK, 44)
    body += layer(f"url(#{gid})", 22)
    body += layer("#ffffff", 6, -3, -4, 0.35)
    return defs, group(body, f"translate({x0},{y0}) scale({scale})"), total


# ---------------------------------------------------------------- windows and menus

WOOD = [(0, "#c98a4b"), (0.5, "#a8672f"), (1, "#86501f")]


def wood_grain(x, y, w, h, lines, seed):
    """A few soft darker grain strokes across a plank area."""
    out = ""
    for i in range(lines):
        yy = y + h * (i + 0.5) / lines
        k = (seed * 7 + i * 13) % 9 - 4
        out += path(f"M{x},{yy:.0f} C{x + w * 0.3:.0f},{yy + k * 3:.0f} {x + w * 0.6:.0f},{yy - k * 3:.0f} "
                    f"{x + w},{yy + k:.0f}", stroke="#5e3515", sw=3, extra=' opacity="0.25"')
    return out


def window_panel():
    defs = lin("frameWood", WOOD)
    defs += lin("parchment", [(0, "#fff8e4"), (1, "#f3dcaa")])
    frame = rrect(10, 10, 1380, 860, 80, "url(#frameWood)", INK, 6)
    body = shadow(frame, 0, 20, 0.3) + frame
    body += rrect(22, 18, 1356, 34, 17, "#ffffff", extra=' opacity="0.2"')
    body += wood_grain(60, 20, 1280, 40, 2, 1)
    body += wood_grain(60, 820, 1280, 40, 2, 2)
    body += rrect(60, 64, 1280, 760, 46, "#5e3515", extra=' opacity="0.45"')
    body += rrect(60, 58, 1280, 760, 46, "url(#parchment)", INK, 5)
    body += rrect(84, 80, 1232, 716, 32, "none", "#c9a46a", 4, ' stroke-dasharray="24 14"')
    body += rrect(90, 72, 1220, 40, 20, "#ffffff", extra=' opacity="0.35"')
    for cx, cy in [(38, 38), (1362, 38), (38, 842), (1362, 842)]:
        body += circle(cx, cy, 12, "#e0c48e", INK, 3)
        body += circle(cx - 3, cy - 3, 4, "#ffffff", extra=' opacity="0.6"')
    return svg(1400, 900, body, defs)


BUTTONS = {
    "Green": ("#a6ec6e", "#4fb332", "#2e7c1c"),
    "Orange": ("#ffd06a", "#ff8d22", "#c2560c"),
    "Grey": ("#e2e2dc", "#a5a59c", "#6b6b62"),
}


def wide_button(name):
    top, bottom, lip = BUTTONS[name]
    defs = lin("face", [(0, top), (1, bottom)])
    body = rrect(8, 22, 464, 130, 62, SHADOW, extra=' opacity="0.32"')
    body += rrect(8, 14, 464, 130, 62, lip, INK, LINE)
    body += rrect(8, 6, 464, 122, 58, "url(#face)", INK, LINE)
    body += rrect(40, 16, 400, 42, 21, "#ffffff", extra=' opacity="0.38"')
    body += circle(44, 44, 7, "#ffffff", extra=' opacity="0.5"')
    return svg(480, 160, body, defs)


def star(full):
    d = star_d(100, 106, 88, 42)
    if full:
        defs = lin("starFill", [(0, "#fff7a0"), (0.45, "#ffd21f"), (1, "#ff9d00")])
        body = shadow(path(d, "x", "x", 10), 0, 8, 0.3)
        body += path(d, "url(#starFill)", INK, 10)
        body += path(star_d(100, 106, 62, 30), "none", "#fff6b0", 5, ' opacity="0.6"')
        body += ellipse(80, 70, 18, 10, "#ffffff", extra=' opacity="0.6" transform="rotate(-35 80 70)"')
        return svg(200, 200, body, defs)
    body = path(d, "#5a4433", INK, 10, ' fill-opacity="0.55"')
    body += path(star_d(100, 112, 60, 28), "#2a160a", extra=' opacity="0.25"')
    return svg(200, 200, body)


def lock():
    defs = lin("lockBody", [(0, "#ffe07a"), (0.5, "#f4b52c"), (1, "#c9861a")])
    body = path("M38,78 V52 C38,28 52,14 70,14 C88,14 102,28 102,52 V78", stroke=INK, sw=26)
    body += path("M38,78 V52 C38,28 52,14 70,14 C88,14 102,28 102,52 V78", stroke="#b7b2a8", sw=14)
    body += path("M44,56 C44,36 55,24 68,22", stroke="#ffffff", sw=4, extra=' opacity="0.6"')
    b = rrect(16, 70, 108, 80, 20, "url(#lockBody)", INK, LINE)
    body += shadow(b, 0, 6, 0.3) + b
    body += rrect(28, 78, 84, 14, 7, "#ffffff", extra=' opacity="0.4"')
    body += path("M70,98 m-11,0 a11,11 0 1,0 22,0 a11,11 0 1,0 -22,0 M66,106 L62,130 H78 L74,106 Z",
                 "#4a2c17")
    return svg(140, 160, body, defs)


def close_button():
    x = "M50,48 L90,88 M90,48 L50,88"
    inner = path(x, stroke=SHADOW, sw=24, extra=' opacity="0.3" transform="translate(0,4)"')
    inner += path(x, stroke=INK, sw=24) + path(x, stroke=CREAM, sw=13)
    return round_button(140, 4, ("#ff8a6a", "#e2381f", "#a8220f"), inner, "closeFace")


def stage_button():
    defs = lin("badgeRim", [(0, "#b77739"), (1, "#7b4619")])
    defs += rad("badgeFace", [(0, "#f0c17c"), (0.7, "#d99a52"), (1, "#b9773a")], 0.45, 0.35, 0.7)
    body = circle(120, 128, 108, SHADOW, extra=' opacity="0.32"')
    body += circle(120, 118, 108, "url(#badgeRim)", INK, 6)
    body += circle(120, 118, 84, "url(#badgeFace)", INK, 5)
    for i, r in enumerate([70, 52, 34]):
        body += circle(120 + i * 3, 120 + i * 2, r, "none", "#8a5424", 3, ' opacity="0.22"')
    for a in range(0, 360, 45):
        x = 120 + 96 * math.cos(math.radians(a + 22.5))
        y = 118 + 96 * math.sin(math.radians(a + 22.5))
        body += circle(round(x, 1), round(y, 1), 5, "#e9cf9c", INK, 2)
    body += ellipse(120, 62, 60, 22, "#ffffff", extra=' opacity="0.3"')
    return svg(240, 240, body, defs)


def item_button():
    defs = lin("itemRim", WOOD)
    defs += lin("itemFace", [(0, "#fff8e4"), (1, "#f0d59f")])
    body = rrect(8, 16, 164, 158, 36, SHADOW, extra=' opacity="0.32"')
    body += rrect(8, 6, 164, 158, 36, "url(#itemRim)", INK, LINE)
    body += rrect(22, 20, 136, 130, 24, "url(#itemFace)", INK, 4)
    body += rrect(32, 26, 116, 24, 12, "#ffffff", extra=' opacity="0.45"')
    body += rrect(16, 10, 148, 12, 6, "#ffffff", extra=' opacity="0.22"')
    return svg(180, 180, body, defs)


def item_drawer():
    # The sliding drawer that holds the item buttons: a dark wooden shelf, rounded on the open end.
    defs = lin("drawerFill", [(0, "#8a5a34"), (1, "#5c3820")])
    shapes = rrect(-40, 8, 872, 176, 44, "url(#drawerFill)", INK, LINE)
    body = shadow(shapes, 0, 6, 0.3) + shapes
    body += rrect(-40, 24, 852, 144, 34, "#3d2413", extra=' opacity="0.5"')
    body += rrect(0, 14, 800, 8, 4, "#ffffff", extra=' opacity="0.2"')
    return svg(840, 192, body, defs)


def item_drawer_icon():
    # On the drawer button: a four-point sparkle that spins while the drawer moves.
    defs = lin("drawerStar", [(0, "#fff3a0"), (1, "#ffb21f")])
    d = sparkle_d(60, 60, 46, 14)
    body = shadow(path(d, "x", "x"), 0, 4, 0.3)
    body += path(d, "url(#drawerStar)", INK, 4)
    body += circle(60, 60, 9, "#ffffff", INK, 3)
    return svg(120, 120, body, defs)


def item_shop_icon():
    # The shop button's picture: a gold coin with a plus, "get more".
    defs = lin("shopCoin", [(0, "#ffe36a"), (1, "#e09a10")])
    body = circle(60, 64, 40, SHADOW, extra=' opacity="0.3"')
    body += circle(60, 60, 40, "url(#shopCoin)", INK, LINE)
    body += circle(60, 60, 29, "none", "#b06f08", 3)
    body += path("M60,42 L60,78 M42,60 L78,60", "none", INK, 13, ' stroke-linecap="round"')
    body += path("M60,42 L60,78 M42,60 L78,60", "none", CREAM, 7, ' stroke-linecap="round"')
    return svg(120, 120, body, defs)


# ---------------------------------------------------------------- buff icons

def buff_trajectory():
    defs = rad("trajBall", [(0, "#ffd08a"), (0.45, "#ff7a2e"), (1, "#c9400f")], 0.38, 0.35, 0.65)
    body = ""
    for i in range(7):
        t = i / 6
        x = 22 + 92 * t
        y = 136 - 24 * t - 4 * 95 * t * (1 - t)
        r = 8 + 3 * t
        body += circle(round(x, 1), round(y + 3, 1), r, SHADOW, extra=' opacity="0.3"')
        body += circle(round(x, 1), round(y, 1), r, "#ffffff", INK, 3.5)
    body += circle(132, 116, 20, "url(#trajBall)", INK, 4)
    body += ellipse(125, 108, 7, 4, "#ffffff", extra=' opacity="0.7"')
    return svg(160, 160, body, defs)


def trail_dot():
    # One dot of the trajectory trail: a small cream pearl with the game's ink outline, so a row
    # of them reads on every theme's background.
    defs = rad("dotFill", [(0, "#ffffff"), (0.6, CREAM), (1, "#ffd9a0")], 0.38, 0.35, 0.7)
    body = circle(12, 13.5, 8, SHADOW, extra=' opacity="0.3"')
    body += circle(12, 12, 8, "url(#dotFill)", INK, 2.5)
    body += ellipse(9.5, 9.5, 2.5, 1.6, "#ffffff", extra=' opacity="0.8"')
    return svg(24, 24, body, defs)


def buff_protractor():
    defs = lin("protFill", [(0, "#fff3a0"), (1, "#ffc02a")])
    arc = "M14,124 A66,66 0 0 1 146,124 Z"
    body = shadow(path(arc, "x", "x"), 0, 6, 0.3)
    body += path(arc, "url(#protFill)", INK, LINE)
    body += path("M44,124 A36,36 0 0 1 116,124", "#fff8e4", INK, 3)
    ticks = ""
    for deg in range(0, 181, 15):
        a = math.radians(180 + deg)
        r1 = 66 if deg % 45 else 66
        r2 = 54 if deg % 45 else 46
        ticks += (f"M{80 + r1 * math.cos(a):.1f},{124 + r1 * math.sin(a):.1f} "
                  f"L{80 + r2 * math.cos(a):.1f},{124 + r2 * math.sin(a):.1f} ")
    body += path(ticks, stroke=INK, sw=3)
    a = math.radians(-40)
    body += path(f"M80,124 L{80 + 74 * math.cos(a):.1f},{124 + 74 * math.sin(a):.1f}", stroke=INK, sw=9)
    body += path(f"M80,124 L{80 + 74 * math.cos(a):.1f},{124 + 74 * math.sin(a):.1f}", stroke="#ff5a2a", sw=4)
    body += circle(80, 124, 8, "#ff5a2a", INK, 3)
    body += path("M26,112 A56,56 0 0 1 60,66", stroke="#ffffff", sw=5, extra=' opacity="0.55"')
    return svg(160, 160, body, defs)


def missile(x, y, angle, scale, gid):
    """A small cartoon rocket pointing +x, nose at the origin's right."""
    body = path("M-30,-9 L-44,-22 L-38,0 L-44,22 L-30,9 Z", "#e2381f", INK, 3)
    body += path("M-34,0 L-52,-6 L-46,0 L-52,6 Z", "#ffd21f", "#ff8a1f", 2)
    body += path("M-34,-12 H10 C24,-12 32,-4 36,0 C32,4 24,12 10,12 H-34 Z", f"url(#{gid})", INK, 3.5)
    body += path("M16,-11 C26,-9 32,-3 36,0 C32,3 26,9 16,11 Z", "#e2381f", INK, 3)
    body += circle(-6, 0, 5, "#8fe3ff", INK, 2.5)
    body += rrect(-30, -9, 40, 4, 2, "#ffffff", extra=' opacity="0.6"')
    return group(body, f"translate({x},{y}) rotate({angle}) scale({scale})")


def buff_multiple():
    defs = lin("rocketBody", [(0, "#ffffff"), (1, "#c9d3dd")])
    body = ""
    for ang, (x, y) in [(-38, (104, 48)), (0, (112, 86)), (38, (104, 124))]:
        body += path(f"M28,86 L{x - 30},{y}", stroke="#ffffff", sw=6, extra=' opacity="0.7" stroke-dasharray="2 10"')
    body += circle(28, 86, 16, "#ff7a2e", INK, 4)
    body += ellipse(23, 80, 5, 3, "#ffffff", extra=' opacity="0.7"')
    for ang, (x, y) in [(-38, (104, 44)), (0, (112, 84)), (38, (104, 124))]:
        body += missile(x, y, ang, 0.78, "rocketBody")
    return svg(160, 160, body, defs)


def buff_homing():
    defs = lin("rocketBody", [(0, "#ffffff"), (1, "#c9d3dd")])
    body = circle(108, 54, 36, "#ffffff", extra=' opacity="0.35"')
    body += circle(108, 54, 36, "none", INK, 9) + circle(108, 54, 36, "none", "#ff4a2a", 5)
    body += circle(108, 54, 16, "none", INK, 8) + circle(108, 54, 16, "none", "#ff4a2a", 4)
    body += path("M108,6 V22 M108,86 V102 M60,54 H76 M140,54 H156", stroke=INK, sw=6)
    body += path("M14,140 C30,140 40,130 50,118", stroke="#ffffff", sw=6, extra=' opacity="0.8" stroke-dasharray="2 10"')
    body += missile(70, 96, -40, 0.95, "rocketBody")
    return svg(160, 160, body, defs)


# ---------------------------------------------------------------- scene pieces

def hill(points, bottom, fill, extra=""):
    """A smooth ridge through the given (x, y) points, closed down to y = bottom."""
    d = f"M{points[0][0]},{bottom} L{points[0][0]},{points[0][1]}"
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        mx = (x0 + x1) / 2
        d += f" C{mx},{y0} {mx},{y1} {x1},{y1}"
    d += f" L{points[-1][0]},{bottom} Z"
    return path(d, fill, INK, LINE, extra)


def cloud(x, y, s):
    d = (f"M{x - 60 * s},{y + 20 * s} C{x - 90 * s},{y + 20 * s} {x - 90 * s},{y - 20 * s} {x - 55 * s},{y - 18 * s} "
         f"C{x - 50 * s},{y - 50 * s} {x - 5 * s},{y - 55 * s} {x + 5 * s},{y - 30 * s} "
         f"C{x + 25 * s},{y - 50 * s} {x + 65 * s},{y - 35 * s} {x + 58 * s},{y - 10 * s} "
         f"C{x + 90 * s},{y - 10 * s} {x + 90 * s},{y + 20 * s} {x + 60 * s},{y + 20 * s} Z")
    return path(d, "#ffffff", "#7fa6c2", 4 * s, ' opacity="0.95"')


def palm(x, y, h, s=1.0, lean=8):
    """A palm tree standing at (x, y), trunk h tall."""
    tx, ty = x + lean * h / 100, y - h
    out = path(f"M{x - 12 * s},{y} C{x - 6 * s},{y - h / 2} {tx - 10 * s},{ty + 20 * s} {tx - 6 * s},{ty} "
               f"L{tx + 6 * s},{ty} C{tx + 2 * s},{ty + 20 * s} {x + 8 * s},{y - h / 2} {x + 14 * s},{y} Z",
               "#9a6232", INK, LINE)
    for i in range(1, 5):
        yy = y - h * i / 5
        xx = x + (tx - x) * i / 5
        out += path(f"M{xx - 10 * s},{yy} Q{xx},{yy + 6 * s} {xx + 10 * s},{yy}", stroke="#5e3515", sw=3)
    for ang, ln in [(-160, 90), (-120, 80), (-60, 80), (-20, 90), (20, 70), (160, 70)]:
        a = math.radians(ang)
        ex, ey = tx + ln * s * math.cos(a), ty + ln * s * math.sin(a) + 28 * s
        cx, cy = tx + ln * s * 0.5 * math.cos(a), ty + ln * s * 0.5 * math.sin(a) - 22 * s
        out += path(f"M{tx},{ty} Q{cx:.0f},{cy - 12 * s:.0f} {ex:.0f},{ey:.0f} Q{cx:.0f},{cy + 14 * s:.0f} {tx},{ty} Z",
                    "#4fb332", INK, 4)
    out += circle(tx - 8 * s, ty + 6 * s, 9 * s, "#7b4a22", INK, 3) + circle(tx + 9 * s, ty + 8 * s, 9 * s, "#7b4a22", INK, 3)
    return out


def round_tree(x, y, r, leaf="#5cbf3a"):
    out = path(f"M{x - r * 0.14},{y} L{x - r * 0.1},{y - r} L{x + r * 0.1},{y - r} L{x + r * 0.14},{y} Z",
               "#9a6232", INK, LINE)
    out += circle(x, y - r * 1.5, r, leaf, INK, LINE)
    out += ellipse(x - r * 0.3, y - r * 1.9, r * 0.45, r * 0.25, "#ffffff", extra=' opacity="0.3"')
    return out


def bush(x, y, s, fill="#3f9a2a"):
    d = (f"M{x - 60 * s},{y} C{x - 70 * s},{y - 40 * s} {x - 30 * s},{y - 50 * s} {x - 20 * s},{y - 35 * s} "
         f"C{x - 10 * s},{y - 65 * s} {x + 35 * s},{y - 60 * s} {x + 30 * s},{y - 30 * s} "
         f"C{x + 60 * s},{y - 40 * s} {x + 75 * s},{y - 5 * s} {x + 60 * s},{y} Z")
    return path(d, fill, INK, LINE)


def barrel(x, y, s):
    """A wooden target barrel standing on (x, y)."""
    w, h = 70 * s, 96 * s
    d = (f"M{x - w / 2},{y - h} Q{x - w / 2 - 14 * s},{y - h / 2} {x - w / 2},{y} L{x + w / 2},{y} "
         f"Q{x + w / 2 + 14 * s},{y - h / 2} {x + w / 2},{y - h} Z")
    out = path(d, "#c98a4b", INK, LINE)
    for f in (0.22, 0.78):
        yy = y - h * f
        out += path(f"M{x - w / 2 - 5 * s},{yy} L{x + w / 2 + 5 * s},{yy}", stroke="#6b6b62", sw=9 * s)
    out += path(f"M{x - w / 6},{y - h + 4} Q{x - w / 6 - 4 * s},{y - h / 2} {x - w / 6},{y - 4}", stroke="#86501f", sw=3)
    out += path(f"M{x + w / 6},{y - h + 4} Q{x + w / 6 + 4 * s},{y - h / 2} {x + w / 6},{y - 4}", stroke="#86501f", sw=3)
    out += rrect(x - w / 2 + 8 * s, y - h + 6 * s, 12 * s, h - 12 * s, 6 * s, "#ffffff", extra=' opacity="0.25"')
    return out


def launcher(x, y, angle, s):
    """A cartoon cannon on a wooden cart, wheels on y, barrel turned by angle degrees."""
    barrel_shape = (rrect(-20 * s, -34 * s, 190 * s, 68 * s, 30 * s, "#5b6b7a", INK, LINE * 1.2)
                    + rrect(150 * s, -42 * s, 40 * s, 84 * s, 16 * s, "#46525e", INK, LINE * 1.2)
                    + rrect(0, -26 * s, 150 * s, 16 * s, 8 * s, "#ffffff", extra=' opacity="0.3"'))
    out = path(f"M{x - 120 * s},{y - 20 * s} L{x + 90 * s},{y - 20 * s} L{x + 60 * s},{y - 90 * s} "
               f"L{x - 90 * s},{y - 90 * s} Z", "#b77739", INK, LINE * 1.2)
    out += group(barrel_shape, f"translate({x},{y - 110 * s}) rotate({-angle})")
    out += circle(x, y - 110 * s, 34 * s, "#9a6232", INK, LINE * 1.2)
    for wx in (x - 70 * s, x + 50 * s):
        out += circle(wx, y - 22 * s, 38 * s, "#86501f", INK, LINE * 1.2)
        out += circle(wx, y - 22 * s, 12 * s, "#e0c48e", INK, 3)
        out += path(f"M{wx - 30 * s},{y - 22 * s} H{wx + 30 * s} M{wx},{y - 52 * s} V{y + 8 * s}",
                    stroke="#5e3515", sw=5)
    return out


def flying_ball(x, y, r, gid):
    return (circle(x, y, r, f"url(#{gid})", INK, LINE)
            + ellipse(x - r * 0.35, y - r * 0.4, r * 0.35, r * 0.2, "#ffffff", extra=' opacity="0.7"'))


# ---------------------------------------------------------------- theme cards

def card(scene, defs, plaque):
    """A 700 x 900 card: frame with a window for the scene (the frame covers the scene's overflow)."""
    defs += lin("cardWood", WOOD)
    defs += lin("plaque", plaque)
    outer = rrect_d(10, 10, 680, 860, 60)
    hole = rrect_d(50, 50, 600, 620, 36)
    body = path(outer, SHADOW, extra=' opacity="0.32" transform="translate(0,18)"')
    body += group(scene)
    body += path(outer + " " + hole, "url(#cardWood)", INK, 6, ' fill-rule="evenodd"')
    body += rrect(30, 18, 640, 22, 11, "#ffffff", extra=' opacity="0.25"')
    body += wood_grain(40, 680, 620, 180, 4, 3)
    body += rrect(80, 700, 540, 140, 40, "#5e3515", extra=' opacity="0.4" transform="translate(0,8)"')
    body += rrect(80, 700, 540, 140, 40, "url(#plaque)", INK, 5)
    body += rrect(104, 710, 492, 36, 18, "#ffffff", extra=' opacity="0.35"')
    return svg(700, 900, body, defs)


def card_jungle():
    defs = lin("jSky", [(0, "#8fd6f0"), (0.7, "#e4f6d8"), (1, "#fff2c4")])
    defs += rad("jBall", [(0, "#ffd08a"), (0.45, "#ff7a2e"), (1, "#c9400f")], 0.38, 0.35, 0.65)
    s = rrect(30, 30, 640, 660, 0, "url(#jSky)")
    s += circle(520, 170, 56, "#fff3a0", "#ffc02a", 5)
    s += hill([(30, 420), (200, 360), (400, 420), (560, 340), (670, 380)], 700, "#7cc45a")
    s += palm(140, 520, 230, 1.0, 10)
    s += hill([(30, 540), (250, 500), (450, 560), (670, 500)], 700, "#4fa83a")
    s += palm(540, 600, 260, 1.1, -12)
    s += hill([(30, 630), (300, 600), (670, 640)], 700, "#8a5a34")
    s += bush(250, 622, 1.0, "#3a8a26")
    s += barrel(420, 612, 0.9)
    s += path("M110,560 Q260,300 400,480", stroke="#ffffff", sw=8, extra=' stroke-dasharray="2 22" opacity="0.9"')
    s += flying_ball(400, 480, 22, "jBall")
    for vx, vl in [(80, 140), (230, 90), (610, 170)]:
        s += path(f"M{vx},30 C{vx + 20},{30 + vl / 2} {vx - 20},{30 + vl * 0.8} {vx},{30 + vl}", stroke="#2e7c1c", sw=8)
        s += ellipse(vx, 30 + vl, 12, 7, "#4fb332", INK, 3)
    return card(s, defs, [(0, "#a6ec6e"), (1, "#4fb332")])


def card_park():
    defs = lin("pSky", [(0, "#7cc8f5"), (1, "#dff3ff")])
    defs += lin("pond", [(0, "#8fd6f0"), (1, "#3f9fd6")])
    defs += rad("pBall", [(0, "#ffd08a"), (0.45, "#ff7a2e"), (1, "#c9400f")], 0.38, 0.35, 0.65)
    s = rrect(30, 30, 640, 660, 0, "url(#pSky)")
    s += cloud(180, 140, 1.0) + cloud(500, 220, 0.8)
    s += hill([(30, 450), (330, 400), (670, 460)], 700, "#9fdc6a")
    s += round_tree(150, 470, 70, "#6cc94a") + round_tree(560, 480, 60, "#52b53a")
    s += hill([(30, 520), (350, 540), (670, 510)], 700, "#7cc45a")
    s += ellipse(480, 600, 150, 40, "url(#pond)", INK, LINE)
    s += ellipse(440, 588, 60, 8, "#ffffff", extra=' opacity="0.5"')
    s += path("M60,700 C140,620 220,580 300,560 L340,560 C280,600 240,640 220,700 Z", "#f0d59f", INK, 4)
    bench = (rrect(120, 500, 150, 16, 6, "#c98a4b", INK, 4) + rrect(120, 474, 150, 16, 6, "#c98a4b", INK, 4)
             + path("M135,516 V550 M255,516 V550", stroke=INK, sw=8))
    s += bench
    for fx in range(40, 680, 44):
        s += rrect(fx, 610 + (fx % 3) * 2, 16, 60, 6, "#ffffff", INK, 3)
    s += path("M30,632 H670", stroke=INK, sw=10) + path("M30,632 H670", stroke="#ffffff", sw=5)
    s += flying_ball(330, 330, 22, "pBall")
    s += path("M200,460 Q260,290 330,330", stroke="#ffffff", sw=8, extra=' stroke-dasharray="2 22" opacity="0.9"')
    return card(s, defs, [(0, "#ffd06a"), (1, "#ff8d22")])


# ---------------------------------------------------------------- loading screen

def loading_background():
    W, H = 2560, 1440
    defs = lin("sky", [(0, "#6ec3ee"), (0.55, "#bfe6f2"), (0.85, "#ffe3b0"), (1, "#ffc98a")])
    defs += rad("sun", [(0, "#fffbe0"), (0.6, "#ffe27a"), (1, "#ffc34a")])
    defs += rad("sunGlow", [(0, "#fff3c0", 0.8), (1, "#fff3c0", 0)])
    defs += rad("bigBall", [(0, "#ffd08a"), (0.45, "#ff7a2e"), (1, "#c9400f")], 0.38, 0.35, 0.65)
    body = rrect(0, 0, W, H, 0, "url(#sky)")
    body += circle(1900, 760, 420, "url(#sunGlow)")
    body += circle(1900, 760, 150, "url(#sun)", "#ffb02a", 6)
    body += cloud(420, 300, 1.6) + cloud(2200, 240, 1.3)
    body += hill([(-10, 860), (380, 720), (900, 820), (1400, 700), (1950, 800), (2570, 690)], 1450, "#9fd67a")
    body += palm(420, 880, 300, 1.3, 12) + palm(2250, 860, 340, 1.4, -10) + palm(1180, 800, 220, 1.0, 8)
    body += hill([(-10, 1000), (500, 940), (1100, 1020), (1700, 960), (2200, 1010), (2570, 950)], 1450, "#62b545")
    body += bush(120, 990, 1.6, "#3f9a2a") + bush(2420, 975, 1.8, "#3f9a2a") + bush(1900, 1000, 1.2, "#3f9a2a")
    body += palm(2020, 1040, 260, 1.2, -8)
    body += hill([(-10, 1110), (700, 1080), (1280, 1100), (1900, 1080), (2570, 1110)], 1450, "#4a9e34")
    body += hill([(-10, 1300), (600, 1270), (1280, 1290), (1960, 1270), (2570, 1300)], 1450, "#8a5a34")
    body += path("M0,1300 H2560", stroke="#ffffff", sw=0.01, extra=' opacity="0"')
    # the launcher at the left, firing over the hills at a barrel on the right
    body += launcher(330, 1200, 38, 1.5)
    arc = "M600,880 Q1150,260 1720,700"
    body += path(arc, stroke="#ffffff", sw=14, extra=' stroke-dasharray="2 46" opacity="0.95"')
    for i, (px, py, r) in enumerate([(580, 890, 34), (540, 930, 26), (510, 970, 20)]):
        body += circle(px, py, r, "#ffffff", "#b8c7d0", 4, ' opacity="0.85"')
    body += flying_ball(1720, 700, 48, "bigBall")
    body += path("M1640,660 L1600,640 M1650,720 L1600,730 M1670,760 L1630,790", stroke="#ffffff", sw=8,
                 extra=' opacity="0.8"')
    body += barrel(2180, 1090, 1.6) + barrel(2300, 1090, 1.3)
    # the title
    tdefs, tbody, total = title("Tumbleshot", 0, 0, 1, "titleFace")
    scale = 1500 / total
    defs += tdefs
    body += group(tbody.replace('transform="translate(0,0) scale(1)"', ""),
                  f"translate({(W - total * scale) / 2:.1f},130) scale({scale:.3f})")
    return svg(W, H, body, defs)


# ---------------------------------------------------------------- theme map and stage screen

def stage_locked():
    """A stage badge that is not open yet: the same badge in dull wood with a padlock on its face."""
    defs = lin("lockedRim", [(0, "#8c7a68"), (1, "#5e5044")])
    defs += rad("lockedFace", [(0, "#c7b8a4"), (0.7, "#a8977f"), (1, "#8a7a66")], 0.45, 0.35, 0.7)
    defs += lin("lockBody", [(0, "#ffe07a"), (0.5, "#f4b52c"), (1, "#c9861a")])
    body = circle(120, 128, 108, SHADOW, extra=' opacity="0.32"')
    body += circle(120, 118, 108, "url(#lockedRim)", INK, 6)
    body += circle(120, 118, 84, "url(#lockedFace)", INK, 5)
    body += ellipse(120, 62, 60, 22, "#ffffff", extra=' opacity="0.2"')
    shackle = "M92,118 V98 C92,80 104,70 120,70 C136,70 148,80 148,98 V118"
    body += path(shackle, stroke=INK, sw=22) + path(shackle, stroke="#b7b2a8", sw=11)
    b = rrect(78, 110, 84, 64, 16, "url(#lockBody)", INK, LINE)
    body += shadow(b, 0, 5, 0.3) + b
    body += rrect(88, 116, 64, 10, 5, "#ffffff", extra=' opacity="0.4"')
    body += path("M120,134 m-8,0 a8,8 0 1,0 16,0 a8,8 0 1,0 -16,0 M117,140 L114,158 H126 L123,140 Z", "#4a2c17")
    return svg(240, 240, body, defs)


def star_row(full):
    """Three small stars under a stage badge, the first `full` of them earned."""
    defs = lin("rowStar", [(0, "#fff7a0"), (0.45, "#ffd21f"), (1, "#ff9d00")])
    body = ""
    for i, (cx, cy) in enumerate([(50, 62), (130, 48), (210, 62)]):
        d = star_d(cx, cy, 40, 19)
        if i < full:
            body += shadow(path(d, "x", "x", 6), 0, 4, 0.3)
            body += path(d, "url(#rowStar)", INK, 6)
            body += ellipse(cx - 9, cy - 14, 8, 5, "#ffffff", extra=f' opacity="0.6" transform="rotate(-35 {cx - 9} {cy - 14})"')
        else:
            body += path(d, "#5a4433", INK, 6, ' fill-opacity="0.55"')
    return svg(260, 110, body, defs)


def arrow_button(right):
    d = "M62,46 L104,80 L62,114" if right else "M98,46 L56,80 L98,114"
    inner = path(d, stroke=SHADOW, sw=26, extra=' opacity="0.3" transform="translate(0,4)"')
    inner += path(d, stroke=INK, sw=26) + path(d, stroke=CREAM, sw=14)
    return round_button(160, 4, ("#8de05a", "#3f9a2a", "#2d7a1d"), inner, "arrowFace")


def back_button():
    d = "M52,76 L84,46 M52,76 L84,106 M54,76 H112"
    inner = path(d, stroke=SHADOW, sw=24, extra=' opacity="0.3" transform="translate(0,4)"')
    inner += path(d, stroke=INK, sw=24) + path(d, stroke=CREAM, sw=12)
    return round_button(160, 4, ("#ffd06a", "#ff8d22", "#c2560c"), inner, "backFace")


def link_button():
    """The map's link button: a globe."""
    g = circle(80, 76, 40, "#8fd6f0", INK, LINE)
    g += path("M40,76 H120 M80,36 C60,56 60,96 80,116 M80,36 C100,56 100,96 80,116 M48,56 H112 M48,96 H112",
              stroke=INK, sw=4)
    g += path("M62,52 C70,58 66,66 74,70 C82,74 80,84 70,88 M96,62 C102,70 98,78 104,84", stroke="#4fb332", sw=8)
    return round_button(160, 4, ("#fff8e4", "#f3dcaa", "#c9a46a"), g, "linkFace")


def card_temple():
    """The third theme: sandy ruins at dusk with a pyramid, a tomb door and a bat."""
    defs = lin("tSky", [(0, "#f7a35c"), (0.55, "#ffd9a0"), (1, "#fff2c4")])
    defs += lin("tSand", [(0, "#f4d28a"), (1, "#d9a556")])
    defs += rad("tBall", [(0, "#ffd08a"), (0.45, "#ff7a2e"), (1, "#c9400f")], 0.38, 0.35, 0.65)
    s = rrect(30, 30, 640, 660, 0, "url(#tSky)")
    s += circle(180, 190, 60, "#fff3a0", "#ffc02a", 5)
    s += path("M250,520 L430,250 L610,520 Z", "#e2b466", INK, LINE)
    s += path("M430,250 L610,520 L520,520 Z", "#b98640", extra=' opacity="0.6"')
    for y in range(300, 520, 44):
        k = (y - 250) / 270
        s += path(f"M{430 - 180 * k:.0f},{y} H{430 + 180 * k:.0f}", stroke="#9a6a2e", sw=3, extra=' opacity="0.5"')
    s += hill([(30, 560), (260, 520), (460, 570), (670, 530)], 700, "url(#tSand)")
    s += rrect(90, 430, 130, 170, 14, "#c59a5a", INK, LINE)
    s += path("M120,600 V500 C120,470 190,470 190,500 V600 Z", "#4a2c17", INK, 4)
    s += path("M500,140 C520,120 540,130 550,150 C560,130 580,120 600,140 C585,145 575,160 550,170 "
              "C525,160 515,145 500,140 Z", "#5a3a6a", INK, 4)
    s += circle(542, 148, 3, "#fff3a0") + circle(558, 148, 3, "#fff3a0")
    s += hill([(30, 640), (330, 620), (670, 650)], 700, "#c98a4b")
    s += path("M110,600 Q280,330 420,470", stroke="#ffffff", sw=8, extra=' stroke-dasharray="2 22" opacity="0.9"')
    s += flying_ball(420, 470, 22, "tBall")
    return card(s, defs, [(0, "#ffe07a"), (1, "#e0a030")])


def card_locked():
    """An open theme the player has not reached yet: a dim card under a big padlock."""
    defs = lin("lSky", [(0, "#7d8b96"), (1, "#b7bfc4")])
    defs += lin("lockBody", [(0, "#ffe07a"), (0.5, "#f4b52c"), (1, "#c9861a")])
    s = rrect(30, 30, 640, 660, 0, "url(#lSky)")
    s += hill([(30, 520), (250, 470), (450, 530), (670, 480)], 700, "#7f8c78")
    s += hill([(30, 620), (300, 590), (670, 630)], 700, "#6e6a5e")
    shackle = "M270,380 V300 C270,240 300,210 350,210 C400,210 430,240 430,300 V380"
    s += path(shackle, stroke=INK, sw=44) + path(shackle, stroke="#b7b2a8", sw=24)
    b = rrect(230, 360, 240, 190, 36, "url(#lockBody)", INK, 7)
    s += shadow(b, 0, 10, 0.3) + b
    s += rrect(252, 376, 196, 26, 13, "#ffffff", extra=' opacity="0.4"')
    s += path("M350,440 m-22,0 a22,22 0 1,0 44,0 a22,22 0 1,0 -44,0 M342,456 L334,510 H366 L358,456 Z", "#4a2c17")
    return card(s, defs, [(0, "#c9c2b4"), (1, "#948b7a")])


def card_soon():
    """A theme still to come: a curtain over the window and a big question mark."""
    defs = lin("curtain", [(0, "#b5483a"), (1, "#7a2a22")], 0, 0, 1, 0)
    s = rrect(30, 30, 640, 660, 0, "#3d2413")
    for i in range(8):
        x = 30 + i * 80
        s += path(f"M{x},30 C{x + 20},250 {x - 10},480 {x + 10},690 L{x + 80},690 C{x + 60},480 {x + 90},250 {x + 80},30 Z",
                  "url(#curtain)", "#5e1f18", 3)
    q = "M270,300 C270,230 320,200 360,200 C410,200 440,235 440,280 C440,340 360,350 360,420 M360,500 L360,502"
    s += path(q, stroke=SHADOW, sw=60, extra=' opacity="0.35" transform="translate(0,8)"')
    s += path(q, stroke=INK, sw=60) + path(q, stroke="#ffe45c", sw=36)
    return card(s, defs, [(0, "#d8d2c4"), (1, "#a59c8a")])


def title_banner(colours, emblem):
    """The stage screen's theme title: a ribbon banner with the theme's emblem at its left end."""
    defs = lin("bannerFace", [(0, colours[0]), (1, colours[1])])
    tail = "M40,60 L120,60 L120,170 L40,170 L70,115 Z M1160,60 L1080,60 L1080,170 L1160,170 L1130,115 Z"
    body = path(tail, colours[2], INK, LINE)
    face = rrect(100, 30, 1000, 150, 40, "url(#bannerFace)", INK, 6)
    body += shadow(face, 0, 10, 0.3) + face
    body += rrect(130, 42, 940, 34, 17, "#ffffff", extra=' opacity="0.35"')
    body += circle(190, 105, 58, "#fff6dc", INK, LINE) + emblem
    return svg(1200, 200, body, defs)


def emblem_palm():
    return (path("M186,150 C184,125 188,105 194,84", stroke=INK, sw=12) + path("M186,150 C184,125 188,105 194,84", stroke="#9a6232", sw=6)
            + "".join(path(f"M194,84 Q{194 + dx},{84 + dy - 14} {194 + dx * 1.8:.0f},{84 + dy + 10}", stroke="#3f9a2a", sw=10)
                      for dx, dy in [(-26, -6), (-16, -20), (14, -20), (26, -6)]))


def emblem_tree():
    return (rrect(184, 110, 12, 42, 4, "#9a6232", INK, 3) + circle(190, 92, 32, "#5cbf3a", INK, 4)
            + ellipse(180, 80, 12, 7, "#ffffff", extra=' opacity="0.35"'))


def emblem_pyramid():
    return path("M146,144 L190,70 L234,144 Z", "#e2b466", INK, 4) + path("M190,70 L234,144 L212,144 Z", "#b98640")


def menu_background():
    """Behind the theme map and the stage screen: the morning jungle, calm and without a title."""
    W, H = 2560, 1440
    defs = lin("mSky", [(0, "#6ec3ee"), (0.6, "#bfe6f2"), (1, "#ffe3b0")])
    body = rrect(0, 0, W, H, 0, "url(#mSky)")
    body += cloud(380, 260, 1.5) + cloud(1500, 180, 1.1) + cloud(2260, 320, 1.3)
    body += hill([(-10, 1000), (420, 880), (1000, 960), (1600, 860), (2100, 950), (2570, 870)], 1450, "#9fd67a")
    body += palm(240, 1080, 320, 1.3, 10) + palm(2330, 1060, 340, 1.4, -10)
    body += hill([(-10, 1180), (640, 1120), (1280, 1160), (1920, 1110), (2570, 1170)], 1450, "#62b545")
    body += bush(150, 1200, 1.6, "#3f9a2a") + bush(2440, 1190, 1.8, "#3f9a2a")
    body += hill([(-10, 1330), (700, 1300), (1280, 1320), (1900, 1300), (2570, 1330)], 1450, "#8a5a34")
    return svg(W, H, body, defs)


def menu_sprites():
    ui = "Sprites/UI/"
    out = {
        "StageImg/StageBox": stage_button(),
        "StageImg/UnLock": stage_locked(),
        ui + "ArrowRight": arrow_button(True),
        ui + "ArrowLeft": arrow_button(False),
        ui + "BackButton": back_button(),
        ui + "LinkButton": link_button(),
        ui + "ThemeCardTemple": card_temple(),
        ui + "ThemeCardLocked": card_locked(),
        ui + "ThemeCardSoon": card_soon(),
        ui + "ThemaTitle0": title_banner(("#a6ec6e", "#4fb332", "#2e7c1c"), emblem_palm()),
        ui + "ThemaTitle1": title_banner(("#ffd06a", "#ff8d22", "#c2560c"), emblem_tree()),
        ui + "ThemaTitle2": title_banner(("#ffe07a", "#e0a030", "#a8700f"), emblem_pyramid()),
        ui + "MenuBackground": menu_background(),
    }
    for n in range(10):
        out[f"StageImg/{n}"] = number(str(n))
    for n in range(4):
        out[f"Star/{n}"] = star_row(n)
    return out


# ---------------------------------------------------------------- success window entrance

RIBBON = [(0, "#ff7a5c"), (0.5, "#e2381f"), (1, "#a8220f")]


def ribbon(open_):
    """The ribbon across the top of the success window: bunched up at first, then unrolled."""
    defs = lin("ribbonFace", RIBBON)
    if open_:
        d = "M20,40 Q550,0 1080,40 L1080,150 Q550,110 20,150 Z"
        body = path(d, SHADOW, extra=' opacity="0.3" transform="translate(0,10)"')
        body += path(d, "url(#ribbonFace)", INK, 6)
        body += path("M40,52 Q550,14 1060,52", stroke="#ffffff", sw=8, extra=' opacity="0.35"')
        body += path("M30,138 Q550,98 1070,138", stroke="#7a1a0c", sw=5, extra=' opacity="0.35"')
        return svg(1100, 170, body, defs)
    body = ""
    for i in range(6):
        x = 820 + i * 40
        d = f"M{x},30 L{x + 60},40 L{x + 60},150 L{x},140 Z"
        body += path(d, "url(#ribbonFace)", INK, 5)
        body += path(f"M{x + 8},44 L{x + 52},50", stroke="#ffffff", sw=6, extra=' opacity="0.35"')
    return svg(1100, 170, body, defs)


def ribbon_end(right):
    """A forked ribbon tail that hangs behind the strip's end."""
    defs = lin("ribbonEnd", RIBBON)
    d = "M10,20 L190,20 L190,150 L100,110 L10,150 Z" if not right else "M10,20 L190,20 L190,150 L100,110 L10,150 Z"
    body = path(d, "#7a1a0c", extra=' opacity="0.5" transform="translate(0,8)"')
    body += path(d, "url(#ribbonEnd)", INK, 6)
    body += path("M24,36 H176", stroke="#ffffff", sw=6, extra=' opacity="0.3"')
    return svg(200, 170, body, defs)


def sparkle():
    defs = rad("sparkGlow", [(0, "#fffbe0", 0.9), (1, "#fff3a0", 0)])
    body = circle(130, 130, 120, "url(#sparkGlow)")
    body += path(sparkle_d(130, 130, 118, 16), "#fffbe0", "#ffb02a", 4)
    body += path(sparkle_d(130, 130, 60, 8), "#ffffff", extra=' transform="rotate(45 130 130)" opacity="0.9"')
    return svg(260, 260, body, defs)


def star_shine():
    """The gleam that sweeps across a won star."""
    defs = rad("shine", [(0, "#ffffff", 0.95), (0.5, "#ffffff", 0.5), (1, "#ffffff", 0)])
    body = ellipse(40, 40, 38, 14, "url(#shine)", extra=' transform="rotate(-45 40 40)"')
    body += path(sparkle_d(40, 40, 16, 3), "#ffffff", extra=' opacity="0.9"')
    return svg(80, 80, body, defs)


def window_glow():
    defs = rad("glow", [(0, "#fff6c0", 0.85), (0.55, "#ffe27a", 0.35), (1, "#ffd24a", 0)])
    body = ellipse(950, 650, 940, 640, "url(#glow)")
    for a in range(0, 360, 30):
        x = 950 + 900 * math.cos(math.radians(a))
        y = 650 + 620 * math.sin(math.radians(a))
        body += path(f"M950,650 L{x:.0f},{y:.0f}", stroke="#fff3a0", sw=60, extra=' opacity="0.18"')
    return svg(1900, 1300, body, defs)


def success_sprites():
    ui = "Sprites/UI/"
    out = {
        ui + "RibbonFolded": ribbon(False),
        ui + "RibbonOpen": ribbon(True),
        ui + "RibbonEnd": ribbon_end(False),
        ui + "Sparkle": sparkle(),
        ui + "StarShine": star_shine(),
        ui + "WindowGlow": window_glow(),
    }
    for n in (1, 3, 5):
        out[f"ScoreNumber/{n}"] = number(str(n))
    return out


# ---------------------------------------------------------------- option menu and pause window icons

GREEN_FACE = ("#8de05a", "#3f9a2a", "#2d7a1d")
BLUE_FACE = ("#8fd6f0", "#3f9fd6", "#1f6ea8")


def stroked(d, width=22, face=CREAM, shadow_=True):
    out = path(d, stroke=SHADOW, sw=width + 2, extra=' opacity="0.3" transform="translate(0,4)"') if shadow_ else ""
    return out + path(d, stroke=INK, sw=width) + path(d, stroke=face, sw=width - 10)


def off_slash():
    return stroked("M44,116 L116,44", 22, "#ff6a4a")


def icon_music(on):
    inner = stroked("M66,108 L66,50 L112,40 L112,98", 16)
    inner += circle(56, 108, 15, CREAM, INK, LINE) + circle(102, 98, 15, CREAM, INK, LINE)
    if not on:
        inner += off_slash()
    return round_button(160, 4, GREEN_FACE if on else BUTTONS["Grey"], inner, "musicFace")


def icon_sound(on):
    inner = path("M44,64 L64,64 L90,42 L90,114 L64,92 L44,92 Z", CREAM, INK, LINE)
    if on:
        inner += stroked("M102,62 Q114,78 102,94", 12) + stroked("M112,50 Q134,78 112,106", 12)
    else:
        inner += off_slash()
    return round_button(160, 4, GREEN_FACE if on else BUTTONS["Grey"], inner, "soundFace")


def cloud_shape():
    return ("M46,104 C30,104 26,82 42,76 C40,58 60,50 72,60 C78,44 106,44 110,64 "
            "C128,62 134,86 118,96 C118,102 112,104 106,104 Z")


def icon_cloud(up):
    inner = path(cloud_shape(), "#ffffff", INK, LINE)
    arrow = "M80,96 L80,66 M68,78 L80,66 L92,78" if up else "M80,62 L80,92 M68,80 L80,92 L92,80"
    inner += path(arrow, stroke="#1f6ea8", sw=8)
    return round_button(160, 4, BLUE_FACE, inner, "cloudFace")


def option_button():
    teeth = ""
    for a in range(0, 360, 45):
        x, y = 80 + 34 * math.cos(math.radians(a)), 76 + 34 * math.sin(math.radians(a))
        teeth += circle(round(x, 1), round(y, 1), 11, CREAM, INK, 4)
    inner = teeth + circle(80, 76, 32, CREAM, INK, LINE) + circle(80, 76, 12, "#8a5a34", INK, 4)
    return round_button(160, 4, ("#ffd06a", "#ff8d22", "#c2560c"), inner, "gearFace")


def icon_settings():
    """Three sliders: the settings window."""
    inner = ""
    for y, knob in ((54, 62), (80, 100), (106, 76)):
        inner += stroked(f"M46,{y} L114,{y}", 12)
        inner += circle(knob, y, 11, "#ffd06a", INK, 4)
    return round_button(160, 4, GREEN_FACE, inner, "settingsFace")


def icon_leaderboard():
    """A cup on a podium: the leaderboard."""
    inner = path("M56,112 L104,112 L104,122 L56,122 Z", "#ffd06a", INK, 4)
    inner += path("M72,112 L74,96 L86,96 L88,112 Z", "#ffb43a", INK, 4)
    inner += path("M54,44 L106,44 C106,76 94,92 80,94 C66,92 54,76 54,44 Z", "#ffd06a", INK, LINE)
    inner += stroked("M54,54 C36,54 40,76 58,78", 8, "#ffd06a", False)
    inner += stroked("M106,54 C124,54 120,76 102,78", 8, "#ffd06a", False)
    inner += path("M66,52 C66,66 70,76 76,82", stroke="#ffffff", sw=5, extra=' opacity="0.7"')
    return round_button(160, 4, BLUE_FACE, inner, "boardFace")


def option_panel():
    """The board the option buttons hang on when the menu slides out."""
    defs = lin("boardWood", WOOD)
    b = rrect(10, 10, 240, 990, 50, "url(#boardWood)", INK, 6)
    body = shadow(b, 0, 14, 0.3) + b
    body += rrect(24, 18, 212, 20, 10, "#ffffff", extra=' opacity="0.25"')
    body += wood_grain(30, 40, 200, 950, 10, 4)
    return svg(260, 1020, body, defs)


def option_sprites():
    ui = "Sprites/UI/"
    return {
        ui + "IconMusicOn": icon_music(True),
        ui + "IconMusicOff": icon_music(False),
        ui + "IconSoundOn": icon_sound(True),
        ui + "IconSoundOff": icon_sound(False),
        ui + "IconCloudSave": icon_cloud(True),
        ui + "IconCloudLoad": icon_cloud(False),
        ui + "IconSettings": icon_settings(),
        ui + "IconLeaderboard": icon_leaderboard(),
        ui + "OptionButton": option_button(),
        ui + "OptionPanel": option_panel(),
    }


# ---------------------------------------------------------------- main

def sprites():
    ui = "Sprites/UI/"
    out = {
        ui + "AngleArrow": angle_arrow(),
        ui + "PowerBar": power_bar(False),
        ui + "PowerBarFull": power_bar(True),
        ui + "PowerBarBack": power_bar_back(),
        ui + "TouchCircle": touch_circle(),
        ui + "TouchCenter": touch_center(),
        ui + "BallIcon": ball_icon(),
        ui + "PauseButton": pause_button(),
        ui + "GoldIcon": gold_icon(),
        ui + "GoldPanel": gold_panel(),
        ui + "WindowPanel": window_panel(),
        ui + "ButtonGreen": wide_button("Green"),
        ui + "ButtonOrange": wide_button("Orange"),
        ui + "ButtonGrey": wide_button("Grey"),
        ui + "StarFull": star(True),
        ui + "StarEmpty": star(False),
        ui + "Lock": lock(),
        ui + "CloseButton": close_button(),
        ui + "StageButton": stage_button(),
        ui + "ThemeCardJungle": card_jungle(),
        ui + "ThemeCardPark": card_park(),
        ui + "ItemButton": item_button(),
        ui + "ItemDrawer": item_drawer(),
        ui + "ItemDrawerIcon": item_drawer_icon(),
        ui + "ItemShopIcon": item_shop_icon(),
        ui + "BuffTrajectory": buff_trajectory(),
        "Sprites/Effect/TrailDot": trail_dot(),
        ui + "BuffProtractor": buff_protractor(),
        ui + "BuffMultipleMissiles": buff_multiple(),
        ui + "BuffHomingMissile": buff_homing(),
        ui + "LoadingBackground": loading_background(),
    }
    for n in range(16):
        out[f"BallCount/{n}"] = number(str(n))
    out.update(menu_sprites())
    out.update(success_sprites())
    out.update(option_sprites())
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    for name, text in sprites().items():
        target = os.path.join(root, name + ".svg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(sprites())} sprites under {root}")


if __name__ == "__main__":
    main()
