#!/usr/bin/env python3
"""Draws the missiles' sprites and the buff shop's own pieces as SVG files under content/.

The homing missile is drawn pointing up (the game turns it along its path), 0.56 x 1.1 world
units; its smoke puffs and the sparks behind the split copies are small round sprites that the
trails fade. The shop's pack bar is drawn white so that the game can tint it per buff; its outline
is the highlight of the chosen pack.

Standard library only; running it again writes the same files byte for byte.
Usage: scripts/make-missile-art.py [content folder]
"""

import os
import sys

INK = "#3b2314"
SHADOW = "#2a160a"


def svg(w, h, body, defs=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if defs:
        head += f"<defs>\n{defs}</defs>\n"
    return head + body + "</svg>\n"


def lin(gid, stops, horizontal=False):
    x2, y2 = ("100%", "0%") if horizontal else ("0%", "100%")
    s = "".join(f'  <stop offset="{o}" stop-color="{c}"/>\n' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">\n{s}</linearGradient>\n'


def rad(gid, stops, cx="40%", cy="38%", r="65%"):
    s = "".join(f'  <stop offset="{o}" stop-color="{c}"/>\n' for o, c in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">\n{s}</radialGradient>\n'


def homing_missile():
    # Nose at the top, fins at the bottom, a flame below them.
    defs = (lin("body", [(0, "#fff3e0"), (0.35, "#ffffff"), (1, "#c9b8a8")], horizontal=True)
            + lin("nose", [(0, "#ff7a4a"), (0.45, "#ff4d2e"), (1, "#b8231a")], horizontal=True)
            + lin("fin", [(0, "#ff6a3c"), (1, "#b8231a")])
            + rad("flame", [(0, "#fffbe0"), (0.45, "#ffd23a"), (1, "#ff7a1a")], cx="50%", cy="25%", r="75%"))
    body = (
        # the flame, behind everything
        '<path d="M20 86 Q28 112 28 112 Q32 100 36 86 Z" fill="url(#flame)" stroke="#e0601a" stroke-width="2"/>\n'
        # shadow
        f'<path d="M31 8 Q46 26 45 52 L45 84 L19 84 L19 52 Q18 26 31 8 Z" fill="{SHADOW}" opacity="0.25"/>\n'
        # fins
        f'<path d="M18 60 L6 80 L6 90 L19 82 Z" fill="url(#fin)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
        f'<path d="M38 60 L50 80 L50 90 L37 82 Z" fill="url(#fin)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
        # body
        f'<path d="M28 6 Q42 22 41 48 L41 84 L15 84 L15 48 Q14 22 28 6 Z" fill="url(#body)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
        # nose cone
        f'<path d="M28 6 Q38 16 40 32 L16 32 Q18 16 28 6 Z" fill="url(#nose)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
        # window
        f'<circle cx="28" cy="48" r="7" fill="#6fd3ff" stroke="{INK}" stroke-width="3"/>\n'
        '<ellipse cx="25.5" cy="45.5" rx="2.5" ry="1.8" fill="#ffffff" opacity="0.9"/>\n'
        # band and the middle fin seen edge-on
        f'<rect x="15" y="66" width="26" height="6" fill="#ff4d2e" stroke="{INK}" stroke-width="2"/>\n'
        f'<rect x="26" y="72" width="4" height="16" rx="2" fill="#b8231a" stroke="{INK}" stroke-width="2"/>\n'
        '<path d="M20 22 Q19 40 19 60" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.7" stroke-linecap="round"/>\n'
    )
    return svg(56, 116, body, defs)


def smoke_puff():
    defs = rad("puff", [(0, "#ffffff"), (0.6, "#efe8e0"), (1, "#bdb2a6")])
    body = ('<circle cx="20" cy="21" r="15" fill="#5a4a3c" opacity="0.18"/>\n'
            '<circle cx="20" cy="19" r="15" fill="url(#puff)"/>\n'
            '<circle cx="14" cy="14" r="5" fill="#ffffff" opacity="0.7"/>\n')
    return svg(40, 40, body, defs)


def spark():
    defs = rad("spark", [(0, "#ffffff"), (0.4, "#fff2a0"), (1, "#ff9a2e")], cx="50%", cy="50%", r="55%")
    body = ('<path d="M14 1 L17 11 L27 14 L17 17 L14 27 L11 17 L1 14 L11 11 Z" fill="url(#spark)" '
            'stroke="#e0701a" stroke-width="1.5" stroke-linejoin="round"/>\n'
            '<circle cx="14" cy="14" r="3.5" fill="#ffffff"/>\n')
    return svg(28, 28, body, defs)


def pack_bar():
    # White, tinted by the game per buff; a darker lower half gives it depth under any tint.
    defs = lin("bar", [(0, "#ffffff"), (0.5, "#f4f4f4"), (0.52, "#d8d8d8"), (1, "#c4c4c4")])
    body = (f'<rect x="4" y="8" width="392" height="72" rx="30" fill="{SHADOW}" opacity="0.25"/>\n'
            f'<rect x="4" y="4" width="392" height="72" rx="30" fill="url(#bar)" stroke="{INK}" stroke-width="5"/>\n'
            '<rect x="24" y="14" width="300" height="12" rx="6" fill="#ffffff" opacity="0.8"/>\n')
    return svg(400, 84, body, defs)


def pack_outline():
    # The chosen pack: a thick golden frame with a glow, open in the middle.
    body = ('<rect x="6" y="6" width="348" height="348" rx="46" fill="none" stroke="#fff3a0" '
            'stroke-width="12" opacity="0.6"/>\n'
            f'<rect x="12" y="12" width="336" height="336" rx="40" fill="none" stroke="#ffc21a" stroke-width="10"/>\n'
            f'<rect x="18" y="18" width="324" height="324" rx="34" fill="none" stroke="{INK}" stroke-width="3"/>\n')
    return svg(360, 360, body)


SPRITES = {
    "Sprites/Effect/HomingMissile": homing_missile,
    "Sprites/Effect/MissileSmoke": smoke_puff,
    "Sprites/Effect/MissileSpark": spark,
    "Sprites/UI/ShopPackBar": pack_bar,
    "Sprites/UI/ShopPackOutline": pack_outline,
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    for name, make in SPRITES.items():
        path = os.path.join(root, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(make())
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
