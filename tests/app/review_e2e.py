#!/usr/bin/env python3
"""The layout review of every listed screen: each script in screens/ is run by the real binary,
which draws the screen and reviews it (every text inside its rect, no two reachable controls over
each other). The pictures and reviews stay in the output folder for CI to keep."""
import json
import pathlib
import subprocess
import sys
import tempfile

binary, screens, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
out.mkdir(parents=True, exist_ok=True)
passed, failed = 0, 0
for script in sorted(screens.glob("*.txt")):
    name = script.stem
    # A script may name its seed ("# seed N"): the round it plays depends on it.
    seed = next((line.split()[2] for line in script.read_text().splitlines() if line.startswith("# seed ")), "7")
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([binary, "--screenshot", str(out / f"{name}.png"), "--script", str(script),
                              "--review", str(out / f"{name}.json"), "--data-dir", data, "--seed", seed],
                             capture_output=True, text=True, timeout=120)
    problems = []
    if run.returncode != 0:
        problems.append(f"exit code {run.returncode}: {run.stderr.strip()[-400:]}")
    else:
        review = json.loads((out / f"{name}.json").read_text())
        problems += review["problems"]
        if review["texts"] == 0:
            problems.append("no text was drawn")
    if problems:
        failed += 1
        print(f"{name}: " + "\n    ".join(problems))
    else:
        passed += 1
print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
