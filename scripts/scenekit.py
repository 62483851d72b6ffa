"""Small builders for the UI scene scripts (make-menu-scene.py, make-shop-scene.py,
make-editor-scene.py): rectangles, images, texts and nodes as the scene files spell them.

Sizes and positions are canvas units on the 2560 x 1440 reference canvas, y up, from the centre of
the parent unless a node's anchors say otherwise.
"""

CREAM = "#fff8e4"
INK = "#3b2314"


def rect(size, anchor=(0.5, 0.5), pivot=None, amax=None):
    r = {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(amax or anchor), "size": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect((0, 0), (0, 0), None, (1, 1))


def image(sprite, hits=True, **extra):
    i = {"type": "UIImage", "sprite": sprite}
    if not hits:
        i["raycastTarget"] = False
    i.update(extra)
    return i


def text(words, size, colour=CREAM, shadow=3, **extra):
    t = {"type": "UIText", "text": words, "fontSize": size, "color": colour, "bold": True, "shadow": shadow}
    t.update(extra)
    return t


def node(name, components, children=None, position=None, active=None, localized=True):
    # Words go into the player's language when the label starts.
    if localized and any(c.get("type") == "UIText" and any(ch.isalpha() for ch in c["text"]) for c in components):
        components = components + [{"type": "LocalizedText"}]
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = list(position)
    n["components"] = components
    if children:
        n["children"] = children
    return n


def ref(path):
    return {"ref": path}
