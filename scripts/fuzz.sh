#!/usr/bin/env bash
# Builds the save-file reader's libFuzzer target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for the given seconds (default 60), starting from the
# seed files in fuzz/corpus. Findings are written to $FUZZ_DIR/findings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$root/scripts/deps.sh" --fuzz
out=${FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out/corpus" "$out/findings"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" "$root/fuzz/NrbfReaderFuzzer.cpp" "$root"/src/nrbf/*.cpp "$root/src/data/SaveFormat.cpp" \
  -o "$out/nrbf_reader_fuzzer"
cp -n "$root"/fuzz/corpus/* "$out/corpus/"
# Inputs up to 64 KiB; any single allocation over 64 MiB is a finding.
exec "$out/nrbf_reader_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=1 \
  -artifact_prefix="$out/findings/" "$out/corpus"
