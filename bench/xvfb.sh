# Sourced by the window benchmarks: one Xvfb for the whole run, so that its CPU time can be read
# beside the games'. 2200 rows leave 1920 inside the 90 % a window may take. Sets DISPLAY and xpid
# (the caller's cleanup kills it), and gives hz and ticks PID (user + system clock ticks so far).
# XVFB_DISPLAY (":52") takes that display instead of a random one from $1 on.
start_xvfb() {
  local display=${XVFB_DISPLAY:-:$(( $1 + RANDOM % 400 ))}
  Xvfb "$display" -screen 0 1200x2200x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  export DISPLAY=$display
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
}
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
