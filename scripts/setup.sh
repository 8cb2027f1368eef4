#!/usr/bin/env bash
# Installs what is missing on Debian 12 and builds into ./build: the targets named as
# arguments (start.sh: the program only), or everything (tests and benchmarks too);
# with --packages-only, nothing is built. A build folder that is already configured is
# only brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=1
if [ "${1:-}" = --packages-only ]; then BUILD=0; shift; fi

PACKAGES=(cmake g++ make pkg-config qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql
          libsodium-dev libsqlite3-dev libxlsxwriter-dev libmuparser-dev libgtest-dev libgmock-dev
          libbenchmark-dev postgresql python3-openpyxl libpq-dev)
# One query for all of them (one each would cost seconds at every start).
installed="$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${PACKAGES[@]}" 2>/dev/null | awk '$2 == "ii" { print $1 }' || true)"
missing=()
for p in "${PACKAGES[@]}"; do
  [[ $'\n'"$installed"$'\n' == *$'\n'"$p"$'\n'* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Faltan paquetes y no hay sudo. Como root, ejecute:" >&2
      echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
      echo "y después vuelva a ejecutar $0." >&2
      exit 1
    fi
    SUDO=(sudo)
  fi
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

[ "$BUILD" -eq 1 ] || exit 0

# The build system configures itself again when a CMakeLists.txt changed.
if [ ! -f build/CMakeCache.txt ] || { [ ! -f build/Makefile ] && [ ! -f build/build.ninja ]; }; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${TARGETS[@]}"
