"""Drives the real binary through its console for the money tests, and reads the books.

Game is one running process: cmd() sends a line and returns its JSON answer; kill_during() sends a
tick and kills the process with SIGKILL a given time later, at whatever frame it is in.

books() is the money check, reusable by any driver: from the player record, the withdrawal records,
the stand-in's cash-out ledger and the gear list it gives what is held, what has left through
cash-out (approved or in review), and every way the three disagree."""
import json
import os
import signal
import subprocess

LEDGER = "velkra-cashout-ledger.jsonl"
IN_REVIEW = 1


class Game:
    def __init__(self, binary, data, seed, args=()):
        self.proc = subprocess.Popen([binary, "--headless", "--console", "--data-dir", data, "--seed", str(seed), *args],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, bufsize=1)

    def cmd(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError(f"the game ended at: {line}")
        return json.loads(answer)

    def player(self):
        return self.cmd("player")["player"]

    def records(self):
        return self.cmd("records")["records"]

    def sent(self):
        return self.cmd("sent")["sent"]

    def kill_during(self, line, seconds):
        """Sends `line` and kills the process `seconds` (wall time) later, answered or not."""
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        try:
            self.proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            pass
        self.kill()

    def kill(self):
        if self.proc.poll() is None:
            os.kill(self.proc.pid, signal.SIGKILL)
        self.proc.wait()
        self.proc.stdout.close()
        self.proc.stdin.close()

    def quit(self):
        try:
            self.cmd("quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.wait(timeout=60)
        self.proc.stdout.close()
        self.proc.stdin.close()


def ledger(data):
    path = os.path.join(data, LEDGER)
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def sent_entries(sent):
    """What each record's request took and sent (the game's `sent` answer), by (id, time)."""
    return {(s["id"], s["time"]): s for s in (sent or {}).get("requests", [])}


def record_key(record, entries):
    """The request key of a record: its sent entry's, or "id@time" for a record older than those."""
    entry = entries.get((record["id"], record["time"]))
    return entry["key"] if entry else f"{record['id']}@{record['time']}"


def books(player, records, ledger_lines, gears, sent=None):
    """What is held and what has left, and the disagreements.

    held: coins and dollars of the player; out: the coins and dollars of the withdrawal records (a
    redemption costs the coins its request took, as `sent` holds them, or for a record older than
    those the coins of the gear of its amount); problems: texts, empty when the books
    agree. A record in review may still await its answer; `in_review` counts them."""
    problems = []
    if player["coin"] < 0:
        problems.append(f"coins below zero: {player['coin']}")
    if player["paypal"] < -1e-6:
        problems.append(f"cash below zero: {player['paypal']}")
    price = {g["amount"]: g["gold"] for g in reversed(gears)}
    verdicts = {}
    for line in ledger_lines:
        # The key sits in the gear, or (as the Java stand-in writes its lines) beside it.
        gear = line.get("gear")
        key = line.get("request", gear.get("request") if isinstance(gear, dict) else None)
        if key is None:
            problems.append(f"a ledger line without a request key: {line}")
            continue
        if key in verdicts:
            problems.append(f"the request {key} is in the ledger twice")
        verdicts[key] = line["accepted"]
    entries = sent_entries(sent)
    out_coin, out_cash, in_review, keys = 0, 0.0, 0, set()
    for r in records:
        key = record_key(r, entries)
        entry = entries.get((r["id"], r["time"]))
        if key in keys:
            problems.append(f"two records share the key {key}")
        keys.add(key)
        if entry:
            if entry["cash"]:
                out_cash += entry["take"]
            else:
                out_coin += entry["take"]
        elif r["account"]:
            out_coin += price.get(r["amount"], 0)
            if r["amount"] not in price:
                problems.append(f"a redemption of ${r['amount']} matches no gear")
        else:
            out_cash += r["amount"]
        verdict = verdicts.get(key)
        if r["state"] == IN_REVIEW:
            in_review += 1
        elif verdict is not True:
            problems.append(f"the record {key} is approved, but the ledger says {verdict}")
    # What the service paid out against what the records say left: every approved record was paid,
    # and nothing was paid that no record stands for (a record in review may be either).
    paid = sum(line["amount"] for line in ledger_lines if line.get("accepted"))
    approved = sum(r["amount"] for r in records if r["state"] != IN_REVIEW)
    waiting = sum(r["amount"] for r in records if r["state"] == IN_REVIEW)
    if not approved - 1e-6 <= paid <= approved + waiting + 1e-6:
        problems.append(f"the service paid ${paid}, the records hold ${approved} approved and ${waiting} in review")
    for key, accepted in verdicts.items():
        if accepted and key not in keys:
            problems.append(f"the ledger accepted {key}, which has no record: paid out and kept")
        if not accepted and key in keys and next(r for r in records if record_key(r, entries) == key)["state"] != IN_REVIEW:
            problems.append(f"the ledger refused {key}, whose record stands")
    return {"held_coin": player["coin"], "held_cash": player["paypal"], "out_coin": out_coin, "out_cash": out_cash,
            "in_review": in_review, "problems": problems}


def load_gears(resources):
    with open(os.path.join(resources, "SdkHost", "CashOutGears.json")) as f:
        return json.load(f)


def canvas_point(game, path, child=None):
    """Canvas coordinates of the node at `path` (or of its child number `child`), from the local
    positions along the way; for layouts without scaling or rotation on that way."""
    x = y = 0.0
    parts = path.split("/")
    for i in range(1, len(parts) + 1):
        node = game.cmd(f"dump {'/'.join(parts[:i])} 1")["node"]
        x += node["pos"][0]
        y += node["pos"][1]
    if child is not None:
        x += node["children"][child]["pos"][0]
        y += node["children"][child]["pos"][1]
    return 540 + x, 960 - y
