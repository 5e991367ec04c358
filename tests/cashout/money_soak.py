#!/usr/bin/env python3
"""A seeded random run through the real game that checks the money after every step.

money_soak.py BINARY RESOURCES [--seeds 1,2,3] [--steps N]

Each step is one action: taps anywhere, board merges, props bought and used, free coins and cash,
wheel spins, the bonus ship, offerwall credits, redemptions and withdrawals (accepted or refused
by the stand-in), clock moves, and SIGKILL at a random moment followed by a relaunch. After each
step: coins and cash are never negative, the books of money_game.books() agree, and

    credited == held + spent + paid out

where credited is what the steps that can pay have added (a paying step may add, never take),
spent is the prop purchases, and paid out the withdrawal records (approved or in review). Every
other step must leave held + spent + paid out exactly as it was, a kill and relaunch included."""
import argparse
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from money_game import Game, books, canvas_point, ledger, load_gears  # noqa: E402

PROP_PRICE = 200
EPS = 1e-3
DIALOG = "UIManager/UIWithdarwCoin/goREDEEM/bgREDEEM/"


class Run:
    def __init__(self, binary, resources, seed, data):
        self.binary, self.seed, self.data = binary, seed, data
        self.gears = load_gears(resources)
        self.rng = random.Random(seed)
        self.credited_coin = self.credited_cash = 0.0
        self.spent = 0.0
        self.failures = []
        self.off_target = False
        self.game = None
        self.launch()
        self.last = self.totals()

    # ---- the game -------------------------------------------------------------------------------
    def launch(self):
        self.game = Game(self.binary, self.data, self.seed)
        g = self.game
        g.cmd("sdk fill interstitial 0")
        g.cmd("tick 6")
        g.cmd("click UIManager/UINotice/BG/btnOk")
        g.cmd("tick 1")
        g.cmd("click UIManager/UILogin/Bottom/BtnPlay")
        g.cmd("tick 2")

    def relaunch_after_kill(self, line, seconds):
        self.game.kill_during(line, seconds)
        self.launch()

    def shown(self, path):
        a = self.game.cmd(f"dump {path} 0")
        return a.get("ok") and a["node"]["shown"]

    def click(self, path):
        """A click on the node at the path. One that something in front took (a panel that opened
        over the board) may have paid: the step is then counted as a paying one."""
        answer = self.game.cmd(f"click {path}")
        if answer.get("clicked") and not answer.get("onTarget"):
            self.off_target = True
        return answer

    def tidy(self):
        """Closes the prop offer, so that only the buying step buys."""
        if self.shown("UIManager/UIPropTips/BG/btnClose"):
            self.click("UIManager/UIPropTips/BG/btnClose")
            self.game.cmd("tick 1")

    # ---- the books ------------------------------------------------------------------------------
    def totals(self):
        b = books(self.game.player(), self.game.records(), ledger(self.data), self.gears, self.game.sent())
        return b, b["held_coin"] + b["out_coin"] + self.spent, b["held_cash"] + b["out_cash"]

    def check(self, step, name, pays):
        b, coin, cash = self.totals()
        _, last_coin, last_cash = self.last
        d_coin, d_cash = coin - last_coin, cash - last_cash
        where = f"seed {self.seed} step {step} ({name})"
        for p in b["problems"]:
            self.failures.append(f"{where}: {p}")
        if pays:
            if d_coin < -EPS or d_cash < -EPS:
                self.failures.append(f"{where}: a paying step took money: coins {d_coin:+}, cash {d_cash:+.2f}")
            self.credited_coin += max(d_coin, 0)
            self.credited_cash += max(d_cash, 0)
        elif abs(d_coin) > EPS or abs(d_cash) > EPS:
            self.failures.append(f"{where}: money appeared or vanished: coins {d_coin:+}, cash {d_cash:+.2f} ({b})")
        if abs(self.credited_coin - coin) > EPS or abs(self.credited_cash - cash) > EPS:
            self.failures.append(f"{where}: credited {self.credited_coin}/{self.credited_cash:.2f} != "
                                 f"held + spent + paid out {coin}/{cash:.2f}")
            # Counted once: the next steps are checked from here.
            self.credited_coin, self.credited_cash = coin, cash
        self.last = (b, coin, cash)
        return not b["problems"]

    # ---- actions: (name, pays) ------------------------------------------------------------------
    def tap_anywhere(self):
        g = self.game
        g.cmd(f"tap {self.rng.uniform(0, 1080):.0f} {self.rng.uniform(0, 1920):.0f}")
        g.cmd("tick 0.5")
        g.cmd("sdk video finish")
        g.cmd("tick 1.5")
        self.tidy()

    def merge(self):
        g = self.game
        g.cmd(f"tapcell {self.rng.randrange(5)} {self.rng.randrange(5)}")
        g.cmd("tick 2")
        for card in ("UICoinCard", "UICashCard"):
            if self.shown(f"UIManager/{card}/BG"):
                self.click(f"UIManager/{card}/BG/{self.rng.choice(['BtnGet', 'BtnCollect'])}")
                g.cmd("tick 0.5")
                g.cmd("sdk video finish")
                g.cmd("tick 2")
        self.tidy()

    def free_reward(self):
        g = self.game
        panel = self.rng.choice(["UIFreeCoin", "UIFreeCash"])
        self.click(f"UIManager/UIMainAllButton/Bottom/Btn{panel[2:]}")
        g.cmd("tick 0.5")
        self.click(f"UIManager/{panel}/BtnWatch")
        g.cmd("tick 0.3")
        g.cmd("sdk video finish")
        g.cmd("tick 1")
        self.click("UIManager/UIFreeReward/BG/btnGet")
        g.cmd("tick 1.5")
        self.click(f"UIManager/{panel}/btnClose")
        g.cmd("tick 0.5")

    def wheel(self):
        g = self.game
        self.click("UIManager/UIMainAllButton/Bottom/BtnTurntable")
        g.cmd("tick 0.3")
        self.click("UIManager/UIMainAllButton/UITurntable/BtnStart")
        g.cmd("tick 0.3")
        g.cmd("sdk video finish")
        g.cmd("tick 3.5")
        for panel in ("UITurntableGift", "UITurntableProp"):
            if self.shown(f"UIManager/{panel}/BG"):
                self.click(f"UIManager/{panel}/BG/BtnGet")
                g.cmd("tick 1.2")
        self.click("UIManager/UIMainAllButton/UITurntable/BtnClose")
        g.cmd("tick 0.3")

    def ship(self):
        g = self.game
        for _ in range(8):
            g.cmd("tick 5")
            node = g.cmd("dump UIManager/UIMain/BtnSpaceShip 0")
            if node.get("ok") and abs(node["node"]["pos"][0]) < 500:
                x, y = canvas_point(g, "UIManager/UIMain/BtnSpaceShip")
                g.cmd(f"tap {x:.0f} {y:.0f}")
                g.cmd("tick 0.5")
                self.click("UIManager/UISpaceShipPaypal/BG/BtnFree")
                g.cmd("tick 0.3")
                g.cmd("sdk video finish")
                g.cmd("tick 2")
                break
        if self.shown("UIManager/UISpaceShipPaypal/BG/BtnClose"):
            self.click("UIManager/UISpaceShipPaypal/BG/BtnClose")
            g.cmd("tick 1")

    def sign_in(self):
        g = self.game
        self.click("UIManager/UIMainAllButton/Bottom/BtnSignIn")
        g.cmd("tick 0.3")
        self.click("UIManager/UISignIn/BtnGet")
        g.cmd("tick 1")
        self.click("UIManager/UISignIn/btnClose")
        g.cmd("tick 0.5")

    def offerwall_credit(self):
        g = self.game
        g.cmd(f"sdk credit {self.rng.choice(['ironsource', 'tapjoy'])} {self.rng.randrange(50, 30000)}")
        g.cmd("sdk organic false")  # the SDK answers again and the game reads the credits
        g.cmd("tick 1")
        if self.shown("UIManager/UITurntableGift/BG"):
            self.click("UIManager/UITurntableGift/BG/BtnGet")
            g.cmd("tick 1")

    def buy_prop(self):
        """The offer of whichever prop the board asks for, bought if the coins cover it."""
        g = self.game
        g.cmd("set CutNum 0")
        g.cmd("set ResetNum 0")
        self.click(f"UIManager/UIMain/Center/Btn{self.rng.choice(['Cut', 'Reset'])}")
        g.cmd("tick 1")
        self.click("UIManager/UIPropTips/BG/btnBuy")
        g.cmd("tick 1")
        after = g.player()
        self.spent += PROP_PRICE * (after["CutNum"] + after["ResetNum"])
        self.tidy()

    def use_prop(self):
        g = self.game
        g.cmd("set CutNum 1")
        self.click("UIManager/UIMain/Center/BtnCut")
        g.cmd("tick 0.5")
        g.cmd(f"tapcell {self.rng.randrange(5)} {self.rng.randrange(5)}")
        g.cmd("tick 2")
        self.tidy()

    def redeem(self, kill=False):
        g = self.game
        g.cmd("set isFinishOffers true")
        g.cmd("sdk cashout " + self.rng.choice(["accept", "accept", "refuse"]))
        g.cmd("open UIWithdarwCoin")
        g.cmd("tick 0.5")
        g.cmd("click UIManager/UIWithdarwCoin/BG/objGoods/Viewport/Content/Good1")
        g.cmd(f"type {DIALOG}inputEmail pat@mail.com")
        g.cmd(f"type {DIALOG}inputConfirmEmail pat@mail.com")
        if kill:
            self.kill_around_the_answer(f"click {DIALOG}btnREDEEM")
            return
        self.click(f"{DIALOG}btnREDEEM")
        g.cmd(f"tick {self.rng.choice([0.2, 0.5, 2])}")
        self.click(f"{DIALOG}btnCloseREDEEM")
        self.click("UIManager/UIWithdarwCoin/BG/btnClose")

    def kill_around_the_answer(self, press):
        """Sends the press, then kills the game at a random moment of the second in which the
        request's answer arrives (or, now and then, as the press itself is handled)."""
        if self.rng.random() < 0.2:
            self.relaunch_after_kill(press, self.rng.uniform(0, 0.01))
            return
        self.game.cmd(press)
        self.relaunch_after_kill("tick 1.5", self.rng.uniform(0, 0.05))

    def withdraw(self, kill=False):
        g = self.game
        for field, value in (("gameDays", 240), ("Composite2048Times", 0), ("AdViewsCoin", 10000)):
            g.cmd(f"set {field} {max(value, g.player()[field])}")
        g.cmd("sdk cashout " + self.rng.choice(["accept", "refuse"]))
        g.cmd("open UIWithdarwPaypal")
        g.cmd("tick 0.5")
        if self.shown("UIManager/UIWithdarwPaypal/BG/goTab"):
            x, y = canvas_point(g, "UIManager/UIWithdarwPaypal/BG/goTab/TabScrollRect/trsTabItemGrid", 1)
            g.cmd(f"tap {x} {y}")
            g.cmd("tick 0.3")
            if kill:
                self.kill_around_the_answer("click UIManager/UIWithdarwPaypal/goTask/bgTask/btnTaskCashOut")
                return
            self.click("UIManager/UIWithdarwPaypal/goTask/bgTask/btnTaskCashOut")
            g.cmd(f"tick {self.rng.choice([0.2, 0.5, 2])}")
        if self.shown("UIManager/UIWithdarwPaypal"):
            self.click("UIManager/UIWithdarwPaypal/BG/btnClose")
        g.cmd("tick 0.3")

    def clock(self):
        self.game.cmd("clock " + self.rng.choice(["-86400", "+86400", "-3600", "+3600", "+300", "-300"]))
        self.game.cmd("tick 1")

    def kill(self):
        self.relaunch_after_kill(f"tick {self.rng.choice([1, 2, 3])}", self.rng.uniform(0, 0.2))

    def grant(self):
        """Money from outside the game (a test's own credit), for the cash-out steps to have some."""
        g = self.game
        p = g.player()
        g.cmd(f"set coin {p['coin'] + self.rng.choice([0, 24000, 48000])}")
        g.cmd(f"set paypal {p['paypal'] + self.rng.choice([0, 100, 200])}")
        g.cmd("save")

    ACTIONS = [("tap_anywhere", True, 6), ("merge", True, 6), ("free_reward", True, 3), ("wheel", True, 3),
               ("ship", True, 1), ("sign_in", True, 2), ("offerwall_credit", True, 2), ("grant", True, 2),
               ("buy_prop", False, 3), ("use_prop", True, 2), ("redeem", False, 4), ("redeem_killed", False, 2),
               ("withdraw", False, 3), ("withdraw_killed", False, 2), ("clock", False, 2), ("kill", False, 4)]

    def step(self, i):
        names = [a for a in self.ACTIONS for _ in range(a[2])]
        name, pays, _ = self.rng.choice(names)
        if pays:
            self.tidy()  # whatever left the offer open, a paying step does not buy
        self.off_target = False
        if name.endswith("_killed"):
            getattr(self, name[:-len("_killed")])(kill=True)
        else:
            getattr(self, name)()
        return self.check(i, name, pays or self.off_target)

    def close(self):
        self.game.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("resources")
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--steps", type=int, default=60)
    args = parser.parse_args()
    failures = []
    for seed in [int(s) for s in args.seeds.split(",")]:
        with tempfile.TemporaryDirectory() as data:
            run = Run(args.binary, args.resources, seed, data)
            try:
                for i in range(args.steps):
                    run.step(i)
            except Exception as e:  # a crash or a hung console fails the seed
                run.failures.append(f"seed {seed}: {e!r}")
            finally:
                run.close()
            b = run.last[0]
            print(f"seed {seed}: credited {run.credited_coin:.0f} coins / ${run.credited_cash:.2f}, spent {run.spent:.0f}, "
                  f"held {b['held_coin']:.0f} / ${b['held_cash']:.2f}, paid out {b['out_coin']} / ${b['out_cash']:.2f}, "
                  f"{len(ledger(data))} requests, {len(run.failures)} failures")
            failures += run.failures
    for f in failures[:50]:
        print("FAIL:", f)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
