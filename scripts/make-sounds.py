#!/usr/bin/env python3
"""Generates the game's sound effects and music loops as WAV files under content/Sounds/.

Standard library only, every random source seeded from the sound's name, so running it again
writes the same files byte for byte. Usage: scripts/make-sounds.py [output folder]

Sections: helpers (envelopes, oscillators, filters) / effects / music / main.
"""

import array
import math
import os
import random
import sys
import wave
import zlib

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS
TAU = 2 * math.pi


# ---------------------------------------------------------------- helpers

def rng(name):
    return random.Random(zlib.crc32(name.encode()))


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buf, samples, start_seconds=0.0, gain=1.0, wrap=False):
    """Adds samples into buf; with wrap, what runs past the end comes back in at the start (loops)."""
    start = int(round(start_seconds * RATE))
    n = len(buf)
    for i, s in enumerate(samples):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buf[j] += s * gain


def env_ad(n, attack, decay_rate, hold=0.0):
    """Linear attack (seconds), optional hold, then exponential decay (1/s)."""
    a = max(1, int(attack * RATE))
    h = int(hold * RATE)
    out = []
    for i in range(n):
        if i < a:
            out.append(0.5 - 0.5 * math.cos(math.pi * i / a))
        elif i < a + h:
            out.append(1.0)
        else:
            out.append(math.exp(-decay_rate * (i - a - h) / RATE))
    return out


def fade_edges(x, fade_in=0.003, fade_out=0.015):
    """Raised-cosine edges so a sound starts and ends at zero: no clicks."""
    n = len(x)
    fi = min(n, max(1, int(fade_in * RATE)))
    fo = min(n, max(1, int(fade_out * RATE)))
    for i in range(fi):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return x


def osc(freq_at, n, shape=math.sin, phase=0.0):
    """An oscillator whose frequency follows freq_at(t) (Hz), integrated so sweeps stay smooth."""
    out = []
    for i in range(n):
        out.append(shape(phase))
        phase += TAU * freq_at(i / RATE) / RATE
    return out


def tone(freq, n, partials=((1, 1.0, 0.0),), attack=0.003, phase0=0.0):
    """A sum of partials (ratio, level, extra decay 1/s) on a fixed frequency."""
    out = [0.0] * n
    for ratio, level, decay in partials:
        w = TAU * freq * ratio / RATE
        if freq * ratio >= RATE / 2:
            continue
        for i in range(n):
            out[i] += level * math.sin(w * i + phase0) * math.exp(-decay * i / RATE)
    a = max(1, int(attack * RATE))
    for i in range(min(a, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    return out


def noise(r, n):
    return [r.uniform(-1.0, 1.0) for _ in range(n)]


class Biquad:
    """RBJ cookbook filters; coefficients can be changed while running for sweeps."""

    def __init__(self, kind, freq, q=0.707):
        self.kind = kind
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq, q)

    def set(self, freq, q):
        freq = min(max(freq, 20.0), RATE * 0.45)
        w = TAU * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2 * q)
        if self.kind == "lp":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        elif self.kind == "hp":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        else:  # band pass, 0 dB peak
            b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0

    def __call__(self, x):
        y = self.b0 * x + self.b1 * self.x1 + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def filtered(x, kind, freq, q=0.707):
    f = Biquad(kind, freq, q)
    return [f(s) for s in x]


def swept(x, kind, freq_at, q=0.707, step=32):
    f = Biquad(kind, freq_at(0.0), q)
    out = []
    for i, s in enumerate(x):
        if i % step == 0:
            f.set(freq_at(i / RATE), q)
        out.append(f(s))
    return out


def mul(x, e):
    return [a * b for a, b in zip(x, e)]


