#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libbullet-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev libepoxy-dev
  libgl-dev libegl-dev libopengl-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev libfmt-dev
  libstb-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

bash "$(dirname "${BASH_SOURCE[0]}")/install-packages.sh" "${packages[@]}"
