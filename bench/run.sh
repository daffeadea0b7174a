#!/usr/bin/env bash
# Builds the benchmarks in Release and runs all of them, or the one named (bench/run.sh physics).
# Each prints its detailed output, then its headline figures as lines "figure NAME VALUE".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
source scripts/setup.sh
hv_install_packages
build="$root/bench/build-release"
gen=()
if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DHV_TESTS=OFF -DHV_BENCH=ON >/dev/null
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}" MESA_SHADER_CACHE_DISABLE=true
names=()
if [ $# -gt 0 ]; then
  names=("$@")
else
  for d in "$root"/bench/*/; do
    [ -f "$d/CMakeLists.txt" ] && names+=("$(basename "$d")")
  done
fi
status=0
for name in "${names[@]}"; do
  target="bench_$name"
  echo "== $target"
  cmake --build "$build" --target "$target" -j "$(nproc)" >/dev/null || { echo "build of $target failed"; status=1; continue; }
  exe=$(find "$build/bench/$name" -maxdepth 1 -type f -name "$target" -perm -u+x | head -n 1)
  if [ -z "$exe" ]; then echo "no executable for $target"; status=1; continue; fi
  "$exe" || status=1
done
exit $status
