#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ (or $FUZZ_DIR) and runs each for SECONDS (default 60) from its seed corpus in
# fuzz/corpus/<target>/. New inputs collect in $FUZZ_DIR/corpus/<target>, findings in
# $FUZZ_DIR/findings/<target>-*. Runs JOBS processes per target (default 2), one target after another.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
jobs=${JOBS:-2}
"$root/scripts/deps.sh" --fuzz
out=${FUZZ_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTWOFOLD_FUZZ=ON \
  -DTWOFOLD_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fno-sanitize-recover=undefined \
  -DTWOFOLD_BENCH=OFF -DTWOFOLD_SDL=OFF >/dev/null
cmake --build "$out" -j "${BUILD_JOBS:-$(nproc)}" --target twofold_fuzzers

# The largest input of each kind: just over its file's size limit (engine/BoundedFile.h) where that
# is small, 1 MiB otherwise: enough for the bounds on counts, depth and memory per byte. The inputs
# at the larger size limits run once each from the "huge-" seeds.
declare -A max_len=(
  [nrbf_reader_fuzzer]=1048576 [save_load_fuzzer]=1048576 [config_table_fuzzer]=1048600
  [gear_list_fuzzer]=1048576 [host_settings_fuzzer]=65600 [sdk_keys_fuzzer]=65600 [layout_fuzzer]=1048600
  [sound_clip_fuzzer]=1048576 [svg_sprite_fuzzer]=1048600
)
# SDL_image's SVG rasteriser (Debian's build) leaks a few bytes on some malformed documents (a
# nested root with a broken attribute): the sprite target, whose own part holds no memory by hand,
# runs without leak checks so that the library's leak is not its finding.
declare -A extra=([svg_sprite_fuzzer]=-detect_leaks=0)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(nrbf_reader_fuzzer save_load_fuzzer config_table_fuzzer gear_list_fuzzer
                                      host_settings_fuzzer sdk_keys_fuzzer layout_fuzzer sound_clip_fuzzer
                                      svg_sprite_fuzzer)
seeds="$out/seeds"
rm -rf "$seeds" && "$out/fuzz/large_seeds" "$seeds"
# A load may use a bounded multiple of its input; any single allocation over 256 MiB is a finding.
# Inputs run in milliseconds: the timeout is generous so that a busy machine raises no false hang.
limits=(-timeout=30 -rss_limit_mb=2048 -malloc_limit_mb=256)
export ASAN_OPTIONS="quarantine_size_mb=64 ${ASAN_OPTIONS:-}"
status=0
for target in "${targets[@]}"; do
  corpus="$out/corpus/$target" logs="$out/logs/$target"
  rm -rf "$logs"
  mkdir -p "$corpus" "$logs" "$out/findings"
  cp -n "$root/fuzz/corpus/$target"/* "$seeds/$target"/bound-* "$corpus/" 2>/dev/null || true
  flags=(${extra[$target]:-})
  echo "== $target: ${seconds}s x $jobs jobs, inputs up to ${max_len[$target]} bytes"
  if [ -d "$seeds/$target" ]; then
    "$out/fuzz/$target" -runs=0 -max_len=8388608 "${limits[@]}" "${flags[@]}" -artifact_prefix="$out/findings/$target-" \
      "$seeds/$target" >"$logs/huge.log" 2>&1 || { echo "$target: a large seed failed ($logs/huge.log)" >&2; status=1; }
  fi
  ( cd "$logs" && "$out/fuzz/$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" "${limits[@]}" "${flags[@]}" \
      -print_final_stats=1 -jobs="$jobs" -workers="$jobs" -artifact_prefix="$out/findings/$target-" "$corpus" \
      >/dev/null 2>&1 ) || status=1
  runs=$(awk '/stat::number_of_executed_units/ {n += $NF} END {print n + 0}' "$logs"/fuzz-*.log)
  # Coverage of the whole corpus after the run, as a fresh process measures it.
  cov=$("$out/fuzz/$target" -runs=0 -max_len="${max_len[$target]}" "$corpus" 2>&1 | grep -m1 -o 'INITED.*' || true)
  echo "$target: $runs executions; $cov"
  if compgen -G "$out/findings/$target-*" >/dev/null; then
    echo "$target: FINDINGS in $out/findings" >&2
    status=1
  fi
done
exit $status
