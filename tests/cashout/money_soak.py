#!/usr/bin/env python3
"""A seeded random run through the real game that checks the money after every step.

money_soak.py BINARY RESOURCES --fail-writes LIBRARY [--seeds 1,2,3] [--steps N] [--jobs N]

Each step is one action: taps anywhere, board merges, props bought and used, free coins and cash,
wheel spins, the bonus ship, offerwall credits, daily tasks collected, redemptions and withdrawals (accepted or refused
by the stand-in), clock moves, SIGKILL at a random moment followed by a relaunch, and faults:

- a full disk: LIBRARY (tests/cashout/fail_writes.c, preloaded) makes every write into the data
  folder fail with ENOSPC while a flag file exists; the flag is raised before a money action or,
  for a cash-out, between its request and its verdict, and the game is then quit with the disk
  still full or with room again, killed, or plays on once there is room again (from a save, which
  must succeed);
- a second game on the same folder while the first runs, which must be refused with exit code 3
  and touch nothing;
- launches with a fast SDK (velkra-host.json {"init_delay": 0}: its answer comes before the first
  frame) and launches after the gears' prices changed (the run's own resources folder, its gear
  list rewritten).

After each step: coins and cash are never negative, the books of money_game.books() agree, and

    credited == held + spent + paid out

where credited is what the steps that can pay have added (a paying step may add, never take),
spent is the prop purchases, and paid out the withdrawal records (approved or in review; a
redemption at the coins it took, whatever the gears cost since). Every other step must leave
held + spent + paid out exactly as it was, a kill and relaunch included. After each launch has
settled (the loading bar, the start screen, the board), no record may be left in review: every
request asked about again has had its answer."""
import argparse
import concurrent.futures
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from money_game import (IN_REVIEW, Game, books, canvas_point, ledger, load_gears, record_key,  # noqa: E402
                        sent_entries)

PROP_PRICE = 200
EPS = 1e-3
DIALOG = "UIManager/UIWithdarwCoin/goREDEEM/bgREDEEM/"


