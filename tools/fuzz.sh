#!/usr/bin/env bash
# Fuzzes the personality and setup file loaders with libFuzzer (clang) for a
# bounded time. Inputs that break a rule are written into
# tests/fixtures/fuzz/<target>/, where the normal test suite replays them.
#
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
#   targets: personality setup (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(personality setup)

CXX=${CXX_FUZZ:-clang++}
OUT=build-fuzz
mkdir -p "$OUT"

SOURCES=(core/records.cpp core/personality_io.cpp core/old_personality.cpp
         core/setup_record.cpp core/set_tables.cpp core/rom_budget.cpp platform/files.cpp platform/clock.cpp
         tools/fuzz/fuzz_targets.cpp)

for t in "${TARGETS[@]}"; do
  case "$t" in
    personality) max_len=25200 ;;
    setup) max_len=64 ;;
    *) echo "unknown target: $t" >&2; exit 2 ;;
  esac
  bin="$OUT/fuzz_$t"
  "$CXX" -std=c++20 -g -O1 -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "${SOURCES[@]}" "tools/fuzz/fuzz_$t.cpp" -o "$bin"
  kept="tests/fixtures/fuzz/$t"
  corpus="$OUT/corpus_$t"
  mkdir -p "$kept" "$corpus"
  echo "fuzzing $t for ${SECONDS_PER_TARGET}s"
  "$bin" -max_total_time="$SECONDS_PER_TARGET" -max_len="$max_len" -timeout=10 \
    -artifact_prefix="$kept/" "$corpus" "$kept"
done
