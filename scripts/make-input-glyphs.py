#!/usr/bin/env python3
"""Draws the key and controller glyphs of the on-screen control hints (content/Sprites/UI/Glyph).

Keycaps are blank: the game writes the key's name on them. Pad face buttons come in two styles,
letters and shapes, after how the connected pad labels them; the renderer draws no text, so the
letters are strokes."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import svgkit  # noqa: E402

INK = "#3b2314"
SHADOW = '<circle cx="48" cy="52" r="42" fill="#2a160a" opacity="0.35"/>'


def keycap(w):
    h = 96
    return (f'<rect x="4" y="10" width="{w - 8}" height="{h - 12}" rx="16" fill="#2a160a" opacity="0.35"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="16" fill="url(#cap)" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="14" y="12" width="{w - 28}" height="{h - 40}" rx="10" fill="#ffffff" opacity="0.35"/>')


def face(colour, rim):
    return (SHADOW +
            f'<circle cx="48" cy="46" r="42" fill="{colour}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="48" cy="46" r="34" fill="none" stroke="{rim}" stroke-width="4" opacity="0.6"/>'
            '<ellipse cx="48" cy="26" rx="24" ry="11" fill="#ffffff" opacity="0.3"/>')


def stroke(d, width=11, colour="#fff6dc"):
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 7}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')


LETTER_A = "M32,66 L48,24 L64,66 M38,52 H58"
LETTER_B = "M36,24 V68 M36,24 H52 Q64,24 64,35 Q64,46 52,46 H36 M52,46 Q66,46 66,57 Q66,68 52,68 H36"
CROSS = "M34,32 L62,60 M62,32 L34,60"


def dpad():
    arm = "#6d6a64"
    lit = "#ffd640"
    plus = "M36,6 H60 V34 H88 V58 H60 V86 H36 V58 H8 V34 H36 Z"
    body = f'<path d="{plus}" fill="#2a160a" opacity="0.35" transform="translate(0,5)"/>'
    body += f'<path d="M36,6 H60 V34 H88 V58 H60 V86 H36 V58 H8 V34 H36 Z" fill="{arm}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    # Up and down lit: the arms that aim.
    body += f'<path d="M48,12 L58,28 H38 Z" fill="{lit}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    body += f'<path d="M48,80 L58,64 H38 Z" fill="{lit}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    body += '<circle cx="48" cy="46" r="7" fill="#4a4741"/>'
    return body


def start():
    body = '<rect x="8" y="26" width="80" height="46" rx="23" fill="#2a160a" opacity="0.35"/>'
    body += f'<rect x="8" y="20" width="80" height="46" rx="23" fill="#6d6a64" stroke="{INK}" stroke-width="5"/>'
    for y in (33, 43, 53):
        body += f'<path d="M34,{y} H62" stroke="#fff6dc" stroke-width="5" stroke-linecap="round"/>'
    return body


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    cap = svgkit.vgrad("cap", "#fbf6ea", "#cfc6b2")
    svgkit.write("Sprites/UI/Glyph/KeyCap", 96, 96, keycap(96), cap, out)
    svgkit.write("Sprites/UI/Glyph/KeyCapWide", 168, 96, keycap(168), cap, out)
    svgkit.write("Sprites/UI/Glyph/PadSouthLetter", 96, 96, face("#4fb332", "#2f7d1c") + stroke(LETTER_A), "", out)
    svgkit.write("Sprites/UI/Glyph/PadEastLetter", 96, 96, face("#e2381f", "#a8220f") + stroke(LETTER_B), "", out)
    svgkit.write("Sprites/UI/Glyph/PadSouthShape", 96, 96,
                 face("#4a4741", "#2c2a26") + stroke(CROSS, 9, "#7fb2ff"), "", out)
    svgkit.write("Sprites/UI/Glyph/PadEastShape", 96, 96,
                 face("#4a4741", "#2c2a26") +
                 '<circle cx="48" cy="46" r="16" fill="none" stroke="#3b2314" stroke-width="16"/>'
                 '<circle cx="48" cy="46" r="16" fill="none" stroke="#ff7a6a" stroke-width="9"/>', "", out)
    svgkit.write("Sprites/UI/Glyph/PadDpad", 96, 96, dpad(), "", out)
    svgkit.write("Sprites/UI/Glyph/PadStart", 96, 96, start(), "", out)
    print("wrote the input glyphs")


if __name__ == "__main__":
    main()
