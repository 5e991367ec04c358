#!/usr/bin/env python3
"""Plays from launch through the real binary's console on an empty data directory: the loading
screen, the notice, the start screen, Play, a merge, the daily sign-in the board opens, a prop bought
in the prop offer, the music switched off. A second start on the same data directory resumes the
balance, the props, the settings, the sign-in and the active days; a third, a day later, counts a
new active day and offers the next sign-in day."""
import json
import subprocess
import sys
import tempfile

binary = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def session(data, commands):
    run = subprocess.run([binary, "--headless", "--console", "--data-dir", data, "--seed", "11"],
                         input="\n".join(commands) + "\nquit\n", capture_output=True, text=True, timeout=120)
    check(run.returncode == 0, f"exit code {run.returncode}: {run.stderr[-2000:]}")
    answers = [json.loads(line) for line in run.stdout.splitlines()]
    check(len(answers) == len(commands) + 1, f"{len(answers)} answers for {len(commands) + 1} commands")
    return Answers(commands, answers)


class Answers:
    """The answer to each command of a session, looked up by the command's text (its first use)."""

    def __init__(self, commands, answers):
        self.complete = len(answers) == len(commands) + 1
        self.by_command = {}
        for command, answer in zip(commands, answers):
            self.by_command.setdefault(command, answer)

    def __getitem__(self, command):
        return self.by_command[command]


def shown(answer):
    return answer.get("ok") and answer["node"]["shown"]


def clicked(answer):
    return answer.get("ok") and answer.get("clicked") and answer.get("onTarget")


FIRST = [
    "sdk fill interstitial 0",
    "tick 4.9",
    "dump UILoading 0",
    "tick 0.3",
    "dump UILoading 1",
    "dump UIManager/UILogin 0",
    "dump UIManager/UINotice 0",
    "click UIManager/UINotice/BG/btnOk",
    "tick 1",
    "click UIManager/UILogin/Bottom/BtnPlay",
    "tick 2",
    "dump UIManager/UIMain 0",
    "dump UIManager/UISignIn 0",
    "click UIManager/UISignIn/BtnGet",
    "tick 1",
    "click UIManager/UISignIn/btnClose",
    "board.set 2 2 4 8 16 4 8 16 2 4 8 16 2 4 8 16 2 4 8 16 2 4 8 16 2",
    "tapcell 0 0",
    "tick 2",
    "board",
    "set CutNum 0",
    "click UIManager/UIMain/Center/BtnCut",
    "tick 1",
    "dump UIManager/UIPropTips/BG/btnBuy/txtNum 0",
    "click UIManager/UIPropTips/BG/btnBuy",
    "tick 1",
    "dump UIManager/UIMainAllButton/Top/CoinBg/txtCoin 0",
    "click UIManager/UIMainAllButton/Top/BtnSetting",
    "tick 1",
    "click UIManager/UISetting/BG/ToggleMusic",
    "click UIManager/UISetting/BG/BtnClose",
    "tick 1",
    "player",
    "events",
]

SECOND = [
    "tick 5.2",
    "player",
    "dump UIManager/UIMainAllButton/Top/CoinBg/txtCoin 0",
    "dump UIManager/UINotice 0",
]

THIRD = [
    "clock +86400",
    "tick 5.2",
    "click UIManager/UILogin/Bottom/BtnPlay",
    "tick 2",
    "dump UIManager/UISignIn 0",
    "click UIManager/UISignIn/BtnGet",
    "tick 1",
    "player",
]

with tempfile.TemporaryDirectory() as data:
    a = session(data, FIRST)
    first = {}
    if a.complete:
        check(a["dump UILoading 0"].get("ok"), "the loading screen is up before 5 s")
        check(a["dump UILoading 1"].get("ok") is False, "and gone after them")
        check(shown(a["dump UIManager/UILogin 0"]),
              f"start screen after loading: {a['dump UIManager/UILogin 0']}")
        check(shown(a["dump UIManager/UINotice 0"]), "the attributed first start shows the notice")
        check(clicked(a["click UIManager/UILogin/Bottom/BtnPlay"]), "Play is pressed")
        check(shown(a["dump UIManager/UIMain 0"]), "Play opens the board")
        check(shown(a["dump UIManager/UISignIn 0"]), "the board opens today's sign-in")
        check(clicked(a["click UIManager/UISignIn/BtnGet"]), "the sign-in is collected")
        board = a["board"].get("board")
        check(board is not None and board[0][0]["size"] == 4, f"the pair of 2s merged: {a['board']}")
        check(a["dump UIManager/UIPropTips/BG/btnBuy/txtNum 0"].get("node", {}).get("text") == "200",
              "the prop offer asks 200 coins")
        check(clicked(a["click UIManager/UIPropTips/BG/btnBuy"]), "the Cut is bought")
        check(a["dump UIManager/UIMainAllButton/Top/CoinBg/txtCoin 0"].get("node", {}).get("text") == "0",
              f"200 from the sign-in less 200 for the Cut: {a['dump UIManager/UIMainAllButton/Top/CoinBg/txtCoin 0']}")
        p = a["player"].get("player", {})
        check(p.get("coin") == 0 and p.get("CutNum") == 1 and p.get("reciveSignDays") == 1, f"player: {p}")
        check(p.get("CurScore") == 4 and p.get("gameDays") == 1 and p.get("isonToggleMusic") is False, f"player: {p}")
        check(p.get("isOrganic") is False and p.get("isFirstLogin") is False, f"attribution and notice: {p}")
        names = [e.get("name") for e in a["events"].get("events", [])]
        check("OpenPropTips" in names and "OpenUISetting" in names, f"analytics: {names}")
        first = p

    b = session(data, SECOND)
    if b.complete:
        p = b["player"].get("player", {})
        for field in ("coin", "paypal", "CutNum", "ResetNum", "reciveSignDays", "lastReciveSignDate", "gameDays",
                      "lastSignDate", "isonToggleMusic", "isonToggleSound", "isFirstLogin"):
            check(p.get(field) == first.get(field), f"second start keeps {field}: {p.get(field)} vs {first.get(field)}")
        check(b["dump UIManager/UIMainAllButton/Top/CoinBg/txtCoin 0"].get("node", {}).get("text") == "0",
              "the bar shows the saved balance")
        check(b["dump UIManager/UINotice 0"].get("ok") is False, "the notice is never seen again")

    c = session(data, THIRD)
    if c.complete:
        check(shown(c["dump UIManager/UISignIn 0"]), "a day later the board offers the sign-in again")
        p = c["player"].get("player", {})
        check(p.get("gameDays") == 2, f"a new active day: {p.get('gameDays')}")
        check(p.get("reciveSignDays") == 2 and p.get("coin") == 250, f"day 2 of the sign-in gives 250: {p}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("launch end-to-end: passed")
