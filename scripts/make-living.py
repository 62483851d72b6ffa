#!/usr/bin/env python3
"""Writes the living obstacles of themes 1 and 2: the hunting flower, spiders and their webs, the
spider on a moving floor, bats with and without a web, the banana monkey, the cat statue, the candy
cloud, the moving candy dropper, their projectiles and candies. Sprites go to content/Sprites/Stage<T>/,
templates to content/<T>Stage/Object/ (projectiles to content/<T>Stage/Projectile/), animation
controllers to content/Animations/. Run from the repository root. Same look as the other sprite
scripts: 100 px per world unit, dark brown outlines, soft gradients."""
import json
import math
import os

from svgkit import write, vgrad, rgrad

OUT = "content"
INK = "#3b2314"
SW = 5

# Each theme's colours for the same pieces: the park is bright and grassy, the tomb dusky and sandy.
PALETTES = {
    1: dict(petal="#ff7eb6", petal_dark="#c2457e", mouth="#7a1f3d", stem="#4fae3f", leaf="#6cc35a",
            spider="#3d3450", spider_hi="#6a5d86", web="#ffffff", monkey="#a8703f", monkey_face="#f2cf9f",
            cloud="#ffe3f1", cloud_dark="#f5a9cf", plank_top="#d8c3a5", plank_bottom="#9c8266",
            bat="#6d5a7a", bat_body="#e9dcc0", statue="#d9c08a", statue_dark="#9c7d45", gem="#3fb6c9"),
    2: dict(petal="#ffb347", petal_dark="#c06a1a", mouth="#5e1f0c", stem="#7a9a3a", leaf="#9ab84e",
            spider="#2b2233", spider_hi="#5a4a6e", web="#f3ead8", monkey="#8a5a32", monkey_face="#e8c08a",
            cloud="#f6e7c8", cloud_dark="#d9b57a", plank_top="#e2c48e", plank_bottom="#a3773f",
            bat="#4a3a5c", bat_body="#e9dcc0", statue="#e3c777", statue_dark="#9a7a2e", gem="#2f8fd1"),
}

sizes = []


def svg(path, w, h, body, defs=""):
    write(path, w, h, body, defs, OUT)
    sizes.append((path, w, h))


def sprite(path, order, layer="Object", **extra):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayer": layer, "order": order}
    c.update(extra)
    return c


def template(path, root):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(root, f, indent=2)
        f.write("\n")


