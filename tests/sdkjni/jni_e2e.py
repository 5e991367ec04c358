#!/usr/bin/env python3
"""Plays the real binary with --sdk java: the Java stand-in on an embedded Java VM, reached over JNI,
under -Xcheck:jni. The initialisation result, a rewarded video, an offerwall credit and a cash-out
verdict each arrive from the stand-in's Java thread and change the game as the C++ stand-in's do; a
Java exception thrown by a bridge method is logged and cleared and the game goes on; a listener the
game has let go of while its callback is due is dropped without a crash. The JNI path keeps no
global reference per call and holds no listener the Java side has dropped, and the VM reports no
JNI fault. Without a Java VM to load, --sdk java stops with a clear message."""
import json
import subprocess
import sys
import tempfile

from xcheck_jni import CHECK_JNI, vm_faults

binary = sys.argv[1]
failures = []
JAVA_THREAD = "velkra-callbacks"
REDEEM = "UIManager/UIWithdarwCoin/goREDEEM/bgREDEEM/"


def check(cond, what):
    if not cond:
        failures.append(what)


STEPS = [
    ("fill", "sdk fill interstitial 0"),
    (None, "tick 6"),
    (None, "click UIManager/UINotice/BG/btnOk"),
    (None, "tick 1"),
    ("started", "jni"),
    ("player0", "player"),
    # A rewarded video from the free coin panel.
    (None, "click UIManager/UIMainAllButton/Bottom/BtnFreeCoin"),
    (None, "tick 1"),
    (None, "click UIManager/UIFreeCoin/BtnWatch"),
    (None, "tick 0.1"),
    ("showing", "sdk state"),
    ("overlay", "dump VelkraHost/Overlay/txtDetail 0"),
    (None, "sdk video finish"),
    (None, "tick 1"),
    ("rewarded", "jni"),
    ("player1", "player"),
    ("freeReward", "dump UIManager/UIFreeReward 0"),
    (None, "click UIManager/UIFreeReward/BG/btnGet"),
    (None, "tick 3"),
    ("refs1", "jni"),
    # A bridge method that throws: logged, cleared, and the next request goes through.
    (None, "log"),
    (None, "jni throw ShowRewardVideoAd"),
    (None, "click UIManager/UIFreeCoin/BtnWatch"),
    (None, "tick 0.1"),
    ("thrownLog", "log"),
    ("afterThrow", "sdk state"),
    (None, "click UIManager/UIFreeCoin/BtnWatch"),
    (None, "tick 0.1"),
    ("retried", "sdk state"),
    (None, "sdk video finish"),
    (None, "tick 1"),
    (None, "click UIManager/UIFreeReward/BG/btnGet"),
    (None, "tick 3"),
    ("refs2", "jni"),
    # An offerwall credit: an offer completed on the overlay, credited when the wall closes.
    ("coinBefore", "set coin 1000"),
    (None, "open UIOffers"),
    (None, "tick 1"),
    (None, "click UIManager/UIOffers/BGIronSource/btnIronSource"),
    (None, "tick 0.1"),
    ("wall", "sdk state"),
    (None, "click VelkraHost/Overlay/btnOffer0"),
    (None, "click VelkraHost/Overlay/btnClose"),
    (None, "tick 1"),
    ("credited", "jni"),
    ("player2", "player"),
    # A cash-out verdict: a coin redemption of the first gear, reviewed for a second.
    (None, "set coin 30000"),
    (None, "set isFinishOffers true"),
    (None, "open UIWithdarwCoin"),
    (None, "tick 1"),
    (None, "click UIManager/UIWithdarwCoin/BG/objGoods/Viewport/Content/Good1"),
    (None, "tick 0.5"),
    (None, "type " + REDEEM + "inputEmail pat@mail.com"),
    (None, "type " + REDEEM + "inputConfirmEmail pat@mail.com"),
    (None, "click " + REDEEM + "btnREDEEM"),
    (None, "tick 0.2"),
    ("reviewing", "jni"),
    (None, "tick 1"),
    ("verdict", "jni"),
    ("records", "records"),
    ("player3", "player"),
    ("calls", "sdk calls"),
    # A second attribution result reaches the game as the first did.
    (None, "sdk organic true"),
    (None, "tick 0.1"),
    ("organic", "player"),
    # Nothing the Java side has dropped stays held on the C++ side.
    ("collected", "jni gc"),
    # The game lets go of every listener while a video's reward is due.
    (None, "sdk organic false"),
    (None, "tick 3"),
    (None, "open UIFreeCoin"),
    (None, "tick 1"),
    (None, "click UIManager/UIFreeCoin/BtnWatch"),
    (None, "tick 0.1"),
    ("beforeRelease", "player"),
    ("released", "jni release"),
    (None, "log"),
    (None, "sdk video finish"),
    (None, "tick 1"),
    ("dropped", "jni"),
    ("droppedLog", "log"),
    ("player4", "player"),
    ("alive", "dump UIManager/UIFreeCoin 0"),
]

with tempfile.TemporaryDirectory() as data:
    run = subprocess.run([binary, "--headless", "--console", "--data-dir", data, "--seed", "5", "--sdk", "java"],
                         input="\n".join(c for _, c in STEPS) + "\nquit\n", capture_output=True, text=True,
                         timeout=120, env=CHECK_JNI)
