#!/usr/bin/env python3
"""Plays every kept stage script under several seeds and prints the ones that do not clear with
their kept stars. A kept line must not need a lucky random draw (a bat, a door, a dropper).

    scripts/audit-seeds.py [--game build/tumbleshot] [--seeds 1-6] [--jobs 2] [--only T-S,...]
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


def play(game, stage, script, seed):
    with tempfile.TemporaryDirectory() as data_dir:
        p = subprocess.run([game, "--headless", "--data-dir", data_dir, "--stage", stage,
                            "--seed", str(seed), "--script", script],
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
    a = ap.parse_args()
    lo, _, hi = a.seeds.partition("-")
    seeds = list(range(int(lo), int(hi or lo) + 1))
    only = set(a.only.split(",")) if a.only else None
    todo = [(s, p, k) for s, p, k in kept_scripts()
            if only is None or s in only or os.path.basename(p) in only]
    jobs = [(s, p, k, seed) for s, p, k in todo for seed in seeds]
    with ThreadPoolExecutor(a.jobs) as ex:
        results = list(ex.map(lambda j: play(a.game, j[0], j[1], j[3]), jobs))
    bad = 0
    for i, (s, p, k) in enumerate(todo):
        row = results[i * len(seeds):(i + 1) * len(seeds)]
        cells = ["ok" if r == "cleared" and st >= k else f"{r[:4]}/{st}" for r, st in row]
        if any(c != "ok" for c in cells):
            bad += 1
            print(f"{os.path.basename(p):40s} want {k}: " + " ".join(
                f"s{seed}={c}" for seed, c in zip(seeds, cells)))
    print(f"{len(todo)} scripts, {len(seeds)} seeds, {bad} not fair")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
