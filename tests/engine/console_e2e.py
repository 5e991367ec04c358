#!/usr/bin/env python3
"""Drives the real binary through its console: a demo layout is built, its button clicked, time
advanced, and the tween and the timed sequence are seen finished in dump; the button's draw list
entries come image first; bad commands and a line over the console's limit answer ok:false and the
console keeps reading. --help prints the usage and exits 0."""
import json
import subprocess
import sys
import tempfile

binary = sys.argv[1]
commands = [
    "spawn Prefabs/Demo",
    "tick 0.05",
    "click Demo/Card/btnPlay",
    "tick 0.3",
    "dump Demo/Card/txtStatus 0",
    "tick 1",
    "dump Demo/Card 1",
    "bogus words",
    "tick -1",
    "click No/Such/Node",
    "tick 0.1" + " " * (1 << 20),  # one byte over the console's line limit
    "dump Demo/Card/btnPlay 0",
    "drawlist Demo/Card/btnPlay",
    "quit",
]
with tempfile.TemporaryDirectory() as data:
    run = subprocess.run([binary, "--headless", "--console", "--data-dir", data, "--seed", "7"],
                         input="\n".join(commands) + "\n", capture_output=True, text=True, timeout=60)
lines = run.stdout.splitlines()
answers = [json.loads(line) for line in lines]
failures = []

def check(cond, what):
    if not cond:
        failures.append(what)

check(run.returncode == 0, f"exit code {run.returncode}: {run.stderr}")
check(len(answers) == len(commands), f"{len(answers)} answers for {len(commands)} commands")
if len(answers) == len(commands):
    spawn, _, click, _, mid, _, done, bogus, negative, missing, long_line, btn, drawn, quit_ = answers
    check(spawn == {"ok": True, "path": "Demo"}, f"spawn: {spawn}")
    check(click["clicked"] and click["onTarget"] and click["handler"] == "Demo/Card/btnPlay", f"click: {click}")
    check(mid["node"]["text"].startswith("Merging in"), f"sequence mid-way: {mid}")
    card = {c["name"]: c for c in done["node"]["children"]}
    check(card["txtStatus"]["text"] == "Merged x1", f"sequence end: {card['txtStatus']}")
    check(card["imgCoin"]["pos"][0] == 300.0, f"tween end: {card['imgCoin']}")
    check(btn["node"]["scale"] == [1.0, 1.0, 1.0], f"pulse settled: {btn}")
    entries = drawn.get("drawlist", [])
    check(entries and entries[0]["kind"] == "image" and entries[0]["path"] == "Demo/Card/btnPlay" and
          all(e["path"].startswith("Demo/Card/btnPlay") for e in entries), f"drawlist: {drawn}")
    for bad in (bogus, negative, missing):
        check(bad["ok"] is False and bad["error"], f"bad command answered {bad}")
    check(long_line == {"ok": False, "error": "line longer than 1048576 bytes: not run"}, f"long line: {long_line}")
    check(quit_ == {"ok": True}, f"quit: {quit_}")

help_run = subprocess.run([binary, "--help"], capture_output=True, text=True, timeout=60)
check(help_run.returncode == 0 and help_run.stdout.startswith("usage: twofold"), f"--help: {help_run.returncode} {help_run.stdout!r}")
bad_run = subprocess.run([binary, "--bogus"], capture_output=True, text=True, timeout=60)
check(bad_run.returncode == 2 and "unknown option --bogus" in bad_run.stderr, f"unknown option: {bad_run.returncode} {bad_run.stderr!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("1 passed, 0 failed")