def add(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, s in enumerate(p):
            out[i] += s
    return out


def scale(x, g):
    return [s * g for s in x]


def soft_clip(x, drive=1.5):
    k = math.tanh(drive)
    return [math.tanh(drive * s) / k for s in x]


def normalise(x, peak=PEAK):
    top = max(abs(s) for s in x) or 1.0
    return [s * peak / top for s in x]


def knock(r, freq, seconds, decay, modes=((1.0, 1.0), (2.76, 0.45), (5.4, 0.2))):
    """A struck piece of wood: a short noise tap ringing a few damped resonant modes."""
    n = int(seconds * RATE)
    tap = mul(noise(r, n), env_ad(n, 0.0005, 900))
    out = [0.0] * n
    for ratio, level in modes:
        f = freq * ratio
        if f >= RATE * 0.45:
            continue
        rung = filtered(tap, "bp", f, q=8 + 4 * ratio)
        rung = mul(rung, env_ad(n, 0.0005, decay * (0.8 + 0.5 * ratio)))
        out = add(out, scale(rung, level))
    return out


def note(name):
    """'A4', 'C#5', 'Bb3' -> Hz (equal temperament, A4 = 440)."""
    letters = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = letters[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


# ---------------------------------------------------------------- effects

def launch(r):
    # A spring lets go (wobbling twang), air rushes past, and the ball pops out.
    n = int(0.5 * RATE)
    twang = osc(lambda t: 170 * (1 + 0.8 * t) * (1 + 0.18 * math.exp(-t * 7) * math.sin(TAU * 17 * t)), n)
    twang = mul(twang, env_ad(n, 0.004, 9))
    whoosh = swept(noise(r, n), "bp", lambda t: 500 + 3200 * math.sin(math.pi * min(t / 0.42, 1.0)), q=1.6)
    whoosh = mul(whoosh, [math.sin(math.pi * min(i / (0.42 * RATE), 1.0)) ** 2 for i in range(n)])
    pop_n = int(0.09 * RATE)
    pop = mul(osc(lambda t: 900 * math.exp(-t * 30) + 260, pop_n), env_ad(pop_n, 0.002, 45))
    out = add(scale(twang, 0.55), scale(whoosh, 1.1))
    mix_into(out, scale(pop, 0.8), 0.02)
    return out


def bounce(r):
    # A soft wooden knock: low, round, over quickly.
    out = knock(r, 340, 0.18, 38, modes=((1.0, 1.0), (2.3, 0.35), (4.1, 0.1)))
    thump_n = int(0.12 * RATE)
    thump = mul(osc(lambda t: 180 - 300 * t, thump_n), env_ad(thump_n, 0.002, 40))
    return add(filtered(out, "lp", 2500), scale(thump, 0.4))


def barrel_break(r):
    # The crack: a bright noise burst through wood resonances; then the staves rattle down.
    n = int(0.7 * RATE)
    out = [0.0] * n
    crack_n = int(0.12 * RATE)
    crack = mul(noise(r, crack_n), env_ad(crack_n, 0.001, 55))
    crack = add(filtered(crack, "bp", 1800, 1.2), scale(filtered(crack, "bp", 600, 2.0), 0.8))
    mix_into(out, soft_clip(scale(crack, 2.2), 2.0))
    mix_into(out, scale(knock(r, 220, 0.25, 30), 1.2), 0.003)
    t = 0.05
    level = 0.9
    while t < 0.55:
        mix_into(out, scale(knock(r, r.uniform(450, 1300), 0.08, 70), level * r.uniform(0.5, 1.0)), t)
        t += r.uniform(0.018, 0.06) * (1 + 2.5 * t)
        level *= 0.82
    return soft_clip(normalise(out, 1.0), 2.0)  # tame the crack's spike so the rattle is heard


def spring_boing(r):
    # Boing: a twangy tone whose pitch wobbles hard, then settles, rising a little.
    n = int(0.65 * RATE)
    freq = lambda t: 230 * (1 + 0.5 * t) * (1 + 0.3 * math.exp(-t * 5) * math.sin(TAU * 13 * t))
    body = osc(freq, n, shape=lambda p: math.sin(p) + 0.3 * math.sin(2 * p) + 0.12 * math.sin(3 * p))
    body = mul(body, env_ad(n, 0.003, 6.5))
    metal = mul(osc(lambda t: freq(t) * 4.1, n), env_ad(n, 0.001, 25))
    return add(body, scale(metal, 0.15))


def jelly_splat(r):
    # A wet splat: a falling, wobbling blorp with a spray of soft noise.
    n = int(0.4 * RATE)
    blorp = osc(lambda t: (320 * math.exp(-t * 9) + 70) * (1 + 0.25 * math.sin(TAU * 28 * t)), n)
    blorp = mul(blorp, env_ad(n, 0.004, 11))
    spray = swept(noise(r, n), "lp", lambda t: 3000 * math.exp(-t * 10) + 300, q=2.5)
    spray = mul(spray, env_ad(n, 0.002, 18))
    return add(scale(blorp, 0.9), scale(spray, 0.9))


def thorn_pop(r):
    # A balloon pop: a sharp bright burst with a short ring.
    n = int(0.22 * RATE)
    burst = mul(filtered(noise(r, n), "hp", 1200), env_ad(n, 0.0015, 60))
    burst = add(burst, scale(filtered(burst, "bp", 2400, 3.0), 1.5))
    pip_n = int(0.06 * RATE)
    pip = mul(osc(lambda t: 1400 - 4000 * t, pip_n), env_ad(pip_n, 0.001, 70))
    out = soft_clip(burst, 1.8)
    mix_into(out, scale(pip, 0.3))
    return out


def stone_crack(r):
    # Stone cracking: a dry gritty snap over a low thud.
    n = int(0.4 * RATE)
    snap = mul(filtered(noise(r, n), "bp", 2600, 0.9), env_ad(n, 0.001, 45))
    grit = mul(filtered(noise(r, n), "lp", 1200), env_ad(n, 0.003, 16))
    grit = [g * (0.6 + 0.4 * (r.random() > 0.7)) for g in grit]
    thud_n = int(0.25 * RATE)
    thud = mul(osc(lambda t: 110 - 120 * t, thud_n), env_ad(thud_n, 0.003, 20))
    return add(soft_clip(scale(snap, 1.6), 1.5), scale(grit, 0.6), scale(thud, 0.7))


def stone_shatter(r):
    # Stone breaking apart: a heavy crack, then a shower of pebbles that thins out.
    n = int(0.8 * RATE)
    out = [0.0] * n
    mix_into(out, scale(stone_crack(r), 1.0))
    boom_n = int(0.4 * RATE)
    mix_into(out, scale(mul(osc(lambda t: 75 - 50 * t, boom_n), env_ad(boom_n, 0.004, 10)), 0.6))
    t = 0.03
    while t < 0.7:
        bit_n = int(0.03 * RATE)
        bit = mul(filtered(noise(r, bit_n), "bp", r.uniform(1500, 5000), 4.0), env_ad(bit_n, 0.0008, 150))
        mix_into(out, scale(bit, r.uniform(0.6, 1.5) * math.exp(-t * 3.0)), t)
        t += r.uniform(0.006, 0.03) * (1 + 3 * t)
    return soft_clip(normalise(out, 1.0), 2.0)


def click(r):
    # A UI tick: short, clean, not harsh.
    n = int(0.07 * RATE)
    body = tone(1700, n, ((1, 1.0, 0.0), (2.02, 0.25, 60.0)), attack=0.0015)
    return add(mul(body, env_ad(n, 0.0015, 75)), scale(knock(r, 2400, 0.07, 120), 0.15))


def bell(freq, seconds, decay=5.0):
    """A bright bell-like note for jingles and the music box."""
    n = int(seconds * RATE)
    partials = ((1, 1.0, 0.0), (2, 0.35, 4.0), (3, 0.18, 9.0), (4.2, 0.08, 16.0))
    return mul(tone(freq, n, partials, attack=0.002), env_ad(n, 0.002, decay))


def success(r):
    # Up the major chord to the octave; the top note rings.
    out = silence(0.9)
    for i, name in enumerate(["C5", "E5", "G5"]):
        mix_into(out, bell(note(name), 0.45, 8), i * 0.1)
        mix_into(out, scale(bell(note(name) * 2, 0.3, 10), 0.2), i * 0.1)
    mix_into(out, bell(note("C6"), 0.6, 5.5), 0.3)
    mix_into(out, scale(bell(note("E6"), 0.58, 6), 0.45), 0.32)
    mix_into(out, scale(bell(note("G6"), 0.56, 6.5), 0.3), 0.34)
    return out


def fail(r):
    # Three falling steps and a last note that sags: soft, not a buzzer.
    out = silence(0.95)
    names = ["G4", "E4", "C#4"]
    soft = ((1, 1.0, 0.0), (2, 0.2, 6.0), (3, 0.12, 8.0))
    for i, name in enumerate(names):
        n = int(0.3 * RATE)
        mix_into(out, mul(tone(note(name), n, soft, attack=0.006), env_ad(n, 0.006, 8)), i * 0.17)
    n = int(0.44 * RATE)
    last = osc(lambda t: note("C4") * (1 - 0.06 * min(t / 0.4, 1.0)) * (1 + 0.006 * math.sin(TAU * 5 * t)), n,
               shape=lambda p: math.sin(p) + 0.2 * math.sin(2 * p) + 0.1 * math.sin(3 * p))
    mix_into(out, mul(last, env_ad(n, 0.008, 5)), 0.51)
    return out


def coin(r):
    # Gold: two quick bright notes, the second held.
    out = silence(0.45)
    bright = ((1, 1.0, 0.0), (3, 0.3, 12.0), (5, 0.12, 20.0))
    n1 = int(0.09 * RATE)
    mix_into(out, mul(tone(note("B5"), n1, bright), env_ad(n1, 0.002, 8)))
    n2 = int(0.37 * RATE)
    mix_into(out, mul(tone(note("E6"), n2, bright), env_ad(n2, 0.002, 9)), 0.075)
    return out


# ---------------------------------------------------------------- music

def marimba(freq, seconds):
    n = int(seconds * RATE)
    partials = ((1, 1.0, 0.0), (3.9, 0.22, 25.0), (9.2, 0.06, 60.0))
    return mul(tone(freq, n, partials, attack=0.003), env_ad(n, 0.003, 6.5))


def pluck_bass(freq, seconds):
    n = int(seconds * RATE)
    partials = ((1, 1.0, 0.0), (2, 0.45, 4.0), (3, 0.2, 8.0), (4, 0.08, 12.0))
    out = mul(tone(freq, n, partials, attack=0.006), env_ad(n, 0.006, 3.0))
    return fade_edges(out, 0.006, 0.04)


def pad(freqs, seconds):
    n = int(seconds * RATE)
    out = [0.0] * n
    for f in freqs:
        for detune in (0.997, 1.003):
            out = add(out, tone(f * detune, n, ((1, 1.0, 0.0), (2, 0.15, 0.0)), attack=0.01))
    a = int(0.5 * RATE)
    rel = int(0.6 * RATE)
    for i in range(n):
        g = min(1.0, i / a) * min(1.0, (n - i) / rel)
        out[i] *= g * g / len(freqs)
    return out


def shaker(r, seconds=0.07, accent=1.0):
    n = int(seconds * RATE)
    hiss = filtered(noise(r, n), "hp", 6500)
    return scale(mul(hiss, env_ad(n, 0.006, 60)), accent)


def log_drum(freq, seconds=0.3):
    n = int(seconds * RATE)
    body = osc(lambda t: freq * (1 + 0.25 * math.exp(-t * 40)), n, shape=lambda p: math.sin(p) + 0.15 * math.sin(2 * p))
    return mul(body, env_ad(n, 0.002, 14))


def soft_kick(seconds=0.25):
    n = int(seconds * RATE)
    return mul(osc(lambda t: 50 + 70 * math.exp(-t * 30), n), env_ad(n, 0.003, 14))


def render_loop(bars, beats_per_bar, bpm, events):
    """events: (beat, samples, gain). Everything is wrapped into the loop, so the end flows into the start."""
    beat = 60.0 / bpm
    out = silence(bars * beats_per_bar * beat)
    for at, samples, gain in events:
        mix_into(out, samples, at * beat, gain, wrap=True)
    return out


def jungle(r):
    # Bouncy marimba over a plucked bass, log drums and a shaker, A minor pentatonic.
    bpm = 120
    beat = 60.0 / bpm
    chords = [("A2", "E3"), ("F2", "C3"), ("C3", "G3"), ("G2", "D3"), ("A2", "E3"), ("E2", "B2")]
    melody = [
        ["E5", None, "A5", "G5", "E5", None, "D5", "E5"],
        ["C5", None, "D5", "E5", None, "C5", "A4", None],
        ["G4", None, "C5", "D5", "E5", None, "G5", None],
        ["D5", None, "G4", None, "B4", "D5", None, None],
        ["E5", None, "A5", "G5", "E5", "G5", "A5", None],
        ["B4", None, "D5", None, "E5", None, "G#4", None],
    ]
    events = []
    for bar, (root, fifth) in enumerate(chords):
        b0 = bar * 4
        for step, name in enumerate(melody[bar]):
            if name:
                events.append((b0 + step * 0.5, marimba(note(name), 0.9), 0.42))
                if step % 2 == 0:
                    events.append((b0 + step * 0.5 + 0.02, marimba(note(name) / 2, 0.6), 0.1))
        for at, name, octave in ((0, root, 1), (1.5, fifth, 1), (2, root, 2), (3, fifth, 1), (3.5, root, 1)):
            events.append((b0 + at, pluck_bass(note(name) * octave, 0.45), 0.5))
        for step in range(8):
            events.append((b0 + step * 0.5, shaker(r, accent=1.0 if step % 2 else 0.55), 0.06))
        events.append((b0, soft_kick(), 0.5))
        events.append((b0 + 2, soft_kick(), 0.4))
        events.append((b0 + 1.5, log_drum(note("E3")), 0.22))
        events.append((b0 + 3, log_drum(note("A3")), 0.2))
        events.append((b0 + 3.5, log_drum(note("E3")), 0.14))
    del beat
    return render_loop(len(chords), 4, bpm, events)


def park(r):
    # A slow music box over warm chords and a soft bass, F major.
    bpm = 96
    chords = [
        ("F2", ["F3", "A3", "C4"]),
        ("D2", ["D3", "F3", "A3"]),
        ("Bb1", ["Bb2", "D3", "F3"]),
        ("C2", ["C3", "E3", "G3"]),
    ]
    melody = [
        [(0, "A5", 1), (1, "C6", 1), (2, "A5", 1), (3, "G5", 1)],
        [(0, "F5", 1.5), (1.5, "E5", 0.5), (2, "D5", 1), (3, "F5", 1)],
        [(0, "D5", 1), (1, "F5", 1), (2, "Bb5", 1), (3, "A5", 1)],
        [(0, "G5", 2), (2, "E5", 1), (3, "C5", 1)],
    ]
    beat = 60.0 / bpm
    events = []
    for bar, (bass, triad) in enumerate(chords):
        b0 = bar * 4
        events.append((b0, pad([note(n) for n in triad], 4 * beat + 0.6), 0.5))
        events.append((b0, pluck_bass(note(bass) * 2, 2 * beat), 0.55))
        events.append((b0 + 2, pluck_bass(note(bass) * 3, 2 * beat), 0.4))
        for at, name, length in melody[bar]:
            events.append((b0 + at, bell(note(name), length * beat + 0.8, 3.5), 0.3))
        for step in range(4):
            events.append((b0 + step + 0.5, shaker(r, 0.05, 0.7), 0.035))
        events.append((b0, soft_kick(0.3), 0.25))
    return render_loop(len(chords), 4, bpm, events)


def gulp(r):
    # A flower swallowing: a low wet bubble sweeping down.
    n = int(RATE * 0.35)
    body = osc(lambda t: 260 * math.exp(-t * 6) + 70, n)
    wet = filtered(noise(r, n), "lowpass", 900)
    return normalise(fade_edges(add(mul(body, env_ad(n, 0.01, 9)), scale(mul(wet, env_ad(n, 0.002, 30)), 0.4))))


def web_tear(r):
    # Silk giving way: a quick bright noise rip that falls in pitch.
    n = int(RATE * 0.3)
    rip = swept(noise(r, n), "bandpass", lambda t: 4200 - 9000 * t, q=2.5)
    return normalise(fade_edges(mul(rip, env_ad(n, 0.004, 12))))


def throw_whoosh(r):
    # Something small thrown past: an airy whoosh rising then falling.
    n = int(RATE * 0.28)
    air = swept(noise(r, n), "bandpass", lambda t: 600 + 2400 * math.sin(math.pi * min(t / 0.28, 1.0)), q=1.2)
    return normalise(fade_edges(mul(air, env_ad(n, 0.08, 10))))


def candy_pop(r):
    # A sweet landing: a short high blip with a soft tick.
    n = int(RATE * 0.16)
    blip = osc(lambda t: 1400 + 900 * math.exp(-t * 40), n)
    tick = filtered(noise(r, n), "highpass", 3000)
    return normalise(fade_edges(add(mul(blip, env_ad(n, 0.002, 28)), scale(mul(tick, env_ad(n, 0.001, 120)), 0.3))))


def tomb(r):
    # A slow, dusky desert tune in D Phrygian dominant: log drums, a plucked bass and a hollow lead.
    bpm = 88
    chords = [
        ("D2", ["D3", "F#3", "A3"]),
        ("Eb2", ["Eb3", "G3", "Bb3"]),
        ("C2", ["C3", "Eb3", "G3"]),
        ("D2", ["D3", "F#3", "A3"]),
    ]
    melody = [
        [(0, "A4", 1), (1, "Bb4", 0.5), (1.5, "A4", 0.5), (2, "G4", 1), (3, "F#4", 1)],
        [(0, "G4", 1.5), (1.5, "Bb4", 0.5), (2, "A4", 1), (3, "G4", 1)],
        [(0, "F#4", 1), (1, "G4", 1), (2, "Eb4", 1), (3, "D4", 1)],
        [(0, "D4", 2), (2, "F#4", 1), (3, "A4", 1)],
    ]
    beat = 60.0 / bpm
    events = []
    for bar, (bass, triad) in enumerate(chords):
        b0 = bar * 4
        events.append((b0, pad([note(n) for n in triad], 4 * beat + 0.6), 0.4))
        events.append((b0, pluck_bass(note(bass) * 2, 1.5 * beat), 0.55))
        events.append((b0 + 1.5, pluck_bass(note(bass) * 2, beat), 0.4))
        events.append((b0 + 3, pluck_bass(note(bass) * 3, beat), 0.35))
        for at, name, length in melody[bar]:
            events.append((b0 + at, marimba(note(name), length * beat + 0.4), 0.3))
        for step, pitch in ((0, 110), (1.5, 146), (2, 110), (3, 165), (3.5, 146)):
            events.append((b0 + step, log_drum(pitch, 0.28), 0.3))
        for step in range(8):
            events.append((b0 + step * 0.5 + 0.25, shaker(r, 0.04, 0.6), 0.025))
    return render_loop(len(chords), 4, bpm, events)


def missile_launch(r):
    # A rocket lights: a thump, a hiss of exhaust that rises into a whistle and trails off over the
    # second the missile flies.
    n = int(1.0 * RATE)
    thump_n = int(0.15 * RATE)
    thump = mul(osc(lambda t: 120 * math.exp(-t * 8) + 55, thump_n), env_ad(thump_n, 0.002, 22))
    hiss = swept(noise(r, n), "bp", lambda t: 900 + 2600 * min(t / 0.6, 1.0), q=1.2)
    hiss = mul(hiss, [min(i / (0.04 * RATE), 1.0) * math.exp(-1.6 * i / RATE) for i in range(n)])
    whistle = osc(lambda t: 700 + 900 * min(t / 0.8, 1.0), n)
    whistle = mul(whistle, [0.25 * min(i / (0.2 * RATE), 1.0) * math.exp(-2.2 * i / RATE) for i in range(n)])
    out = add(scale(hiss, 1.0), scale(whistle, 0.5))
    mix_into(out, scale(thump, 0.9), 0.0)
    return out


def missile_split(r):
    # The ball splits: a bright zap that forks into two chirps sliding apart.
    n = int(0.32 * RATE)
    zap = mul(swept(noise(r, n), "bp", lambda t: 4000 - 6000 * t, q=3.0), env_ad(n, 0.002, 28))
    up = mul(osc(lambda t: 600 + 1800 * t, n), env_ad(n, 0.004, 11))
    down = mul(osc(lambda t: 600 - 900 * t, n), env_ad(n, 0.004, 11))
    return add(scale(zap, 0.6), scale(up, 0.45), scale(down, 0.45))


# ---------------------------------------------------------------- main

EFFECTS = {
    "Launch": launch,
    "Bounce": bounce,
    "BarrelBreak": barrel_break,
    "SpringBoing": spring_boing,
    "JellySplat": jelly_splat,
    "ThornPop": thorn_pop,
    "StoneCrack": stone_crack,
    "StoneShatter": stone_shatter,
    "Click": click,
    "Success": success,
    "Fail": fail,
    "Coin": coin,
    "FlowerGulp": gulp,
    "WebTear": web_tear,
    "ThrowWhoosh": throw_whoosh,
    "CandyPop": candy_pop,
    "MissileLaunch": missile_launch,
    "MissileSplit": missile_split,
}
MUSIC = {
    "Music/Jungle": jungle,
    "Music/Park": park,
    "Music/Tomb": tomb,
}


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Sounds")
    for name, make in EFFECTS.items():
        samples = make(rng(name))
        samples = normalise(fade_edges(samples, fade_out=min(0.06, 0.2 * len(samples) / RATE)))
        write_wav(os.path.join(out_dir, name + ".wav"), samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")
    for name, make in MUSIC.items():
        # Loops are not faded: their end flows into their start.
        samples = normalise(make(rng(name)))
        write_wav(os.path.join(out_dir, name + ".wav"), samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
