#!/usr/bin/env bash
# Shared by play.sh and test.sh: install the Debian packages that are missing, then configure and build.
set -euo pipefail

HV_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  libbullet-dev libsdl2-dev libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0
  libopenal-dev libsndfile1-dev nlohmann-json3-dev libsqlite3-dev libssl-dev
  libcurl4-openssl-dev libcpp-httplib-dev libpugixml-dev libfreetype-dev fonts-dejavu-core
  libstb-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang-14 libclang-rt-14-dev python3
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
  cmake --build "$build_dir" -j "$(nproc)"
}
