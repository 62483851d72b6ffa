#!/usr/bin/env python3
"""Writes the desktop icon, packaging/tumbleshot.svg (256 x 256), in the sprites' style: the green
launcher tilted up on a sky disc, firing the orange ball along a dotted arc. Run from the repository
root; the build renders the hicolor PNG sizes from it."""
import svgkit
from svgkit import rgrad, vgrad

INK = "#3b2414"
SW = 8

defs = (vgrad("sky", "#8fd3ff", "#e9f7ff") + vgrad("metal", "#8fbf5a", "#5a8a2e")
        + rgrad("ball", "#ff9a6b", "#d9432b"))
body = (
    # Sky disc with a grass hill: the icon reads as a round badge at 16 px as well as at 256.
    f'<circle cx="128" cy="128" r="118" fill="url(#sky)" stroke="{INK}" stroke-width="{SW}"/>\n'
    f'<path d="M14 160 Q80 128 150 150 T242 146 A118 118 0 0 1 14 160 Z" fill="#7cc04a" '
    f'stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    # The flight arc the ball came along.
    f'<path d="M150 90 Q160 72 170 66" fill="none" stroke="#ffffff" stroke-width="7" '
    f'stroke-linecap="round" stroke-dasharray="2 16" opacity="0.9"/>\n'
    # Launcher: barrel tilted 35 degrees up to the right, on its base, inside the disc.
    f'<g transform="translate(22 -10)"><g transform="rotate(35 84 178)">'
    f'<rect x="66" y="92" width="36" height="92" rx="8" fill="url(#metal)" stroke="{INK}" stroke-width="{SW}"/>'
    f'<rect x="60" y="84" width="48" height="22" rx="7" fill="#d9a066" stroke="{INK}" stroke-width="{SW}"/>'
    f'<rect x="76" y="114" width="7" height="56" rx="3.5" fill="#ffffff" opacity="0.35"/></g>\n'
    f'<path d="M40 214 L52 170 Q84 150 116 170 L128 214 Z" fill="url(#metal)" stroke="{INK}" '
    f'stroke-width="{SW}" stroke-linejoin="round"/>\n'
    f'<rect x="34" y="204" width="100" height="16" rx="6" fill="#d9a066" stroke="{INK}" stroke-width="{SW}"/></g>\n'
    # The ball, with the highlight every round sprite has.
    f'<circle cx="194" cy="62" r="30" fill="url(#ball)" stroke="{INK}" stroke-width="{SW}"/>\n'
    f'<ellipse cx="184" cy="50" rx="10" ry="6" fill="#ffffff" opacity="0.55"/>\n'
)
svgkit.write("tumbleshot", 256, 256, body, defs, out="packaging")
