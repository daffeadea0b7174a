#!/usr/bin/env bash
# Shared by play.sh and test.sh: install the Debian packages that are missing, then configure and build.
set -euo pipefail

HV_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  libbullet-dev libsdl2-dev libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0
  libopenal-dev libsndfile1-dev nlohmann-json3-dev libsqlite3-dev libssl-dev
  libcurl4-openssl-dev libcpp-httplib-dev libpugixml-dev libfreetype-dev fonts-dejavu-core
  libicu-dev libstb-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang-14 libclang-rt-14-dev lld-14 python3
)

hv_install_packages() {
  local missing=()
  for p in "${HV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The S3-compatible server that the object-store client's tests run against on 127.0.0.1 (s3rver from
# the npm registry, pinned in tools/s3rver/package-lock.json), with Node.js from Debian when missing.
hv_install_test_servers() {
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm
  fi
  if [ ! -f tools/s3rver/node_modules/s3rver/bin/s3rver.js ]; then
    (cd tools/s3rver && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# Builds a configured folder with every core. What fails is tried once more without the compiler
# cache, after printing the machine's memory and disk: a compile that died without a word (a cache
# read killed, a compiler killed for memory) then costs a few minutes, and a real error fails twice.
hv_cmake_build() {
  local build_dir="$1"
  local jobs
  jobs="$(nproc)"
  if cmake --build "$build_dir" -j "$jobs"; then return 0; fi
  echo "The build of $build_dir failed; memory and disk, then once more without the cache:"
  free -m || true
  df -h "$build_dir" || true
  dmesg 2>/dev/null | grep -iE "out of memory|killed process" | tail -5 || true
  CCACHE_DISABLE=1 cmake --build "$build_dir" -j "$jobs"
}

hv_build() {
  local build_dir="${1:-build}"
  shift || true
  local gen=()
  if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  else
    cmake -S . -B "$build_dir" "$@" >/dev/null
  fi
  hv_cmake_build "$build_dir"
}

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer (clang 14), in a build
# folder of its own; benchmarks are left out (timings under the sanitizers mean nothing). ccache
# keeps the rebuild short when little changed.
hv_build_sanitized() {
  local build_dir="${1:-build-asan}"
  local gen=()
  if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$build_dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DHV_SANITIZE=ON -DHV_BENCH=OFF
  else
    cmake -S . -B "$build_dir" >/dev/null
  fi
  hv_cmake_build "$build_dir"
}

# Runs the sanitized suite: any report fails its test. Leaks inside the system's GL driver are
# suppressed by library (scripts/lsan.supp), nothing else. The driver is preloaded so that it stays
# mapped at exit: once Mesa unloads it, its leak stacks name no library and cannot be told apart.
hv_test_sanitized() {
  local build_dir="${1:-build-asan}"
  shift || true
  local driver
  for driver in /usr/lib/"$(gcc -dumpmachine)"/dri/swrast_dri.so /usr/lib/"$(gcc -dumpmachine)"/libgallium*.so; do
    if [ -f "$driver" ]; then export LD_PRELOAD="$driver"; break; fi
  done
  # No session bus in CI: told so, SDL's X11 back end skips it instead of leaking a failed
  # connection attempt inside libdbus.
  export DBUS_SESSION_BUS_ADDRESS="disabled:"
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
  export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true
  (cd "$build_dir" && ctest --output-on-failure -j "$(nproc)" "$@")
}
