#!/usr/bin/env bash
# ./velondo.sh run   installs what is missing, builds and starts Velondo
# ./velondo.sh test  installs what is missing, builds and runs every test
set -euo pipefail
cd "$(dirname "$0")"

# What building, running and testing need (the data generators install their own).
PACKAGES=(cmake g++ make pkg-config ccache qt6-base-dev libgl-dev libsdl2-mixer-dev
          librtmidi-dev libsqlite3-dev libaubio-dev jackd2 libgtest-dev fonts-liberation dpkg-dev file lintian
          desktop-file-utils appstream strace clang-format poppler-utils pulseaudio libpulse-dev)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    # sudo resets the environment: the variable goes through env, on the far side of sudo.
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    [ "$(id -u)" -ne 0 ] && as_root=(sudo "${as_root[@]}")
    # jackd2 asks whether to allow real-time priority: no, as its default says; the MIDI
    # adapter and its tests need no real-time priority.
    echo "jackd2 jackd/tweak_rt_limits boolean false" | "${as_root[@]}" debconf-set-selections
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
}

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$(nproc)"
}

case "${1:-}" in
run)
    install_missing
    build
    exec ./build/view/velondo
    ;;
test)
    install_missing
    # Building needs no display: the test programs are listed when the tests run.
    build
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
    cd build && ctest --output-on-failure -j"$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