check(run.returncode == 0, f"exit code {run.returncode}: {run.stderr[-3000:]}")
answers = [json.loads(line) for line in run.stdout.splitlines()]
check(len(answers) == len(STEPS) + 1, f"{len(answers)} answers for {len(STEPS) + 1} commands")
a = {key: answer for (key, _), answer in zip(STEPS, answers) if key}
for (key, command), answer in zip(STEPS, answers):
    if not answer.get("ok"):
        failures.append(f"{command}: {answer}")


def delivered(state, key):
    return state.get("deliveries", {}).get(key, {})


def from_java_thread(state, key, count):
    d = delivered(state, key)
    check(d.get("count") == count and d.get("thread") == JAVA_THREAD, f"{key}: {d}, expected {count} from {JAVA_THREAD}")


def log_has(answer, fragment):
    return any(fragment in line["text"] for line in answer.get("lines", []))


if len(answers) == len(STEPS) + 1:
    # The attribution and the gear list it asks for came back over JNI from the Java thread.
    from_java_thread(a["started"], "VelkraBridgeListener.onResult", 1)
    from_java_thread(a["started"], "OnGetGoldCashOutListener.onResult", 1)
    check(a["player0"]["player"]["isOrganic"] is False, "the non-organic result reached the player record")

    check(a["showing"]["showing"] == "rewarded", f"the video shows: {a['showing']}")
    check(a["overlay"]["node"]["shown"] and a["overlay"]["node"]["text"] == "Reward in 15 s",
          f"the overlay draws the Java stand-in's countdown: {a['overlay']['node']}")
    from_java_thread(a["rewarded"], "OnRewardListener.onReward", 1)
    check(a["player1"]["player"]["AdViewsCoin"] == 1, "the reward handler counted the watch")
    check(a["freeReward"]["node"]["shown"], "the reward's event opened the free reward panel on the main thread")

    check(log_has(a["thrownLog"], "JNI: ShowRewardVideoAd threw java.lang.IllegalStateException"),
          "the Java exception is logged with the method's name")
    check(a["afterThrow"]["showing"] == "nothing", "the failed request showed nothing")
    check(a["retried"]["showing"] == "rewarded", "the next request goes through")
    from_java_thread(a["refs2"], "OnRewardListener.onReward", 2)
    check(a["refs2"]["global_refs"] == a["refs1"]["global_refs"],
          f"a repeated flow makes no new global references: {a['refs1']['global_refs']} then {a['refs2']['global_refs']}")

    check(a["wall"]["showing"] == "offerwall", f"the offerwall shows: {a['wall']}")
    from_java_thread(a["credited"], "OnOfferwallListener.onClosed", 1)
    from_java_thread(a["credited"], "OnGetOfferwallListener.onCredited", 1)
    check(a["player2"]["player"]["coin"] == 1800, f"the 800 coins of the offer are credited: {a['player2']['player']['coin']}")

    check(not delivered(a["reviewing"], "VelkraCashoutListener.onResult"), "the verdict waits for the review")
    from_java_thread(a["verdict"], "VelkraCashoutListener.onResult", 1)
    check(len(a["records"].get("records", [])) == 1, f"the accepted request is recorded: {a['records']}")
    check(a["player3"]["player"]["coin"] == 6000, f"the gear's 24000 coins are paid: {a['player3']['player']['coin']}")
    cashouts = [c for c in a["calls"]["calls"] if c["method"] == "CashOut"]
    check(len(cashouts) == 1 and cashouts[0]["args"][1:5] == ["30000", "1", "2", "1"]
          and cashouts[0]["args"][5] == "<com.velkra.sdk.VelkraBridge$VelkraCashoutListener>",
          f"CashOut crossed as (String, int, int, int, double, listener): {cashouts}")

    check(a["organic"]["player"]["isOrganic"] is True, "the second attribution result reached the player record")
    check(a["collected"]["listeners"] == 1, f"only the stand-in's initialisation listener stays held: {a['collected']}")

    check(a["released"]["listeners"] == 0, "the game let go of every listener")
    d = delivered(a["dropped"], "dropped")
    check(d.get("count") == 1 and d.get("thread") == JAVA_THREAD, f"the due reward was dropped: {d}")
    from_java_thread(a["dropped"], "OnRewardListener.onReward", 2)
    check(log_has(a["droppedLog"], "which the game has let go; dropped"), "the dropped call is logged")
    check(a["player4"]["player"]["AdViewsCoin"] == a["beforeRelease"]["player"]["AdViewsCoin"],
          "a released listener's reward is not paid")

faults = vm_faults(run.stderr)
check(not faults, f"the VM reported JNI faults: {faults[:5]}")

# Without a Java VM to load, --sdk java says so and stops before anything runs.
with tempfile.TemporaryDirectory() as data:
    for args, env, expected in [(["--sdk", "java"], dict(CHECK_JNI, TWOFOLD_LIBJVM="/nonexistent/libjvm.so"),
                                 "cannot load the Java VM /nonexistent/libjvm.so"),
                                (["--sdk", "python"], CHECK_JNI, "--sdk takes host")]:
        refused = subprocess.run([binary, "--headless", "--console", "--data-dir", data] + args, input="quit\n",
                                 capture_output=True, text=True, timeout=60, env=env)
        check(refused.returncode == 2 and expected in refused.stderr and not refused.stdout,
              f"{args}: exit {refused.returncode}, {refused.stderr[-300:]!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("JNI end-to-end: all checks passed")
