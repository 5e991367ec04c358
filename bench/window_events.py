#!/usr/bin/python3
# Times a game's first window from the X server's own notifications, the same way for every game:
# "mapped" when the server maps the first top-level window (not override-redirect, at least 64 x 64
# pixels), "picture" at the first damage notification after which that window's content holds more
# than one colour. Prints "ready" once it listens (launch the game after that), then one line:
# "mapped NS picture NS" (wall clock, ns since the epoch, taken as each notification arrived), or
# "mapped NS picture none" / "none" when the time limit passed first.
#   bench/window_events.py [--timeout SECONDS]
import select
import sys
import time

from Xlib import X, display
from Xlib.ext import damage


def painted(window, width, height):
    """Whether the window's content holds more than one colour (about 20,000 pixels sampled)."""
    data = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF).data
    step = max(4, (len(data) // 4 // 20000) * 4)
    first = data[0:3]
    return any(data[i:i + 3] != first for i in range(0, len(data) - 3, step))


def main():
    timeout = float(sys.argv[sys.argv.index("--timeout") + 1]) if "--timeout" in sys.argv else 30.0
    d = display.Display()
    if not d.has_extension("DAMAGE"):
        sys.exit("window_events.py: the X server has no DAMAGE extension")
    d.damage_query_version()
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    print("ready", flush=True)

    until = time.monotonic() + timeout
    window = mapped = None
    size = (0, 0)
    damage_event = d.extension_event.DamageNotify
    while time.monotonic() < until:
        if not d.pending_events():
            select.select([d.fileno()], [], [], max(0.0, until - time.monotonic()))
        while d.pending_events():
            event = d.next_event()
            now = time.time_ns()
            if event.type == X.MapNotify and window is None and not event.override:
                geometry = event.window.get_geometry()
                if geometry.width < 64 or geometry.height < 64:
                    continue
                window, mapped, size = event.window, now, (geometry.width, geometry.height)
                window.damage_create(damage.DamageReportNonEmpty)
                d.flush()
                # What was drawn between the map and the damage object counts too, timed when seen.
                if painted(window, *size):
                    print(f"mapped {mapped} picture {time.time_ns()}", flush=True)
                    return
            elif event.type == damage_event and window is not None and event.drawable.id == window.id:
                d.damage_subtract(event.damage)
                d.flush()
                if painted(window, *size):
                    print(f"mapped {mapped} picture {now}", flush=True)
                    return
    print(f"mapped {mapped} picture none" if mapped else "none", flush=True)


if __name__ == "__main__":
    main()
