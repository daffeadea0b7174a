#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for a bounded time.
# usage: fuzz/run.sh [SECONDS_PER_TARGET] [NAME...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-${HV_FUZZ_SECONDS:-30}}"
shift || true
build="$root/build-fuzz"
gen=()
if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHV_FUZZ=ON -DHV_TESTS=OFF -DHV_BENCH=OFF -DHV_WINDOW=OFF >/dev/null
fi
targets=()
if [ $# -gt 0 ]; then
  for n in "$@"; do targets+=("fuzz_$n"); done
else
  for f in "$root"/fuzz/*.cpp; do [ -e "$f" ] && targets+=("fuzz_$(basename "$f" .cpp)"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
build_start=$(date +%s)
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"
echo "figure ci_stage_s fuzz_build $(( $(date +%s) - build_start ))"
run_start=$(date +%s)
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# The targets run side by side, one core each: each still gets its whole time, and the stage takes
# one target's time instead of their sum.
run_one() {
  local t="$1"
  local corpus="$root/fuzz/corpus/${t#fuzz_}"
  local work="$build/corpus/${t#fuzz_}"
  mkdir -p "$work"
  local dirs=("$work")
  [ -d "$corpus" ] && dirs+=("$corpus")
  "$build/fuzz/$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
    "${dirs[@]}" > "$build/$t.log" 2>&1
}
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  echo "== $t for ${seconds}s"
  if ! wait "${pids[$i]}"; then
    tail -n 40 "$build/$t.log"
    echo "$t found a failure"
    status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$build/$t.log" | tail -n 2 || true
  fi
done
echo "figure ci_stage_s fuzz_run $(( $(date +%s) - run_start ))"
exit $status
