#!/usr/bin/env python3
"""Writes resources/Sound/Button.wav, the click of the demo layout's button: a quick rising pop,
made with the tone helpers of gen-sounds.py.
    python3 scripts/gen-button-sound.py
"""
import importlib.util
import os

spec = importlib.util.spec_from_file_location("gen_sounds", os.path.join(os.path.dirname(os.path.abspath(__file__)), "gen-sounds.py"))
sounds = importlib.util.module_from_spec(spec)
spec.loader.exec_module(sounds)

if __name__ == "__main__":
    os.makedirs(sounds.OUT, exist_ok=True)
    sounds.write("Button", sounds.seq(sounds.tone(784, 0.035, 0.45, "triangle", 0.002, 0.015),
                                      sounds.tone(1175, 0.07, 0.4, "sine", 0.002, 0.06, slide=0.15)))
