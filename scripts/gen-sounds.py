#!/usr/bin/env python3
"""Writes the game's sound effects and music loop to resources/Sound/ as 16-bit mono WAV files.

The sounds are synthesised here (simple tones with envelopes), so they can be remade at will:
    python3 scripts/gen-sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
MUSIC_RATE = 11025  # the loop is long; a lower rate keeps the file small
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


def music():
    """A four-bar loop in C major: a soft triangle melody over a sine bass, 96 beats a minute."""
    beat = 60 / 96
    bass = [130.81, 110.00, 87.31, 98.00]  # C A F G
    melody = [523.25, 659.25, 783.99, 659.25, 587.33, 659.25, 523.25, 440.00]
    bass_track = seq(*[tone(f, beat * 4, 0.22, "sine", 0.02, 0.3, rate=MUSIC_RATE) for f in bass])
    melody_track = seq(*[tone(f, beat * 2, 0.16, "triangle", 0.02, 0.25, rate=MUSIC_RATE) for f in melody])
    return mix(bass_track, melody_track)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("CombineFailSound", seq(tone(220, 0.12, 0.4, "square"), tone(165, 0.18, 0.4, "square")))
    write("CombineSucceedSound", seq(tone(660, 0.06, 0.4), tone(880, 0.06, 0.4), tone(1320, 0.12, 0.35)))
    write("PutInSound", tone(300, 0.1, 0.5, "triangle", slide=-0.4))
    write("CutOrDeleteSound", mix(noise(0.18, 0.35, 0.15), tone(500, 0.18, 0.3, "square", slide=-0.7)))
    write("UniversalButtonSound", tone(1000, 0.05, 0.35, "sine", 0.002, 0.04))
    write("RotarySound", seq(*[tone(700 + 60 * i, 0.045, 0.3, "square", 0.002, 0.02) for i in range(12)]))
    write("GetCoinSound", seq(tone(988, 0.07, 0.35), tone(1319, 0.25, 0.35, release=0.2)))
    write("GetPaypalSound", seq(tone(784, 0.08, 0.35), tone(988, 0.08, 0.35), tone(1175, 0.08, 0.35),
                                tone(1568, 0.3, 0.35, release=0.25)))
    write("BGMusic", music(), MUSIC_RATE)


if __name__ == "__main__":
    main()
