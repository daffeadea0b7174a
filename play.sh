#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
hv_install_packages
hv_build build
exec ./build/game/haulvane2 "$@"