def shine(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="0.45"/>\n'


def state(name, length, frames, loop=True, events=None):
    clip = {"length": length, "loop": loop, "sprite": [{"time": t, "value": v} for t, v in frames]}
    if events:
        clip["events"] = [{"time": t, "operation": op} for t, op in events]
    return {"name": name, "clip": clip}


# ---------------------------------------------------------------- hunting flower
def flower(t, c):
    folder = f"Stage{t}"
    # Head 160 x 160, centred on the node: petals round a face whose mouth is shut, open or chewing.
    for frame, mouth in enumerate(("shut", "open", "chew")):
        body = ""
        for i in range(8):
            a = i * math.pi / 4
            x, y = 80 + 52 * math.cos(a), 80 + 52 * math.sin(a)
            body += (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="30" ry="20" transform="rotate({math.degrees(a):.0f} {x:.1f} {y:.1f})" '
                     f'fill="url(#p)" stroke="{INK}" stroke-width="4"/>\n')
        body += f'<circle cx="80" cy="80" r="44" fill="#ffe07a" stroke="{INK}" stroke-width="{SW}"/>\n'
        if mouth == "shut":
            body += f'<path d="M56 88 Q80 100 104 88" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
            body += f'<circle cx="64" cy="68" r="5" fill="{INK}"/><circle cx="96" cy="68" r="5" fill="{INK}"/>\n'
        elif mouth == "open":
            body += f'<ellipse cx="80" cy="90" rx="28" ry="24" fill="{c["mouth"]}" stroke="{INK}" stroke-width="4"/>\n'
            for x in (62, 74, 86, 98):
                body += f'<polygon points="{x-5},70 {x},80 {x+5},70" fill="#ffffff" stroke="{INK}" stroke-width="2"/>\n'
            body += f'<circle cx="62" cy="58" r="5" fill="{INK}"/><circle cx="98" cy="58" r="5" fill="{INK}"/>\n'
        else:
            body += f'<ellipse cx="80" cy="90" rx="24" ry="10" fill="{c["mouth"]}" stroke="{INK}" stroke-width="4"/>\n'
            body += (f'<path d="M58 64 l10 6 M102 64 l-10 6" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
                     f'<circle cx="80" cy="118" r="6" fill="#ffffff" opacity="0.6"/>\n')
        body += shine(66, 56, 12, 6)
        svg(f"Sprites/{folder}/FlowerHunter{frame}", 160, 160, body, vgrad("p", c["petal"], c["petal_dark"]))
    stem = (f'<path d="M36 0 Q24 60 40 120 L52 120 Q36 60 48 0 Z" fill="{c["stem"]}" stroke="{INK}" stroke-width="4"/>\n'
            f'<path d="M42 70 Q6 50 4 76 Q24 92 42 80 Z" fill="{c["leaf"]}" stroke="{INK}" stroke-width="4"/>\n'
            f'<path d="M46 90 Q80 64 84 92 Q66 106 46 98 Z" fill="{c["leaf"]}" stroke="{INK}" stroke-width="4"/>\n')
    svg(f"Sprites/{folder}/FlowerStem", 90, 120, stem)
    name = "FlowerHunter" if t == 1 else "FlowerHunterDesert"
    controller = f"Animations/{name}"
    template_ctrl(controller, {
        "parameters": [{"name": "Eating", "type": "bool"}, {"name": "OpenMouth", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            state("Idle", 2.0, [(0.0, f"Sprites/{folder}/FlowerHunter0")]),
            state("Open", 0.6, [(0.0, f"Sprites/{folder}/FlowerHunter1")]),
            state("Eating", 0.3, [(0.0, f"Sprites/{folder}/FlowerHunter2"), (0.15, f"Sprites/{folder}/FlowerHunter0")]),
        ],
        "transitions": [
            {"from": "*", "to": "Eating", "conditions": [{"parameter": "Eating", "is": True}]},
            {"from": "Idle", "to": "Open", "conditions": [{"parameter": "OpenMouth", "is": True}, {"parameter": "Eating", "is": False}]},
            {"from": "Open", "to": "Idle", "conditions": [{"parameter": "OpenMouth", "is": False}]},
            {"from": "Eating", "to": "Idle", "conditions": [{"parameter": "Eating", "is": False}]},
        ],
    })
    template(f"{t}Stage/Object/FlowerHunter", {
        "tag": "Obstruction Object",
        "components": [
            sprite(f"Sprites/{folder}/FlowerHunter0", 5),
            {"type": "Rigidbody2D", "bodyType": 2},
            # The mouth: a body that reaches it is swallowed.
            {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": True},
            {"type": "AudioSource", "clip": "Sounds/FlowerGulp"},
            {"type": "Animator", "controller": controller},
            {"type": "FlowerHunter", "m_AudioClips": ["Sounds/FlowerGulp"], "FlowerAnimator": {"ref": ""},
             "m_FlowerCheckBox": {"ref": "CheckBox"}, "fSpeed": 13.0},
        ],
        "children": [
            {"name": "Stem", "position": [0.05, -1.35], "components": [
                sprite(f"Sprites/{folder}/FlowerStem", 4),
                {"type": "BoxCollider2D", "size": [0.3, 1.1], "friction": 0.5}]},
            # Its own body, so the wide area's entries reach the area and not the flower.
            {"name": "CheckBox", "components": [
                {"type": "Rigidbody2D", "bodyType": 2},
                {"type": "CircleCollider2D", "radius": 2.2, "isTrigger": True},
                {"type": "FlowerCheckBox", "m_FlowerHunter": {"ref": ""}}]},
        ],
    })


# ---------------------------------------------------------------- spider and web
WEB_PX = 170  # the web picture is WEB_PX square; the web reads its catching area from it (WEB_PX / 100 each way)


def spider_art(t, c):
    folder = f"Stage{t}"
    legs = ""
    for side in (-1, 1):
        for i, (dx, dy) in enumerate(((30, -14), (34, 0), (32, 14), (26, 26))):
            x0, y0 = 45 + side * 12, 42 + (i - 1.5) * 6
            legs += (f'<path d="M{x0} {y0} q{side * dx * 0.6:.0f} {dy - 18} {side * dx} {dy}" fill="none" stroke="{INK}" '
                     f'stroke-width="5" stroke-linecap="round"/>\n')
    for frame, eyes in enumerate(((36, 54), (38, 52))):
        body = legs + (f'<ellipse cx="45" cy="44" rx="22" ry="24" fill="url(#s)" stroke="{INK}" stroke-width="{SW}"/>\n'
                       f'<circle cx="{eyes[0]}" cy="40" r="7" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
                       f'<circle cx="{eyes[1]}" cy="40" r="7" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
                       f'<circle cx="{eyes[0] + 1}" cy="42" r="3" fill="{INK}"/><circle cx="{eyes[1] - 1}" cy="42" r="3" fill="{INK}"/>\n'
                       f'<path d="M39 56 l3 6 l3 -6 l3 6 l3 -6" fill="none" stroke="#ffffff" stroke-width="2"/>\n'
                       + shine(38, 30, 8, 4))
        svg(f"Sprites/{folder}/Spider{frame}", 90, 90, body, rgrad("s", c["spider_hi"], c["spider"]))
    svg(f"Sprites/{folder}/SpiderThread", 8, 300, f'<rect x="3" y="0" width="2" height="300" fill="{c["web"]}" opacity="0.9"/>\n')
    h = WEB_PX / 2
    web = ""
    for i in range(8):
        a = i * math.pi / 4
        web += f'<line x1="{h}" y1="{h}" x2="{h + (h - 4) * math.cos(a):.1f}" y2="{h + (h - 4) * math.sin(a):.1f}" stroke="{c["web"]}" stroke-width="3"/>\n'
    for r in (18, 36, 54, 72):
        ring = " ".join(f"{h + r * math.cos(i * math.pi / 4):.1f},{h + r * math.sin(i * math.pi / 4):.1f}" for i in range(8))
        web += f'<polygon points="{ring}" fill="none" stroke="{c["web"]}" stroke-width="2.5"/>\n'
    svg(f"Sprites/{folder}/SpiderWeb", WEB_PX, WEB_PX, f'<g opacity="0.9">{web}</g>')
    template_ctrl(f"Animations/Spider{t}", {"states": [
        state("Idle", 1.2, [(0.0, f"Sprites/{folder}/Spider0"), (0.9, f"Sprites/{folder}/Spider1")])]})


def spider_tree(t, cls, prefix=""):
    folder = f"Stage{t}"
    p = prefix + "/" if prefix else ""
    return {
        "tag": "Obstruction Object",
        "components": [
            sprite(f"Sprites/{folder}/Spider0", 6),
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "CircleCollider2D", "radius": 0.36, "friction": 0.4},
            {"type": "CircleCollider2D", "radius": 0.44, "isTrigger": True},
            {"type": "AudioSource", "clip": "Sounds/ThornPop"},
            {"type": "Animator", "controller": f"Animations/Spider{t}"},
            {"type": cls, "m_AudioClips": ["Sounds/ThornPop"], "m_BallDestoryEffect": {"ref": f"{p}Effect"},
             "m_SpiderWeb": {"ref": f"{p}Web"}, "m_PuzzleWebObject": [{"ref": f"{p}Web/Picture"}, {"ref": f"{p}Thread"}]},
        ],
        "children": [
            {"name": "Thread", "position": [0.0, 1.7], "components": [sprite(f"Sprites/{folder}/SpiderThread", 1)]},
            # The web hangs below the spider; its puzzle balls hang in it.
            {"name": "Web", "position": [0.0, -1.3], "components": [
                {"type": "Rigidbody2D", "bodyType": 1},
                {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": True},
                {"type": "AudioSource", "clip": "Sounds/WebTear"},
                {"type": "SpiderWeb", "m_HasWeb": {"ref": prefix}, "m_storewebSprite": {"ref": f"{p}Web/Picture"},
                 "m_WebType": 0}],
             "children": [{"name": "Picture", "components": [sprite(f"Sprites/{folder}/SpiderWeb", 2)]}]},
            {"name": "Effect", "active": False, "components": [
                sprite("Sprites/Effect/ThornPop0", 8),
                {"type": "Animator", "controller": "Animations/ThornDestoryEffect"},
                {"type": "BallDestoryEffect", "m_EffectAni": {"ref": f"{p}Effect"}, "m_EffectSprite": {"ref": f"{p}Effect"}}]},
        ],
    }


def spiders(t, c):
    spider_art(t, c)
    template(f"{t}Stage/Object/Spider", spider_tree(t, "Spider"))
    template(f"{t}Stage/Object/ClimbupSpider", spider_tree(t, "ClimbupSpider"))
    folder = f"Stage{t}"
    rider = spider_tree(t, "ClimbupSpider", "Spider")
    rider["name"] = "Spider"
    rider["position"] = [0.0, -1.3]
    template(f"{t}Stage/Object/MovingFloorHasSpider", {
        "tag": "Floor",
        "components": [
            sprite(f"Sprites/{folder}/MovingFloor", 3),
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "size": [3.0, 0.6], "friction": 0.6},
            {"type": "MovingObjectHasSpider", "m_bGetSound": False, "m_fSpeed": 1.0, "m_HasSpider": {"ref": "Spider"},
             # its rider pops balls with a sound of its own
             "m_bInitChildObject": True},
        ],
        "children": [rider],
    })


# ---------------------------------------------------------------- bats
def bats(t, c):
    folder = f"Stage{t}"
    for frame, lift in enumerate((-14, 8)):
        wing = lambda sx: (f'<path d="M60 34 q{sx * 26} {lift - 18} {sx * 54} {lift - 4} q{-sx * 10} 8 {-sx * 8} 18 '
                           f'q{-sx * 12} -8 {-sx * 20} 2 q{-sx * 10} -8 {-sx * 26} -6z" fill="{c["bat"]}" stroke="{INK}" '
                           f'stroke-width="4" stroke-linejoin="round"/>\n')
        body = (wing(1) + wing(-1)
                + f'<ellipse cx="60" cy="36" rx="16" ry="18" fill="{c["bat_body"]}" stroke="{INK}" stroke-width="4"/>\n'
                + '<path d="M46 30 h28 M46 40 h28 M48 48 h24" stroke="#b9a98a" stroke-width="3"/>\n'
                + f'<circle cx="54" cy="33" r="3.5" fill="#ff4a2a"/><circle cx="66" cy="33" r="3.5" fill="#ff4a2a"/>\n'
                + f'<polygon points="50,20 54,12 57,20" fill="{c["bat"]}" stroke="{INK}" stroke-width="2"/>'
                + f'<polygon points="63,20 66,12 70,20" fill="{c["bat"]}" stroke="{INK}" stroke-width="2"/>\n')
        svg(f"Sprites/{folder}/MummyBat{frame}", 120, 70, body)
    template_ctrl(f"Animations/MummyBat{t}", {"states": [
        state("Fly", 0.36, [(0.0, f"Sprites/{folder}/MummyBat0"), (0.18, f"Sprites/{folder}/MummyBat1")])]})
    base = [sprite(f"Sprites/{folder}/MummyBat0", 6), {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "CircleCollider2D", "radius": 0.34, "friction": 0.3, "bounciness": 0.3},
            {"type": "Animator", "controller": f"Animations/MummyBat{t}"}]
    template(f"{t}Stage/Object/MummyBat", {"tag": "Obstruction Object", "components": base + [
        {"type": "MummyBat", "m_bGetSound": False, "m_HasSpiderWeb": False}]})
    template(f"{t}Stage/Object/MummyBatHasWeb", {"tag": "Obstruction Object", "components": base + [
        {"type": "MummyBat", "m_bGetSound": False, "m_HasSpiderWeb": True, "m_SpiderWeb": {"ref": "Web"}}],
        "children": [{"name": "Web", "position": [0.0, -1.2], "components": [
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": True},
            {"type": "AudioSource", "clip": "Sounds/WebTear"},
            {"type": "SpiderWeb", "m_HasWeb": {"ref": ""}, "m_storewebSprite": {"ref": "Web/Picture"},
             "m_WebType": 1}],
            "children": [{"name": "Picture", "components": [sprite(f"Sprites/{folder}/SpiderWeb", 2)]}]}]})


# ---------------------------------------------------------------- throwers
def thrower(t, name, cls, key, throw_op, body_frames, projectile, proj_art, mass):
    folder = f"Stage{t}"
    controller = f"Animations/{name}{t}"
    # Wind up, throw at 0.5 s, stop at 1 s; the thrower starts the next one a second later.
    template_ctrl(controller, {
        "parameters": [{"name": key, "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            state("Idle", 1.0, [(0.0, body_frames[0])]),
            state("Throw", 1.0, [(0.0, body_frames[1]), (0.5, body_frames[2]), (0.75, body_frames[0])], loop=False,
                  events=[(0.5, throw_op), (1.0, "OnStopThrowingMotion")]),
        ],
        "transitions": [
            {"from": "Idle", "to": "Throw", "conditions": [{"parameter": key, "is": True}]},
            {"from": "Throw", "to": "Idle", "conditions": [{"parameter": key, "is": False}]},
        ],
    })
    proj_path = f"{t}Stage/Projectile/{projectile}"
    proj = {"tag": "Untagged", "components": [
        sprite(proj_art, 7),
        {"type": "Rigidbody2D", "bodyType": 0, "mass": mass, "angularDamping": 0.2},
        {"type": "CircleCollider2D", "radius": 0.24, "friction": 0.4, "bounciness": 0.3},
        {"type": "BananaObject", "m_PhysicsBody": {"ref": ""}, "m_fBananaForce": 1000.0}]}
    template(proj_path, proj)
    template(f"{t}Stage/Object/{name}", {
        "tag": "Obstruction Object",
        "components": [
            sprite(body_frames[0], 5),
            {"type": "Rigidbody2D", "bodyType": 2},
            {"type": "BoxCollider2D", "size": [1.0, 1.2], "offset": [0.1, -0.1], "friction": 0.5},
            {"type": "AudioSource", "clip": "Sounds/ThrowWhoosh"},
            {"type": "Animator", "controller": controller},
            {"type": cls, "m_AudioClips": ["Sounds/ThrowWhoosh"], "BananaMonkeyAnimator": {"ref": ""},
             "m_BananaObjectList": [{"ref": f"Holder/{projectile}{i}"} for i in range(3)],
             "m_BananaParent": {"ref": "Holder"}, "m_ShotBananaPos": {"ref": "ShotPos"}, "m_strProjectile": proj_path},
        ],
        "children": [
            {"name": "ShotPos", "position": [-0.85, 0.75]},
            {"name": "Holder", "children": [
                {"name": f"{projectile}{i}", "template": proj_path, "active": False} for i in range(3)]},
        ],
    })


def monkey(t, c):
    folder = f"Stage{t}"
    frames = []
    for frame, arm in enumerate((20, -40, -100)):
        a = math.radians(arm)
        hx, hy = 40 - 40 * math.cos(a), 70 - 40 * math.sin(a) * -1
        body = (f'<path d="M112 118 q30 -10 26 -44" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M112 118 q30 -10 26 -44" fill="none" stroke="{c["monkey"]}" stroke-width="5" stroke-linecap="round"/>\n'
                f'<ellipse cx="80" cy="104" rx="36" ry="34" fill="{c["monkey"]}" stroke="{INK}" stroke-width="{SW}"/>\n'
                f'<ellipse cx="80" cy="110" rx="22" ry="20" fill="{c["monkey_face"]}"/>\n'
                f'<circle cx="44" cy="52" r="14" fill="{c["monkey"]}" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="116" cy="52" r="14" fill="{c["monkey"]}" stroke="{INK}" stroke-width="4"/>\n'
                f'<circle cx="80" cy="58" r="32" fill="{c["monkey"]}" stroke="{INK}" stroke-width="{SW}"/>\n'
                f'<ellipse cx="80" cy="66" rx="22" ry="18" fill="{c["monkey_face"]}"/>\n'
                f'<circle cx="70" cy="54" r="4" fill="{INK}"/><circle cx="90" cy="54" r="4" fill="{INK}"/>\n'
                f'<path d="M70 72 Q80 80 90 72" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
                f'<line x1="56" y1="96" x2="{hx:.0f}" y2="{hy:.0f}" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>'
                f'<line x1="56" y1="96" x2="{hx:.0f}" y2="{hy:.0f}" stroke="{c["monkey"]}" stroke-width="8" stroke-linecap="round"/>\n')
        if frame < 2:
            body += f'<path d="M{hx - 14:.0f} {hy:.0f} q10 -14 26 -6" fill="none" stroke="#ffd43b" stroke-width="8" stroke-linecap="round"/>\n'
        svg(f"Sprites/{folder}/BananaMonkey{frame}", 160, 150, body)
        frames.append(f"Sprites/{folder}/BananaMonkey{frame}")
    svg(f"Sprites/{folder}/Banana", 60, 60,
        f'<path d="M10 20 Q30 58 52 26 Q46 38 30 38 Q18 36 10 20 Z" fill="#ffd43b" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M50 26 l4 -8" stroke="#6b4a1e" stroke-width="4" stroke-linecap="round"/>\n')
    thrower(t, "BananaMonkey", "BananaMonkey", "ThrowingBanana", "OnThrowingBanana", frames, "Banana",
            f"Sprites/{folder}/Banana", 2.5)


def cat_statue(t, c):
    folder = f"Stage{t}"
    frames = []
    for frame, tail in enumerate((0, -16, -30)):
        body = (f'<rect x="20" y="140" width="110" height="26" rx="4" fill="url(#st)" stroke="{INK}" stroke-width="{SW}"/>\n'
                f'<path d="M104 138 q{30 + tail} -20 {20 + tail} -70" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                f'<path d="M104 138 q{30 + tail} -20 {20 + tail} -70" fill="none" stroke="{c["statue"]}" stroke-width="7" stroke-linecap="round"/>\n'
                f'<path d="M44 140 Q40 80 60 62 L90 62 Q110 80 106 140 Z" fill="url(#st)" stroke="{INK}" stroke-width="{SW}"/>\n'
                f'<polygon points="52,40 58,14 70,34" fill="{c["statue"]}" stroke="{INK}" stroke-width="4"/>'
                f'<polygon points="98,40 92,14 80,34" fill="{c["statue"]}" stroke="{INK}" stroke-width="4"/>\n'
                f'<ellipse cx="75" cy="48" rx="28" ry="24" fill="url(#st)" stroke="{INK}" stroke-width="{SW}"/>\n'
                f'<ellipse cx="64" cy="46" rx="5" ry="{6 if frame < 2 else 2}" fill="{c["gem"]}" stroke="{INK}" stroke-width="2"/>'
                f'<ellipse cx="86" cy="46" rx="5" ry="{6 if frame < 2 else 2}" fill="{c["gem"]}" stroke="{INK}" stroke-width="2"/>\n'
                f'<path d="M70 58 l5 4 l5 -4" fill="none" stroke="{INK}" stroke-width="3"/>\n'
                f'<rect x="60" y="80" width="30" height="8" fill="{c["gem"]}" stroke="{INK}" stroke-width="2"/>\n'
                + shine(62, 36, 8, 4))
        svg(f"Sprites/{folder}/Catstatue{frame}", 150, 170, body, vgrad("st", c["statue"], c["statue_dark"]))
        frames.append(f"Sprites/{folder}/Catstatue{frame}")
    svg(f"Sprites/{folder}/CatProjectile", 60, 60,
        f'<circle cx="30" cy="32" r="20" fill="#f0a04b" stroke="{INK}" stroke-width="4"/>'
        f'<polygon points="14,20 16,4 26,14" fill="#f0a04b" stroke="{INK}" stroke-width="3"/>'
        f'<polygon points="46,20 44,4 34,14" fill="#f0a04b" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M22 30 q3 -3 6 0 M32 30 q3 -3 6 0" fill="none" stroke="{INK}" stroke-width="3"/>'
        f'<path d="M26 40 q4 3 8 0" fill="none" stroke="{INK}" stroke-width="2"/>\n')
    thrower(t, "Catstatue", "Catstatue", "ThrowingCat", "ThrowingCat", frames, "Cat", f"Sprites/{folder}/CatProjectile", 2.5)


# ---------------------------------------------------------------- droppers
def candy_art(folder, i):
    colours = (("#ff6b6b", "#ffffff"), ("#51cf66", "#fff3bf"), ("#4dabf7", "#ffffff"))
    fill, stripe = colours[i]
    svg(f"Sprites/{folder}/Candy{i}", 70, 50,
        f'<polygon points="4,10 18,25 4,40" fill="{fill}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
        f'<polygon points="66,10 52,25 66,40" fill="{fill}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
        f'<circle cx="35" cy="25" r="19" fill="{fill}" stroke="{INK}" stroke-width="4"/>'
        f'<path d="M24 12 Q35 25 26 40 M38 7 Q48 25 38 43" fill="none" stroke="{stripe}" stroke-width="4" opacity="0.8"/>'
        + shine(28, 17, 6, 3))


def candy_nodes(folder):
    return [{"name": f"Candy{i}", "active": False, "components": [
        sprite(f"Sprites/{folder}/Candy{i}", 6),
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 1.5, "angularDamping": 0.5},
        {"type": "CircleCollider2D", "radius": 0.22, "friction": 0.4, "bounciness": 0.25},
        {"type": "AudioSource", "clip": "Sounds/CandyPop"},
        {"type": "DropObject"}]} for i in range(3)]


def droppers(t, c):
    folder = f"Stage{t}"
    for i in range(3):
        candy_art(folder, i)
    puffs = [(60, 70, 40), (110, 50, 50), (160, 68, 40), (90, 80, 34), (135, 82, 34)]
    cloud = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#c)" stroke="{INK}" stroke-width="{SW * 2}"/>' for x, y, r in puffs)
    cloud += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#c)"/>' for x, y, r in puffs)
    cloud += (f'<circle cx="92" cy="64" r="5" fill="{INK}"/><circle cx="128" cy="64" r="5" fill="{INK}"/>'
              f'<path d="M100 78 Q110 86 120 78" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
              + shine(96, 40, 18, 7))
    svg(f"Sprites/{folder}/CandyCloud", 220, 120, cloud, vgrad("c", c["cloud"], c["cloud_dark"]))
    template(f"{t}Stage/Object/CandyCloudDropObject", {
        "tag": "Obstruction Object",
        "components": [sprite(f"Sprites/{folder}/CandyCloud", 7),
                       {"type": "CandyCloudDropObject", "m_bGetSound": False}],
        "children": candy_nodes(folder),
    })
    cart = (f'<rect x="4" y="10" width="232" height="36" rx="14" fill="url(#m)" stroke="{INK}" stroke-width="{SW}"/>\n'
            + "".join(f'<rect x="{x}" y="10" width="14" height="36" fill="#ffffff" opacity="0.55"/>' for x in range(30, 220, 36))
            + f'<rect x="92" y="46" width="56" height="12" rx="4" fill="{c["plank_bottom"]}" stroke="{INK}" stroke-width="4"/>\n')
    svg(f"Sprites/{folder}/MovingCandyDrop", 240, 60, cart, vgrad("m", "#ff8fab", "#d6336c"))
    template(f"{t}Stage/Object/MovingCandyDropObject", {
        "tag": "Floor",
        "components": [sprite(f"Sprites/{folder}/MovingCandyDrop", 3),
                       {"type": "Rigidbody2D", "bodyType": 1},
                       {"type": "BoxCollider2D", "size": [2.3, 0.4], "offset": [0.0, 0.05], "friction": 0.6},
                       {"type": "MovingCandyDropObject", "m_bGetSound": False, "m_fSpeed": 1.0}],
        "children": candy_nodes(folder),
    })


def web_puzzle_ball(t):
    # A puzzle ball made to hang in a web: static until the web tears, and static again when the
    # stage is cleared, so the next stage finds it hanging.
    template(f"{t}Stage/PuzzleObject/WebPuzzleBall", {
        "tag": "PuzzleObject",
        "components": [
            sprite(f"Sprites/Stage{t}/PuzzleBall", 9, "Ball"),
            {"type": "Rigidbody2D", "bodyType": 2, "mass": 8, "continuous": True, "angularDamping": 0.3},
            {"type": "CircleCollider2D", "radius": 0.42, "friction": 0.6, "bounciness": 0.15},
            {"type": "AudioSource", "clip": "Sounds/Bounce"},
            {"type": "PuzzleBallObject", "m_AudioClips": ["Sounds/Bounce"]},
        ],
    })


def template_ctrl(name, controller):
    full = os.path.join(OUT, name + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(controller, f, indent=2)
        f.write("\n")


for theme, colours in PALETTES.items():
    flower(theme, colours)
    spiders(theme, colours)
    bats(theme, colours)
    monkey(theme, colours)
    cat_statue(theme, colours)
    droppers(theme, colours)
    web_puzzle_ball(theme)

with open("docs/sprites-living.md", "w") as f:
    f.write("# Living obstacles' sprites\n\nWritten by `scripts/make-living.py` with the templates and animation "
            "controllers that use them. Theme 1 has the park's bright colours, theme 2 the tomb's dusky ones.\n\n"
            "| sprite | pixels | world units |\n|---|---|---|\n")
    for path, w, h in sizes:
        f.write(f"| {path} | {w} x {h} | {w/100:g} x {h/100:g} |\n")
