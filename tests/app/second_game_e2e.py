#!/usr/bin/env python3
"""One game per data folder, with real processes: while a game runs on a folder, a second one on
the same folder (console or screenshot) says "another Twofold is using DIR" and exits with code 3,
touching nothing there; the first plays on. A game on another folder runs beside it, and once the
first is killed the folder is free again."""
import json
import os
import signal
import subprocess
import sys
import tempfile

binary = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def start(data):
    return subprocess.Popen([binary, "--headless", "--console", "--data-dir", data, "--seed", "3"], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)


def ask(game, line):
    game.stdin.write(line + "\n")
    game.stdin.flush()
    answer = game.stdout.readline()
    return json.loads(answer) if answer else None


def refused(args, data, what):
    """Runs a second game; it must end at once (stdin stays open) with code 3 and the message."""
    second = subprocess.Popen([binary, *args, "--data-dir", data], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, env={**os.environ, "SDL_VIDEODRIVER": "offscreen"})
    try:
        second.wait(timeout=60)
    except subprocess.TimeoutExpired:
        second.kill()
        failures.append(f"{what}: the second game kept running on the same folder")
    out, err = second.communicate()
    check(second.returncode == 3, f"{what}: exit code {second.returncode}, not 3")
    check(err.strip() == f"twofold: another Twofold is using {data}", f"{what}: said {err!r}")
    check(out == "", f"{what}: answered {out!r}")


def listing(folder):
    return {name: (st.st_size, st.st_mtime_ns, st.st_ino)
            for name in sorted(os.listdir(folder)) for st in [os.stat(os.path.join(folder, name))]}


with tempfile.TemporaryDirectory() as scratch:
    data, other = os.path.join(scratch, "data"), os.path.join(scratch, "other")
    first = start(data)
    check(ask(first, "set coin 80000")["ok"], "the first game took no command")
    ask(first, "save")
    before = listing(data)
    refused(["--headless", "--console"], data, "a second console game")
    refused(["--screenshot", os.path.join(scratch, "shot.png")], data, "a screenshot")
    check(listing(data) == before, f"the second games touched the folder: {before} -> {listing(data)}")
    check(not os.path.exists(os.path.join(scratch, "shot.png")), "the refused screenshot drew a picture")

    beside = start(other)
    check(ask(beside, "player") is not None, "a game on another folder did not run beside the first")
    beside.communicate("quit\n", timeout=60)
    check(beside.returncode == 0, f"the game on another folder ended with {beside.returncode}")

    check(ask(first, "player")["player"]["coin"] == 80000, "the first game did not play on")
    first.send_signal(signal.SIGKILL)
    first.communicate(timeout=60)
    again = start(data)
    answer = ask(again, "player")
    check(answer is not None and answer["player"]["coin"] == 80000, f"after a kill, the folder stayed taken: {answer}")
    again.communicate("quit\n", timeout=60)
    check(again.returncode == 0, f"the game after the kill ended with {again.returncode}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("1 passed, 0 failed")
