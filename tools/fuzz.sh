#!/usr/bin/env bash
# Fuzzes the personality and setup file loaders with libFuzzer (clang) for a
# bounded time. The harnesses are built from the project's own libraries in a
# clang build of their own (build-fuzz/, configured with RADKIT_FUZZ). Inputs
# that break a rule are written into tests/fixtures/fuzz/<target>/, where the
# normal test suite replays them.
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
CC=${CC_FUZZ:-clang}
OUT=build-fuzz

for t in "${TARGETS[@]}"; do
  case "$t" in
    personality | setup) ;;
    *) echo "unknown target: $t" >&2; exit 2 ;;
  esac
done

if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char *, unsigned long) { return 0; }' |
    "$CXX" -x c++ - -fsanitize=fuzzer -o /dev/null 2>/dev/null; then
  echo "$CXX cannot link libFuzzer. Run as root: apt-get install -y clang libclang-rt-dev" >&2
  exit 1
fi

# A build directory keeps the generator it was first made with.
generator=()
[ -f "$OUT/CMakeCache.txt" ] || ! command -v ninja >/dev/null 2>&1 || generator=(-G Ninja)
cmake -S . -B "$OUT" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_C_COMPILER="$CC" -DRADKIT_FUZZ=ON -DRADKIT_SANITIZE=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$OUT" -j "${JOBS:-$(nproc 2>/dev/null || echo 4)}" --target "${TARGETS[@]/#/fuzz_}"

for t in "${TARGETS[@]}"; do
  case "$t" in
    personality) max_len=25200 ;;
    setup) max_len=64 ;;
  esac
  kept="tests/fixtures/fuzz/$t"
  corpus="$OUT/corpus_$t"
  mkdir -p "$kept" "$corpus"
  echo "fuzzing $t for ${SECONDS_PER_TARGET}s"
  "$OUT/bin/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -max_len="$max_len" -timeout=10 \
    -artifact_prefix="$kept/" "$corpus" "$kept"
done