class Run:
    def __init__(self, binary, resources, seed, root, fail_writes):
        self.binary, self.seed = binary, seed
        self.data = os.path.join(root, "data")
        self.resources = overlay(resources, os.path.join(root, "resources"))
        self.base_gears = load_gears(resources)
        self.rate = self.step_rate = 24000  # coins a dollar in the gear list of this launch
        self.taken = {}  # what each redemption took, by its record's key
        self.disk_full_flag = os.path.join(root, "disk-full")
        self.refused_writes = os.path.join(root, "refused-writes")
        self.env = {**os.environ, "LD_PRELOAD": fail_writes, "TWOFOLD_FAIL_WRITES_FLAG": self.disk_full_flag,
                    "TWOFOLD_FAIL_WRITES_DIR": os.path.join(os.path.realpath(root), "data"),
                    "TWOFOLD_FAIL_WRITES_COUNT": self.refused_writes,
                    # The sanitized builds' runtime need not come before the preloaded library.
                    "ASAN_OPTIONS": "verify_asan_link_order=0:" + os.environ.get("ASAN_OPTIONS", "")}
        self.rng = random.Random(seed)
        self.credited_coin = self.credited_cash = 0.0
        self.spent = 0.0
        self.failures = []
        self.counts = {"launches": 0, "kills": 0, "quits": 0, "disk full": 0, "second games": 0, "fast SDK": 0,
                       "price changes": 0, "tasks collected": 0}
        self.collected = None  # the daily task the last task step collected
        self.where = "launch"
        self.off_target = False
        self.game = None
        self.launch()
        self.last = self.totals()

    # ---- the game -------------------------------------------------------------------------------
    def launch(self):
        """Starts the game, now and then with a fast SDK or new gear prices, plays to the board
        and checks that every request of earlier launches has had its answer."""
        self.counts["launches"] += 1
        if self.counts["launches"] > 1 and self.rng.random() < 0.25:
            self.rate = self.rng.choice([r for r in (18000, 24000, 30000) if r != self.rate])
            self.counts["price changes"] += 1
        gears = [{**g, "gold": round(g["amount"] * self.rate)} for g in self.base_gears]
        with open(os.path.join(self.resources, "SdkHost", "CashOutGears.json"), "w") as f:
            json.dump(gears, f)
        self.gears = gears
        os.makedirs(self.data, exist_ok=True)
        settings = os.path.join(self.data, "velkra-host.json")
        if self.rng.random() < 0.3:
            with open(settings, "w") as f:
                json.dump({"init_delay": 0}, f)
            self.counts["fast SDK"] += 1
        elif os.path.exists(settings):
            os.remove(settings)
        self.game = Game(self.binary, self.data, self.seed, ["--resources", self.resources], self.env)
        g = self.game
        g.cmd("sdk fill interstitial 0")
        g.cmd("tick 6")
        g.cmd("click UIManager/UINotice/BG/btnOk")
        g.cmd("tick 1")
        g.cmd("click UIManager/UILogin/Bottom/BtnPlay")
        g.cmd("tick 2")
        entries = sent_entries(g.sent())
        for r in g.records():
            if r["state"] == IN_REVIEW:
                self.failures.append(f"seed {self.seed} {self.where}: the record {record_key(r, entries)} is still in review "
                                     f"once the launch settled (rate {self.rate}, "
                                     f"{'fast' if os.path.exists(settings) else 'default'} SDK)")

    def set_disk_full(self, full):
        if full:
            open(self.disk_full_flag, "w").close()
        elif os.path.exists(self.disk_full_flag):
            os.remove(self.disk_full_flag)

    def relaunch_after_kill(self, line, seconds):
        self.game.kill_during(line, seconds)
        self.counts["kills"] += 1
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
        """Closes the prop offer, so that only the buying step buys, and an advertisement an earlier
        step left showing (unwatched: it pays nothing), so that it does not pay in a later one."""
        if self.shown("UIManager/UIPropTips/BG/btnClose"):
            self.click("UIManager/UIPropTips/BG/btnClose")
            self.game.cmd("tick 1")
        if self.game.cmd("sdk state")["showing"] != "nothing":
            self.game.cmd("sdk video close")
            self.game.cmd("tick 1")

    # ---- the books ------------------------------------------------------------------------------
    def totals(self):
        records, sent = self.game.records(), self.game.sent()
        entries = sent_entries(sent)
        # A redemption first seen now was asked for at the prices of this step's start (prices
        # change only at a launch, and a step presses before it relaunches).
        for r in records:
            if r["account"] and record_key(r, entries) not in self.taken:
                self.taken[record_key(r, entries)] = round(r["amount"] * self.step_rate)
        b = books(self.game.player(), records, ledger(self.data), self.gears, sent, self.taken)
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

    def redeem(self, kill=False, between=None):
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
        if between:
            between()
        g.cmd(f"tick {2 if between else self.rng.choice([0.2, 0.5, 2])}")
        self.click(f"{DIALOG}btnCloseREDEEM")
        self.click("UIManager/UIWithdarwCoin/BG/btnClose")

    def task(self):
        """Collects a finished daily task from its list: the plain reward, or doubled by a video."""
        g = self.game
        self.click("UIManager/UIMainAllButton/Top/BtnDailyTask")
        g.cmd("tick 0.5")
        done = [t["id"] for t in g.cmd("tasks")["tasks"] if t["state"] == 1]
        self.collected = None
        if done:
            task, button = self.rng.choice(done), self.rng.choice(["BtnGet", "BtnDouble"])
            self.click(f'"UIManager/UIDailyTask/Scroll View/Viewport/Content/ItemTask{task}/{button}"')
            g.cmd("tick 0.5")
            g.cmd("sdk video finish")
            g.cmd("tick 1.5")
            if self.task_state(task) == 2:
                self.collected = task
                self.counts["tasks collected"] += 1
        self.click("UIManager/UIDailyTask/BtnClose")
        g.cmd("tick 0.5")

    def task_state(self, task):
        return next(t["state"] for t in self.game.cmd("tasks")["tasks"] if t["id"] == task)

    def kill_around_the_answer(self, press):
        """Sends the press, then kills the game at a random moment of the second in which the
        request's answer arrives (or, now and then, as the press itself is handled)."""
        if self.rng.random() < 0.2:
            self.relaunch_after_kill(press, self.rng.uniform(0, 0.01))
            return
        self.game.cmd(press)
        self.relaunch_after_kill("tick 1.5", self.rng.uniform(0, 0.05))

    def withdraw(self, kill=False, between=None):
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
            if between:
                between()
            g.cmd(f"tick {2 if between else self.rng.choice([0.2, 0.5, 2])}")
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

    def disk_full(self):
        """A money action on a full disk (from before it, or for a cash-out from between its request
        and its verdict), then a quit on the full disk or with room again (the quit's own saves
        then land), a kill, or play on with room again from a save. Returns whether the action pays."""
        name, pays = self.rng.choice([("redeem", False), ("withdraw", False), ("free_reward", True),
                                      ("sign_in", True), ("merge", True), ("grant", True), ("task", True)])
        self.counts["disk full"] += 1
        if name in ("redeem", "withdraw") and self.rng.random() < 0.6:
            getattr(self, name)(between=lambda: self.set_disk_full(True))
        else:
            self.set_disk_full(True)
            getattr(self, name)()
        end = self.rng.choice(["quit on the full disk", "quit with room again", "kill", "room"])
        if end != "quit on the full disk":
            self.set_disk_full(False)
        if end.startswith("quit"):
            self.game.quit()
            self.counts["quits"] += 1
        elif end == "kill":
            self.game.kill()
            self.counts["kills"] += 1
        self.set_disk_full(False)
        if end == "room":
            # What was credited on the full disk lives in memory alone until the next save, which
            # must write it now (and first whatever group failed): a kill later loses nothing.
            self.game.cmd("tick 1")
            if not self.game.cmd("save")["ok"]:
                self.failures.append(f"seed {self.seed} {self.where}: the game could not save once the disk had room")
            return pays
        self.launch()
        # A task collected on the full disk is paid, or still there to collect: never both (the
        # books cannot tell a second payment from a first, a paying step may add).
        if name == "task" and self.collected is not None and self.task_state(self.collected) == 1 \
                and self.totals()[1] > self.last[1] + EPS:
            self.failures.append(f"seed {self.seed} {self.where}: the daily task {self.collected} was paid "
                                 f"and is still there to collect")
        return pays

    def second_game(self):
        """A second game on this one's folder: refused at once with exit code 3, touching nothing."""
        self.counts["second games"] += 1
        before = listing(self.data)
        second = subprocess.Popen([self.binary, "--headless", "--console", "--data-dir", self.data, "--seed",
                                   str(self.seed), "--resources", self.resources], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            second.wait(timeout=30)
        except subprocess.TimeoutExpired:
            second.send_signal(signal.SIGKILL)
        out, err = second.communicate()
        where = f"seed {self.seed} {self.where}"
        if second.returncode != 3 or f"another Twofold is using {self.data}" not in err:
            self.failures.append(f"{where}: a second game on the same folder ended with {second.returncode} "
                                 f"({err.strip()[-200:]!r})")
        if listing(self.data) != before:
            self.failures.append(f"{where}: the second game changed the folder")

    ACTIONS = [("tap_anywhere", True, 6), ("merge", True, 6), ("free_reward", True, 3), ("wheel", True, 3),
               ("ship", True, 1), ("sign_in", True, 2), ("offerwall_credit", True, 2), ("grant", True, 2),
               ("buy_prop", False, 3), ("use_prop", True, 2), ("redeem", False, 4), ("redeem_killed", False, 2),
               ("withdraw", False, 3), ("withdraw_killed", False, 2), ("clock", False, 2), ("kill", False, 4),
               ("disk_full", None, 4), ("second_game", False, 1), ("task", True, 2)]

    def step(self, i):
        names = [a for a in self.ACTIONS for _ in range(a[2])]
        name, pays, _ = self.rng.choice(names)
        self.where = f"step {i} ({name})"
        self.step_rate = self.rate
        self.tidy()  # whatever left the offer open, a step does not buy it unless it is the buying one
        self.off_target = False
        if name.endswith("_killed"):
            getattr(self, name[:-len("_killed")])(kill=True)
        elif pays is None:
            pays = getattr(self, name)()
        else:
            getattr(self, name)()
        return self.check(i, name, pays or self.off_target)

    def close(self):
        self.set_disk_full(False)
        self.game.kill()

    def refused_write_count(self):
        return os.path.getsize(self.refused_writes) if os.path.exists(self.refused_writes) else 0


def overlay(source, target):
    """A resources folder of the run's own: links to the shipped one, but for a gear list of its own."""
    os.makedirs(os.path.join(target, "SdkHost"))
    for name in os.listdir(source):
        if name != "SdkHost":
            os.symlink(os.path.join(source, name), os.path.join(target, name))
    for name in os.listdir(os.path.join(source, "SdkHost")):
        if name != "CashOutGears.json":
            os.symlink(os.path.join(source, "SdkHost", name), os.path.join(target, "SdkHost", name))
    return target


def listing(folder):
    return {name: (st.st_size, st.st_mtime_ns, st.st_ino) for name in sorted(os.listdir(folder))
            for st in [os.lstat(os.path.join(folder, name))]}


def run_seed(binary, resources, fail_writes, seed, steps):
    """Plays one seed; returns its summary line, its failures and its counts."""
    with tempfile.TemporaryDirectory() as root:
        run = Run(binary, resources, seed, root, fail_writes)
        try:
            for i in range(steps):
                run.step(i)
        except Exception as e:  # a crash or a hung console fails the seed
            run.failures.append(f"seed {seed} {run.where}: {e!r}")
        finally:
            run.close()
        run.counts["refused writes"] = run.refused_write_count()
        b = run.last[0]
        line = (f"seed {seed}: credited {run.credited_coin:.0f} coins / ${run.credited_cash:.2f}, spent {run.spent:.0f}, "
                f"held {b['held_coin']:.0f} / ${b['held_cash']:.2f}, paid out {b['out_coin']} / ${b['out_cash']:.2f}, "
                f"{len(ledger(run.data))} requests, {', '.join(f'{v} {k}' for k, v in run.counts.items())}, "
                f"{len(run.failures)} failures")
        return line, run.failures, run.counts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("resources")
    parser.add_argument("--fail-writes", required=True, help="the full-disk library (tests/cashout/fail_writes.c)")
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--steps", type=int, default=60)
    parser.add_argument("--jobs", type=int, default=1, help="seeds played at once")
    args = parser.parse_args()
    binary, resources, fail_writes = (os.path.abspath(p) for p in (args.binary, args.resources, args.fail_writes))
    seeds = [int(s) for s in args.seeds.split(",")]
    started = time.monotonic()
    failures, totals = [], {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = [pool.submit(run_seed, binary, resources, fail_writes, seed, args.steps) for seed in seeds]
        for future in runs:
            line, seed_failures, counts = future.result()
            print(line, flush=True)
            failures += seed_failures
            for k, v in counts.items():
                totals[k] = totals.get(k, 0) + v
    for f in failures[:50]:
        print("FAIL:", f)
    print(f"{len(seeds)} seeds x {args.steps} steps in {time.monotonic() - started:.0f} s: "
          f"{', '.join(f'{v} {k}' for k, v in totals.items())}; {len(failures)} violations")
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
