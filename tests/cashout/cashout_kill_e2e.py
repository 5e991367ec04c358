#!/usr/bin/env python3
"""Kills the real binary around its cash-out requests and checks, after each relaunch, that nothing
was paid twice and nothing lost: a redemption killed while its answer is on its way (three rounds),
a withdrawal killed in the frame its acceptance arrived, a refused redemption killed before its
answer, and both verdicts when the SDK answers its initialisation before the first frame. The
stand-in's ledger and the records must tell the same story each time.

Usage: cashout_kill_e2e.py BINARY RESOURCES [--sdk java] [--case NAME]..."""
import argparse
import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from money_game import Game, books, canvas_point, ledger, load_gears  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("binary")
parser.add_argument("resources")
parser.add_argument("--sdk", default="host")
parser.add_argument("--case", action="append")
options = parser.parse_args()
binary, resources = options.binary, options.resources
gears = load_gears(resources)
failures = []

DIALOG = "UIManager/UIWithdarwCoin/goREDEEM/bgREDEEM/"
TASK = "UIManager/UIWithdarwPaypal/goTask/bgTask/"


def check(cond, what):
    if not cond:
        failures.append(what)


def launch(data, seed=5, pause=0.0):
    """The game past its notice; `pause` seconds (wall time) before the first frame let answers the
    SDK gives at once come in first."""
    game = Game(binary, data, seed, ("--sdk", options.sdk))
    time.sleep(pause)
    game.cmd("tick 6")
    game.cmd("click UIManager/UINotice/BG/btnOk")
    game.cmd("tick 1")
    return game


def books_agree(game, data, what):
    b = books(game.player(), game.records(), ledger(data), gears, game.sent())
    check(not b["problems"], f"{what}: {b['problems']}")
    return b


def press_redeem(game):
    game.cmd("open UIWithdarwCoin")
    game.cmd("tick 1")
    game.cmd("click UIManager/UIWithdarwCoin/BG/objGoods/Viewport/Content/Good1")
    game.cmd(f"type {DIALOG}inputEmail pat@mail.com")
    game.cmd(f"type {DIALOG}inputConfirmEmail pat@mail.com")
    return game.cmd(f"click {DIALOG}btnREDEEM")


def redemption_killed_before_its_answer(data):
    game = launch(data)
    for field, value in (("coin", 80000), ("isFinishOffers", "true")):
        game.cmd(f"set {field} {value}")
    game.cmd("save")
    for round in range(3):
        press_redeem(game)
        game.kill_during("tick 0.5", 0.3)
        game = launch(data)
        game.cmd("tick 2")  # the gear list is in, the request asked about again and answered
        b = books_agree(game, data, f"redemption round {round}")
        check(b["held_coin"] == 80000 - 24000 * (round + 1), f"round {round}: {b['held_coin']} coins held")
        check(b["out_coin"] == 24000 * (round + 1) and b["in_review"] == 0, f"round {round}: {b}")
        check(len(ledger(data)) == round + 1, f"round {round}: {len(ledger(data))} ledger lines")
    game.quit()


def withdrawal_killed_in_the_frame_of_its_acceptance(data):
    game = launch(data)
    for field, value in (("paypal", 250), ("gameDays", 240), ("Composite2048Times", 0), ("AdViewsCoin", 10000)):
        game.cmd(f"set {field} {value}")
    game.cmd("save")
    game.cmd("open UIWithdarwPaypal")
    game.cmd("tick 1")
    x, y = canvas_point(game, "UIManager/UIWithdarwPaypal/BG/goTab/TabScrollRect/trsTabItemGrid", 1)
    game.cmd(f"tap {x} {y}")  # the $200 tab (child 0 is the hidden template)
    game.cmd("tick 0.5")
    game.cmd(f"click {TASK}btnTaskCashOut")
    for _ in range(120):
        game.cmd("tick 0.0167")
        records = game.records()
        if records and records[0]["state"] == 0:
            break
    check(records and records[0]["state"] == 0, f"no acceptance within two seconds: {records}")
    game.kill()
    game = launch(data)
    b = books_agree(game, data, "withdrawal")
    check(abs(b["held_cash"] - 50) < 1e-4 and b["out_cash"] == 200, f"withdrawal: {b}")
    game.quit()


def refusal_killed_before_its_answer(data):
    game = launch(data)
    game.cmd("sdk cashout refuse")
    for field, value in (("coin", 30000), ("isFinishOffers", "true")):
        game.cmd(f"set {field} {value}")
    game.cmd("save")
    press_redeem(game)
    check(game.player()["coin"] == 6000, "the press takes the coins")
    game.kill_during("tick 0.5", 0.3)
    game = launch(data)
    game.cmd("tick 2")
    b = books_agree(game, data, "refusal")
    check(b["held_coin"] == 30000 and not game.records(), f"refusal: {b}")
    check(len(ledger(data)) == 1, "the repeat of a refused request is answered from the ledger")
    game.quit()


def verdicts_after_an_sdk_that_answers_at_once(data):
    """The initialisation result (and the gear list) come before the records are loaded: the
    requests left in review are still asked about again, refused and accepted alike."""
    for policy, coins, records in (("refuse", 30000, 0), ("accept", 6000, 1)):
        for name in os.listdir(data):
            os.remove(os.path.join(data, name))
        with open(os.path.join(data, "velkra-host.json"), "w") as f:
            json.dump({"init_delay": 0, "cashout": {"policy": policy, "review_seconds": 1}}, f)
        game = launch(data)
        for field, value in (("coin", 30000), ("isFinishOffers", "true")):
            game.cmd(f"set {field} {value}")
        game.cmd("save")
        press_redeem(game)
        check(game.player()["coin"] == 6000, f"{policy}: the press takes the coins")
        game.kill_during("tick 0.5", 0.3)
        game = launch(data, pause=0.5)
        game.cmd("tick 2")
        b = books_agree(game, data, f"{policy} after a fast SDK")
        check(b["held_coin"] == coins and len(game.records()) == records and b["in_review"] == 0, f"{policy}: {b}")
        game.quit()


CASES = (redemption_killed_before_its_answer, withdrawal_killed_in_the_frame_of_its_acceptance,
         refusal_killed_before_its_answer, verdicts_after_an_sdk_that_answers_at_once)
for case in CASES:
    if options.case and case.__name__ not in options.case:
        continue
    with tempfile.TemporaryDirectory() as data:
        try:
            case(data)
        except Exception as e:  # a crash or a hung console is a failure of the case, not of the run
            failures.append(f"{case.__name__}: {e!r}")

for f in failures:
    print("FAIL:", f)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)
