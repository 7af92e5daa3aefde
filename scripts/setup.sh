#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, then configures and builds: the
# targets named as arguments, or everything (programs, tests, benchmarks) without any.
# Idempotent: installs only missing packages and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    g++ cmake ninja-build pkg-config clang-format
    qt6-base-dev qt6-charts-dev qt6-declarative-dev qt6-webengine-dev qt6-multimedia-dev
    libsqlcipher-dev libssl-dev libsodium-dev libsimpleini-dev libicu-dev libbenchmark-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly
    gstreamer1.0-libav fonts-wqy-microhei xvfb xauth
    librsvg2-bin desktop-file-utils appstream dpkg-dev libgif-dev dbus-daemon
    xdg-desktop-portal xdg-desktop-portal-gtk dconf-cli dconf-gsettings-backend libglib2.0-bin
    orca at-spi2-core
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_dir=${BUILD_DIR:-build}
if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ $# -gt 0 ]; then
    cmake --build "$build_dir" -j "$(nproc)" --target "$@"
else
    cmake --build "$build_dir" -j "$(nproc)"
fi
