#!/usr/bin/env python3
"""Writes the game's sound effects and music loop to resources/Sound/ as 16-bit mono WAV files.

The sounds are synthesised here (tones with harmonics, decaying envelopes and a little room
echo), so they can be remade at will:
    python3 scripts/gen-sounds.py
The merge sound has one clip for each value of the merged cards (CombineSucceedSound-4 to -1024),
a whole tone higher each doubling; the plain CombineSucceedSound is the one for 2s.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
MUSIC_RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Sound")


def tone(freq, seconds, volume=0.5, shape="sine", attack=0.005, release=0.05, slide=0.0, rate=RATE):
    """One note: a wave of the given shape with a linear attack and release; slide bends the pitch."""
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = freq * (1 + slide * t / max(seconds, 1e-6))
        phase += 2 * math.pi * f / rate
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= min(1.0, (seconds - t) / release) if release > 0 else 1.0
        out.append(v * env * volume)
    return out


def noise(seconds, volume=0.3, release=0.1, seed=1):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    return [rnd.uniform(-1, 1) * volume * min(1.0, (seconds - i / RATE) / release) for i in range(n)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def write(name, samples, rate=RATE):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def bell(freq, seconds, volume=0.4, rate=RATE, decay=6.0):
    """A struck note: the fundamental and two softer overtones, dying away exponentially."""
    n = int(seconds * rate)
    out = []
    for i in range(n):
        t = i / rate
        env = min(1.0, t / 0.004) * math.exp(-decay * t) * min(1.0, (seconds - t) / 0.02)
        v = (math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(2 * math.pi * freq * 2 * t)
             + 0.12 * math.sin(2 * math.pi * freq * 3.01 * t))
        out.append(v * env * volume / 1.47)
    return out


def room(samples, delay=0.07, feedback=0.28, rate=RATE, tail=0.25):
    """A short echo that fills out a dry clip: each sample returns `delay` later, softer."""
    d = int(delay * rate)
    out = list(samples) + [0.0] * int(tail * rate)
    for i in range(d, len(out)):
        out[i] += out[i - d] * feedback
    peak = max(1e-6, max(abs(v) for v in out))
    return [v * min(1.0, 0.9 / peak) for v in out]


def at(track, seconds, clip, rate=RATE):
    """Mixes clip into track from the given time, growing the track as needed."""
    start = int(seconds * rate)
    if len(track) < start + len(clip):
        track.extend([0.0] * (start + len(clip) - len(track)))
    for i, v in enumerate(clip):
        track[start + i] += v


def merge(value):
    """The merge of cards of `value`: a bright rising third and fifth from a root a whole tone
    higher each doubling (2s on C5)."""
    step = int(round(math.log2(value))) - 1
    root = 523.25 * 2 ** (2 * step / 12)
    return room(seq(bell(root, 0.07, 0.35, decay=18), bell(root * 1.26, 0.07, 0.35, decay=18),
                    bell(root * 1.5, 0.22, 0.38, decay=9)), delay=0.06, feedback=0.22, tail=0.15)


def rotary(seconds=3.0, turns=2.5):
    """The wheel's ticks over its 3 s spin: one each time a sector passes the pointer, quick at first
    and slowing as the quadratic ease-out does, then a soft stop."""
    track = []
    sectors = int(turns * 8)
    for k in range(1, sectors + 1):
        t = seconds * (1 - math.sqrt(1 - k / (sectors + 0.5)))
        at(track, t, mix(tone(1500, 0.025, 0.28, "square", 0.001, 0.02), noise(0.02, 0.12, 0.018, seed=k)))
    at(track, seconds - 0.05, bell(660, 0.3, 0.3, decay=10))
    return track[: int((seconds + 0.3) * RATE)]


def music():
    """A sixteen-bar loop in C major at 104 beats a minute (37 s): a plucked melody over a soft pad
    and a walking bass, the second half answering the first."""
    beat = 60 / 104
    rate = MUSIC_RATE
    chords = [(261.63, 329.63, 392.00), (220.00, 261.63, 329.63), (174.61, 220.00, 261.63), (196.00, 246.94, 293.66)] * 2 + \
             [(174.61, 220.00, 261.63), (196.00, 246.94, 293.66), (164.81, 196.00, 246.94), (220.00, 261.63, 329.63),
              (174.61, 220.00, 261.63), (196.00, 246.94, 293.66), (261.63, 329.63, 392.00), (261.63, 329.63, 392.00)]
    melody = [[659.25, 783.99, 880.00, 783.99], [659.25, 587.33, 523.25, 587.33], [523.25, 587.33, 659.25, 523.25],
              [587.33, 493.88, 587.33, 783.99], [659.25, 783.99, 1046.50, 987.77], [880.00, 783.99, 659.25, 587.33],
              [523.25, 659.25, 587.33, 523.25], [493.88, 587.33, 783.99, 587.33], [698.46, 659.25, 587.33, 523.25],
              [587.33, 659.25, 783.99, 587.33], [659.25, 587.33, 523.25, 493.88], [523.25, 440.00, 493.88, 523.25],
              [698.46, 880.00, 783.99, 698.46], [659.25, 783.99, 587.33, 493.88], [523.25, 659.25, 783.99, 659.25],
              [523.25, 392.00, 523.25, 0]]
    track = []
    for bar, (chord, notes) in enumerate(zip(chords, melody)):
        start = bar * 4 * beat
        for f in chord:
            at(track, start, tone(f, beat * 4, 0.055, "sine", 0.25, 0.6, rate=rate), rate)
        for b in range(4):
            root = chord[0] / 2 if b % 2 == 0 else chord[2] / 2
            at(track, start + b * beat, bell(root, beat * 0.95, 0.2, rate, decay=3.5), rate)
        for b, f in enumerate(notes):
            if f:
                at(track, start + b * beat, bell(f, beat * 0.9, 0.14, rate, decay=4.5), rate)
    n = int(16 * 4 * beat * rate)
    # The tail of the last bar rings into the first, so the loop has no seam.
    head = track[n:]
    track = track[:n]
    for i, v in enumerate(head[:n]):
        track[i] += v
    peak = max(abs(v) for v in track)
    return [v * 0.8 / peak for v in track]


def main():
    os.makedirs(OUT, exist_ok=True)
    write("CombineFailSound", room(seq(tone(220, 0.1, 0.35, "square", release=0.06), tone(165, 0.16, 0.35, "square", release=0.1))))
    write("CombineSucceedSound", merge(2))
    for k in range(2, 11):
        write(f"CombineSucceedSound-{2 ** k}", merge(2 ** k))
    write("PutInSound", room(mix(tone(300, 0.1, 0.45, "triangle", slide=-0.4), noise(0.04, 0.08, 0.03)), tail=0.1))
    write("CutOrDeleteSound", room(mix(noise(0.18, 0.3, 0.15), tone(500, 0.18, 0.28, "square", slide=-0.7)), tail=0.12))
    write("UniversalButtonSound", seq(bell(1200, 0.06, 0.32, decay=40), silence(0.01)))
    write("RotarySound", rotary())
    write("GetCoinSound", room(seq(bell(988, 0.07, 0.35, decay=20), bell(1319, 0.35, 0.35, decay=8))))
    write("GetPaypalSound", room(seq(bell(784, 0.08, 0.33, decay=20), bell(988, 0.08, 0.33, decay=20),
                                     bell(1175, 0.08, 0.33, decay=20), bell(1568, 0.4, 0.35, decay=7))))
    write("BGMusic", music(), MUSIC_RATE)


if __name__ == "__main__":
    main()
