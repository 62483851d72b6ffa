#!/usr/bin/env python3
"""Writes the sprites of the moving and rotating pieces (100 px per world unit) into content/.
Run from the repository root. Same palette and outlines as scripts/make-sprites.py."""
import math
import os

from svgkit import write, vgrad, hgrad, rgrad

OUT = "content"
INK = "#3b2414"
SW = 5










def bolt(x, y, r=6):
    return (f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="#c9ccd1" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="{x - r * 0.3:.1f}" cy="{y - r * 0.3:.1f}" r="{r * 0.35:.1f}" fill="#ffffff" opacity="0.7"/>\n')


# ---------------------------------------------------------------- moving floor: 3 x 0.6 planks
def platform(path, c):
    w, h = 300, 60
    body = f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="10" fill="url(#f)" stroke="{INK}" stroke-width="{SW}"/>\n'
    for x in range(75, w - 20, 75):
        body += f'<line x1="{x}" y1="6" x2="{x}" y2="{h-6}" stroke="{INK}" stroke-width="3" opacity="0.45"/>\n'
    for x0 in range(0, w - 20, 75):
        body += (f'<path d="M{x0 + 14} 22 Q{x0 + 37} 17 {x0 + 60} 23" fill="none" stroke="{INK}" '
                 f'stroke-width="2" opacity="0.25"/>\n')
    body += f'<rect x="10" y="8" width="{w-20}" height="7" rx="3" fill="#ffffff" opacity="0.28"/>\n'
    body += f'<rect x="3" y="{h-16}" width="{w-6}" height="13" rx="6" fill="{c["trim"]}" stroke="{INK}" stroke-width="3"/>\n'
    for x in (22, w - 22):
        body += bolt(x, 30)
    write(path, w, h, body, vgrad("f", c["plank"], c["plank_dark"]))


# ---------------------------------------------------------------- windmill: four blades, 3.4 across
def windmill(path, blade, blade_dark, sail, hub):
    s = 340
    c = s / 2
    defs = vgrad("b", blade, blade_dark) + rgrad("h", "#fff3c4", hub)
    body = ""
    for k in range(4):
        a = 90 * k
        # One blade along +x, turned into place: a spar with a slatted sail.
        body += (f'<g transform="rotate({a} {c} {c})">'
                 f'<rect x="{c + 20}" y="{c - 8}" width="140" height="16" rx="6" fill="url(#b)" stroke="{INK}" stroke-width="4"/>'
                 f'<path d="M{c + 40} {c - 8} L{c + 160} {c - 8} L{c + 160} {c - 20} Q{c + 100} {c - 26} {c + 40} {c - 17} Z" '
                 f'fill="{sail}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
        for x in range(60, 160, 25):
            body += f'<line x1="{c + x}" y1="{c - 8}" x2="{c + x}" y2="{c - 21}" stroke="{INK}" stroke-width="2" opacity="0.4"/>'
        body += f'<line x1="{c + 24}" y1="{c - 3}" x2="{c + 150}" y2="{c - 3}" stroke="#ffffff" stroke-width="3" opacity="0.35"/></g>\n'
    body += (f'<circle cx="{c}" cy="{c}" r="30" fill="url(#h)" stroke="{INK}" stroke-width="{SW}"/>\n'
             f'<circle cx="{c}" cy="{c}" r="10" fill="{blade_dark}" stroke="{INK}" stroke-width="3"/>\n'
             f'<ellipse cx="{c - 10}" cy="{c - 12}" rx="9" ry="5" fill="#ffffff" opacity="0.55"/>\n')
    write(path, s, s, body, defs)


# ---------------------------------------------------------------- rotating block: 2.4 x 0.6 bar
def block(path, top, bottom, band):
    w, h = 240, 60
    body = f'<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="10" fill="url(#f)" stroke="{INK}" stroke-width="{SW}"/>\n'
    for x in (40, w - 40):
        body += f'<rect x="{x - 8}" y="4" width="16" height="{h-8}" fill="{band}" stroke="{INK}" stroke-width="3"/>\n'
    body += f'<rect x="12" y="9" width="{w-24}" height="7" rx="3" fill="#ffffff" opacity="0.3"/>\n'
    body += f'<circle cx="{w/2}" cy="{h/2}" r="15" fill="{band}" stroke="{INK}" stroke-width="4"/>\n' + bolt(w / 2, h / 2, 7)
    write(path, w, h, body, vgrad("f", top, bottom))


# ---------------------------------------------------------------- door: a panel spinning about its upright
DOOR_W, DOOR_H = 140, 250
# Visible widths of the panel for the frames, edge-on (open) to face-on (shut); pixels.
DOOR_FRAMES = [30, 60, 95, 120]


def door(path, width, wood, wood_dark, frame):
    w, h = DOOR_W, DOOR_H
    x0 = (w - width) / 2
    defs = hgrad("d", wood, wood_dark)
    body = f'<rect x="{x0:.1f}" y="5" width="{width}" height="{h-10}" rx="{min(10, width / 4):.1f}" fill="url(#d)" stroke="{INK}" stroke-width="{SW}"/>\n'
    if width >= 60:
        for y in (30, h - 70):
            body += (f'<rect x="{x0 + width * 0.18:.1f}" y="{y}" width="{width * 0.64:.1f}" height="40" rx="4" '
                     f'fill="none" stroke="{INK}" stroke-width="3" opacity="0.45"/>\n')
    for y in (22, h - 22):
        body += f'<rect x="{x0 - 3:.1f}" y="{y - 6}" width="{width + 6}" height="12" rx="4" fill="{frame}" stroke="{INK}" stroke-width="3"/>\n'
    body += f'<rect x="{x0 + width * 0.12:.1f}" y="12" width="{max(3, width * 0.12):.1f}" height="{h-24}" rx="2" fill="#ffffff" opacity="0.3"/>\n'
    # The upright it spins on.
    body += f'<line x1="{w/2}" y1="2" x2="{w/2}" y2="{h-2}" stroke="{INK}" stroke-width="4" opacity="0.55"/>\n'
    write(path, w, h, body, defs)


THEMES = {
    0: dict(plank="#c98a4b", plank_dark="#7a4a22", trim="#6fbf3a", blade="#b07a45", blade_dark="#6e4522",
            sail="#f3e3bf", hub="#e0a040", stone="#a7a094", stone_dark="#6b655b", band="#5a6b3a",
            door="#c98a4b", door_dark="#7a4a22", frame="#5a6b3a"),  # jungle
    1: dict(plank="#d9a066", plank_dark="#9c6a3a", trim="#4a7fb5", blade="#e8e2d4", blade_dark="#9c8266",
            sail="#e8412c", hub="#ffd54f", stone="#c9ccd1", stone_dark="#6f747c", band="#4a7fb5",
            door="#8fd16a", door_dark="#4f8a34", frame="#4a7fb5"),  # park
    2: dict(plank="#c98a4b", plank_dark="#7a4a22", trim="#2f6f8f", blade="#e3c78e", blade_dark="#a98548",
            sail="#2f6f8f", hub="#e3b341", stone="#e3c78e", stone_dark="#a98548", band="#2f6f8f",
            door="#b5653a", door_dark="#6e3a1e", frame="#2f6f8f"),  # tomb
}
for t, c in THEMES.items():
    platform(f"Sprites/Stage{t}/MovingfloorObject", c)
    windmill(f"Sprites/Stage{t}/WindmillObject", c["blade"], c["blade_dark"], c["sail"], c["hub"])
    windmill(f"Sprites/Stage{t}/PhysicsWindmillObject", c["stone"], c["stone_dark"], "#ffd54f", "#e8412c")
    block(f"Sprites/Stage{t}/RotationObject", c["stone"], c["stone_dark"], c["band"])
    for i, width in enumerate(DOOR_FRAMES):
        door(f"Sprites/Stage{t}/RotationWall{i}", width, c["door"], c["door_dark"], c["frame"])
