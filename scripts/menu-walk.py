#!/usr/bin/env python3
"""Walks the menus in a real window under Xvfb, clicking by pointer position like a player:
start-up screen -> theme map -> Jungle -> stage 1 -> (tutorial closed) -> a three-star shot ->
success window -> Menu -> stage screen with the stars. Screenshots of each step at each screen size,
plus offscreen pictures of the other windows, go to the output folder as PNG files.

Needs Xvfb, xdotool and xwd (scripts/install-deps walk). Standard library only otherwise.
Usage: scripts/menu-walk.py [--display N] [--sizes 1920x1080,2960x1440,1280x800,1024x768]
                            [--exe build/tumbleshot] [--out walk]
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

REF_H = 1440.0


def canvas_scale(w, h):
    """Screen pixels per canvas unit: the reference rectangle fits inside the screen."""
    ratio = w / h
    ref_w = 2960.0 if 2.0 < ratio < 2.1 else 2560.0
    return min(w / ref_w, h / REF_H)


def to_screen(w, h, x, y):
    """Canvas units from the centre, y up -> X pixels from the top left."""
    s = canvas_scale(w, h)
    return round(w / 2 + x * s), round(h / 2 - y * s)


def xdo(display, *args):
    subprocess.run(["xdotool", *map(str, args)], check=True, env=dict(os.environ, DISPLAY=display))


def click(display, p):
    xdo(display, "mousemove", p[0], p[1])
    time.sleep(0.15)
    xdo(display, "mousedown", 1)
    time.sleep(0.12)
    xdo(display, "mouseup", 1)
    time.sleep(0.4)


def drag(display, a, b, hold=0.0, steps=8):
    xdo(display, "mousemove", a[0], a[1])
    time.sleep(0.1)
    xdo(display, "mousedown", 1)
    time.sleep(0.05)
    for i in range(1, steps + 1):
        xdo(display, "mousemove", round(a[0] + (b[0] - a[0]) * i / steps), round(a[1] + (b[1] - a[1]) * i / steps))
        time.sleep(0.03)
    time.sleep(hold)
    xdo(display, "mouseup", 1)
    time.sleep(0.2)


def xwd_to_png(xwd_path, png_path):
    """The 24-bit ZPixmap dump xwd writes, as an RGB PNG."""
    data = open(xwd_path, "rb").read()
    header_size, _, _, depth, width, height = struct.unpack(">6I", data[:24])
    bpl = struct.unpack(">I", data[48:52])[0]
    ncolors = struct.unpack(">I", data[76:80])[0]
    bpp = struct.unpack(">I", data[44:48])[0]
    offset = header_size + ncolors * 12
    byte_order = struct.unpack(">I", data[28:32])[0]
    rows = []
    for y in range(height):
        line = data[offset + y * bpl: offset + y * bpl + width * bpp // 8]
        out = bytearray(b"\x00")
        step = bpp // 8
        for x in range(width):
            px = line[x * step:(x + 1) * step]
            if byte_order == 0:  # LSB first: B G R X
                out += bytes((px[2], px[1], px[0]))
            else:
                out += bytes((px[1], px[2], px[3]))
        rows.append(bytes(out))
    raw = zlib.compress(b"".join(rows), 6)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    open(png_path, "wb").write(png)


def shot(display, out, name):
    with tempfile.NamedTemporaryFile(suffix=".xwd", delete=False) as f:
        tmp = f.name
    subprocess.run(["xwd", "-root", "-silent", "-out", tmp], check=True, env=dict(os.environ, DISPLAY=display))
    xwd_to_png(tmp, os.path.join(out, name + ".png"))
    os.unlink(tmp)
    print("  " + name + ".png")


def walk(exe, display, w, h, out):
    data = tempfile.mkdtemp(prefix="tumbleshot-walk-")
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    game = subprocess.Popen([exe, "--fullscreen", "--size", f"{w}x{h}", "--data-dir", data],
                            env=dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        tag = f"{w}x{h}"
        time.sleep(3.0)
        shot(display, out, f"{tag}-1-startup")
        time.sleep(4.5)
        shot(display, out, f"{tag}-2-theme-map")
        click(display, to_screen(w, h, -900, 70))          # the Jungle card
        time.sleep(0.5)
        shot(display, out, f"{tag}-3-stage-screen")
        click(display, to_screen(w, h, -750, 250))         # stage 1
        time.sleep(0.8)
        shot(display, out, f"{tag}-4-tutorial")
        click(display, to_screen(w, h, 700, 450))          # its close button
        # The camera frames the launcher first and zooms out after it; the script's drag lengths
        # assume the settled camera, so wait for it.
        time.sleep(3.0)
        # stage 0-0's three-star shot: aim 33 degrees, full power
        ppu = h / (2 * 7.2)
        centre = (round(w * 0.6), round(h * 0.5))
        aimed = (centre[0], round(centre[1] + (45 - 33) * 7.2 / 90 * ppu))
        drag(display, centre, aimed, hold=0.45)
        time.sleep(0.3)
        drag(display, centre, (round(centre[0] - 3 * ppu), centre[1]), hold=0.1)
        time.sleep(7.0)
        shot(display, out, f"{tag}-5-success-window")
        click(display, to_screen(w, h, 0, -275))           # the success window's Menu button
        time.sleep(0.8)
        shot(display, out, f"{tag}-6-stage-screen-with-stars")
    finally:
        game.terminate()
        game.wait(timeout=10)
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(data, ignore_errors=True)


def windows_offscreen(exe, w, h, out):
    """The windows the walk does not reach, drawn offscreen the same way at the same size."""
    data = tempfile.mkdtemp(prefix="tumbleshot-walk-")
    scripts = {
        "continue-window": ("0-0", "shoot 0 0.1\nshoot 0 0.1\nshoot 0 0.1\nwait 240\n"),
        "fail-window": ("0-0", "shoot 0 0.1\nshoot 0 0.1\nshoot 0 0.1\ndecline\nwait 10\n"),
        "pause-window": ("0-0", "wait 20\nclick PauseButton\nwait 5\n"),
        "option-menu": (None, "click OptionButton\nwait 20\n"),
        "load-window": (None, "click OptionButton\nwait 20\nclick CloudLoad\nwait 5\n"),
    }
    tag = f"{w}x{h}"
    for name, (stage, text) in scripts.items():
        script = os.path.join(data, name + ".txt")
        open(script, "w").write(text)
        args = [exe, "--data-dir", data, "--script", script, "--size", f"{w}x{h}",
                "--screenshot", os.path.join(out, f"{tag}-w-{name}.png")]
        if stage:
            args += ["--stage", stage]
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        print(f"  {tag}-w-{name}.png")
    shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--display", default="54")
    ap.add_argument("--sizes", default="1920x1080,2960x1440,1280x800,1024x768")
    ap.add_argument("--exe", default=os.path.join(os.path.dirname(__file__), "..", "build", "tumbleshot"))
    ap.add_argument("--out", default="walk")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    display = ":" + a.display.lstrip(":")
    for size in a.sizes.split(","):
        w, h = (int(v) for v in size.split("x"))
        print(f"{w} x {h}")
        walk(a.exe, display, w, h, a.out)
        windows_offscreen(a.exe, w, h, a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
