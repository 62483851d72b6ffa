#!/usr/bin/env python3
"""Marked copies of the dangerous obstacles' art, for players who cannot tell them apart by colour.

The angry jelly (pops the ball) and the unpleasant jelly (only bounces it) differ mostly in red
against green; thorns, spiders and the hunting flower sit on green and brown backgrounds. With the
"hazard shapes" option on, the game draws <sprite>-marked instead of <sprite> wherever one exists:
the same picture with a black-and-white warning sign (a triangle with "!") and, on the jelly, a
row of teeth along its back. Both read by shape and brightness alone.

Run after the sprite scripts (it reads their output): python3 scripts/make-hazard-marks.py
"""
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sprites")
THEMES = ["Stage0", "Stage1", "Stage2"]
# Everything that ends a ball's flight when touched.
HAZARDS = ["Thorn", "AngryJelly", "Spider0", "Spider1", "FlowerHunter0", "FlowerHunter1", "FlowerHunter2"]
INK = "#1a1a1a"


def warning_sign(w, h):
    """A warning triangle in the top right corner, sized to the picture."""
    s = max(30.0, min(90.0, 0.62 * min(w, h)))
    right = w - 3.0
    top = 3.0
    ax, ay = right - s / 2, top                # apex
    bl, br, by = right - s, right, top + s * 0.87
    tri = f"M{ax:.1f},{ay:.1f} L{br:.1f},{by:.1f} L{bl:.1f},{by:.1f} Z"
    lw = max(3.0, s * 0.11)
    out = f'<path d="{tri}" fill="#ffffff" stroke="{INK}" stroke-width="{lw:.1f}" stroke-linejoin="round"/>\n'
    # the "!" : a bar and a dot
    bar_top = ay + s * 0.3
    bar_bottom = ay + s * 0.6
    out += (f'<line x1="{ax:.1f}" y1="{bar_top:.1f}" x2="{ax:.1f}" y2="{bar_bottom:.1f}" stroke="{INK}" '
            f'stroke-width="{s * 0.12:.1f}" stroke-linecap="round"/>\n')
    out += f'<circle cx="{ax:.1f}" cy="{ay + s * 0.73:.1f}" r="{s * 0.065:.1f}" fill="{INK}"/>\n'
    return out


def jelly_teeth(w, h):
    """White teeth with black rims along the jelly's back: an angry jelly bites, a sour one does not."""
    out = ""
    n = 4
    left, right = w * 0.12, w * 0.64  # clear of the warning sign
    for i in range(n):
        t = (i + 0.5) / n
        x = left + (right - left) * t
        # the dome's top runs about 14 % down at the middle and lower towards the sides
        u = (x / w) * 2 - 1
        y = h * (0.15 + 0.32 * u * u)
        tw = (right - left) / n * 0.8
        out += (f'<path d="M{x - tw / 2:.1f},{y + 4:.1f} L{x:.1f},{y - tw * 0.9:.1f} L{x + tw / 2:.1f},{y + 4:.1f} Z" '
                f'fill="#ffffff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    return out


def mark(path):
    text = open(path).read()
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', text)
    w, h = float(m.group(1)), float(m.group(2))
    extra = ""
    if os.path.basename(path).startswith("AngryJelly"):
        extra += jelly_teeth(w, h)
    extra += warning_sign(w, h)
    return text.replace("</svg>", extra + "</svg>")


def main():
    made = 0
    for theme in THEMES:
        for name in HAZARDS:
            src = os.path.join(ROOT, theme, name + ".svg")
            if not os.path.exists(src):
                continue
            with open(os.path.join(ROOT, theme, name + "-marked.svg"), "w") as f:
                f.write(mark(src))
            made += 1
    print(f"{made} marked hazard sprites")


if __name__ == "__main__":
    main()
