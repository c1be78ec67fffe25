#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Sourced by play.sh and test.sh; returns non-zero when something is missing and cannot be installed.
BV_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libopenal-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  libegl1 libegl-mesa0 libgl1-mesa-dri libopenal1
  clang libclang-rt-14-dev
)

bv_install_deps() {
  local missing=()
  local p
  for p in "${BV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run this once, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q </dev/null || return 1
  apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null || return 1
}
