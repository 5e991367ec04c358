#!/usr/bin/env python3
"""The screen review fails where it should: a layout with a control partly under another, a faint
text and a missing sprite, spawned over the start screen from a resources folder that is the
game's plus that layout."""
import json
import os
import pathlib
import subprocess
import sys
import tempfile

binary, resources, fixture = sys.argv[1], pathlib.Path(sys.argv[2]).resolve(), pathlib.Path(sys.argv[3]).resolve()
with tempfile.TemporaryDirectory() as scratch:
    root = pathlib.Path(scratch)
    res = root / "resources"
    res.mkdir()
    for entry in resources.iterdir():
        if entry.name != "Prefabs":
            os.symlink(entry, res / entry.name)
    (res / "Prefabs").mkdir()
    for entry in (resources / "Prefabs").iterdir():
        os.symlink(entry, res / "Prefabs" / entry.name)
    os.symlink(fixture / "Prefabs" / "ReviewFaults.json", res / "Prefabs" / "ReviewFaults.json")
    script = root / "faults.txt"
    script.write_text("set isFirstLogin false\nsdk fill interstitial 0\ntick 6\nspawn Prefabs/ReviewFaults UIManager\ntick 1\n")
    (root / "data").mkdir()
    run = subprocess.run([binary, "--resources", str(res), "--screenshot", str(root / "faults.png"), "--script", str(script),
                          "--review", str(root / "faults.json"), "--data-dir", str(root / "data"), "--seed", "7"],
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        sys.exit(f"exit code {run.returncode}: {run.stderr[-400:]}")
    problems = json.loads((root / "faults.json").read_text())["problems"]

expected = {
    "covered control": lambda p: "BtnUnder" in p and "is covered by" in p and "BtnOver" in p,
    "low contrast": lambda p: "txtFaint" in p and "has contrast" in p,
    "missing sprite": lambda p: "missing sprite Image/NoSuchSprite" in p,
}
missed = [name for name, found in expected.items() if not any(found(p) for p in problems)]
print("\n".join(problems))
if missed:
    sys.exit("the review missed: " + ", ".join(missed))
