#!/usr/bin/env python3
"""Plays every kept stage script under several seeds and prints the ones that do not clear with
their kept stars. A kept line must not need a lucky random draw (a bat, a door, a dropper).
With --slips each shot is also played a degree and 0.02 of power off either way, under every seed
(the three-star test plays the slips on seed 1 only); about ten times as long.

    scripts/audit-seeds.py [--game build/tumbleshot] [--seeds 1-6] [--jobs 2] [--only T-S,...] [--slips]
"""
import argparse, json, os, re, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "content", "Data")


def kept_scripts():
    out = []
    for folder in ("Stage0Scripts", "Stage1Scripts", "Stage2Scripts", "BuffScripts"):
        d = os.path.join(DATA, folder)
        for name in sorted(os.listdir(d)):
            m = re.match(r"StageData(\d+)-(\d+)(-.*)?\.txt$", name)
            if not m:
                continue
            path = os.path.join(d, name)
            with open(path) as f:
                head = f.readline()
            stars = re.search(r"(\d) stars?", head)
            out.append((f"{m.group(1)}-{m.group(2)}", path, int(stars.group(1)) if stars else 1))
    return out


def slipped(path):
    """The kept script and each of its one-step slips, as (name, text); the same clamps as the game's
    aim (0..90 degrees, 0..1 power), so a slip that clamps onto the kept shot is left out."""
    with open(path) as f:
        lines = f.read().splitlines()
    out = [("kept", "\n".join(lines) + "\n")]
    shots = [i for i, line in enumerate(lines) if line.startswith("shoot ")]
    for n, i in enumerate(shots):
        angle, power = (float(v) for v in lines[i].split()[1:3])
        for da, dp in ((1, 0), (-1, 0), (0, 0.02), (0, -0.02)):
            a, p = min(90.0, max(0.0, angle + da)), min(1.0, max(0.0, power + dp))
            if (a, p) == (angle, power):
                continue
            moved = list(lines)
            moved[i] = "shoot %.2f %.2f" % (a, p)
            out.append(("shot %d %+g %+.2f" % (n + 1, da, dp), "\n".join(moved) + "\n"))
    return out


def play(game, stage, script, seed):
    with tempfile.TemporaryDirectory() as data_dir:
        path = os.path.join(data_dir, "script.txt")
        with open(path, "w") as f:
            f.write(script)
        p = subprocess.run([game, "--headless", "--data-dir", data_dir, "--stage", stage,
                            "--seed", str(seed), "--script", path],
                           capture_output=True, text=True)
    try:
        r = json.loads(p.stdout)
        return r["result"], r["stars"]
    except (ValueError, KeyError):
        return "error", 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "tumbleshot"))
    ap.add_argument("--seeds", default="1-6")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--only", default="")
    ap.add_argument("--slips", action="store_true")
    a = ap.parse_args()
    lo, _, hi = a.seeds.partition("-")
    seeds = list(range(int(lo), int(hi or lo) + 1))
    only = set(a.only.split(",")) if a.only else None
    todo = [(s, p, k) for s, p, k in kept_scripts()
            if only is None or s in only or os.path.basename(p) in only]
    variants = {p: slipped(p) if a.slips else slipped(p)[:1] for _, p, _ in todo}
    jobs = [(s, p, name, text, seed) for s, p, k in todo for name, text in variants[p] for seed in seeds]
    with ThreadPoolExecutor(a.jobs) as ex:
        results = iter(list(ex.map(lambda j: play(a.game, j[0], j[3], j[4]), jobs)))
    bad = 0
    for s, p, k in todo:
        failed = []
        for name, _ in variants[p]:
            row = [next(results) for _ in seeds]
            cells = ["ok" if r == "cleared" and st >= k else f"{r[:4]}/{st}" for r, st in row]
            if any(c != "ok" for c in cells):
                failed.append(f"{name}: " + " ".join(f"s{seed}={c}" for seed, c in zip(seeds, cells)))
        if failed:
            bad += 1
            print(f"{os.path.basename(p):40s} want {k}: " + "; ".join(failed))
    print(f"{len(todo)} scripts, {len(seeds)} seeds{' with slips' if a.slips else ''}, {bad} not fair")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
